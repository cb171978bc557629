/*
 * Loads every row of the plan table into memory, lets the tools read and overwrite field values,
 * and writes back only what differs from the loaded values. load fills each Row with its rowid and
 * two equal copies of every field. setText and setInteger compare a new value with the stored copy
 * and go through set, which keeps or clears the field's dirty flag, and append adds rows with
 * rowid 0. save walks the rows in order, updating stored rows by their dirty fields and inserting
 * appended ones, with one prepared statement reused per set of changed fields.
 */
#include "PlanRows.h"

#include "texts/StoreTexts.h"

#include "store/Database.h"
#include "store/DbError.h"
#include "store/RowSet.h"

#include <QSqlError>
#include <QSqlQuery>

#include <map>
#include <memory>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

const QString kTable = u"老师表"_s;

// True only for the four integer types, so a stored double or text that reads as the same number
// never counts as equal in setInteger.
bool isWholeNumber(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return true;
    default:
        return false;
    }
}

// Heap-allocated so that save can keep prepared statements in its maps; a statement that fails to
// prepare throws with the driver's text and the SQL.
std::unique_ptr<QSqlQuery> prepare(Database& db, const QString& sql)
{
    auto q = std::make_unique<QSqlQuery>(db.handle());
    if (!q->prepare(sql))
        throw Database::failure(q->lastError(),
                                texts::statementInvalid.arg(q->lastError().text(), sql));
    return q;
}

void run(QSqlQuery& q)
{
    if (!q.exec())
        throw Database::failure(q.lastError(),
                                texts::statementFailed.arg(q.lastError().text(), q.lastQuery()));
}

} // namespace

// The array must follow the order of the Field enum, since field is used directly as the index;
// field must lie in 0..FieldCount-1.
QString PlanRows::fieldName(Field field)
{
    static const QString names[FieldCount] = {
        u"编号"_s, u"姓名"_s,     u"班级"_s,     u"科目"_s,     u"年级"_s,
        u"班"_s,   u"每周信息"_s, u"合作老师"_s, u"合作班级"_s, u"合作班"_s,
    };
    return names[field];
}

void PlanRows::load(Database& db)
{
    // Cleared first, so a failed query leaves no rows from an earlier load.
    m_rows.clear();
    QStringList columns;
    for (int f = 0; f < FieldCount; ++f)
        columns << Database::quoteName(fieldName(static_cast<Field>(f)));
    // Column 0 of the result is the rowid, so field f is read from result column f + 1.
    const QString sql = u"select _rowid_, %1 from %2 order by _rowid_"_s.arg(
        columns.join(u", "_s), Database::quoteName(kTable));
    QSqlQuery q(db.handle());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw Database::failure(q.lastError(),
                                texts::tableNotOpened.arg(kTable, q.lastError().text()));
    while (q.next()) {
        Row row;
        row.rowid = q.value(0).toLongLong();
        for (std::size_t f = 0; f < FieldCount; ++f) {
            row.stored[f] = q.value(static_cast<int>(f) + 1);
            // Both copies start equal and dirty starts false, so a freshly loaded row has nothing
            // to save.
            row.value[f] = row.stored[f];
        }
        m_rows.push_back(std::move(row));
    }
    // A fetch that stopped on an error drops the rows read so far before the error is handed to
    // checkFetched.
    if (q.lastError().isValid()) {
        m_rows.clear();
        Database::checkFetched(q, texts::tableNotOpened.arg(kTable, q.lastError().text()));
    }
}

QString PlanRows::text(int row, Field field) const
{
    // There is no bounds check: row must lie in 0..size()-1, and the same holds for integer and
    // the setters.
    return variantText(m_rows[static_cast<std::size_t>(row)].value[field]);
}

qint64 PlanRows::integer(int row, Field field) const
{
    return variantInteger(m_rows[static_cast<std::size_t>(row)].value[field]);
}

void PlanRows::setText(int row, Field field, const QString& value)
{
    const QVariant& stored = m_rows[static_cast<std::size_t>(row)].stored[field];
    // A stored NULL never counts as the same value, so setting "" over NULL marks the field dirty
    // and writes ''.
    const bool same =
        !stored.isNull() && stored.typeId() == QMetaType::QString && stored.toString() == value;
    // An empty text is stored as '' (not NULL), as a posted empty field is.
    set(row, field, QVariant(value.isNull() ? u""_s : value), same);
}

