/*
 * Tests ConditionEvaluator, which evaluates an SQLite expression over one row of a StringGrid and
 * returns the result as text. Row 0 of the grid names the columns, and the rows after it hold the
 * values. The cases cover numbers against number-like texts, fixed error texts for a missing grid
 * and a failing expression, time and size bounds read from QVP_CONDITION_SECONDS, the
 * kConditionResultChars cap on a result's length, and that a host's connection keeps its tables
 * and its later statements afterwards.
 */
#include "TestSupport.h"

#include "grid/StringGrid.h"
#include "render/EvaluateCondition.h"
#include "store/SchemeStore.h"

#include <QFileInfo>
#include <QSqlQuery>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// A 3 by 3 grid. Row 0 names the columns. Row 1 holds 9, a client value full of quotes and
// statement text, and 007. Row 2 holds 12 and a name, and its third cell is never set.
class ConditionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.SetCells(0, 0, QStringLiteral("数量"));
        grid.SetCells(1, 0, QStringLiteral("客户"));
        grid.SetCells(2, 0, QStringLiteral("编号"));
        grid.SetCells(0, 1, QStringLiteral("9"));
        // The expression 客户 must return this value unchanged, quotes and statement text included.
        grid.SetCells(1, 1, QStringLiteral("O'Brien'); drop table qvpnt_way; --"));
        grid.SetCells(2, 1, QStringLiteral("007"));
        grid.SetCells(0, 2, QStringLiteral("12"));
        grid.SetCells(1, 2, QStringLiteral("张三"));
    }
    StringGrid grid{3, 3};
};

} // namespace

