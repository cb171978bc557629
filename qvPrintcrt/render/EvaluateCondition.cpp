#include "render/EvaluateCondition.h"

#include "common/Texts.h"

#include "grid/StringGrid.h"

#include <QDateTime>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <limits>
#include <memory>

namespace qvp {

namespace {

// A header as a column name. Unquoted names in a server's SQL fold to lower
// case, so the column takes the folded name and the expression may write the
// header as it stands.
QString ColumnName(const QString& header, bool server)
{
    QString name = header;
    if (server) {
        for (QChar& c : name)
            if (c.unicode() < 0x80)
                c = c.toLower();
    }
    name.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// A cell SQLite's NUMERIC affinity would store as a number: an integer or a
// decimal, optionally with an exponent, spaces around it allowed.
bool LooksNumeric(const QString& cell)
{
    static const QRegularExpression number(
        QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    return number.match(cell).hasMatch();
}

// Of the numbers, one whose text would not survive as a number: leading zeros ("007",
// an order number rather than seven), an exponent ("1e3" is not 1000 to the
// host) or a plus sign. Such a cell stays the text the host handed over.
bool KeepsItsText(const QString& cell)
{
    static const QRegularExpression form(QStringLiteral("^\\s*(\\+|-?0\\d|.*[eE])"));
    return form.match(cell).hasMatch();
}

// The client library's handle of a connection, when the driver is the one
// whose handle has one of the type names (as the driver registers it).
template <typename Handle>
Handle* DriverHandle(const QSqlDatabase& db, std::initializer_list<const char*> types)
{
    const QVariant v = db.driver() ? db.driver()->handle() : QVariant();
    if (!v.isValid() || std::none_of(types.begin(), types.end(), [&v](const char* type) {
            return qstrcmp(v.typeName(), type) == 0;
        }))
        return nullptr;
    return *static_cast<Handle* const*>(v.constData());
}

QString CutResult(QString value)
{
    if (value.size() > kConditionResultChars)
        value.truncate(kConditionResultChars);
    return value;
}

int ProgressCheck(void* deadline)
{
    return static_cast<const QDeadlineTimer*>(deadline)->hasExpired() ? 1 : 0;
}

// Whether the widths and precisions of a printf format, together, stay within
// what an expression may build. SQLite pads in a loop of its own, which
// neither the length bound nor the progress handler stops in time: a
// precision of a billion costs seconds even when the text is refused.
bool FormatWithinBounds(int argc, sqlite3_value** argv)
{
    const auto* format = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!format)
        return true;
    int next = 1;
    qint64 total = 0;
    auto number = [&](const char*& p) -> qint64 {
        if (*p == '*') {
            ++p;
            const qint64 v = next < argc ? sqlite3_value_int64(argv[next]) : 0;
            ++next;
            return v < 0 ? (v == std::numeric_limits<qint64>::min() ? kConditionBuildLimit + 1 : -v)
                         : v;
        }
        qint64 v = 0;
        while (*p >= '0' && *p <= '9') {
            v = std::min<qint64>(v * 10 + (*p - '0'), qint64(kConditionBuildLimit) + 1);
            ++p;
        }
        return v;
    };
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        while (*p && std::strchr("-+ #0!,", *p))
            ++p;
        total += number(p);
        if (*p == '.') {
            ++p;
            total += number(p);
        }
        while (*p == 'l')
            ++p;
        if (total > kConditionBuildLimit)
            return false;
        if (!*p)
            break;
        if (*p != '%')
            ++next;
    }
    return true;
}

// printf (and its other name, format) on a connection that runs conditions.
// SQLite cannot give a built-in function back once an application's function
// of the name is removed, so ours stays registered for the connection's life
// (a new registration replaces the last) and runs SQLite's own function on a
// private connection; while a condition runs, it refuses formats that would
// pad beyond the bound, and the private connection carries the bound too.
struct BoundedPrintfState {
    ~BoundedPrintfState() { sqlite3_close(helper); }
    sqlite3* helper = nullptr;
    bool bounded = false;
};
using SharedPrintfState = std::shared_ptr<BoundedPrintfState>;

// Each registration holds a share of the state; SQLite drops it when the
// function is replaced, when the connection closes or when registering fails.
void DestroyBoundedPrintf(void* share)
{
    delete static_cast<SharedPrintfState*>(share);
}

void BoundedPrintf(sqlite3_context* context, int argc, sqlite3_value** argv)
{
    if (argc < 1) {
        sqlite3_result_null(context);
        return;
    }
    BoundedPrintfState* state = static_cast<SharedPrintfState*>(sqlite3_user_data(context))->get();
    if (state->bounded && !FormatWithinBounds(argc, argv)) {
        sqlite3_result_error_toobig(context);
        return;
    }
    QByteArray sql = QByteArrayLiteral("select printf(?");
    for (int i = 1; i < argc; ++i)
        sql += ",?";
    sql += ')';
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(state->helper, sql.constData(), int(sql.size()), &statement, nullptr) !=
        SQLITE_OK) {
        sqlite3_result_error(context, sqlite3_errmsg(state->helper), -1);
        sqlite3_finalize(statement);
        return;
    }
    for (int i = 0; i < argc; ++i)
        sqlite3_bind_value(statement, i + 1, argv[i]);
    const int step = sqlite3_step(statement);
    if (step == SQLITE_ROW)
        sqlite3_result_value(context, sqlite3_column_value(statement, 0));
    else if (step == SQLITE_TOOBIG)
        sqlite3_result_error_toobig(context);
    else
        sqlite3_result_error(context, sqlite3_errmsg(state->helper), -1);
    sqlite3_finalize(statement);
}

// Installs the bounded printf on a connection; null when it cannot.
SharedPrintfState InstallBoundedPrintf(sqlite3* handle)
{
    auto state = std::make_shared<BoundedPrintfState>();
    if (sqlite3_open_v2(":memory:", &state->helper, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK)
        return nullptr;
    for (const char* name : {"printf", "format"})
        if (sqlite3_create_function_v2(handle, name, -1, SQLITE_UTF8, new SharedPrintfState(state),
                                       BoundedPrintf, nullptr, nullptr,
                                       DestroyBoundedPrintf) != SQLITE_OK)
            return nullptr;
    return state;
}

// On SQLite: the time limit through a progress handler, and a bound on the
// strings the statement builds, all lifted afterwards.
QString SelectOnSqlite(QSqlDatabase& db, sqlite3* handle, const QString& sql)
{
    QDeadlineTimer deadline(qint64(ConditionTimeLimitSeconds()) * 1000);
    const SharedPrintfState printfState = InstallBoundedPrintf(handle);
    if (!printfState)
        return ConditionErrorText();
    const int oldLength = sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, kConditionBuildLimit);
    const int oldHelperLength =
        sqlite3_limit(printfState->helper, SQLITE_LIMIT_LENGTH, kConditionBuildLimit);
    printfState->bounded = true;
    sqlite3_progress_handler(handle, 1000, ProgressCheck, &deadline);
    QString result = ConditionErrorText();
    {
        QSqlQuery select(db);
        select.setForwardOnly(true);
        if (select.exec(sql) && select.next())
            result = CutResult(select.value(0).toString());
    }
    sqlite3_progress_handler(handle, 0, nullptr, nullptr);
    sqlite3_limit(handle, SQLITE_LIMIT_LENGTH, oldLength);
    printfState->bounded = false;
    sqlite3_limit(printfState->helper, SQLITE_LIMIT_LENGTH, oldHelperLength);
    return result;
}

struct PgResultFree {
    void operator()(PGresult* r) const { PQclear(r); }
};
using PgResult = std::unique_ptr<PGresult, PgResultFree>;

bool PgCommand(PGconn* conn, const char* command)
{
    const PgResult r(PQexec(conn, command));
    return r && PQresultStatus(r.get()) == PGRES_COMMAND_OK;
}

// On PostgreSQL: one statement through the extended protocol (which refuses
// a second command in it), read-only, with a statement timeout the server
// enforces itself, and rolled back whatever it did. The value comes back as
// text, already cut by the server.
QString SelectOnPostgres(PGconn* conn, const QString& expression, const QString& table)
{
    // A connection inside someone's transaction is left alone: our rollback
    // would end it.
    if (PQtransactionStatus(conn) != PQTRANS_IDLE)
        return ConditionErrorText();
    if (!PgCommand(conn, "begin transaction read only")) {
        PgCommand(conn, "rollback");
        return ConditionErrorText();
    }
    QString result = ConditionErrorText();
    const QByteArray timeout = QByteArrayLiteral("set local statement_timeout = ") +
                               QByteArray::number(qint64(ConditionTimeLimitSeconds()) * 1000);
    if (PgCommand(conn, timeout.constData())) {
        const QByteArray sql = (QStringLiteral("select left(cast(aa as text), %1) from (select ")
                                    .arg(kConditionResultChars) +
                                expression + QStringLiteral(" as aa from ") + table +
                                QStringLiteral(") as qvp_condition"))
                                   .toUtf8();
        const PgResult r(
            PQexecParams(conn, sql.constData(), 0, nullptr, nullptr, nullptr, nullptr, 0));
        if (r && PQresultStatus(r.get()) == PGRES_TUPLES_OK && PQntuples(r.get()) > 0 &&
            PQnfields(r.get()) == 1)
            result =
                CutResult(QString::fromUtf8(PQgetvalue(r.get(), 0, 0), PQgetlength(r.get(), 0, 0)));
    }
    PgCommand(conn, "rollback");
    return result;
}

} // namespace

