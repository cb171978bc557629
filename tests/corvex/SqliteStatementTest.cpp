#include "TestSupport.h"

#include "store/Database.h"
#include "store/SqliteStatement.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::TestDb;

// What a statement reads of one stored value.
struct Read {
    QString text;
    qint64 integer;
    bool holdsText;
    bool holdsInteger;
    bool operator==(const Read&) const = default;
};

// Every kind of value a cell of a timetable table can hold, read column
// by column: asked first and read after, as the loads do, and read first
// and asked after. SQLite converts a value as it is read; what the
// statement says of a column must not depend on that.
TEST(SqliteStatementTest, TellsAndReadsEveryKindOfValueInEitherOrder)
{
    struct Case {
        const char* name;
        const char* sql;
        Read expected;
    };
    const Case cases[] = {
        {"text", "'语文'", {u"语文"_s, 0, true, false}},
        {"text of a number", "'12'", {u"12"_s, 12, true, false}},
        {"integer", "42", {u"42"_s, 42, false, true}},
        {"whole real", "2.0", {u"2"_s, 2, false, false}},
        {"real", "2.5", {u"2.5"_s, 3, false, false}},
        {"null", "NULL", {QString(), 0, false, false}},
        {"empty text", "''", {QString(), 0, true, false}},
        {"bytes that are not UTF-8",
         "cast(X'C3' as text)",
         {QString::fromUtf8("\xC3"), 0, false, false}},
        {"text after a byte-order mark",
         "cast(X'EFBBBF41' as text)",
         {QString::fromUtf8("\xEF\xBB\xBF"
                            "A"),
          0, false, false}},
    };
    TestDb file{TestDb::Content::SchemaOnly};
    std::unique_ptr<Database> db = file.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString sql =
            u"select "_s + QString::fromUtf8(c.sql) + u", "_s + QString::fromUtf8(c.sql);
        SqliteStatement q(*db, sql);
        ASSERT_TRUE(q.step());
        // Column 0 asked first, column 1 read first.
        const bool text0 = q.holdsText(0);
        const bool integer0 = q.holdsInteger(0);
        const Read asked{q.text(0), q.integer(0), text0, integer0};
        const QString text1 = q.text(1);
        const qint64 integer1 = q.integer(1);
        const Read readFirst{text1, integer1, q.holdsText(1), q.holdsInteger(1)};
        EXPECT_EQ(c.expected.text, asked.text);
        EXPECT_EQ(c.expected.integer, asked.integer);
        EXPECT_EQ(c.expected.holdsText, asked.holdsText);
        EXPECT_EQ(c.expected.holdsInteger, asked.holdsInteger);
        EXPECT_EQ(asked, readFirst);
        // Shared texts read the same and say the same.
        SharedTexts shared;
        for (int column : {0, 1, 0}) {
            bool exact = !c.expected.holdsText;
            EXPECT_EQ(c.expected.text, shared.text(q, column, &exact));
            EXPECT_EQ(c.expected.holdsText, exact);
        }
        EXPECT_FALSE(q.step());
    }
}

TEST(SqliteStatementTest, ForgetsTheLastRowWhenItSteps)
{
    TestDb file{TestDb::Content::SchemaOnly};
    std::unique_ptr<Database> db = file.open();
    SqliteStatement q(*db, u"select 1, 'a' union all select 'b', 2"_s);
    ASSERT_TRUE(q.step());
    EXPECT_TRUE(q.holdsInteger(0));
    EXPECT_EQ(u"a"_s, q.text(1));
    ASSERT_TRUE(q.step());
    EXPECT_TRUE(q.holdsText(0));
    EXPECT_FALSE(q.holdsInteger(0));
    EXPECT_EQ(u"b"_s, q.text(0));
    EXPECT_EQ(2, q.integer(1));
}

} // namespace
} // namespace corvex
