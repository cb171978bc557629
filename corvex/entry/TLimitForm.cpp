#include "TLimitForm.h"

#include "widgets/GridFormLayout.h"

#include "widgets/TableGrid.h"
#include "texts/EntryTexts.h"

#include <QPushButton>

namespace corvex {

using namespace Qt::StringLiterals;

TLimitForm::TLimitForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_model(session)
{
    setObjectName(u"LimitForm"_s);
    setWindowTitle(texts::subjectsCaption);
    QStringList lines{QString(), QString(), QString(), QString()};
    guarded([this, &lines] { lines = m_model.readHelpLines(); });
    m_grid = new TableGrid(this);
    QPushButton* check = BuildGridForm(this, lines, m_grid, texts::subjectsCheckButton);
    connect(check, &QPushButton::clicked, this, &TLimitForm::Button1Click);
    bindGrid(m_grid, m_model.grid());
    resize(470, 560);
}

void TLimitForm::formActivate()
{
    m_grid->commitPending();
    m_model.activate();
}

void TLimitForm::Button1Click()
{
    m_grid->commitPending();
    guarded([this] { m_model.check(); });
}

void TLimitForm::formClose()
{
    m_grid->commitPending();
    m_model.close();
}

} // namespace corvex
