/*
 * Exercises the positional Table cursor and the Query class against a fresh, schema-only database
 * file for each test. Each test opens a Table on the small fixture table, moves its current row,
 * and reads or writes fields by name or by position. It then checks what was stored through a
 * separate read. Edits follow an edit, set, post sequence, and moving, cancelling or reopening
 * decides whether a pending edit is stored or dropped. Transactions are checked for rollback when
 * they leave scope and for nested commits. Queries are checked for named binding and for storing
 * quote-laden text unchanged.
 */
#include "TestSupport.h"

#include "store/DbError.h"
#include "store/Query.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::TestDb;

// Each test gets its own temporary database file, so rows written by one test never reach another.
class TableTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = file.open();
        // Three rows stored out of key order: stored order is insertion order.
        test::createTable(
            *db, u"t"_s, {u"名"_s, u"数 INTEGER"_s, u"备注"_s},
            {{u"乙"_s, 2, u"x"_s}, {u"甲"_s, 1, QVariant()}, {u"丙"_s, QVariant(), u"z"_s}});
    }

    // Declared before db: members are destroyed in reverse order, so the connection in db closes
    // before the temporary folder that holds its file is removed.
    TestDb file{TestDb::Content::SchemaOnly};
    std::unique_ptr<Database> db;
};

// Rows are numbered from 1 in stored order, so row 1 is 乙, the row inserted first, not the
// smallest name.
TEST_F(TableTest, OpensInStoredOrderAndReadsByNameAndPosition)
{
    Table t(*db, u"t"_s);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.fieldNames(), (QStringList{u"名"_s, u"数"_s, u"备注"_s}));
    t.first();
    EXPECT_EQ(t.text(u"名"_s), u"乙"_s);
    EXPECT_EQ(t.integer(1), 2);
    EXPECT_EQ(t.text(1), u"2"_s); // a number read as text
    t.next();
    EXPECT_EQ(t.text(0), u"甲"_s);
    EXPECT_EQ(t.text(u"备注"_s), u""_s); // NULL text reads as ""
    t.next();
    EXPECT_EQ(t.integer(u"数"_s), 0); // NULL number reads as 0
}

TEST_F(TableTest, NavigationAndTheEndFlag)
{
    struct Case {
        const char* name;
        std::function<void(Table&)> move;
        int row;
        bool eof;
    };
    // The cases run one after another on a single Table, so each one fixes its position itself
    // with first, last or goToRow instead of relying on where the previous case left the cursor.
    const Case cases[] = {
        {"first", [](Table& t) { t.first(); }, 1, false},
        {"move by n from the first row reaches row n + 1",
         [](Table& t) {
             t.first();
             t.moveBy(2);
         },
         3, false},
        {"next after the last row sets the end flag on the last row",
         [](Table& t) {
             t.last();
             t.next();
         },
         3, true},
        {"moving far past the end lands on the end",
         [](Table& t) {
             t.first();
             // From row 1, a move of 40 would reach row 41 of 3. The expected row 3 with eof set
             // shows the move stops on the last row instead of leaving the table.
             t.moveBy(40);
         },
         3, true},
        {"go to row 2", [](Table& t) { t.goToRow(2); }, 2, false},
        {"go to a row beyond the end", [](Table& t) { t.goToRow(9); }, 3, true},
        {"last", [](Table& t) { t.last(); }, 3, false},
        {"prior before the first row stays on the first",
         [](Table& t) {
             t.first();
             // Prior on row 1 leaves eof false. In these cases only a move past the end raises the
             // flag.
             t.prior();
         },
         1, false},
    };
    Table t(*db, u"t"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.move(t);
        EXPECT_EQ(t.rowNumber(), c.row);
        EXPECT_EQ(t.eof(), c.eof);
    }
    // At the end the last row is still the one read.
    t.first();
    t.moveBy(10);
    EXPECT_EQ(t.text(u"名"_s), u"丙"_s);
}

TEST_F(TableTest, ScanLoopVisitsEveryRowOnce)
{
    Table t(*db, u"t"_s);
    QStringList seen;
    // Eof turns true only when next steps past row 3, so row 3 is read before the loop stops.
    for (t.first(); !t.eof(); t.next())
        seen << t.text(0);
    EXPECT_EQ(seen, (QStringList{u"乙"_s, u"甲"_s, u"丙"_s}));
}

TEST_F(TableTest, EmptyTableIsAtItsEnd)
{
    test::createTable(*db, u"empty"_s, {u"a"_s}, {});
    Table t(*db, u"empty"_s);
    EXPECT_TRUE(t.isEmpty());
    EXPECT_TRUE(t.eof());
    t.first();
    t.moveBy(3);
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.text(u"a"_s), u""_s);
    // With no rows, eof holds from the start, reads give empty text, and the row number is 0
    // rather than 1.
    EXPECT_EQ(t.rowNumber(), 0);
}

