/*
 * Checks page printing in four areas: PrintPages over a scene whose one grid shows 30 numbered
 * rows with a sum, ChosenPages on its own, LabelPlace for every arrangement, and label sheets both
 * written to PDF and drawn into an image. PrintRange is given as first page, last page, scale
 * percent and a page filter, where 0 keeps all pages, 1 odd pages and 2 even pages. Drawing goes
 * to white images at two pixels per millimetre whose inked area is measured. The PDF case reads
 * page size and text back and is skipped when the PDF tools are absent.
 */
#include "PdfReadback.h"
#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "model/TptText.h"
#include "print/PdfExport.h"
#include "render/Pagination.h"
#include "render/PrintPages.h"
#include "render/RenderContext.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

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
        // A 50 mm square at the top-left corner of the page, showing the grid with its sum.
        PlaceMm(*grid, 0, 0, 50, 50);
        grid->SetGrid(QStringLiteral("明细"));
        grid->SetShowSum(true);
        context.grids = &grids;
    }

    // Draws into a 100 by 100 image and counts calls to the new-page callback, which returns true
    // to let printing go on.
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
    // With 4 pages, last page 5 is cut to 4, first page 0 starts at 1, and a last page before the
    // first prints nothing; pageCount stays 4 whatever the range.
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
    // Pages 2 and 4 are printed, and only the step between them asks for a new page, so the
    // callback runs once.
    EXPECT_EQ((std::vector<int>{2, 4}), Print({1, 5, 100, 2}, &newPages).pages);
    EXPECT_EQ(1, newPages);
}

TEST_F(PrintPagesTest, DrawsAtTheScaleFromThePrintableAreasCorner)
{
    // Filled in black, so the whole 50 mm square shows as ink.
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
    // At 50% the square is 25 mm, or 50 pixels, and still starts at the printable area's left
    // edge.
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
    // 0 to 0 stands for every page, but a first page of 3 with last 0 gives none, so a last page
    // of 0 means all only when the first is 0 too.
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

TEST(LabelPlaceTest, FillsTheSheetFromTheCornerInTheDirectionArranged)
{
    // 3 across, 2 down: where labels 0, 1 and 3 go.
    struct Case {
        int arrange;
        QPoint first;
        QPoint second;
        QPoint fourth;
    };
    const Case cases[] = {
        {0, {0, 0}, {1, 0}, {0, 1}}, // 左上角往右
        {1, {0, 0}, {0, 1}, {1, 1}}, // 左上角往下
        {2, {2, 0}, {1, 0}, {2, 1}}, // 右上角往左
        {3, {2, 0}, {2, 1}, {1, 1}}, // 右上角往下
        {4, {0, 1}, {1, 1}, {0, 0}}, // 左下角往右
        {5, {0, 1}, {0, 0}, {1, 0}}, // 左下角往上
        {6, {2, 1}, {1, 1}, {2, 0}}, // 右下角往左
        {7, {2, 1}, {2, 0}, {1, 0}}, // 右下角往上
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrange);
        // LabelPlace takes a label's index on the sheet, the labels across, the labels down and
        // the arrangement, and returns the label's column and row.
        EXPECT_EQ(c.first, LabelPlace(0, 3, 2, c.arrange));
        EXPECT_EQ(c.second, LabelPlace(1, 3, 2, c.arrange));
        EXPECT_EQ(c.fourth, LabelPlace(3, 3, 2, c.arrange));
        // The six labels take the six places.
        QList<QPoint> places;
        for (int i = 0; i < 6; ++i)
            places << LabelPlace(i, 3, 2, c.arrange);
        // Each of the 3 × 2 places must occur exactly once, so every arrangement reorders the same
        // six places.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(1, places.count(QPoint(i % 3, i / 3)));
    }
}

namespace {

// A label of 60 × 30 mm showing its data row's "数量" (the row's number), one
// label per data row, on sheets of `across` × `down` labels.
struct LabelSheet {
    GridRecs grids;
    RenderContext context;
    TprintScene scene{QString(), 60, 30};

