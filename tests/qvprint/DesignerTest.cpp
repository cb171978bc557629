/*
 * Drives the designer window the way a user does: toolbar actions are triggered, mouse events are
 * sent to the page and its item controls, and keys go to the window. Each test then checks the
 * scene's item bounds, selection states, status panes and stored rows. DesignerWindow wires one
 * window to a scheme store in a temporary folder, the host grids, a recording prompter and a
 * queued file chooser. Its property editor only counts calls, so no property dialog opens. Other
 * modal dialogs (save, open, page setup, preview) are answered by handlers queued with WhenModal
 * before the action that opens them.
 */
#include "DialogTestSupport.h"
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/FileChooser.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "designer/TFrmDesignMain.h"
#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptText.h"
#include "store/PrintConfig.h"
#include "store/SchemeStore.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

using namespace qvp;

namespace {

// A designer window over a scheme store in a temporary folder, which is also
// the program folder (parameter/printcfg.ini), with the sample module.
struct DesignerWindow {
    // Temporary scheme database; its folder also serves as the program folder passed to the
    // window.
    SqliteFile file;
    GridRecs grids;
    // Records every message the window shows and hands back queued answers to its questions.
    RecordingPrompter prompter;
    QueuedFileChooser files;
    std::unique_ptr<TFrmDesignMain> window;
    // Counts property-editor requests, so tests can tell which gestures open the property dialog.
    int propertyCalls = 0;

    // Creates the scheme tables up front, so save, load and default-scheme lookups find their
    // tables.
    DesignerWindow() { EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok()); }

    QString Folder() const { return file.Folder() + QLatin1Char('/'); }

    // Builds and shows a new window, replacing any earlier one held in `window`. The render
    // context is local here and points the window at the fixture's grids and database connection.
    TFrmDesignMain& Open()
    {
        RenderContext context;
        context.grids = &grids;
        context.connection = PrintConnection{file.ConnectionName(), 0};
        window =
            std::make_unique<TFrmDesignMain>(context, SampleModule(), Folder(), prompter, files);
        // Stands in for the property dialog: it counts the request and returns false, the result a
        // dialog closed without OK gives in the other test.
        window->SetPropertyEditor([this](TprintScene&, double, double, QWidget*) {
            ++propertyCalls;
            return false;
        });
        window->resize(1200, 900);
        window->show();
        return *window;
    }

    TprintScene& Scene() const { return window->Scene(); }
    QWidget* Page() const { return window->PageWidget(); }
    // Triggers the named action as a toolbar click would, so its connected slots run.
    void Press(const char* action) const
    {
        window->findChild<QAction*>(QString::fromLatin1(action))->trigger();
    }
    QString Pane(const char* name) const
    {
        return window->findChild<QLabel*>(QString::fromLatin1(name))->text();
    }
    // The snap action is checkable and trigger() toggles it, so it is fired only when its state
    // differs from `on`; calling twice with the same value leaves it unchanged.
    void SetSnap(bool on) const
    {
        auto* snap = window->findChild<QAction*>(QStringLiteral("BtnSnap"));
        if (snap->isChecked() != on)
            snap->trigger();
    }

