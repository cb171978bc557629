/*
 * Runs one SQLite prepared statement directly on the connection that the Qt SQLite driver already
 * holds, so bulk reads and writes skip QSqlQuery. The constructor prepares the SQL and sizes a
 * per-column cache. bind, step, exec and reset drive the statement. typeOf and textOf fill the
 * cache lazily for the current row, and every step or reset empties it. The stored type is always
 * asked before the text is read, because SQLite may convert a value once it has been read as text.
 * SharedTexts builds on this by keying decoded strings on their raw bytes, so a repeated cell is
 * decoded only once.
 */
#include "SqliteStatement.h"

#include <algorithm>

#include "texts/StoreTexts.h"

#include "Database.h"
#include "DbError.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace corvex {

using namespace Qt::StringLiterals;

sqlite3* SqliteStatement::handleOf(Database& db)
{
    // The driver hands out its connection inside a QVariant. The type-name check rejects any other
    // driver before the data pointer is reinterpreted, and a null pointer inside means the
    // connection is closed.
    const QVariant v = db.handle().driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw DbError(texts::notSqlite);
    sqlite3* handle = *static_cast<sqlite3* const*>(v.data());
    if (!handle)
        throw DbError(texts::databaseClosed);
    return handle;
}

SqliteStatement::SqliteStatement(Database& db, const QString& sql) : m_db(handleOf(db)), m_sql(sql)
{
    const QByteArray utf8 = sql.toUtf8();
    // The length is given in bytes, so the SQL needs no terminating nul. With a null tail pointer,
    // only the first statement in the text is compiled.
    if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt,
                           nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
        // Passing true as the second argument marks a damaged database file, which is kept apart
        // from a plain invalid statement.
        if (Database::isDamageCode(sqlite3_errcode(m_db)))
            throw DbError(texts::databaseDamaged.arg(why), true);
        throw DbError(texts::statementInvalid.arg(why, sql));
    }
    // There is one Cell per result column. A statement that returns no columns, such as an insert
    // or update, gets an empty vector.
    m_row.resize(static_cast<std::size_t>(std::max(sqlite3_column_count(m_stmt), 0)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, const QString& text)
{
    // The literal lives for the whole program, which is what SQLITE_STATIC requires. This binds
    // empty text, not NULL.
    if (text.isEmpty()) { // most cells of a timetable: no copy to make
        sqlite3_bind_text(m_stmt, index, "", 0, SQLITE_STATIC);
        return;
    }
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes before returning, because utf8 is destroyed
    // when this function ends.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), static_cast<int>(utf8.size()),
                      SQLITE_TRANSIENT);
}

void SqliteStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_stmt);
    // The cache is cleared whatever the result. Pointers from sqlite3_column_text stay valid only
    // until the next step, so a kept Cell would point into the previous row.
    std::fill(m_row.begin(), m_row.end(), Cell{});
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString why = QString::fromUtf8(sqlite3_errmsg(m_db));
    // The reset before throwing leaves the statement able to run again, with its bindings still in
    // place.
    sqlite3_reset(m_stmt);
    if (Database::isDamageCode(rc))
        throw DbError(texts::databaseDamaged.arg(why), true);
    throw DbError(texts::statementFailed.arg(why, m_sql));
}

void SqliteStatement::exec()
{
    while (step()) {
    }
    // reset also clears the bindings, so every value must be bound again before the next exec.
    reset();
}

