#include "TestSupport.h"

#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(NewItemTest, TakesTheDefaultsOfItsKind)
{
    TptText text;
    EXPECT_EQ(KindText, text.ItemKind());
    EXPECT_EQ(QRect(0, 0, 121, 30), text.BoundsRect());
    EXPECT_EQ(1, text.Alignment());
    EXPECT_FALSE(text.ShowBorder());
    EXPECT_TRUE(text.ItemVisible());
    EXPECT_EQ(1.0, text.Scale());
    EXPECT_EQ(TFont{}, text.Font());
    EXPECT_EQ(QStringLiteral("宋体"), text.Font().Name);
    EXPECT_EQ(134, text.Font().Charset);
    EXPECT_EQ(tsConst, text.TextSource());
    EXPECT_TRUE(text.MoveArmed());

    TptBarCode bar;
    EXPECT_EQ(KindBarCode, bar.ItemKind());
    EXPECT_EQ(5, bar.BarType());
    EXPECT_TRUE(bar.ShowText());
    EXPECT_FALSE(bar.BarCheck());

    TptGrid grid;
    EXPECT_EQ(KindGrid, grid.ItemKind());
    EXPECT_EQ(QRect(0, 0, 280, 200), grid.BoundsRect());
    EXPECT_TRUE(grid.ShowBorder());
    EXPECT_EQ(10, grid.RowCount());
    EXPECT_EQ(5, grid.ColCount());
    EXPECT_TRUE(grid.ShowHead());
    EXPECT_EQ(QStringLiteral("本页小计"), grid.SumText());
    EXPECT_EQ(QStringLiteral("合计"), grid.TotalText());
    EXPECT_EQ(1, grid.SumCol());

    TptImage image;
    EXPECT_EQ(KindImage, image.ItemKind());
    EXPECT_EQ(QRect(0, 0, 121, 121), image.BoundsRect());
}

TEST(TCustomToolTest, KeepsTheBoxInsideTheSevenPixelMargin)
{
    TptText text;
    text.SetBounds(10, 20, 121, 30);
    EXPECT_EQ(QRect(17, 27, 107, 16), text.Box());
    // (8, 8)-(W − 7, H − 7), right and bottom exclusive
    EXPECT_EQ(QRect(8, 8, 106, 15), text.ContentRect());
}

TEST(TCustomToolTest, NeverGetsSmallerThanItsTwoMargins)
{
    TptText text;
    text.SetBounds(0, 0, 3, -5);
    EXPECT_EQ(QRect(0, 0, 14, 14), text.BoundsRect());
}

TEST(TCustomToolTest, IgnoresAlignmentsOutsideTheNinePositions)
{
    TptText text;
    text.SetAlignment(8);
    text.SetAlignment(9);
    text.SetAlignment(-1);
    EXPECT_EQ(8, text.Alignment());
}

TEST(TCustomToolTest, IgnoresBarTypesOutsideTheList)
{
    TptBarCode bar;
    bar.SetBarType(22);
    bar.SetBarType(23);
    bar.SetBarType(-1);
    EXPECT_EQ(22, bar.BarType());
}

TEST(RotationTest, TurnsAboutTheCentreBetweenHorizontalAndVertical)
{
    TptText text;
    text.SetBounds(100, 100, 121, 30);
    text.SetAngle(ad090);
    // top + 15 − 60, left + 60 − 15; the centre moves by half a pixel at most
    EXPECT_EQ(QRect(145, 55, 30, 121), text.BoundsRect());
    text.SetAngle(ad180);
    EXPECT_EQ(QRect(100, 100, 121, 30), text.BoundsRect());
    text.SetAngle(ad000);
    EXPECT_EQ(QRect(100, 100, 121, 30), text.BoundsRect());
    text.SetAngle(ad270);
    text.SetAngle(ad090);
    EXPECT_EQ(QRect(145, 55, 30, 121), text.BoundsRect());
}

TEST(ZoomTest, ScalesTheBoxButNotTheMargin)
{
    TptText text;
    text.SetBounds(33, 40, 121, 30);
    text.SetScale(2.0);
    // (33 + 7) × 2 − 7, (40 + 7) × 2 − 7, (121 − 14) × 2 + 14, (30 − 14) × 2 + 14
    EXPECT_EQ(QRect(73, 87, 228, 46), text.BoundsRect());
    EXPECT_EQ(2.0, text.Scale());
}

TEST(ZoomTest, RestoresTheBoundsWhenZoomedBack)
{
    const QRect bounds[] = {{33, 40, 121, 30}, {0, 0, 14, 14}, {-7, -7, 280, 200}, {101, 57, 99, 43}};
    for (const double factor : {2.0, 0.5, 1.5, 3.0}) {
        for (const QRect& b : bounds) {
            SCOPED_TRACE(factor);
            TptText text;
            text.SetBounds(b.x(), b.y(), b.width(), b.height());
            text.SetScale(factor);
            text.SetScale(1.0);
            EXPECT_NEAR(b.x(), text.Left(), 1);
            EXPECT_NEAR(b.y(), text.Top(), 1);
            EXPECT_NEAR(b.width(), text.Width(), 1);
            EXPECT_NEAR(b.height(), text.Height(), 1);
        }
    }
}