    // The mouse as the user moves it: events go to the control under the
    // press, at page points, until the release.
    static void Send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button,
                     Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
    {
        // The global position comes from mapToGlobal, so a handler that reads global coordinates
        // sees the same point as one that reads local ones.
        QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons, mods);
        QApplication::sendEvent(w, &e);
    }
    // Sends every event of a gesture to the widget under the press point, falling back to the
    // page. Points are given in page coordinates and turned into that widget's local ones. With
    // steps = 4 from (200,130) to (260,190), the moves go to (215,145), (230,160), (245,175) and
    // (260,190). Moves carry the left button as held; the release carries no held button.
    void Drag(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {}, int steps = 4) const
    {
        QWidget* target = Page()->childAt(from);
        if (!target)
            target = Page();
        // target->mapTo(Page(), origin) is the target's top-left in page coordinates. For a
        // control at (100,120), the page point (150,130) becomes (50,10); for the page itself the
        // offset is zero.
        const auto local = [&](QPoint page) { return page - target->mapTo(Page(), QPoint(0, 0)); };
        Send(target, QEvent::MouseButtonPress, local(from), Qt::LeftButton, Qt::LeftButton, mods);
        for (int i = 1; i <= steps; ++i)
            Send(target, QEvent::MouseMove, local(from + (to - from) * i / steps), Qt::NoButton,
                 Qt::LeftButton, mods);
        Send(target, QEvent::MouseButtonRelease, local(to), Qt::LeftButton, Qt::NoButton, mods);
    }
    // Zero steps gives a press and a release at the same point with no move in between, which the
    // window treats as a click.
    void Click(QPoint at, Qt::KeyboardModifiers mods = {}) const { Drag(at, at, mods, 0); }
    void Key(int key, Qt::KeyboardModifiers mods) const
    {
        QTest::keyClick(window.get(), Qt::Key(key), mods);
    }

    // Adds a text item by the tool: a click, or a band.
    TCustomTool& AddText(QPoint from, QPoint to)
    {
        // With the text tool armed, a click or a band creates the item. The new item is taken to
        // be the last one in the scene.
        Press("BtnAddText");
        Drag(from, to);
        return Scene().Item(Scene().ItemCount() - 1);
    }
};

// Distance in pixels from `px` to the nearest whole millimetre at `ppm` pixels per millimetre. At
// ppm 4, px 103 is 25.75 mm, 0.25 mm from 26, so 1 pixel.
double OffGrid(int px, double ppm)
{
    const double mm = px / ppm;
    return std::abs(mm - std::round(mm)) * ppm;
}

} // namespace

TEST(TFrmDesignMainTest, StartsEmptyWithItsCaptionPanesAndRulers)
{
    DesignerWindow d;
    TFrmDesignMain& w = d.Open();
    EXPECT_EQ(SampleModule(), w.windowTitle());
    EXPECT_EQ(kDesignCursorPane, d.Pane("RzCursor"));
    EXPECT_EQ(kDesignStatePane, d.Pane("rzzt"));
    EXPECT_EQ(0, d.Scene().ItemCount());
    // A fresh window with no default scheme stored has no default way.
    EXPECT_FALSE(w.DefaultWay());
    // An A4 page at the window's resolution, the rulers beside it.
    EXPECT_EQ(QSize(RoundEven(210 * w.Ppm().x), RoundEven(297 * w.Ppm().y)), d.Page()->size());
    EXPECT_EQ(d.Page()->width(), w.findChild<QWidget*>(QStringLiteral("RulerTop"))->width());
    EXPECT_EQ(d.Page()->height(), w.findChild<QWidget*>(QStringLiteral("RulerLeft"))->height());
    EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("BtnUndo"))->isEnabled());
    EXPECT_FALSE(w.findChild<QAction*>(QStringLiteral("BtnPrint"))->isEnabled()); // no print hook
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("BtnSx"))->isEnabled());
    EXPECT_TRUE(w.findChild<QAction*>(QStringLiteral("BtnSnap"))->isChecked());
}

