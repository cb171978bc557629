/*
 * Looks for damage to a SQLite database and for runs that ended without closing it.
 * cutShortProblem compares the file size with page_count × page_size, and integrityProblems puts
 * its result first, followed by the non-ok lines of integrity_check. OpenMarker scans hidden
 * marker files named after process ids, keeps those of processes that no longer run as stale, and
 * writes its own marker, which its destructor removes.
 */
#include "Integrity.h"

#include "texts/StoreTexts.h"

#include "Database.h"
#include "DbError.h"
#include "SqliteStatement.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>

namespace corvex {

using namespace Qt::StringLiterals;

QString cutShortProblem(Database& db)
{
    const QFileInfo file(db.filePath());
    // Anything that is not a SQLite file on disk has no pages to compare, so no problem is
    // reported.
    if (db.params().driver != u"QSQLITE"_s || !file.isFile())
        return {};
    try {
        SqliteStatement pages(db, u"pragma page_count"_s);
        SqliteStatement size(db, u"pragma page_size"_s);
        if (!pages.step() || !size.step())
            return {};
        const qint64 count = pages.integer(0);
        const qint64 pageSize = size.integer(0);
        // For example, 3 pages of 4096 bytes need 12288 bytes, so a 10000-byte file is reported.
        if (file.size() < count * pageSize)
            return texts::databaseCutShort.arg(file.size()).arg(count).arg(pageSize);
    } catch (const DbError& e) {
        return e.message();
    }
    return {};
}

QStringList integrityProblems(Database& db, int limit)
{
    QStringList problems;
    if (const QString cut = cutShortProblem(db); !cut.isEmpty())
        problems << cut;
    try {
        SqliteStatement q(db, u"pragma integrity_check(%1)"_s.arg(limit));
        while (q.step()) {
            // A row may begin with the name of the database checked.
            for (const QString& line : q.text(0).split(u'\n', Qt::SkipEmptyParts))
                if (line != u"ok"_s && !line.startsWith(u"*** in database"_s))
                    problems << line;
        }
    } catch (const DbError& e) {
        // A check that cannot go on stops at the damage.
        if (problems.isEmpty())
            problems << e.message();
    }
    return problems;
}

namespace {

bool processRuns(qint64 pid)
{
    if (pid <= 0)
        return false;
    // Signal 0 only probes whether the process exists. EPERM means it exists but belongs to
    // another user, so it still counts as running.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

} // namespace

OpenMarker::OpenMarker(const QString& databasePath)
{
    const QFileInfo info(databasePath);
    const QDir folder = info.absoluteDir();
    const QString prefix = u"."_s + info.fileName() + u".open-"_s;
    for (const QString& name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
        // This process's own marker is never stale. A suffix that is not a number (ok false)
        // always counts as stale.
        if (ok && pid == QCoreApplication::applicationPid())
            continue;
        if (ok && processRuns(pid))
            continue;
        m_stale << folder.filePath(name);
    }
    const QString own =
        folder.filePath(prefix + QString::number(QCoreApplication::applicationPid()));
    QFile marker(own);
    if (marker.exists())
        return; // another session of this process marked it already
    // When the file cannot be created, m_path stays empty and the destructor removes nothing.
    if (marker.open(QIODevice::WriteOnly))
        m_path = own;
}

void OpenMarker::clearStale()
{
    for (const QString& path : std::as_const(m_stale))
        QFile::remove(path);
    m_stale.clear();
}

OpenMarker::~OpenMarker()
{
    if (!m_path.isEmpty())
        QFile::remove(m_path);
}

} // namespace corvex
