/*
 * Runs the store's shared cases on a SQLite file and, directly on SQLite, checks that
 * EnsureSchemeTables adds only the scheme tables a file lacks, that a saved scheme survives
 * closing and reopening, that database errors come back as failure values, and that absurd stored
 * numbers load clamped and still render. SqliteBackend adapts a SqliteFile to the StoreBackend
 * interface that the parameterized SchemeStoreCases fixture creates for each case. Tables sorts
 * the list the driver gives, so comparisons do not depend on its order.
 */
#include "SampleScheme.h"
#include "SchemeStoreCases.h"
#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "model/TptText.h"
#include "print/PdfExport.h"
#include "render/RenderContext.h"
#include "store/SchemeStore.h"

#include <QSqlQuery>

using namespace qvp;

namespace {

// Always reports itself available and returns Kind 0, the same number the direct tests below pass
// to EnsureSchemeTables.
class SqliteBackend : public StoreBackend
{
public:
    bool Available(QString&) const override { return true; }
    QSqlDatabase Db() const override { return m_file.Db(); }
    int Kind() const override { return 0; }
    // The trigger fires only for qvpnt_gridcol rows whose v_caption is 'boom', and RAISE(ABORT)
    // makes that insert statement fail, so the save sees the error partway through its inserts.
    void InstallFailingTrigger() override
    {
        Exec(Db(),
             QStringLiteral("CREATE TRIGGER qvp_fail BEFORE INSERT ON qvpnt_gridcol "
                            "WHEN NEW.v_caption = 'boom' BEGIN SELECT RAISE(ABORT, 'boom'); END"));
    }

private:
    // Owns the temporary file and its connection for the backend's lifetime, so the handle from Db
    // stays valid for the whole case.
    SqliteFile m_file;
};

// The sort is by code unit, so an upper-case name such as QVPNT_ITEM comes before every lower-case
// qvpnt_ name.
QStringList Tables(QSqlDatabase db)
{
    QStringList tables = db.tables();
    tables.sort();
    return tables;
}

} // namespace

// Registers the shared cases once, with SQLite as the only backend; BackendName makes "Sqlite" the
// suffix of each test name.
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

// The tables already present must keep their names as written and their rows; only the missing
// grid column table is added.
TEST(EnsureSchemeTablesTest, CreatesOnlyTheMissingTables)
{
    SqliteFile file;
    // An older file: the item table exists (with a row), the column table does not.
    Exec(file.Db(),
         QStringLiteral("create table qvpnt_way (v_module varchar(60), v_name varchar(60))"));
    Exec(file.Db(), QStringLiteral("create table qvpnt_scene (v_module varchar(60))"));
    Exec(file.Db(),
         QStringLiteral("create table QVPNT_ITEM (v_module varchar(60), v_name varchar(60))"));
    // The row that must still be there after the call.
    Exec(file.Db(), QStringLiteral("insert into QVPNT_ITEM values ('m', 'kept')"));
    ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    EXPECT_EQ((QStringList{QStringLiteral("QVPNT_ITEM"), QStringLiteral("qvpnt_gridcol"),
                           QStringLiteral("qvpnt_scene"), QStringLiteral("qvpnt_way")}),
              Tables(file.Db()));
    QSqlQuery q(file.Db());
    // The lower-case query still reaches QVPNT_ITEM because SQLite matches table names without
    // regard to case.
    ASSERT_TRUE(q.exec(QStringLiteral("select v_name from qvpnt_item")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(QStringLiteral("kept"), q.value(0).toString());
}

TEST(SchemeFileTest, KeepsASchemeAcrossClosingAndReopening)
{
    SqliteFile file;
    ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    // Non-Latin module, scheme and caption text checks that such text comes back unchanged from
    // the file.
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    scene.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("送货单"));
    ASSERT_TRUE(
        SaveScheme(file.Db(), scene, QStringLiteral("销售"), QStringLiteral("送货单")).Ok());
    // Closing and opening the same connection makes the load read from the file again.
    file.Reopen();
    // The target scene starts with an empty module and no items, so the one item checked below can
    // only come from the load.
    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(file.Db(), back, QStringLiteral("销售"), QStringLiteral("送货单")).Ok());
    ASSERT_EQ(1, back.ItemCount());
    EXPECT_EQ(QStringLiteral("送货单"), back.Item(0).Caption());
}

