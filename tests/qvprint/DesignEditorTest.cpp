/*
 * Exercises DesignEditor, which turns mouse, keyboard and menu commands into edits of a
 * TprintScene. The edits cover selecting by click or band, creating items with an add tool, moving
 * and sizing with optional millimetre snapping, aligning, restacking, deleting, and undoing or
 * redoing. Designer owns a scene and an editor over it and sends mouse events in page pixels, in
 * the down, moves, up order a user produces. Store saves a scene to a fresh SQLite file and reads
 * every scheme table back, so whole scenes can be compared. SceneSnapshot captures a scene before
 * a change that is then handed to RecordStep.
 */
#include "SampleScheme.h"
#include "TestSupport.h"

#include "designer/DesignEditor.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "store/SchemeStore.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace qvp;

namespace {

// A page with items at given bounds and the designer's rules over it, with
// the mouse driven in page coordinates as a user moves it.
struct Designer {
    // The scene is declared before the editor, and members are initialised in declaration order,
    // so the editor is built on an existing scene.
    TprintScene scene{QStringLiteral("发货"), 210, 297};
    DesignEditor editor{scene, PixelsPerMm{}};

    // Snapping is off here so drags land exactly on the mouse's pixels; tests that check snapping
    // turn it back on.
    Designer() { editor.SetSnapToGrid(false); }

    TptText& Add(QRect bounds, int order = 0)
    {
        auto text = std::make_unique<TptText>();
        text->SetBounds(bounds.x(), bounds.y(), bounds.width(), bounds.height());
        text->SetOrder(order);
        // The returned reference is to the item now owned by the scene. The order value is the
        // stacking order that the order tests compare.
        return scene.AddItem(std::move(text));
    }

    // Press, moves in steps and release on an item, at page points.
    void Drag(TCustomTool& item, QPoint from, QPoint to, Qt::KeyboardModifiers mods = {},
              int steps = 4)
    {
        // Item events take points relative to the item's top-left corner. Bounds are read again
        // for every event, so the conversion follows the item as it moves. For example, an item at
        // (10,10) clicked at page (50,20) gets (40,10).
        editor.ItemMouseDown(item, from - item.BoundsRect().topLeft(), Qt::LeftButton,
                             Qt::LeftButton, mods);
        for (int i = 1; i <= steps; ++i) {
            // The last step lands exactly on `to`, because (to - from) * steps / steps is exact.
            const QPoint at = from + (to - from) * i / steps;
            editor.ItemMouseMove(item, at - item.BoundsRect().topLeft(), Qt::LeftButton);
        }
        editor.ItemMouseUp(item);
    }
    void Click(TCustomTool& item, QPoint page, Qt::KeyboardModifiers mods = {})
    {
        const Qt::MouseButtons buttons = Qt::LeftButton;
        editor.ItemMouseDown(item, page - item.BoundsRect().topLeft(), Qt::LeftButton, buttons,
                             mods);
        editor.ItemMouseUp(item);
    }
    PageRelease PageBand(QPoint from, QPoint to, Qt::KeyboardModifiers mods = {})
    {
        // The band goes through its midpoint to `to`. The PageRelease result tells whether an item
        // was created, whether its property dialog should open, and whether a popup menu was asked
        // for.
        editor.PageMouseDown(from, Qt::LeftButton, Qt::LeftButton, mods);
        editor.PageMouseMove((from + to) / 2, Qt::LeftButton);
        editor.PageMouseMove(to, Qt::LeftButton);
        return editor.PageMouseUp(to, Qt::LeftButton);
    }
};

// Everything the store would keep of a page, and the stacking order.
struct Stored {
    std::vector<std::vector<QStringList>> tables;
    // Bounds in the scene's item order, so a restacking that changes no stored property still
    // compares unequal.
    std::vector<QRect> stack;
    bool operator==(const Stored&) const = default;
};

// Saves under one fixed scheme name into its own file and reads back the rows of each table.
// Comparing two results compares what the store keeps plus the stacking order.
Stored Store(const TprintScene& scene)
{
    SqliteFile file;
    EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    EXPECT_TRUE(SaveScheme(file.Db(), scene, scene.Module(), QStringLiteral("比较")).Ok());
    Stored stored;
    for (const QString& table : SchemeTableNames())
        stored.tables.push_back(
            SchemeRows(file.Db(), table, scene.Module(), QStringLiteral("比较")));
    for (const TCustomTool& item : scene.Items())
        stored.stack.push_back(item.BoundsRect());
    return stored;
}

// How far a page pixel is from the nearest whole millimetre, in pixels.
double OffGrid(int px, double ppm)
{
    const double mm = px / ppm;
    // Example: at 4 pixels per millimetre, pixel 10 is 2.5 mm, which is 0.5 mm from a whole
    // millimetre, so the result is 2 pixels.
    return std::abs(mm - std::round(mm)) * ppm;
}

} // namespace

