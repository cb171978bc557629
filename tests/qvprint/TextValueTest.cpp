/*
 * Checks how TextValue, PageSum and ExpandPageNumbers turn a text or barcode item into the string
 * drawn on a page. The fixture builds one host grid of five priced rows and points a RenderContext
 * at it and at a condition evaluator. It also gives the RenderState three pages and fixes the
 * clock. Each test then configures a TptText or TptBarCode and reads its value for one page. Sum
 * types are exercised by scope: the page subtotal, the grand total and half of it, in figures,
 * words, single digits and the financial form.
 */
#include "TestSupport.h"

#include "model/TptBarCode.h"
#include "model/TptText.h"
#include "render/DrawOutputText.h"
#include "render/EvaluateCondition.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"
#include "render/TextValue.h"

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// Shared setup for the TextValue tests; grids and conditions are fields of the fixture, so the raw
// pointers the context keeps to them stay valid for the whole test.
class TextValueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Five data rows under a header row. The amounts give 1.5 + 2 + 3.25 = 6.75 for rows 1–3
        // and 10 for rows 4–5, a grand total of 16.75. The last cell is not a number, so a sum
        // counts it as 0.
        AddGridRows(grids, QStringLiteral("明细"),
                    {{QStringLiteral("品名"), QStringLiteral("金额")},
                     {QStringLiteral("苹果"), QStringLiteral("1.5")},
                     {QStringLiteral("梨"), QStringLiteral("2")},
                     {QStringLiteral("桃"), QStringLiteral("3.25")},
                     {QStringLiteral("枣"), QStringLiteral("10")},
                     {QStringLiteral("杏"), QStringLiteral("abc")}});
        context.grids = &grids;
        context.conditions = &conditions;
        // Three pages, so the grand-total types give a value only when page 3 is asked for.
        state.SetPageCount(3);
        // A fixed clock, so the date test can expect exactly 2024年03月05日.
        context.now = QDateTime(QDate(2024, 3, 5), QTime(8, 7, 9));
    }

    // Builds a fresh sum text over 明细.金额 for each call and asks TextValue for one page. The type
    // picks the scope and form, and pageRows sets how many data rows one page covers.
    QString Sum(int type, int pageRows, int page)
    {
        TptText text;
        text.SetTextSource(tsSum);
        text.SetGrid(QStringLiteral("明细"));
        text.SetField(QStringLiteral("金额"));
        text.SetSumType(type);
        text.SetPageRows(pageRows);
        return TextValue(text, page, context, state);
    }

    GridRecs grids;
    ConditionEvaluator conditions;
    RenderContext context;
    RenderState state;
};

} // namespace

// With three rows a page, page 1 covers rows 1–3 and page 2 covers rows 4–5. The figure keeps as
// many decimals as the most precise cell it added: 3.25 gives two places on page 1, and page 2 has
// only whole numbers.
TEST_F(TextValueTest, ShowsAPageSumWithTheMostDecimalsFound)
{
    // 1.5 + 2 + 3.25 on page 1 of three rows per page
    EXPECT_EQ(QStringLiteral("6.75"), Sum(0, 3, 1));
    // 10 + "abc" (which counts 0) on page 2
    EXPECT_EQ(QStringLiteral("10"), Sum(0, 3, 2));
    // beyond the data: nothing to add
    EXPECT_EQ(QStringLiteral("0"), Sum(0, 3, 3));
}

// Type 16 is the grand total, empty on every page but the last. Type 32 halves it: 16.75 / 2 =
// 8.375, which shows as 8.38, rounded half up at the two decimals found.
TEST_F(TextValueTest, ShowsGrandTotalsOnTheLastPageOnly)
{
    EXPECT_TRUE(Sum(16, 3, 1).isEmpty());
    EXPECT_TRUE(Sum(16, 3, 2).isEmpty());
    EXPECT_EQ(QStringLiteral("16.75"), Sum(16, 3, 3));
    // half of the grand total, still with two decimals
    EXPECT_EQ(QStringLiteral("8.38"), Sum(32, 3, 3));
}

// Type 1 spells the page subtotal 6.75 in words and type 17 spells the grand total. Types 18 to 22
// take one digit of the grand total each, starting at 分. A position above the amount's highest
// digit gives ¤ rather than an empty text.
TEST_F(TextValueTest, ShowsSumsInCapitalNumeralsAndDigits)
{
    EXPECT_EQ(QStringLiteral("陆元柒角伍分"), Sum(1, 3, 1));
    EXPECT_EQ(QStringLiteral("壹拾陆元柒角伍分"), Sum(17, 3, 3));
    // 16.75 by position: 分 5, 角 7, 元 6, 十元 1, 百元 above the amount
    EXPECT_EQ(QStringLiteral("伍"), Sum(18, 3, 3));
    EXPECT_EQ(QStringLiteral("柒"), Sum(19, 3, 3));
    EXPECT_EQ(QStringLiteral("陆"), Sum(20, 3, 3));
    EXPECT_EQ(QStringLiteral("壹"), Sum(21, 3, 3));
    EXPECT_EQ(QStringLiteral("¤"), Sum(22, 3, 3));
}