TEST(TFrmDesignMainTest, TheTextToolCreatesByClickAndByBand)
{
    DesignerWindow d;
    d.Open();
    // With snapping off, the item lands exactly on the clicked and dragged pixels.
    d.SetSnap(false);
    d.Press("BtnAddText");
    EXPECT_EQ(QStringLiteral("文字工具..."), d.Pane("rzzt"));
    d.Click({100, 120});
    ASSERT_EQ(1, d.Scene().ItemCount());
    TCustomTool& clicked = d.Scene().Item(0);
    // A click places a text item of the default 121 by 38 size with its top-left at the click.
    EXPECT_EQ(QRect(100, 120, 121, 38), clicked.BoundsRect());
    EXPECT_EQ(QStringLiteral("文字abc"), clicked.Caption());
    EXPECT_EQ(1, d.propertyCalls); // a click opens the property dialog
    EXPECT_EQ(QStringLiteral("就绪..."), d.Pane("rzzt"));
    EXPECT_EQ(QStringLiteral("状态：共有1个项目,选定1个项目"), d.Pane("RzText"));
    ASSERT_NE(nullptr, d.window->ControlOf(clicked));
    EXPECT_EQ(clicked.BoundsRect(), d.window->ControlOf(clicked)->geometry());

    TCustomTool& banded = d.AddText({300, 400}, {500, 460});
    // A band spans from press to release: (300,400) to (500,460) gives 200 by 60.
    EXPECT_EQ(QRect(300, 400, 200, 60), banded.BoundsRect());
    EXPECT_EQ(1, d.propertyCalls); // a band does not
    // The newly created item becomes the only selection, so the earlier one is deselected.
    EXPECT_EQ(ssNone, clicked.Selected());
    EXPECT_EQ(ssSelected, banded.Selected());

    // Without a tool a click on the page adds nothing.
    d.Click({50, 700});
    // The click also clears the selection, so nothing stays selected.
    EXPECT_EQ(2, d.Scene().ItemCount());
    EXPECT_EQ(0, d.Scene().Selection().Count());
}

TEST(TFrmDesignMainTest, BandSelectsTwoItemsWhichMoveTogetherAndShiftClickDeselects)
{
    DesignerWindow d;
    d.Open();
    d.SetSnap(false);
    TCustomTool& a = d.AddText({40, 40}, {200, 80});
    TCustomTool& b = d.AddText({300, 100}, {460, 140});
    TCustomTool& c = d.AddText({40, 500}, {200, 540});
    // The band from (20,20) to (480,160) encloses a (40..200, 40..80) and b (300..460, 100..140)
    // but not c, which starts at y 500.
    d.Drag({20, 20}, {480, 160}); // the band over a and b
    EXPECT_EQ(ssMultiSelected, a.Selected());
    EXPECT_EQ(ssMultiSelected, b.Selected());
    EXPECT_EQ(ssNone, c.Selected());
    EXPECT_EQ(QStringLiteral("共有3个项目,选定2个项目"), d.Pane("RzText"));

    // The press at (380,120) falls inside b, so dragging it moves the whole selection. b goes from
    // (300,100) to (340,130), a from (40,40) to (80,70), and c stays where it was.
    d.Drag({380, 120}, {420, 150}); // one of them dragged by 40, 30
    EXPECT_EQ(QRect(340, 130, 160, 40), b.BoundsRect());
    EXPECT_EQ(QRect(80, 70, 160, 40), a.BoundsRect());
    EXPECT_EQ(QRect(40, 500, 160, 40), c.BoundsRect());
    // The model's bounds and the on-page control's geometry are kept equal after a move.
    EXPECT_EQ(a.BoundsRect(), d.window->ControlOf(a)->geometry());
    EXPECT_TRUE(d.Pane("rzzt").startsWith(QStringLiteral("左边距:")));
    EXPECT_TRUE(d.Pane("RzCursor").startsWith(QStringLiteral("当前位置:(")));

    // (400,150) lies inside b's moved rectangle (340..500, 130..170).
    d.Click({400, 150}, Qt::ShiftModifier); // Shift + click on b
    EXPECT_EQ(ssNone, b.Selected());
    EXPECT_EQ(ssSelected, a.Selected()); // the one left shows as singly selected
}

