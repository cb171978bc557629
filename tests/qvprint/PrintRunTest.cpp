/*
 * Tests printing from the preview window. Each test builds a PrintFixture: the sample note is
 * stored twice in a temporary SQLite store, one copy is loaded into a scene, the host grids are
 * filled, and the preview's printer output is pointed at a PDF in the temporary folder. The
 * printed file is read back with the poppler tools (page count, page size, page texts and
 * rasterised ink bounds) and compared with the expected values. A RecordingPrompter collects every
 * message, so tests can require none or an exact list. Any reaction to a modal dialog is arranged
 * with WhenModal or ClickWhenModal before the call that opens it.
 */
#include "DialogTestSupport.h"
#include "PdfReadback.h"
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "model/TprintScene.h"
#include "preview/TFrmPreview.h"
#include "print/PdfExport.h"
#include "store/SchemeStore.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// There are 72 points to the inch and 25.4 mm to the inch, so 210 mm becomes 210 × 72 / 25.4 ≈
// 595.28 points, the A4 width used in the paper-size cases.
constexpr double kPointsPerMm = 72 / 25.4;

// The sample delivery note stored as "送货单" and, on A4, as "收据", with
// `lines` goods; a preview (not shown) of "送货单" that prints into a PDF
// file of a temporary folder.
struct PrintFixture {
    // The order of steps matters. The tables must exist before any save. The same note object is
    // saved first at its own height under the sample name, and then, after SetPageHeight(297),
    // under "收据", so only the second copy is A4. The scene shown is then read back from the store
    // rather than taken from the built object, so the stored form is what gets printed.
    explicit PrintFixture(int lines)
    {
        EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        auto note = BuildDeliveryNote();
        EXPECT_TRUE(SaveScheme(file.Db(), *note, SampleModule(), SampleSchemeName()).Ok());
        note->SetPageHeight(297);
        EXPECT_TRUE(SaveScheme(file.Db(), *note, SampleModule(), QStringLiteral("收据")).Ok());
        // The grids are filled before the context points at them and before the preview is built
        // from that context; `lines` decides the page count, at ten lines a page.
        AddSampleGrids(grids, lines);
        scene = std::make_unique<TprintScene>(SampleModule(), 210, 297);
        EXPECT_TRUE(LoadScheme(file.Db(), *scene, SampleModule(), SampleSchemeName()).Ok());
        context.grids = &grids;
        context.connection = PrintConnection{file.ConnectionName(), 0};
        // A fixed time makes any text that depends on the clock the same on every run.
        context.now = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        preview = std::make_unique<TFrmPreview>(context, prompter);
        preview->SetScene(scene.get());
        // Every print in these tests lands in this PDF unless a test changes or clears the output
        // file.
        preview->SetPrintOutputFile(Pdf());
    }

    QString Pdf() const { return file.Folder() + QStringLiteral("/printed.pdf"); }
    // The page numbers printed, "page/count" as "第n页 共m页" of every page
    // says.
    QStringList PrintedPageLines() const
    {
        // For each page text, the page and count captured from "第n页 共m页" are joined as "n/m", so
        // "第2页 共4页" gives "2/4". A page without the pattern adds an empty string, which keeps the
        // list as long as the PDF and makes a missing number show up as a mismatch.
        static const QRegularExpression number(QStringLiteral("第(\\d+)页 共(\\d+)页"));
        QStringList lines;
        for (const QString& text : ReadPdfPageTexts(Pdf())) {
            const QRegularExpressionMatch m = number.match(text);
            lines << (m.hasMatch() ? m.captured(1) + QLatin1Char('/') + m.captured(2) : QString());
        }
        return lines;
    }

    SqliteFile file;
    GridRecs grids;
    RenderContext context;
    RecordingPrompter prompter;
    std::unique_ptr<TprintScene> scene;
    std::unique_ptr<TFrmPreview> preview;
};