TEST(ZoomTest, CountsAZeroFactorAsOne)
{
    TptText text;
    text.SetBounds(33, 40, 121, 30);
    text.SetScale(0);
    EXPECT_EQ(QRect(33, 40, 121, 30), text.BoundsRect());
    EXPECT_EQ(1.0, text.Scale());
}

TEST(SizingZoneTest, PicksTheFirstZoneThatHoldsThePoint)
{
    struct Case
    {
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
        EXPECT_EQ(c.zone, TCustomTool::SizingZone(c.p.x(), c.p.y(), 121, 41));
        EXPECT_EQ(c.cursor, TCustomTool::ZoneCursor(c.zone));
    }
}

class MouseSizingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        item.SetBounds(100, 100, 121, 41);
        item.SetSelected(ssSelected);
    }
    TptText item;
};

TEST_F(MouseSizingTest, DraggingTheLeftEdgePastTheRightEdgeLeavesFourteenPixels)
{
    EXPECT_EQ(Qt::SizeHorCursor, item.MouseDown(2, 20));
    EXPECT_EQ(2, item.SizingMode());
    item.MouseMove(300, 20);
    EXPECT_EQ(14, item.Width());
    EXPECT_EQ(221, item.Left() + item.Width()); // the right edge stays put
    item.MouseUp();
    EXPECT_EQ(0, item.SizingMode());
}

TEST_F(MouseSizingTest, DraggingTheTopEdgeDownPastTheBottomLeavesFourteenPixels)
{
    item.MouseDown(60, 1);
    item.MouseMove(60, 100);
    EXPECT_EQ(14, item.Height());
    EXPECT_EQ(141, item.Top() + item.Height());
}

TEST_F(MouseSizingTest, SizesByEveryEdgeAndCorner)
{
    struct Case
    {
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
        TptText t;
        t.SetBounds(100, 100, 121, 41);
        t.SetSelected(ssSelected);
        t.MouseDown(c.down.x(), c.down.y());
        t.MouseMove(c.move.x(), c.move.y());
        EXPECT_EQ(c.expected, t.BoundsRect());
    }
}

TEST_F(MouseSizingTest, SwallowsTheFirstMoveAfterADialog)
{
    item.MouseDown(40, 20);
    item.SetMoveArmed(false);
    item.MouseMove(80, 80);
    EXPECT_EQ(QRect(100, 100, 121, 41), item.BoundsRect());
    EXPECT_EQ(0, item.SizingMode());
    EXPECT_TRUE(item.MoveArmed());
}

TEST_F(MouseSizingTest, OnlyShowsCursorsWithoutAMode)
{
    EXPECT_EQ(Qt::SizeVerCursor, item.MouseMove(60, 38));
    EXPECT_EQ(QRect(100, 100, 121, 41), item.BoundsRect());
}

TEST(MouseGroupTest, MultiSelectedItemsTakeTheMoveModeWithoutAGrabPoint)
{
    TptText item;
    item.SetBounds(0, 0, 121, 41);
    item.SetSelected(ssMultiSelected);
    EXPECT_EQ(Qt::SizeAllCursor, item.MouseDown(2, 20));
    EXPECT_EQ(9, item.SizingMode());
    EXPECT_EQ(QPoint(), item.GrabPoint());
    EXPECT_EQ(Qt::SizeAllCursor, item.MouseMove(50, 50));
    EXPECT_EQ(QRect(0, 0, 121, 41), item.BoundsRect()); // the designer moves groups
}

TEST(MouseGroupTest, UnselectedItemsIgnoreMouseDown)
{
    TptText item;
    EXPECT_FALSE(item.MouseDown(2, 15).has_value());
    EXPECT_EQ(0, item.SizingMode());
    EXPECT_EQ(Qt::ArrowCursor, item.MouseMove(2, 15));
}

TEST(ChangeHandlerTest, FiresForTheLookButNotForDataBindings)
{
    TptText item;
    int changes = 0;
    item.SetOnChange([&](TCustomTool&) { ++changes; });
    item.SetCaption(QStringLiteral("x"));
    item.SetShowBorder(true);
    item.SetFont(TFont{});
    EXPECT_EQ(3, changes);
    item.SetGrid(QStringLiteral("货物"));
    item.SetField(QStringLiteral("数量"));
    item.SetSumType(3);
    item.SetItemVisible(false);
    EXPECT_EQ(3, changes);
}
