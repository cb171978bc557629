/*
 * Checks how ItemSizing sorts a point on a control into one of nine sizing zones with a cursor,
 * and how MouseDown, MouseMove and MouseUp then resize or move a TptText. MouseDown takes the zone
 * and sets the mode, each MouseMove reshapes the item for that mode, and MouseUp sets the mode
 * back to 0. When an edge is dragged past the opposite edge, the item keeps 14 pixels and the
 * opposite edge stays put. An unselected item takes no mode. A multi-selected item takes move mode
 * but keeps its own bounds.
 */
#include "TestSupport.h"

#include "designer/ItemSizing.h"
#include "model/TptText.h"

#include <gtest/gtest.h>

using namespace qvp;

// The table fixes the zone numbers: edges are 1 to 4, corners 5 to 8, the interior is 9, and 0
// means no zone. Each zone also fixes the cursor that ZoneCursor must return for it.
TEST(SizingZoneTest, PicksTheFirstZoneThatHoldsThePoint)
{
    struct Case {
        const char* name;
        QPoint p;
        int zone;
        Qt::CursorShape cursor;
    };
    // A 121 × 41 control: H/2 = 20, W/2 = 60.
    const Case cases[] = {
        {"right edge", {118, 20}, 1, Qt::SizeHorCursor},
        {"left edge", {2, 24}, 2, Qt::SizeHorCursor},
        {"bottom edge", {60, 38}, 3, Qt::SizeVerCursor},
        {"top edge", {55, 1}, 4, Qt::SizeVerCursor},
        {"top-left corner", {11, 11}, 5, Qt::SizeFDiagCursor},
        {"top-right corner", {110, 11}, 6, Qt::SizeBDiagCursor},
        {"bottom-right corner", {110, 30}, 7, Qt::SizeFDiagCursor},
        {"bottom-left corner", {11, 30}, 8, Qt::SizeBDiagCursor},
        {"inside the box", {40, 20}, 9, Qt::SizeAllCursor},
        {"margin beside a corner", {30, 3}, 0, Qt::ArrowCursor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.zone, ItemSizing::SizingZone(c.p.x(), c.p.y(), 121, 41));
        EXPECT_EQ(c.cursor, ItemSizing::ZoneCursor(c.zone));
    }
}

// The fixture item sits at (100,100) and is 121 × 41, so its right edge is at 221 and its bottom
// at 141. It is selected because MouseDown gives an unselected item no mode.
class MouseSizingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        item.SetBounds(100, 100, 121, 41);
        item.SetSelected(ssSelected);
    }
    TptText item;
    ItemSizing sizing;
};

// The left edge is grabbed at local x=2 and dragged to x=300, far past the right edge. The width
// stops at 14 and the left edge ends at 207. MouseUp then clears the mode.
TEST_F(MouseSizingTest, DraggingTheLeftEdgePastTheRightEdgeLeavesFourteenPixels)
{
    EXPECT_EQ(Qt::SizeHorCursor, sizing.MouseDown(item, 2, 20));
    EXPECT_EQ(2, sizing.SizingMode());
    sizing.MouseMove(item, 300, 20);
    EXPECT_EQ(14, item.Width());
    EXPECT_EQ(221, item.Left() + item.Width()); // the right edge stays put
    sizing.MouseUp();
    EXPECT_EQ(0, sizing.SizingMode());
}

// Dragging the top edge from y=1 to y=100 crosses the bottom. The height stops at 14 and the top
// moves to 127, so the bottom stays at 141.
TEST_F(MouseSizingTest, DraggingTheTopEdgeDownPastTheBottomLeavesFourteenPixels)
{
    sizing.MouseDown(item, 60, 1);
    sizing.MouseMove(item, 60, 100);
    EXPECT_EQ(14, item.Height());
    EXPECT_EQ(141, item.Top() + item.Height());
}

