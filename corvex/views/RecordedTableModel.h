#pragma once

#include "store/TableModel.h"

namespace corvex {

class Session;

/// The editable grid of a timetable table (课表, 老师课表) whose every stored
/// edit is one step of the timetable history (TimetableHistory), so it can
/// be undone and redone. Edits it refuses, and a step that cannot be
/// stored, are announced by `editRejected` as TableModel does; nothing is
/// then stored.
class RecordedTableModel : public TableModel
{
    Q_OBJECT
public:
    RecordedTableModel(Session& session, const QString& table, QObject* parent = nullptr);

    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    Session& m_session;
};

} // namespace corvex
