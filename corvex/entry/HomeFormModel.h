#pragma once

#include "store/TableModel.h"

#include <QString>
#include <QStringList>

namespace corvex {

class Session;

/// The venue-limits window without widgets: its grid over `场地限制` (the
/// number column five characters wide), its help boxes, and the window step
/// it leaves on closing (13). All entry happens in the grid.
class HomeFormModel
{
public:
    explicit HomeFormModel(Session& session);

    TableModel& grid() { return m_grid; }

    /// The four help lines of the window's labels.
    QStringList readHelpLines();
    /// Every time the window becomes active: the grid is read again.
    void activate();
    void close();

private:
    Session& m_session;
    TableModel m_grid;
};

} // namespace corvex
