#include "SchemeStoreCases.h"
#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptText.h"
#include "store/SchemeStore.h"

#include <QSqlQuery>

using namespace qvp;

namespace {

class SqliteBackend : public StoreBackend
{
public:
    bool Available(QString&) const override { return true; }
    QSqlDatabase Db() const override { return m_file.Db(); }
    int Kind() const override { return 0; }
    void InstallFailingTrigger() override
    {
        Exec(Db(),
             QStringLiteral("CREATE TRIGGER qvp_fail BEFORE INSERT ON qvpnt_gridcol "
                            "WHEN NEW.v_caption = 'boom' BEGIN SELECT RAISE(ABORT, 'boom'); END"));
    }

private:
    SqliteFile m_file;
};

QStringList Tables(QSqlDatabase db)
{
    QStringList tables = db.tables();
    tables.sort();
    return tables;
}

} // namespace

INSTANTIATE_TEST_SUITE_P(Sqlite, SchemeStoreCases,
                         ::testing::Values(BackendParam{
                             "Sqlite", [] { return std::make_unique<SqliteBackend>(); }}),
                         BackendName);

TEST(EnsureSchemeTablesTest, CreatesTheFourTablesInAnEmptyFile)
{
    SqliteFile file;
    ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    EXPECT_EQ((QStringList{QStringLiteral("qvpnt_gridcol"), QStringLiteral("qvpnt_item"),
                           QStringLiteral("qvpnt_scene"), QStringLiteral("qvpnt_way")}),
              Tables(file.Db()));
}

TEST(EnsureSchemeTablesTest, CreatesOnlyTheMissingTables)
{
    SqliteFile file;
    // An older file: the item table exists (with a row), the column table does not.
    Exec(file.Db(),
         QStringLiteral("create table qvpnt_way (v_module varchar(60), v_name varchar(60))"));
    Exec(file.Db(), QStringLiteral("create table qvpnt_scene (v_module varchar(60))"));
    Exec(file.Db(),
         QStringLiteral("create table QVPNT_ITEM (v_module varchar(60), v_name varchar(60))"));
    Exec(file.Db(), QStringLiteral("insert into QVPNT_ITEM values ('m', 'kept')"));
    ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    EXPECT_EQ((QStringList{QStringLiteral("QVPNT_ITEM"), QStringLiteral("qvpnt_gridcol"),
                           QStringLiteral("qvpnt_scene"), QStringLiteral("qvpnt_way")}),
              Tables(file.Db()));
    QSqlQuery q(file.Db());
    ASSERT_TRUE(q.exec(QStringLiteral("select v_name from qvpnt_item")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(QStringLiteral("kept"), q.value(0).toString());
}

TEST(SchemeFileTest, KeepsASchemeAcrossClosingAndReopening)
{
    SqliteFile file;
    ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    scene.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("送货单"));
    ASSERT_TRUE(
        SaveScheme(file.Db(), scene, QStringLiteral("销售"), QStringLiteral("送货单")).Ok());
    file.Reopen();
    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(file.Db(), back, QStringLiteral("销售"), QStringLiteral("送货单")).Ok());
    ASSERT_EQ(1, back.ItemCount());
    EXPECT_EQ(QStringLiteral("送货单"), back.Item(0).Caption());
}

TEST(SchemeFileTest, ReportsADatabaseErrorAsAFailureValue)
{
    SqliteFile file; // no scheme tables at all
    TprintScene scene(QString(), 210, 297);
    const Outcome save = SaveScheme(file.Db(), scene, QStringLiteral("m"), QStringLiteral("a"));
    EXPECT_FALSE(save.Ok());
    EXPECT_EQ(QStringLiteral("删除方案失败"), save.Error().message);
    EXPECT_FALSE(save.Error().detail.isEmpty());
    const Outcome load = LoadScheme(file.Db(), scene, QStringLiteral("m"), QStringLiteral("a"));
    EXPECT_FALSE(load.Ok());
    const Result<QStringList> list = ListSchemes(file.Db(), QStringLiteral("m"));
    ASSERT_FALSE(list.Ok());
    EXPECT_EQ(QStringLiteral("读取方案失败"), list.Error().message);
    const Result<bool> exists = SchemeExists(file.Db(), QStringLiteral("m"), QStringLiteral("a"));
    ASSERT_FALSE(exists.Ok());
    EXPECT_EQ(QStringLiteral("读取方案失败"), exists.Error().message);
}
