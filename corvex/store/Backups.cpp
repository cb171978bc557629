#include "Backups.h"

#include "Database.h"
#include "DbError.h"
#include "Session.h"
#include "SqliteStatement.h"
#include "texts/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

struct ReasonName {
    BackupReason reason;
    const char* key;
};

// The keys name the files; they never change, so the copies of older runs
// keep their labels.
constexpr ReasonName kReasons[] = {
    {BackupReason::Reset, "reset"},
    {BackupReason::ResetAll, "reset-all"},
    {BackupReason::FixedLessons, "fixed-lessons"},
    {BackupReason::Schedule, "schedule"},
    {BackupReason::Adjust, "adjust"},
    {BackupReason::VenueAdjust, "venue-adjust"},
    {BackupReason::Optimize, "optimize"},
    {BackupReason::Supplement, "supplement"},
    {BackupReason::TeacherTimetables, "teacher-timetables"},
    {BackupReason::Restore, "restore"},
    {BackupReason::AssignmentPlan, "plan"},
    {BackupReason::Import, "import"},
};

QString reasonKey(BackupReason reason)
{
    for (const ReasonName& r : kReasons)
        if (r.reason == reason)
            return QString::fromLatin1(r.key);
    return u"backup"_s;
}

// File names: "20261213-143012-123-schedule.db", so that the names sort by
// time.
const QString kTimeFormat = u"yyyyMMdd-HHmmss-zzz"_s;
constexpr int kTimeLength = 19;

bool isInMemory(const QString& path)
{
    return path.isEmpty() || path == u":memory:"_s || path.startsWith(u"file::memory:"_s);
}

/// Copies one whole database to another with SQLite's online backup.
void copyDatabase(sqlite3* from, sqlite3* to, const QString& failure)
{
    sqlite3_backup* backup = sqlite3_backup_init(to, "main", from, "main");
    if (!backup)
        throw DbError(texts::backupFailed.arg(failure, QString::fromUtf8(sqlite3_errmsg(to))));
    const int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw DbError(texts::backupFailed.arg(failure, QString::fromUtf8(sqlite3_errstr(rc))));
}

/// A connection of its own to a copy's file.
class CopyFile
{
public:
    CopyFile(const QString& path, int flags)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr) !=
            SQLITE_OK) {
            const QString why = m_db ? QString::fromUtf8(sqlite3_errmsg(m_db)) : QString();
            sqlite3_close(m_db);
            m_db = nullptr;
            throw DbError(texts::backupFailed.arg(path, why));
        }
    }
    ~CopyFile() { sqlite3_close(m_db); }
    CopyFile(const CopyFile&) = delete;
    CopyFile& operator=(const CopyFile&) = delete;

    sqlite3* handle() const { return m_db; }

    /// The first value of a query, as text; empty when it fails.
    QString scalar(const char* sql) const
    {
        sqlite3_stmt* stmt = nullptr;
        QString value;
        if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    }

private:
    sqlite3* m_db = nullptr;
};

/// The copies' file names, oldest first: by name without ".db", so that
/// "…-schedule" comes before "…-schedule-2".
QStringList copiesOldestFirst(const QDir& dir)
{
    QStringList names = dir.entryList({u"*.db"_s}, QDir::Files);
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.chopped(3) < b.chopped(3); });
    return names;
}

void pruneOldest(const QString& folder)
{
    QDir dir(folder);
    QStringList names = copiesOldestFirst(dir);
    while (names.size() > kKeptBackups)
        dir.remove(names.takeFirst());
}

} // namespace

QString backupFolder(const QString& databasePath)
{
    return QFileInfo(databasePath).absoluteDir().filePath(u"backup"_s);
}

