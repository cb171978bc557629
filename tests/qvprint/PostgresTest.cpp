/*
 * Runs the shared scheme-store cases against a PostgreSQL server and checks the print object and
 * the condition evaluator on it. PgBackend plugs a PgDatabase into SchemeStoreCases as store kind
 * 1. Each test skips when the server cannot be reached. The condition tests hand a two-column grid
 * to ConditionEvaluator with expressions that compute, try to write, run long or return huge
 * values, then inspect the server session afterwards.
 */
#include "SchemeStoreCases.h"
#include "TestSupport.h"

#include "api/TkmrPrint.h"
#include "grid/StringGrid.h"
#include "model/TprintScene.h"
#include "model/TptText.h"
#include "render/EvaluateCondition.h"
#include "store/SchemeStore.h"

#include <QFileInfo>
#include <QSqlQuery>

using namespace qvp;

namespace {

class PgBackend : public StoreBackend
{
public:
    // Fills in the PgDatabase's reason text along with its availability, for the shared cases'
    // skip message.
    bool Available(QString& reason) const override
    {
        reason = m_db.Reason();
        return m_db.Available();
    }
    QSqlDatabase Db() const override { return m_db.Db(); }
    // 1 is the kind these tests use for PostgreSQL, as in the DbKind and TableExists checks below.
    int Kind() const override { return 1; }
    void InstallFailingTrigger() override
    {
        // The trigger raises an error before any qvpnt_gridcol row whose v_caption is 'boom' is
        // inserted, so a save that writes such a caption fails partway through.
        Exec(Db(), QStringLiteral("create function qvp_fail() returns trigger as $$ begin "
                                  "if new.v_caption = 'boom' then raise exception 'boom'; end if; "
                                  "return new; end $$ language plpgsql"));
        Exec(Db(), QStringLiteral("create trigger qvp_fail before insert on qvpnt_gridcol "
                                  "for each row execute function qvp_fail()"));
    }

private:
    PgDatabase m_db;
};

// Expands to a bare if whose body is GTEST_SKIP, which returns from the test when the server is
// absent.
#define REQUIRE_SERVER(pg)                                                                         \
    if (!(pg).Available())                                                                         \
    GTEST_SKIP() << "PostgreSQL test server not available: " << (pg).Reason().toStdString()

} // namespace

// Runs every SchemeStoreCases test once more, each with a fresh PgBackend made by the lambda and
// named through BackendName.
INSTANTIATE_TEST_SUITE_P(Postgres, SchemeStoreCases,
                         ::testing::Values(BackendParam{
                             "Postgres", [] { return std::make_unique<PgBackend>(); }}),
                         BackendName);

TEST(PostgresPrintObjectTest, CreatesTheSchemeTablesOnTheHostsConnection)
{
    PgDatabase pg;
    REQUIRE_SERVER(pg);
    QTemporaryDir folder;
    GridRecs grids;
    auto created =
        TkmrPrint::Create(QStringLiteral("销售"), 1, pg.ConnectionText(), folder.path(), grids);
    ASSERT_TRUE(created.Ok()) << created.Text().toStdString();
    const auto& print = created.Value();
    EXPECT_EQ(1, print->DbKind());
    for (const QString& table : SchemeTableNames())
        EXPECT_TRUE(TableExists(pg.Db(), table, 1)) << table.toStdString();
    // The library's own file was not used.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath(QStringLiteral("qvPrint.db"))));
    // A second print object on the same database finds the tables there.
    const auto again =
        TkmrPrint::Create(QStringLiteral("销售"), 2, pg.ConnectionText(), folder.path(), grids);
    EXPECT_TRUE(again.Ok()) << again.Text().toStdString();
}