TEST(TFrmDesignMainTest, KeysMoveSizeAndDeleteTheSelection)
{
    DesignerWindow d;
    d.Open();
    d.SetSnap(false);
    // A 5-pixel-wide band is widened to the 14-pixel minimum.
    TCustomTool& narrow = d.AddText({100, 100}, {105, 160}); // 14 wide at the least
    ASSERT_EQ(14, narrow.Width());
    d.SetSnap(true); // keyboard steps stay one pixel
    struct Step {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QRect after;
    };
    // Ctrl with an arrow moves by one pixel, and Shift with an arrow resizes by one. Shrinking
    // below 14 wide is refused, and an arrow without a modifier does nothing.
    const Step steps[] = {
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, {101, 100, 14, 60}},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, {101, 101, 14, 60}},
        {"Shift+Left at 14", Qt::Key_Left, Qt::ShiftModifier, {101, 101, 14, 60}},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, {101, 101, 15, 60}},
        {"Shift+Up", Qt::Key_Up, Qt::ShiftModifier, {101, 101, 15, 59}},
        {"plain arrow", Qt::Key_Left, Qt::NoModifier, {101, 101, 15, 59}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        d.Key(s.key, s.mods);
        EXPECT_EQ(s.after, narrow.BoundsRect());
        // The control's geometry follows every keyboard step, not just the model's bounds.
        EXPECT_EQ(s.after, d.window->ControlOf(narrow)->geometry());
    }
    d.Key(Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(0, d.Scene().ItemCount());
    // After the delete, either the page has no child widgets left or none lies where the item
    // stood.
    EXPECT_TRUE(d.Page()->findChildren<QWidget*>().isEmpty() ||
                d.Page()->childAt(QPoint(105, 120)) == nullptr);
    EXPECT_EQ(QStringLiteral("状态：共有0个项目,选定0个项目"), d.Pane("RzText"));
}

TEST(TFrmDesignMainTest, AlignmentAndOrderButtonsActOnTheSelection)
{
    DesignerWindow d;
    d.Open();
    d.SetSnap(false);
    TCustomTool& a = d.AddText({100, 100}, {300, 160});
    TCustomTool& b = d.AddText({150, 300}, {250, 340});
    // The band encloses both items, so the alignment buttons act on two.
    d.Drag({80, 80}, {320, 360}); // both
    // Left alignment takes the left edge of the first selected item, a at 100.
    d.Press("BtnLeft");
    EXPECT_EQ(100, a.Left());
    EXPECT_EQ(100, b.Left());
    d.Press("SpeedButton9"); // the first selected's width
    EXPECT_EQ(200, b.Width());

    // a alone dragged onto b, which lies in front of it (created later); b
    // sent back and brought forward again.
    d.Click({20, 800}); // nothing selected
    // Only a is selected, since the click before cleared the selection; it is dragged down by 200,
    // from top 100 to 300.
    d.Drag({150, 130}, {150, 330});
    EXPECT_EQ(QRect(100, 300, 200, 60), a.BoundsRect());
    // (120,320) lies inside both a and b. The later-created b is in front, so the click selects
    // it.
    d.Click({120, 320}); // the front one there: b
    EXPECT_EQ(ssSelected, b.Selected());
    d.Press("SpeedButton2"); // "向后"
    // Sending b back gives it order -1 and moves it to index 0, so a's control is now the topmost
    // widget at that point.
    EXPECT_EQ(-1, b.Order());
    EXPECT_EQ(0, d.Scene().IndexOf(&b));
    EXPECT_EQ(d.window->ControlOf(a), d.Page()->childAt(QPoint(120, 320)));
    d.Press("SpeedButton1"); // "向前"
    // Bringing b forward again sets its order to 1 and its control is again topmost there.
    EXPECT_EQ(1, b.Order());
    EXPECT_EQ(d.window->ControlOf(b), d.Page()->childAt(QPoint(120, 320)));
}

