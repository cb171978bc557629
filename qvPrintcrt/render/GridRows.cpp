/*
 * Builds the rows a grid item prints on one page, each as a kind plus one text per column.
 * LayoutGridRows walks the item's row slots and picks a kind for each. It goes by the counters
 * SetPage left, where CurRow counts the data rows printed so far, and by the page's place in the
 * report. A helper then gives that kind's texts. Data rows format the host cells, write them back
 * and add them to TotalValue, which the page-sum row reads. Carried-forward lines use running
 * totals cached in the counters on first use, and the total row sums every host data row.
 */
#include "render/GridRows.h"

#include "common/Texts.h"
#include "grid/GridRecs.h"
#include "grid/NumberText.h"
#include "model/TptGrid.h"
#include "render/Pagination.h"
#include "render/RenderState.h"

#include <algorithm>

namespace qvp {

namespace {

QString SumText(double value, int precision)
{
    // A precision of −1 means no fixed decimals, so the sum goes through FloatToStr as it stands.
    return precision == -1 ? FloatToStr(value) : FormatFixed(value, precision);
}

QStringList HeaderTexts(const TptGrid& grid)
{
    QStringList texts;
    for (int i = 0; i < grid.ColCount(); ++i)
        texts << grid.Columns(i).Caption;
    return texts;
}

// The host's column of every grid column (−1: none), looked up once a page.
std::vector<int> HostColumns(const TptGrid& grid, const StringGrid& host)
{
    std::vector<int> columns;
    for (int i = 0; i < grid.ColCount(); ++i)
        columns.push_back(HeaderColumn(host, grid.Columns(i).Field));
    return columns;
}

// A data cell as its page shows it: a number formatted by the column's
// precision, anything else as it stands.
QString ShownText(const TptGridColumn& column, const QString& cell)
{
    if (column.Precision != -1)
        if (const std::optional<double> value = TryStrToFloat(cell))
            return FormatFixed(*value, column.Precision);
    return cell;
}

QStringList DataTexts(const TptGrid& grid, ItemCounters& counters, StringGrid& host, int dataRows,
                      const std::vector<int>& hostColumns)
{
    QStringList texts;
    const int row = counters.CurRow;
    for (int i = 0; i < grid.ColCount(); ++i) {
        const TptGridColumn& column = grid.Columns(i);
        const int c = hostColumns[static_cast<std::size_t>(i)];
        QString text;
        // Slots past the last data row, as on a page filled with empty lines, keep empty texts and
        // add nothing to the sums.
        if (row <= dataRows) {
            if (c >= 0) {
                const QString cell = host.Cells(c, row);
                text = ShownText(column, cell);
                if (text != cell)
                    host.SetCells(c, row, text); // the host sees the figures the page shows
            }
            // The page sum adds the text as shown, so a column formatted by its precision sums the
            // same figures the page prints.
            if (column.Sum)
                counters.TotalValue[static_cast<std::size_t>(i)] += SafeStrToFloat(text);
        }
        texts << text;
    }
    return texts;
}

QStringList PageSumTexts(const TptGrid& grid, const ItemCounters& counters)
{
    QStringList texts;
    for (int i = 0; i < grid.ColCount(); ++i) {
        const TptGridColumn& column = grid.Columns(i);
        QString text;
        if (column.Sum)
            text = SumText(counters.TotalValue[static_cast<std::size_t>(i)], column.Precision);
        // The sum column's own cell holds the page-sum caption in place of any figure.
        if (i == grid.SumCol())
            text = grid.SumText();
        texts << text;
    }
    return texts;
}

// The texts of a carried-forward line after `rows` data rows.
QStringList CarriedTexts(const TptGrid& grid, ItemCounters& counters, const StringGrid& host,
                         int rows, GridRowKind kind)
{
    // The prefix sums are built once and kept in the counters: running[r] is the total of the
    // first r data rows of a summed column, each taken as the page shows it. For rows holding 2, 5
    // and 4 it is {0, 2, 7, 11}. A summed column with no host column stays all zeros, and unsummed
    // columns keep an empty vector.
    if (counters.RunningTotals.empty()) {
        const int d = DataRows(host);
        const std::vector<int> hostColumns = HostColumns(grid, host);
        counters.RunningTotals.resize(static_cast<std::size_t>(grid.ColCount()));
        for (int i = 0; i < grid.ColCount(); ++i) {
            const TptGridColumn& column = grid.Columns(i);
            const int c = hostColumns[static_cast<std::size_t>(i)];
            if (!column.Sum)
                continue;
            std::vector<double>& running = counters.RunningTotals[static_cast<std::size_t>(i)];
            running.assign(static_cast<std::size_t>(d) + 1, 0.0);
            for (int r = 1; c >= 0 && r <= d; ++r)
                running[static_cast<std::size_t>(r)] =
                    running[static_cast<std::size_t>(r) - 1] +
                    SafeStrToFloat(ShownText(column, host.Cells(c, r)));
        }
    }
    QStringList texts;
    for (int i = 0; i < grid.ColCount(); ++i) {
        const TptGridColumn& column = grid.Columns(i);
        QString text;
        const std::vector<double>& running = counters.RunningTotals[static_cast<std::size_t>(i)];
        if (column.Sum && !running.empty()) {
            // A count past the data takes the last total: with 3 data rows, rows = 5 reads
            // running[3].
            const int r = std::clamp(rows, 0, static_cast<int>(running.size()) - 1);
            text = SumText(running[static_cast<std::size_t>(r)], column.Precision);
        }
        if (i == grid.SumCol())
            text = kind == GridRowKind::CarriedForward ? kCarriedForwardText : kBroughtForwardText;
        texts << text;
    }
    return texts;
}

QStringList TotalTexts(const TptGrid& grid, const StringGrid& host, int dataRows)
{
    QStringList texts;
    for (int i = 0; i < grid.ColCount(); ++i) {
        const TptGridColumn& column = grid.Columns(i);
        QString text;
        if (column.Sum) {
            // The total covers every data row of the host on any page, read from the cells; rows
            // already printed hold their formatted figures.
            double total = 0;
            const int c = HeaderColumn(host, column.Field);
            if (c >= 0)
                for (int r = 1; r <= dataRows; ++r)
                    total += SafeStrToFloat(host.Cells(c, r));
            text = SumText(total, column.Precision);
        }
        if (i == grid.SumCol())
            text = grid.TotalText();
        texts << text;
    }
    return texts;
}

} // namespace

std::vector<GridRowLayout> LayoutGridRows(const TptGrid& grid, ItemCounters& counters,
                                          StringGrid& host, int page, int pageCount, bool turned)
{
    std::vector<GridRowLayout> rows;
    // TotalValue is cleared on every call, so a page sum covers only this page's data rows.
    counters.CurTime += 1;
    counters.TotalValue.assign(static_cast<std::size_t>(grid.ColCount()), 0.0);
    if (grid.RowCount() <= 0)
        return rows;
    if (DataSlotsPerPage(grid) <= 0) {
        // No room for data: such a grid is not paginated and shows its header.
        if (grid.ShowHead())
            rows.push_back({GridRowKind::Header, HeaderTexts(grid)});
        return rows;
    }

    const int d = DataRows(host);
    const std::vector<int> hostColumns = HostColumns(grid, host);
    const bool lastPage = page == pageCount;
    const int lastSlot = grid.RowCount() - 1;
    // Carried-forward lines take the first data slot of every page but the
    // first and the last slot of every page but the last; the page sum moves
    // up above the "过次页" line.
    const bool carry = counters.CarryForward;
    const int firstDataSlot = grid.ShowHead() ? 1 : 0;
    // Example: with RowCount 10, a carrying grid's pages before the last keep slot 9 for "过次页" and
    // slot 8 for the page sum; without carrying, or on the last page, sumSlot is slot 9.
    const int sumSlot = carry && !lastPage ? lastSlot - 1 : lastSlot;
    bool sumDone = false;
    bool totalDone = false;
    for (int r = 0; r <= lastSlot; ++r) {
        GridRowKind kind = GridRowKind::Data;
        if (r == 0 && grid.ShowHead()) {
            kind = GridRowKind::Header;
        } else if (carry && page > 1 && r == firstDataSlot) {
            kind = GridRowKind::BroughtForward;
        } else if (carry && !lastPage && r == lastSlot) {
            kind = GridRowKind::CarriedForward;
        } else if (!turned) {
            if (grid.ShowSum() && !lastPage && r == sumSlot) {
                kind = GridRowKind::PageSum;
            } else if (grid.ShowSum() && lastPage && counters.CurRow == d) {
                counters.CurRow += 1;
                kind = GridRowKind::PageSum;
            } else if (!totalDone && grid.ShowTotal() && lastPage && counters.CurRow >= d) {
                kind = GridRowKind::Total;
            } else {
                counters.CurRow += 1;
            }
        } else {
            // At 90° the page sum takes its slot or the slot after the last data row, once per
            // page. CurRow is not advanced, so the total's CurRow == d test still holds on the
            // following slot.
            if (!sumDone && grid.ShowSum() && (r == sumSlot || counters.CurRow == d)) {
                kind = GridRowKind::PageSum;
            } else if (!totalDone && grid.ShowTotal() && counters.CurRow == d &&
                       (!grid.ShowSum() || sumDone)) {
                kind = GridRowKind::Total;
            } else {
                counters.CurRow += 1;
            }
        }

        switch (kind) {
        case GridRowKind::Header:
            rows.push_back({kind, HeaderTexts(grid)});
            break;
        case GridRowKind::Data:
            rows.push_back({kind, DataTexts(grid, counters, host, d, hostColumns)});
            break;
        case GridRowKind::PageSum:
            sumDone = true;
            rows.push_back({kind, PageSumTexts(grid, counters)});
            break;
        case GridRowKind::Total:
            totalDone = true;
            rows.push_back({kind, TotalTexts(grid, host, d)});
            break;
        case GridRowKind::BroughtForward:
        case GridRowKind::CarriedForward:
            // CurRow here counts the data rows before the line: those of earlier pages for "承前页",
            // those up to this slot for "过次页". std::min keeps the count within the data.
            rows.push_back(
                {kind, CarriedTexts(grid, counters, host, std::min(counters.CurRow, d), kind)});
            break;
        }

        // Unless the grid fills every slot (Fullnull), the page stops after its last needed row:
        // the page sum when there is no total, the total, or the last data row when there is
        // neither. With filling, the remaining slots come out as data rows with empty texts.
        const bool fill = grid.Fullnull();
        if ((sumDone && !grid.ShowTotal() && !fill) || (totalDone && !fill) ||
            (!fill && !grid.ShowSum() && !grid.ShowTotal() && counters.CurRow == d))
            break;
    }
    return rows;
}

} // namespace qvp
