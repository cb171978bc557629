#include "TestSupport.h"

#include "grid/StringGrid.h"
#include "render/EvaluateCondition.h"
#include "store/SchemeStore.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

class ConditionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid.SetCells(0, 0, QStringLiteral("数量"));
        grid.SetCells(1, 0, QStringLiteral("客户"));
        grid.SetCells(2, 0, QStringLiteral("编号"));
        grid.SetCells(0, 1, QStringLiteral("9"));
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
    const Case cases[] = {
        {"数量 * 2", 1, "18"},
        // numbers compare as numbers, not as texts ("9" > "10" as texts)
        {"case when 数量 > 10 then '多' else '少' end", 1, "少"},
        {"case when 数量 > 10 then '多' else '少' end", 2, "多"},
        {"iif(客户 = '张三', '老客户', '新客户')", 2, "老客户"},
        {"编号 = '007'", 1, "1"},
        {"客户", 1, "O'Brien'); drop table qvpnt_way; --"},
        {"'常量'", 1, "常量"},
        // a row beyond the data gives empty cells
        {"coalesce(客户, '') || '-'", 5, "-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expression);
        EXPECT_EQ(QString::fromUtf8(c.expected),
                  evaluator.Evaluate(&grid, QString::fromUtf8(c.expression), c.row));
    }
}

TEST_F(ConditionTest, ReportsAMissingGridAndAFailingExpression)
{
    ConditionEvaluator evaluator;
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
    const QStringList before = file.Db().tables();
    ConditionEvaluator evaluator(PrintConnection{file.Db().connectionName(), 0});
    EXPECT_EQ(QStringLiteral("18"), evaluator.Evaluate(&grid, QStringLiteral("数量 * 2"), 1));
    EXPECT_EQ(QStringLiteral("条件错误"), evaluator.Evaluate(&grid, QStringLiteral("x("), 1));
    EXPECT_EQ(before, file.Db().tables());
}
