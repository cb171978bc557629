#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "render/GridRows.h"
#include "render/Pagination.h"
#include "render/RenderState.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qvp;

namespace {

// A grid of 10 rows (header, 8 data slots, page-sum row) over 20 data rows
// numbered 1..20 in "数量", with "名称" beside them.
class GridRowsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = &AddNumberedGrid(grids, QStringLiteral("明细"), 20);
        grid.SetGrid(QStringLiteral("明细"));
        grid.SetRowCount(10);
        grid.SetShowSum(true);
        grid.SetShowTotal(true);
        grid.SetColCount(2);
        grid.Columns(0).Field = QStringLiteral("名称");
        grid.Columns(0).Caption = QStringLiteral("品名");
        grid.Columns(1).Field = QStringLiteral("数量");
        grid.Columns(1).Caption = QStringLiteral("数量");
        grid.Columns(1).Sum = true;
        grid.SetSumCol(0);
    }

    std::vector<GridRowLayout> Page(int page, int pageCount, bool turned = false)
    {
        counters.RowsPerPage = DataSlotsPerPage(grid);
        counters.TimesPerPage = 1;
        counters.CurRow = (page - 1) * counters.RowsPerPage;
        counters.CurTime = page - 1;
        return LayoutGridRows(grid, counters, *host, page, pageCount, turned);
    }

    static QString Kinds(const std::vector<GridRowLayout>& rows)
    {
        QString kinds;
        for (const GridRowLayout& r : rows)
            kinds += QLatin1Char("HDSTBC"[static_cast<int>(r.kind)]);
        return kinds;
    }

    GridRecs grids;
    StringGrid* host = nullptr;
    TptGrid grid;
    ItemCounters counters;
};

} // namespace

TEST_F(GridRowsTest, EndsFullPagesWithThePageSumAndTheLastWithSumAndTotal)
{
    const int pages = 3; // Ceil(21 ÷ 8): the total needs a row of its own
    const auto p1 = Page(1, pages);
    EXPECT_EQ(QStringLiteral("HDDDDDDDDS"), Kinds(p1));
    EXPECT_EQ(QStringLiteral("品名"), p1[0].texts.at(0));
    EXPECT_EQ(QStringLiteral("品名1"), p1[1].texts.at(0));
    // 1 + 2 + … + 8
    EXPECT_EQ((QStringList{QStringLiteral("本页小计"), QStringLiteral("36")}), p1[9].texts);

    const auto p2 = Page(2, pages);
    EXPECT_EQ(QStringLiteral("HDDDDDDDDS"), Kinds(p2));
    EXPECT_EQ(QStringLiteral("9"), p2[1].texts.at(1));
    EXPECT_EQ(QStringLiteral("100"), p2[9].texts.at(1)); // 9 + … + 16

    const auto p3 = Page(3, pages);
    EXPECT_EQ(QStringLiteral("HDDDDST"), Kinds(p3));
    EXPECT_EQ(QStringLiteral("20"), p3[4].texts.at(1));
    EXPECT_EQ(QStringLiteral("74"), p3[5].texts.at(1)); // 17 + … + 20
    EXPECT_EQ((QStringList{QStringLiteral("合计"), QStringLiteral("210")}), p3[6].texts);
}

TEST_F(GridRowsTest, FillsTheLastPageWithEmptyRowsWhenAsked)
{
    grid.SetFullnull(true);
    const auto p3 = Page(3, 3);
    EXPECT_EQ(QStringLiteral("HDDDDSTDDD"), Kinds(p3));
    EXPECT_EQ((QStringList{QString(), QString()}), p3[9].texts);
}

TEST_F(GridRowsTest, StopsAfterTheLastDataRowWithoutSumsOrTotals)
{
    grid.SetShowSum(false);
    grid.SetShowTotal(false);
    // 9 slots: page 3 of Ceil(20 ÷ 9) holds rows 19 and 20
    const auto p3 = Page(3, 3);
    EXPECT_EQ(QStringLiteral("HDD"), Kinds(p3));
    EXPECT_EQ(QStringLiteral("20"), p3[2].texts.at(1));
}

TEST_F(GridRowsTest, PrintsEmptyRowsOnPagesBeyondItsOwnData)
{
    grid.SetShowSum(false);
    grid.SetShowTotal(false);
    // another item makes 5 pages; page 4 is past the grid's rows
    const auto p4 = Page(4, 5);
    EXPECT_EQ(QStringLiteral("HDDDDDDDDD"), Kinds(p4));
    for (std::size_t r = 1; r < p4.size(); ++r)
        EXPECT_EQ((QStringList{QString(), QString()}), p4[r].texts);
}

