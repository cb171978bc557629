/*
 * Holds a SQL text and its named binds. open() runs a select forward-only and copies every row
 * into m_rows before moving the cursor back to the start. exec() runs a statement and returns its
 * affected row count. Both throw DbError when preparing or running fails; damage is told through
 * Database::failure.
 */
#include "Query.h"

#include "texts/StoreTexts.h"

#include "Database.h"
#include "DbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace corvex {

Query::Query(Database& db) : m_db(db) {}

Query::Query(Database& db, const QString& sql) : m_db(db), m_sql(sql) {}

void Query::clear()
{
    m_sql.clear();
    m_binds.clear();
    m_rows.clear();
    resetCursor();
}

void Query::addSql(const QString& text)
{
    if (!m_sql.isEmpty())
        m_sql += QLatin1Char(' ');
    m_sql += text;
}

void Query::bind(const QString& name, const QVariant& value)
{
    // Binding a name again replaces its value in place; a new name is added at the end.
    for (auto& b : m_binds) {
        if (b.first == name) {
            b.second = value;
            return;
        }
    }
    m_binds.emplace_back(name, value);
}

void Query::open()
{
    QSqlQuery q(m_db.handle());
    q.setForwardOnly(true);
    if (!q.prepare(m_sql))
        throw DbError(texts::queryInvalid.arg(q.lastError().text(), m_sql));
    for (const auto& [name, value] : m_binds)
        q.bindValue(name, value);
    if (!q.exec())
        throw Database::failure(q.lastError(), texts::queryFailed.arg(q.lastError().text(), m_sql));
    const QSqlRecord record = q.record();
    QStringList names;
    for (int i = 0; i < record.count(); ++i)
        names << record.fieldName(i);
    setFields(names);
    m_rows.clear();
    // All rows are read into memory at once, because the forward-only query cannot go back.
    while (q.next()) {
        Row row;
        row.values.reserve(static_cast<std::size_t>(names.size()));
        for (int i = 0; i < names.size(); ++i)
            row.values.push_back(q.value(i));
        m_rows.push_back(std::move(row));
    }
    // A read error mid-fetch discards the rows read so far and resets the cursor before throwing.
    // That way no partial result is left readable.
    if (q.lastError().isValid()) {
        m_rows.clear();
        resetCursor();
        Database::checkFetched(q, texts::queryFailed.arg(q.lastError().text(), m_sql));
    }
    resetCursor();
}

int Query::exec()
{
    QSqlQuery q(m_db.handle());
    if (!q.prepare(m_sql))
        throw DbError(texts::statementInvalid.arg(q.lastError().text(), m_sql));
    for (const auto& [name, value] : m_binds)
        q.bindValue(name, value);
    if (!q.exec())
        throw Database::failure(q.lastError(),
                                texts::statementFailed.arg(q.lastError().text(), m_sql));
    // Qt returns -1 when the count cannot be determined.
    return q.numRowsAffected();
}

} // namespace corvex
