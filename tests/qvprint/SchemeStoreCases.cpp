/*
 * Parameterised tests that run the scheme store against each database backend given by the test
 * parameter. Each test builds a TprintScene, writes it with SaveScheme, then either reads raw rows
 * from the qvpnt tables through the small SQL helpers below or loads it into a fresh scene with
 * LoadScheme and compares. SetUp creates the scheme tables before every test body, so each test
 * can save at once. The cases cover millimetre geometry at any scale, every item property,
 * replacing and deleting across the qvpnt_way, qvpnt_scene, qvpnt_item and qvpnt_gridcol tables,
 * quoting, rollback on failure, name limits, load order, copying between databases and upgrading
 * old columns.
 */
#include "SchemeStoreCases.h"

#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "store/SchemeStore.h"

#include <QPainter>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace qvp;

namespace qvp {

// Runs before each test body. The order is needed: the backend must exist before Available is
// asked, and the database handle is taken only once the backend is known to be usable. GTEST_SKIP
// returns from SetUp, so a missing database skips the test rather than failing it.
void SchemeStoreCases::SetUp()
{
    // The parameter carries a factory, so each test gets its own backend object rather than
    // sharing one across cases.
    backend = GetParam().make();
    QString reason;
    if (!backend->Available(reason))
        GTEST_SKIP() << "database not available: " << reason.toStdString();
    db = backend->Db();
    // Tables are created for the backend's Kind, since each kind of database may need its own DDL.
    // A failure here stops the test before any save runs against missing tables.
    const Outcome created = EnsureSchemeTables(db, backend->Kind());
    ASSERT_TRUE(created.Ok()) << created.Text().toStdString();
}

} // namespace qvp

namespace {

// Most tests save under this one module name. The non-ASCII text also checks that Unicode survives
// the round trip.
const QString kModule = QStringLiteral("销售");

// One value of a stored row.
QVariant Stored(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// Counts the rows of one table that belong to a scheme name. The name is bound rather than spliced
// into the SQL, so names with quotes reach the database unchanged. The table name is concatenated,
// so callers pass only fixed table names. A missing result row yields -1, which no test expects,
// so it shows up as a mismatch.
int Count(QSqlDatabase db, const QString& table, const QString& name)
{
    QSqlQuery q(db);
    q.prepare(QStringLiteral("select count(*) from ") + table + QStringLiteral(" where v_name=?"));
    q.addBindValue(name);
    EXPECT_TRUE(q.exec());
    return q.next() ? q.value(0).toInt() : -1;
}

// Appends a grid as the scene's next item and fills its columns. For example, prefix 列 with 3
// columns gives fields 字段0..字段2 and captions 列0, 列1 and 列2, the exact strings that later tests
// look for after loading.
TptGrid* AddGrid(TprintScene& scene, int columns, const QString& captionPrefix)
{
    // The scene takes the unique_ptr, and the returned reference lets callers keep configuring the
    // item the scene now owns.
    auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
    grid->SetColCount(columns);
    for (int i = 0; i < columns; ++i) {
        grid->Columns(i).Field = QStringLiteral("字段%1").arg(i);
        grid->Columns(i).Caption = captionPrefix + QString::number(i);
    }
    return grid;
}

// Builds a 40×20 picture whose left 20×20 square is red and whose right half is white.
// KeepsEveryPropertyOfEveryKind samples pixel (5,10), which lies inside the red square.
QImage Logo()
{
    QImage image(40, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 20, 20, Qt::red);
    return image;
}

} // namespace

// Geometry is written in millimetres, not pixels, and loading it back must rebuild the exact same
// pixel rectangle.
TEST_P(SchemeStoreCases, KeepsGeometryInMillimetres)
{
    TprintScene scene(kModule, 210, 297);
    TCustomTool* text = &scene.AddItem(std::make_unique<TptText>());
    PlaceMm(*text, 20, 30, 50, 10);
    const QRect bounds = text->BoundsRect();
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("发货单")).Ok());

    const double pixel = 25.4 / 96; // one screen pixel in millimetres
    const QString where = QStringLiteral(" from qvpnt_item where v_name='发货单'");
    // The tolerance is half a screen pixel, about 0.132 mm. A whole-pixel rectangle can miss the
    // asked millimetres by that much: 20 mm is 75.59 px, 76 px is 20.108 mm, and the difference of
    // 0.108 still passes.
    EXPECT_NEAR(20, Stored(db, QStringLiteral("select v_Left") + where).toDouble(), pixel / 2);
    EXPECT_NEAR(30, Stored(db, QStringLiteral("select v_Top") + where).toDouble(), pixel / 2);
    EXPECT_NEAR(50, Stored(db, QStringLiteral("select v_Width") + where).toDouble(), pixel / 2);
    EXPECT_NEAR(10, Stored(db, QStringLiteral("select v_Height") + where).toDouble(), pixel / 2);

    // The target scene has an empty module, so everything it shows after loading comes from the
    // stored rows.
    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("发货单")).Ok());
    ASSERT_EQ(1, back.ItemCount());
    // Exact QRect equality: the millimetres read back must convert to the same whole pixels as the
    // rectangle that was saved.
    EXPECT_EQ(bounds, back.Item(0).BoundsRect());
}