TEST(TFrmDesignMainTest, UndoAndRedoFromTheToolbar)
{
    DesignerWindow d;
    d.Open();
    d.SetSnap(false);
    d.AddText({100, 100}, {300, 160});
    // Creation, this one-pixel move and the following drag make three undo steps.
    d.Key(Qt::Key_Right, Qt::ControlModifier);
    d.Drag({200, 130}, {260, 190});
    // The key moved the item from (100,100) to (101,100); the drag by (60,60) then took it to
    // (161,160).
    ASSERT_EQ(QRect(161, 160, 200, 60), d.Scene().Item(0).BoundsRect());
    auto* undo = d.window->findChild<QAction*>(QStringLiteral("BtnUndo"));
    auto* redo = d.window->findChild<QAction*>(QStringLiteral("BtnRedo"));
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());

    d.Press("BtnUndo");
    EXPECT_EQ(QRect(101, 100, 200, 60), d.Scene().Item(0).BoundsRect());
    d.Press("BtnUndo");
    EXPECT_EQ(QRect(100, 100, 200, 60), d.Scene().Item(0).BoundsRect());
    EXPECT_EQ(QRect(100, 100, 200, 60), d.window->ControlOf(d.Scene().Item(0))->geometry());
    d.Press("BtnUndo");
    // The third undo removes the created item itself, leaving nothing to undo.
    EXPECT_EQ(0, d.Scene().ItemCount());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_EQ(nullptr, d.Page()->childAt(QPoint(150, 130)));

    // Redoing the creation brings back a control for the item as well as the model entry.
    d.Key(Qt::Key_Y, Qt::ControlModifier); // Ctrl+Y redoes as the button does
    ASSERT_EQ(1, d.Scene().ItemCount());
    EXPECT_NE(nullptr, d.window->ControlOf(d.Scene().Item(0)));
    d.Press("BtnRedo");
    d.Press("BtnRedo");
    EXPECT_EQ(QRect(161, 160, 200, 60), d.Scene().Item(0).BoundsRect());
    EXPECT_FALSE(redo->isEnabled());
    // Ctrl+Z undoes the last redone step, the drag, returning the item to (101,100).
    d.Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QRect(101, 100, 200, 60), d.Scene().Item(0).BoundsRect());
}

TEST(TFrmDesignMainTest, SnappingPutsMovesOnWholeMillimetresUntilSwitchedOff)
{
    DesignerWindow d;
    TFrmDesignMain& w = d.Open();
    // Snapping is on by default, so even a band started at (103,101) has every edge within half a
    // pixel of a whole millimetre. The right and bottom edges add 1 because QRect's right() and
    // bottom() are inclusive.
    TCustomTool& item = d.AddText({103, 101}, {303, 163});
    for (const int edge :
         {item.Box().left(), item.Box().top(), item.Box().right() + 1, item.Box().bottom() + 1})
        EXPECT_LT(OffGrid(edge, w.Ppm().x), 0.51) << edge;

    // A drag by (17,9) with snapping on still leaves the left and top edges on whole millimetres.
    d.Drag(item.BoundsRect().center(), item.BoundsRect().center() + QPoint(17, 9));
    EXPECT_LT(OffGrid(item.Box().left(), w.Ppm().x), 0.51);
    EXPECT_LT(OffGrid(item.Box().top(), w.Ppm().y), 0.51);

    d.SetSnap(false);
    const QRect before = item.BoundsRect();
    d.Drag(item.BoundsRect().center(), item.BoundsRect().center() + QPoint(17, 9));
    // With snapping off the drag moves the item by exactly the mouse offset.
    EXPECT_EQ(before.translated(17, 9), item.BoundsRect());
}

