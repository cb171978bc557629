/*
 * Records hand edits of the timetable tables as row images and replays them for undo and redo. An
 * outermost TimetableStep opens a transaction and installs Capture::hook as SQLite's pre-update
 * hook, which stores the first image of each touched row by table and row id. On commit, stepOf
 * reads the current images and keeps the rows that differ, and push adds the step to the undo
 * stack. undo and redo go through move and apply: apply first checks that every row still matches
 * the image the step left, then writes the other image back with RawStatement, so types and row
 * ids return exactly.
 */
#include "TimetableHistory.h"

#include "texts/StoreTexts.h"
#include "texts/ViewTexts.h"

#include "common/Prompter.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"

// The pre-update hook notes each row as it was before a step changed it; the
// system's SQLite is built with it.
#define SQLITE_ENABLE_PREUPDATE_HOOK
#include <sqlite3.h>

#include <map>

namespace corvex {

using namespace Qt::StringLiterals;
using history::RowChange;
using history::RowValues;
using history::TableChange;
using history::Value;

namespace {

/// A statement on the raw connection that reads and binds values with their
/// SQLite types, so what is put back is what was read.
class RawStatement
{
public:
    // Prepares on the raw connection behind the session's Database so that values keep their
    // SQLite storage class; a prepare failure throws DbError naming the table.
    RawStatement(Database& db, const QString& sql, const QString& table)
        : m_db(SqliteStatement::handleOf(db)), m_table(table)
    {
        const QByteArray utf8 = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, utf8.constData(), static_cast<int>(utf8.size()), &m_stmt,
                               nullptr) != SQLITE_OK)
            throw DbError(
                texts::tableNotOpened.arg(table, QString::fromUtf8(sqlite3_errmsg(m_db))));
    }
    ~RawStatement() { sqlite3_finalize(m_stmt); }
    RawStatement(const RawStatement&) = delete;
    RawStatement& operator=(const RawStatement&) = delete;

    bool step()
    {
        // Any return code other than SQLITE_ROW or SQLITE_DONE throws with the connection's
        // message.
        const int rc = sqlite3_step(m_stmt);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw DbError(texts::rowNotSaved.arg(m_table, QString::fromUtf8(sqlite3_errmsg(m_db))));
        return false;
    }
    void run()
    {
        // For writes: the result of step is ignored, and the reset plus cleared bindings leave the
        // statement ready for the next row with no value carried over.
        step();
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    int columnCount() const { return sqlite3_column_count(m_stmt); }
    QString columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(m_stmt, i)); }
    qint64 integer(int i) const { return sqlite3_column_int64(m_stmt, i); }
    Value value(int i) const
    {
        Value v;
        // The storage class decides which field is filled; NULL leaves the defaults, so two NULLs
        // compare equal under Value's defaulted ==.
        v.type = sqlite3_column_type(m_stmt, i);
        switch (v.type) {
        case SQLITE_INTEGER:
            v.integer = sqlite3_column_int64(m_stmt, i);
            break;
        case SQLITE_FLOAT:
            v.real = sqlite3_column_double(m_stmt, i);
            break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
            // The text is taken by byte count, so embedded NUL bytes survive.
            v.bytes = QByteArray(text, sqlite3_column_bytes(m_stmt, i));
            break;
        }
        case SQLITE_BLOB: {
            const auto* blob = static_cast<const char*>(sqlite3_column_blob(m_stmt, i));
            v.bytes = QByteArray(blob, sqlite3_column_bytes(m_stmt, i));
            break;
        }
        default:
            break;
        }
        return v;
    }
    /// Rows from column `first` on.
    RowValues row(int first) const
    {
        RowValues values;
        // Called with 1 after select _rowid_, *, so the row id in column 0 is left out and the
        // image lines up with the column names.
        for (int i = first; i < columnCount(); ++i)
            values.push_back(value(i));
        return values;
    }

    void bind(int index, qint64 n) { sqlite3_bind_int64(m_stmt, index, n); }
    void bind(int index, const Value& v)
    {
        switch (v.type) {
        case SQLITE_INTEGER:
            sqlite3_bind_int64(m_stmt, index, v.integer);
            break;
        case SQLITE_FLOAT:
            sqlite3_bind_double(m_stmt, index, v.real);
            break;
        case SQLITE_TEXT:
            // SQLITE_TRANSIENT makes SQLite copy the bytes during the call, so the Value need not
            // outlive the statement.
            sqlite3_bind_text(m_stmt, index, v.bytes.constData(), static_cast<int>(v.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        case SQLITE_BLOB:
            sqlite3_bind_blob(m_stmt, index, v.bytes.constData(), static_cast<int>(v.bytes.size()),
                              SQLITE_TRANSIENT);
            break;
        default:
            // Any other type, including the default 5, binds NULL.
            sqlite3_bind_null(m_stmt, index);
            break;
        }
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_table;
};

QStringList quoted(const QStringList& names)
{
    QStringList out;
    for (const QString& n : names)
        out << Database::quoteName(n);
    return out;
}

// Same mapping as RawStatement::value, but for the sqlite3_value handed out by the pre-update
// hook.
Value valueOf(sqlite3_value* v)
{
    Value out;
    out.type = sqlite3_value_type(v);
    switch (out.type) {
    case SQLITE_INTEGER:
        out.integer = sqlite3_value_int64(v);
        break;
    case SQLITE_FLOAT:
        out.real = sqlite3_value_double(v);
        break;
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
        out.bytes = QByteArray(text, sqlite3_value_bytes(v));
        break;
    }
    case SQLITE_BLOB: {
        const auto* blob = static_cast<const char*>(sqlite3_value_blob(v));
        out.bytes = QByteArray(blob, sqlite3_value_bytes(v));
        break;
    }
    default:
        break;
    }
    return out;
}

} // namespace