// Builds the expected "page/count" list; PageLines({2, 4}, 5) gives {"2/5", "4/5"}.
QStringList PageLines(std::initializer_list<int> pages, int count)
{
    QStringList lines;
    for (const int page : pages)
        lines << QStringLiteral("%1/%2").arg(page).arg(count);
    return lines;
}

} // namespace

TEST(PrintRunTest, PrintsTheChosenPagesWithoutABlankPageBeforeThem)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdfinfo, pdftotext and pdftoppm (poppler-utils) are needed";
    // lines sets the data size, pageCount is the page count that data must give, first/last and
    // pagesKind go to PrintPages, and printed holds the expected page lines in order. The cases
    // show that pagesKind 0 prints every page of the range, 1 the odd pages and 2 the even ones,
    // and that first = last = 0 covers every page.
    struct Case {
        const char* name;
        int lines;
        int pageCount;
        int first;
        int last;
        int pagesKind;
        QStringList printed;
    };
    const Case cases[] = {
        {"2 to 5 of 4 pages", 35, 4, 2, 5, 0, PageLines({2, 3, 4}, 4)},
        {"even pages of 1 to 5", 45, 5, 1, 5, 2, PageLines({2, 4}, 5)},
        {"odd pages of every page", 45, 5, 0, 0, 1, PageLines({1, 3, 5}, 5)},
        {"one page", 35, 4, 3, 3, 0, PageLines({3}, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f(c.lines);
        // Checked first, so a change in pagination is reported as such and not as a wrong page
        // selection.
        ASSERT_EQ(c.pageCount, f.preview->PageCount());
        const Outcome printed =
            f.preview->PrintPages(c.first, c.last, QString(), 100, c.pagesKind, 1);
        ASSERT_TRUE(printed.Ok()) << printed.Text().toStdString();
        // The PDF holds exactly as many pages as pages chosen, so no blank page was emitted before
        // the first chosen one.
        EXPECT_EQ(c.printed.size(), ReadPdfInfo(f.Pdf()).pages);
        EXPECT_EQ(c.printed, f.PrintedPageLines());
        EXPECT_TRUE(f.prompter.Messages().empty());
    }
}

TEST(PrintRunTest, ThePaperIsAStandardFormOfTheSchemesSizeOrACustomOne)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdfinfo, pdftotext and pdftoppm (poppler-utils) are needed";
    struct Case {
        const char* name;
        double width;
        double height;
        QSizeF points;
    };
    const Case cases[] = {
        {"A4", 210, 297, QSizeF(595.28, 841.89)},
        {"half a millimetre wider: custom", 210.5, 297, QSizeF(210.5, 297) * kPointsPerMm},
        {"the sample's own size", 210, 215, QSizeF(210, 215) * kPointsPerMm},
        {"A4 turned", 297, 210, QSizeF(841.89, 595.28)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintFixture f(5);
        // The preview was given this scene's pointer, so the size set here is the one used by the
        // print below.
        f.scene->SetPageWidth(c.width);
        f.scene->SetPageHeight(c.height);
        ASSERT_TRUE(f.preview->PrintPages(0, 0, QString(), 100, 0, 1).Ok());
        const PdfInfo info = ReadPdfInfo(f.Pdf());
        // A standard size is written in whole points.
        EXPECT_NEAR(c.points.width(), info.pageSize.width(), 0.5);
        EXPECT_NEAR(c.points.height(), info.pageSize.height(), 0.5);
    }
}

TEST(PrintRunTest, AtHalfScaleEveryPageIsDrawnHalfSizeFromTheTopLeftCorner)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdfinfo, pdftotext and pdftoppm (poppler-utils) are needed";
    // Prints the 25-line note (3 pages) at the given scale and rasterises each page at 72 dpi, one
    // pixel per point. It returns the ink bounding box of each page.
    auto inkAt = [](double scale) {
        PrintFixture f(25);
        EXPECT_TRUE(f.preview->PrintPages(0, 0, QString(), scale, 0, 1).Ok());
        EXPECT_EQ(3, ReadPdfInfo(f.Pdf()).pages);
        std::vector<QRect> ink;
        for (int page = 1; page <= 3; ++page)
            ink.push_back(InkBounds(RasterPdfPage(f.Pdf(), page, 72)));
        return ink;
    };
    const std::vector<QRect> full = inkAt(100);
    const std::vector<QRect> half = inkAt(50);
    // The full-size run checked its page count inside inkAt; here the half-size run must also give
    // three boxes before they are indexed.
    ASSERT_EQ(3u, half.size());
    for (std::size_t i = 0; i < full.size(); ++i) {
        SCOPED_TRACE(i + 1);
        // An empty ink box would make every halving check below meaningless.
        ASSERT_FALSE(full[i].isNull());
        // A left edge at 60 px at full scale must lie within 28 to 32 px at half scale: the
        // drawing shrinks toward the top-left corner instead of being centred.
        EXPECT_NEAR(full[i].left() / 2.0, half[i].left(), 2);
        EXPECT_NEAR(full[i].top() / 2.0, half[i].top(), 2);
        // Small text rasterised at 72 dpi keeps a pixel or two of its own.
        EXPECT_NEAR(full[i].width() / 2.0, half[i].width(), 0.02 * full[i].width());
        EXPECT_NEAR(full[i].height() / 2.0, half[i].height(), 0.02 * full[i].height());
    }
}

