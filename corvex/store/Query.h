#pragma once

#include "RowSet.h"

#include <utility>

namespace corvex {

class Database;

/// A statement with named parameters (":grade"), built up like the
/// program's query datasets: clear, add SQL text, bind, then `open` a
/// select (its rows in the order of its "order by", else stored order) or
/// `exec` anything else. Values are always bound, never pasted into the text.
class Query : public RowSet
{
public:
    explicit Query(Database& db);
    Query(Database& db, const QString& sql);

    void clear();
    void addSql(const QString& text);
    const QString& sql() const { return m_sql; }
    void bind(const QString& name, const QVariant& value);

    /// Runs a select and holds its rows; throws DbError on failure.
    void open();
    /// Runs a statement that returns no rows; returns the rows it changed.
    int exec();

protected:
    QString sourceName() const override { return m_sql; }

private:
    Database& m_db;
    QString m_sql;
    std::vector<std::pair<QString, QVariant>> m_binds;
};

} // namespace corvex
