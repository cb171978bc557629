/*
 * Tests the design items: each kind's starting values, the seven-pixel margin between an item's
 * bounds and its drawn box, the smallest size, range checks on alignment and barcode type,
 * quarter-turn rotation about the centre, zoom that scales the box but not the margin, which
 * setters call the change handler, and the design view's red mark on a barcode whose constant text
 * cannot be encoded.
 */
#include "TestSupport.h"

#include "designer/DesignView.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace qvp;

TEST(NewItemTest, TakesTheDefaultsOfItsKind)
{
    TptText text;
    EXPECT_EQ(ItemKinds::Text, text.ItemKind());
    EXPECT_EQ(QRect(0, 0, 121, 30), text.BoundsRect());
    EXPECT_EQ(1, text.Alignment());
    EXPECT_FALSE(text.ShowBorder());
    EXPECT_TRUE(text.ItemVisible());
    EXPECT_EQ(1.0, text.Scale());
    EXPECT_EQ(TFont{}, text.Font());
    EXPECT_EQ(QStringLiteral("宋体"), text.Font().Name);
    EXPECT_EQ(134, text.Font().Charset);
    EXPECT_EQ(tsConst, text.TextSource());

    TptBarCode bar;
    EXPECT_EQ(ItemKinds::BarCode, bar.ItemKind());
    EXPECT_EQ(5, bar.BarType());
    EXPECT_TRUE(bar.ShowText());
    EXPECT_FALSE(bar.BarCheck());

    TptGrid grid;
    EXPECT_EQ(ItemKinds::Grid, grid.ItemKind());
    EXPECT_EQ(QRect(0, 0, 280, 200), grid.BoundsRect());
    EXPECT_TRUE(grid.ShowBorder());
    EXPECT_EQ(10, grid.RowCount());
    EXPECT_EQ(5, grid.ColCount());
    EXPECT_TRUE(grid.ShowHead());
    EXPECT_EQ(QStringLiteral("本页小计"), grid.SumText());
    EXPECT_EQ(QStringLiteral("合计"), grid.TotalText());
    EXPECT_EQ(1, grid.SumCol());

    TptImage image;
    EXPECT_EQ(ItemKinds::Image, image.ItemKind());
    EXPECT_EQ(QRect(0, 0, 121, 121), image.BoundsRect());
}

TEST(TCustomToolTest, KeepsTheBoxInsideTheSevenPixelMargin)
{
    TptText text;
    // Box is the bounds shrunk by 7 on each side: 10 + 7 = 17, 20 + 7 = 27, 121 − 14 = 107, 30 −
    // 14 = 16.
    text.SetBounds(10, 20, 121, 30);
    EXPECT_EQ(QRect(17, 27, 107, 16), text.Box());
    // (8, 8)-(W − 7, H − 7), right and bottom exclusive
    EXPECT_EQ(QRect(8, 8, 106, 15), DesignView::ContentRect(text));
}

TEST(TCustomToolTest, NeverGetsSmallerThanItsTwoMargins)
{
    TptText text;
    // 14 is the two 7-pixel margins; the negative height is raised to it as well.
    text.SetBounds(0, 0, 3, -5);
    EXPECT_EQ(QRect(0, 0, 14, 14), text.BoundsRect());
}

TEST(TCustomToolTest, IgnoresAlignmentsOutsideTheNinePositions)
{
    TptText text;
    // 8 is the last of the nine positions 0 to 8; 9 and -1 are ignored, so the value stays 8.
    text.SetAlignment(8);
    text.SetAlignment(9);
    text.SetAlignment(-1);
    EXPECT_EQ(8, text.Alignment());
}

TEST(TCustomToolTest, IgnoresBarTypesOutsideTheList)
{
    TptBarCode bar;
    // 24 is accepted; 25 and -1 are ignored and leave 24 in place.
    bar.SetBarType(24);
    bar.SetBarType(25);
    bar.SetBarType(-1);
    EXPECT_EQ(24, bar.BarType());
}

TEST(RotationTest, TurnsAboutTheCentreBetweenHorizontalAndVertical)
{
    TptText text;
    text.SetBounds(100, 100, 121, 30);
    // A quarter turn swaps width and height about the centre: left 100 + 60 − 15 = 145, top 100 +
    // 15 − 60 = 55.
    text.SetAngle(ad090);
    // top + 15 − 60, left + 60 − 15; the centre moves by half a pixel at most
    EXPECT_EQ(QRect(145, 55, 30, 121), text.BoundsRect());
    // 180 and 0 degrees are both horizontal, so the original box comes back.
    text.SetAngle(ad180);
    EXPECT_EQ(QRect(100, 100, 121, 30), text.BoundsRect());
    text.SetAngle(ad000);
    EXPECT_EQ(QRect(100, 100, 121, 30), text.BoundsRect());
    // 270 and 90 degrees are both vertical, so going from one to the other does not swap the sides
    // again.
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
    // The factor is kept, so a later SetScale(1.0) can undo it.
    EXPECT_EQ(2.0, text.Scale());
}

TEST(ZoomTest, RestoresTheBoundsWhenZoomedBack)
{
    const QRect bounds[] = {
        {33, 40, 121, 30}, {0, 0, 14, 14}, {-7, -7, 280, 200}, {101, 57, 99, 43}};
    // Zooming in or out and back may be off by a rounding pixel, hence the tolerance of 1.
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
    // A zero factor is treated as one: the bounds stay as they were and Scale reports 1.0.
    text.SetScale(0);
    EXPECT_EQ(QRect(33, 40, 121, 30), text.BoundsRect());
    EXPECT_EQ(1.0, text.Scale());
}

TEST(ChangeHandlerTest, FiresForTheLookButNotForDataBindings)
{
    TptText item;
    int changes = 0;
    item.SetOnChange([&](TCustomTool&) { ++changes; });
    // Caption, border and font each count as a change to the look: three calls.
    item.SetCaption(QStringLiteral("x"));
    item.SetShowBorder(true);
    item.SetFont(TFont{});
    EXPECT_EQ(3, changes);
    // Grid, field, sum type and visibility leave the count at three.
    item.SetGrid(QStringLiteral("货物"));
    item.SetField(QStringLiteral("数量"));
    item.SetSumType(3);
    item.SetItemVisible(false);
    EXPECT_EQ(3, changes);
}

TEST(DesignViewTest, MarksAnUnencodableConstantBarcodeButNotTheLabelOfADataBoundOne)
{
    TptBarCode bar;
    bar.SetBounds(0, 0, 200, 100);
    // EAN-13 encodes digits only, so the caption "ABC" below cannot be encoded.
    bar.SetBarType(14); // EAN-13: digits only
    bar.SetShowText(false);
    // Paints the item into a white image and counts strongly red pixels (red above 200, green and
    // blue below 80).
    const auto redPixels = [&bar] {
        QImage image(200, 100, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        DesignView::Paint(painter, bar);
        painter.end();
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                red += qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80 ? 1 : 0;
            }
        return red;
    };
    bar.SetCaption(QStringLiteral("ABC"));
    EXPECT_GT(redPixels(), 100);
    // a data-bound barcode's caption is the field's label, not its data
    bar.SetTextSource(tsData);
    bar.SetCaption(QStringLiteral("单号"));
    EXPECT_EQ(0, redPixels());
}