TEST(TFrmDesignMainTest, NewAsksAboutAModifiedSchemeAndPropertiesNeedOneItemOrNone)
{
    DesignerWindow d;
    d.Open();
    // With nothing selected, the properties action goes to the page itself and counts as one
    // editor call.
    d.Press("BtnSx"); // nothing selected: the page's own properties (its labels)
    EXPECT_EQ(1, d.propertyCalls);
    EXPECT_TRUE(d.prompter.Messages().empty());

    d.SetSnap(false);
    d.AddText({40, 40}, {200, 80});
    d.AddText({300, 100}, {460, 140});
    d.Drag({20, 20}, {480, 160}); // the band over both
    ASSERT_EQ(2, d.Scene().Selection().Count());
    // With two items selected the editor is not called; an info message asks for a single item
    // instead.
    d.Press("BtnSx");
    ASSERT_EQ(1u, d.prompter.Messages().size());
    EXPECT_EQ(
        (Message{Message::Kind::Info, QStringLiteral("提示"), QStringLiteral("请先选择1个项目！")}),
        d.prompter.Messages().back());
    EXPECT_EQ(1, d.propertyCalls);

    d.AddText({100, 300}, {300, 360});
    // The new item is the only selection, so the editor is called again.
    d.Press("BtnSx");
    EXPECT_EQ(2, d.propertyCalls);

    // Answering no to the save question discards the changes and starts the new scheme without
    // saving.
    d.prompter.QueueAnswer(false);
    d.Press("BtnNew");
    ASSERT_EQ(2u, d.prompter.Messages().size());
    EXPECT_EQ((Message{Message::Kind::Question, QStringLiteral("提示"),
                       QStringLiteral("方案被修改，是否保存？")}),
              d.prompter.Messages().back());
    EXPECT_EQ(0, d.Scene().ItemCount());
    EXPECT_EQ(kNewSchemeName, d.Scene().SchemeName());
    EXPECT_FALSE(d.window->Editor().Modified());
    // The scheme is unmodified after New, so no question is asked.
    d.Press("BtnNew"); // nothing changed since: no question
    EXPECT_EQ(2u, d.prompter.Messages().size());
    // and the new scheme can be undone
    d.Press("BtnUndo");
    d.Press("BtnUndo");
    EXPECT_EQ(3, d.Scene().ItemCount());

    // Yes saves first, through the save dialog.
    d.prompter.QueueAnswer(true);
    WhenModal([](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("EdtFanan"))->setText(QStringLiteral("草稿"));
        dialog.findChild<QPushButton*>(QStringLiteral("BtnSave"))->click();
    });
    d.Press("BtnNew");
    EXPECT_EQ(0, d.Scene().ItemCount());
    const Result<bool> stored = SchemeExists(d.file.Db(), SampleModule(), QStringLiteral("草稿"));
    ASSERT_TRUE(stored.Ok());
    EXPECT_TRUE(stored.Value());
}

