#pragma once

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

namespace corvex {

class Database;

/// 老师课表 in memory, every stored row in stored order: the name column,
/// the period, and the lesson text and class number of each day from
/// Monday to Saturday (the teacher timetables cover those six days).
/// `save` writes the rows marked changed back by row id and stores the
/// appended ones (call it inside a transaction). `assign` gives the whole
/// table new contents and marks only the rows that differ from the stored
/// ones, so a rebuild that comes out the same writes nothing.
class TeacherTable
{
public:
    static constexpr int kDays = 6;

    struct Row {
        qint64 rowid = 0; // 0: appended, not stored yet
        QString name;
        qint64 period = 0;
        std::array<QString, kDays> lessons;
        std::array<qint64, kDays> classes{};
        qint64 seventhClass = 0; // 日班, read only: a header row's second conflict value
        bool changed = false;
        // The stored row held the values read, each as `save` would store
        // it: the texts as texts, the numbers as integers. A row changed
        // in memory is marked changed and written whatever this says.
        bool storedExactly = false;
    };

    /// New contents of a row, its texts by address (nullptr: empty), so
    /// that a whole table of them stays small.
    struct Contents {
        const QString* name = nullptr;
        qint64 period = 0;
        std::array<const QString*, kDays> lessons{};
        std::array<quint8, kDays> classes{};
    };

    explicit TeacherTable(Database& db);

    int size() const { return static_cast<int>(m_rows.size()); }
    /// Row n (from 1); nullptr beyond the end.
    Row* row(int n)
    {
        return n >= 1 && n <= size() ? &m_rows[static_cast<std::size_t>(n - 1)] : nullptr;
    }
    const Row* row(int n) const
    {
        return n >= 1 && n <= size() ? &m_rows[static_cast<std::size_t>(n - 1)] : nullptr;
    }
    Row& append()
    {
        m_rows.emplace_back();
        return m_rows.back();
    }
    std::vector<Row>& rows() { return m_rows; }

    static void clearCells(Row& r);

    /// The table's new contents, row by row from the first: rows beyond
    /// the table are appended, rows beyond `contents` stay as they are.
    /// A row is marked changed only when what is stored differs. A text
    /// may be a row's own text of this table, but only for rows it has.
    void assign(const std::vector<Contents>& contents);

    void save();

    /// Names from the header rows, block by block, up to the first empty one.
    QStringList blockNames(int periods) const;

private:
    Database& m_db;
    std::vector<Row> m_rows;
};

} // namespace corvex
