#include "TestSupport.h"

#include "model/TptGrid.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(TptGridTest, ChangingColCountKeepsTheFirstColumnsAndAddsDefaults)
{
    TptGrid grid;
    for (int i = 0; i < 5; ++i) {
        grid.Columns(i).Field = QStringLiteral("f%1").arg(i);
        grid.Columns(i).Width = 20 + i;
        grid.Columns(i).HeadAlign = 0;
        grid.Columns(i).DataAlign = 8;
        grid.Columns(i).Precision = 2;
    }
    grid.SetColCount(3);
    EXPECT_EQ(3, grid.ColCount());
    grid.SetColCount(5);
    ASSERT_EQ(5, grid.ColCount());
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(QStringLiteral("f%1").arg(i), grid.Columns(i).Field);
        EXPECT_EQ(20 + i, grid.Columns(i).Width);
        EXPECT_EQ(2, grid.Columns(i).Precision);
    }
    for (int i = 3; i < 5; ++i) {
        SCOPED_TRACE(i);
        const TptGridColumn& c = grid.Columns(i);
        EXPECT_TRUE(c.Field.isEmpty());
        EXPECT_EQ(10, c.Width);
        EXPECT_EQ(4, c.HeadAlign);
        EXPECT_EQ(1, c.DataAlign);
        EXPECT_EQ(-1, c.Precision);
        EXPECT_FALSE(c.Sum);
        EXPECT_FALSE(c.AutoSpace);
    }
}

TEST(TptGridTest, PlacesColumnBoundariesByRelativeWidths)
{
    TptGrid grid;
    grid.SetColCount(3);
    grid.Columns(0).Width = 1;
    grid.Columns(1).Width = 2;
    grid.Columns(2).Width = 1;
    // 100 × 1/4, then 100 × 2/4; the last column ends at the far edge.
    EXPECT_EQ((std::vector<int>{10, 35, 85, 110}), grid.ColumnBoundaries(10, 100));
}

TEST(TptGridTest, PutsEveryInnerBoundaryAtTheStartWhenNoColumnHasWidth)
{
    TptGrid grid;
    grid.SetColCount(3);
    for (int i = 0; i < 3; ++i)
        grid.Columns(i).Width = 0;
    EXPECT_EQ((std::vector<int>{0, 0, 0, 90}), grid.ColumnBoundaries(0, 90));
}
