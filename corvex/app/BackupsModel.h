#pragma once

#include "store/Backups.h"

#include <QAbstractTableModel>

#include <functional>
#include <vector>

namespace corvex {

class Session;

/// The restore window without widgets: the kept copies of the database,
/// newest first, one row each (时间, the operation that followed the copy,
/// size), and the restore of one of them.
///
/// Nothing is read until `reload`. `restore` asks first ("no" by default),
/// puts the copy back (the database as it is is kept as a copy first),
/// reports, and reads the list again. Failures reach the caller as DbError
/// with the database unchanged.
class BackupsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum Column { Time, Operation, Size, ColumnCount };

    explicit BackupsModel(Session& session, QObject* parent = nullptr);

    void reload();
    const BackupInfo& backup(int row) const;

    /// "恢复" of the copy in `row`; returns whether the database was
    /// replaced (false when the user said no). `beforeRestore` runs once
    /// the user said yes, just before the database is replaced.
    bool restore(int row, const std::function<void()>& beforeRestore = {});

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

    /// A copy's time as the list shows it.
    static QString timeText(const BackupInfo& backup);

private:
    Session& m_session;
    std::vector<BackupInfo> m_backups;
};

} // namespace corvex