TEST(PrintRunTest, WithoutTheDialogEveryPageIsPrintedOnceAsThePdfExportHasIt)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdfinfo, pdftotext and pdftoppm (poppler-utils) are needed";
    PrintFixture f(25);
    // PrintScene writes all pages straight to the PDF, with no dialog. The output must match
    // RenderToPdf of the same scene and context.
    const Outcome printed =
        PrintScene(*f.scene, f.context, f.prompter, false, false, nullptr, f.Pdf());
    ASSERT_TRUE(printed.Ok()) << printed.Text().toStdString();
    EXPECT_EQ(PageLines({1, 2, 3}, 3), f.PrintedPageLines());

    const QString exported = f.file.Folder() + QStringLiteral("/exported.pdf");
    ASSERT_TRUE(RenderToPdf(*f.scene, f.context, exported).Ok());
    // Equal page texts and ink boxes within a pixel at 72 dpi show that printing and exporting lay
    // out the same pages.
    EXPECT_EQ(ReadPdfPageTexts(exported), ReadPdfPageTexts(f.Pdf()));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QRect a = InkBounds(RasterPdfPage(exported, page, 72));
        const QRect b = InkBounds(RasterPdfPage(f.Pdf(), page, 72));
        EXPECT_NEAR(a.left(), b.left(), 1);
        EXPECT_NEAR(a.top(), b.top(), 1);
        EXPECT_NEAR(a.width(), b.width(), 1);
        EXPECT_NEAR(a.height(), b.height(), 1);
    }
    EXPECT_TRUE(f.prompter.Messages().empty());
}

TEST(PrintRunTest, ASchemeChosenInTheDialogIsShownAndPrinted)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "pdfinfo, pdftotext and pdftoppm (poppler-utils) are needed";
    PrintFixture f(25);
    // The reaction is registered before StartPrint because the dialog is modal and the call blocks
    // until it closes.
    WhenModal([](QWidget& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("CmbWay"))
            ->setCurrentText(QStringLiteral("收据"));
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    const Outcome printed = f.preview->StartPrint(true, true);
    ASSERT_TRUE(printed.Ok()) << printed.Text().toStdString();
    // The chosen scheme replaces the preview's scene and appears in the window title.
    EXPECT_EQ(QStringLiteral("收据"), f.preview->Scene()->SchemeName());
    EXPECT_EQ(QStringLiteral("打印预览-[收据]"), f.preview->windowTitle());
    const PdfInfo info = ReadPdfInfo(f.Pdf());
    EXPECT_EQ(3, info.pages);
    // 25 lines still make 3 pages, but on the A4 copy the page height is 297 mm ≈ 841.89 points.
    EXPECT_NEAR(841.89, info.pageSize.height(), 0.5); // 收据 is on A4
}