// Saving the same items before and after the page is zoomed must write the same millimetre values,
// including the border width. Otherwise the stored scheme would depend on the zoom at the time of
// saving.
TEST_P(SchemeStoreCases, StoresTheSameMillimetresAtScaleTwo)
{
    TprintScene scene(kModule, 210, 297);
    TCustomTool* text = &scene.AddItem(std::make_unique<TptText>());
    PlaceMm(*text, 20, 30, 50, 10);
    // A non-default pen width makes v_BorderWidth worth comparing in the loop below.
    text->SetPen(TPen{clBlack, PenStyle::Solid, 2});
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("一倍")).Ok());
    // The zoom changes only after the first save, so 一倍 holds the scale-1 values and 两倍 holds the
    // same items at scale 2.
    scene.SetScale(2.0);
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("两倍")).Ok());

    for (const char* column : {"v_Left", "v_Top", "v_Width", "v_Height", "v_BorderWidth"}) {
        SCOPED_TRACE(column);
        // The scheme name is spliced in with arg. That is acceptable here only because both names
        // are fixed literals without quotes.
        const QString sql = QStringLiteral("select %1 from qvpnt_item where v_name='%2'");
        const double one =
            Stored(db, sql.arg(QLatin1String(column), QStringLiteral("一倍"))).toDouble();
        const double two =
            Stored(db, sql.arg(QLatin1String(column), QStringLiteral("两倍"))).toDouble();
        // The tolerance is half a pixel at scale 2. A pixel then covers 25.4/96/2 ≈ 0.132 mm, so
        // the two saves may differ by at most about 0.066 mm.
        EXPECT_NEAR(one, two, 0.5 * 25.4 / 96 / 2);
    }

    // Loaded into a page at scale 2, the item comes back at scale 2.
    TprintScene zoomed(QString(), 210, 297);
    // The scale is set before loading so that the stored millimetres convert at scale 2. The
    // expected rectangle comes from text, which stayed in the zoomed scene, and the pen width is
    // expected to come back as the 2 that was set.
    zoomed.SetScale(2.0);
    ASSERT_TRUE(LoadScheme(db, zoomed, kModule, QStringLiteral("一倍")).Ok());
    EXPECT_EQ(text->BoundsRect(), zoomed.Item(0).BoundsRect());
    EXPECT_EQ(2, zoomed.Item(0).Pen().Width);
}

