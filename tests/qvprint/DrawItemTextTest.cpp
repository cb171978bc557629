/*
 * Checks the text placement helpers. TextOrigin gives the point where a text starts in a box for
 * nine alignments and four angles. AutoSpaceExtra spreads a box's spare width over the text's
 * GB2312 byte length as counted by AnsiLength. DrawItemText paints the text. The drawing tests
 * paint onto white images and compare the bounding box of the ink with the box TextOrigin
 * predicts, which ties the arithmetic to the painted result.
 */
#include "TestSupport.h"

#include "designer/DrawItemText.h"
#include "render/Colors.h"
#include "render/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// One row of the origin table: a name for the failure trace, an alignment from 0 to 8, the angle,
// and the expected offset from the box's top-left corner.
struct OriginCase {
    const char* name;
    int alignment;
    TAngleDegree angle;
    QPoint expected;
};

// A box and a text of odd sizes, so every "div" of the table shows:
// W 101, H 21, TW 31, TH 11.
constexpr int W = 101;
// Halving truncates, so the table's numbers read W div 2 = 50, H div 2 = 10, TW div 2 = 15 and TH
// div 2 = 5.
constexpr int H = 21;
constexpr int TW = 31;
constexpr int TH = 11;

} // namespace

TEST(TextOriginTest, FollowsTheAlignmentTableAtZeroAndNinetyDegrees)
{
    // The alignment is three times the horizontal step plus the vertical step, so 0–2 are left,
    // 3–5 centre and 6–8 right, each top, middle, bottom. At 0° x is 0, 50 − 15 or 101 − 31, and y
    // is 0, 10 − 5 or 21 − 11. At 90° the roles swap: the vertical step moves x by 0, 50 − 5 or
    // 101 − 11, and the horizontal step sets y to H, 10 + 15 or TW, since the text runs upward
    // from that point.
    const OriginCase cases[] = {
        {"0° top-left", 0, ad000, {0, 0}},
        {"0° middle-left", 1, ad000, {0, 10 - 5}},
        {"0° bottom-left", 2, ad000, {0, 21 - 11}},
        {"0° top-centre", 3, ad000, {50 - 15, 0}},
        {"0° centre", 4, ad000, {50 - 15, 10 - 5}},
        {"0° bottom-centre", 5, ad000, {50 - 15, 21 - 11}},
        {"0° top-right", 6, ad000, {101 - 31, 0}},
        {"0° middle-right", 7, ad000, {101 - 31, 10 - 5}},
        {"0° bottom-right", 8, ad000, {101 - 31, 21 - 11}},
        {"90° top-left", 0, ad090, {0, 21}},
        {"90° middle-left", 1, ad090, {50 - 5, 21}},
        {"90° bottom-left", 2, ad090, {101 - 11, 21}},
        {"90° top-centre", 3, ad090, {0, 10 + 15}},
        {"90° centre", 4, ad090, {50 - 5, 10 + 15}},
        {"90° bottom-centre", 5, ad090, {101 - 11, 10 + 15}},
        {"90° top-right", 6, ad090, {0, 31}},
        {"90° middle-right", 7, ad090, {50 - 5, 31}},
        {"90° bottom-right", 8, ad090, {101 - 11, 31}},
        {"180° top-left", 0, ad180, {101, 21}},
        {"180° centre", 4, ad180, {50 + 15, 10 + 5}},
        {"180° bottom-right", 8, ad180, {31, 11}},
        {"270° top-left", 0, ad270, {101, 0}},
        {"270° centre", 4, ad270, {50 + 5, 10 - 15}},
        {"270° bottom-right", 8, ad270, {11, 21 - 31}},
    };
    for (const OriginCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, TextOrigin(c.alignment, c.angle, W, H, TW, TH));
    }
}

TEST(TextOriginTest, CentresAbcInAHundredByTwentyBox)
{
    const QFont font = ToQFont(TFont{}, 12);
    const QFontMetrics fm(font);
    const int tw = fm.horizontalAdvance(QStringLiteral("abc"));
    const int th = fm.height();
    // With real metrics for "abc", centring in a 100 by 20 box gives (50 − tw div 2, 10 − th div
    // 2) upright. At 90° x uses half the height and y adds half the width.
    EXPECT_EQ(QPoint(50 - tw / 2, 10 - th / 2), TextOrigin(4, ad000, 100, 20, tw, th));
    EXPECT_EQ(QPoint(50 - th / 2, 10 + tw / 2), TextOrigin(4, ad090, 100, 20, tw, th));
}

TEST(TextOriginTest, AnAlignmentOutsideTheNineDrawsAtTheTopLeft)
{
    // -2147483647 - 1 writes INT_MIN as an int without an out-of-range literal. Every value
    // outside 0..8 must give the same point as alignment 0 at each angle.
    for (const int alignment : {-1, 9, 85, -2147483647 - 1})
        for (const TAngleDegree angle : {ad000, ad090, ad180, ad270}) {
            SCOPED_TRACE(alignment);
            EXPECT_EQ(TextOrigin(0, angle, 100, 20, 30, 10),
                      TextOrigin(alignment, angle, 100, 20, 30, 10));
        }
}

