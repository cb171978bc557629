/*
 * Exercises TFrmPreview through PreviewOfSample. The fixture stores the sample delivery note in a
 * SQLite scheme file, fills the host grids with a chosen number of goods lines, loads the stored
 * scheme into a fresh TprintScene and shows a preview over it. Tests reach the window only through
 * its public calls and through child widgets and actions found by object name, so a renamed child
 * makes Find return null and the test crash on it. Every test builds its own fixture and checks
 * one area: paging, zoom geometry, label sheets, the data panel, opening another scheme, a failing
 * store, a very large grid or the modal maximised run.
 */
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "controls/VdGrids.h"
#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "preview/TFrmPreview.h"
#include "store/SchemeStore.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cmath>

using namespace qvp;

namespace {

// The sample delivery note stored in a scheme file, with its two host grids
// of `lines` goods, and a preview over them showing the stored scheme.
struct PreviewOfSample {
    SqliteFile file;
    GridRecs grids;
    RecordingPrompter prompter;
    // Owned here rather than by the preview, so tests can compare this pointer with Scene() to
    // tell whether the preview has moved to a page of its own.
    std::unique_ptr<TprintScene> scene;
    // Declared after scene, so it is destroyed first and never outlives the scene it was handed.
    std::unique_ptr<TFrmPreview> preview;

    explicit PreviewOfSample(int lines)
    {
        // The scheme tables must exist before the save, and the save must come before the load, or
        // the scene would be left without the stored note.
        EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        EXPECT_TRUE(
            SaveScheme(file.Db(), *BuildDeliveryNote(), SampleModule(), SampleSchemeName()).Ok());
        AddSampleGrids(grids, lines);
        // The page is given as 210 by 297 before loading; tests later read PageWidth and
        // PageHeight from the scene rather than assuming these numbers.
        scene = std::make_unique<TprintScene>(SampleModule(), 210, 297);
        EXPECT_TRUE(LoadScheme(file.Db(), *scene, SampleModule(), SampleSchemeName()).Ok());
        RenderContext context;
        context.grids = &grids;
        // The connection names the same database the scheme was saved to, which is where TbOpen
        // later lists and loads schemes.
        context.connection = PrintConnection{file.Db().connectionName(), 0};
        // A fixed clock keeps anything dated on the page identical between runs and between
        // renders.
        context.now = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
        preview = std::make_unique<TFrmPreview>(context, prompter);
        preview->SetScene(scene.get());
        // Showing the window is needed for the isVisible checks and gives the paint box a real
        // geometry to measure.
        preview->resize(1000, 800);
        preview->show();
    }

    // findChild searches all descendants by object name and yields null when none matches.
    template <typename T> T* Find(const char* name) const
    {
        return preview->findChild<T*>(QString::fromLatin1(name));
    }
    void Press(const char* action) const { Find<QAction>(action)->trigger(); }
    QString Pane(int i) const
    {
        // The temporary byte array lives to the end of the full expression, so the pointer handed
        // to Find stays valid during the lookup.
        return Find<QLabel>(QStringLiteral("StatusPane%1").arg(i).toLatin1().constData())->text();
    }
    QWidget* PaintBox() const { return Find<QWidget>("PaintBox1"); }
};

} // namespace