// Gives the page and one item of each of the four kinds non-default values, saves, loads into a
// fresh scene and compares field by field. The orders 3, 4, 5 and 6 rise in the order the items
// are added, and loading sorts by order, so the items are expected back at indexes 0 to 3.
TEST_P(SchemeStoreCases, KeepsEveryPropertyOfEveryKind)
{
    TprintScene scene(kModule, 210, 297);
    scene.SetPageWidth(241);
    scene.SetPageHeight(139.7);
    scene.SetLeftMargin(5.5);
    scene.SetRightMargin(6);
    scene.SetTopMargin(7.25);
    scene.SetBottomMargin(8);
    // The three label numbers are checked later as SceneHNum, SceneVNum and SceneArrange, in that
    // order.
    scene.SetLabels(3, 4, 5);

    auto* text = &scene.AddItem(std::make_unique<TptText>());
    PlaceMm(*text, 10, 10, 60, 8);
    TFont font;
    font.Name = QStringLiteral("楷体_GB2312");
    font.Size = 14;
    font.Color = clRed;
    font.Bold = true;
    font.StrikeOut = true;
    text->SetFont(font);
    text->SetPen(TPen{0x00FF00, PenStyle::DashDot, 2});
    text->SetBrush(TBrush{0x00FFFF});
    text->SetShowBorder(true);
    text->SetTransparent(true);
    text->SetWordWrap(true);
    text->SetAlignment(7);
    text->SetAutoSpace(true);
    text->SetOrder(3);
    // The item is hidden but must still be stored and loaded, with the flag itself kept.
    text->SetItemVisible(false);
    text->SetTextSource(tsSum);
    text->SetCaption(QStringLiteral("金额大写数(总计)"));
    text->SetGrid(QStringLiteral("明细"));
    text->SetField(QStringLiteral("金额"));
    text->SetSumType(17);
    text->SetPageRows(9);
    text->SetCondition(QStringLiteral("case when 金额>0 then '正' else '负' end"));
    text->SetDateFormat(QStringLiteral("YYYY年MM月DD日"));
    text->SetDisplayMode(1);

    auto* bar = &scene.AddItem(std::make_unique<TptBarCode>());
    PlaceMm(*bar, 10, 30, 60, 20);
    bar->SetAngle(ad090);
    bar->SetBarType(14);
    bar->SetBarCheck(true);
    bar->SetShowText(false);
    bar->SetTextSource(tsData);
    bar->SetCaption(QStringLiteral("6901234567892"));
    bar->SetGrid(QStringLiteral("单据"));
    bar->SetField(QStringLiteral("条码"));
    bar->SetOrder(4);

    TptGrid* grid = AddGrid(scene, 3, QStringLiteral("标题"));
    PlaceMm(*grid, 10, 60, 150, 80);
    grid->SetGrid(QStringLiteral("明细"));
    grid->SetRowCount(12);
    grid->SetShowHead(false);
    TFont head;
    head.Name = QStringLiteral("黑体");
    head.Size = 11;
    head.Underline = true;
    grid->SetHeadFont(head);
    grid->SetFullnull(true);
    grid->SetShowSum(true);
    grid->SetSumText(QStringLiteral("小计"));
    grid->SetShowTotal(true);
    grid->SetCarryForward(true);
    grid->SetTotalText(QStringLiteral("总计"));
    grid->SetSumCol(2);
    grid->SetAutoSpace(true);
    grid->SetOrder(5);
    // Only column 1 gets non-default settings. Columns 0 and 2 keep just the field and caption
    // that AddGrid gave them.
    grid->Columns(1).Width = 22.5;
    grid->Columns(1).HeadAlign = 3;
    grid->Columns(1).DataAlign = 7;
    grid->Columns(1).Precision = 2;
    grid->Columns(1).Sum = true;
    grid->Columns(1).AutoSpace = true;

    auto* image = &scene.AddItem(std::make_unique<TptImage>());
    PlaceMm(*image, 170, 10, 30, 15);
    image->SetPicDataSource(1);
    image->SetPicShowType(2);
    image->SetGrid(QStringLiteral("单据"));
    image->SetField(QStringLiteral("编号"));
    image->SetPicTable(QStringLiteral("照片"));
    image->SetKeyField(QStringLiteral("编号"));
    image->SetPicField(QStringLiteral("图"));
    // Sets a real picture so the image column carries data. Its size and colours are checked after
    // loading.
    image->SetPicture(Logo());
    image->SetOrder(6);

    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("全部")).Ok());
    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("全部")).Ok());

    // Module and scheme name must come from the stored rows, because back was created with an
    // empty module.
    EXPECT_EQ(kModule, back.Module());
    EXPECT_EQ(QStringLiteral("全部"), back.SchemeName());
    EXPECT_DOUBLE_EQ(241, back.PageWidth());
    EXPECT_DOUBLE_EQ(139.7, back.PageHeight());
    EXPECT_DOUBLE_EQ(5.5, back.LeftMargin());
    EXPECT_EQ(3, back.SceneHNum());
    EXPECT_EQ(4, back.SceneVNum());
    EXPECT_EQ(5, back.SceneArrange());
    EXPECT_DOUBLE_EQ(6, back.RightMargin());
    EXPECT_DOUBLE_EQ(7.25, back.TopMargin());
    EXPECT_DOUBLE_EQ(8, back.BottomMargin());
    ASSERT_EQ(4, back.ItemCount());

    // The dynamic_cast checks that the stored item type rebuilt the right class. The ASSERT stops
    // the test before a null pointer is used.
    const auto* t = dynamic_cast<const TptText*>(&back.Item(0));
    ASSERT_NE(nullptr, t);
    EXPECT_EQ(text->BoundsRect(), t->BoundsRect());
    EXPECT_EQ(font, t->Font());
    EXPECT_EQ(text->Pen(), t->Pen());
    EXPECT_EQ(text->Brush(), t->Brush());
    EXPECT_TRUE(t->ShowBorder());
    EXPECT_TRUE(t->Transparent());
    EXPECT_TRUE(t->WordWrap());
    EXPECT_EQ(7, t->Alignment());
    EXPECT_TRUE(t->AutoSpace());
    EXPECT_EQ(3, t->Order());
    EXPECT_FALSE(t->ItemVisible());
    EXPECT_EQ(tsSum, t->TextSource());
    EXPECT_EQ(text->Caption(), t->Caption());
    EXPECT_EQ(text->Grid(), t->Grid());
    EXPECT_EQ(text->Field(), t->Field());
    EXPECT_EQ(17, t->SumType());
    EXPECT_EQ(9, t->PageRows());
    EXPECT_EQ(text->Condition(), t->Condition());
    EXPECT_EQ(text->DateFormat(), t->DateFormat());
    EXPECT_EQ(1, t->DisplayMode());

    const auto* b = dynamic_cast<const TptBarCode*>(&back.Item(1));
    ASSERT_NE(nullptr, b);
    EXPECT_EQ(bar->BoundsRect(), b->BoundsRect());
    EXPECT_EQ(ad090, b->Angle());
    EXPECT_EQ(14, b->BarType());
    EXPECT_TRUE(b->BarCheck());
    EXPECT_FALSE(b->ShowText());
    EXPECT_EQ(tsData, b->TextSource());
    EXPECT_EQ(bar->Caption(), b->Caption());
    EXPECT_EQ(bar->Field(), b->Field());

    const auto* g = dynamic_cast<const TptGrid*>(&back.Item(2));
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(grid->BoundsRect(), g->BoundsRect());
    EXPECT_EQ(QStringLiteral("明细"), g->Grid());
    EXPECT_EQ(12, g->RowCount());
    EXPECT_FALSE(g->ShowHead());
    EXPECT_EQ(head, g->HeadFont());
    EXPECT_TRUE(g->Fullnull());
    EXPECT_TRUE(g->ShowSum());
    EXPECT_EQ(QStringLiteral("小计"), g->SumText());
    EXPECT_TRUE(g->ShowTotal());
    EXPECT_TRUE(g->CarryForward());
    EXPECT_EQ(QStringLiteral("总计"), g->TotalText());
    EXPECT_EQ(2, g->SumCol());
    EXPECT_TRUE(g->AutoSpace());
    ASSERT_EQ(3, g->ColCount());
    const TptGridColumn& c = g->Columns(1);
    EXPECT_EQ(QStringLiteral("字段1"), c.Field);
    EXPECT_EQ(QStringLiteral("标题1"), c.Caption);
    EXPECT_DOUBLE_EQ(22.5, c.Width);
    EXPECT_EQ(3, c.HeadAlign);
    EXPECT_EQ(7, c.DataAlign);
    EXPECT_EQ(2, c.Precision);
    EXPECT_TRUE(c.Sum);
    EXPECT_TRUE(c.AutoSpace);

    const auto* i = dynamic_cast<const TptImage*>(&back.Item(3));
    ASSERT_NE(nullptr, i);
    EXPECT_EQ(image->BoundsRect(), i->BoundsRect());
    EXPECT_EQ(1, i->PicDataSource());
    EXPECT_EQ(2, i->PicShowType());
    EXPECT_EQ(QStringLiteral("照片"), i->PicTable());
    EXPECT_EQ(QStringLiteral("编号"), i->KeyField());
    EXPECT_EQ(QStringLiteral("图"), i->PicField());
    // The size must match exactly, while the pixels are checked only roughly below, because the
    // picture may not survive bit for bit.
    ASSERT_FALSE(i->Picture().isNull());
    EXPECT_EQ(QSize(40, 20), i->Picture().size());
    // JPEG keeps the colours near enough
    EXPECT_GT(qRed(i->Picture().pixel(5, 10)), 200);
    EXPECT_LT(qGreen(i->Picture().pixel(5, 10)), 60);
}