struct TimetableHistory::Capture {
    sqlite3* db = nullptr;
    QStringList tables;
    // By table and row id: the row before the step's first change of it,
    // none for a row the step appended.
    std::map<QString, std::map<qint64, std::optional<RowValues>>> before;

    static void hook(void* self, sqlite3* db, int op, const char* database, const char* table,
                     sqlite3_int64 oldKey, sqlite3_int64 newKey)
    {
        auto* capture = static_cast<Capture*>(self);
        // Changes to attached databases and to tables outside the list are ignored.
        if (qstrcmp(database, "main") != 0)
            return;
        const QString name = QString::fromUtf8(table);
        if (!capture->tables.contains(name))
            return;
        auto& rows = capture->before[name];
        // Only the first change of a row within a step stores an image: an update followed by a
        // delete of row 7 keeps the image from before the update. An insert stores no image.
        if (op != SQLITE_INSERT && !rows.contains(oldKey)) {
            RowValues values;
            const int count = sqlite3_preupdate_count(db);
            for (int i = 0; i < count; ++i) {
                sqlite3_value* v = nullptr;
                sqlite3_preupdate_old(db, i, &v);
                // A null value pointer is stored as a NULL Value.
                values.push_back(v ? valueOf(v) : Value{});
            }
            rows.emplace(oldKey, std::move(values));
        }
        // A row that comes into being (appended, or given a new row id) was
        // not there before.
        if (op != SQLITE_DELETE)
            rows.try_emplace(newKey, std::nullopt);
    }
};

TimetableHistory::TimetableHistory(Session& session) : m_session(session) {}

TimetableHistory::~TimetableHistory()
{
    // Removes the hook so that SQLite never calls into a freed Capture.
    endCapture();
}

TimetableHistory& TimetableHistory::of(Session& session)
{
    return session.attachment<TimetableHistory>();
}

const QStringList& TimetableHistory::recordedTables()
{
    static const QStringList tables = {u"课表"_s, u"大课表"_s, u"合班表"_s, u"老师课表"_s};
    return tables;
}

QString TimetableHistory::undoName() const
{
    return m_undo.empty() ? QString() : m_undo.back().name;
}

