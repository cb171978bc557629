/*
 * Checks the decoders of the weekly code, an integer whose decimal digits carry lesson counts,
 * against tables of codes and expected results. The first pass, second pass, grade split and check
 * each read the same code differently. The cases pin down how each one treats short codes, extra
 * digits and negative codes.
 */
#include "common/WeeklyCode.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

TEST(WeeklyCodeTest, FirstPassCounts)
{
    struct Case {
        qint64 code;
        int single, doubles, combined, ordinary;
        std::vector<int> fixedDays;
        int total;
    };
    // In these cases the last digit is the ordinary count and the one before it the combined
    // count. For example, 21 gives combined 2 and ordinary 1, for a total of 3. A six-digit code
    // (100000) and a negative code (-12) give nothing at all.
    const Case cases[] = {
        {3, 0, 0, 0, 0, {}, 0},  // one digit: nothing for the first pass
        {21, 0, 0, 2, 1, {}, 3}, // ordinary only counts towards the total
        {102, 0, 1, 0, 2, {}, 3},
        {1021, 1, 0, 2, 1, {}, 3},      // singles are not part of the total
        {10305, 0, 0, 0, 0, {5, 3}, 0}, // fixed days stand in reverse order
        {12345, 0, 0, 0, 0, {5, 4, 3, 2}, 0},
        {100000, 0, 0, 0, 0, {}, 0},
        {-12, 0, 0, 0, 0, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const PassCounts got = decodeFirstPass(c.code);
        EXPECT_EQ(got.single, c.single);
        EXPECT_EQ(got.doubles, c.doubles);
        EXPECT_EQ(got.combined, c.combined);
        EXPECT_EQ(got.ordinary, c.ordinary);
        EXPECT_EQ(got.fixedDays, c.fixedDays);
        EXPECT_EQ(got.total(), c.total);
    }
}

TEST(WeeklyCodeTest, SecondPassCounts)
{
    struct Case {
        qint64 code;
        int doubles, combined, ordinary;
    };
    const Case cases[] = {
        {3, 0, 0, 3},     {21, 0, 2, 1},
        {102, 1, 0, 2},   {1203, 0, 0, 3}, // four digits: double and combined taken as 0
        {10305, 0, 0, 0}, {0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const PassCounts got = decodeSecondPass(c.code);
        EXPECT_EQ(got.single, 0);
        EXPECT_EQ(got.doubles, c.doubles);
        EXPECT_EQ(got.combined, c.combined);
        EXPECT_EQ(got.ordinary, c.ordinary);
    }
}

TEST(WeeklyCodeTest, GradeSplitAndWeeklyPeriods)
{
    struct Case {
        qint64 code;
        int single, doubles, combined, ordinary;
        bool valid;
        int periods;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, true, 0},   {3, 0, 0, 0, 3, true, 3},    {1021, 1, 0, 2, 1, true, 4},
        {103, 0, 1, 0, 3, true, 5}, {1203, 1, 2, 0, 3, true, 8}, {12345, 0, 0, 0, 0, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const CodeSplit got = splitCode(c.code);
        EXPECT_EQ(got.single, c.single);
        EXPECT_EQ(got.doubles, c.doubles);
        EXPECT_EQ(got.combined, c.combined);
        EXPECT_EQ(got.ordinary, c.ordinary);
        EXPECT_EQ(got.valid, c.valid);
        EXPECT_EQ(got.weeklyPeriods(), c.periods);
    }
}

TEST(WeeklyCodeTest, CheckCountsAndExpectedTotal)
{
    struct Case {
        qint64 code;
        int expected, doublePeriods, combined, ordinary, partner;
    };
    const Case cases[] = {
        {3, 3, 0, 0, 3, 0},      {21, 3, 0, 2, 1, 2},
        {200, 4, 4, 0, 0, 0},    {1021, 4, 0, 2, 2, 2}, // the single counts as an ordinary lesson
        {12345, 4, 0, 0, 4, 0},  {10305, 2, 0, 0, 2, 0},
        {123456, 0, 0, 0, 0, 0}, // more than five digits: all counts 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        const CheckCounts got = decodeForCheck(c.code);
        EXPECT_EQ(got.expectedTotal, c.expected);
        EXPECT_EQ(got.doublePeriods, c.doublePeriods);
        EXPECT_EQ(got.combinedCount, c.combined);
        EXPECT_EQ(got.ordinaryCount, c.ordinary);
        EXPECT_EQ(got.partnerCombined, c.partner);
        // ExpectedTotal must agree with decodeForCheck's expectedTotal for every code.
        EXPECT_EQ(ExpectedTotal(c.code), c.expected);
    }
}

TEST(WeeklyCodeTest, LastDigitIsTheOrdinaryCount)
{
    EXPECT_EQ(lastDigit(1005), 5);
    EXPECT_EQ(lastDigit(0), 0);
    // A negative code gives 0, not -7.
    EXPECT_EQ(lastDigit(-7), 0);
}

} // namespace
} // namespace corvex