TEST(TFrmDesignMainTest, TheDefaultSchemeOpensAndSavedStaysTheDefaultAndReopensEqual)
{
    DesignerWindow d;
    // The sample scheme is stored and recorded as the module's default, so opening the window
    // loads it.
    ASSERT_TRUE(
        SaveScheme(d.file.Db(), *BuildDeliveryNote(), SampleModule(), SampleSchemeName(), {}).Ok());
    ASSERT_TRUE(WriteDefaultWay(d.Folder(), SampleModule(), SampleSchemeName()).Ok());
    TFrmDesignMain& w = d.Open();
    EXPECT_TRUE(w.DefaultWay());
    EXPECT_EQ(SampleSchemeName(), d.Scene().SchemeName());
    ASSERT_EQ(BuildDeliveryNote()->ItemCount(), d.Scene().ItemCount());
    EXPECT_FALSE(w.Editor().Modified());
    EXPECT_TRUE(d.prompter.Messages().empty());

    // Move an item, then save under a new name.
    TCustomTool& first = d.Scene().Item(0);
    // The click selects the first item and Ctrl+Down moves it one pixel, so the saved scheme
    // differs from the sample.
    d.Click(first.BoundsRect().center());
    d.Key(Qt::Key_Down, Qt::ControlModifier);
    const QString name = QStringLiteral("送货单二");
    WhenModal([name](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("EdtFanan"))->setText(name);
        dialog.findChild<QPushButton*>(QStringLiteral("BtnSave"))->click();
    });
    d.Press("BtnSave");
    EXPECT_EQ(name, d.Scene().SchemeName());
    EXPECT_EQ(name, ReadDefaultWay(d.Folder(), SampleModule())); // still the default
    EXPECT_TRUE(d.prompter.Messages().empty());

    // A second window opens the saved default; saved again it stores the same rows.
    DesignerWindow::Send(d.Page(), QEvent::MouseButtonPress, {5, 5}, Qt::LeftButton, Qt::LeftButton,
                         {}); // nothing left selected
    DesignerWindow::Send(d.Page(), QEvent::MouseButtonRelease, {5, 5}, Qt::LeftButton, Qt::NoButton,
                         {});
    RenderContext context;
    context.connection = PrintConnection{d.file.ConnectionName(), 0};
    RecordingPrompter prompter;
    QueuedFileChooser files;
    // A second window over the same folder picks up the default way, now the renamed scheme.
    TFrmDesignMain again(context, SampleModule(), d.Folder(), prompter, files);
    EXPECT_TRUE(again.DefaultWay());
    EXPECT_EQ(name, again.Scene().SchemeName());
    // Saving what that window loaded under another name must store the same rows in every scheme
    // table.
    ASSERT_TRUE(
        SaveScheme(d.file.Db(), again.Scene(), SampleModule(), QStringLiteral("再存"), again.Ppm())
            .Ok());
    for (const QString& table : SchemeTableNames()) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(SchemeRows(d.file.Db(), table, SampleModule(), name),
                  SchemeRows(d.file.Db(), table, SampleModule(), QStringLiteral("再存")));
    }
    // The item rows do differ from the original sample's because of the one-pixel move.
    EXPECT_NE(
        SchemeRows(d.file.Db(), QStringLiteral("qvpnt_item"), SampleModule(), name),
        SchemeRows(d.file.Db(), QStringLiteral("qvpnt_item"), SampleModule(), SampleSchemeName()));

    // Open through the open dialog: the first scheme again, no longer the default.
    WhenModal([](QWidget& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("LstWay"));
        // Selects the original sample in the open dialog's list by its exact name.
        list->setCurrentRow(list->row(list->findItems(SampleSchemeName(), Qt::MatchExactly)[0]));
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOpen"))->click();
    });
    d.Press("BtnOpen");
    EXPECT_EQ(SampleSchemeName(), d.Scene().SchemeName());
    // The default way names the renamed scheme, so the sample scheme just opened is not the
    // default.
    EXPECT_FALSE(w.DefaultWay());
    // QVP_KEEP_OUTPUT=folder keeps the window's picture there.
    if (const QString keep = qEnvironmentVariable("QVP_KEEP_OUTPUT"); !keep.isEmpty()) {
        QTest::qWait(50);
        w.grab().save(QDir(keep).filePath(QStringLiteral("designer.png")));
    }
}

