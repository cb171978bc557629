/*
 * Exercises TkmrPrint, the object a host creates for one module to store print schemes and export
 * them. Create takes the module name, a database kind, a connection text, a folder and the host's
 * GridRecs. With kind 0, or with no connection text, it works on qvPrint.db in that folder,
 * creating the four scheme tables or upgrading older columns. The tests then cover grid handling
 * through AddGrid and SetGridCells, loading a named or default scheme with LoadPage, and exporting
 * every page with ExportPdf. They also pin the exact error text returned for each failure.
 */
#include "TestSupport.h"

#include "api/TkmrPrint.h"
#include "model/TprintScene.h"
#include "model/TptText.h"
#include "store/PrintConfig.h"
#include "store/SchemeStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// The table names come back in the driver's order, so they are sorted before being compared with a
// fixed list.
QStringList Tables(const TkmrPrint& print)
{
    QStringList tables = print.Database().tables();
    tables.sort();
    return tables;
}

// Counts page objects in the written PDF by the text "/Type /Page" plus a newline; the newline
// keeps the "/Type /Pages" tree node from counting. Gives -1 when the file cannot be read.
int PdfPages(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return static_cast<int>(file.readAll().count("/Type /Page\n"));
}

// Every print object in a test shares one temporary folder and one GridRecs. The grids therefore
// outlive each TkmrPrint and can carry over to the next.
class TkmrPrintTest : public ::testing::Test
{
protected:
    // On failure the test is marked failed with the returned text and null is handed back, so
    // callers guard with ASSERT_TRUE before using it.
    std::unique_ptr<TkmrPrint> Create(int kind = 0, const QString& connection = QString())
    {
        Result<std::unique_ptr<TkmrPrint>> print =
            TkmrPrint::Create(QStringLiteral("销售"), kind, connection, dir.path(), grids);
        EXPECT_TRUE(print.Ok()) << print.Text().toStdString();
        return print.Ok() ? std::move(print.Value()) : nullptr;
    }
    // The file Create opens in the folder for kind 0.
    QString DbPath() const { return dir.filePath(QStringLiteral("qvPrint.db")); }

    QTemporaryDir dir;
    GridRecs grids;
};

} // namespace

// The first print object lives in its own block, so it is destroyed and its connection released
// before a second one opens the same file and finds the saved scheme.
TEST_F(TkmrPrintTest, CreatesItsOwnFileWithTheFourTablesOnTheFirstRun)
{
    ASSERT_FALSE(QFileInfo::exists(DbPath()));
    {
        auto print = Create();
        ASSERT_TRUE(print);
        EXPECT_EQ(0, print->DbKind());
        EXPECT_EQ((QStringList{QStringLiteral("qvpnt_gridcol"), QStringLiteral("qvpnt_item"),
                               QStringLiteral("qvpnt_scene"), QStringLiteral("qvpnt_way")}),
                  Tables(*print));
        TprintScene scene(QStringLiteral("销售"), 210, 297);
        ASSERT_TRUE(
            SaveScheme(print->Database(), scene, QStringLiteral("销售"), QStringLiteral("甲"))
                .Ok());
    }
    EXPECT_TRUE(QFileInfo::exists(DbPath()));
    auto again = Create();
    ASSERT_TRUE(again);
    EXPECT_EQ(4, Tables(*again).size());
    EXPECT_TRUE(
        SchemeExists(again->Database(), QStringLiteral("销售"), QStringLiteral("甲")).Value());
}

// Kind 1 with an empty connection text still falls back to the local file, and DbKind reports 0.
TEST_F(TkmrPrintTest, WorksOnItsOwnFileWithoutAConnectionWhateverTheKind)
{
    auto print = Create(1, QString());
    ASSERT_TRUE(print);
    EXPECT_EQ(0, print->DbKind());
    EXPECT_TRUE(QFileInfo::exists(DbPath()));
}

// The connection text points at a port that would not answer; kind 0 never uses it and opens the
// local file instead.
TEST_F(TkmrPrintTest, IgnoresAConnectionForKindZero)
{
    auto print = Create(0, QStringLiteral("driver=QPSQL;host=127.0.0.1;port=1"));
    ASSERT_TRUE(print);
    EXPECT_EQ(0, print->DbKind());
    EXPECT_TRUE(QFileInfo::exists(DbPath()));
}