TEST(PostgresPrintObjectTest, ReportsAConnectionThatCannotBeOpened)
{
    QTemporaryDir folder;
    GridRecs grids;
    // Port 1 on the local machine has no server, so opening the connection fails and Create
    // returns the connection error instead of a print object.
    const auto print = TkmrPrint::Create(
        QStringLiteral("销售"), 1, QStringLiteral("driver=QPSQL;host=127.0.0.1;port=1;database=x"),
        folder.path(), grids);
    ASSERT_FALSE(print.Ok());
    EXPECT_EQ(QStringLiteral("无法连接数据库"), print.Error().message);
}

TEST(PostgresPrintObjectTest, ReportsADroppedConnectionAsAStoreErrorAndNotAsAMissingScheme)
{
    PgDatabase pg;
    REQUIRE_SERVER(pg);
    QTemporaryDir folder;
    GridRecs grids;
    auto created =
        TkmrPrint::Create(QStringLiteral("销售"), 1, pg.ConnectionText(), folder.path(), grids);
    ASSERT_TRUE(created.Ok()) << created.Text().toStdString();
    const auto& print = created.Value();
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    ASSERT_TRUE(SaveScheme(pg.Db(), scene, QStringLiteral("销售"), QStringLiteral("送货单")).Ok());
    ASSERT_TRUE(print->LoadPage(QStringLiteral("送货单")).Ok());

    // The server ends the print object's session, as a restart or a network
    // failure would.
    QSqlQuery kill(pg.Db());
    // Ends every other session on this database except the test's own, so the print object's
    // connection dies while pg.Db() keeps working for the checks.
    ASSERT_TRUE(kill.exec(
        QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                       "where datname = current_database() and pid <> pg_backend_pid()")));
    const Result<bool> exists =
        SchemeExists(print->Database(), QStringLiteral("销售"), QStringLiteral("送货单"));
    // On the dead connection SchemeExists must fail rather than answer false. LoadPage must carry
    // the same read error, without the missing-scheme text.
    ASSERT_FALSE(exists.Ok());
    EXPECT_EQ(QStringLiteral("读取方案失败"), exists.Error().message);
    const auto page = print->LoadPage(QStringLiteral("送货单"));
    ASSERT_FALSE(page.Ok());
    EXPECT_EQ(QStringLiteral("读取方案失败"), page.Error().message);
    EXPECT_FALSE(page.Text().contains(QStringLiteral("方案不存在")));
}

class PostgresConditionTest : public ::testing::Test
{
protected:
    // The first index of SetCells is the column and the second the row. Row 0 holds the headers
    // and row 1 the values read with row argument 1. The apostrophe in O'Brien has to come back
    // unchanged.
    void SetUp() override
    {
        if (!pg.Available())
            GTEST_SKIP() << "PostgreSQL test server not available: " << pg.Reason().toStdString();
        grid.SetCells(0, 0, QStringLiteral("数量"));
        grid.SetCells(1, 0, QStringLiteral("Name"));
        grid.SetCells(0, 1, QStringLiteral("7"));
        grid.SetCells(1, 1, QStringLiteral("O'Brien"));
    }
    // The evaluator works on the same named connection as pg, with kind 1, so the session checks
    // below see whatever it left behind.
    PrintConnection Connection() const { return PrintConnection{pg.Db().connectionName(), 1}; }

    PgDatabase pg;
    StringGrid grid{2, 2};
};

