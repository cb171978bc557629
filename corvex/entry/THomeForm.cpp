#include "THomeForm.h"

#include "widgets/GridFormLayout.h"

#include "widgets/TableGrid.h"
#include "texts/EntryTexts.h"

#include <QTimer>

namespace corvex {

using namespace Qt::StringLiterals;

THomeForm::THomeForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_model(session)
{
    setObjectName(u"HomeForm"_s);
    setWindowTitle(texts::venueLimitsCaption);
    QStringList lines{QString(), QString(), QString(), QString()};
    guarded([this, &lines] { lines = m_model.readHelpLines(); });
    m_grid = new TableGrid(this);
    // "检 查" has nothing to check here: every entry happens in the grid.
    BuildGridForm(this, lines, m_grid, texts::venueLimitsCheckButton);
    bindGrid(m_grid, m_model.grid());
    // A timer the window has always had, without a handler.
    auto* timer = new QTimer(this);
    timer->setObjectName(u"Timer1"_s);
    timer->setInterval(6000);
    resize(520, 520);
}

void THomeForm::formActivate()
{
    m_grid->commitPending();
    m_model.activate();
}

void THomeForm::formClose()
{
    m_grid->commitPending();
    m_model.close();
}

} // namespace corvex