    LabelSheet(int rows, int across, int down, int arrange)
    {
        AddNumberedGrid(grids, QStringLiteral("标签"), rows);
        auto* text = &scene.AddItem(std::make_unique<TptText>());
        PlaceMm(*text, 5, 5, 50, 20);
        text->SetTextSource(tsData);
        text->SetGrid(QStringLiteral("标签"));
        text->SetField(QStringLiteral("数量"));
        text->SetDisplayMode(1);
        scene.SetLabels(across, down, arrange);
        context.grids = &grids;
    }
};

// The numbers a page's text shows, in reading order.
QList<int> NumbersOf(const QString& text)
{
    QList<int> numbers;
    // Static, so the pattern is compiled once for all calls.
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(text); it.hasNext();)
        numbers << it.next().captured().toInt();
    return numbers;
}

} // namespace

TEST(LabelSheetTest, PutsConsecutiveRowsOnEverySheetOfLabels)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    // 3 × 4 labels a sheet, 30 rows: 3 sheets, row 13 first on sheet 2.
    LabelSheet labels(30, 3, 4, 0);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("labels.pdf"));
    const Result<int> written = RenderToPdf(labels.scene, labels.context, pdf);
    ASSERT_TRUE(written.Ok());
    EXPECT_EQ(3, written.Value());
    const PdfInfo info = ReadPdfInfo(pdf);
    EXPECT_EQ(3, info.pages);
    // A sheet of 180 × 120 mm, in points.
    EXPECT_NEAR(180 / 25.4 * 72, info.pageSize.width(), 1);
    EXPECT_NEAR(120 / 25.4 * 72, info.pageSize.height(), 1);
    const QStringList pages = ReadPdfPageTexts(pdf);
    ASSERT_EQ(3, pages.size());
    QList<int> second = NumbersOf(pages.at(1));
    ASSERT_FALSE(second.isEmpty());
    // Arrangement 0 starts at the top-left, so the sheet's first number in text order is its
    // lowest row.
    EXPECT_EQ(13, second.first());
    // Sorted before comparing, since only the first number's position in the text is checked.
    std::sort(second.begin(), second.end());
    EXPECT_EQ((QList<int>{13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24}), second);
    QList<int> third = NumbersOf(pages.at(2));
    std::sort(third.begin(), third.end());
    EXPECT_EQ((QList<int>{25, 26, 27, 28, 29, 30}), third);
}

TEST(LabelSheetTest, PrintsSheetsAndDrawsEveryLabelInItsPlace)
{
    // 2 × 2 labels of 60 × 30 mm, 5 rows, filled down first from the
    // top-right corner: sheet 2 holds label 5 alone, in the top-right place.
    LabelSheet labels(5, 2, 2, 3);
    labels.scene.Item(0).SetTransparent(false);
    labels.scene.Item(0).SetBrush(TBrush{clBlack});
    // 240 × 120 pixels at two per millimetre covers the 120 × 60 mm sheet.
    QImage image = WhiteImage(240, 120, 2);
    QPainter painter(&image);
    const PrintedPages printed = PrintPages(labels.scene, labels.context, painter,
                                            QRect(0, 0, 240, 120), nullptr, {2, 2, 100, 0});
    painter.end();
    EXPECT_EQ(2, printed.pageCount);
    EXPECT_EQ(std::vector<int>{2}, printed.pages);
    // The black box of 50 × 20 mm at 5 mm into the label at 60 mm.
    const QRect ink = InkBounds(image);
    // Label 5 is index 0 on sheet 2, which arrangement 3 puts in column 1: 60 mm plus the 5 mm
    // offset is 65 mm, or 130 pixels.
    EXPECT_NEAR(2 * 65, ink.left(), 2);
    EXPECT_NEAR(2 * 5, ink.top(), 2);
    EXPECT_NEAR(2 * 50, ink.width(), 2);
}