TEST(TFrmPreviewTest, ShowsTheSampleNotesFirstPageWithItsCaptionAndStatus)
{
    // 25 goods lines plus the total row make 26 rows; at 10 slots a page that is 10, 10 and 6, so
    // 3 pages.
    PreviewOfSample sample(25);
    EXPECT_EQ(QStringLiteral("打印预览-[送货单]"), sample.preview->windowTitle());
    EXPECT_EQ(3, sample.preview->PageCount()); // 25 lines and a total over 10 slots
    EXPECT_EQ(1, sample.preview->CurrentPage());
    EXPECT_EQ(QStringLiteral("共3页，当前第1页"), sample.Pane(0));
    EXPECT_EQ(QStringLiteral("当前显示比例:100.00%"), sample.Pane(1));
    EXPECT_EQ(QString(), sample.Pane(2));
    EXPECT_FALSE(sample.Find<QAction>("TbPrint")->isEnabled()); // no print run given
    // InkBounds looks for non-white pixels, so a null rectangle would mean the page drew nothing.
    EXPECT_FALSE(InkBounds(sample.preview->RenderCurrentPage()).isNull());
    EXPECT_TRUE(sample.prompter.Messages().empty());
    // QVP_KEEP_OUTPUT=folder keeps the window's picture there.
    if (const QString keep = qEnvironmentVariable("QVP_KEEP_OUTPUT"); !keep.isEmpty()) {
        // The larger size and the short waits let layout and painting settle before each grab.
        sample.preview->resize(1100, 1000);
        QTest::qWait(50);
        sample.preview->grab().save(QDir(keep).filePath(QStringLiteral("preview.png")));
        // Opening the data panel on the second table makes the second picture show the goods lines
        // grid.
        sample.Press("TbGrid");
        sample.Find<QComboBox>("CmbTable")->setCurrentIndex(1);
        QTest::qWait(50);
        sample.preview->grab().save(QDir(keep).filePath(QStringLiteral("preview-data.png")));
    }
}

TEST(TFrmPreviewTest, PagesThroughTheNoteWithinItsPages)
{
    PreviewOfSample sample(25);
    struct Step {
        const char* action;
        int page;
    };
    // TbNext on the last page and TbPrevious on the first leave the page where it is, so the table
    // also checks that both ends hold.
    const Step steps[] = {
        {"TbNext", 2},  {"TbNext", 3},     {"TbNext", 3}, {"TbPrevious", 2},
        {"TbFirst", 1}, {"TbPrevious", 1}, {"TbLast", 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.action);
        sample.Press(step.action);
        EXPECT_EQ(step.page, sample.preview->CurrentPage());
        EXPECT_EQ(QStringLiteral("共3页，当前第%1页").arg(step.page), sample.Pane(0));
    }
}

TEST(TFrmPreviewTest, DrawsAPageTheSameWhicheverPageWasDrawnBefore)
{
    PreviewOfSample sample(25);
    // Page 2 is drawn before page 1, so any state left behind by one render would show when page 2
    // is drawn again.
    sample.preview->GoToPage(2);
    const QImage second = sample.preview->RenderCurrentPage();
    sample.preview->GoToPage(1);
    const QImage first = sample.preview->RenderCurrentPage();
    sample.preview->GoToPage(2);
    // The two pages must differ, or the final equality would prove nothing.
    EXPECT_NE(first, second);
    EXPECT_EQ(second, sample.preview->RenderCurrentPage());
}

TEST(TFrmPreviewTest, ZoomChoicesScaleThePageAndItsBands)
{
    PreviewOfSample sample(25);
    auto* zoom = sample.Find<QComboBox>("CmbXsbl");
    // ASSERT rather than EXPECT, so a longer list cannot run the loop past the end of factors,
    // whose order matches the list from 300% down to 25%.
    ASSERT_EQ(kPreviewZoomChoices, [&] {
        QStringList items;
        for (int i = 0; i < zoom->count(); ++i)
            items << zoom->itemText(i);
        return items;
    }());
    EXPECT_EQ(QStringLiteral("100%"), zoom->currentText());
    // Logical pixels per millimetre: at 96 dpi about 3.78, so a 210 mm page at 100% is
    // lround(793.7) = 794 pixels wide.
    const double ppmX = sample.PaintBox()->logicalDpiX() / 25.4;
    const double ppmY = sample.PaintBox()->logicalDpiY() / 25.4;
    const double factors[] = {3, 2, 1.5, 1, 0.75, 0.5, 0.25};
    for (int i = 0; i < zoom->count(); ++i) {
        SCOPED_TRACE(zoom->itemText(i).toStdString());
        zoom->setCurrentIndex(i);
        EXPECT_DOUBLE_EQ(factors[i], sample.preview->Zoom());
        const QRect box = sample.PaintBox()->geometry();
        EXPECT_EQ(std::lround(sample.scene->PageWidth() * ppmX * factors[i]), box.width());
        EXPECT_EQ(std::lround(sample.scene->PageHeight() * ppmY * factors[i]), box.height());
        // At 96 dpi and 50% the band is lround(3.78 × 5 × 0.5) = lround(9.45) = 9 pixels.
        EXPECT_EQ(std::lround(ppmY * 5 * factors[i]), box.top()); // the 5 mm band
        // Two decimals are always shown, so 0.75 reads as 75.00.
        EXPECT_EQ(QStringLiteral("当前显示比例:%1%").arg(factors[i] * 100, 0, 'f', 2),
                  sample.Pane(1));
    }
    // zoom 0 counts as 1
    sample.preview->SetZoom(0);
    EXPECT_DOUBLE_EQ(1.0, sample.preview->Zoom());
}