TEST_F(PostgresConditionTest, EvaluatesTheExpressionInATemporaryTable)
{
    ConditionEvaluator evaluator(Connection());
    EXPECT_EQ(
        QStringLiteral("多"),
        evaluator.Evaluate(
            &grid, QStringLiteral("case when cast(数量 as int) > 5 then '多' else '少' end"), 1));
    // Headers are column names as the server folds unquoted names.
    EXPECT_EQ(QStringLiteral("O'Brien!"),
              evaluator.Evaluate(&grid, QStringLiteral("Name || '!'"), 1));
    EXPECT_EQ(QStringLiteral("条件错误"),
              evaluator.Evaluate(&grid, QStringLiteral("nonsense("), 1));
    EXPECT_EQ(QStringLiteral("没有找到数据表"),
              evaluator.Evaluate(nullptr, QStringLiteral("1"), 1));
    // Still usable after an error, and nothing is left behind.
    EXPECT_EQ(QStringLiteral("14"),
              evaluator.Evaluate(&grid, QStringLiteral("cast(数量 as int) * 2"), 1));
    QSqlQuery q(pg.Db());
    // An expression only reads: a statement carried in it changes nothing.
    ASSERT_TRUE(q.exec(QStringLiteral("create table victim (a int)")));
    // The text tries to end the evaluator's statement and run a drop after it.
    evaluator.Evaluate(
        &grid, QStringLiteral("1 as x from pg_class limit 1; drop table victim; select 1"), 1);
    EXPECT_TRUE(pg.Db().tables().contains(QStringLiteral("victim")));
    // and the connection is left outside any transaction
    ASSERT_TRUE(q.exec(QStringLiteral("insert into victim values (1)")));
    // No table whose name matches print_% may remain once the evaluations are over.
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select count(*) from information_schema.tables where table_name like 'print_%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(0, q.value(0).toInt());
}

namespace {

// Returns the first column of the first row, or -1 when the query fails or returns no row, so a
// failure is not read as a count of zero.
int Count(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql) || !q.next())
        return -1;
    return q.value(0).toInt();
}

} // namespace

TEST_F(PostgresConditionTest, AnExpressionThatTriesToWriteGetsTheErrorAndChangesNothing)
{
    Exec(pg.Db(), QStringLiteral("create table victim (x int)"));
    Exec(pg.Db(), QStringLiteral("insert into victim values (1), (2)"));
    // qvp_write deletes the row x = 1 whenever it is called, so a single expression that calls it
    // writes without any second statement.
    Exec(pg.Db(), QStringLiteral("create function qvp_write() returns int as "
                                 "'delete from victim where x = 1; select 1' language sql"));
    ConditionEvaluator evaluator(Connection());
    const char* const expressions[] = {
        "1 as aa from victim limit 1; commit; delete from victim where x=1; select 1",
        "1 as aa from victim limit 1; commit; create table pwned(x int); select 1",
        // well-formed statements once it closes the brackets around it
        "1 as aa) q; delete from victim where x=1; select * from (select 1",
        "1 as aa) q; commit; create table pwned(x int); select * from (select 1",
        // one statement, but a writing one
        "qvp_write()",
        "(select count(*) from victim where qvp_write() = 1)",
    };
    // After each attempt the error text must come back, victim must still hold both rows including
    // x = 1, and no pwned table may exist.
    for (const char* expression : expressions) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(QStringLiteral("条件错误"),
                  evaluator.Evaluate(&grid, QString::fromUtf8(expression), 1));
        EXPECT_EQ(1, Count(pg.Db(), QStringLiteral("select count(*) from victim where x = 1")));
        EXPECT_EQ(2, Count(pg.Db(), QStringLiteral("select count(*) from victim")));
        EXPECT_FALSE(pg.Db().tables().contains(QStringLiteral("pwned")));
        // the connection is left outside any transaction, with no scratch table
        EXPECT_EQ(0, Count(pg.Db(), QStringLiteral("select count(*) from pg_class "
                                                   "where relname like 'print\\_%'")));
    }
    // what a reading expression does it still does
    EXPECT_EQ(QStringLiteral("2"),
              evaluator.Evaluate(&grid, QStringLiteral("(select count(*) from victim)"), 1));
    // an insert after the conditions is committed, as outside any transaction
    Exec(pg.Db(), QStringLiteral("insert into victim values (3)"));
    // A separate session sees only committed rows, so reading 3 there shows that pg's session
    // holds no open transaction.
    const QString otherName = UniqueConnectionName("pg-other");
    {
        QSqlDatabase other = QSqlDatabase::cloneDatabase(pg.Db(), otherName);
        ASSERT_TRUE(other.open());
        EXPECT_EQ(3, Count(other, QStringLiteral("select count(*) from victim")));
        other.close();
    }
    // The connection is removed only after the scope has destroyed the clone, since Qt warns when
    // a connection still in use is removed.
    QSqlDatabase::removeDatabase(otherName);
}