int ConditionTimeLimitSeconds()
{
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("QVP_CONDITION_SECONDS", &ok);
    return ok && seconds >= 1 && seconds <= 3600 ? seconds : 5;
}

QString NoTableText()
{
    return kConditionTableMissing;
}

QString ConditionErrorText()
{
    return kConditionError;
}

ConditionEvaluator::ConditionEvaluator(PrintConnection connection)
    : m_connection(std::move(connection))
{
}

ConditionEvaluator::~ConditionEvaluator()
{
    if (!m_scratchName.isEmpty()) {
        QSqlDatabase::database(m_scratchName, false).close();
        QSqlDatabase::removeDatabase(m_scratchName);
    }
}

QString ConditionEvaluator::ScratchConnection()
{
    if (m_scratchName.isEmpty()) {
        static std::atomic<int> next{0};
        m_scratchName = QStringLiteral("qvp-condition-%1").arg(next++);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_scratchName);
        db.setDatabaseName(QStringLiteral(":memory:"));
        db.open();
    }
    return m_scratchName;
}

QString ConditionEvaluator::Evaluate(const StringGrid* grid, const QString& expression, int row)
{
    if (!grid)
        return NoTableText();
    const bool server = m_connection.kind != 0 && m_connection.IsOpen();
    QSqlDatabase db =
        server ? m_connection.Database() : QSqlDatabase::database(ScratchConnection(), false);
    if (!db.isOpen())
        return ConditionErrorText();

    const QString table =
        QStringLiteral("print_") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")) +
        QLatin1Char('_') + QString::number(++m_counter);
    QStringList columns = {server ? QStringLiteral("a varchar(10)") : QStringLiteral("a")};
    QStringList marks = {QStringLiteral("?")};
    QStringList used;
    QVariantList values = {QStringLiteral(" ")};
    for (int c = 0; c < grid->ColCount(); ++c) {
        const QString header = grid->Cells(c, 0);
        if (header.isEmpty() || !expression.contains(header) ||
            used.contains(header, Qt::CaseInsensitive))
            continue; // the first column of a header wins, as in every lookup
        used << header;
        // Numbers compute and compare as numbers on both stores (numeric
        // where the cell is a number, as SQLite's NUMERIC affinity stores
        // it); a number written so that its text matters ("007", "1e3")
        // and every other cell stay text, exactly as handed over.
        const QString cell = grid->Cells(c, row);
        const bool text = LooksNumeric(cell) && KeepsItsText(cell);
        const bool number = server && !text && LooksNumeric(cell);
        columns << ColumnName(header, server) +
                       (!server  ? (text ? QStringLiteral(" TEXT") : QStringLiteral(" NUMERIC"))
                        : number ? QStringLiteral(" numeric")
                                 : QStringLiteral(" text"));
        marks << (number ? QStringLiteral("cast(? as numeric)") : QStringLiteral("?"));
        values << (number ? QVariant(cell.trimmed()) : QVariant(cell));
    }

    QString result = ConditionErrorText();
    QSqlQuery q(db);
    const QString create =
        (server ? QStringLiteral("create temporary table ") : QStringLiteral("create table ")) +
        table + QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + QLatin1Char(')');
    if (q.exec(create)) {
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert into ") + table + QStringLiteral(" values (") +
                       marks.join(QLatin1Char(',')) + QLatin1Char(')'));
        for (const QVariant& v : values)
            insert.addBindValue(v);
        if (insert.exec()) {
            result = Select(db, expression, table);
        }
        QSqlQuery drop(db);
        drop.exec(QStringLiteral("drop table ") + table);
    }
    return result;
}

QString ConditionEvaluator::Select(QSqlDatabase& db, const QString& expression,
                                   const QString& table)
{
    // Running the designer's own expression is the point of a condition, but
    // a scheme imported from elsewhere must not change the host's data
    // through it, nor hang or exhaust the program.
    if (PGconn* conn = DriverHandle<PGconn>(db, {"PGconn*", "pg_conn*"}))
        return SelectOnPostgres(conn, expression, table);
    if (sqlite3* handle = DriverHandle<sqlite3>(db, {"sqlite3*"}))
        return SelectOnSqlite(db, handle,
                              QStringLiteral("select ") + expression +
                                  QStringLiteral(" as aa from ") + table);
    // A driver whose statements cannot be bounded runs no expression.
    return ConditionErrorText();
}

QString EvaluateCondition(const StringGrid* grid, const QString& expression, int row,
                          ConditionEvaluator& evaluator)
{
    return evaluator.Evaluate(grid, expression, row);
}

} // namespace qvp
