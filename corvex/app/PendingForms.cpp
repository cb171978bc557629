#include "PendingForms.h"

#include "store/Session.h"

#include <QLabel>
#include <QVBoxLayout>

namespace corvex {

using namespace Qt::StringLiterals;

PendingForm::PendingForm(Session& session, QWidget* parent, const QString& objectName,
                         const QString& caption, int closingStep)
    : FormBase(session, parent), m_closingStep(closingStep)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* text = new QLabel(u"“%1”窗口将在后续版本中提供。"_s.arg(caption), this);
    text->setObjectName(u"PendingLabel"_s);
    text->setAlignment(Qt::AlignCenter);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text);
    resize(420, 160);
}

void PendingForm::formActivate()
{
    session().hints().HelpPage = 1;
}

void PendingForm::formClose()
{
    if (m_closingStep != 0)
        session().hints().WindowStep = static_cast<quint8>(m_closingStep);
}

TOldForm::TOldForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"OldForm"_s, u"固定课"_s, 5)
{
}

TSubjectForm::TSubjectForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"SubjectForm"_s, u"年级表"_s, 9)
{
}

TTableForm::TTableForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"TableForm"_s, u"课表"_s, 15)
{
}

TTeacherpForm::TTeacherpForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"TeacherpForm"_s, u"老师课表"_s, 23)
{
}

TTiaozhenForm::TTiaozhenForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"TiaozhenForm"_s, u"手工调课"_s, 0)
{
}

TEditTeacherForm::TEditTeacherForm(Session& session, QWidget* parent)
    : PendingForm(session, parent, u"EditTeacherForm"_s, u"任课信息"_s, 11)
{
}

} // namespace corvex
