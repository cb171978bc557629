// A scheme designed through the windows, as a user does it (the tools, the
// property dialog, the keyboard, the save and open dialogs), prints the same
// pages through the preview as the stored scheme rendered without windows.

#include "DialogTestSupport.h"
#include "PdfReadback.h"
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/FileChooser.h"
#include "common/Prompter.h"
#include "controls/VdGrids.h"
#include "designer/TFrmDesignMain.h"
#include "dialogs/TFrmToolProperty.h"
#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "model/TptText.h"
#include "preview/TFrmPreview.h"
#include "print/PdfExport.h"
#include "store/SchemeStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>

using namespace qvp;

namespace {

using PropertyStep = std::function<void(TFrmToolProperty&)>;

template <typename Widget> Widget* Child(QWidget& w, const char* name)
{
    Widget* child = w.findChild<Widget*>(QString::fromLatin1(name));
    EXPECT_NE(nullptr, child) << name;
    return child;
}

// Selects an entry as the user does, so that the list's handlers run.
void Choose(QWidget& dialog, const char* list, const QString& text)
{
    auto* box = Child<QComboBox>(dialog, list);
    const int at = box->findText(text);
    ASSERT_GE(at, 0) << list << " " << text.toStdString();
    box->setCurrentIndex(at);
    Q_EMIT box->activated(at);
}

// Picks a field for column `row` of the column editor: a click on the
// field cell, then the entry of the list the click opened.
void ChooseColumnField(TFrmToolProperty& dialog, int row, const QString& field)
{
    auto* tabs = Child<QTabWidget>(dialog, "PgcProperty");
    tabs->setCurrentWidget(Child<QWidget>(dialog, "TabColumn"));
    auto* columns = Child<TVdStringGrid>(dialog, "GridCol");
    const QRect cell = columns->CellRect(1, row);
    ASSERT_FALSE(cell.isEmpty());
    QTest::mouseClick(columns->viewport(), Qt::LeftButton, {}, cell.center());
    auto* list = columns->findChild<QComboBox*>(QStringLiteral("CmbGridColField"));
    ASSERT_NE(nullptr, list);
    const int at = list->findText(field);
    ASSERT_GE(at, 0) << field.toStdString();
    list->setCurrentIndex(at);
    Q_EMIT list->activated(at);
}

struct Studio {
    SqliteFile file;
    GridRecs grids;
    RecordingPrompter prompter;
    QueuedFileChooser files;
    RenderContext context;
    std::deque<PropertyStep> properties; // what the user does in each property dialog

    Studio()
    {
        EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        AddSampleGrids(grids, 60); // three pages of lines
        context.grids = &grids;
        context.connection = PrintConnection{file.ConnectionName(), 0};
    }
    QString Folder() const { return file.Folder() + QLatin1Char('/'); }

    std::unique_ptr<TFrmDesignMain> OpenDesigner()
    {
        auto window =
            std::make_unique<TFrmDesignMain>(context, SampleModule(), Folder(), prompter, files);
        window->SetPropertyEditor([this](TprintScene& page, double x, double y, QWidget* parent) {
            TFrmToolProperty dialog(page, x, y, grids, prompter, parent);
            EXPECT_FALSE(properties.empty()) << "a property dialog nobody expected";
            PropertyStep step = properties.empty() ? PropertyStep() : properties.front();
            if (!properties.empty())
                properties.pop_front();
            WhenModal([step, &dialog](QWidget&) {
                if (step)
                    step(dialog);
                Child<QPushButton>(dialog, "BtnOk")->click();
            });
            return dialog.exec() == QDialog::Accepted;
        });
        window->resize(1200, 900);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
};

bool Ink(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 160;
}

int InkCount(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += Ink(image, x, y);
    return count;
}

/// Ink pixels of `a` with no ink of `b` within two pixels.
int InkWithoutMatch(const QImage& a, const QImage& b)
{
    int missing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            if (!Ink(a, x, y))
                continue;
            bool found = false;
            for (int dy = -2; dy <= 2 && !found; ++dy)
                for (int dx = -2; dx <= 2 && !found; ++dx) {
                    const int bx = x + dx;
                    const int by = y + dy;
                    found =
                        bx >= 0 && by >= 0 && bx < b.width() && by < b.height() && Ink(b, bx, by);
                }
            missing += !found;
        }
    return missing;
}

void Press(TFrmDesignMain& w, const char* action)
{
    w.findChild<QAction*>(QString::fromLatin1(action))->trigger();
}

void Mouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButtons buttons)
{
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, {});
    QApplication::sendEvent(w, &e);
}