TEST(SchemeFileTest, ReportsADatabaseErrorAsAFailureValue)
{
    SqliteFile file; // no scheme tables at all
    TprintScene scene(QString(), 210, 297);
    // With no scheme tables every call fails on its first statement; each must return a failure
    // value with a message and the driver's detail.
    const Outcome save = SaveScheme(file.Db(), scene, QStringLiteral("m"), QStringLiteral("a"));
    EXPECT_FALSE(save.Ok());
    EXPECT_EQ(QStringLiteral("删除方案失败"), save.Error().message);
    EXPECT_FALSE(save.Error().detail.isEmpty());
    const Outcome load = LoadScheme(file.Db(), scene, QStringLiteral("m"), QStringLiteral("a"));
    EXPECT_FALSE(load.Ok());
    // ListSchemes and SchemeExists report the same message.
    const Result<QStringList> list = ListSchemes(file.Db(), QStringLiteral("m"));
    ASSERT_FALSE(list.Ok());
    EXPECT_EQ(QStringLiteral("读取方案失败"), list.Error().message);
    const Result<bool> exists = SchemeExists(file.Db(), QStringLiteral("m"), QStringLiteral("a"));
    ASSERT_FALSE(exists.Ok());
    EXPECT_EQ(QStringLiteral("读取方案失败"), exists.Error().message);
}

// Damaged or foreign schemes: stored numbers far outside what the designer
// writes once hung the renderer (a grid of 2^31 rows), exhausted memory (as
// many columns), read outside a table (an alignment of 85) or overflowed the
// geometry. Each loads within bounds and renders its pages.
TEST(DamagedSchemeTest, StoredNumbersOutOfEveryRangeLoadWithinBoundsAndRender)
{
    // One stored value to corrupt: the table and column it lives in and what is written there.
    struct Case {
        const char* table;
        const char* column;
        QVariant value;
    };
    const Case cases[] = {
        {"qvpnt_item", "v_gridRowCount", 2147483647},
        {"qvpnt_item", "v_gridRowCount", -5},
        {"qvpnt_item", "v_gridColCount", 2147483647},
        {"qvpnt_item", "v_Alignment", 85},
        {"qvpnt_item", "v_Alignment", -1},
        {"qvpnt_gridcol", "v_dataAlign", 85},
        {"qvpnt_gridcol", "v_headAlign", -7},
        {"qvpnt_item", "v_Left", 1e308},
        {"qvpnt_item", "v_Width", -1e308},
        {"qvpnt_item", "v_BorderWidth", 1e300},
        {"qvpnt_gridcol", "v_width", 1e308},
    };
    // A fresh file for each case, so a value from one case cannot affect the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " +
                     c.value.toString().toStdString());
        SqliteFile file;
        ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        auto note = BuildDeliveryNote();
        ASSERT_TRUE(SaveScheme(file.Db(), *note, SampleModule(), SampleSchemeName()).Ok());
        QSqlQuery q(file.Db());
        // Table and column names cannot be bound as parameters, so they are spliced in; the
        // statement has no where clause, so every row of that table in the sample scheme gets the
        // value.
        q.prepare(QStringLiteral("update %1 set %2 = ?")
                      .arg(QLatin1String(c.table), QLatin1String(c.column)));
        q.addBindValue(c.value);
        ASSERT_TRUE(q.exec());

        TprintScene scene(SampleModule(), 210, 297);
        ASSERT_TRUE(LoadScheme(file.Db(), scene, SampleModule(), SampleSchemeName()).Ok());
        // Only grids are checked here: rows must lie in [0, kMaxGridRows] and columns at most
        // kMaxGridCols after loading.
        for (const TCustomTool& item : scene.Items()) {
            if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
                EXPECT_LE(grid->RowCount(), kMaxGridRows);
                EXPECT_LE(grid->ColCount(), kMaxGridCols);
                EXPECT_GE(grid->RowCount(), 0);
            }
        }
        // Data for the sample grids, so rendering goes through grid rows with real content.
        GridRecs grids;
        AddSampleGrids(grids, 25);
        RenderContext context;
        context.grids = &grids;
        // The render gets the file's connection name, so it can reach the same database the scheme
        // came from.
        context.connection = PrintConnection{file.ConnectionName(), 0};
        const Result<int> pages =
            RenderToPdf(scene, context, file.Folder() + QStringLiteral("/damaged.pdf"));
        // Success with at least one page shows the clamped values still let the renderer finish.
        ASSERT_TRUE(pages.Ok()) << pages.Text().toStdString();
        EXPECT_GE(pages.Value(), 1);
    }
}