QString backupReasonLabel(BackupReason reason)
{
    switch (reason) {
    case BackupReason::Reset:
        return texts::backupOfReset;
    case BackupReason::ResetAll:
        return texts::backupOfResetAll;
    case BackupReason::FixedLessons:
        return texts::backupOfFixedLessons;
    case BackupReason::Schedule:
        return texts::backupOfSchedule;
    case BackupReason::Adjust:
        return texts::backupOfAdjust;
    case BackupReason::VenueAdjust:
        return texts::backupOfVenueAdjust;
    case BackupReason::Optimize:
        return texts::backupOfOptimize;
    case BackupReason::Supplement:
        return texts::backupOfSupplement;
    case BackupReason::TeacherTimetables:
        return texts::backupOfTeacherTimetables;
    case BackupReason::Restore:
        return texts::backupOfRestore;
    case BackupReason::AssignmentPlan:
        return texts::backupOfAssignmentPlan;
    case BackupReason::Import:
        return texts::backupOfImport;
    }
    return {};
}

QString makeBackup(Database& db, BackupReason reason, const QDateTime& time)
{
    const QString path = db.filePath();
    if (isInMemory(path))
        return {};
    // A copy taken inside an open transaction would hold rows that may yet
    // be rolled back.
    if (db.transactionDepth() != 0)
        throw DbError(texts::backupInsideTransaction);
    const QString folder = backupFolder(path);
    if (!QDir().mkpath(folder))
        throw DbError(texts::backupFailed.arg(folder, texts::backupFolderNotMade));

    QString name = time.toString(kTimeFormat) + u'-' + reasonKey(reason);
    for (int n = 2; QFileInfo::exists(QDir(folder).filePath(name + u".db"_s)); ++n)
        name = time.toString(kTimeFormat) + u'-' + reasonKey(reason) + u'-' + QString::number(n);
    const QString target = QDir(folder).filePath(name + u".db"_s);
    const QString partial = target + u".partial"_s;
    QFile::remove(partial);
    try {
        {
            CopyFile copy(partial, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            // A new file written once needs no rollback journal: until it
            // is complete and renamed it is not a copy at all.
            copy.scalar("pragma journal_mode = off");
            copyDatabase(SqliteStatement::handleOf(db), copy.handle(), partial);
        }
        if (!QFile::rename(partial, target))
            throw DbError(texts::backupFailed.arg(target, texts::backupNotRenamed));
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    pruneOldest(folder);
    return name;
}

std::vector<BackupInfo> listBackups(const QString& databasePath)
{
    std::vector<BackupInfo> list;
    if (isInMemory(databasePath))
        return list;
    const QDir dir(backupFolder(databasePath));
    QStringList names = copiesOldestFirst(dir);
    std::reverse(names.begin(), names.end());
    for (const QString& file : names) {
        BackupInfo info;
        info.name = file.chopped(3);
        info.time = QDateTime::fromString(info.name.left(kTimeLength), kTimeFormat);
        const QString key = info.name.mid(kTimeLength + 1);
        info.operation = key;
        for (const ReasonName& r : kReasons)
            if (key == QString::fromLatin1(r.key) ||
                key.startsWith(QString::fromLatin1(r.key) + u'-'))
                info.operation = backupReasonLabel(r.reason);
        info.bytes = QFileInfo(dir.filePath(file)).size();
        list.push_back(info);
    }
    return list;
}

std::vector<BackupInfo> listBackups(Session& session)
{
    return listBackups(session.db().filePath());
}

QString restoreBackup(Session& session, const QString& name)
{
    Database& db = session.db();
    // Only a plain name of this database's folder: never a path elsewhere.
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name.startsWith(u'.'))
        throw DbError(texts::backupNotFound.arg(name));
    const QString file = QDir(backupFolder(db.filePath())).filePath(name + u".db"_s);
    if (!QFileInfo(file).isFile())
        throw DbError(texts::backupNotFound.arg(name));
    {
        CopyFile copy(file, SQLITE_OPEN_READONLY);
        if (copy.scalar("pragma quick_check") != u"ok"_s ||
            copy.scalar("select count(*) from sqlite_master where type='table' and name='xinxi'") !=
                u"1"_s)
            throw DbError(texts::backupDamaged.arg(name));
    }
    const QString before = session.keepBackup(BackupReason::Restore, true);
    CopyFile copy(file, SQLITE_OPEN_READONLY);
    db.noteReplaced(); // whether the copy completes or not
    copyDatabase(copy.handle(), SqliteStatement::handleOf(db), db.filePath());
    session.reloadParams();
    session.clearDamage();
    return before;
}

} // namespace corvex
