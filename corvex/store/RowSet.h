#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace corvex {

/// Rows of a table or of a query result held in their stored order, with a
/// cursor that moves over them as the program's algorithms expect:
/// `first` goes to row 1, `moveBy(n)` from row 1 reaches row n + 1, `next`
/// after the last row sets the end flag and leaves the cursor on the last
/// row, so moving past the end never fails and "the end" is the last row.
/// Fields are read by name or by position (from 0, in column order); a NULL
/// text reads as "" and a NULL number as 0.
///
/// The rows are a snapshot taken when the set is opened: rows posted through
/// another set show up the next time this one is opened.
class RowSet
{
public:
    virtual ~RowSet() = default;

    bool isEmpty() const { return m_rows.empty(); }
    /// The end flag: set by moving past the last row (and on an empty set).
    bool eof() const { return m_eof; }
    /// Set by moving before the first row (and on an empty set).
    bool bof() const { return m_bof; }

    void first();
    void last();
    void next();
    void prior();
    void moveBy(int n);
    /// Goes to row n counted from 1: the first row, then n - 1 rows on.
    void goToRow(int n);

    int recordCount() const { return static_cast<int>(m_rows.size()); }
    /// The current row counted from 1; 0 on an empty set.
    int rowNumber() const { return m_rows.empty() ? 0 : m_pos + 1; }

    int fieldCount() const { return static_cast<int>(m_fields.size()); }
    const QStringList& fieldNames() const { return m_fields; }
    bool hasField(const QString& name) const;
    /// Position of a field; throws DbError when there is no such field.
    int fieldIndex(const QString& name) const;

    QVariant value(int position) const;
    QVariant value(const QString& field) const { return value(fieldIndex(field)); }
    QString text(int position) const;
    QString text(const QString& field) const { return text(fieldIndex(field)); }
    qint64 integer(int position) const;
    qint64 integer(const QString& field) const { return integer(fieldIndex(field)); }

protected:
    struct Row {
        qint64 rowid = 0;
        std::vector<QVariant> values;
    };

    /// Called before the cursor moves (a table posts a pending edit here).
    virtual void beforeMove() {}
    virtual QString sourceName() const = 0;

    void setFields(const QStringList& names);
    void resetCursor();

    QStringList m_fields;
    QHash<QString, int> m_fieldIndex;
    std::vector<Row> m_rows;
    int m_pos = 0;
    bool m_eof = true;
    bool m_bof = true;
};

/// Reads a row set's current row as text, integer or raw value; the helpers
/// convert the way the program's fields always have.
QString variantText(const QVariant& v);
qint64 variantInteger(const QVariant& v);

} // namespace corvex