TEST_F(TableTest, PostStoresOneRowAtOnce)
{
    Table t(*db, u"t"_s);
    t.goToRow(2);
    t.edit();
    t.setText(u"备注"_s, u"新"_s);
    t.setInteger(u"数"_s, 7);
    // Not stored before the post.
    EXPECT_EQ(test::columnTexts(*db, u"t"_s, u"备注"_s), (QStringList{u"x"_s, u""_s, u"z"_s}));
    t.post();
    // A second connection sees it once it reopens the table.
    auto other = file.open();
    EXPECT_EQ(test::columnTexts(*other, u"t"_s, u"备注"_s), (QStringList{u"x"_s, u"新"_s, u"z"_s}));
    // Row 3's 数 is NULL. Read as text it gives "", whereas integer() gives 0.
    EXPECT_EQ(test::columnTexts(*other, u"t"_s, u"数"_s), (QStringList{u"2"_s, u"7"_s, u""_s}));
}

TEST_F(TableTest, MovingPostsAPendingEditAndCancelDropsIt)
{
    Table t(*db, u"t"_s);
    t.first();
    t.setText(u"名"_s, u"改"_s); // starts editing by itself
    t.next();                    // posts
    t.edit();
    t.setText(u"名"_s, u"丢"_s);
    EXPECT_EQ(t.text(u"名"_s), u"丢"_s); // the edit buffer is what is read
    t.cancel();
    // After cancel, row 2's stored name is read again, so the buffered 丢 was discarded rather than
    // posted.
    EXPECT_EQ(t.text(u"名"_s), u"甲"_s);
    t.reopen();
    EXPECT_EQ(test::columnTexts(*db, u"t"_s, u"名"_s), (QStringList{u"改"_s, u"甲"_s, u"丙"_s}));
}

TEST_F(TableTest, ReopeningDropsAnUnpostedEdit)
{
    Table t(*db, u"t"_s);
    t.first();
    t.setText(u"名"_s, u"丢"_s);
    // Opening the same table again reloads it and loses the pending 丢 without posting it.
    t.open(u"t"_s);
    EXPECT_EQ(t.text(u"名"_s), u"乙"_s);
}

TEST_F(TableTest, AppendAddsAtTheEndAndBecomesCurrent)
{
    Table t(*db, u"t"_s);
    t.goToRow(1);
    // Append adds at the end even from row 1: the new row is number 4, one past the 3 stored rows.
    t.append();
    EXPECT_EQ(t.rowNumber(), 4);
    t.setText(u"名"_s, u"丁"_s);
    t.post();
    EXPECT_EQ(t.text(u"名"_s), u"丁"_s);
    EXPECT_EQ(test::columnTexts(*db, u"t"_s, u"名"_s),
              (QStringList{u"乙"_s, u"甲"_s, u"丙"_s, u"丁"_s}));
}

TEST_F(TableTest, AppendedRowGetsTheKeyTheDatabaseAssigns)
{
    // Both column texts contain a space, so createTable keeps them as typed. The key is filled by
    // the database, and after each post the Table reads it back, which leaves 编号 at 2 on the
    // current row.
    test::createTable(*db, u"keyed"_s, {u"编号 INTEGER PRIMARY KEY AUTOINCREMENT"_s, u"名"_s}, {});
    Table t(*db, u"keyed"_s);
    for (const QString& name : {u"a"_s, u"b"_s}) {
        t.append();
        t.setText(u"名"_s, name);
        t.post();
    }
    EXPECT_EQ(t.integer(u"编号"_s), 2);
    t.first();
    EXPECT_EQ(t.integer(u"编号"_s), 1);
}

TEST_F(TableTest, EditingAnEmptyTableStartsANewRow)
{
    test::createTable(*db, u"empty"_s, {u"a"_s}, {});
    Table t(*db, u"empty"_s);
    // An empty table has no current row to change, so edit begins a new row and post inserts it.
    t.edit();
    t.setText(u"a"_s, u"x"_s);
    t.post();
    EXPECT_EQ(test::columnTexts(*db, u"empty"_s, u"a"_s), QStringList{u"x"_s});
}