// Builds an older layout by creating the current tables and then swapping v_space and v_image for
// v_imageFile. Create must restore the two columns and drop the extra one.
TEST_F(TkmrPrintTest, UpgradesAnOlderFileWhenCreated)
{
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("old"));
        db.setDatabaseName(DbPath());
        ASSERT_TRUE(db.open());
        ASSERT_TRUE(EnsureSchemeTables(db, 0).Ok());
        Exec(db, QStringLiteral("ALTER TABLE qvpnt_item DROP COLUMN v_space"));
        Exec(db, QStringLiteral("ALTER TABLE qvpnt_item DROP COLUMN v_image"));
        Exec(db, QStringLiteral("ALTER TABLE qvpnt_item ADD v_imageFile varchar(255)"));
        // The connection is closed and removed before Create, so the file is not held open under a
        // second connection name.
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("old"));
    auto print = Create();
    ASSERT_TRUE(print);
    const QSqlRecord item = print->Database().record(QStringLiteral("qvpnt_item"));
    EXPECT_TRUE(item.contains(QStringLiteral("v_space")));
    EXPECT_TRUE(item.contains(QStringLiteral("v_image")));
    EXPECT_FALSE(item.contains(QStringLiteral("v_imageFile")));
}

// An empty grid name is refused with a message, and nothing is added to the host's grids.
TEST_F(TkmrPrintTest, RefusesAGridWithoutAName)
{
    auto print = Create();
    const Outcome r = print->AddGrid(QString(), 3, 3);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(QStringLiteral("Grid名称不能为空！"), r.Text());
    EXPECT_EQ(0, grids.Count());
}

// Two grids share the name 明细. SetGridCells writes only into the first one, FindGrid returns that
// first one, and a name with no grid is ignored without adding one.
TEST_F(TkmrPrintTest, WritesCellsIntoTheFirstGridOfAName)
{
    auto print = Create();
    ASSERT_TRUE(print->AddGrid(QStringLiteral("明细"), 3, 2).Ok());
    ASSERT_TRUE(print->AddGrid(QStringLiteral("明细"), 3, 2).Ok());
    print->SetGridCells(QStringLiteral("明细"), 1, 2, QStringLiteral("x"));
    print->SetGridCells(QStringLiteral("没有"), 0, 0, QStringLiteral("y"));
    EXPECT_EQ(QStringLiteral("x"), grids.At(0).Grid->Cells(1, 2));
    EXPECT_TRUE(grids.At(1).Grid->Cells(1, 2).isEmpty());
    EXPECT_EQ(grids.At(0).Grid.get(), grids.FindGrid(QStringLiteral("明细")));
}

// The grid is added through a print object that is then destroyed; the next print object sees it
// because both use the fixture's GridRecs.
TEST_F(TkmrPrintTest, KeepsTheGridsForTheNextPrintObject)
{
    {
        auto print = Create();
        ASSERT_TRUE(print->AddGrid(QStringLiteral("明细"), 2, 2).Ok());
    }
    auto next = Create();
    EXPECT_NE(nullptr, next->Grids().FindGrid(QStringLiteral("明细")));
}

