#include "TMainForm.h"

#include "store/SchoolSummary.h"
#include "store/Session.h"

#include <QLabel>
#include <QStatusBar>

namespace corvex {

using namespace Qt::StringLiterals;

TMainForm::TMainForm(Session& session, QWidget* parent) : QMainWindow(parent), m_session(session)
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(u"Corvex排课系统 6.60"_s);
    setToolTip(u"Corvex排课系统"_s);
    resize(810, 536);

    auto* summary = new QLabel(this);
    summary->setObjectName(u"Label1"_s);
    summary->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    summary->setMargin(16);
    summary->setWordWrap(true);
    summary->setFont(QFont(u"宋体"_s, 11));
    summary->setText(DescribeSchool(m_session.db(), m_session.params()).join(u'\n'));
    setCentralWidget(summary);

    statusBar()->setObjectName(u"StatusBar1"_s);
    statusBar()->showMessage(u"  刚进入主程序窗口，欢迎使用本系统！"_s);
}

} // namespace corvex
