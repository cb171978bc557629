#pragma once

#include <QSqlDatabase>
#include <QString>

namespace qvp {

/// The connection on which the scheme tables are read and written, and on
/// which conditions and database pictures are evaluated, with its kind: 0 the
/// library's own SQLite file, any other value a host's server database.
struct PrintConnection {
    QString connectionName;
    int kind = 0;

    QSqlDatabase Database() const { return QSqlDatabase::database(connectionName, false); }
    bool IsOpen() const { return !connectionName.isEmpty() && Database().isOpen(); }
};

} // namespace qvp
