#pragma once

#include <QString>

#include <optional>

namespace qvp {

/// A host's database connection, as the host describes it in a connection
/// text of "key=value" pairs separated by ";": driver (a Qt SQL driver,
/// QPSQL when absent), host, port, database (or dbname), user, password,
/// options. For example
/// "driver=QPSQL;host=127.0.0.1;port=5432;database=erp;user=erp;password=…".
struct ConnectionSettings
{
    QString driver = QStringLiteral("QPSQL");
    QString host;
    int port = -1;
    QString database;
    QString user;
    QString password;
    QString options;
};

/// Reads a connection text; nothing (with the reason) when it is malformed.
std::optional<ConnectionSettings> ParseConnectionText(const QString& text, QString* error);

/// Opens a named connection with the settings. Returns an empty text on
/// success, else the reason (never the password).
QString OpenConnection(const ConnectionSettings& settings, const QString& connectionName);

} // namespace qvp
