#pragma once

#include "ConnectionParams.h"
#include "DbError.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QSqlError;
class QSqlQuery;

namespace corvex {

/// Where the contents of a database stand: two equal stamps of one
/// connection mean that nothing has been written in between, by this
/// connection (rows inserted, changed or deleted, even if rolled back),
/// by another one, to the schema, or by a copy restored over the file.
struct ChangeStamp {
    bool known = false; // false where the connection cannot tell (not SQLite)
    qint64 changes = 0;
    qint64 dataVersion = 0;
    qint64 schemaVersion = 0;
    quint64 replaced = 0;

    bool operator==(const ChangeStamp&) const = default;
};

/// One open connection to the timetable database. Every table and query of
/// the program goes through it; it is not copyable and closes on
/// destruction. Opening a file that does not exist is an error: creating a
/// database is `createDatabase`'s job (see Schema.h), so a mistyped path never
/// leaves an empty file behind.
class Database
{
public:
    enum class OpenMode {
        Existing,  // the file must exist
        CreateNew, // the file must not exist; it is created empty
    };
    explicit Database(const ConnectionParams& params, OpenMode mode = OpenMode::Existing);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    QSqlDatabase& handle() { return m_db; }
    const ConnectionParams& params() const { return m_params; }
    QString filePath() const { return m_params.databaseName; }
    bool isSqlite() const;

    bool hasTable(const QString& table) const;
    /// Column names in table order; throws when the table is missing.
    QStringList columns(const QString& table) const;
    QStringList tables() const;

    /// Runs one statement without parameters (schema changes, pragmas).
    void exec(const QString& sql);

    ChangeStamp changeStamp();
    /// A copy was written over the file's contents page by page, which the
    /// connection's counts of changes do not see.
    void noteReplaced() { ++m_replaced; }

    /// Whether SQLite reported the file as damaged (or not a database).
    static bool isDamage(const QSqlError& error);
    static bool isDamageCode(int sqliteCode);
    /// The error a failed statement throws: "数据库文件已损坏" with SQLite's
    /// reason when the file is damaged, else `general`.
    static DbError failure(const QSqlError& error, const QString& general);
    /// A select's fetch loop ends on a read error as on its last row: throws
    /// `failure` when the rows could not all be read.
    static void checkFetched(const QSqlQuery& query, const QString& general);

    /// Quotes a table or column name for SQL.
    static QString quoteName(const QString& name);

    // Transactions nest: the outermost one is a real transaction, inner ones
    // are savepoints. Use `Transaction` rather than these.
    void begin();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }

private:
    ConnectionParams m_params;
    QString m_connectionName;
    QSqlDatabase m_db;
    int m_depth = 0;
    quint64 m_replaced = 0;
};

/// Runs its scope as one transaction: committed by `commit()`, rolled back
/// when left without it (an exception included), so an operation either
/// stores all of its rows or none.
class Transaction
{
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();

private:
    Database& m_db;
    bool m_done = false;
};

} // namespace corvex
