/*
 * Loads a whole table into memory in rowid order through QSqlQuery and keeps a cursor over it
 * through the RowSet base. Changes are written back one row at a time. open reads the field names
 * and every row. edit and append begin a change, recorded in m_saved and the dirty flags. post
 * turns only the dirty fields into an UPDATE or an INSERT. cancel restores the row or drops it,
 * and deleteRow removes it from both the database and memory. All of these share the state
 * (Browse, Edit or Insert), the current position and the row vector. beforeMove posts any pending
 * change before the cursor moves.
 */
#include "Table.h"

#include "texts/StoreTexts.h"

#include "Database.h"
#include "DbError.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace corvex {

namespace {

std::vector<QVariant> readValues(const QSqlQuery& q, int count)
{
    // Every query here selects _rowid_ as column 0, so field i is read from query column i + 1.
    std::vector<QVariant> values;
    values.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        values.push_back(q.value(i + 1));
    return values;
}

} // namespace

Table::Table(Database& db) : m_db(db) {}

Table::Table(Database& db, const QString& name) : m_db(db)
{
    open(name);
}

Table::~Table() = default;

void Table::open(const QString& name)
{
    // Closing first means a failed open leaves the table closed and empty, never half the old
    // table.
    close();
    m_name = name;
    QSqlQuery q(m_db.handle());
    q.setForwardOnly(true);
    // Selecting _rowid_ gives each row a key even when the table has no primary key or holds
    // identical rows. Ordering by it gives the stored order.
    const QString sql =
        QStringLiteral("select _rowid_, * from %1 order by _rowid_").arg(Database::quoteName(name));
    if (!q.exec(sql))
        throw Database::failure(q.lastError(),
                                texts::tableNotOpened.arg(name, q.lastError().text()));
    const QSqlRecord record = q.record();
    QStringList names;
    // The loop starts at 1 to skip the rowid column.
    for (int i = 1; i < record.count(); ++i)
        names << record.fieldName(i);
    setFields(names);
    while (q.next())
        m_rows.push_back(Row{q.value(0).toLongLong(), readValues(q, fieldCount())});
    // checkFetched catches an error that ended the fetch early. The partly loaded rows are then
    // dropped by close before rethrowing, so m_open stays false.
    try {
        Database::checkFetched(q, texts::tableNotOpened.arg(name, q.lastError().text()));
    } catch (...) {
        close();
        throw;
    }
    m_open = true;
    resetCursor();
}

void Table::close()
{
    m_state = State::Browse;
    m_rows.clear();
    m_fields.clear();
    m_fieldIndex.clear();
    m_open = false;
    resetCursor();
}

void Table::ensureOpen() const
{
    if (!m_open)
        throw DbError(texts::tableClosed);
}

qint64 Table::rowId() const
{
    // The result is 0 for an empty table. An appended row that is not yet posted also holds 0.
    return m_rows.empty() ? 0 : m_rows[static_cast<std::size_t>(m_pos)].rowid;
}

void Table::edit()
{
    ensureOpen();
    if (m_state != State::Browse)
        return;
    // Editing an empty table starts a new row, as the program always expected.
    if (m_rows.empty()) {
        append();
        return;
    }
    m_state = State::Edit;
    // The current values are copied so that cancel can restore them. The dirty flags start all
    // false.
    m_saved = m_rows[static_cast<std::size_t>(m_pos)].values;
    m_dirty.assign(static_cast<std::size_t>(fieldCount()), false);
}

void Table::append()
{
    ensureOpen();
    // A pending edit or insert is posted first, so at most one unposted row exists at a time.
    if (m_state != State::Browse)
        post();
    // The new row has rowid 0 and null values and goes at the end. The cursor moves onto it with
    // both eof and bof cleared.
    m_rows.push_back(Row{0, std::vector<QVariant>(static_cast<std::size_t>(fieldCount()))});
    m_pos = recordCount() - 1;
    m_eof = m_bof = false;
    m_state = State::Insert;
    m_dirty.assign(static_cast<std::size_t>(fieldCount()), false);
}

void Table::setValue(int position, const QVariant& value)
{
    ensureOpen();
    if (position < 0 || position >= fieldCount())
        throw DbError(texts::fieldPositionMissing.arg(m_name).arg(position));
    // The first write to a browsed row starts an edit implicitly. On an empty table that edit
    // appends a row instead.
    if (m_state == State::Browse)
        edit();
    m_rows[static_cast<std::size_t>(m_pos)].values[static_cast<std::size_t>(position)] = value;
    m_dirty[static_cast<std::size_t>(position)] = true;
}

