/*
 * Exercises pagination. PageCount works out a scene's pages from the host grids its items are
 * bound to. PrepareCounters stores rows and times per page for each item in a RenderState. SetPage
 * moves each item's current row and time to a page. Grids share their data slots across pages, and
 * texts, barcodes and pictures shown one row a page take a page per row. The largest demand wins.
 * Items naming a host absent from the GridRecs count as unbound.
 */
#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "render/GridRows.h"
#include "render/Pagination.h"
#include "render/RenderState.h"

#include <gtest/gtest.h>

#include <functional>

using namespace qvp;

namespace {

// Adds a one-column grid bound to field 数量 of host. Its header and sum rows come out of rowCount
// before any data slot is left.
TptGrid* AddGridItem(TprintScene& scene, const QString& host, int rowCount, bool head, bool sum,
                     bool total)
{
    auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
    grid->SetGrid(host);
    grid->SetRowCount(rowCount);
    grid->SetShowHead(head);
    grid->SetShowSum(sum);
    grid->SetShowTotal(total);
    grid->SetColCount(1);
    grid->Columns(0).Field = QStringLiteral("数量");
    return grid;
}

// Adds a text bound to field 数量 of host. As the cases use it, mode 1 shows one row a page and mode
// 0 the first row only.
TptText* AddDataText(TprintScene& scene, const QString& host, TTextSource source, int mode)
{
    auto* text = &scene.AddItem(std::make_unique<TptText>());
    text->SetTextSource(source);
    text->SetGrid(host);
    text->SetField(QStringLiteral("数量"));
    text->SetDisplayMode(mode);
    return text;
}

} // namespace

