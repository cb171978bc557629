#pragma once

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace corvex {

class Database;

/// A prepared statement run directly on the database's SQLite connection,
/// for the bulk loads and write-backs of whole timetables, where going
/// through the generic SQL layer (a converted copy of every value) would
/// cost more than the work itself. It shares the connection and so the
/// transaction of everything else. Texts are bound and read as UTF-8.
class SqliteStatement
{
public:
    SqliteStatement(Database& db, const QString& sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    void bind(int index, const QString& text); // index from 1
    void bind(int index, qint64 value);

    /// Steps once: true while a row is available; throws DbError on failure.
    bool step();
    /// Runs the statement to its end and makes it ready to run again.
    void exec();
    void reset();

    // Values read as the positional tables read them: column from 0, NULL
    // as "" or 0, a whole real as an integer, a text holding a number as
    // that number.
    QString text(int column) const;
    /// The bytes of a column that holds text, which `text` decodes; none
    /// for any other value.
    std::optional<std::string_view> textBytes(int column) const;
    qint64 integer(int column) const;
    int columnCount() const;
    /// The column holds text that `text` reads back exactly as stored, so
    /// that binding what it read would store the same value. Ask before
    /// reading the column.
    bool holdsText(int column) const;
    /// The column holds an integer (not NULL, a real or a text). Ask before
    /// reading the column.
    bool holdsInteger(int column) const;

    /// The SQLite connection of a database opened with the SQLite driver.
    static sqlite3* handleOf(Database& db);

private:
    // A column of the current row as far as it was asked for: its type as
    // stored (asked once, before any reading could convert the value) and
    // the bytes of a text.
    struct Cell {
        int type = -1;
        const char* data = nullptr;
        int size = -1;
    };
    int typeOf(int column) const;
    // The bytes of a column of type text; none where SQLite gives none.
    std::optional<std::string_view> textOf(int column) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    mutable std::vector<Cell> m_row;
};

/// Texts read from statements, each distinct text decoded once and shared:
/// tables whose cells repeat a few texts (a week of lessons, teachers'
/// names) read without a string made for every cell.
class SharedTexts
{
public:
    /// The text of a column of the statement's current row, as
    /// `SqliteStatement::text` reads it; with `exact`, also whether the
    /// column held text that reads back exactly (`holdsText`).
    QString text(const SqliteStatement& q, int column, bool* exact = nullptr);

private:
    struct Shared {
        QString text;
        bool exact = false;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const
        {
            return std::hash<std::string_view>{}(bytes);
        }
    };
    std::unordered_map<std::string, Shared, Hash, std::equal_to<>> m_texts;
};

} // namespace corvex