TEST_F(PostgresConditionTest, StopsAnExpressionAtTheTimeLimitOnTheServerToo)
{
    // The old value is kept for restoring below. A null value means the variable was unset, so it
    // is restored by unsetting rather than by setting an empty value.
    const QByteArray old = qgetenv("QVP_CONDITION_SECONDS");
    qputenv("QVP_CONDITION_SECONDS", "1");
    // The evaluator is made only after the limit is set to one second.
    ConditionEvaluator evaluator(Connection());
    // An endless recursive count, a ten-minute sleep, and a sleep behind a statement_timeout of 0
    // set from inside the same query must each end in the condition error.
    const char* const expressions[] = {
        "(with recursive r(n) as (select 1 union all select n + 1 from r) "
        "select count(*) from r)",
        "(select 1 from pg_sleep(600))",
        // raising the limit from inside does not hold for the running statement
        "(select 1 from (select set_config('statement_timeout', '0', false)) s, pg_sleep(600))",
    };
    for (const char* expression : expressions) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(QStringLiteral("条件错误"),
                  evaluator.Evaluate(&grid, QString::fromUtf8(expression), 1));
    }
    if (old.isNull())
        qunsetenv("QVP_CONDITION_SECONDS");
    else
        qputenv("QVP_CONDITION_SECONDS", old);
    // the server runs none of them any more, and the session keeps its setting
    EXPECT_EQ(0, Count(pg.Db(), QStringLiteral("select count(*) from pg_stat_activity "
                                               "where state = 'active' and pid <> "
                                               "pg_backend_pid() and query like '%print\\_%'")));
    QSqlQuery q(pg.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("show statement_timeout")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(QStringLiteral("0"), q.value(0).toString());
}

TEST_F(PostgresConditionTest, ComputesWithNumbersAndCutsLongValuesAsTheLocalStoreDoes)
{
    // 7.5 makes 数量 a decimal, so doubling it gives 15.0, and 7.5 > 10 picks the second branch.
    grid.SetCells(0, 1, QStringLiteral("7.5"));
    ConditionEvaluator evaluator(Connection());
    struct Case {
        const char* expression;
        const char* expected;
    };
    const Case cases[] = {
        {"数量 * 2", "15.0"},
        {"case when 数量 > 10 then '多' else '少' end", "少"},
        {"Name || '!'", "O'Brien!"},
        {"length(repeat('x', 1000000) || '')", "1000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(QString::fromUtf8(c.expected),
                  evaluator.Evaluate(&grid, QString::fromUtf8(c.expression), 1));
    }
    // A million-character result comes back cut to kConditionResultChars characters.
    EXPECT_EQ(kConditionResultChars,
              evaluator.Evaluate(&grid, QStringLiteral("repeat('字', 1000000)"), 1).size());
    // a whole number stays whole, and a text that only starts with digits is text
    grid.SetCells(0, 1, QStringLiteral("7"));
    grid.SetCells(1, 1, QStringLiteral("12abc"));
    // A whole 7 doubles to 14 with no decimal part, while 12abc is joined as text.
    EXPECT_EQ(QStringLiteral("14"), evaluator.Evaluate(&grid, QStringLiteral("数量*2"), 1));
    EXPECT_EQ(QStringLiteral("12abc!"),
              evaluator.Evaluate(&grid, QStringLiteral("Name || '!'"), 1));
    // a number whose text matters stays the text handed over
    grid.SetCells(0, 1, QStringLiteral("007"));
    // 007 keeps its leading zeros both when joined and when compared with '007', so it is not
    // turned into the number 7.
    EXPECT_EQ(QStringLiteral("007!"), evaluator.Evaluate(&grid, QStringLiteral("数量 || '!'"), 1));
    EXPECT_EQ(QStringLiteral("是"),
              evaluator.Evaluate(
                  &grid, QStringLiteral("case when 数量 = '007' then '是' else '否' end"), 1));
}
