/*
 * Turns a connection text such as "driver=QPSQL; host=h; port=5432; dbname=x" into settings and
 * opens a named Qt SQL connection from them. Parsing stops at the first malformed part, bad port
 * or unknown key and reports it as a failure. Opening fails when the driver is missing or the
 * server refuses, and a refused open removes the connection again.
 */
#include "store/ConnectionText.h"

#include "common/Texts.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QStringList>

namespace qvp {

Result<ConnectionSettings> ParseConnectionText(const QString& text)
{
    ConnectionSettings s;
    for (const QString& part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // Only the first '=' splits key from value, so a value such as a password may itself hold
        // '='.
        const qsizetype eq = part.indexOf(QLatin1Char('='));
        if (eq < 0) {
            if (part.trimmed().isEmpty())
                continue;
            return Failure{kConnectionTextMalformed, part.trimmed()};
        }
        // Keys ignore case and surrounding spaces; a key given twice keeps its last value.
        const QString key = part.left(eq).trimmed().toLower();
        const QString value = part.mid(eq + 1).trimmed();
        if (key == QLatin1String("driver")) {
            s.driver = value;
        } else if (key == QLatin1String("host")) {
            s.host = value;
        } else if (key == QLatin1String("port")) {
            bool ok = false;
            s.port = value.toInt(&ok);
            if (!ok)
                return Failure{kConnectionPortInvalid, value};
        } else if (key == QLatin1String("database") || key == QLatin1String("dbname")) {
            s.database = value;
        } else if (key == QLatin1String("user")) {
            s.user = value;
        } else if (key == QLatin1String("password")) {
            s.password = value;
        } else if (key == QLatin1String("options")) {
            s.options = value;
        } else {
            return Failure{kConnectionKeyUnknown, key};
        }
    }
    return s;
}

Outcome OpenConnection(const ConnectionSettings& settings, const QString& connectionName)
{
    if (!QSqlDatabase::isDriverAvailable(settings.driver))
        return Failure{kDriverUnavailable, settings.driver};
    QSqlDatabase db = QSqlDatabase::addDatabase(settings.driver, connectionName);
    db.setHostName(settings.host);
    // A port of 0 or less leaves the driver's default port.
    if (settings.port > 0)
        db.setPort(settings.port);
    db.setDatabaseName(settings.database);
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setConnectOptions(settings.options);
    if (!db.open()) {
        const QString reason = db.lastError().databaseText().trimmed();
        // The handle is dropped first, because Qt removes a connection cleanly only when no
        // QSqlDatabase still refers to it.
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return Failure{kDatabaseNotConnected, reason};
    }
    return {};
}

} // namespace qvp