QString TimetableHistory::redoName() const
{
    return m_redo.empty() ? QString() : m_redo.back().name;
}

void TimetableHistory::beginCapture(const QStringList& tables)
{
    m_capture = std::make_unique<Capture>();
    m_capture->db = SqliteStatement::handleOf(m_session.db());
    m_capture->tables = tables;
    // The hook gets the Capture as its context pointer, so endCapture must remove the hook before
    // the Capture is released.
    sqlite3_preupdate_hook(m_capture->db, &Capture::hook, m_capture.get());
}

std::unique_ptr<TimetableHistory::Capture> TimetableHistory::endCapture()
{
    // With no capture running, this returns null and changes nothing, so a second call is
    // harmless.
    if (m_capture)
        sqlite3_preupdate_hook(m_capture->db, nullptr, nullptr);
    return std::move(m_capture);
}

TimetableHistory::Step TimetableHistory::stepOf(QString name, const Capture& capture)
{
    Step step{std::move(name), {}};
    for (const auto& [table, rows] : capture.before) {
        // One statement per table, rebound for each row id in the capture.
        RawStatement q(
            m_session.db(),
            u"select _rowid_, * from %1 where _rowid_=?"_s.arg(Database::quoteName(table)), table);
        TableChange change{table, {}, {}};
        // Column 0 is the row id, so the names start at 1; apply compares this list later and
        // refuses a table whose columns have changed.
        for (int i = 1; i < q.columnCount(); ++i)
            change.columns << q.columnName(i);
        for (const auto& [rowid, before] : rows) {
            q.bind(1, rowid);
            std::optional<RowValues> after;
            // A row that is no longer present gives no after image.
            if (q.step())
                after = q.row(1);
            q.reset();
            // A row written back as it was, or appended and deleted again,
            // did not change.
            if (before != after)
                change.rows.push_back({rowid, before, after});
        }
        if (!change.rows.empty())
            step.tables.push_back(std::move(change));
    }
    return step;
}

void TimetableHistory::push(Step step)
{
    // Returning here also keeps the redo stack, since only a recorded step drops it.
    if (step.tables.empty())
        return; // nothing changed
    m_undo.push_back(std::move(step));
    m_redo.clear();
    Q_EMIT changed();
}

bool TimetableHistory::apply(const Step& step, bool backwards)
{
    Database& db = m_session.db();
    // First make sure every row still holds what the step left (or found,
    // for a redo): anything else was written since, and putting the old
    // images back would undo that too.
    for (const TableChange& change : step.tables) {
        RawStatement q(
            db,
            u"select _rowid_, * from %1 where _rowid_=?"_s.arg(Database::quoteName(change.table)),
            change.table);
        QStringList columns;
        for (int i = 1; i < q.columnCount(); ++i)
            columns << q.columnName(i);
        // Columns added, dropped or renamed since the step was recorded refuse it, because the
        // images would no longer line up.
        if (columns != change.columns)
            return false;
        for (const RowChange& row : change.rows) {
            const std::optional<RowValues>& expected = backwards ? row.after : row.before;
            q.bind(1, row.rowid);
            const bool present = q.step();
            // A present row matches only an equal image, value by value with types included; an
            // absent row matches only a missing image.
            const bool same = present ? expected && q.row(1) == *expected : !expected;
            q.reset();
            if (!same)
                return false;
        }
    }

    // Reached only when every row of every table has matched, so a refused step writes nothing.
    for (const TableChange& change : step.tables) {
        const QString table = Database::quoteName(change.table);
        const QStringList columns = quoted(change.columns);
        QStringList sets;
        QStringList marks;
        for (const QString& c : columns) {
            sets << c + u"=?"_s;
            marks << u"?"_s;
        }
        // Binding order for columns a and b: the update binds a and b at 1 and 2 and the row id at
        // 3; the insert binds the row id at 1, then a and b.
        RawStatement update(db, u"update %1 set %2 where _rowid_=?"_s.arg(table, sets.join(u',')),
                            change.table);
        RawStatement insert(db,
                            u"insert into %1 (_rowid_,%2) values (?,%3)"_s.arg(
                                table, columns.join(u','), marks.join(u',')),
                            change.table);
        RawStatement remove(db, u"delete from %1 where _rowid_=?"_s.arg(table), change.table);
        for (const RowChange& row : change.rows) {
            const std::optional<RowValues>& from = backwards ? row.after : row.before;
            const std::optional<RowValues>& to = backwards ? row.before : row.after;
            // A missing target image deletes the row, as when undoing an append or redoing a
            // deletion.
            if (!to) {
                remove.bind(1, row.rowid);
                remove.run();
                continue;
            }
            // A row that was absent is inserted under its old row id, so later steps that name
            // that row id find it again.
            RawStatement& q = from ? update : insert;
            int i = 0;
            if (!from)
                q.bind(++i, row.rowid);
            for (const Value& v : *to)
                q.bind(++i, v);
            if (from)
                q.bind(++i, row.rowid);
            q.run();
        }
    }
    return true;
}

