#include "TableModel.h"

#include "texts/StoreTexts.h"

#include "Database.h"
#include "DbError.h"
#include "RowSet.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace corvex {

using namespace Qt::StringLiterals;

TableModel::TableModel(Database& db, const QString& table, QObject* parent)
    : QAbstractTableModel(parent), m_db(db), m_table(table)
{
}

void TableModel::reload()
{
    beginResetModel();
    // The columns and rows are cleared inside the reset, so a view never sees the old grid
    // alongside the new one.
    m_columns.clear();
    m_rows.clear();
    try {
        const QString name = Database::quoteName(m_table);
        QSqlQuery info(m_db.handle());
        if (!info.exec(u"pragma table_info(%1)"_s.arg(name)))
            throw Database::failure(info.lastError(),
                                    texts::tableNotOpened.arg(m_table, info.lastError().text()));
        std::vector<Column> columns;
        while (info.next()) {
            // In table_info results, column 1 is the name, column 2 the declared type and column 5
            // the key flag. The kind is chosen by substring of the upper-cased type, checking INT
            // first: "BIGINT" and "BOOLEAN" become Integer, "POINT" also contains INT, "DOUBLE"
            // and "NUMERIC" become Real, and "VARCHAR" or an empty type stays Text.
            const QString type = info.value(2).toString().toUpper();
            Column c;
            c.name = info.value(1).toString();
            if (type.contains(u"INT"_s) || type.contains(u"BOOL"_s))
                c.kind = Kind::Integer;
            else if (type.contains(u"REAL"_s) || type.contains(u"FLOA"_s) ||
                     type.contains(u"DOUB"_s) || type.contains(u"NUM"_s))
                c.kind = Kind::Real;
            // The row id key is the database's, as a counter field is.
            c.readOnly = info.value(5).toInt() == 1 && type == u"INTEGER"_s;
            columns.push_back(c);
        }
        Database::checkFetched(info, texts::tableNotOpened.arg(m_table, info.lastError().text()));

        QSqlQuery q(m_db.handle());
        q.setForwardOnly(true);
        if (!q.exec(u"select _rowid_, * from %1 order by _rowid_"_s.arg(name)))
            throw Database::failure(q.lastError(),
                                    texts::tableNotOpened.arg(m_table, q.lastError().text()));
        // One is subtracted for the leading rowid column. If the count differs from what
        // table_info reported, the values would not line up with the columns, so the reload stops.
        const int count = q.record().count() - 1;
        if (count != static_cast<int>(columns.size()))
            throw DbError(texts::fieldsNotRead.arg(m_table));
        while (q.next()) {
            Row row;
            row.rowid = q.value(0).toLongLong();
            for (int i = 0; i < count; ++i)
                row.values.push_back(q.value(i + 1));
            m_rows.push_back(std::move(row));
        }
        Database::checkFetched(q, texts::tableNotOpened.arg(m_table, q.lastError().text()));
        // The columns are set only after every row has been read. A failure therefore leaves no
        // columns, and the catch also empties the rows, giving an empty grid.
        m_columns = std::move(columns);
    } catch (...) {
        m_rows.clear();
        // The reset is closed before rethrowing, so begin and end stay paired for the views.
        endResetModel();
        throw;
    }
    endResetModel();
}

int TableModel::fieldIndex(const QString& name) const
{
    for (std::size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == name)
            return static_cast<int>(i);
    return -1;
}

QString TableModel::fieldName(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    return m_columns[static_cast<std::size_t>(column)].name;
}

bool TableModel::isNumberColumn(int column) const
{
    return column >= 0 && column < columnCount() &&
           m_columns[static_cast<std::size_t>(column)].kind != Kind::Text;
}

void TableModel::setColumnLabel(int column, const QString& label)
{
    // Labels may be set before reload. The header change is signalled only for a column that
    // exists now.
    m_labels.insert(column, label);
    if (column < columnCount())
        Q_EMIT headerDataChanged(Qt::Horizontal, column, column);
}

void TableModel::setColumnWidth(int column, int characters)
{
    m_widths.insert(column, characters);
}

void TableModel::setColumnHidden(int column, bool hidden)
{
    if (hidden)
        m_hidden.insert(column);
    else
        m_hidden.remove(column);
}

qint64 TableModel::rowId(int row) const
{
    if (row < 0 || row >= rowCount())
        return 0;
    return m_rows[static_cast<std::size_t>(row)].rowid;
}

void TableModel::appendRow()
{
    // A model that has no columns, such as one never reloaded, adds no row.
    if (m_columns.empty())
        return;
    const int row = rowCount();
    beginInsertRows({}, row, row);
    // Rowid 0 marks a row not yet stored. Its values are null.
    m_rows.push_back(Row{0, std::vector<QVariant>(m_columns.size())});
    endInsertRows();
}

QVariant TableModel::value(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return {};
    return m_rows[static_cast<std::size_t>(row)].values[static_cast<std::size_t>(column)];
}

int TableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int TableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant TableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // Numbers are edited as text too: what the user types is checked
        // when it is stored, with a message instead of a silent refusal.
        return variantText(value(index.row(), index.column()));
    case Qt::TextAlignmentRole:
        if (isNumberColumn(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant TableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Vertical)
        return QString(); // rows are numbered by their own 编号
    // A column with no label shows its field name. A section out of range gives an empty text.
    return m_labels.value(section, fieldName(section));
}

Qt::ItemFlags TableModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // The index comes from this model, so its column lies within m_columns.
    if (!m_columns[static_cast<std::size_t>(index.column())].readOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

bool TableModel::convert(int column, const QVariant& input, QVariant& out, QString& message) const
{
    const Column& c = m_columns[static_cast<std::size_t>(column)];
    const QString text = input.toString();
    if (c.kind == Kind::Text) {
        // Text columns store the input as typed, including surrounding spaces.
        out = text;
        return true;
    }
    const QString number = text.trimmed();
    if (number.isEmpty()) {
        // A blank entry in a number column stores NULL, not 0.
        out = QVariant();
        return true;
    }
    bool ok = false;
    if (c.kind == Kind::Integer) {
        // For example, " 7 " stores 7, while "12.5" in an Integer column is refused.
        const qint64 n = number.toLongLong(&ok);
        if (ok)
            out = n;
    } else {
        const double d = number.toDouble(&ok);
        if (ok)
            out = d;
    }
    if (!ok)
        message = texts::cellNotANumber.arg(
            text, c.kind == Kind::Integer ? texts::integerKind : texts::numberKind,
            headerData(column, Qt::Horizontal).toString());
    return ok;
}

void TableModel::store(int row, int column, const QVariant& v)
{
    Row& r = m_rows[static_cast<std::size_t>(row)];
    const QString name = Database::quoteName(m_table);
    QSqlQuery q(m_db.handle());
    if (r.rowid != 0) {
        q.prepare(u"update %1 set %2=? where _rowid_=?"_s.arg(
            name, Database::quoteName(fieldName(column))));
        q.addBindValue(v);
        q.addBindValue(r.rowid);
        if (!q.exec())
            throw Database::failure(q.lastError(),
                                    texts::rowNotSaved.arg(m_table, q.lastError().text()));
        // A count other than 1 means the row was removed elsewhere since the last reload. The
        // cached value is left unchanged.
        if (q.numRowsAffected() != 1)
            throw DbError(texts::rowGone.arg(m_table));
        r.values[static_cast<std::size_t>(column)] = v;
        return;
    }

    QStringList names = {Database::quoteName(fieldName(column))};
    QVariantList values = {v};
    // A new row also gets its position plus one in the numbering column, so row 4 stores 5. This
    // is skipped when the edited cell is the numbering column itself, so the typed value wins.
    if (m_numberingColumn >= 0 && m_numberingColumn < columnCount() &&
        m_numberingColumn != column) {
        names << Database::quoteName(fieldName(m_numberingColumn));
        values << row + 1;
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << u"?"_s;
    q.prepare(u"insert into %1 (%2) values (%3)"_s.arg(name, names.join(u','), marks.join(u',')));
    for (const QVariant& value : values)
        q.addBindValue(value);
    if (!q.exec())
        throw Database::failure(q.lastError(),
                                texts::rowNotSaved.arg(m_table, q.lastError().text()));
    const qint64 rowid = q.lastInsertId().toLongLong();

    // Read the new row back: the database fills in defaults and keys.
    QSqlQuery back(m_db.handle());
    // select * has no rowid column, so back.value(i) lines up with grid column i. Defaults and
    // keys filled in by the database show up in the grid.
    back.prepare(u"select * from %1 where _rowid_=?"_s.arg(name));
    back.addBindValue(rowid);
    if (!back.exec() || !back.next())
        throw DbError(texts::newRowNotRead.arg(m_table));
    r.rowid = rowid;
    for (int i = 0; i < columnCount(); ++i)
        r.values[static_cast<std::size_t>(i)] = back.value(i);
    // The whole row is signalled because the insert may have filled cells other than the edited
    // one.
    Q_EMIT dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
}

bool TableModel::setData(const QModelIndex& index, const QVariant& input, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !(flags(index) & Qt::ItemIsEditable))
        return false;
    QVariant v;
    QString message;
    if (!convert(index.column(), input, v, message)) {
        Q_EMIT editRejected(message);
        return false;
    }
    const QVariant old = value(index.row(), index.column());
    // An unchanged value in a stored row is accepted without a query. The values are compared as
    // they are displayed, plus whether each is null, so NULL and "" count as different. A new row
    // is always stored, even when its first edit is blank.
    if (rowId(index.row()) != 0 && old.isNull() == v.isNull() && variantText(old) == variantText(v))
        return true;
    try {
        store(index.row(), index.column(), v);
    } catch (const DbError& e) {
        // Database errors become editRejected. Any other exception propagates to the caller.
        Q_EMIT editRejected(e.message());
        return false;
    }
    Q_EMIT dataChanged(index, index);
    return true;
}

} // namespace corvex
