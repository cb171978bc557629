#pragma once

#include <QString>
#include <QStringList>

namespace corvex {

class Database;

/// SQLite's integrity check of the whole file: the problems it reports (at
/// most `limit` of them), empty when the file is sound. A file too damaged
/// to be checked gives that failure as its one problem.
QStringList integrityProblems(Database& db, int limit = 100);

/// Whether the file is shorter than its pages: SQLite reads the missing
/// end of a page as zeros, so a file cut short can read as shorter tables
/// without an error. The reason, empty when the file is whole (and for a
/// database that is not a file).
QString cutShortProblem(Database& db);

/// Marks a database file as open by this process for as long as the marker
/// lives: a hidden file `.NAME.open-PID` beside the database. A marker left
/// by a process that no longer runs means that process ended without
/// closing the file (killed, crashed, power lost): `uncleanBefore` tells,
/// and the stale markers stay until `clearStale` (once the file is found
/// sound), so every run checks a damaged file again. Where no marker can be written (a
/// read-only folder) nothing is marked and nothing is told.
class OpenMarker
{
public:
    explicit OpenMarker(const QString& databasePath);
    ~OpenMarker();
    OpenMarker(const OpenMarker&) = delete;
    OpenMarker& operator=(const OpenMarker&) = delete;

    bool uncleanBefore() const { return !m_stale.isEmpty(); }
    /// Removes the markers of the runs that ended without closing the file.
    void clearStale();
    const QString& path() const { return m_path; }

private:
    QString m_path;
    QStringList m_stale;
};

} // namespace corvex