// With no name and no default recorded in the folder, LoadPage gives the empty scheme 新建方案 with no
// items. Once WriteDefaultWay names 送货单 as the default, an empty name loads that saved scheme with
// its one item. A name that does not exist fails with a message naming it.
TEST_F(TkmrPrintTest, LoadsTheDefaultSchemeOrTheEmptyNewOne)
{
    auto print = Create();
    const auto empty = print->LoadPage(QString());
    ASSERT_TRUE(empty.Ok()) << empty.Text().toStdString();
    EXPECT_EQ(QStringLiteral("新建方案"), empty.Value()->SchemeName());
    EXPECT_EQ(0, empty.Value()->ItemCount());

    TprintScene scene(QStringLiteral("销售"), 210, 297);
    scene.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("送货单"));
    ASSERT_TRUE(
        SaveScheme(print->Database(), scene, QStringLiteral("销售"), QStringLiteral("送货单"))
            .Ok());
    ASSERT_TRUE(WriteDefaultWay(dir.path(), QStringLiteral("销售"), QStringLiteral("送货单")).Ok());
    const auto loaded = print->LoadPage(QString());
    ASSERT_TRUE(loaded.Ok()) << loaded.Text().toStdString();
    EXPECT_EQ(QStringLiteral("送货单"), loaded.Value()->SchemeName());
    EXPECT_EQ(1, loaded.Value()->ItemCount());

    const auto missing = print->LoadPage(QStringLiteral("没有"));
    ASSERT_FALSE(missing.Ok());
    EXPECT_EQ(QStringLiteral("方案不存在：没有"), missing.Text());
}

TEST_F(TkmrPrintTest, ReportsALostConnectionAsAStoreErrorAndNotAsAMissingScheme)
{
    auto print = Create();
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    ASSERT_TRUE(
        SaveScheme(print->Database(), scene, QStringLiteral("销售"), QStringLiteral("送货单"))
            .Ok());
    ASSERT_TRUE(WriteDefaultWay(dir.path(), QStringLiteral("销售"), QStringLiteral("送货单")).Ok());
    // Closing the database under the print object makes every read fail. Both a named and a
    // default load must report the read failure, not a missing scheme, and ExportPdf must return
    // the very same error.
    print->Database().close();
    // by name the scheme is looked up first; the default one is read at once
    for (const QString& name : {QStringLiteral("送货单"), QString()}) {
        SCOPED_TRACE(name.toStdString());
        const auto page = print->LoadPage(name);
        ASSERT_FALSE(page.Ok());
        EXPECT_EQ(QStringLiteral("读取方案失败"), page.Error().message);
        EXPECT_FALSE(page.Error().detail.isEmpty());
        const Outcome exported = print->ExportPdf(name, dir.filePath(QStringLiteral("x.pdf")));
        ASSERT_FALSE(exported.Ok());
        EXPECT_EQ(page.Error(), exported.Error());
    }
}

// Twenty-five numbered rows and one text item in display mode 1, which follows the row counter,
// give one page per row: 25 pages in the PDF.
TEST_F(TkmrPrintTest, ExportsEveryPageOfASchemeToPdf)
{
    auto print = Create();
    AddNumberedGrid(grids, QStringLiteral("明细"), 25);
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    auto* text = &scene.AddItem(std::make_unique<TptText>());
    text->SetTextSource(tsData);
    text->SetDisplayMode(1);
    text->SetGrid(QStringLiteral("明细"));
    text->SetField(QStringLiteral("名称"));
    ASSERT_TRUE(
        SaveScheme(print->Database(), scene, QStringLiteral("销售"), QStringLiteral("标签")).Ok());

    const QString pdf = dir.filePath(QStringLiteral("标签.pdf"));
    ASSERT_TRUE(print->ExportPdf(QStringLiteral("标签"), pdf).Ok());
    EXPECT_EQ(25, PdfPages(pdf));

    // without a name and without a default: the empty new scheme, one blank page
    const QString blank = dir.filePath(QStringLiteral("blank.pdf"));
    ASSERT_TRUE(print->ExportPdf(QString(), blank).Ok());
    EXPECT_EQ(1, PdfPages(blank));

    // The folder does not exist, so the PDF cannot be written, and the error says so.
    const Outcome r = print->ExportPdf(QStringLiteral("标签"),
                                       dir.filePath(QStringLiteral("no/such/folder.pdf")));
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(QStringLiteral("无法写入文件"), r.Error().message);
}

// Kind 1 with a connection text that cannot be parsed is refused, and the message repeats the text
// given.
TEST_F(TkmrPrintTest, ReportsABadConnectionText)
{
    const auto print =
        TkmrPrint::Create(QStringLiteral("销售"), 1, QStringLiteral("nonsense"), dir.path(), grids);
    ASSERT_FALSE(print.Ok());
    EXPECT_EQ(QStringLiteral("连接字符串格式错误：nonsense"), print.Text());
}