TEST(TFrmPreviewTest, ShowsSheetsOfLabelsAsPages)
{
    // The note's 3 pages as labels, 2 across a sheet: 2 sheets twice as wide.
    PreviewOfSample sample(25);
    // Two labels across, one down, arrangement 0; the scene is then handed to the preview again so
    // it takes the new layout.
    sample.scene->SetLabels(2, 1, 0);
    sample.preview->SetScene(sample.scene.get());
    EXPECT_EQ(2, sample.preview->PageCount());
    const double ppmX = sample.PaintBox()->logicalDpiX() / 25.4;
    // At 100% the paint box is one sheet, two page widths across.
    EXPECT_EQ(std::lround(2 * sample.scene->PageWidth() * ppmX), sample.PaintBox()->width());
    sample.Press("TbLast");
    EXPECT_EQ(QStringLiteral("共2页，当前第2页"), sample.Pane(0));
}

TEST(TFrmPreviewTest, DataPanelShowsTheHostGridChosenOnlyWhileOpen)
{
    PreviewOfSample sample(25);
    auto* panel = sample.Find<QWidget>("PnlShow");
    auto* grid = sample.Find<TVdStringGrid>("GridShow");
    auto* tables = sample.Find<QComboBox>("CmbTable");
    EXPECT_FALSE(panel->isVisible());
    ASSERT_EQ(2, tables->count());
    EXPECT_EQ(QStringLiteral("单据"), tables->itemText(0));
    EXPECT_EQ(QStringLiteral("明细"), tables->itemText(1));
    EXPECT_EQ(0, tables->currentIndex());
    EXPECT_EQ(QString(), grid->Cells(0, 0)); // nothing copied while closed

    sample.Press("TbGrid");
    EXPECT_TRUE(panel->isVisible());
    // Opening the panel copies whichever host grid the combo names, starting with the first.
    const StringGrid& note = *sample.grids.FindGrid(QStringLiteral("单据"));
    EXPECT_EQ(note.RowCount(), grid->RowCount());
    EXPECT_EQ(note.ColCount(), grid->ColCount());
    EXPECT_EQ(note.Cells(0, 1), grid->Cells(0, 1));

    tables->setCurrentIndex(1);
    const StringGrid& lines = *sample.grids.FindGrid(QStringLiteral("明细"));
    // 26 rows, indexed 0 to 25, for 25 lines; the loop compares rows 0, 1 and 25 in every column.
    EXPECT_EQ(26, grid->RowCount());
    EXPECT_EQ(lines.ColCount(), grid->ColCount());
    for (int c = 0; c < lines.ColCount(); ++c)
        for (int r : {0, 1, 25})
            EXPECT_EQ(lines.Cells(c, r), grid->Cells(c, r)) << c << ", " << r;

    sample.Press("TbGrid");
    EXPECT_FALSE(panel->isVisible());
}