TEST(AutoSpaceTest, SpreadsTheRemainingWidthOverTheGb2312Length)
{
    struct Case {
        const char* name;
        int w;
        int tw;
        QString text;
        int expected;
    };
    // The expected values are (w − tw) divided by one less than the byte length. For example,
    // "abcd" in 60 with 30 used gives 30 div 3 = 10, and "abc" in 20 with 30 used gives (20 − 30)
    // div 2 = −5. One byte or none leaves no gap to spread and gives 0.
    const Case cases[] = {
        {"box exactly as wide as the text", 60, 60, QStringLiteral("abcd"), 0},
        {"four ASCII characters", 60, 30, QStringLiteral("abcd"), 10},
        // 合计 is four bytes in GB2312: (100 − 40) div 3
        {"two Chinese characters", 100, 40, QStringLiteral("合计"), 20},
        {"one character has nothing to spread", 100, 10, QStringLiteral("a"), 0},
        {"an empty text", 100, 0, QString(), 0},
        {"a text wider than the box is drawn closer", 20, 30, QStringLiteral("abc"), -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, AutoSpaceExtra(c.w, c.tw, c.text));
    }
}

TEST(AnsiLengthTest, CountsTwoBytesForEveryNonAsciiCharacter)
{
    EXPECT_EQ(3, AnsiLength(QStringLiteral("abc")));
    // Each ASCII character counts one and each other character two, so 本页小计 is 4 × 2 = 8 and a合计
    // is 1 + 2 × 2 = 5.
    EXPECT_EQ(8, AnsiLength(QStringLiteral("本页小计")));
    EXPECT_EQ(5, AnsiLength(QStringLiteral("a合计")));
}

TEST(DrawItemTextTest, DrawsTheTextInsideItsComputedBoxAtZeroAndNinetyDegrees)
{
    // At 0° the ink stays within the text's own box from the origin; at 90°
    // the same box turns about the origin, counter-clockwise.
    const QString text = QStringLiteral("文字abc");
    const QRect rect(20, 20, 200, 200);
    for (const TAngleDegree angle : {ad000, ad090}) {
        SCOPED_TRACE(angle == ad000 ? "0°" : "90°");
        // 96 / 25.4 is 96 dots per inch expressed per millimetre.
        QImage image = WhiteImage(260, 260, 96 / 25.4);
        QPainter painter(&image);
        TFont font;
        font.Size = 18;
        DrawItemText(painter, rect, font, text, false, angle, 1.0, false, 4);
        // The metrics are measured on the image itself, the same device the painter drew on, with
        // the font at the height DrawItemText uses.
        const QFontMetrics fm(ToQFont(font, FontHeightPixels(font)), &image);
        // The painter ends before InkBounds reads the pixels, so the image is not read while still
        // open for painting.
        painter.end();
        const int tw = fm.horizontalAdvance(text);
        const int th = fm.height();
        const QPoint o = rect.topLeft() + TextOrigin(4, angle, rect.width(), rect.height(), tw, th);
        // Turned 90° counter-clockwise about the origin, the text box rises tw above the origin
        // and is th wide and tw tall.
        const QRect expected =
            angle == ad000 ? QRect(o.x(), o.y(), tw, th) : QRect(o.x(), o.y() - tw, th, tw);
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isNull());
        // One pixel of slack on each side allows for antialiased edges.
        EXPECT_TRUE(expected.adjusted(-1, -1, 1, 1).contains(ink))
            << "ink " << ink.x() << "," << ink.y() << " " << ink.width() << "x" << ink.height();
        // The ink's shape confirms the turn: upright text is wider than tall, and turned text is
        // taller than wide.
        if (angle == ad090)
            EXPECT_GT(ink.height(), ink.width());
        else
            EXPECT_GT(ink.width(), ink.height());
    }
}

TEST(DrawItemTextTest, ClipsTheOneLineTextToTheRectangle)
{
    QImage image = WhiteImage(300, 100, 96 / 25.4);
    QPainter painter(&image);
    const QRect rect(10, 10, 40, 40);
    // A long text with no spaces, alignment 0 and wrapping off must paint nothing outside the 40
    // by 40 rectangle.
    DrawItemText(painter, rect, TFont{}, QStringLiteral("一段很长很长很长的文字"), false, ad000,
                 1.0, false, 0);
    painter.end();
    EXPECT_TRUE(rect.contains(InkBounds(image)));
}

TEST(DrawItemTextTest, WrapsWordsOnlyForTopLeftAtZeroDegrees)
{
    const QString text = QStringLiteral("第一行文字 第二行文字 第三行文字 第四行");
    const QRect rect(0, 0, 80, 200);
    // Paints the text with wrapping requested at the given alignment and returns the height of its
    // ink.
    auto inkHeight = [&](int alignment) {
        QImage image = WhiteImage(200, 220, 96 / 25.4);
        QPainter painter(&image);
        DrawItemText(painter, rect, TFont{}, text, false, ad000, 1.0, true, alignment);
        painter.end();
        return InkBounds(image).height();
    };
    // One default-font line height is the yardstick for telling one line of ink from several.
    const int lineHeight = QFontMetrics(ToQFont(TFont{}, FontHeightPixels(TFont{}))).height();
    EXPECT_GT(inkHeight(0), 2 * lineHeight); // wrapped into lines
    EXPECT_LE(inkHeight(1), lineHeight);     // one line, clipped
}