TEST_F(GridRowsTest, WritesNumbersFormattedByPrecisionBackIntoTheHostGrid)
{
    host->SetCells(0, 1, QStringLiteral("3.14159"));
    host->SetCells(0, 2, QStringLiteral("一件"));
    grid.Columns(1).Precision = 2;
    const auto p1 = Page(1, 3);
    EXPECT_EQ(QStringLiteral("3.14"), p1[1].texts.at(1));
    EXPECT_EQ(QStringLiteral("3.14"), host->Cells(0, 1));
    EXPECT_EQ(QStringLiteral("一件"), p1[2].texts.at(1)); // not a number: as it is
    EXPECT_EQ(QStringLiteral("一件"), host->Cells(0, 2));
    EXPECT_EQ(QStringLiteral("3.00"), p1[3].texts.at(1));
    // page sums take the column's precision: 3.14 + 0 + 3 + … + 8
    EXPECT_EQ(QStringLiteral("36.14"), p1[9].texts.at(1));
}

TEST_F(GridRowsTest, GivesTheHeaderOnlyWhenThereIsNoDataSlot)
{
    grid.SetRowCount(2);
    const auto rows = Page(1, 1);
    EXPECT_EQ(QStringLiteral("H"), Kinds(rows));
    grid.SetRowCount(0);
    EXPECT_TRUE(Page(1, 1).empty());
}

TEST_F(GridRowsTest, TurnedGridsDrawTheSumAsSoonAsTheDataEnds)
{
    // At 90° the page-sum row follows the last data row on any page, and the
    // total follows the page sum.
    const auto p3 = Page(3, 3, true);
    EXPECT_EQ(QStringLiteral("HDDDDST"), Kinds(p3));
    const auto p1 = Page(1, 3, true);
    EXPECT_EQ(QStringLiteral("HDDDDDDDDS"), Kinds(p1));
}

TEST_F(GridRowsTest, SumColShowsTheTextsInTheColumnItNames)
{
    grid.SetSumCol(1);
    const auto p3 = Page(3, 3);
    EXPECT_EQ((QStringList{QString(), QStringLiteral("本页小计")}), p3[5].texts);
    EXPECT_EQ((QStringList{QString(), QStringLiteral("合计")}), p3[6].texts);
}

namespace {

// The kinds of a page's rows: header, data, page sum, total, brought and
// carried forward.
QString KindsOf(const std::vector<GridRowLayout>& rows)
{
    QString kinds;
    for (const GridRowLayout& r : rows)
        kinds += QLatin1Char("HDSTBC"[static_cast<int>(r.kind)]);
    return kinds;
}

// The figure of a row in the summed column, or NaN when there is none.
double Figure(const std::vector<GridRowLayout>& rows, QChar kind)
{
    const QString kinds = KindsOf(rows);
    const auto at = kinds.indexOf(kind);
    if (at < 0)
        return std::nan("");
    return rows[static_cast<std::size_t>(at)].texts.at(1).toDouble();
}

} // namespace