// Grid columns are stored one row each, keyed by the grid's item index and their position. Here
// the grid is item 1, so the rows must be (1,0), (1,1) and (1,2) with captions 列0..列2.
TEST_P(SchemeStoreCases, StoresGridColumnsInOrderUnderTheGridsIndex)
{
    TprintScene scene(kModule, 210, 297);
    scene.AddItem(std::make_unique<TptText>());
    AddGrid(scene, 3, QStringLiteral("列"));
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("表格")).Ok());

    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(QStringLiteral(
        "select v_index, v_xh, v_caption from qvpnt_gridcol where v_name='表格' order by v_xh")));
    for (int j = 0; j < 3; ++j) {
        SCOPED_TRACE(j);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(1, q.value(0).toInt()); // the grid is the second item
        EXPECT_EQ(j, q.value(1).toInt());
        EXPECT_EQ(QStringLiteral("列%1").arg(j), q.value(2).toString());
    }
    // No fourth row, so the text item wrote no column rows.
    EXPECT_FALSE(q.next());
}

// Saving under an existing name must replace all of that scheme's old rows. The first version has
// 2 item rows and 4 column rows; after the second save only 1 item row and no column rows may
// remain, while the other scheme's 2 column rows stay.
TEST_P(SchemeStoreCases, ReplacesEveryRowOfTheOldScheme)
{
    TprintScene first(kModule, 210, 297);
    AddGrid(first, 4, QStringLiteral("旧"));
    first.AddItem(std::make_unique<TptText>());
    ASSERT_TRUE(SaveScheme(db, first, kModule, QStringLiteral("单据")).Ok());
    TprintScene other(kModule, 210, 297);
    AddGrid(other, 2, QStringLiteral("别"));
    ASSERT_TRUE(SaveScheme(db, other, kModule, QStringLiteral("别的")).Ok());

    TprintScene second(kModule, 210, 297);
    second.AddItem(std::make_unique<TptText>());
    ASSERT_TRUE(SaveScheme(db, second, kModule, QStringLiteral("单据")).Ok());

    EXPECT_EQ(1, Count(db, QStringLiteral("qvpnt_way"), QStringLiteral("单据")));
    EXPECT_EQ(1, Count(db, QStringLiteral("qvpnt_scene"), QStringLiteral("单据")));
    EXPECT_EQ(1, Count(db, QStringLiteral("qvpnt_item"), QStringLiteral("单据")));
    EXPECT_EQ(0, Count(db, QStringLiteral("qvpnt_gridcol"), QStringLiteral("单据")));
    EXPECT_EQ(2, Count(db, QStringLiteral("qvpnt_gridcol"), QStringLiteral("别的")));
}