// The financial form writes 整 when there are no cents: page 2's 10 gives 壹拾元整, and page 3, with
// nothing to add, gives 零元整. Like type 16, type 49 is empty before the last page. Type 51 lies
// past the last sum type and gives nothing.
TEST_F(TextValueTest, ShowsSumsInTheFinancialFormInTheThreeScopes)
{
    // 48 the page, 49 the grand total, 50 half of it
    EXPECT_EQ(QStringLiteral("陆元柒角伍分"), Sum(48, 3, 1));
    EXPECT_EQ(QStringLiteral("壹拾元整"), Sum(48, 3, 2));
    EXPECT_EQ(QStringLiteral("零元整"), Sum(48, 3, 3));
    EXPECT_TRUE(Sum(49, 3, 2).isEmpty());
    EXPECT_EQ(QStringLiteral("壹拾陆元柒角伍分"), Sum(49, 3, 3));
    EXPECT_EQ(QStringLiteral("捌元叁角捌分"), Sum(50, 3, 3));
    EXPECT_TRUE(Sum(51, 3, 3).isEmpty());
}

// Calls PageSum directly with the grid and one page. Each cell is the only row, so the grand total
// equals the cell. The words form keeps zero units (零佰, 零角), while the financial form drops them.
// For example, 2.01 gives 壹元零角壹分 in words but 壹元零壹分 in the financial form. Likewise 2145.05 / 2 =
// 1072.525 rounds to 1072.53.
TEST(PageSumTest, FigureWordsAndDigitsAgreeWhereTheBinarySumFallsShortOfAHalfCent)
{
    // Halved totals of 0.57 and 2.01 are 0.285 and 1.005, held in binary as
    // 0.28499999… and 1.00499999…: the figure rounds the decimal value half
    // up, and the words and digits must say the same cents.
    struct Case {
        const char* cell;
        const char* figure;
        const char* words;
        const char* cents;
        const char* financial;
    };
    const Case cases[] = {
        {"0.57", "0.29", "贰角玖分", "玖", "贰角玖分"},
        {"2.01", "1.01", "壹元零角壹分", "壹", "壹元零壹分"},
        {"2145.05", "1072.53", "壹仟零佰柒拾贰元伍角叁分", "叁", "壹仟零柒拾贰元伍角叁分"},
        {"16.75", "8.38", "捌元叁角捌分", "捌", "捌元叁角捌分"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell);
        // A fresh GridRecs for each case, so every case sums exactly one cell.
        GridRecs grids;
        const StringGrid& grid = AddGridRows(
            grids, QStringLiteral("明细"), {{QStringLiteral("金额")}, {QString::fromUtf8(c.cell)}});
        TptText text;
        text.SetTextSource(tsSum);
        text.SetField(QStringLiteral("金额"));
        // Ten rows a page puts the single data row on page 1.
        text.SetPageRows(10);
        // Reuses the same text for each sum type, changing only the type before each PageSum call.
        const auto sum = [&](int type) {
            text.SetSumType(type);
            return PageSum(grid, text, 1, 1);
        };
        // 32 the halved total, 33 in words, 34 its 分 digit
        EXPECT_EQ(QString::fromUtf8(c.figure), sum(32));
        EXPECT_EQ(QString::fromUtf8(c.words), sum(33));
        EXPECT_EQ(QString::fromUtf8(c.cents), sum(34));
        // 50 the halved total in the financial form
        EXPECT_EQ(QString::fromUtf8(c.financial), sum(50));
    }
}

// 1e308 + 1e308 exceeds the largest double and becomes infinity. The forms that spell or pick
// digits must then give an empty text rather than garbage.
TEST(PageSumTest, ASumBeyondTheRangeOfADoubleSpellsNothing)
{
    // Each cell is a number; their sum is not (it overflows to infinity).
    GridRecs grids;
    const StringGrid& grid = AddGridRows(
        grids, QStringLiteral("明细"),
        {{QStringLiteral("金额")}, {QStringLiteral("1e308")}, {QStringLiteral("1e308")}});
    TptText text;
    text.SetTextSource(tsSum);
    text.SetField(QStringLiteral("金额"));
    text.SetPageRows(10);
    // 1 and 17 in words, 4 the 元 digit, 48 the financial form
    for (const int type : {1, 17, 4, 48}) {
        SCOPED_TRACE(type);
        text.SetSumType(type);
        EXPECT_TRUE(PageSum(grid, text, 1, 1).isEmpty());
    }
}

// Each part a sum needs is missing in turn. Zero rows a page, a field the grid lacks, and a grid
// the host lacks all give an empty text.
TEST_F(TextValueTest, ShowsNoSumWithoutPageRowsOrColumn)
{
    EXPECT_TRUE(Sum(0, 0, 1).isEmpty());
    TptText text;
    text.SetTextSource(tsSum);
    text.SetGrid(QStringLiteral("明细"));
    text.SetField(QStringLiteral("没有"));
    text.SetPageRows(3);
    EXPECT_TRUE(TextValue(text, 1, context, state).isEmpty());
    text.SetGrid(QStringLiteral("没有"));
    text.SetField(QStringLiteral("金额"));
    EXPECT_TRUE(TextValue(text, 1, context, state).isEmpty());
}