void Table::post()
{
    if (m_state == State::Browse)
        return;
    Row& row = m_rows[static_cast<std::size_t>(m_pos)];
    QStringList names;
    std::vector<QVariant> values;
    // Only fields set since edit or append are written. Untouched columns keep their stored
    // values, and on an insert they take the database defaults.
    for (int i = 0; i < fieldCount(); ++i) {
        if (m_dirty[static_cast<std::size_t>(i)]) {
            names << Database::quoteName(m_fields[i]);
            values.push_back(row.values[static_cast<std::size_t>(i)]);
        }
    }

    QSqlQuery q(m_db.handle());
    if (m_state == State::Edit) {
        // An edit that set no field returns to Browse without running any query.
        if (names.isEmpty()) {
            m_state = State::Browse;
            return;
        }
        QStringList sets;
        for (const QString& n : names)
            sets << n + QStringLiteral("=?");
        q.prepare(QStringLiteral("update %1 set %2 where _rowid_=?")
                      .arg(Database::quoteName(m_name), sets.join(QLatin1Char(','))));
        for (const QVariant& v : values)
            q.addBindValue(v);
        q.addBindValue(row.rowid);
    } else if (names.isEmpty()) {
        // An append that set nothing still inserts a row, with every column at its default.
        q.prepare(QStringLiteral("insert into %1 default values").arg(Database::quoteName(m_name)));
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << QStringLiteral("?");
        q.prepare(QStringLiteral("insert into %1 (%2) values (%3)")
                      .arg(Database::quoteName(m_name), names.join(QLatin1Char(',')),
                           marks.join(QLatin1Char(','))));
        for (const QVariant& v : values)
            q.addBindValue(v);
    }
    // If the query fails, the state stays Edit or Insert and the row keeps its values, so the
    // caller can cancel or post again.
    if (!q.exec())
        throw Database::failure(q.lastError(),
                                texts::rowNotSaved.arg(m_name, q.lastError().text()));

    // If reading the row back throws, the state stays Insert.
    if (m_state == State::Insert) {
        // Pick up what the database filled in (the key of a numbered table).
        row = loadRow(q.lastInsertId().toLongLong());
    }
    m_state = State::Browse;
}

Table::Row Table::loadRow(qint64 rowid) const
{
    QSqlQuery q(const_cast<Database&>(m_db).handle());
    q.prepare(QStringLiteral("select _rowid_, * from %1 where _rowid_=?")
                  .arg(Database::quoteName(m_name)));
    q.addBindValue(rowid);
    // A row that cannot be found is reported the same way as a failed query.
    if (!q.exec() || !q.next())
        throw DbError(texts::newRowNotRead.arg(m_name));
    return Row{q.value(0).toLongLong(), readValues(q, fieldCount())};
}

void Table::cancel()
{
    if (m_state == State::Edit) {
        m_rows[static_cast<std::size_t>(m_pos)].values = m_saved;
    } else if (m_state == State::Insert) {
        // When the erased row was the last one, the cursor moves to the new last row. An empty
        // table sets both eof and bof.
        m_rows.erase(m_rows.begin() + m_pos);
        if (m_pos >= recordCount())
            m_pos = std::max(0, recordCount() - 1);
        m_eof = m_bof = m_rows.empty();
    }
    m_state = State::Browse;
}

void Table::deleteRow()
{
    ensureOpen();
    // An appended row that was never posted is only discarded; nothing reaches the database.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is dropped, not posted, before the delete.
    cancel();
    if (m_rows.empty())
        throw DbError(texts::deleteFromEmptyTable.arg(m_name));
    QSqlQuery q(m_db.handle());
    q.prepare(QStringLiteral("delete from %1 where _rowid_=?").arg(Database::quoteName(m_name)));
    q.addBindValue(m_rows[static_cast<std::size_t>(m_pos)].rowid);
    if (!q.exec())
        throw Database::failure(q.lastError(),
                                texts::rowNotDeleted.arg(m_name, q.lastError().text()));
    // The row leaves memory only after the database delete succeeds, so a failed delete keeps
    // memory and database in step.
    m_rows.erase(m_rows.begin() + m_pos);
    if (m_pos >= recordCount())
        m_pos = std::max(0, recordCount() - 1);
    m_eof = m_bof = m_rows.empty();
}

void Table::beforeMove()
{
    if (m_state != State::Browse)
        post();
}

} // namespace corvex
