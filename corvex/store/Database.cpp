#include "Database.h"

#include "texts/StoreTexts.h"

#include "DbError.h"
#include "SqliteStatement.h"

#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <sqlite3.h>

#include <atomic>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

QString nextConnectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("corvex-%1").arg(++counter);
}

} // namespace

Database::Database(const ConnectionParams& params, OpenMode mode)
    : m_params(params), m_connectionName(nextConnectionName())
{
    const bool isSqlite = params.driver == QStringLiteral("QSQLITE");
    if (isSqlite) {
        const bool exists = QFileInfo::exists(params.databaseName);
        if (mode == OpenMode::Existing && !QFileInfo(params.databaseName).isFile())
            throw DbError(texts::databaseMissing.arg(params.databaseName));
        if (mode == OpenMode::CreateNew && exists)
            throw DbError(texts::databaseExists.arg(params.databaseName));
    }

    m_db = QSqlDatabase::addDatabase(params.driver, m_connectionName);
    if (!m_db.isValid()) {
        m_db = {};
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(texts::driverMissing.arg(params.driver));
    }
    m_db.setDatabaseName(params.databaseName);
    if (!isSqlite) {
        m_db.setHostName(params.hostName);
        if (params.port > 0)
            m_db.setPort(params.port);
        m_db.setUserName(params.userName);
        m_db.setPassword(params.password);
    }
    if (!m_db.open()) {
        const QString why = m_db.lastError().text();
        m_db = {};
        QSqlDatabase::removeDatabase(m_connectionName);
        throw DbError(texts::databaseNotOpened.arg(params.databaseName, why));
    }
    if (isSqlite) {
        // A file that is not a database only shows itself on the first read.
        QSqlQuery probe(m_db);
        if (!probe.exec(QStringLiteral("select count(*) from sqlite_master"))) {
            const QString why = probe.lastError().text();
            probe = QSqlQuery();
            m_db.close();
            m_db = {};
            QSqlDatabase::removeDatabase(m_connectionName);
            throw DbError(texts::databaseNotOpened.arg(params.databaseName, why));
        }
    }
}

Database::~Database()
{
    if (m_db.isValid()) {
        if (m_depth > 0)
            m_db.rollback();
        m_db.close();
    }
    m_db = {};
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Database::isSqlite() const
{
    return m_params.driver == QStringLiteral("QSQLITE");
}

bool Database::hasTable(const QString& table) const
{
    if (isSqlite()) {
        // The tables the driver lists, asked for by name; a file that cannot
        // be read gets the driver's own answer.
        try {
            SqliteStatement q(
                const_cast<Database&>(*this),
                u"select 1 from sqlite_master where type='table' and name=?1 union "
                u"all select 1 from sqlite_temp_master where type='table' and name=?1"_s);
            q.bind(1, table);
            return q.step();
        } catch (const DbError&) {
        }
    }
    return m_db.tables().contains(table);
}

QStringList Database::tables() const
{
    return m_db.tables();
}

QStringList Database::columns(const QString& table) const
{
    if (!hasTable(table))
        throw DbError(texts::tableMissing.arg(table));
    QStringList names;
    if (isSqlite()) {
        try {
            SqliteStatement q(const_cast<Database&>(*this),
                              u"select name from pragma_table_info(?)"_s);
            q.bind(1, table);
            while (q.step())
                names << q.text(0);
            return names;
        } catch (const DbError&) {
            names.clear();
        }
    }
    const QSqlRecord record = m_db.record(table);
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    return names;
}

void Database::exec(const QString& sql)
{
    QSqlQuery q(m_db);
    if (!q.exec(sql))
        throw failure(q.lastError(), texts::statementFailed.arg(q.lastError().text(), sql));
}

ChangeStamp Database::changeStamp()
{
    ChangeStamp stamp;
    if (!isSqlite())
        return stamp;
    const auto pragma = [this](const QString& name) {
        SqliteStatement q(*this, u"pragma "_s + name);
        return q.step() ? q.integer(0) : qint64(-1);
    };
    stamp.known = true;
    stamp.changes = sqlite3_total_changes64(SqliteStatement::handleOf(*this));
    stamp.dataVersion = pragma(u"data_version"_s);
    stamp.schemaVersion = pragma(u"schema_version"_s);
    stamp.replaced = m_replaced;
    return stamp;
}

bool Database::isDamageCode(int sqliteCode)
{
    // SQLITE_CORRUPT and SQLITE_NOTADB, with or without their extended codes.
    const int primary = sqliteCode & 0xff;
    return primary == 11 || primary == 26;
}

bool Database::isDamage(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    return ok && isDamageCode(code);
}

DbError Database::failure(const QSqlError& error, const QString& general)
{
    if (isDamage(error))
        return DbError(texts::databaseDamaged.arg(error.databaseText()), true);
    return DbError(general);
}

void Database::checkFetched(const QSqlQuery& query, const QString& general)
{
    const QSqlError error = query.lastError();
    if (error.isValid())
        throw failure(error, general);
}

QString Database::quoteName(const QString& name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void Database::begin()
{
    if (m_depth == 0) {
        if (!m_db.transaction())
            throw Database::failure(m_db.lastError(),
                                    texts::transactionNotStarted.arg(m_db.lastError().text()));
    } else {
        exec(QStringLiteral("SAVEPOINT sp%1").arg(m_depth));
    }
    ++m_depth;
}

void Database::commit()
{
    if (m_depth == 0)
        return;
    if (m_depth == 1) {
        if (!m_db.commit())
            throw Database::failure(m_db.lastError(),
                                    texts::transactionNotSaved.arg(m_db.lastError().text()));
    } else {
        exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth - 1));
    }
    --m_depth;
}

void Database::rollback()
{
    if (m_depth == 0)
        return;
    --m_depth;
    if (m_depth == 0) {
        m_db.rollback();
    } else {
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT sp%1").arg(m_depth));
        q.exec(QStringLiteral("RELEASE SAVEPOINT sp%1").arg(m_depth));
    }
}

Transaction::Transaction(Database& db) : m_db(db)
{
    m_db.begin();
}

Transaction::~Transaction()
{
    if (!m_done)
        m_db.rollback();
}

void Transaction::commit()
{
    if (m_done)
        return;
    m_db.commit();
    m_done = true;
}

} // namespace corvex