// Names and texts with single quotes, double quotes and an SQL-like fragment must be stored and
// matched as literal text by ListSchemes, SchemeExists, LoadScheme and DeleteScheme alike.
TEST_P(SchemeStoreCases, StoresQuotesInNamesAndTextsAsThemselves)
{
    const QString module = QStringLiteral("O'Brien's \"shop\"");
    const QString name = QStringLiteral("it's; drop table qvpnt_way; --");
    TprintScene scene(module, 210, 297);
    auto* text = &scene.AddItem(std::make_unique<TptText>());
    text->SetCaption(QStringLiteral("'quoted' and \"double\""));
    TptGrid* grid = AddGrid(scene, 1, QStringLiteral("a'b"));
    grid->Columns(0).Field = QStringLiteral("x'y");
    ASSERT_TRUE(SaveScheme(db, scene, module, name).Ok());

    EXPECT_EQ(QStringList{name}, ListSchemes(db, module).Value());
    EXPECT_TRUE(SchemeExists(db, module, name).Value());
    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(db, back, module, name).Ok());
    ASSERT_EQ(2, back.ItemCount());
    EXPECT_EQ(text->Caption(), back.Item(0).Caption());
    const auto* g = static_cast<const TptGrid*>(&back.Item(1));
    EXPECT_EQ(QStringLiteral("a'b0"), g->Columns(0).Caption);
    EXPECT_EQ(QStringLiteral("x'y"), g->Columns(0).Field);
    ASSERT_TRUE(DeleteScheme(db, module, name).Ok());
    EXPECT_FALSE(SchemeExists(db, module, name).Value());
}

// The failing trigger is installed only after the first version is saved. The second save, whose
// column caption is boom, must fail with the message 保存方案失败 and a detail naming boom. Loading
// afterwards must still show the whole first version, so removing the old rows and writing the new
// ones must be undone together.
TEST_P(SchemeStoreCases, AFailedSaveLeavesTheOldSchemeWhole)
{
    TprintScene first(kModule, 210, 297);
    first.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("第一版"));
    AddGrid(first, 2, QStringLiteral("甲"));
    ASSERT_TRUE(SaveScheme(db, first, kModule, QStringLiteral("单据")).Ok());

    backend->InstallFailingTrigger();
    TprintScene second(kModule, 210, 297);
    second.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("第二版"));
    TptGrid* grid = AddGrid(second, 2, QStringLiteral("乙"));
    grid->Columns(1).Caption = QStringLiteral("boom");
    const Outcome outcome = SaveScheme(db, second, kModule, QStringLiteral("单据"));
    EXPECT_FALSE(outcome.Ok());
    EXPECT_EQ(QStringLiteral("保存方案失败"), outcome.Error().message);
    EXPECT_TRUE(outcome.Error().detail.contains(QStringLiteral("boom")))
        << outcome.Text().toStdString();

    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("单据")).Ok());
    ASSERT_EQ(2, back.ItemCount());
    EXPECT_EQ(QStringLiteral("第一版"), back.Item(0).Caption());
    const auto* g = static_cast<const TptGrid*>(&back.Item(1));
    EXPECT_EQ(QStringLiteral("甲1"), g->Columns(1).Caption);
}