TEST_F(TextValueTest, ABarcodeFromADataFieldShowsTheRowOfItsPage)
{
    // A second grid with a single data row, which the last two cases read from pages far past 1.
    AddGridRows(grids, QStringLiteral("单据"),
                {{QStringLiteral("单号")}, {QStringLiteral("NO-1")}});
    struct Case {
        const char* name;
        const char* grid;
        const char* field;
        int row; // the barcode's row counter on the page
        const char* text;
    };
    const Case cases[] = {
        {"row 3 of five", "明细", "品名", 3, "桃"},
        {"row 5 of five", "明细", "品名", 5, "杏"},
        {"beyond the data", "明细", "品名", 6, ""},
        // a single data row shows on every page, whatever the counter
        {"the single row on page 1", "单据", "单号", 1, "NO-1"},
        {"the single row on page 4", "单据", "单号", 4, "NO-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TptBarCode bar; // display mode 0, as every stored barcode has
        bar.SetTextSource(tsData);
        bar.SetGrid(QString::fromUtf8(c.grid));
        bar.SetField(QString::fromUtf8(c.field));
        // The item's row counter in the RenderState is set to the same value as the page. The
        // expected texts follow the counter's row into 明细: counter 6 is past the five data rows,
        // so it shows nothing.
        state.Counters(bar).CurRow = c.row;
        EXPECT_EQ(QString::fromUtf8(c.text), TextValue(bar, c.row, context, state));
    }
}

// Display mode 0 reads data row 1 whatever the counter says. Mode 1 follows the counter, so 3
// gives the third row and 6, past the data, gives nothing. Mode 2 gives nothing even at counter 1.
// An unknown grid gives nothing in mode 0 too.
TEST_F(TextValueTest, ShowsGridCellsByDisplayMode)
{
    TptText text;
    text.SetTextSource(tsData);
    text.SetGrid(QStringLiteral("明细"));
    text.SetField(QStringLiteral("品名"));
    state.Counters(text).CurRow = 3;
    EXPECT_EQ(QStringLiteral("苹果"), TextValue(text, 3, context, state)); // always data row 1
    text.SetDisplayMode(1);
    EXPECT_EQ(QStringLiteral("桃"), TextValue(text, 3, context, state));
    state.Counters(text).CurRow = 6;
    EXPECT_TRUE(TextValue(text, 6, context, state).isEmpty());
    text.SetDisplayMode(2);
    state.Counters(text).CurRow = 1;
    EXPECT_TRUE(TextValue(text, 1, context, state).isEmpty());
    text.SetDisplayMode(0);
    text.SetGrid(QStringLiteral("没有"));
    EXPECT_TRUE(TextValue(text, 1, context, state).isEmpty());
}

TEST_F(TextValueTest, ShowsConstantsConditionsAndDates)
{
    TptText text;
    text.SetCaption(QStringLiteral("送货单"));
    EXPECT_EQ(QStringLiteral("送货单"), TextValue(text, 1, context, state));

    // A condition is an expression over the current row's fields; with the counter at 2, the
    // concatenation builds 梨：2 from the second row.
    text.SetTextSource(tsCondition);
    text.SetGrid(QStringLiteral("明细"));
    text.SetCondition(QStringLiteral("品名 || '：' || 金额"));
    state.Counters(text).CurRow = 2;
    EXPECT_EQ(QStringLiteral("梨：2"), TextValue(text, 2, context, state));
    text.SetGrid(QStringLiteral("没有"));
    // Unlike a data or sum text, a condition over an unknown grid shows the message 没有找到数据表
    // instead of an empty text.
    EXPECT_EQ(QStringLiteral("没有找到数据表"), TextValue(text, 2, context, state));

    text.SetTextSource(tsDateTime);
    // The date format is applied to the fixture's fixed clock.
    text.SetDateFormat(QStringLiteral("YYYY年MM月DD日"));
    EXPECT_EQ(QStringLiteral("2024年03月05日"), TextValue(text, 1, context, state));
}

// %p becomes the current page and %P the page count, wherever they occur and however often. A lone
// % followed by nothing else is left as it is.
TEST(PageNumbersTest, ReplacesLowerCaseThenUpperCase)
{
    EXPECT_EQ(QStringLiteral("第2页 共3页"),
              ExpandPageNumbers(QStringLiteral("第%p页 共%P页"), 2, 3));
    EXPECT_EQ(QStringLiteral("2/3 2"), ExpandPageNumbers(QStringLiteral("%p/%P %p"), 2, 3));
    EXPECT_EQ(QStringLiteral("100%"), ExpandPageNumbers(QStringLiteral("100%"), 2, 3));
}
