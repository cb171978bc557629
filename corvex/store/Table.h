#pragma once

#include "RowSet.h"

namespace corvex {

class Database;

/// A table opened by name, walked and written row by row in its stored
/// order. Opening is always "close, set the name, open": nothing of the
/// previous table (cursor, edit state, fields) survives it.
///
/// Writing follows edit / post: `edit` (or the first `set...` on the current
/// row) starts changing it, `post` stores that one row at once, `cancel`
/// drops the changes. Moving the cursor posts a pending change first;
/// closing or reopening drops it. `append` adds a row at the end of the
/// stored order and makes it current; `deleteRow` removes the current row.
/// Inside a `Transaction` the posts are kept or rolled back together.
class Table : public RowSet
{
public:
    explicit Table(Database& db);
    Table(Database& db, const QString& name);
    ~Table() override;

    /// Close, set the table name, open. Throws DbError for a missing table.
    void open(const QString& name);
    /// Opens the same table again, picking up rows posted elsewhere.
    void reopen() { open(m_name); }
    void close();
    bool isOpen() const { return m_open; }
    const QString& name() const { return m_name; }

    void edit();
    void append();
    void post();
    void cancel();
    void deleteRow();
    bool isEditing() const { return m_state != State::Browse; }

    void setValue(int position, const QVariant& value);
    void setValue(const QString& field, const QVariant& value)
    {
        setValue(fieldIndex(field), value);
    }
    void setText(const QString& field, const QString& value) { setValue(field, value); }
    void setInteger(const QString& field, qint64 value) { setValue(field, value); }
    void setText(int position, const QString& value) { setValue(position, value); }
    void setInteger(int position, qint64 value) { setValue(position, value); }

    /// The SQLite row id of the current row (0 for an appended row not yet posted).
    qint64 rowId() const;

protected:
    void beforeMove() override;
    QString sourceName() const override { return m_name; }

private:
    enum class State { Browse, Edit, Insert };

    void ensureOpen() const;
    Row loadRow(qint64 rowid) const;

    Database& m_db;
    QString m_name;
    bool m_open = false;
    State m_state = State::Browse;
    std::vector<QVariant> m_saved;
    std::vector<bool> m_dirty;
};

} // namespace corvex
