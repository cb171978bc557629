#include "spreadsheet/CellReference.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

TEST(CellReferenceTest, NamesAndPositionsConvertBothWays)
{
    struct Case {
        const char* name;
        int row;
        int column;
    };
    const Case cases[] = {
        {"A1", 1, 1},
        {"H9", 9, 8},
        {"Z3", 3, 26},
        {"AA3", 3, 27},
        {"AZ10", 10, 52},
        {"BA2", 2, 53},
        {"XFD1048576", 1048576, 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cellName(c.row, c.column), QString::fromLatin1(c.name));
        const auto pos = parseCellName(QString::fromLatin1(c.name));
        ASSERT_TRUE(pos.has_value());
        EXPECT_EQ(pos->row, c.row);
        EXPECT_EQ(pos->column, c.column);
    }
    EXPECT_EQ(parseCellName(u"ab12"_s), (CellPosition{12, 28}));
}

TEST(CellReferenceTest, RejectsWhatIsNoCellOfASheet)
{
    for (const char* text : {"", "A", "12", "A0", "XFE1", "A1048577", "A1B", "$A$1", " A1",
                             "AAAAA1", "A-1", "A99999999999"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseCellName(QString::fromLatin1(text)).has_value());
    }
    EXPECT_EQ(columnLetters(0), QString());
    EXPECT_EQ(columnLetters(16385), QString());
}

TEST(CellReferenceTest, RangesReadWithCornersInAnyOrder)
{
    EXPECT_EQ(parseCellRange(u"A2:H8"_s), (CellRange{2, 1, 8, 8}));
    EXPECT_EQ(parseCellRange(u"H8:A2"_s), (CellRange{2, 1, 8, 8}));
    EXPECT_EQ(parseCellRange(u"C3"_s), (CellRange{3, 3, 3, 3}));
    EXPECT_FALSE(parseCellRange(u"A2:"_s).has_value());
    EXPECT_FALSE(parseCellRange(u"A2:H8:K9"_s).has_value());
}

} // namespace
} // namespace corvex