TEST(PrintRunTest, CancelPrintsNothing)
{
    PrintFixture f(25);
    ClickWhenModal(QStringLiteral("BtnCancel"));
    // Cancelling is not a failure: the outcome is Ok, yet no file is written and nothing is said.
    EXPECT_TRUE(f.preview->StartPrint(false, true).Ok());
    EXPECT_FALSE(QFile::exists(f.Pdf()));
    EXPECT_TRUE(f.prompter.Messages().empty());
}

// The window tests see no printer (their main points the printing system at
// a server that is not there).
TEST(PrintRunTest, WithoutAnyPrinterNothingIsShownOrPrintedAndTheCallerHearsWhy)
{
    PrintFixture f(5);
    // Clearing the output file sends the print to the printing system, where no printer is found.
    f.preview->SetPrintOutputFile(QString());
    // A dialog shown by mistake is cancelled, which the checks below notice.
    QObject thisTest;
    // The context object ties the timer to this test, so the callback is dropped if it has not run
    // when the test ends.
    QTimer::singleShot(0, &thisTest, [] {
        if (QWidget* dialog = QApplication::activeModalWidget())
            dialog->close();
    });
    // The same failure, with the same message, is expected whether or not the dialog is asked for.
    for (const bool dialog : {false, true}) {
        SCOPED_TRACE(dialog ? "with the dialog" : "without the dialog");
        const Outcome printed = f.preview->StartPrint(false, dialog);
        ASSERT_FALSE(printed.Ok());
        EXPECT_EQ(kNoDefaultPrinter, printed.Error().message);
    }
    // The print button tells it.
    f.preview->SetStartPrint(PrintWithDialog(f.prompter));
    QAction* print = f.preview->findChild<QAction*>(QStringLiteral("TbPrint"));
    ASSERT_TRUE(print->isEnabled());
    print->trigger();
    const std::vector<Message> expected{{Message::Kind::Error, kPromptTitle, kNoDefaultPrinter}};
    EXPECT_EQ(expected, f.prompter.Messages());
}

TEST(PrintRunTest, ADeviceThatCannotPrintFailsAndThePageShowsAgain)
{
    PrintFixture f(5);
    // The missing subfolder makes the PDF impossible to open. The failure carries this path, and
    // the page widget must be visible again afterwards.
    const QString nowhere = f.file.Folder() + QStringLiteral("/missing/printed.pdf");
    f.preview->SetPrintOutputFile(nowhere);
    const Outcome printed = f.preview->PrintPages(0, 0, QString(), 100, 0, 1);
    ASSERT_FALSE(printed.Ok());
    EXPECT_EQ(Failure(kPrintNotStarted, nowhere), printed.Error());
    EXPECT_FALSE(f.preview->findChild<QWidget*>(QStringLiteral("PaintBox1"))->isHidden());
}

TEST(PrintRunTest, ThePrintButtonWaitsWhilePagesArePrinted)
{
    PrintFixture f(25);
    QAction* print = f.preview->findChild<QAction*>(QStringLiteral("TbPrint"));
    // Starts true, so the check fails if the timer never runs while pages are being printed.
    bool enabledBetweenPages = true;
    // The action's handler is replaced with a print of every page, with no dialog and no prompter.
    f.preview->SetStartPrint([](TFrmPreview& preview) {
        EXPECT_TRUE(preview.PrintPages(0, 0, QString(), 100, 0, 1).Ok());
    });
    // Events are handled between the pages; the button is disabled then.
    QTimer::singleShot(0, f.preview.get(), [&] { enabledBetweenPages = print->isEnabled(); });
    print->trigger();
    // False here shows that events ran during printing while the action was disabled; after
    // trigger returns, the action is enabled again.
    EXPECT_FALSE(enabledBetweenPages);
    EXPECT_TRUE(print->isEnabled());
}
