#include "TestSupport.h"

#include "model/TptGrid.h"
#include "render/GridRows.h"
#include "render/Pagination.h"
#include "render/RenderState.h"

#include <gtest/gtest.h>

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
            kinds += QLatin1Char("HDST"[static_cast<int>(r.kind)]);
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