TEST_F(ConditionTest, EvaluatesTheExpressionOverOneRow)
{
    ConditionEvaluator evaluator;
    struct Case {
        const char* expression;
        int row;
        const char* expected;
    };
    // Row 1 has 9, so 数量 * 2 is 18 and the case picks 少, while row 2's 12 picks 多. 007 keeps its
    // text, so it equals '007' (1) but not '7' (0). printf renders 9 as 00009 and 客户 is null as 0.
    const Case cases[] = {
        {"数量 * 2", 1, "18"},
        // numbers compare as numbers, not as texts ("9" > "10" as texts)
        {"case when 数量 > 10 then '多' else '少' end", 1, "少"},
        {"case when 数量 > 10 then '多' else '少' end", 2, "多"},
        {"iif(客户 = '张三', '老客户', '新客户')", 2, "老客户"},
        {"编号 = '007'", 1, "1"},
        {"客户", 1, "O'Brien'); drop table qvpnt_way; --"},
        {"'常量'", 1, "常量"},
        {"printf('%05d-%s-%.1f%%', 数量, 客户 is null, 2.5)", 1, "00009-0-2.5%"},
        // a number whose text matters stays the text handed over
        {"format('%3s|', 编号)", 1, "007|"},
        {"编号 = '7'", 1, "0"},
        {"编号 || '号'", 1, "007号"},
        // a row beyond the data gives empty cells
        {"coalesce(客户, '') || '-'", 5, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(QString::fromUtf8(c.expected),
                  evaluator.Evaluate(&grid, QString::fromUtf8(c.expression), c.row));
    }
}

TEST(ConditionCellTest, NumbersComputeAsNumbersAndNumbersWhoseTextMattersStayText)
{
    ConditionEvaluator evaluator;
    struct Case {
        const char* cell;
        const char* expression;
        const char* expected;
    };
    // A leading zero, a sign or an exponent keeps a cell as written text, so concatenation returns
    // it untouched. Plain integers and decimals compare and compute as numbers: 1.50 > 1.2, and
    // 0.5 * 2 gives 1. A text like 007 still adds up to 8, because SQLite converts a
    // numeric-looking text in arithmetic.
    const Case cases[] = {
        {"007", "值 || '|'", "007|"},
        {"-007", "值 || '|'", "-007|"},
        {"1e3", "值 || '|'", "1e3|"},
        {"1E3", "值 = '1E3'", "1"},
        {"+5", "值 || '|'", "+5|"},
        // ordinary numbers, decimals and a lone zero still compute
        {"12", "case when 值 > 9 then '大' else '小' end", "大"},
        {"1.50", "case when 值 > 1.2 then '大' else '小' end", "大"},
        {"0", "值 + 1", "1"},
        {"0.5", "值 * 2", "1"},
        {"-3", "值 * 2", "-6"},
        // arithmetic on a text that holds a number still works on SQLite
        {"007", "值 + 1", "8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cell) + " " + c.expression);
        // Each case builds a fresh grid with the name 值 in row 0 and one value in row 1.
        StringGrid grid(2, 1);
        grid.SetCells(0, 0, QStringLiteral("值"));
        grid.SetCells(0, 1, QString::fromUtf8(c.cell));
        EXPECT_EQ(QString::fromUtf8(c.expected),
                  evaluator.Evaluate(&grid, QString::fromUtf8(c.expression), 1));
    }
}

TEST_F(ConditionTest, ReportsAMissingGridAndAFailingExpression)
{
    ConditionEvaluator evaluator;
    // A null grid gives one fixed text, while a syntax error and an unknown column both give
    // another; both come back as results rather than failures.
    EXPECT_EQ(QStringLiteral("没有找到数据表"),
              evaluator.Evaluate(nullptr, QStringLiteral("1"), 1));
    EXPECT_EQ(QStringLiteral("条件错误"), evaluator.Evaluate(&grid, QStringLiteral("数量 +"), 1));
    EXPECT_EQ(QStringLiteral("条件错误"), evaluator.Evaluate(&grid, QStringLiteral("没有的列"), 1));
    // the evaluator stays usable
    EXPECT_EQ(QStringLiteral("10"), evaluator.Evaluate(&grid, QStringLiteral("数量 + 1"), 1));
}

TEST_F(ConditionTest, NeverTouchesTheSchemeFile)
{
    SqliteFile file;
    ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    // The store's table list is taken before and compared after both a successful and a failing
    // expression, so evaluating on its connection must leave no lasting table.
    const QStringList before = file.Db().tables();
    ConditionEvaluator evaluator(PrintConnection{file.Db().connectionName(), 0});
    EXPECT_EQ(QStringLiteral("18"), evaluator.Evaluate(&grid, QStringLiteral("数量 * 2"), 1));
    EXPECT_EQ(QStringLiteral("条件错误"), evaluator.Evaluate(&grid, QStringLiteral("x("), 1));
    EXPECT_EQ(before, file.Db().tables());
}

namespace {

// Sets QVP_CONDITION_SECONDS for one test and restores it after.
class ConditionSeconds
{
public:
    // The previous presence and value are read before anything changes. A null value unsets the
    // variable, and an empty non-null one sets it to empty.
    explicit ConditionSeconds(const QByteArray& value)
        : m_had(qEnvironmentVariableIsSet("QVP_CONDITION_SECONDS")),
          m_old(qgetenv("QVP_CONDITION_SECONDS"))
    {
        if (value.isNull())
            qunsetenv("QVP_CONDITION_SECONDS");
        else
            qputenv("QVP_CONDITION_SECONDS", value);
    }
    // Restores whichever state was found, set to the old value or unset, even when the old value
    // was empty.
    ~ConditionSeconds()
    {
        if (m_had)
            qputenv("QVP_CONDITION_SECONDS", m_old);
        else
            qunsetenv("QVP_CONDITION_SECONDS");
    }

private:
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(ConditionTimeLimitTest, ReadsTheSettingAndFallsBackToFiveSeconds)
{
    struct Case {
        QByteArray value;
        int seconds;
    };
    // Only whole numbers from 1 to 3600 are taken. Unset, empty, zero, negative, non-numeric and
    // 3601 all fall back to 5.
    const Case cases[] = {
        {QByteArray(), 5}, {"2", 2},   {"3600", 3600}, {"0", 5},
        {"-1", 5},         {"abc", 5}, {"3601", 5},    {"", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.isNull() ? "unset" : c.value.constData());
        // The setting lives for one loop pass, so each case reads only its own value and the next
        // one starts from the restored environment.
        ConditionSeconds setting(c.value);
        EXPECT_EQ(c.seconds, ConditionTimeLimitSeconds());
    }
}

TEST_F(ConditionTest, StopsExpressionsThatRunTooLongOrBuildTooMuch)
{
    // A one-second limit keeps the endless recursive query from stalling the test.
    ConditionSeconds setting("1");
    ConditionEvaluator evaluator;
    // Each expression either never ends or builds a result far past any cap. They include widths
    // and precisions of 10^9 given as a literal, through a * argument, as a negative width or in a
    // concatenated format; two 600000-character pads in one call; a 200000000-byte zeroblob; and a
    // 4000000-character hex string doubled to 8000000 by replace.
    const char* const expressions[] = {
        // never ends without the time limit
        "(with recursive r(n) as (select 1 union all select n + 1 from r) "
        "select count(*) from r)",
        // a gigabyte of text
        "printf('%.1000000000c', 'x')",
        "length(printf('%.1000000000c', 'x'))",
        "format('%1000000000c', 'x')",
        "printf('%.*c', 1000000000, 'x')",
        "printf('%*c', -1000000000, 'x')",
        "printf('%d%.600000c%.600000c', 1, 'x', 'y')",
        "printf('%.' || '1000000000' || 'c', 'x')",
        "length(zeroblob(200000000))",
        "length(replace(hex(zeroblob(2000000)), '0', '00'))",
    };
    for (const char* expression : expressions) {
        SCOPED_TRACE(expression);
        EXPECT_EQ(ConditionErrorText(),
                  evaluator.Evaluate(&grid, QString::fromUtf8(expression), 1));
    }
    // and the evaluator stays usable, without its bounds lingering on
    EXPECT_EQ(QStringLiteral("18"), evaluator.Evaluate(&grid, QStringLiteral("数量 * 2"), 1));
}

TEST_F(ConditionTest, CutsALongValueBeforeAnythingDrawsIt)
{
    ConditionEvaluator evaluator;
    struct Case {
        const char* expression;
        qsizetype length;
    };
    // Longer results are cut to exactly kConditionResultChars, including 300000 copies of a
    // non-ASCII character, while 100 and 200 characters pass whole. The 32767 case shows the cap
    // is at most that.
    const Case cases[] = {
        {"printf('%.32767c', 'x')", kConditionResultChars},
        {"printf('%.900000c', 'x')", kConditionResultChars},
        {"printf('%.300000c', '字')", kConditionResultChars},
        {"printf('%.100c', 'x')", 100},
        {"printf('%.*c', 200, 'x')", 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(c.length, evaluator.Evaluate(&grid, QString::fromUtf8(c.expression), 1).size());
    }
}

TEST_F(ConditionTest, BoundsAnExpressionOnTheHostsOwnSqliteFileAndLiftsTheBoundsAfter)
{
    ConditionSeconds setting("1");
    SqliteFile file;
    ASSERT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
    // a host's database reached through the SQLite driver
    ConditionEvaluator evaluator(PrintConnection{file.Db().connectionName(), 1});
    EXPECT_EQ(QStringLiteral("18"), evaluator.Evaluate(&grid, QStringLiteral("数量 * 2"), 1));
    EXPECT_EQ(ConditionErrorText(),
              evaluator.Evaluate(&grid,
                                 QStringLiteral("(with recursive r(n) as (select 1 union all "
                                                "select n + 1 from r) select count(*) from r)"),
                                 1));
    EXPECT_EQ(ConditionErrorText(),
              evaluator.Evaluate(&grid, QStringLiteral("length(zeroblob(200000000))"), 1));
    // the host's own statements run as before
    QSqlQuery q(file.Db());
    // After both bounded expressions failed, a plain query on the same connection still builds
    // 2000000-byte and 2000000-character values, which shows the bounds were lifted once
    // evaluation ended.
    ASSERT_TRUE(q.exec(
        QStringLiteral("select length(zeroblob(2000000)), length(printf('%.2000000c', 'x'))")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(2000000, q.value(0).toInt());
    EXPECT_EQ(2000000, q.value(1).toInt());
}
