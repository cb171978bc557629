/*
 * Checks the rules behind the item property dialog as plain functions, without any widgets. They
 * cover converting a box between millimetres and screen pixels, the nine alignment labels and how
 * a click steps through them, and precision steps. The 51 sum-type labels, the caption a
 * data-bound text receives, cutting a grid's height to whole rows, and the size a picture item
 * takes are covered as well.
 */
#include "TestSupport.h"

#include "common/Texts.h"
#include "model/TptText.h"
#include "print/ToolProperty.h"
#include "store/ValueEncoding.h"

#include <gtest/gtest.h>

using namespace qvp;

// A box typed in millimetres goes through BoundsFromMm to whole pixels, is stored on an item, and
// is read back through BoundsToMm. The shown text must be within half a pixel of what was typed
// and always carry eight decimals.
TEST(ToolPropertyRulesTest, PositionShowsTheStoredBoxInMillimetresToThePixel)
{
    // The box is kept in whole pixels, so a typed length comes back within
    // half a pixel; at scale 2 the same box has twice the pixels.
    const struct {
        const char* name;
        double mm;
        double scale;
    } cases[] = {
        {"20 mm at 96 dpi", 20, 1.0},
        {"0 mm", 0, 1.0},
        {"a long item at zoom 2", 187.5, 2.0},
        {"zoom 0.5", 33.3, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TptText item;
        // BoxMm holds left, top, width and height; the width is five millimetres more than the
        // left, which the second check reads back.
        const QRect bounds = BoundsFromMm(BoxMm{c.mm, c.mm, c.mm + 5, c.mm + 1}, c.scale, {});
        item.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
        const BoxMm shown = BoundsToMm(item.BoundsRect(), c.scale, {});
        // Half a pixel in millimetres at this scale: at scale 2 a pixel covers half as many
        // millimetres, so the allowed error halves.
        const double pixel = 0.5 / kScreenPixelsPerMm / c.scale;
        EXPECT_NEAR(c.mm, MmText(shown.left).toDouble(), pixel);
        EXPECT_NEAR(c.mm + 5, MmText(shown.width).toDouble(), pixel);
        EXPECT_EQ(8, MmText(shown.left).section(QLatin1Char('.'), 1).size());
    }
    EXPECT_EQ(QStringLiteral("20.00000000"), MmText(20));
    // 76 whole pixels at 96 dpi come back as 76 / (96 / 25.4) = 20.10833333 mm, which is how a
    // typed 20 mm is shown once it has been rounded to 76 pixels.
    EXPECT_EQ(QStringLiteral("20.10833333"), MmText(76 / kScreenPixelsPerMm));
}

// Each label starts with its index digit, so AlignmentOfLabel reads the index back. A label
// without the digit or an empty text gives -1, and an index outside 0–8 gives an empty label.
TEST(ToolPropertyRulesTest, AlignmentLabelsAreTheNinePiecesOfTheLabelText)
{
    const QStringList labels = AlignmentLabels();
    ASSERT_EQ(9, labels.size());
    EXPECT_EQ(QStringLiteral("0-左上"), labels.first());
    EXPECT_EQ(QStringLiteral("4-中中"), labels.at(4));
    EXPECT_EQ(QStringLiteral("8-右下"), labels.last());
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(i, AlignmentOfLabel(AlignmentLabel(i)));
        EXPECT_EQ(QString::number(i), AlignmentLabel(i).left(1));
    }
    EXPECT_EQ(-1, AlignmentOfLabel(QStringLiteral("左上")));
    EXPECT_EQ(-1, AlignmentOfLabel(QString()));
    EXPECT_TRUE(AlignmentLabel(9).isEmpty());
    EXPECT_TRUE(AlignmentLabel(-1).isEmpty());
}