TEST(TFrmPreviewTest, OpensAnotherSchemeOfTheModuleIntoItsOwnPage)
{
    PreviewOfSample sample(25);
    TprintScene blank(SampleModule(), 100, 80);
    ASSERT_TRUE(SaveScheme(sample.file.Db(), blank, SampleModule(), QStringLiteral("空白单")).Ok());
    QStringList offered;
    QString preselected;
    std::optional<QString> answer;
    // The chooser stands in for the dialog: it records what is offered and preselected, and an
    // empty optional means the user cancelled.
    sample.preview->SetSchemeChooser(
        [&](QWidget*, const QStringList& names, const QString& current) {
            offered = names;
            preselected = current;
            return answer;
        });

    // Cancelled: nothing changes.
    sample.Press("TbOpen");
    EXPECT_TRUE(offered.contains(QStringLiteral("送货单")));
    EXPECT_TRUE(offered.contains(QStringLiteral("空白单")));
    EXPECT_EQ(QStringLiteral("送货单"), preselected);
    EXPECT_EQ(sample.scene.get(), sample.preview->Scene());

    answer = QStringLiteral("空白单");
    // Moving to page 2 first shows that opening a scheme restarts at page 1.
    sample.preview->GoToPage(2);
    sample.Press("TbOpen");
    // The chosen scheme goes into a scene the preview holds itself, not into the one handed in.
    ASSERT_NE(sample.scene.get(), sample.preview->Scene());
    EXPECT_EQ(QStringLiteral("打印预览-[空白单]"), sample.preview->windowTitle());
    EXPECT_EQ(1, sample.preview->PageCount());
    EXPECT_EQ(1, sample.preview->CurrentPage());
    EXPECT_DOUBLE_EQ(100, sample.preview->Scene()->PageWidth());
    // the page handed over is left as it was
    EXPECT_EQ(QStringLiteral("送货单"), sample.scene->SchemeName());

    // and back to the note, from the preview's own page
    answer = QStringLiteral("送货单");
    sample.Press("TbOpen");
    // The preselection follows the preview's current scheme, now the blank one.
    EXPECT_EQ(QStringLiteral("空白单"), preselected);
    EXPECT_EQ(3, sample.preview->PageCount());
    EXPECT_TRUE(sample.prompter.Messages().empty());
}

TEST(TFrmPreviewTest, SaysWhyNoSchemeCanBeOpenedWhenTheStoreFails)
{
    PreviewOfSample sample(5);
    // Dropping this table makes listing the stored schemes fail.
    Exec(sample.file.Db(), QStringLiteral("DROP TABLE qvpnt_way"));
    bool asked = false;
    sample.preview->SetSchemeChooser([&](QWidget*, const QStringList&, const QString&) {
        asked = true;
        return std::optional<QString>();
    });
    sample.Press("TbOpen");
    // The chooser is never asked when the list cannot be read; one error message is shown instead
    // and the scene stays.
    EXPECT_FALSE(asked);
    ASSERT_EQ(1u, sample.prompter.Messages().size());
    EXPECT_EQ(Message::Kind::Error, sample.prompter.Messages()[0].kind);
    EXPECT_EQ(sample.scene.get(), sample.preview->Scene());
}

TEST(TFrmPreviewTest, ShowsTheFirstPageOfALargeGridWithoutCopyingIt)
{
    // 99 999 lines and a total at 10 a page
    PreviewOfSample sample(99999);
    // 99 999 lines plus the total make 100 000 rows, exactly 10 000 pages of 10.
    EXPECT_EQ(10000, sample.preview->PageCount());
    EXPECT_FALSE(InkBounds(sample.preview->RenderCurrentPage()).isNull());
    // Fewer than 100 rows in the closed data panel shows the large grid was not copied into it.
    EXPECT_GT(100, sample.Find<TVdStringGrid>("GridShow")->RowCount());
    sample.Press("TbLast");
    EXPECT_EQ(QStringLiteral("共10000页，当前第10000页"), sample.Pane(0));
    EXPECT_FALSE(InkBounds(sample.preview->RenderCurrentPage()).isNull());
}

TEST(TFrmPreviewTest, RunsMaximisedAndModalUntilClosed)
{
    PreviewOfSample sample(5);
    // Hidden first, so that ExecMaximized does the showing itself.
    sample.preview->hide();
    bool modal = false;
    bool maximised = false;
    // The zero-delay timer fires once the modal loop inside ExecMaximized is running, so the
    // checks see the window as it runs; TbExit then ends that loop.
    QTimer::singleShot(0, [&] {
        modal = QApplication::activeModalWidget() == sample.preview.get();
        maximised = sample.preview->isMaximized();
        sample.Press("TbExit");
    });
    EXPECT_EQ(QDialog::Rejected, sample.preview->ExecMaximized());
    EXPECT_TRUE(modal);
    EXPECT_TRUE(maximised);
    EXPECT_FALSE(sample.preview->isVisible());
}
