#pragma once

#include "common/Outcome.h"

#include <QString>

namespace qvp {

/// A host's database connection, as the host describes it in a connection
/// text of "key=value" pairs separated by ";": driver (a Qt SQL driver,
/// QPSQL when absent), host, port, database (or dbname), user, password,
/// options. For example
/// "driver=QPSQL;host=127.0.0.1;port=5432;database=erp;user=erp;password=…".
struct ConnectionSettings {
    QString driver = QStringLiteral("QPSQL");
    QString host;
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString options;
};

/// Reads a connection text; a malformed one fails with the part at fault.
Result<ConnectionSettings> ParseConnectionText(const QString& text);

/// Opens a named connection with the settings; a failure names the reason,
/// never the password.
Outcome OpenConnection(const ConnectionSettings& settings, const QString& connectionName);

} // namespace qvp