TEST(DesignSelectionTest, MouseDownSelectsAsTheShiftStateSays)
{
    Designer d;
    TptText& a = d.Add({10, 10, 121, 30});
    TptText& b = d.Add({200, 10, 121, 30});
    TptText& c = d.Add({10, 100, 121, 30});

    d.Click(a, {50, 20});
    EXPECT_EQ(ssSelected, a.Selected());
    d.Click(b, {250, 20}); // without Shift the selection starts again
    EXPECT_EQ(ssNone, a.Selected());
    EXPECT_EQ(ssSelected, b.Selected());
    d.Click(c, {50, 110}, Qt::ShiftModifier);
    d.Click(a, {50, 20}, Qt::ShiftModifier);
    // With Shift, c and then a join b, and all three are marked multi-selected.
    EXPECT_EQ(3, d.scene.Selection().Count());
    for (const TCustomTool* item : {&a, &b, &c})
        EXPECT_EQ(ssMultiSelected, item->Selected());
    EXPECT_EQ(QStringLiteral("共有3个项目,选定3个项目"), d.editor.CountText());

    // Shift + click on a multi-selected item deselects only that one.
    d.Click(b, {250, 20}, Qt::ShiftModifier);
    EXPECT_EQ(ssNone, b.Selected());
    EXPECT_EQ(ssMultiSelected, a.Selected());
    d.Click(c, {50, 110}, Qt::ShiftModifier);
    // When the selection shrinks to one item, that item goes back to single selection.
    EXPECT_EQ(ssSelected, a.Selected()); // the one left is singly selected
    EXPECT_EQ(1, d.scene.Selection().Count());

    // A click on the page empties it; with Shift it does not.
    d.editor.PageMouseDown({400, 400}, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
    d.editor.PageMouseUp({400, 400}, Qt::LeftButton);
    EXPECT_EQ(1, d.scene.Selection().Count());
    d.editor.PageMouseDown({400, 400}, Qt::LeftButton, Qt::LeftButton, {});
    d.editor.PageMouseUp({400, 400}, Qt::LeftButton);
    EXPECT_EQ(0, d.scene.Selection().Count());
    EXPECT_EQ(ssNone, a.Selected());
}

TEST(DesignSelectionTest, BandSelectsTheItemsItTouches)
{
    struct Case {
        const char* name;
        QPoint from, to;
        int selected;
    };
    // Items at (10,10)-(131,40), (200,10)-(321,40) and (10,300)-(131,330).
    const Case cases[] = {
        {"over the first two", {0, 0}, {250, 25}, 2},
        {"drawn backwards", {250, 25}, {0, 0}, 2},
        {"touching one corner", {130, 39}, {180, 90}, 1},
        {"missing every item", {140, 50}, {190, 290}, 0},
        {"a click on an item's place", {20, 20}, {20, 20}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designer d;
        d.Add({10, 10, 121, 30});
        d.Add({200, 10, 121, 30});
        d.Add({10, 300, 121, 30});
        // Item a spans pixels 10..130 by 10..39, so a band starting at (130,39) shares exactly its
        // corner pixel. The missing band lies between the items: x 140..190 is before 200, and y
        // 50..290 is before 300. A press and release at one point inside a selects nothing.
        const PageRelease release = d.PageBand(c.from, c.to);
        // Without an add tool, a release never creates an item.
        EXPECT_EQ(nullptr, release.created);
        EXPECT_EQ(c.selected, d.scene.Selection().Count());
        for (const TCustomTool* item : d.scene.Selection())
            EXPECT_EQ(c.selected == 1 ? ssSelected : ssMultiSelected, item->Selected());
        EXPECT_FALSE(d.editor.Band().has_value());
    }
}

TEST(DesignSelectionTest, DraggingOneOfABandSelectionMovesEveryOneByTheSameAmount)
{
    Designer d;
    TptText& a = d.Add({10, 10, 121, 30});
    TptText& b = d.Add({200, 60, 121, 30});
    TptText& other = d.Add({10, 400, 121, 30});
    // The band covers a (10..130, 10..39) and b (200..320, 60..89) but not `other` at y 400.
    d.PageBand({0, 0}, {330, 95});
    ASSERT_EQ(2, d.scene.Selection().Count());

    // b is dragged by (37,23), so a moves from (10,10) to (47,33) and `other` stays put.
    d.Drag(b, {250, 75}, {287, 98});
    EXPECT_EQ(QRect(47, 33, 121, 30), a.BoundsRect());
    EXPECT_EQ(QRect(237, 83, 121, 30), b.BoundsRect());
    EXPECT_EQ(QRect(10, 400, 121, 30), other.BoundsRect());
    EXPECT_EQ(ssMultiSelected, b.Selected()); // multi-selected again after the release
    EXPECT_EQ(ssMultiSelected, a.Selected());
    EXPECT_FALSE(d.editor.GroupMoving());
}

TEST(DesignCreationTest, TheAddToolCreatesItsItemAtTheBand)
{
    struct Case {
        AddTool tool;
        ItemKinds kind;
        QString caption;
        QSize clickSize;
    };
    const Case cases[] = {
        {AddTool::Text, ItemKinds::Text, QStringLiteral("文字abc"), {121, 38}},
        {AddTool::Grid, ItemKinds::Grid, QString(), {280, 200}},
        {AddTool::BarCode, ItemKinds::BarCode, QStringLiteral("01234567"), {121, 30}},
        {AddTool::Picture, ItemKinds::Image, QString(), {121, 121}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        Designer d;
        TptText& before = d.Add({300, 300, 121, 30});
        d.editor.Select(before);

        // A click: the default size at the click point, and the property dialog.
        d.editor.SetTool(c.tool);
        // A zero-length band counts as a click. The new item takes the tool's default size at the
        // click point and asks for the property dialog.
        PageRelease click = d.PageBand({40, 50}, {40, 50});
        ASSERT_NE(nullptr, click.created);
        EXPECT_TRUE(click.openProperties);
        EXPECT_EQ(c.kind, click.created->ItemKind());
        EXPECT_EQ(c.caption, click.created->Caption());
        EXPECT_EQ(QRect(QPoint(40, 50), c.clickSize), click.created->BoundsRect());
        EXPECT_FALSE(click.created->AutoSpace());
        // The tool falls back to None after one creation, so the band below sets it again.
        EXPECT_EQ(AddTool::None, d.editor.Tool());
        EXPECT_EQ(ssNone, before.Selected()); // the new item is the only one selected
        EXPECT_EQ(ssSelected, click.created->Selected());
        // The new item goes last in the scene's item list.
        EXPECT_EQ(d.scene.ItemCount() - 1, d.scene.IndexOf(click.created));

        // A band drawn backwards: the band's box, no dialog.
        d.editor.SetTool(c.tool);
        // The reversed band is normalised to left 100, top 100, width 100 and height 60.
        PageRelease band = d.PageBand({200, 160}, {100, 100});
        ASSERT_NE(nullptr, band.created);
        EXPECT_FALSE(band.openProperties);
        EXPECT_EQ(QRect(100, 100, 100, 60), band.created->BoundsRect());
        // The scene now holds `before`, the clicked item and the banded item.
        EXPECT_EQ(3, d.scene.ItemCount());
    }
    // The grid item has no border; the default grid has one.
    Designer d;
    d.editor.SetTool(AddTool::Grid);
    EXPECT_FALSE(d.PageBand({5, 5}, {5, 5}).created->ShowBorder());
}

TEST(DesignCreationTest, ARightButtonReleaseAsksForThePageMenuAndCreatesNothing)
{
    Designer d;
    d.editor.SetTool(AddTool::Text);
    d.editor.PageMouseDown({10, 10}, Qt::RightButton, Qt::RightButton, {});
    const PageRelease release = d.editor.PageMouseUp({10, 10}, Qt::RightButton);
    EXPECT_TRUE(release.popupMenu);
    EXPECT_EQ(nullptr, release.created);
    EXPECT_EQ(0, d.scene.ItemCount());
}

TEST(DesignKeyboardTest, ArrowsWithCtrlMoveAndWithShiftSizeEverySelectedItem)
{
    struct Case {
        const char* name;
        int key;
        Qt::KeyboardModifiers mods;
        QRect first;  // from (100, 100, 14, 14)
        QRect second; // from (300, 100, 121, 30)
    };
    // Ctrl moves each selected item by one pixel, and Shift grows or shrinks width or height by
    // one pixel. The snap test's numbers show the box is inset 7 pixels on each side, so a
    // 14-pixel item has an empty box. Shift+Left and Shift+Up leave such an item at 14 while the
    // larger item shrinks.
    const Case cases[] = {
        {"Ctrl+Right", Qt::Key_Right, Qt::ControlModifier, {101, 100, 14, 14}, {301, 100, 121, 30}},
        {"Ctrl+Left", Qt::Key_Left, Qt::ControlModifier, {99, 100, 14, 14}, {299, 100, 121, 30}},
        {"Ctrl+Up", Qt::Key_Up, Qt::ControlModifier, {100, 99, 14, 14}, {300, 99, 121, 30}},
        {"Ctrl+Down", Qt::Key_Down, Qt::ControlModifier, {100, 101, 14, 14}, {300, 101, 121, 30}},
        {"Shift+Left at the minimum",
         Qt::Key_Left,
         Qt::ShiftModifier,
         {100, 100, 14, 14},
         {300, 100, 120, 30}},
        {"Shift+Up at the minimum",
         Qt::Key_Up,
         Qt::ShiftModifier,
         {100, 100, 14, 14},
         {300, 100, 121, 29}},
        {"Shift+Right", Qt::Key_Right, Qt::ShiftModifier, {100, 100, 15, 14}, {300, 100, 122, 30}},
        {"Shift+Down", Qt::Key_Down, Qt::ShiftModifier, {100, 100, 14, 15}, {300, 100, 121, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designer d;
        d.editor.SetSnapToGrid(true); // the keyboard's steps are never snapped
        TptText& first = d.Add({100, 100, 14, 14});
        TptText& second = d.Add({300, 100, 121, 30});
        TptText& unselected = d.Add({500, 500, 121, 30});
        d.editor.Select(first);
        d.editor.Select(second);
        // KeyPress returns true when the editor handled the key.
        EXPECT_TRUE(d.editor.KeyPress(c.key, c.mods));
        EXPECT_EQ(c.first, first.BoundsRect());
        EXPECT_EQ(c.second, second.BoundsRect());
        EXPECT_EQ(QRect(500, 500, 121, 30), unselected.BoundsRect());
    }
}

TEST(DesignKeyboardTest, DeleteRemovesTheSelectionAndPlainArrowsAreNotTheDesigners)
{
    Designer d;
    TptText& a = d.Add({10, 10, 121, 30});
    d.Add({10, 100, 121, 30});
    TptText& c = d.Add({10, 200, 121, 30});
    d.editor.Select(a);
    d.editor.Select(c);
    // Plain arrows and Shift+Delete are left to the caller and return false; only unmodified
    // Delete removes the selected items.
    EXPECT_FALSE(d.editor.KeyPress(Qt::Key_Right, Qt::NoModifier));
    EXPECT_FALSE(d.editor.KeyPress(Qt::Key_Delete, Qt::ShiftModifier));
    EXPECT_EQ(3, d.scene.ItemCount());
    EXPECT_TRUE(d.editor.KeyPress(Qt::Key_Delete, Qt::NoModifier));
    ASSERT_EQ(1, d.scene.ItemCount());
    // Only the unselected middle item, at top 100, remains.
    EXPECT_EQ(100, d.scene.Item(0).Top());
    EXPECT_EQ(0, d.scene.Selection().Count());
}

TEST(DesignAlignTest, EachToolOnTheSelectionInSelectionOrder)
{
    struct Case {
        const char* name;
        AlignTool tool;
        QRect a, b, c; // after; selected in the order a, b, c
    };
    // Before: a (50, 0, 100, 30), b (10, 50, 150, 30), c (30, 200, 140, 40):
    // right edges 150, 160, 170; bottoms 30, 80, 240.
    const Case cases[] = {
        {"top", AlignTool::Top, {50, 0, 100, 30}, {10, 0, 150, 30}, {30, 0, 140, 40}},
        {"bottom: the largest top",
         AlignTool::Bottom,
         {50, 200, 100, 30},
         {10, 200, 150, 30},
         {30, 200, 140, 40}},
        {"left", AlignTool::Left, {10, 0, 100, 30}, {10, 50, 150, 30}, {10, 200, 140, 40}},
        {"right: the left of the furthest right",
         AlignTool::Right,
         {30, 0, 100, 30},
         {30, 50, 150, 30},
         {30, 200, 140, 40}},
        {"the first one's width",
         AlignTool::SameWidth,
         {50, 0, 100, 30},
         {10, 50, 100, 30},
         {30, 200, 100, 40}},
        {"the first one's height",
         AlignTool::SameHeight,
         {50, 0, 100, 30},
         {10, 50, 150, 30},
         {30, 200, 140, 30}},
        // gap (240 − 0 − 100) div 2 = 70
        {"spaced vertically",
         AlignTool::SpaceVertically,
         {50, 0, 100, 30},
         {10, 100, 150, 30},
         {30, 200, 140, 40}},
        // gap (170 − 10 − 390) div 2 = −115
        {"spaced horizontally",
         AlignTool::SpaceHorizontally,
         {10, 0, 100, 30},
         {-5, 50, 150, 30},
         {30, 200, 140, 40}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designer d;
        TptText& a = d.Add({50, 0, 100, 30});
        TptText& b = d.Add({10, 50, 150, 30});
        TptText& cc = d.Add({30, 200, 140, 40});
        for (TptText* item : {&a, &b, &cc})
            d.editor.Select(*item);
        // Bottom moves every top to the largest top (200), and Right moves every left to the left
        // of the item reaching furthest right (c, left 30). The Same tools copy from the first
        // selected item. For vertical spacing, a stays at 0, b goes to 0+30+70 = 100 and c to
        // 100+30+70 = 200. For horizontal spacing, the selection order places a at the leftmost
        // left 10, b at 10+100-115 = -5 and c at -5+150-115 = 30.
        d.editor.Align(c.tool);
        EXPECT_EQ(c.a, a.BoundsRect());
        EXPECT_EQ(c.b, b.BoundsRect());
        EXPECT_EQ(c.c, cc.BoundsRect());
    }
}

TEST(DesignAlignTest, SpacingNeedsTwoItemsAndRightTakesTheLastOfEqualRightEdges)
{
    Designer d;
    TptText& a = d.Add({0, 10, 100, 30});
    d.editor.Select(a);
    d.editor.Align(AlignTool::SpaceVertically);
    d.editor.Align(AlignTool::SpaceHorizontally);
    EXPECT_EQ(QRect(0, 10, 100, 30), a.BoundsRect());
    // With a single item the spacing tools change nothing and record no undo step.
    EXPECT_FALSE(d.editor.CanUndo());

    // Both right edges end at 100, so the later-selected b is used: a takes b's left, 50.
    TptText& b = d.Add({50, 60, 50, 30}); // the same right edge, 100
    d.editor.Select(b);
    d.editor.Align(AlignTool::Right);
    EXPECT_EQ(50, a.Left());
    EXPECT_EQ(50, b.Left());
}

TEST(DesignOrderTest, ForwardAndBackwardGiveOrdersBeyondEveryItem)
{
    struct Case {
        const char* name;
        bool forward;
        std::vector<int> orders; // of items 0..2; items 0 and 2 selected, in order 2, 0
        std::vector<int> after;
        int frontOrBack; // index in the stack of the first selected afterwards
    };
    const Case cases[] = {
        {"forward over order 3", true, {1, 3, 2}, {5, 3, 4}, 1},
        {"backward under order 2", false, {2, 5, 3}, {-2, 5, -1}, 1},
        {"backward under a negative order", false, {0, -4, 1}, {-6, -4, -5}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Designer d;
        TptText& a = d.Add({0, 0, 50, 50}, c.orders[0]);
        TptText& b = d.Add({0, 0, 50, 50}, c.orders[1]);
        TptText& cc = d.Add({0, 0, 50, 50}, c.orders[2]);
        d.editor.Select(cc);
        d.editor.Select(a);
        c.forward ? d.editor.BringToFront() : d.editor.SendToBack();
        // Cases 2 and 3 fit counting down from the smaller of 0 and the smallest order. In case 2
        // the smallest is 2, so cc, selected first, gets -1 and a gets -2. Going forward, cc gets
        // 3+1 = 4 and a gets 5.
        EXPECT_EQ(c.after, (std::vector<int>{a.Order(), b.Order(), cc.Order()}));
        // The stack follows: forward puts them on top, backward beneath.
        const int bIndex = d.scene.IndexOf(&b);
        // The unselected b ends at index 0 when the selection is brought forward and at index 2
        // when it is sent back.
        EXPECT_EQ(c.forward ? 0 : 2, bIndex);
    }
    // One item: forward when the largest order is 3 gives 4; backward when the
    // smallest is 2 gives −1.
    Designer d;
    TptText& one = d.Add({0, 0, 50, 50}, 3);
    d.Add({0, 0, 50, 50}, 2);
    d.editor.Select(one);
    d.editor.BringToFront();
    EXPECT_EQ(4, one.Order());
    Designer e;
    TptText& single = e.Add({0, 0, 50, 50}, 2);
    e.editor.Select(single);
    e.editor.SendToBack();
    EXPECT_EQ(-1, single.Order());
}

TEST(DesignSnapTest, MouseMovesAndSizesLandOnWholeMillimetres)
{
    struct Case {
        const char* name;
        QPoint
            grab; // in the item, which starts at (100, 100, 121, 41): box edges 107, 107, 214, 134
        QPoint by;
        int free[4];   // the box's left, top, right and bottom edges after an unsnapped drag
        bool moves[4]; // which edges the drag moves
    };
    const Case cases[] = {
        {"move", {40, 20}, {23, 17}, {130, 124, 237, 151}, {true, true, true, true}},
        {"right edge", {118, 20}, {31, 0}, {107, 107, 242, 134}, {false, false, true, false}},
        {"left edge", {2, 20}, {-29, 0}, {80, 107, 214, 134}, {true, false, false, false}},
        {"bottom edge", {60, 38}, {0, 19}, {107, 107, 214, 150}, {false, false, false, true}},
        {"top-left corner", {3, 3}, {-13, -11}, {97, 99, 214, 134}, {true, true, false, false}},
    };
    const double ppm = kScreenPixelsPerMm;
    for (const bool snap : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (snap ? " snapped" : " free"));
            Designer d;
            d.editor.SetSnapToGrid(snap);
            TptText& item = d.Add({100, 100, 121, 41});
            d.editor.Select(item);
            const QPoint from = item.BoundsRect().topLeft() + c.grab;
            d.Drag(item, from, from + c.by);
            const QRect box = item.Box();
            // Right and bottom are left + width and top + height. That is how the start values are
            // given: 214 is 107+107, the box left plus its width.
            const int edges[4] = {box.left(), box.top(), box.left() + box.width(),
                                  box.top() + box.height()};
            const int was[4] = {107, 107, 214, 134};
            for (int e = 0; e < 4; ++e) {
                SCOPED_TRACE(e);
                if (!c.moves[e]) {
                    EXPECT_EQ(was[e], edges[e]); // the other edges stay put
                } else if (snap) {
                    // A move puts the box's left and top on the grid and keeps its size.
                    const bool keptSize = c.moves[0] && c.moves[2] && e >= 2;
                    if (keptSize)
                        EXPECT_EQ(edges[e - 2] + (was[e] - was[e - 2]), edges[e]);
                    else
                        EXPECT_LT(OffGrid(edges[e], ppm), 0.51);
                    // and no further than half a millimetre from the mouse's place
                    EXPECT_LE(std::abs(edges[e] - c.free[e]), std::ceil(ppm / 2));
                } else {
                    EXPECT_EQ(c.free[e], edges[e]);
                }
            }
        }
    }
}

TEST(DesignSnapTest, SnappedSizesKeepTheMinimumAndFollowTheZoom)
{
    Designer d;
    TptText& item = d.Add({100, 100, 15, 15}); // a box of 1 pixel
    // The item keeps at least kMinItemSize in each direction, and its left edge is not moved.
    d.editor.SnapBounds(item, 7);              // is never turned inside out
    EXPECT_GE(item.Width(), kMinItemSize);
    EXPECT_GE(item.Height(), kMinItemSize);
    EXPECT_EQ(100, item.Left());

    TprintScene scene(QStringLiteral("发货"), 210, 297);
    DesignEditor editor(scene, PixelsPerMm{4.0, 5.0});
    scene.SetScale(2.0);
    // At a scale of 2, 75 pixels is 9.375 mm, which rounds to 9 mm, so 72 pixels. On the y axis it
    // is 7.5 mm, which rounds to 8 mm, so 80 pixels.
    EXPECT_EQ(72, editor.SnapX(75)); // 8 pixels a millimetre
    EXPECT_EQ(80, editor.SnapY(75)); // 10 pixels a millimetre
    // 40 / 8 = 5.00 mm and 25 / 10 = 2.50 mm.
    EXPECT_EQ(QStringLiteral("5.00,2.50"), editor.PositionMm(QPoint(40, 25)));
}

TEST(DesignHistoryTest, TenMixedEditsUndoneGiveTheOriginalAndRedoneTheLast)
{
    Designer d;
    std::unique_ptr<TprintScene> sample = BuildDeliveryNote();
    // The sample is copied into the scene outside the editor, so this copy is no undo step.
    SceneSnapshot(*sample).RestoreInto(d.scene);
    const Stored original = Store(d.scene);
    ASSERT_GE(d.scene.ItemCount(), 4);

    TCustomTool& first = d.scene.Item(0);
    TCustomTool& second = d.scene.Item(1);
    // A click without movement records no step.
    d.Click(first, first.BoundsRect().center()); // no edit
    d.Drag(first, first.BoundsRect().center(), first.BoundsRect().center() + QPoint(30, 12)); // 1
    d.editor.Select(second);
    d.editor.KeyPress(Qt::Key_Right, Qt::ControlModifier); // 2
    d.editor.KeyPress(Qt::Key_Down, Qt::ShiftModifier);    // 3
    d.editor.Align(AlignTool::Left);                       // 4
    d.editor.BringToFront();                               // 5
    d.editor.SetTool(AddTool::Text);
    d.PageBand({400, 500}, {400, 500}); // 6
    d.editor.SetTool(AddTool::Grid);
    d.PageBand({20, 700}, {300, 900}); // 7
    {
        // Changes made outside the editor become undoable by taking a snapshot first and passing
        // it to RecordStep afterwards.
        SceneSnapshot before(d.scene); // a property change through the dialog: 8
        d.scene.Item(2).SetCaption(QStringLiteral("改过的标题"));
        d.scene.Item(2).SetFont(TFont{QStringLiteral("黑体"), 14});
        d.editor.RecordStep(std::move(before));
    }
    {
        SceneSnapshot before(d.scene); // a page setup: 9
        d.scene.SetPageWidth(148);
        d.scene.SetTopMargin(12.5);
        d.scene.SetSchemeName(QStringLiteral("改名"));
        d.editor.RecordStep(std::move(before));
    }
    d.editor.ClearSelection();
    d.editor.Select(d.scene.Item(3));
    d.editor.DeleteSelection(); // 10
    const Stored last = Store(d.scene);
    ASSERT_NE(original, last);

    int undone = 0;
    while (d.editor.Undo())
        ++undone;
    // Exactly one step per numbered edit. The plain click and the tool changes record none.
    EXPECT_EQ(10, undone);
    EXPECT_EQ(original, Store(d.scene));
    // The page-setup step also restores the scheme name.
    EXPECT_EQ(d.scene.SchemeName(), sample->SchemeName());

    int redone = 0;
    while (d.editor.Redo())
        ++redone;
    EXPECT_EQ(10, redone);
    EXPECT_EQ(last, Store(d.scene));

    // A new edit after an undo forgets what could be redone.
    d.editor.Undo();
    d.editor.ClearSelection();
    d.editor.Select(d.scene.Item(0));
    d.editor.KeyPress(Qt::Key_Up, Qt::ControlModifier);
    // The arrow move after the undo is a new step, which discards the redo history.
    EXPECT_FALSE(d.editor.CanRedo());
}

TEST(DesignHistoryTest, UndoPutsBackTheSelectionAndCopiesEveryKindWhole)
{
    Designer d;
    std::unique_ptr<TprintScene> sample = BuildDeliveryNote();
    SceneSnapshot(*sample).RestoreInto(d.scene);
    EXPECT_EQ(Store(*sample), Store(d.scene)); // the copy keeps every stored property
    d.editor.Select(d.scene.Item(1));
    // The items are selected in the order 1 then 0. After the undo, the selection comes back in
    // that same order even though it was cleared.
    d.editor.Select(d.scene.Item(0));
    d.editor.KeyPress(Qt::Key_Left, Qt::ControlModifier);
    d.editor.ClearSelection();
    ASSERT_TRUE(d.editor.Undo());
    ASSERT_EQ(2, d.scene.Selection().Count());
    EXPECT_EQ(&d.scene.Item(1), d.scene.Selection().Items(0));
    EXPECT_EQ(&d.scene.Item(0), d.scene.Selection().Items(1));
    EXPECT_EQ(ssMultiSelected, d.scene.Item(0).Selected());
    EXPECT_EQ(ssNone, d.scene.Item(2).Selected());
}