// A name of only spaces is refused as empty, so names are trimmed before the check. 61 characters
// are refused, but 60 CJK characters are accepted, so the limit counts characters, not bytes. The
// empty list checks that neither refused save wrote a row; it runs before the valid save.
TEST_P(SchemeStoreCases, RefusesAnEmptyOrOverlongNameAndChangesNothing)
{
    TprintScene scene(kModule, 210, 297);
    scene.AddItem(std::make_unique<TptText>());
    const Outcome empty = SaveScheme(db, scene, kModule, QStringLiteral("  "));
    EXPECT_EQ(QStringLiteral("方案名称不能为空！"), empty.Text());
    const Outcome longName = SaveScheme(db, scene, kModule, QString(61, QLatin1Char('x')));
    EXPECT_EQ(QStringLiteral("方案名称不能超过60个字符！"), longName.Text());
    EXPECT_TRUE(ListSchemes(db, kModule).Value().isEmpty());
    EXPECT_TRUE(SaveScheme(db, scene, kModule, QString(60, QChar(u'长'))).Ok());
}

// Loading a name that has no rows still succeeds. It sets the name and module, leaves no items and
// keeps the page width the caller set (100), not the 210 the scene was built with.
TEST_P(SchemeStoreCases, LoadsAMissingSchemeAsAnEmptyPageWithItsName)
{
    TprintScene scene(QString(), 210, 297);
    scene.SetPageWidth(100);
    const Outcome outcome = LoadScheme(db, scene, kModule, QStringLiteral("没有"));
    EXPECT_TRUE(outcome.Ok());
    EXPECT_EQ(QStringLiteral("没有"), scene.SchemeName());
    EXPECT_EQ(kModule, scene.Module());
    EXPECT_EQ(0, scene.ItemCount());
    EXPECT_EQ(100, scene.PageWidth()); // without a page row the page keeps its size
}

// Both schemes come from the same scene with a grid, so every scheme table holds rows for each of
// them. Deleting 甲 must clear its rows from each table and leave at least one row of 乙 in each.
TEST_P(SchemeStoreCases, DeletesTheRowsOfAllFourTablesOfThatSchemeOnly)
{
    TprintScene scene(kModule, 210, 297);
    AddGrid(scene, 2, QStringLiteral("列"));
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("甲")).Ok());
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("乙")).Ok());
    ASSERT_TRUE(DeleteScheme(db, kModule, QStringLiteral("甲")).Ok());
    for (const QString& table : SchemeTableNames()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(0, Count(db, table, QStringLiteral("甲")));
        EXPECT_LT(0, Count(db, table, QStringLiteral("乙")));
    }
}

// Lookups match the module and the exact name. Invoice is found but invoice is not, and 订单, saved
// under the module 采购, is neither listed nor found under kModule.
TEST_P(SchemeStoreCases, ListsAndFindsOnlyTheModulesSchemesByExactName)
{
    TprintScene scene(kModule, 210, 297);
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("Invoice")).Ok());
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("发货单")).Ok());
    ASSERT_TRUE(SaveScheme(db, scene, QStringLiteral("采购"), QStringLiteral("订单")).Ok());
    QStringList names = ListSchemes(db, kModule).Value();
    names.sort();
    EXPECT_EQ((QStringList{QStringLiteral("Invoice"), QStringLiteral("发货单")}), names);
    EXPECT_TRUE(SchemeExists(db, kModule, QStringLiteral("Invoice")).Value());
    EXPECT_FALSE(SchemeExists(db, kModule, QStringLiteral("invoice")).Value());
    EXPECT_FALSE(SchemeExists(db, kModule, QStringLiteral("订单")).Value());
}

