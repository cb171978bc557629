/*
 * Wraps each edit of a timetable grid in one step of the timetable history, and stores the step
 * only when the edit itself is stored.
 */
#include "RecordedTableModel.h"

#include "TimetableHistory.h"

#include "texts/ViewTexts.h"

#include "store/DbError.h"
#include "store/Session.h"

namespace corvex {

RecordedTableModel::RecordedTableModel(Session& session, const QString& table, QObject* parent)
    : TableModel(session.db(), table, parent), m_session(session)
{
}

bool RecordedTableModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    // Other roles and invalid indexes pass straight through and are not recorded as a step.
    if (role != Qt::EditRole || !index.isValid())
        return TableModel::setData(index, value, role);
    bool stored = false;
    try {
        TimetableStep step(m_session, texts::gridEditStep.arg(tableName()));
        stored = TableModel::setData(index, value, role);
        // An edit the base model refuses leaves the step uncommitted.
        if (stored)
            step.commit();
    } catch (const DbError& e) {
        // The edit was rolled back with its step: once the editor has gone,
        // the grid shows the rows as stored.
        Q_EMIT editRejected(e.message());
        // Queued, so the reload runs once control is back in the event loop, after the editor has
        // gone; a DbError while reloading is dropped.
        QMetaObject::invokeMethod(
            this,
            [this] {
                try {
                    reload();
                } catch (const DbError&) {
                }
            },
            Qt::QueuedConnection);
        return false;
    }
    return stored;
}

} // namespace corvex