// A press on the page, moves, and the release: a click when from == to.
void Drag(TFrmDesignMain& w, QPoint from, QPoint to)
{
    QWidget* page = w.PageWidget();
    Mouse(page, QEvent::MouseButtonPress, from, Qt::LeftButton);
    for (int i = 1; i <= 4 && from != to; ++i)
        Mouse(page, QEvent::MouseMove, from + (to - from) * i / 4, Qt::LeftButton);
    Mouse(page, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST(DesignedSchemeTest, DesignedThroughTheWindowsPrintsAsTheStoredSchemeRendersHeadless)
{
    if (!HavePdfTools())
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext, pdftoppm) are not installed";
    Studio s;
    const QString name = QStringLiteral("设计单");
    {
        std::unique_ptr<TFrmDesignMain> w = s.OpenDesigner();
        // A title: the text tool, a click, the caption typed in its dialog.
        s.properties.push_back([](TFrmToolProperty& d) {
            Choose(d, "CmbTextDataSource", QStringLiteral("常量"));
            Child<QLineEdit>(d, "EdtTextCaption")->setText(QStringLiteral("送货单（设计）"));
        });
        Press(*w, "BtnAddText");
        Drag(*w, {60, 40}, {60, 40});
        // The customer from the host's grid.
        s.properties.push_back([](TFrmToolProperty& d) {
            Choose(d, "CmbTextDataSource", QStringLiteral("数据库"));
            Choose(d, "CmbTextTable", QStringLiteral("单据"));
            Choose(d, "CmbTextField", QStringLiteral("客户"));
        });
        Press(*w, "BtnAddText");
        Drag(*w, {60, 100}, {60, 100});
        // The lines: the grid tool, a band, the grid's table and columns.
        s.properties.push_back([](TFrmToolProperty& d) {
            Choose(d, "CmbGridTable", QStringLiteral("明细"));
            Child<QSpinBox>(d, "EdtGridRowCount")->setValue(25);
            Child<QSpinBox>(d, "EdtGridColCount")->setValue(3);
            Child<QCheckBox>(d, "ChkGridShowHead")->setChecked(true);
            ChooseColumnField(d, 1, QStringLiteral("品名"));
            ChooseColumnField(d, 2, QStringLiteral("数量"));
            ChooseColumnField(d, 3, QStringLiteral("金额"));
        });
        Press(*w, "BtnAddGrid");
        Drag(*w, {40, 160}, {640, 760});
        Press(*w, "BtnSx"); // a band opens no dialog: 属性 on the new grid
        ASSERT_TRUE(s.properties.empty()) << "every property dialog opened";
        ASSERT_EQ(3, w->Scene().ItemCount());
        // The title moved three pixels to the right with the keyboard.
        const QPoint title = w->Scene().Item(0).BoundsRect().center();
        Drag(*w, title, title);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(w.get(), Qt::Key_Right, Qt::ControlModifier);
        // Saved under a name through the save dialog.
        WhenModal([name](QWidget& dialog) {
            Child<QLineEdit>(dialog, "EdtFanan")->setText(name);
            Child<QPushButton>(dialog, "BtnSave")->click();
        });
        Press(*w, "BtnSave");
        ASSERT_EQ(name, w->Scene().SchemeName());
    }
    EXPECT_TRUE(s.prompter.Messages().empty());

    // Reopened through the open dialog in a new designer.
    std::unique_ptr<TFrmDesignMain> again = s.OpenDesigner();
    WhenModal([name](QWidget& dialog) {
        auto* list = Child<QListWidget>(dialog, "LstWay");
        const QList<QListWidgetItem*> found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(1, found.size());
        list->setCurrentItem(found.first());
        Child<QPushButton>(dialog, "BtnOpen")->click();
    });
    Press(*again, "BtnOpen");
    ASSERT_EQ(name, again->Scene().SchemeName());
    ASSERT_EQ(3, again->Scene().ItemCount());

    // Printed to PDF through the preview, and the stored scheme rendered
    // without any window.
    QTemporaryDir out;
    const QString printed = out.filePath(QStringLiteral("printed.pdf"));
    const QString headless = out.filePath(QStringLiteral("headless.pdf"));
    ASSERT_TRUE(PrintScene(again->Scene(), s.context, s.prompter, false, false, nullptr, printed));
    TprintScene stored(SampleModule(), 210, 297);
    ASSERT_TRUE(LoadScheme(s.file.Db(), stored, SampleModule(), name).Ok());
    ASSERT_TRUE(RenderToPdf(stored, s.context, headless));

    const PdfInfo a = ReadPdfInfo(printed);
    const PdfInfo b = ReadPdfInfo(headless);
    EXPECT_EQ(3, b.pages) << "60 lines at 25 a page";
    EXPECT_EQ(a.pages, b.pages);
    EXPECT_NEAR(a.pageSize.width(), b.pageSize.width(), 1.0);
    EXPECT_NEAR(a.pageSize.height(), b.pageSize.height(), 1.0);
    const QStringList textA = ReadPdfPageTexts(printed);
    const QStringList textB = ReadPdfPageTexts(headless);
    EXPECT_EQ(textA, textB);
    ASSERT_FALSE(textB.isEmpty());
    // (金 reads back as a radical from the fonts' own map; the words around it
    // tell that the data reached the page.)
    EXPECT_TRUE(textB.first().contains(QStringLiteral("华东五"))) << textB.first().toStdString();
    EXPECT_TRUE(textB.first().contains(QStringLiteral("机电有限公司")));
    EXPECT_TRUE(textB.first().contains(QStringLiteral("品名")));
    for (int page = 1; page <= b.pages; ++page) {
        SCOPED_TRACE(page);
        const QImage pa = RasterPdfPage(printed, page, 50);
        const QImage pb = RasterPdfPage(headless, page, 50);
        ASSERT_EQ(pa.size(), pb.size());
        if (qEnvironmentVariableIsSet("QVP_KEEP_PAGES")) {
            pa.save(QStringLiteral("/tmp/printed-%1.png").arg(page));
            pb.save(QStringLiteral("/tmp/headless-%1.png").arg(page));
        }
        // Printer and PDF writer lay rows out in their own device pixels:
        // the same ink may lie a pixel or two apart at this resolution.
        EXPECT_LT(InkWithoutMatch(pa, pb), InkCount(pb) / 100) << "printed ink not in the export";
        EXPECT_LT(InkWithoutMatch(pb, pa), InkCount(pb) / 100) << "exported ink not printed";
    }
}

} // namespace
