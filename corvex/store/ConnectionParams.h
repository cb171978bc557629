#pragma once

#include <QString>

namespace corvex {

/// Everything needed to reach the timetable database, built in one place.
/// The password is a setting (default "908172", kept for server drivers;
/// SQLite ignores it).
struct ConnectionParams {
    QString driver = QStringLiteral("QSQLITE");
    QString databaseName; // the file for SQLite
    QString hostName;
    int port = -1;
    QString userName;
    QString password = defaultPassword();

    static QString defaultPassword() { return QStringLiteral("908172"); }

    /// The default database of a program folder (which ends with '/'): the
    /// folder is taken as it is, blanks and Chinese characters included.
    static QString defaultDatabasePath(const QString& programFolder)
    {
        return programFolder + QStringLiteral("Data/crvdb.db");
    }
};

} // namespace corvex