// A dragged edge lands on the move point, read in the item's original local frame. Moving the
// right edge to x=150 gives width 150. Moving the left edge to x=20 gives left 120 and width 101,
// with the right edge still at 221. A right-edge width of 10 comes out as 14. Move mode works
// differently: it shifts the item by the pointer's travel from the grab point, so (50,25) minus
// (40,20) moves it by (10,5).
TEST_F(MouseSizingTest, SizesByEveryEdgeAndCorner)
{
    struct Case {
        const char* name;
        QPoint down;
        QPoint move;
        QRect expected;
    };
    const Case cases[] = {
        {"right edge", {118, 20}, {150, 0}, {100, 100, 150, 41}},
        {"right edge below 15", {118, 20}, {10, 0}, {100, 100, 14, 41}},
        {"left edge", {2, 20}, {20, 0}, {120, 100, 101, 41}},
        {"bottom edge", {60, 38}, {0, 60}, {100, 100, 121, 60}},
        {"top edge", {60, 1}, {0, -10}, {100, 90, 121, 51}},
        {"top-left", {5, 5}, {-10, -10}, {90, 90, 131, 51}},
        {"top-right", {115, 5}, {140, -5}, {100, 95, 140, 46}},
        {"bottom-right", {115, 35}, {140, 50}, {100, 100, 140, 50}},
        {"bottom-left", {5, 35}, {10, 50}, {110, 100, 111, 50}},
        {"move", {40, 20}, {50, 25}, {110, 105, 121, 41}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case builds its own item and ItemSizing, so a mode or size left by one case cannot
        // reach the next.
        TptText t;
        t.SetBounds(100, 100, 121, 41);
        t.SetSelected(ssSelected);
        ItemSizing fresh;
        fresh.MouseDown(t, c.down.x(), c.down.y());
        fresh.MouseMove(t, c.move.x(), c.move.y());
        EXPECT_EQ(c.expected, t.BoundsRect());
    }
}

// MoveArmed starts true. With it cleared between MouseDown and MouseMove, the move leaves the
// bounds alone, resets the mode to 0 and sets the flag true again.
TEST_F(MouseSizingTest, SwallowsTheFirstMoveAfterADialog)
{
    EXPECT_TRUE(sizing.MoveArmed());
    sizing.MouseDown(item, 40, 20);
    sizing.SetMoveArmed(false);
    sizing.MouseMove(item, 80, 80);
    EXPECT_EQ(QRect(100, 100, 121, 41), item.BoundsRect());
    EXPECT_EQ(0, sizing.SizingMode());
    EXPECT_TRUE(sizing.MoveArmed());
}

// With no MouseDown there is no mode. MouseMove over the bottom edge then only returns that zone's
// cursor.
TEST_F(MouseSizingTest, OnlyShowsCursorsWithoutAMode)
{
    EXPECT_EQ(Qt::SizeVerCursor, sizing.MouseMove(item, 60, 38));
    EXPECT_EQ(QRect(100, 100, 121, 41), item.BoundsRect());
}

// A multi-selected item gets mode 9 and the SizeAll cursor even from a left-edge point. It gets an
// empty grab point and is not moved by MouseMove.
TEST(MouseGroupTest, MultiSelectedItemsTakeTheMoveModeWithoutAGrabPoint)
{
    TptText item;
    ItemSizing sizing;
    item.SetBounds(0, 0, 121, 41);
    item.SetSelected(ssMultiSelected);
    EXPECT_EQ(Qt::SizeAllCursor, sizing.MouseDown(item, 2, 20));
    EXPECT_EQ(9, sizing.SizingMode());
    EXPECT_EQ(QPoint(), sizing.GrabPoint());
    EXPECT_EQ(Qt::SizeAllCursor, sizing.MouseMove(item, 50, 50));
    EXPECT_EQ(QRect(0, 0, 121, 41), item.BoundsRect()); // the designer moves groups
}

// This item never gets SetSelected, so MouseDown returns an empty optional. MouseMove returns the
// plain arrow cursor even over the left edge.
TEST(MouseGroupTest, UnselectedItemsIgnoreMouseDown)
{
    TptText item;
    ItemSizing sizing;
    EXPECT_FALSE(sizing.MouseDown(item, 2, 15).has_value());
    EXPECT_EQ(0, sizing.SizingMode());
    EXPECT_EQ(Qt::ArrowCursor, sizing.MouseMove(item, 2, 15));
}
