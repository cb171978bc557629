// The layout rules of the printouts: how the blocks of a page are arranged
// and how a cell is split into its two lines.
#include "render/TimetablePrintout_p.h"

#include <gtest/gtest.h>

namespace corvex::printout {

inline void PrintTo(const BlockGrid& g, std::ostream* os)
{
    *os << g.columns << " columns x " << g.rows << " rows";
}

namespace {

using namespace Qt::StringLiterals;

TEST(PrintoutLayoutTest, BlocksAreArrangedToShowThemLargest)
{
    // The body of an A4 portrait page in millimetres, and the proportions
    // of a week of five days and seven periods.
    const QSizeF portrait(186, 239);
    const QSizeF landscape(257, 170);
    const QSizeF week(5.5, 5.25);
    struct Case {
        const char* name;
        int perPage;
        QSizeF area;
        QSizeF natural;
        double gap;
        BlockGrid expected;
    } cases[] = {
        {"one a page", 1, portrait, week, 6, {1, 1}},
        {"none a page counts as one", 0, portrait, week, 6, {1, 1}},
        {"two stand one under the other", 2, portrait, week, 6, {1, 2}},
        // Two columns of two would show them a little larger, with a place
        // left empty; three under each other fill the page.
        {"three stand one under the other", 3, portrait, week, 6, {1, 3}},
        {"four in two columns", 4, portrait, week, 6, {2, 2}},
        {"six in two columns of three", 6, portrait, week, 6, {2, 3}},
        {"two side by side across a landscape page", 2, landscape, week, 6, {2, 1}},
        {"squares: four in a square", 4, QSizeF(100, 100), QSizeF(1, 1), 0, {2, 2}},
        {"squares: a tie goes to fewer columns", 2, QSizeF(100, 100), QSizeF(1, 1), 0, {1, 2}},
        {"an area too small for any gap", 3, QSizeF(4, 4), QSizeF(1, 1), 5, {1, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(chooseBlockGrid(c.perPage, c.area, c.natural, c.gap), c.expected);
    }
}

TEST(PrintoutLayoutTest, ACellIsSplitAtItsFirstBlank)
{
    struct Case {
        QString cell;
        QString first;
        QString second;
    } cases[] = {
        {u"语文 王芳"_s, u"语文"_s, u"王芳"_s},
        {u"初一1 语文"_s, u"初一1"_s, u"语文"_s},
        {u"班会"_s, u"班会"_s, {}},
        {u" 语文  欧阳明 "_s, u"语文"_s, u"欧阳明"_s},
        {{}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell.toStdString());
        const CellLines lines = splitCell(c.cell);
        EXPECT_EQ(lines.first, c.first);
        EXPECT_EQ(lines.second, c.second);
    }
}

} // namespace
} // namespace corvex::printout
