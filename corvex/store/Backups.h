#pragma once

#include <QDateTime>
#include <QString>

#include <vector>

namespace corvex {

class Database;
class Session;

/// The operations that keep a copy of the database before they rewrite many
/// rows. The key names the copy's file; the label is what the user reads.
enum class BackupReason {
    Reset,             // "课表清空"
    ResetAll,          // "全部清空"
    FixedLessons,      // the fixed lessons written into the timetable
    Schedule,          // " 排  课"
    Adjust,            // " 调  课"
    VenueAdjust,       // "场地调课"
    Optimize,          // "智能排课"
    Supplement,        // "补排课"
    TeacherTimetables, // the teacher timetables laid out and filled
    Restore,           // the database as it was before a restore
    AssignmentPlan,    // the plan tools of "检查和完成" (generate, compact, number, codes)
    Import,            // an import of "采集信息"
};

/// One kept copy of the database.
struct BackupInfo {
    QString name;      // the file name without ".db": what `restoreBackup` takes
    QDateTime time;    // when the copy was made
    QString operation; // the label of the operation that followed it
    qint64 bytes = 0;
};

/// How many copies are kept; older ones are deleted as new ones are made.
constexpr int kKeptBackups = 20;

/// The folder of the copies of a database: `backup/` beside the file.
QString backupFolder(const QString& databasePath);

/// The label the user reads for an operation ("排课", "全部清空", ...).
QString backupReasonLabel(BackupReason reason);

/// Copies the database, as committed, into a new file of its backup folder
/// with SQLite's online backup (the file appears only once complete), then
/// deletes the oldest copies beyond `kKeptBackups`. Returns the copy's
/// name. Throws DbError, with nothing left behind, when the copy cannot be
/// made; a database without a file (in memory) is not copied and gives an
/// empty name.
QString makeBackup(Database& db, BackupReason reason, const QDateTime& time);

/// The copies of the database, newest first.
std::vector<BackupInfo> listBackups(const QString& databasePath);
std::vector<BackupInfo> listBackups(Session& session);

/// Puts the copy `name` back in place of the database: keeps a copy of the
/// database as it is first (so a restore can be undone), checks that the
/// copy is a sound timetable database, copies it over the open connection
/// and loads the global parameters again. Throws DbError with a Chinese
/// message, leaving the database as it was, when the copy is missing or
/// damaged. Returns the name of the copy made first.
QString restoreBackup(Session& session, const QString& name);

} // namespace corvex
