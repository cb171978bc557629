#include "TestSupport.h"

#include "store/ValueEncoding.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(FontTextTest, WritesEightCommaTerminatedFields)
{
    EXPECT_EQ(QStringLiteral("宋体,9,0,134,0,0,0,0,"), FontToStr(TFont{}));
    TFont red;
    red.Size = 12;
    red.Color = clRed;
    red.Bold = true;
    red.Underline = true;
    red.StrikeOut = true;
    EXPECT_EQ(QStringLiteral("宋体,12,255,134,1,0,1,1,"), FontToStr(red));
}

TEST(FontTextTest, ReadsBackTheSameFontStrikeOutIncluded)
{
    TFont font;
    font.Name = QStringLiteral("楷体_GB2312");
    font.Size = 12;
    font.Color = clRed;
    font.Bold = true;
    font.Italic = true;
    font.StrikeOut = true;
    EXPECT_EQ(font, StrToFont(FontToStr(font)));
    TFont system;
    system.Color = clWindowText; // a system colour is negative
    EXPECT_EQ(system, StrToFont(FontToStr(system)));
}

TEST(FontTextTest, ReadsDamagedTextsFieldByField)
{
    struct Case {
        const char* name;
        QString text;
        TFont expected;
    };
    TFont fallback;
    fallback.Name = QStringLiteral("黑体");
    fallback.Size = 8;
    fallback.Color = 0;
    fallback.Charset = 134;
    TFont styled = fallback;
    styled.Size = 10;
    styled.Bold = true; // only "1" sets a style
    TFont nameOnly;
    nameOnly.Name = QStringLiteral("黑体");
    const Case cases[] = {
        {"numbers that are not numbers", QStringLiteral("黑体,x,y,z,0,0,0,0,"), fallback},
        {"styles other than 1", QStringLiteral("黑体,10,0,134,1,2,yes,,"), styled},
        {"fewer fields", QStringLiteral("黑体,"), nameOnly},
        {"no comma at all", QStringLiteral("黑体"), TFont{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, StrToFont(c.text));
    }
}

TEST(PenStyleCodeTest, StoresDotAsFourAndIgnoresUnknownNumbers)
{
    EXPECT_EQ(0, PenStyleToCode(PenStyle::Solid));
    EXPECT_EQ(1, PenStyleToCode(PenStyle::Dash));
    EXPECT_EQ(2, PenStyleToCode(PenStyle::DashDot));
    EXPECT_EQ(3, PenStyleToCode(PenStyle::DashDotDot));
    EXPECT_EQ(4, PenStyleToCode(PenStyle::Dot));
    for (const PenStyle s : {PenStyle::Solid, PenStyle::Dash, PenStyle::Dot, PenStyle::DashDot,
                             PenStyle::DashDotDot}) {
        EXPECT_EQ(s, PenStyleFromCode(PenStyleToCode(s)));
    }
    EXPECT_FALSE(PenStyleFromCode(5).has_value());
    EXPECT_FALSE(PenStyleFromCode(-1).has_value());
}

TEST(FlagCodeTest, OnlyOneIsTrue)
{
    EXPECT_TRUE(FlagFromCode(1));
    EXPECT_FALSE(FlagFromCode(0));
    EXPECT_FALSE(FlagFromCode(2));
    EXPECT_FALSE(FlagFromCode(-1));
}

TEST(MillimetreTest, StoresTheSameMillimetresAtScaleOneAndTwo)
{
    const PixelsPerMm ppm; // 96 pixels per inch
    const QRect atOne = BoundsFromMm(BoxMm{20, 30, 50, 10}, 1.0, ppm);
    const QRect atTwo = BoundsFromMm(BoxMm{20, 30, 50, 10}, 2.0, ppm);
    for (const auto& [bounds, scale] : {std::pair{atOne, 1.0}, std::pair{atTwo, 2.0}}) {
        SCOPED_TRACE(scale);
        const BoxMm box = BoundsToMm(bounds, scale, ppm);
        // within half a pixel of the screen grid at that scale
        const double tolerance = 0.5 / scale / ppm.x;
        EXPECT_NEAR(20, box.left, tolerance);
        EXPECT_NEAR(30, box.top, tolerance);
        EXPECT_NEAR(50, box.width, tolerance);
        EXPECT_NEAR(10, box.height, tolerance);
        EXPECT_EQ(bounds, BoundsFromMm(box, scale, ppm));
    }
    // 20 mm at 96 dpi is 75.6 pixels: the box starts at pixel 76, the control 7 before it
    EXPECT_EQ(QRect(69, 106, 203, 52), atOne);
}

TEST(MillimetreTest, StoresThePenWidthAtScaleOne)
{
    const PixelsPerMm ppm;
    EXPECT_EQ(3, PenWidthFromMm(PenWidthToMm(3, ppm), ppm));
    EXPECT_NEAR(0.2646, PenWidthToMm(1, ppm), 1e-4);
}