// With readAutoSpace turned off, the AutoSpace flags saved as true on the text, the grid and the
// grid column must all come back false.
TEST_P(SchemeStoreCases, PreviewLoadingLeavesAutoSpaceOff)
{
    TprintScene scene(kModule, 210, 297);
    scene.AddItem(std::make_unique<TptText>()).SetAutoSpace(true);
    TptGrid* grid = AddGrid(scene, 1, QStringLiteral("列"));
    grid->SetAutoSpace(true);
    grid->Columns(0).AutoSpace = true;
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("间距")).Ok());
    TprintScene back(QString(), 210, 297);
    LoadOptions preview;
    preview.readAutoSpace = false;
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("间距"), preview).Ok());
    EXPECT_FALSE(back.Item(0).AutoSpace());
    EXPECT_FALSE(back.Item(1).AutoSpace());
    EXPECT_FALSE(static_cast<TptGrid&>(back.Item(1)).Columns(0).AutoSpace);
}

// The second item's stored type is changed to 3 straight in the table, a type with no item class.
// Loading must skip that row, keep the other one, and call the hook once for each item it creates,
// after the item is already on the page.
TEST_P(SchemeStoreCases, SkipsItemRowsOfKindsWithoutAnItemClassAndHooksTheOthers)
{
    TprintScene scene(kModule, 210, 297);
    scene.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("留下"));
    scene.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("形状"));
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("形状")).Ok());
    Exec(db, QStringLiteral("update qvpnt_item set v_itemtype=3 where v_index=1"));
    TprintScene back(QString(), 210, 297);
    LoadOptions options;
    int hooked = 0;
    options.hook = [&](TCustomTool& item) {
        ++hooked;
        EXPECT_GE(back.IndexOf(&item), 0); // already on the page
    };
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("形状"), options).Ok());
    ASSERT_EQ(1, back.ItemCount());
    EXPECT_EQ(QStringLiteral("留下"), back.Item(0).Caption());
    EXPECT_EQ(1, hooked);
}

// Items are added with orders 5, -1 and 3. Loading returns them sorted ascending, including the
// negative one, so the captions read -1, 3, 5.
TEST_P(SchemeStoreCases, ReadsItemsBackInAscendingOrder)
{
    TprintScene scene(kModule, 210, 297);
    for (const int order : {5, -1, 3}) {
        TCustomTool* item = &scene.AddItem(std::make_unique<TptText>());
        item->SetOrder(order);
        item->SetCaption(QString::number(order));
    }
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("次序")).Ok());
    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("次序")).Ok());
    QStringList captions;
    for (const TCustomTool& item : back.Items())
        captions << item.Caption();
    EXPECT_EQ((QStringList{QStringLiteral("-1"), QStringLiteral("3"), QStringLiteral("5")}),
              captions);
}

// CopySchemeRows is called once per table. Exporting with kind 0 and an empty new name keeps the
// name 发货单 in the file. Importing with the backend's kind and the name 发货单~1 adds a second scheme,
// and the original must remain.
TEST_P(SchemeStoreCases, CopiesASchemeToAnotherDatabaseAndBackUnderANewName)
{
    TprintScene scene(kModule, 210, 297);
    scene.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("标题"));
    AddGrid(scene, 3, QStringLiteral("列"));
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("发货单")).Ok());

    // Export to a scheme file, then import it back as a second scheme.
    SqliteFile file(QStringLiteral("导出.qvp"));
    for (const QString& table : {QStringLiteral("qvpnt_gridcol"), QStringLiteral("qvpnt_item"),
                                 QStringLiteral("qvpnt_scene"), QStringLiteral("qvpnt_way")})
        ASSERT_TRUE(
            CopySchemeRows(db, file.Db(), 0, QString(), QStringLiteral("发货单"), kModule, table)
                .Ok());
    // The file is reopened before it is read, so the listing sees what was written through the
    // first connection.
    file.Reopen();
    EXPECT_EQ(QStringList{QStringLiteral("发货单")}, ListSchemes(file.Db(), kModule).Value());
    for (const QString& table : {QStringLiteral("qvpnt_gridcol"), QStringLiteral("qvpnt_item"),
                                 QStringLiteral("qvpnt_scene"), QStringLiteral("qvpnt_way")})
        ASSERT_TRUE(CopySchemeRows(file.Db(), db, backend->Kind(), QStringLiteral("发货单~1"),
                                   QStringLiteral("发货单"), kModule, table)
                        .Ok());

    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("发货单~1")).Ok());
    ASSERT_EQ(2, back.ItemCount());
    EXPECT_EQ(QStringLiteral("标题"), back.Item(0).Caption());
    EXPECT_EQ(QStringLiteral("列2"), static_cast<TptGrid&>(back.Item(1)).Columns(2).Caption);
    EXPECT_TRUE(SchemeExists(db, kModule, QStringLiteral("发货单")).Value());
}

