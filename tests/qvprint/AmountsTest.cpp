#include "TestSupport.h"

#include "render/Amounts.h"

#include <gtest/gtest.h>

#include <limits>

using namespace qvp;

TEST(AmountInWordsTest, SpellsEveryPositionZerosIncluded)
{
    struct Case {
        double amount;
        const char* expected;
    };
    const Case cases[] = {
        {0, "零元零角零分"},
        {-5, "负伍元零角零分"},
        {100, "壹佰零拾零元零角零分"},
        {123.45, "壹佰贰拾叁元肆角伍分"},
        {10000.01, "壹万零仟零佰零拾零元零角壹分"},
        // below one yuan only the significant positions are spelled
        {0.05, "伍分"},
        {0.5, "伍角零分"},
        // whole cents: 0.29 × 100 is 28.999… in floating point
        {0.29, "贰角玖分"},
        {1.15, "壹元壹角伍分"},
        // half cents as the figure shows them: 0.285 is 0.28499… in binary
        {0.285, "贰角玖分"},
        {1.005, "壹元零角壹分"},
        {-0.001, "零元零角零分"},
        {123456789012.34, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零佰壹拾贰元叁角肆分"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(QString::fromUtf8(c.expected), AmountInWords(c.amount));
    }
}

TEST(AmountInWordsTest, LeavesUnitsOutBeyondTheFourteenthPosition)
{
    // 10^12 yuan: the 15th position (k = 14) has no unit.
    EXPECT_EQ(QStringLiteral("壹零仟零佰零拾零亿零仟零佰零拾零万零仟零佰零拾零元零角零分"),
              AmountInWords(1e12));
}

TEST(FinancialAmountInWordsTest, WritesOneZeroPerInnerRunAndClosesWholeAmounts)
{
    struct Case {
        double amount;
        const char* expected;
    };
    const Case cases[] = {
        {0, "零元整"},
        {-0.001, "零元整"}, // rounds to no cents: no sign
        // below one yuan the words start at 角 or 分
        {0.05, "伍分"},
        {0.5, "伍角整"},
        {0.29, "贰角玖分"},
        {10, "壹拾元整"},
        {100, "壹佰元整"},
        {2700, "贰仟柒佰元整"},
        {1072.53, "壹仟零柒拾贰元伍角叁分"},
        {-1072.53, "负壹仟零柒拾贰元伍角叁分"},
        // inner zero runs, one 零 each, also across 万, 亿 and 元
        {1001, "壹仟零壹元整"},
        {100100, "壹拾万零壹佰元整"},
        {1.05, "壹元零伍分"},
        {1680.32, "壹仟陆佰捌拾元零叁角贰分"},
        {10000000.10, "壹仟万元零壹角整"},
        {10010000.01, "壹仟零壹万元零壹分"},
        {100010000, "壹亿零壹万元整"},
        {1000000001, "壹拾亿零壹元整"},
        // a group of four zeros writes no unit
        {100000000, "壹亿元整"},
        {1e12, "壹万亿元整"},
        {123456789012.34, "壹仟贰佰叁拾肆亿伍仟陆佰柒拾捌万玖仟零壹拾贰元叁角肆分"},
        // half cents as the figure shows them: 1.005 is 1.00499… in binary
        {1.005, "壹元零壹分"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(QString::fromUtf8(c.expected), FinancialAmountInWords(c.amount));
    }
    EXPECT_TRUE(FinancialAmountInWords(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_TRUE(FinancialAmountInWords(std::numeric_limits<double>::quiet_NaN()).isEmpty());
}

TEST(AmountDigitTest, GivesOneCapitalDigitOrThePlaceholder)
{
    struct Case {
        const char* name;
        int position;
        double amount;
        const char* expected;
    };
    const Case cases[] = {
        {"元 of 105.3", 0, 105.3, "伍"},
        {"十元 of 105.3 is a zero inside", 1, 105.3, "零"},
        {"百元 of 105.3", 2, 105.3, "壹"},
        {"千元 of 105.3 is above the amount", 3, 105.3, "¤"},
        {"角 of 105.3", -1, 105.3, "叁"},
        {"分 of 105.3", -2, 105.3, "零"},
        {"分 of 0.29", -2, 0.29, "玖"},
        {"分 of 1.005, rounded as its figure 1.01", -2, 1.005, "壹"},
        {"元 of 0.29", 0, 0.29, "¤"},
        {"分 of zero", -2, 0, "¤"},
        {"千亿元", 11, 123456789012.34, "壹"},
        {"negative amounts print their digits", 0, -105.3, "伍"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QString::fromUtf8(c.expected), AmountDigit(c.position, c.amount));
    }
}
