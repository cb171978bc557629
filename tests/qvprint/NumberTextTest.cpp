#include "TestSupport.h"

#include "grid/NumberText.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(FormatFixedTest, RoundsHalfAwayFromZeroOnTheDecimalForm)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    const Case cases[] = {
        {6.75, 2, "6.75"},      {3.14159, 2, "3.14"},
        {1.005, 2, "1.01"},     {0.125, 2, "0.13"},
        {2.5, 0, "3"},          {-2.5, 0, "-3"},
        {-0.001, 2, "0.00"},    {0, 3, "0.000"},
        {99.995, 2, "100.00"},  {1234567.891, 1, "1234567.9"},
        {0.1 + 0.2, 2, "0.30"}, {5, 0, "5"},
        {0.05, 1, "0.1"},       {1e-7, 4, "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(QString::fromLatin1(c.expected), FormatFixed(c.value, c.decimals));
    }
}

TEST(FloatToStrTest, WritesTheShortestGeneralForm)
{
    EXPECT_EQ(QStringLiteral("12.5"), FloatToStr(12.5));
    EXPECT_EQ(QStringLiteral("0.1"), FloatToStr(0.1));
    EXPECT_EQ(QStringLiteral("0.3"), FloatToStr(0.1 + 0.2));
    EXPECT_EQ(QStringLiteral("0"), FloatToStr(0));
    EXPECT_EQ(QStringLiteral("-7"), FloatToStr(-7));
    EXPECT_EQ(QStringLiteral("0.333333333333333"), FloatToStr(1.0 / 3));
    EXPECT_EQ(QStringLiteral("1E20"), FloatToStr(1e20));
}

TEST(SafeStrToFloatTest, ReadsNumbersAndGivesZeroForAnythingElse)
{
    EXPECT_EQ(1.5, SafeStrToFloat(QStringLiteral("1.5")));
    EXPECT_EQ(-2, SafeStrToFloat(QStringLiteral(" -2 ")));
    EXPECT_EQ(0, SafeStrToFloat(QStringLiteral("abc")));
    EXPECT_EQ(0, SafeStrToFloat(QString()));
    EXPECT_EQ(0, SafeStrToFloat(QStringLiteral("1,5")));
    EXPECT_EQ(0, SafeStrToFloat(QStringLiteral("inf")));
    EXPECT_EQ(12, SafeStrToInt(QStringLiteral("12")));
    EXPECT_EQ(0, SafeStrToInt(QStringLiteral("12a")));
}
