#include "common/RandomGenerator.h"

#include <gtest/gtest.h>

#include <vector>

namespace corvex {
namespace {

TEST(RandomGeneratorTest, FirstValuesFromStateZero)
{
    RandomGenerator g;
    std::vector<quint32> got;
    for (int i = 0; i < 10; ++i)
        got.push_back(g.next(100));
    EXPECT_EQ(got, (std::vector<quint32>{0, 3, 86, 20, 27, 67, 31, 16, 37, 42}));
}

TEST(RandomGeneratorTest, RandomBetweenStaysWithinBothBounds)
{
    RandomGenerator g;
    bool seen[8] = {};
    for (int i = 0; i < 2000; ++i) {
        const int v = g.RandomBetween(2, 6);
        ASSERT_GE(v, 2);
        ASSERT_LE(v, 6);
        seen[v] = true;
    }
    for (int v = 2; v <= 6; ++v)
        EXPECT_TRUE(seen[v]) << v;
}

TEST(RandomGeneratorTest, EveryDrawAdvancesTheStateOnce)
{
    RandomGenerator a;
    RandomGenerator b;
    a.RandomBetween(3, 3); // a width of one still draws
    b.next(7);
    EXPECT_EQ(a.state(), b.state());
    EXPECT_EQ(a.RandomBetween(0, -1), 0); // width 0 gives R(0) = 0
}

TEST(RandomGeneratorTest, ReversedBoundsWrapLikeTheOriginalArithmetic)
{
    // b - a + 1 = -1 is taken as 2^32 - 1, and the sum is cut to a byte.
    RandomGenerator g;
    RandomGenerator ref;
    const quint32 r = ref.next(0xFFFFFFFFu);
    EXPECT_EQ(g.RandomBetween(5, 3), static_cast<quint8>(5 + r));
}

TEST(RandomGeneratorTest, SameSequenceAfterEveryStart)
{
    RandomGenerator first;
    RandomGenerator second;
    for (int i = 0; i < 100; ++i)
        ASSERT_EQ(first.RandomBetween(1, 6), second.RandomBetween(1, 6));
}

} // namespace
} // namespace corvex