TEST(PageCountTest, CountsThePagesTheDataNeeds)
{
    struct Case {
        const char* name;
        int dataRows;
        int rowCount;
        bool head;
        bool sum;
        bool total;
        int pages;
    };
    // Slots are rowCount less one for a header and one for page sums. A total row adds one to the
    // data count, so 25 rows and a total need Ceil(26 ÷ 9) = 3 pages. Zero data rows still give
    // one page.
    const Case cases[] = {
        // 9 slots: Ceil(25 ÷ 9)
        {"25 rows over 9 slots", 25, 10, true, false, false, 3},
        // the total row needs one more: Ceil(28 ÷ 9)
        {"27 rows and a total", 27, 10, true, false, true, 4},
        {"25 rows and a total", 25, 10, true, false, true, 3},
        // 8 slots: Ceil(25 ÷ 8)
        {"25 rows with page sums", 25, 10, true, true, false, 4},
        {"18 rows fill two pages exactly", 18, 10, true, false, false, 2},
        {"no data rows", 0, 10, true, false, false, 1},
        {"no header: 10 slots", 25, 10, false, false, false, 3},
        // no data slot: not paginated instead of dividing by zero
        {"header and sum rows only", 25, 2, true, true, false, 1},
        {"no rows at all", 25, 0, false, false, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridRecs grids;
        AddNumberedGrid(grids, QStringLiteral("明细"), c.dataRows);
        TprintScene scene(QString(), 210, 297);
        AddGridItem(scene, QStringLiteral("明细"), c.rowCount, c.head, c.sum, c.total);
        EXPECT_EQ(c.pages, PageCount(scene, grids));
    }
}

TEST(PageCountTest, IsOneWithoutDataBoundItems)
{
    GridRecs grids;
    TprintScene scene(QString(), 210, 297);
    scene.AddItem(std::make_unique<TptText>()).SetCaption(QStringLiteral("标题"));
    scene.AddItem(std::make_unique<TptImage>());
    // With no data binding, the count stays at its floor of one page.
    EXPECT_EQ(1, PageCount(scene, grids));
}

TEST(PageCountTest, IgnoresItemsWhoseGridWasNotAdded)
{
    GridRecs grids;
    AddNumberedGrid(grids, QStringLiteral("明细"), 50);
    TprintScene scene(QString(), 210, 297);
    AddGridItem(scene, QStringLiteral("没有"), 10, true, false, false);
    AddDataText(scene, QStringLiteral("没有"), tsData, 1);
    // Both items name a host that was never added, so the 50-row grid that was added drives
    // nothing.
    EXPECT_EQ(1, PageCount(scene, grids));
}

TEST(PageCountTest, CountsOnePagePerRowForPerPageTexts)
{
    struct Case {
        const char* name;
        TTextSource source;
        int mode;
        int pages;
    };
    // The host has five rows. Data, sum and condition texts in mode 1 need a page per row. Mode 0
    // and constant texts need only one page.
    const Case cases[] = {
        {"data, one row per page", tsData, 1, 5},
        {"data, first row only", tsData, 0, 1},
        {"sum, one row per page", tsSum, 1, 5},
        {"condition, one row per page", tsCondition, 1, 5},
        {"condition, first row only", tsCondition, 0, 1},
        {"constant", tsConst, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridRecs grids;
        AddNumberedGrid(grids, QStringLiteral("单据"), 5);
        TprintScene scene(QString(), 210, 297);
        AddDataText(scene, QStringLiteral("单据"), c.source, c.mode);
        EXPECT_EQ(c.pages, PageCount(scene, grids));
    }
}

TEST(PageCountTest, CountsOnePagePerRowForBarcodesAndPicturesThatFollowTheData)
{
    struct Case {
        const char* name;
        int dataRows;
        // A closure adds each case's item, so one loop covers both barcodes and pictures.
        std::function<void(TprintScene&)> add;
        int pages;
    };
    const auto barcode = [](TTextSource source) {
        return [source](TprintScene& scene) {
            auto* bar = &scene.AddItem(std::make_unique<TptBarCode>());
            bar->SetTextSource(source);
            bar->SetGrid(QStringLiteral("单据"));
            bar->SetField(QStringLiteral("数量"));
        };
    };
    const auto picture = [](int source) {
        return [source](TprintScene& scene) {
            auto* image = &scene.AddItem(std::make_unique<TptImage>());
            image->SetPicDataSource(source);
            image->SetGrid(QStringLiteral("单据"));
            image->SetField(QStringLiteral("数量"));
        };
    };
    // Picture sources 1 and 2 read the data row, as a data barcode does, and need a page per row.
    // Source 0 and a constant barcode do not. A single data row gives one page.
    const Case cases[] = {
        {"barcode from a data field", 5, barcode(tsData), 5},
        {"barcode from a data field of one row", 1, barcode(tsData), 1},
        {"constant barcode", 5, barcode(tsConst), 1},
        {"picture from a database table", 5, picture(1), 5},
        {"picture from a path", 5, picture(2), 5},
        {"picture from a path of one row", 1, picture(2), 1},
        {"picture kept in the scheme", 5, picture(0), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GridRecs grids;
        AddNumberedGrid(grids, QStringLiteral("单据"), c.dataRows);
        TprintScene scene(QString(), 210, 297);
        c.add(scene);
        EXPECT_EQ(c.pages, PageCount(scene, grids));
        RenderState state;
        PrepareCounters(scene, grids, state);
        // Rows per page becomes 1 only when the item spreads over more than one page. A one-row
        // source stays at 0.
        EXPECT_EQ(c.pages > 1 ? 1 : 0, state.Counters(scene.Item(0)).RowsPerPage);
    }
}

TEST(PageCountTest, TakesTheLargestCandidateAndResetsTheZoom)
{
    GridRecs grids;
    AddNumberedGrid(grids, QStringLiteral("单据"), 5);
    AddNumberedGrid(grids, QStringLiteral("明细"), 12);
    TprintScene scene(QString(), 210, 297);
    AddDataText(scene, QStringLiteral("单据"), tsData, 1);
    AddGridItem(scene, QStringLiteral("明细"), 10, true, false, false);
    scene.SetScale(2.0);
    // The text needs 5 pages and the grid Ceil(12 ÷ 9) = 2, so the larger wins. Counting also puts
    // the scene and its item back to scale 1.0.
    EXPECT_EQ(5, PageCount(scene, grids));
    EXPECT_EQ(1.0, scene.Scale());
    EXPECT_EQ(1.0, scene.Item(0).Scale());
}

TEST(CountersTest, GiveEveryPageItsOwnRows)
{
    GridRecs grids;
    AddNumberedGrid(grids, QStringLiteral("单据"), 5);
    AddNumberedGrid(grids, QStringLiteral("明细"), 25);
    TprintScene scene(QString(), 210, 297);
    TptText* perPage = AddDataText(scene, QStringLiteral("单据"), tsData, 1);
    TptText* firstOnly = AddDataText(scene, QStringLiteral("单据"), tsData, 0);
    TptText* condition = AddDataText(scene, QStringLiteral("单据"), tsCondition, 0);
    TptGrid* grid = AddGridItem(scene, QStringLiteral("明细"), 10, true, false, false);
    TCustomTool* image = &scene.AddItem(std::make_unique<TptImage>());
    RenderState state;
    PrepareCounters(scene, grids, state);

    // The grid with a header among ten rows gets 9 rows and one time a page. The condition text in
    // mode 0 still gets one row a page, unlike the data text in mode 0, and the picture gets none.
    EXPECT_EQ(1, state.Counters(*perPage).RowsPerPage);
    EXPECT_EQ(0, state.Counters(*firstOnly).RowsPerPage);
    EXPECT_EQ(1, state.Counters(*condition).RowsPerPage);
    EXPECT_EQ(9, state.Counters(*grid).RowsPerPage);
    EXPECT_EQ(1, state.Counters(*grid).TimesPerPage);
    EXPECT_EQ(0, state.Counters(*image).RowsPerPage);

    // Counting from 0, page 2 puts one-row items at row 1 and the grid at (2 − 1) × 9 = 9.
    SetPage(scene, 2, state);
    EXPECT_EQ(1, state.Counters(*perPage).CurRow);
    EXPECT_EQ(1, state.Counters(*perPage).CurTime);
    EXPECT_EQ(9, state.Counters(*grid).CurRow);
    // page 2 shows data rows 10 to 18
    StringGrid& host = *grids.FindGrid(QStringLiteral("明细"));
    const std::vector<GridRowLayout> rows =
        LayoutGridRows(*grid, state.Counters(*grid), host, 2, 3, false);
    // Ten laid-out rows. The first is the header slot, and data rows 10 to 18 follow at 1 to 9.
    ASSERT_EQ(10u, rows.size());
    EXPECT_EQ(QStringLiteral("10"), rows[1].texts.at(0));
    EXPECT_EQ(QStringLiteral("18"), rows[9].texts.at(0));

    // SetPage sets positions outright rather than stepping, so returning to page 1 puts the
    // counters back to 0.
    SetPage(scene, 1, state);
    EXPECT_EQ(0, state.Counters(*grid).CurRow);
    EXPECT_EQ(0, state.Counters(*firstOnly).CurRow);
}

TEST(CountersTest, LeaveAGridWithoutDataSlotsUnpaginated)
{
    GridRecs grids;
    AddNumberedGrid(grids, QStringLiteral("明细"), 25);
    TprintScene scene(QString(), 210, 297);
    TptGrid* grid = AddGridItem(scene, QStringLiteral("明细"), 2, true, true, false);
    RenderState state;
    PrepareCounters(scene, grids, state);
    // A header and a sum row use up both rows and leave no data slot, so both counters stay 0.
    EXPECT_EQ(0, state.Counters(*grid).RowsPerPage);
    EXPECT_EQ(0, state.Counters(*grid).TimesPerPage);
}

TEST(CountersTest, ResetCountersClearsTheFourCounters)
{
    TptText text;
    RenderState state;
    // Counters hands out a reference even for an item outside any scene. ResetCounters must zero
    // all four fields.
    ItemCounters& counters = state.Counters(text);
    counters.CurTime = 3;
    counters.CurRow = 4;
    counters.TimesPerPage = 1;
    counters.RowsPerPage = 9;
    state.ResetCounters();
    EXPECT_EQ(0, state.Counters(text).CurTime);
    EXPECT_EQ(0, state.Counters(text).CurRow);
    EXPECT_EQ(0, state.Counters(text).TimesPerPage);
    EXPECT_EQ(0, state.Counters(text).RowsPerPage);
}
