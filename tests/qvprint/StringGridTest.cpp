/*
 * Tests StringGrid: per-column format lines that change values written into data cells, the fixed
 * first row and column that are always stored as written, the minimum size of one row and column,
 * ignoring writes outside the grid, and a very large, mostly empty grid. SetCells and Cells take
 * the column before the row.
 */
#include "TestSupport.h"

#include "grid/StringGrid.h"

#include <gtest/gtest.h>

using namespace qvp;

// The i-th line given to SetColProperty belongs to column i; here column 0 gets none and column 1
// gets the case's line. Text that is not a number counts as zero, and 2.675 becomes 2.68, whereas
// plain binary double formatting gives 2.67.
TEST(ColPropertyTest, FormatsValuesWrittenIntoDataCells)
{
    struct Case {
        const char* name;
        QString line;
        QString written;
        QString stored;
    };
    const Case cases[] = {
        {"two decimals", QStringLiteral("2"), QStringLiteral("3.14159"), QStringLiteral("3.14")},
        {"two decimals of text", QStringLiteral("2"), QStringLiteral("abc"),
         QStringLiteral("0.00")},
        {"two decimals round half up", QStringLiteral("2"), QStringLiteral("2.675"),
         QStringLiteral("2.68")},
        {"no decimals", QStringLiteral("0"), QStringLiteral("3.6"), QStringLiteral("4")},
        {"shortest number", QStringLiteral("N"), QStringLiteral("12.50"), QStringLiteral("12.5")},
        {"shortest number, lower case", QStringLiteral("n"), QStringLiteral(" 7 "),
         QStringLiteral("7")},
        {"shortest number of text", QStringLiteral("N"), QStringLiteral("x"), QStringLiteral("0")},
        {"any other line", QStringLiteral("text"), QStringLiteral("3.14159"),
         QStringLiteral("3.14159")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Three by three, so cell (1, 1) is a data cell, outside the fixed first row and column.
        StringGrid grid(3, 3);
        grid.SetColProperty({QString(), c.line});
        grid.SetCells(1, 1, c.written);
        EXPECT_EQ(c.stored, grid.Cells(1, 1));
    }
}

TEST(ColPropertyTest, LeavesFixedCellsAndColumnsWithoutALineVerbatim)
{
    StringGrid grid(3, 3);
    // Column 0 has a line but is fixed; column 1 has a line but row 0 is fixed; column 2 has no
    // line.
    grid.SetColProperty({QStringLiteral("2"), QStringLiteral("2")});
    grid.SetCells(1, 0, QStringLiteral("3.14159")); // fixed row
    grid.SetCells(0, 1, QStringLiteral("3.14159")); // fixed column
    grid.SetCells(2, 1, QStringLiteral("3.14159")); // no line for column 2
    EXPECT_EQ(QStringLiteral("3.14159"), grid.Cells(1, 0));
    EXPECT_EQ(QStringLiteral("3.14159"), grid.Cells(0, 1));
    EXPECT_EQ(QStringLiteral("3.14159"), grid.Cells(2, 1));
}

TEST(StringGridTest, KeepsAtLeastOneRowAndColumnAndIgnoresCellsOutside)
{
    // Zero and negative sizes both become one.
    StringGrid grid(0, -3);
    EXPECT_EQ(1, grid.RowCount());
    EXPECT_EQ(1, grid.ColCount());
    grid.SetRowCount(2);
    grid.SetColCount(2);
    grid.SetCells(1, 1, QStringLiteral("x"));
    // Column 2 is past the two columns, and row -1 is before the first; both writes are dropped
    // without error.
    grid.SetCells(2, 1, QStringLiteral("outside"));
    grid.SetCells(-1, 0, QStringLiteral("outside"));
    EXPECT_EQ(QStringLiteral("x"), grid.Cells(1, 1));
    EXPECT_TRUE(grid.Cells(2, 1).isEmpty());
    grid.SetColCount(1);
    grid.SetColCount(2);
    // Shrinking to one column discards column 1's contents, so growing again does not restore "x".
    EXPECT_TRUE(grid.Cells(1, 1).isEmpty()); // dropped columns come back empty
}

TEST(StringGridTest, HoldsLargeMostlyEmptyGrids)
{
    // A million rows by a thousand columns is a billion cells; one value is set at the far corner
    // and an unset cell reads as empty.
    StringGrid grid(1'000'000, 1000);
    grid.SetCells(999, 999'999, QStringLiteral("last"));
    EXPECT_EQ(QStringLiteral("last"), grid.Cells(999, 999'999));
    EXPECT_TRUE(grid.Cells(5, 5).isEmpty());
}
