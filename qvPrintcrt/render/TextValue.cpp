/*
 * Works out the text a text item shows on a page. TextValue reads the item's current row from the
 * pass's state and picks by text source: the caption, a grid cell, a page or grand sum from
 * PageSum, a condition's value, or the formatted date and time. PageSum uses the sum type's scope
 * to choose the rows and its figure to choose the wording.
 */
#include "render/TextValue.h"

#include "grid/GridRecs.h"
#include "grid/NumberText.h"
#include "model/TptCustomText.h"
#include "render/Amounts.h"
#include "render/DateFormat.h"
#include "render/EvaluateCondition.h"
#include "render/Pagination.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"

namespace qvp {

QString PageSum(const StringGrid& grid, const TptCustomText& item, int page, int pageCount)
{
    const int column = HeaderColumn(grid, item.Field());
    const int type = item.SumType();
    if (column < 0 || type < 0 || type >= kSumTypeCount)
        return {};
    // Scope 0 sums the page's own rows, scope 1 sums all data rows, and scope 2 sums all data rows
    // and halves the result.
    const int scope = SumScope(type);
    if (scope >= 1 && page != pageCount)
        return {}; // grand totals wait for the last page
    const int dataRows = DataRows(grid);
    int first = 1;
    int last = dataRows;
    if (scope == 0) {
        // Example: with PageRows 10, 25 data rows and page 3, the sum covers rows 21 to 25.
        first = (page - 1) * item.PageRows() + 1;
        last = std::min(page * item.PageRows(), dataRows);
    }
    double sum = 0;
    int decimals = 0;
    for (int r = first; r <= last; ++r) {
        const QString cell = grid.Cells(column, r);
        sum += SafeStrToFloat(cell);
        // Decimals follow the most precise cell, so "1.5" and "2.25" sum to 3.75, shown with two
        // decimals.
        decimals = std::max(decimals, DecimalsOf(cell));
    }
    if (scope == 2)
        sum /= 2;
    if (type >= kFinancialWordsSumType)
        return FinancialAmountInWords(sum);
    // Example: type 5 gives figure 5, which is shown through AmountDigit(1, sum).
    const int figure = type % 16;
    if (figure == 0)
        return FormatFixed(sum, decimals);
    if (figure == 1)
        return AmountInWords(sum);
    return AmountDigit(figure - 4, sum);
}

QString TextValue(const TptCustomText& item, int page, RenderContext& context,
                  const RenderState& state)
{
    const StringGrid* grid = context.grids ? context.grids->FindGrid(item.Grid()) : nullptr;
    const int row = state.Counters(item).CurRow;
    switch (item.TextSource()) {
    case tsConst:
        return item.Caption();
    case tsData:
        if (!grid)
            return {};
        // A barcode from a data field follows the pages as a text shown
        // one row a page does.
        if (item.DisplayMode() == 1 || FollowsDataRows(item, *grid)) {
            if (row < 1 || row > DataRows(*grid))
                return {};
            return GridCellByHeader(*grid, item.Field(), row);
        }
        // Display mode 0 with a field that does not follow the data rows shows the first data row
        // on every page.
        if (item.DisplayMode() == 0)
            return GridCellByHeader(*grid, item.Field(), 1);
        return {};
    case tsSum:
        if (!grid || item.PageRows() < 1)
            return {};
        return PageSum(*grid, item, page, state.PageCount());
    case tsCondition: {
        if (!context.conditions) {
            // Without a shared evaluator, a temporary one is built on the connection just for this
            // text.
            ConditionEvaluator evaluator(context.connection);
            return EvaluateCondition(grid, item.Condition(), row, evaluator);
        }
        return EvaluateCondition(grid, item.Condition(), row, *context.conditions);
    }
    case tsDateTime:
        return FormatDateTimeVcl(
            item.DateFormat(), context.now.isValid() ? context.now : QDateTime::currentDateTime());
    }
    return {};
}

} // namespace qvp