void PlanRows::setInteger(int row, Field field, qint64 value)
{
    const QVariant& stored = m_rows[static_cast<std::size_t>(row)].stored[field];
    // Example: a stored text "5" set to 5 is not the same, so the field is rewritten as the
    // integer 5.
    const bool same = !stored.isNull() && isWholeNumber(stored) && stored.toLongLong() == value;
    set(row, field, QVariant(value), same);
}

void PlanRows::set(int row, Field field, const QVariant& value, bool same)
{
    Row& r = m_rows[static_cast<std::size_t>(row)];
    // Setting a loaded field back to its stored value restores the stored copy and clears dirty,
    // which undoes an earlier change; appended rows always take the value and are marked dirty.
    if (r.rowid != 0 && same) {
        r.value[field] = r.stored[field];
        r.dirty[field] = false;
        return;
    }
    r.value[field] = value;
    r.dirty[field] = true;
}

int PlanRows::append()
{
    m_rows.push_back(Row{});
    // The new Row has rowid 0, every field NULL and none dirty.
    return size() - 1;
}

int PlanRows::appendedCount() const
{
    int n = 0;
    for (const Row& r : m_rows)
        n += r.rowid == 0 ? 1 : 0;
    return n;
}

bool PlanRows::isChanged() const
{
    for (const Row& r : m_rows) {
        // An appended row counts as a change even with no field set, because save inserts it with
        // default values.
        if (r.rowid == 0)
            return true;
        for (bool d : r.dirty)
            if (d)
                return true;
    }
    return false;
}

void PlanRows::save(Database& db) const
{
    // One prepared statement per combination of changed fields.
    std::map<int, std::unique_ptr<QSqlQuery>> updates;
    // Updates and inserts are kept in separate maps because the same mask needs different SQL for
    // each; within one map, equal masks give the same column list and so the same statement.
    std::map<int, std::unique_ptr<QSqlQuery>> inserts;
    for (const Row& r : m_rows) {
        int mask = 0;
        QStringList names;
        for (int f = 0; f < FieldCount; ++f) {
            // Key is never written, even when marked dirty. Example: with Teacher and Code dirty,
            // mask = 2 | 64 = 66.
            if (r.dirty[static_cast<std::size_t>(f)] && f != Key) {
                mask |= 1 << f;
                names << Database::quoteName(fieldName(static_cast<Field>(f)));
            }
        }
        // A stored row with no changed field is skipped.
        if (r.rowid != 0 && mask == 0)
            continue;
        auto& statements = r.rowid != 0 ? updates : inserts;
        auto& q = statements[mask];
        if (!q) {
            if (r.rowid != 0) {
                // names.join puts "=?, " between names and the template adds the last "=?", giving
                // for example update … set "姓名"=?, "每周信息"=? where _rowid_=?.
                q = prepare(db, u"update %1 set %2=? where _rowid_=?"_s.arg(
                                    Database::quoteName(kTable), names.join(u"=?, "_s)));
            } else if (mask == 0) {
                q = prepare(db,
                            u"insert into %1 default values"_s.arg(Database::quoteName(kTable)));
            } else {
                QStringList marks;
                for (int i = 0; i < names.size(); ++i)
                    marks << u"?"_s;
                q = prepare(
                    db, u"insert into %1 (%2) values (%3)"_s.arg(
                            Database::quoteName(kTable), names.join(u", "_s), marks.join(u", "_s)));
            }
        }
        // Values are bound by position in field order, the same order as names in the prepared
        // SQL; an update then binds the rowid last, at an index equal to the number of changed
        // fields.
        int index = 0;
        for (int f = 0; f < FieldCount; ++f)
            if (mask & (1 << f))
                q->bindValue(index++, r.value[static_cast<std::size_t>(f)]);
        if (r.rowid != 0)
            q->bindValue(index, r.rowid);
        // save is const: the dirty flags and the zero rowids stay as they were after it runs.
        run(*q);
    }
}

} // namespace corvex