// Stepping wraps at both ends, 8-右下 forward to 0-左上 and back. Text that is not a label starts a
// forward step at the first label and a backward step at the last.
TEST(ToolPropertyRulesTest, AlignmentLabelsStepRoundTheNine)
{
    const struct {
        QString from;
        bool forward;
        QString to;
    } cases[] = {
        {QStringLiteral("0-左上"), true, QStringLiteral("1-左中")},
        {QStringLiteral("8-右下"), true, QStringLiteral("0-左上")},
        {QStringLiteral("0-左上"), false, QStringLiteral("8-右下")},
        {QStringLiteral("5-中下"), false, QStringLiteral("4-中中")},
        // Not a label: a left click starts at the first, a right one at the last.
        {QStringLiteral("x"), true, QStringLiteral("0-左上")},
        {QString(), false, QStringLiteral("8-右下")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.to, StepAlignmentLabel(c.from, c.forward))
            << c.from.toStdString() << (c.forward ? " left" : " right");
}

// Precision runs from -1 to 9 and wraps: 9 up gives -1 and -1 down gives 9. A value out of range
// going up gives -1 if it is above 9 and 0 if it is below -1. Going down, it gives 9 from either
// side.
TEST(ToolPropertyRulesTest, PrecisionStepsRoundMinusOneToNine)
{
    const struct {
        int from;
        bool up;
        int to;
    } cases[] = {
        {-1, true, 0},  {0, true, 1},   {8, true, 9},  {9, true, -1},
        {15, true, -1}, {-7, true, 0},  {5, false, 4}, {0, false, -1},
        {-1, false, 9}, {-7, false, 9}, {9, false, 8}, {12, false, 9},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.to, StepPrecision(c.from, c.up)) << c.from << (c.up ? " up" : " down");
}

// Types 0–15 are the page subtotal, 16–31 the grand total and 32–47 half of it, each scope with
// the same sixteen forms. For example, 36 = 32 + 4 is the 元 digit of the halved total. The three
// financial types follow at 48–50, and any index outside 0–50 has no label.
TEST(ToolPropertyRulesTest, SumTypesAreSixteenFiguresInThreeScopesThenTheFinancialForm)
{
    const QStringList labels = SumTypeLabels();
    ASSERT_EQ(51, labels.size());
    EXPECT_EQ(QStringLiteral("小写数(小计)"), labels.at(0));
    EXPECT_EQ(QStringLiteral("大写数(小计)"), labels.at(1));
    EXPECT_EQ(QStringLiteral("千亿元(小计)"), labels.at(15));
    EXPECT_EQ(QStringLiteral("小写数(总计)"), labels.at(16));
    EXPECT_EQ(QStringLiteral("元(总计/2)"), labels.at(36));
    EXPECT_EQ(QStringLiteral("千亿元(总计/2)"), labels.at(47));
    // appended after the stored 0..47, which keep their meaning
    EXPECT_EQ(QStringLiteral("财务大写(小计)"), labels.at(48));
    EXPECT_EQ(QStringLiteral("财务大写(总计)"), labels.at(49));
    EXPECT_EQ(QStringLiteral("财务大写(总计/2)"), labels.at(50));
    EXPECT_TRUE(SumTypeLabel(51).isEmpty());
    EXPECT_TRUE(SumTypeLabel(-1).isEmpty());
}

// The caption stored on a text depends on its source. A constant keeps its own text, and a data
// field shows the field. A sum shows the field followed by the sum-type label. A condition gets a
// fixed label, and a date shows 日期 followed by its format.
TEST(ToolPropertyRulesTest, ADataBoundTextIsLabelledBySource)
{
    const QString text = QStringLiteral("发货单");
    const QString field = QStringLiteral("金额");
    const struct {
        TTextSource source;
        int sumType;
        QString caption;
    } cases[] = {
        {tsConst, 0, QStringLiteral("发货单")},
        {tsData, 0, QStringLiteral("金额")},
        {tsSum, 0, QStringLiteral("金额小写数(小计)")},
        {tsSum, 17, QStringLiteral("金额大写数(总计)")},
        {tsSum, 49, QStringLiteral("金额财务大写(总计)")},
        {tsCondition, 0, QStringLiteral("条件判断")},
        {tsDateTime, 0, QStringLiteral("日期YYYY年MM月DD日")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.caption, DataSourceCaption(c.source, text, field, c.sumType,
                                               QStringLiteral("YYYY年MM月DD日")));
}

// The height is cut down to a whole number of rows: 200 / 7 gives 28 pixels a row, and 7 × 28 =
// 196. Thirty rows in 20 pixels give 0, and zero or negative rows leave the height as it is.
TEST(ToolPropertyRulesTest, GridHeightIsCutToWholeRows)
{
    const struct {
        int height;
        int rows;
        int cut;
    } cases[] = {
        {200, 7, 196}, {200, 10, 200}, {200, 1, 200}, {20, 30, 0}, {200, 0, 200}, {200, -3, 200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.cut, WholeRowsHeight(c.height, c.rows)) << c.height << " / " << c.rows;
}

// The control is the box plus 14 pixels. With show type 0 each side shrinks to the picture plus 14
// (50 × 40 gives 64 × 54) but never grows past the control, so 200 × 40 gives 135 × 54. Type 1
// keeps the control. Type 2 takes the picture's own size plus 14 (300 × 40 gives 314 × 54), and
// with no picture it keeps the control.
TEST(ToolPropertyRulesTest, PictureItemSizeFollowsTheShowType)
{
    const QSize control(135, 114); // a 121 x 100 box
    const struct {
        const char* name;
        QSize picture;
        int showType;
        QSize size;
    } cases[] = {
        {"shrunk to a smaller picture", {50, 40}, 0, {64, 54}},
        {"a larger picture is shrunk in drawing", {300, 200}, 0, {135, 114}},
        {"lower only", {200, 40}, 0, {135, 54}},
        {"stretched", {50, 40}, 1, {135, 114}},
        {"natural size", {300, 40}, 2, {314, 54}},
        {"no picture", {}, 2, {135, 114}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.size, PictureItemSize(control, c.picture, c.showType)) << c.name;
}