bool TimetableHistory::undo()
{
    return move(m_undo, m_redo, true);
}

bool TimetableHistory::redo()
{
    return move(m_redo, m_undo, false);
}

bool TimetableHistory::move(std::vector<Step>& from, std::vector<Step>& to, bool backwards)
{
    if (from.empty())
        return false;
    bool applied = false;
    {
        // apply writes nothing before all its checks pass, so a refusal leaves the tables as they
        // were.
        Transaction tx(m_session.db());
        applied = apply(from.back(), backwards);
        if (applied)
            tx.commit();
    }
    if (!applied) {
        // A refused step drops the whole history, because older steps rest on rows that no longer
        // match.
        clear();
        m_session.prompter().info(texts::historyTitle, texts::historyChangedSince);
        return false;
    }
    // The step changes stacks, and the signals fire, only after the commit, so a slot that reads
    // the tables sees the restored rows.
    to.push_back(std::move(from.back()));
    from.pop_back();
    Q_EMIT restored();
    Q_EMIT changed();
    return true;
}

void TimetableHistory::clear()
{
    m_undo.clear();
    m_redo.clear();
    Q_EMIT changed();
}

TimetableStep::TimetableStep(Session& session, QString name, const QStringList& moreTables)
    : m_history(TimetableHistory::of(session)), m_name(std::move(name)),
      m_outermost(m_history.m_openSteps == 0)
{
    // Each step, nested or not, opens its own Transaction on the session's database.
    m_transaction = std::make_unique<Transaction>(session.db());
    if (m_outermost) {
        QStringList tables = TimetableHistory::recordedTables();
        for (const QString& table : moreTables)
            if (!tables.contains(table))
                tables << table;
        m_history.beginCapture(tables);
    }
    ++m_history.m_openSteps;
}

TimetableStep::~TimetableStep()
{
    if (m_done)
        return;
    // Left without commit: the captured images are dropped and nothing is recorded, and the
    // transaction goes with the step uncommitted.
    --m_history.m_openSteps;
    if (m_outermost)
        m_history.endCapture();
}

void TimetableStep::commit()
{
    if (m_done)
        return;
    // The images after are read inside the transaction, so nothing else
    // comes between; the step counts once the transaction is stored.
    std::optional<TimetableHistory::Step> step;
    if (m_outermost) {
        // endCapture also removes the hook, so the reads in stepOf are not noted.
        const std::unique_ptr<TimetableHistory::Capture> capture = m_history.endCapture();
        step = m_history.stepOf(m_name, *capture);
    }
    // If this commit throws, m_done stays false and the destructor still lowers the open count;
    // the step has not been pushed, so nothing is recorded.
    m_transaction->commit();
    m_done = true;
    --m_history.m_openSteps;
    // Inner steps never reach push; their rows are in the outer step's capture.
    if (step)
        m_history.push(std::move(*step));
}

} // namespace corvex