// The table argument holds a second statement. The copy must refuse any table that is not a scheme
// table instead of running it.
TEST_P(SchemeStoreCases, CopyRefusesTablesThatAreNotSchemeTables)
{
    SqliteFile file(QStringLiteral("x.qvp"));
    const Outcome r = CopySchemeRows(db, file.Db(), 0, QString(), QStringLiteral("a"), kModule,
                                     QStringLiteral("qvpnt_way; drop table qvpnt_item"));
    EXPECT_FALSE(r.Ok());
}

// Calling EnsureSchemeTables again, with several kind values, must succeed, find all tables under
// upper-case names and keep the scheme already saved.
TEST_P(SchemeStoreCases, EnsuringTheTablesAgainChangesNothing)
{
    TprintScene scene(kModule, 210, 297);
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("留着")).Ok());
    for (const int kind : {0, 1, 2, 7}) {
        SCOPED_TRACE(kind);
        EXPECT_TRUE(EnsureSchemeTables(db, kind).Ok());
        for (const QString& table : SchemeTableNames())
            EXPECT_TRUE(TableExists(db, table.toUpper(), kind));
    }
    EXPECT_TRUE(SchemeExists(db, kModule, QStringLiteral("留着")).Value());
}

TEST_P(SchemeStoreCases, UpgradesTheColumnsOfAnOlderDatabase)
{
    // Brings the tables back to an older layout: v_space, v_image and v_gridCarry are removed and
    // the extra v_imageFile column is added.
    Exec(db, QStringLiteral("ALTER TABLE qvpnt_item DROP COLUMN v_space"));
    Exec(db, QStringLiteral("ALTER TABLE qvpnt_item DROP COLUMN v_image"));
    Exec(db, QStringLiteral("ALTER TABLE qvpnt_gridcol DROP COLUMN v_space"));
    Exec(db, QStringLiteral("ALTER TABLE qvpnt_item ADD v_imageFile varchar(255)"));
    Exec(db, QStringLiteral("ALTER TABLE qvpnt_item DROP COLUMN v_gridCarry"));
    // Confirms that the drop worked on this backend, so the checks after the upgrade really test
    // it.
    ASSERT_FALSE(db.record(QStringLiteral("qvpnt_item")).contains(QStringLiteral("v_space")));

    // The upgrade must add every missing column and remove v_imageFile.
    ASSERT_TRUE(UpgradeSchemeColumns(db).Ok());
    const QSqlRecord item = db.record(QStringLiteral("qvpnt_item"));
    EXPECT_TRUE(item.contains(QStringLiteral("v_space")));
    EXPECT_TRUE(item.contains(QStringLiteral("v_image")));
    EXPECT_FALSE(item.contains(QStringLiteral("v_imageFile")));
    EXPECT_TRUE(item.contains(QStringLiteral("v_gridCarry")));
    EXPECT_TRUE(db.record(QStringLiteral("qvpnt_gridcol")).contains(QStringLiteral("v_space")));

    // The new columns work: a scheme with auto space, a picture and a grid's
    // carried-forward lines round-trips.
    TprintScene scene(kModule, 210, 297);
    // Each new column is used once: auto space on a text, a picture on an image, and carry forward
    // on a grid. This proves the upgraded columns are written and read, not merely present.
    scene.AddItem(std::make_unique<TptText>()).SetAutoSpace(true);
    auto* image = &scene.AddItem(std::make_unique<TptImage>());
    image->SetPicture(Logo());
    scene.AddItem(std::make_unique<TptGrid>()).SetCarryForward(true);
    ASSERT_TRUE(SaveScheme(db, scene, kModule, QStringLiteral("新列")).Ok());
    TprintScene back(QString(), 210, 297);
    ASSERT_TRUE(LoadScheme(db, back, kModule, QStringLiteral("新列")).Ok());
    EXPECT_TRUE(back.Item(0).AutoSpace());
    EXPECT_FALSE(static_cast<TptImage&>(back.Item(1)).Picture().isNull());
    EXPECT_TRUE(static_cast<TptGrid&>(back.Item(2)).CarryForward());
    // Upgrading an up-to-date database does nothing.
    EXPECT_TRUE(UpgradeSchemeColumns(db).Ok());
}
