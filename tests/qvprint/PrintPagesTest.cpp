#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "model/TptText.h"
#include "render/PrintPages.h"
#include "render/RenderContext.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// A report of four pages: 30 data rows over 8 slots.
class PrintPagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddNumberedGrid(grids, QStringLiteral("明细"), 30);
        auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
        PlaceMm(*grid, 0, 0, 50, 50);
        grid->SetGrid(QStringLiteral("明细"));
        grid->SetShowSum(true);
        context.grids = &grids;
    }

    PrintedPages Print(const PrintRange& range, int* newPages = nullptr)
    {
        QImage image = WhiteImage(100, 100, 2);
        QPainter painter(&image);
        int calls = 0;
        auto pages = PrintPages(
            scene, context, painter, QRect(0, 0, 100, 100),
            [&calls] {
                ++calls;
                return true;
            },
            range);
        if (newPages)
            *newPages = calls;
        return pages;
    }

    GridRecs grids;
    RenderContext context;
    TprintScene scene{QString(), 210, 297};
};

} // namespace

TEST_F(PrintPagesTest, PrintsTheChosenPagesOfTheRange)
{
    struct Case {
        const char* name;
        PrintRange range;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"every page", {0, 0, 100, 0}, {1, 2, 3, 4}},
        {"range beyond the last page", {2, 5, 100, 0}, {2, 3, 4}},
        {"range from page 0", {0, 2, 100, 0}, {1, 2}},
        {"odd pages", {1, 4, 100, 1}, {1, 3}},
        {"even pages", {1, 5, 100, 2}, {2, 4}},
        {"current page", {3, 3, 100, 0}, {3}},
        {"an empty range", {3, 2, 100, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PrintedPages printed = Print(c.range);
        EXPECT_EQ(c.pages, printed.pages);
        EXPECT_EQ(4, printed.pageCount);
    }
}

TEST_F(PrintPagesTest, StartsANewPageBeforeEveryPrintedPageButTheFirst)
{
    int newPages = 0;
    EXPECT_EQ((std::vector<int>{2, 4}), Print({1, 5, 100, 2}, &newPages).pages);
    EXPECT_EQ(1, newPages);
}

TEST_F(PrintPagesTest, DrawsAtTheScaleFromThePrintableAreasCorner)
{
    scene.Item(0).SetTransparent(false);
    scene.Item(0).SetBrush(TBrush{clBlack});
    auto inkAt = [&](double scale) {
        QImage image = WhiteImage(300, 300, 2);
        QPainter painter(&image);
        PrintPages(scene, context, painter, QRect(0, 0, 300, 300), nullptr, {1, 1, scale, 0});
        painter.end();
        return InkBounds(image);
    };
    const QRect full = inkAt(100);
    const QRect half = inkAt(50);
    EXPECT_NEAR(100, full.width(), 2); // 50 mm at two pixels per millimetre
    EXPECT_NEAR(50, half.width(), 2);
    EXPECT_NEAR(0, half.left(), 1);
}

TEST(ChosenPagesTest, ClampsTheRangeAndKeepsTheOddOrEvenPages)
{
    struct Case {
        const char* name;
        PrintRange range;
        int pageCount;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {"no range: every page", {0, 0, 100, 0}, 4, {1, 2, 3, 4}},
        {"2 to 5 of 4 pages", {2, 5, 100, 0}, 4, {2, 3, 4}},
        {"even pages of 1 to 5", {1, 5, 100, 2}, 5, {2, 4}},
        {"odd pages of 2 to 5", {2, 5, 100, 1}, 5, {3, 5}},
        {"a negative first page starts at 1", {-3, 2, 100, 0}, 4, {1, 2}},
        {"a first page with no last page prints nothing", {3, 0, 100, 0}, 4, {}},
        {"a range past the end", {6, 9, 100, 0}, 4, {}},
        {"the last page before the first", {3, 2, 100, 0}, 4, {}},
        {"even pages of a one-page report", {0, 0, 100, 2}, 1, {}},
        {"a report without pages", {0, 0, 100, 0}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.pages, ChosenPages(c.range, c.pageCount));
    }
}