// Carried-forward lines through a whole report drawn as preview and printing
// draw it: a grid of 10 rows (header, 8 slots, page sum) with a total and
// "过次页"/"承前页" lines over 19 rows takes three pages of 7, 6 and 6 rows,
// and every page's lines add up: brought forward + page sum = carried
// forward, and on the last page = the grand total.
TEST(CarriedForwardTest, RunningTotalsOnEveryPageAddUpToTheGrandTotal)
{
    struct Case {
        const char* name;
        QStringList amounts; // one per data row
        int precision;
        bool turned;
    };
    QStringList whole;
    QStringList cents;
    for (int i = 1; i <= 19; ++i) {
        whole << QString::number(i);
        // Halves of a cent round up on every row, as each page shows it.
        cents << QStringLiteral("%1.005").arg(i * 7);
    }
    const Case cases[] = {
        {"whole numbers", whole, -1, false},
        {"whole numbers, grid turned by 90°", whole, -1, true},
        {"amounts shown to the cent", cents, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QStringList> table = {{QStringLiteral("名称"), QStringLiteral("金额")}};
        for (int i = 0; i < c.amounts.size(); ++i)
            table.push_back({QStringLiteral("品名%1").arg(i + 1), c.amounts.at(i)});
        GridRecs grids;
        StringGrid& host = AddGridRows(grids, QStringLiteral("明细"), table);
        TprintScene scene(QString(), 210, 297);
        auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
        grid->SetGrid(QStringLiteral("明细"));
        grid->SetRowCount(10);
        grid->SetShowSum(true);
        grid->SetShowTotal(true);
        grid->SetCarryForward(true);
        grid->SetColCount(2);
        grid->Columns(0).Field = QStringLiteral("名称");
        grid->Columns(1).Field = QStringLiteral("金额");
        grid->Columns(1).Sum = true;
        grid->Columns(1).Precision = c.precision;
        grid->SetSumCol(0);
        if (c.turned)
            grid->SetAngle(ad090);

        RenderState state;
        state.SetPageCount(PageCount(scene, grids));
        ASSERT_EQ(3, state.PageCount());
        PrepareCounters(scene, grids, state);
        std::vector<std::vector<GridRowLayout>> pages;
        for (int page = 1; page <= 3; ++page) {
            SetPage(scene, page, state);
            pages.push_back(LayoutGridRows(*grid, state.Counters(*grid), host, page, 3, c.turned));
        }
        EXPECT_EQ(QStringLiteral("HDDDDDDDSC"), KindsOf(pages[0]));
        EXPECT_EQ(QStringLiteral("HBDDDDDDSC"), KindsOf(pages[1]));
        EXPECT_EQ(QStringLiteral("HBDDDDDDST"), KindsOf(pages[2]));
        EXPECT_EQ(QStringLiteral("过次页"), pages[0][9].texts.at(0));
        EXPECT_EQ(QStringLiteral("承前页"), pages[1][1].texts.at(0));
        // Rows follow on without a gap or a repeat: 8 opens page 2, 14 page 3.
        EXPECT_EQ(QStringLiteral("品名8"), pages[1][2].texts.at(0));
        EXPECT_EQ(QStringLiteral("品名14"), pages[2][2].texts.at(0));

        EXPECT_DOUBLE_EQ(Figure(pages[0], u'S'), Figure(pages[0], u'C'));
        for (int p = 1; p < 3; ++p) {
            SCOPED_TRACE(p + 1);
            EXPECT_DOUBLE_EQ(Figure(pages[static_cast<std::size_t>(p) - 1], u'C'),
                             Figure(pages[static_cast<std::size_t>(p)], u'B'));
        }
        EXPECT_NEAR(Figure(pages[1], u'B') + Figure(pages[1], u'S'), Figure(pages[1], u'C'), 1e-9);
        EXPECT_NEAR(Figure(pages[2], u'B') + Figure(pages[2], u'S'), Figure(pages[2], u'T'), 1e-9);
        if (c.precision == -1) {
            EXPECT_EQ(QStringLiteral("28"), pages[0][9].texts.at(1)); // 1 + … + 7
            EXPECT_EQ(QStringLiteral("91"), pages[1][9].texts.at(1)); // 1 + … + 13
            EXPECT_EQ(QStringLiteral("190"), pages[2][9].texts.at(1));
        } else {
            // 7.01 + 14.01 + … + 49.01
            EXPECT_EQ(QStringLiteral("196.07"), pages[0][9].texts.at(1));
        }
        // The figures are the same whichever page is drawn first.
        SetPage(scene, 2, state);
        EXPECT_EQ(pages[1][1].texts,
                  LayoutGridRows(*grid, state.Counters(*grid), host, 2, 3, c.turned)[1].texts);
    }
}

TEST(CarriedForwardTest, NeedsThreeDataSlotsAPage)
{
    // Header and page sum around two slots: the lines would leave no room
    // for data, so the grid pages as it would without them.
    GridRecs grids;
    StringGrid& host = AddNumberedGrid(grids, QStringLiteral("明细"), 5);
    TprintScene scene(QString(), 210, 297);
    auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
    grid->SetGrid(QStringLiteral("明细"));
    grid->SetRowCount(4);
    grid->SetShowSum(true);
    grid->SetCarryForward(true);
    grid->SetColCount(1);
    grid->Columns(0).Field = QStringLiteral("数量");
    EXPECT_FALSE(CarriesForward(*grid));
    RenderState state;
    state.SetPageCount(PageCount(scene, grids));
    EXPECT_EQ(3, state.PageCount());
    PrepareCounters(scene, grids, state);
    SetPage(scene, 2, state);
    EXPECT_EQ(QStringLiteral("HDDS"),
              KindsOf(LayoutGridRows(*grid, state.Counters(*grid), host, 2, 3, false)));
}

TEST(CarriedForwardTest, CountsThePagesTheLinesLeaveRoomFor)
{
    // 8 data slots a page: 7 on the first and the last page, 6 between.
    struct Case {
        int rows;
        int pages;
    };
    const Case cases[] = {{0, 1}, {8, 1}, {9, 2}, {14, 2}, {15, 3}, {20, 3}, {21, 4}, {26, 4}};
    TptGrid grid;
    grid.SetRowCount(10);
    grid.SetShowSum(true);
    grid.SetCarryForward(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(c.pages, GridPages(grid, c.rows));
    }
    grid.SetCarryForward(false);
    EXPECT_EQ(3, GridPages(grid, 21)); // without the lines: Ceil(21 ÷ 8)
}
