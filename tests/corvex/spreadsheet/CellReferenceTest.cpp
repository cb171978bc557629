/*
 * Checks conversion between cell names such as "H9" and one-based row and column numbers in both
 * directions. It also checks that text naming no cell is rejected, that bare row numbers are
 * parsed, and that two-cornered ranges are read. Each table of cases runs under SCOPED_TRACE, so a
 * failure reports the input that broke.
 */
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
    // The cases straddle each point where the letters gain a place: Z is 26, AA is 27, AZ is 26 +
    // 26 = 52 and BA is 53. XFD1048576 is the last cell, at column 16384 and row 1048576.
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
    // Lower-case letters are accepted: "ab" is 1 * 26 + 2 = 28.
    EXPECT_EQ(parseCellName(u"ab12"_s), (CellPosition{12, 28}));
}

TEST(CellReferenceTest, RejectsWhatIsNoCellOfASheet)
{
    // Each input breaks one rule: a missing part, row 0 or past 1048576, column XFE past 16384,
    // letters after the row, dollar signs, a leading blank, too many letters, a sign, a row too
    // long or one that would wrap, a range, or a non-ASCII letter.
    for (const char* text : {"", "A", "12", "A0", "XFE1", "A1048577", "A1B", "$A$1", " A1",
                             "AAAAA1", "A-1", "A99999999999", "A2147483649", "A1:B2",
                             "\xef\xbc\xa1"
                             "1" /* full-width A */}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseCellName(QString::fromUtf8(text)).has_value());
    }
    // Column numbers outside 1..16384 give an empty string instead of letters.
    EXPECT_EQ(columnLetters(0), QString());
    EXPECT_EQ(columnLetters(16385), QString());
}

TEST(CellReferenceTest, RowNumbersAreDigitsWithinTheSheet)
{
    struct Case {
        const char* text;
        std::optional<int> row;
    };
    // Leading zeros are allowed. Only plain ASCII digits count, with no sign, blank or exponent.
    const Case cases[] = {
        {"1", 1},
        {"1048576", 1048576},
        {"007", 7},
        {"0", std::nullopt},
        {"1048577", std::nullopt},
        {"2147483649", std::nullopt}, // would wrap to a small row in 32 bits
        {"4294967297", std::nullopt},
        {"", std::nullopt},
        {"-1", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1e3", std::nullopt},
        {"\xef\xbc\x91", std::nullopt}, // a full-width digit one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(parseRowNumber(QString::fromUtf8(c.text)), c.row);
    }
}

TEST(CellReferenceTest, RangesReadWithCornersInAnyOrder)
{
    // Either corner order gives the same range, with the smaller row and column first. A single
    // cell is read as a one-cell range.
    EXPECT_EQ(parseCellRange(u"A2:H8"_s), (CellRange{2, 1, 8, 8}));
    EXPECT_EQ(parseCellRange(u"H8:A2"_s), (CellRange{2, 1, 8, 8}));
    EXPECT_EQ(parseCellRange(u"C3"_s), (CellRange{3, 3, 3, 3}));
    // An empty second corner or a third corner makes the whole text invalid.
    EXPECT_FALSE(parseCellRange(u"A2:"_s).has_value());
    EXPECT_FALSE(parseCellRange(u"A2:H8:K9"_s).has_value());
}

} // namespace
} // namespace corvex
