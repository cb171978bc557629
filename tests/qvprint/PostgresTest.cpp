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
    bool Available(QString& reason) const override
    {
        reason = m_db.Reason();
        return m_db.Available();
    }
    QSqlDatabase Db() const override { return m_db.Db(); }
    int Kind() const override { return 1; }
    void InstallFailingTrigger() override
    {
        Exec(Db(), QStringLiteral("create function qvp_fail() returns trigger as $$ begin "
                                  "if new.v_caption = 'boom' then raise exception 'boom'; end if; "
                                  "return new; end $$ language plpgsql"));
        Exec(Db(), QStringLiteral("create trigger qvp_fail before insert on qvpnt_gridcol "
                                  "for each row execute function qvp_fail()"));
    }

private:
    PgDatabase m_db;
};

#define REQUIRE_SERVER(pg)                                                                         \
    if (!(pg).Available())                                                                         \
    GTEST_SKIP() << "PostgreSQL test server not available: " << (pg).Reason().toStdString()

} // namespace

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
    ASSERT_TRUE(kill.exec(
        QStringLiteral("select pg_terminate_backend(pid) from pg_stat_activity "
                       "where datname = current_database() and pid <> pg_backend_pid()")));
    const Result<bool> exists =
        SchemeExists(print->Database(), QStringLiteral("销售"), QStringLiteral("送货单"));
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
    void SetUp() override
    {
        if (!pg.Available())
            GTEST_SKIP() << "PostgreSQL test server not available: " << pg.Reason().toStdString();
        grid.SetCells(0, 0, QStringLiteral("数量"));
        grid.SetCells(1, 0, QStringLiteral("Name"));
        grid.SetCells(0, 1, QStringLiteral("7"));
        grid.SetCells(1, 1, QStringLiteral("O'Brien"));
    }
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
    evaluator.Evaluate(
        &grid, QStringLiteral("1 as x from pg_class limit 1; drop table victim; select 1"), 1);
    EXPECT_TRUE(pg.Db().tables().contains(QStringLiteral("victim")));
    // and the connection is left outside any transaction
    ASSERT_TRUE(q.exec(QStringLiteral("insert into victim values (1)")));
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select count(*) from information_schema.tables where table_name like 'print_%'")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(0, q.value(0).toInt());
}
