/*
 * Implements the grid window model. The constructor opens a TableModel over the spec's table on
 * the session's database. activate reloads it, resets the session's help page and shows the
 * activation help boxes; close shows the closing boxes.
 */
#include "GridFormModel.h"

#include "Session.h"
#include "WindowHelp.h"

namespace corvex {

GridFormModel::GridFormModel(Session& session, GridFormSpec spec)
    : m_session(session), m_spec(std::move(spec)), m_grid(session.db(), m_spec.table)
{
}

GridFormModel::~GridFormModel() = default;

QStringList GridFormModel::readHelpLines()
{
    return readWindowHelpLines(m_session.db(), m_spec.helpWindow, m_spec.helpLineCount);
}

void GridFormModel::activate()
{
    // Reloading first makes the grid reflect changes made by other windows before any help box
    // appears.
    m_grid.reload();
    m_session.hints().HelpPage = 1;
    showHelp(m_spec.activationHelp);
}

void GridFormModel::close()
{
    showHelp(m_spec.closingHelp);
}

void GridFormModel::showHelp(const QStringList& boxes)
{
    for (const QString& text : boxes)
        showHelpBox(m_session, text);
}

} // namespace corvex
