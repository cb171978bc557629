#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace corvex {

class Database;

/// An editable grid over one table of the database, for the windows'
/// data-bound grids. Columns are the table's columns in table order; rows
/// are its rows in stored order, each addressed by its SQLite row id (never
/// by key or value, so identical rows of a table without a key stay
/// separate). Every accepted edit is stored at once, one row.
///
/// Nothing is read until `reload`, which the windows call each time they
/// become active; a failing reload empties the grid and throws DbError.
/// Edits the model refuses (a number column given text, a database error)
/// leave the stored row as it was and are announced by `editRejected` with
/// a Chinese message for the window to show.
///
/// Presentation settings (display labels, widths in characters, hidden
/// columns) are kept by position and survive reloads; the view applies them.
/// `appendRow` adds an empty row at the end that is stored only when its
/// first cell is set, as a grid's new row is.
class TableModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TableModel(Database& db, const QString& table, QObject* parent = nullptr);

    const QString& tableName() const { return m_table; }

    /// Reads the columns and every row again. Throws DbError.
    void reload();

    /// Position of a column by name; -1 when there is none.
    int fieldIndex(const QString& name) const;
    QString fieldName(int column) const;
    /// Whether a column holds whole numbers (its edits must be numbers).
    bool isNumberColumn(int column) const;

    void setColumnLabel(int column, const QString& label);
    /// Width of a column in characters; 0 leaves it to the view.
    void setColumnWidth(int column, int characters);
    int columnWidth(int column) const { return m_widths.value(column, 0); }
    void setColumnHidden(int column, bool hidden);
    bool isColumnHidden(int column) const { return m_hidden.contains(column); }
    /// A column that a new row gets its position in (编号 = row position).
    void setNumberingColumn(int column) { m_numberingColumn = column; }

    /// The row id of a row; 0 for a new row not stored yet.
    qint64 rowId(int row) const;
    /// Adds an empty row at the end; stored with its first edit.
    void appendRow();
    /// The stored value of a cell (as read, NULL kept).
    QVariant value(int row, int column) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    /// An edit was refused; nothing was stored.
    void editRejected(const QString& message);

private:
    enum class Kind { Text, Integer, Real };
    struct Column {
        QString name;
        Kind kind = Kind::Text;
        bool readOnly = false; // the table's own row id key
    };
    struct Row {
        qint64 rowid = 0;
        std::vector<QVariant> values;
    };

    /// Turns what the user typed into the value to store; false with a
    /// message when the text does not fit the column.
    bool convert(int column, const QVariant& input, QVariant& out, QString& message) const;
    void store(int row, int column, const QVariant& value);

    Database& m_db;
    QString m_table;
    std::vector<Column> m_columns;
    std::vector<Row> m_rows;
    QHash<int, QString> m_labels;
    QHash<int, int> m_widths;
    QSet<int> m_hidden;
    int m_numberingColumn = -1;
};

} // namespace corvex