TEST_F(TableTest, DeleteRemovesTheCurrentRow)
{
    Table t(*db, u"t"_s);
    t.goToRow(2);
    // Deleting row 2 of 3 makes the former row 3 current. Deleting the last row after that makes
    // the row before it current.
    t.deleteRow();
    EXPECT_EQ(t.text(u"名"_s), u"丙"_s); // the next row becomes current
    t.last();
    t.deleteRow();
    EXPECT_EQ(t.text(u"名"_s), u"乙"_s);
    EXPECT_EQ(test::columnTexts(*db, u"t"_s, u"名"_s), QStringList{u"乙"_s});
}

TEST_F(TableTest, MissingTablesAndFieldsRaiseClearErrors)
{
    EXPECT_THROW(Table(*db, u"没有的表"_s), DbError);
    Table t(*db, u"t"_s);
    // An unknown field name and a position past the last column (9 of 3) both throw DbError rather
    // than giving empty text.
    EXPECT_THROW(t.text(u"没有的字段"_s), DbError);
    EXPECT_THROW(t.text(9), DbError);
    // The catch runs only if the constructor throws, which the first EXPECT_THROW already checks.
    // This block adds that the message names the missing table.
    try {
        Table missing(*db, u"没有的表"_s);
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(u"没有的表"_s)) << e.what();
    }
}

TEST_F(TableTest, RollbackLeavesEveryRowAsItWas)
{
    {
        // Inside the transaction, setText starts an edit on each row and next posts it. The
        // appended row is posted explicitly. All of these are undone when tx is destroyed
        // uncommitted.
        Transaction tx(*db);
        Table t(*db, u"t"_s);
        for (t.first(); !t.eof(); t.next())
            t.setText(u"名"_s, u"坏"_s);
        t.append();
        t.setText(u"名"_s, u"多"_s);
        t.post();
        // Leaving without commit, as an exception would.
    }
    EXPECT_EQ(test::columnTexts(*db, u"t"_s, u"名"_s), (QStringList{u"乙"_s, u"甲"_s, u"丙"_s}));
}

TEST_F(TableTest, NestedTransactionsCommitTogether)
{
    {
        Transaction outer(*db);
        {
            Transaction inner(*db);
            Table t(*db, u"t"_s);
            t.first();
            t.setText(u"名"_s, u"内"_s);
            t.post();
            inner.commit();
        }
        {
            // This inner scope ends without commit while its sibling committed. The expectation
            // keeps 内 on row 1 and leaves 丙 unchanged, so only the uncommitted scope's change is
            // lost.
            Transaction failed(*db);
            Table t(*db, u"t"_s);
            t.last();
            t.setText(u"名"_s, u"弃"_s);
            t.post();
        }
        outer.commit();
    }
    EXPECT_EQ(test::columnTexts(*db, u"t"_s, u"名"_s), (QStringList{u"内"_s, u"甲"_s, u"丙"_s}));
}

TEST_F(TableTest, QueryBindsNamedParametersAndKeepsItsOrder)
{
    Query q(*db);
    q.addSql(u"select 名 from t"_s);
    // addSql lines form one statement. 丙's NULL 数 fails ">= 1". In descending text order 甲 comes
    // before 乙.
    q.addSql(u"where 数 >= :low order by 名 desc"_s);
    q.bind(u":low"_s, 1);
    q.open();
    QStringList names;
    for (q.first(); !q.eof(); q.next())
        names << q.text(u"名"_s);
    EXPECT_EQ(names, (QStringList{u"甲"_s, u"乙"_s}));
}

TEST_F(TableTest, QueryExecAndOddNamesStoredAsThemselves)
{
    // The value contains quotes, a semicolon and a comment marker. Bound as a parameter it is
    // stored verbatim, and the table still existing afterwards shows none of it ran as SQL.
    const QString odd = u"O'Brien \"老\"; drop table t; --"_s;
    Query update(*db, u"update t set 名=:name where 数=:n"_s);
    update.bind(u":name"_s, odd);
    update.bind(u":n"_s, 2);
    // Exec returns the number of rows changed. Only 乙's row has 数 = 2.
    EXPECT_EQ(update.exec(), 1);
    Query check(*db, u"select 名 from t where 名=:name"_s);
    check.bind(u":name"_s, odd);
    check.open();
    ASSERT_EQ(check.recordCount(), 1);
    EXPECT_EQ(check.text(0), odd);
    EXPECT_TRUE(db->hasTable(u"t"_s));
}

TEST_F(TableTest, TableNamesAreQuotedNotPasted)
{
    // The name contains a double quote and a space, so it reaches SQL only through
    // Database::quoteName.
    test::createTable(*db, u"a\"b c"_s, {u"x"_s}, {{u"1"_s}});
    Table t(*db, u"a\"b c"_s);
    EXPECT_EQ(t.text(u"x"_s), u"1"_s);
}

} // namespace
} // namespace corvex
