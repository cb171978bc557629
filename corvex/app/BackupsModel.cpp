/*
 * Shows the database copies from listBackups as a three-column table and carries out a restore.
 * reload replaces m_backups inside a model reset, and backup, data and restore all index that
 * vector by row. restore confirms through the session's prompter, runs the optional hook, calls
 * restoreBackup, then reloads the list and reports.
 */
#include "BackupsModel.h"

#include "store/Session.h"
#include "texts/AppTexts.h"

namespace corvex {

using namespace Qt::StringLiterals;

BackupsModel::BackupsModel(Session& session, QObject* parent)
    : QAbstractTableModel(parent), m_session(session)
{
}

void BackupsModel::reload()
{
    beginResetModel();
    m_backups = listBackups(m_session);
    endResetModel();
}

const BackupInfo& BackupsModel::backup(int row) const
{
    // at throws std::out_of_range for a row outside the list instead of reading past it.
    return m_backups.at(static_cast<std::size_t>(row));
}

QString BackupsModel::timeText(const BackupInfo& backup)
{
    return backup.time.toString(u"yyyy-MM-dd HH:mm:ss"_s);
}

bool BackupsModel::restore(int row, const std::function<void()>& beforeRestore)
{
    // This takes a copy, not a reference, because reload below replaces m_backups while the chosen
    // copy's time and operation are still needed for the report.
    const BackupInfo chosen = backup(row);
    Prompter& prompter = m_session.prompter();
    if (!prompter.question(texts::restoreCaption,
                           texts::restoreQuestion.arg(timeText(chosen), chosen.operation),
                           Message::Default::No))
        return false;
    if (beforeRestore)
        beforeRestore();
    const QString before = restoreBackup(m_session, chosen.name);
    reload();
    prompter.info(texts::restoreCaption,
                  texts::restoreDone.arg(timeText(chosen), chosen.operation, before));
    return true;
}

int BackupsModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat: a valid parent has no child rows.
    return parent.isValid() ? 0 : static_cast<int>(m_backups.size());
}

int BackupsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant BackupsModel::data(const QModelIndex& index, int role) const
{
    // checkIndex turns away invalid indexes and any index with a parent.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const BackupInfo& b = backup(index.row());
    if (role == Qt::TextAlignmentRole && index.column() == Size)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case Time:
        return timeText(b);
    case Operation:
        return b.operation;
    case Size:
        // Bytes are shown in units of 1024 with one decimal; for example, 1536 bytes gives 1.5.
        return texts::restoreSize.arg(static_cast<double>(b.bytes) / 1024.0, 0, 'f', 1);
    default:
        return {};
    }
}

QVariant BackupsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case Time:
        return texts::restoreTimeColumn;
    case Operation:
        return texts::restoreOperationColumn;
    case Size:
        return texts::restoreSizeColumn;
    default:
        return {};
    }
}

} // namespace corvex