TEST(TFrmDesignMainTest, PageSetupFromThePageMenuResizesThePageAndIsUndone)
{
    DesignerWindow d;
    TFrmDesignMain& w = d.Open();
    const QSize a4 = d.Page()->size();
    // A right-button release on the page opens its menu; its entry opens the dialog.
    DesignerWindow::Send(d.Page(), QEvent::MouseButtonPress, {50, 50}, Qt::RightButton,
                         Qt::RightButton, {});
    DesignerWindow::Send(d.Page(), QEvent::MouseButtonRelease, {50, 50}, Qt::RightButton,
                         Qt::NoButton, {});
    auto* menu = w.findChild<QMenu*>(QStringLiteral("PopupPage"));
    ASSERT_TRUE(menu->isVisible());
    menu->hide();
    WhenModal([](QWidget& dialog) {
        // The dialog asks for 148 by 210 and marks the scheme as the default way.
        dialog.findChild<QLineEdit*>(QStringLiteral("EdtPaperWidth"))
            ->setText(QStringLiteral("148"));
        dialog.findChild<QLineEdit*>(QStringLiteral("EdtPaperHeight"))
            ->setText(QStringLiteral("210"));
        dialog.findChild<QCheckBox*>(QStringLiteral("ChkDefaultWay"))->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    menu->actions().front()->trigger();
    EXPECT_EQ(148, d.Scene().PageWidth());
    // The page widget and the top ruler are resized to the new paper size at the window's
    // resolution.
    EXPECT_EQ(QSize(RoundEven(148 * w.Ppm().x), RoundEven(210 * w.Ppm().y)), d.Page()->size());
    EXPECT_EQ(d.Page()->width(), w.findChild<QWidget*>(QStringLiteral("RulerTop"))->width());
    EXPECT_TRUE(w.DefaultWay());
    // The page setup is a single undo step, restoring A4 width and the page widget's size.
    d.Press("BtnUndo");
    EXPECT_EQ(210, d.Scene().PageWidth());
    EXPECT_EQ(a4, d.Page()->size());
}

TEST(TFrmDesignMainTest, DoubleClickOpensThePropertiesAndPreviewShowsThePage)
{
    DesignerWindow d;
    TFrmDesignMain& w = d.Open();
    d.SetSnap(false);
    TCustomTool& item = d.AddText({100, 100}, {300, 160});
    QWidget* control = w.ControlOf(item);
    // The double click at control-local (50,30) opens the property editor once.
    DesignerWindow::Send(control, QEvent::MouseButtonDblClick, {50, 30}, Qt::LeftButton,
                         Qt::LeftButton, {});
    EXPECT_EQ(1, d.propertyCalls);
    // The first move after the dialog is swallowed, so it cannot drag the item.
    DesignerWindow::Send(control, QEvent::MouseButtonPress, {50, 30}, Qt::LeftButton,
                         Qt::LeftButton, {});
    DesignerWindow::Send(control, QEvent::MouseMove, {90, 60}, Qt::NoButton, Qt::LeftButton, {});
    DesignerWindow::Send(control, QEvent::MouseButtonRelease, {90, 60}, Qt::LeftButton,
                         Qt::NoButton, {});
    // The press and move after the dialog leave the item at its original (100,100).
    EXPECT_EQ(QRect(100, 100, 200, 60), item.BoundsRect());

    QString caption;
    // Captures the preview's title and rejects it so the test goes on.
    WhenModal([&caption](QWidget& preview) {
        caption = preview.windowTitle();
        static_cast<QDialog&>(preview).reject();
    });
    d.Press("BtnPreview");
    // The preview's title carries the scheme's name, here the new scheme's.
    EXPECT_EQ(QStringLiteral("打印预览-[新建方案]"), caption);
    EXPECT_EQ(1, d.Scene().ItemCount());
}

TEST(TFrmDesignMainTest, DatabaseFailuresAreToldAndChangeNothing)
{
    DesignerWindow d;
    ASSERT_TRUE(
        SaveScheme(d.file.Db(), *BuildDeliveryNote(), SampleModule(), SampleSchemeName(), {}).Ok());
    TFrmDesignMain& w = d.Open();
    d.SetSnap(false);
    d.AddText({100, 100}, {300, 160});
    // Dropping the item table makes both loading and saving a scheme fail.
    Exec(d.file.Db(), QStringLiteral("DROP TABLE qvpnt_item"));

    // Loading fails: the page stays as it was.
    EXPECT_FALSE(w.LoadIntoDesigner(SampleSchemeName()).Ok());
    ASSERT_EQ(1, d.Scene().ItemCount());
    EXPECT_EQ(kNewSchemeName, d.Scene().SchemeName());
    EXPECT_NE(nullptr, w.ControlOf(d.Scene().Item(0)));

    // Saving fails: told, the name kept, still modified.
    WhenModal([](QWidget& dialog) {
        dialog.findChild<QLineEdit*>(QStringLiteral("EdtFanan"))->setText(QStringLiteral("坏"));
        dialog.findChild<QPushButton*>(QStringLiteral("BtnSave"))->click();
    });
    d.Press("BtnSave");
    // The failed save shows exactly one error message, keeps the old name and leaves the scheme
    // marked as modified.
    ASSERT_EQ(1u, d.prompter.Messages().size());
    EXPECT_EQ(Message::Kind::Error, d.prompter.Messages()[0].kind);
    EXPECT_EQ(kNewSchemeName, d.Scene().SchemeName());
    EXPECT_TRUE(w.Editor().Modified());
}
