#include "TestSupport.h"

#include "model/TptText.h"
#include "model/TptToolList.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(TptToolListTest, RaisesIndexOutOfRangeOutsideTheList)
{
    TptText a;
    TptToolList list;
    EXPECT_EQ(0, list.Add(a));
    EXPECT_EQ(&a, list.Items(0));
    for (const int index : {-1, 1, 100}) {
        SCOPED_TRACE(index);
        try {
            list.Items(index);
            ADD_FAILURE() << "no error";
        } catch (const IndexError& e) {
            EXPECT_EQ(QStringLiteral("下标越界!"), e.Message());
        }
    }
}

TEST(TptToolListTest, RemovesTheFirstOccurrenceAndClosesTheGap)
{
    TptText a;
    TptText b;
    TptText c;
    TptToolList list;
    list.Add(a);
    list.Add(b);
    list.Add(c);
    list.Add(b);
    list.Remove(&b);
    ASSERT_EQ(3, list.Count());
    EXPECT_EQ(&a, list.Items(0));
    EXPECT_EQ(&c, list.Items(1));
    EXPECT_EQ(&b, list.Items(2));
    TptText absent;
    list.Remove(&absent);
    EXPECT_EQ(3, list.Count());
}

TEST(TptToolListTest, GivesTheLastItemOrNullWhenEmpty)
{
    TptToolList list;
    EXPECT_EQ(nullptr, list.Last());
    TptText a;
    TptText b;
    list.Add(a);
    list.Add(b);
    EXPECT_EQ(&b, list.Last());
    list.Clear();
    EXPECT_EQ(0, list.Count());
    EXPECT_EQ(nullptr, list.Last());
}