void SqliteStatement::reset()
{
    std::fill(m_row.begin(), m_row.end(), Cell{});
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

int SqliteStatement::typeOf(int column) const
{
    // Columns outside the cache are asked of SQLite on every call and are never stored.
    if (column < 0 || static_cast<std::size_t>(column) >= m_row.size())
        return sqlite3_column_type(m_stmt, column);
    Cell& cell = m_row[static_cast<std::size_t>(column)];
    if (cell.type < 0)
        cell.type = sqlite3_column_type(m_stmt, column);
    return cell.type;
}

std::optional<std::string_view> SqliteStatement::textOf(int column) const
{
    const bool kept = column >= 0 && static_cast<std::size_t>(column) < m_row.size();
    // For an out-of-range column, a local Cell takes the place of the cache, so nothing is kept
    // and SQLite is asked directly.
    Cell direct;
    Cell& cell = kept ? m_row[static_cast<std::size_t>(column)] : direct;
    if (cell.size < 0) {
        cell.data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        // The byte count is read after the text pointer, so it matches the text as SQLite returned
        // it.
        cell.size = cell.data ? sqlite3_column_bytes(m_stmt, column) : 0;
    }
    if (!cell.data)
        return std::nullopt;
    return std::string_view(cell.data, static_cast<std::size_t>(cell.size));
}

QString SqliteStatement::text(int column) const
{
    const int type = typeOf(column);
    if (type == SQLITE_TEXT) {
        const std::optional<std::string_view> bytes = textOf(column);
        return bytes ? QString::fromUtf8(bytes->data(), static_cast<qsizetype>(bytes->size()))
                     : QString();
    }
    switch (type) {
    case SQLITE_NULL:
        return {};
    case SQLITE_FLOAT: {
        const double d = sqlite3_column_double(m_stmt, column);
        // A whole-valued real prints as an integer: 3.0 gives "3", while 2.5 stays "2.5".
        if (d == static_cast<double>(static_cast<qint64>(d)))
            return QString::number(static_cast<qint64>(d));
        return QString::number(d);
    }
    default: {
        // Integers and blobs are turned into text by SQLite's own conversion.
        const auto* data = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, column));
        return data ? QString::fromUtf8(data, sqlite3_column_bytes(m_stmt, column)) : QString();
    }
    }
}

std::optional<std::string_view> SqliteStatement::textBytes(int column) const
{
    if (typeOf(column) != SQLITE_TEXT)
        return std::nullopt;
    return textOf(column);
}

QString SharedTexts::text(const SqliteStatement& q, int column, bool* exact)
{
    const std::optional<std::string_view> bytes = q.textBytes(column);
    if (!bytes) {
        if (exact)
            *exact = q.holdsText(column);
        return q.text(column);
    }
    // The transparent Hash together with std::equal_to<> lets a string_view look up the map
    // without building a std::string. Only a text not seen before pays for the copy and the
    // decode.
    auto it = m_texts.find(*bytes);
    if (it == m_texts.end())
        it =
            m_texts.emplace(std::string(*bytes), Shared{q.text(column), q.holdsText(column)}).first;
    if (exact)
        *exact = it->second.exact;
    return it->second.text;
}

qint64 SqliteStatement::integer(int column) const
{
    switch (typeOf(column)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, column);
    case SQLITE_FLOAT:
        // A real is rounded to the nearest integer: 2.6 gives 3.
        return qRound64(sqlite3_column_double(m_stmt, column));
    default: {
        bool ok = false;
        // Texts and blobs are trimmed and then parsed: " 12 " gives 12, while "12a" gives 0.
        const qint64 n = text(column).trimmed().toLongLong(&ok);
        return ok ? n : 0;
    }
    }
}

bool SqliteStatement::holdsText(int column) const
{
    if (typeOf(column) != SQLITE_TEXT)
        return false;
    // A null text pointer is read as empty bytes, and empty bytes count as valid UTF-8.
    const std::string_view text = textOf(column).value_or(std::string_view());
    const QByteArrayView bytes(text.data(), static_cast<qsizetype>(text.size()));
    // Bytes that are not UTF-8 read back replaced; a leading byte-order
    // mark is left to the careful path as well.
    return bytes.isValidUtf8() && !bytes.startsWith("\xEF\xBB\xBF");
}

bool SqliteStatement::holdsInteger(int column) const
{
    return typeOf(column) == SQLITE_INTEGER;
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_stmt);
}

} // namespace corvex
