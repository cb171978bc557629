#include "render/GridRows.h"

#include "grid/GridRecs.h"
#include "grid/NumberText.h"
#include "model/TptGrid.h"
#include "render/Pagination.h"

namespace qvp {

namespace {

QString SumText(double value, int precision)
{
    return precision == -1 ? FloatToStr(value) : FormatFixed(value, precision);
}

QStringList HeaderTexts(const TptGrid& grid)
{
    QStringList texts;
    for (int i = 0; i < grid.ColCount(); ++i)
        texts << grid.Columns(i).Caption;
    return texts;
}

QStringList DataTexts(TptGrid& grid, StringGrid& host, int dataRows)
{
    QStringList texts;
    const int row = grid.CurRow;
    for (int i = 0; i < grid.ColCount(); ++i) {
        TptGridColumn& column = grid.Columns(i);
        QString text;
        if (row <= dataRows) {
            if (column.Precision == -1) {
                text = GridCellByHeader(host, column.Field, row);
            } else {
                const int c = HeaderColumn(host, column.Field);
                if (c >= 0) {
                    text = host.Cells(c, row);
                    if (const std::optional<double> value = TryStrToFloat(text)) {
                        // The host sees the figures the page shows.
                        text = FormatFixed(*value, column.Precision);
                        host.SetCells(c, row, text);
                    }
                }
            }
            if (column.Sum)
                column.TotalValue += SafeStrToFloat(text);
        }
        texts << text;
    }
    return texts;
}

QStringList PageSumTexts(const TptGrid& grid)
{
    QStringList texts;
    for (int i = 0; i < grid.ColCount(); ++i) {
        const TptGridColumn& column = grid.Columns(i);
        QString text;
        if (column.Sum)
            text = SumText(column.TotalValue, column.Precision);
        if (i == grid.SumCol())
            text = grid.SumText();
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

std::vector<GridRowLayout> LayoutGridRows(TptGrid& grid, StringGrid& host, int page,
                                          int pageCount, bool turned)
{
    std::vector<GridRowLayout> rows;
    grid.CurTime += 1;
    for (int i = 0; i < grid.ColCount(); ++i)
        grid.Columns(i).TotalValue = 0;
    if (grid.RowCount() <= 0)
        return rows;
    if (DataSlotsPerPage(grid) <= 0) {
        // No room for data: such a grid is not paginated and shows its header.
        if (grid.ShowHead())
            rows.push_back({GridRowKind::Header, HeaderTexts(grid)});
        return rows;
    }

    const int d = DataRows(host);
    const bool lastPage = page == pageCount;
    const int lastSlot = grid.RowCount() - 1;
    bool sumDone = false;
    bool totalDone = false;
    for (int r = 0; r <= lastSlot; ++r) {
        GridRowKind kind = GridRowKind::Data;
        if (r == 0 && grid.ShowHead()) {
            kind = GridRowKind::Header;
        } else if (!turned) {
            if (grid.ShowSum() && !lastPage && r == lastSlot) {
                kind = GridRowKind::PageSum;
            } else if (grid.ShowSum() && lastPage && grid.CurRow == d) {
                grid.CurRow += 1;
                kind = GridRowKind::PageSum;
            } else if (!totalDone && grid.ShowTotal() && lastPage && grid.CurRow >= d) {
                kind = GridRowKind::Total;
            } else {
                grid.CurRow += 1;
            }
        } else {
            if (!sumDone && grid.ShowSum() && (r == lastSlot || grid.CurRow == d)) {
                kind = GridRowKind::PageSum;
            } else if (!totalDone && grid.ShowTotal() && grid.CurRow == d &&
                       (!grid.ShowSum() || sumDone)) {
                kind = GridRowKind::Total;
            } else {
                grid.CurRow += 1;
            }
        }

        switch (kind) {
        case GridRowKind::Header:
            rows.push_back({kind, HeaderTexts(grid)});
            break;
        case GridRowKind::Data:
            rows.push_back({kind, DataTexts(grid, host, d)});
            break;
        case GridRowKind::PageSum:
            sumDone = true;
            rows.push_back({kind, PageSumTexts(grid)});
            break;
        case GridRowKind::Total:
            totalDone = true;
            rows.push_back({kind, TotalTexts(grid, host, d)});
            break;
        }

        const bool fill = grid.Fullnull();
        if ((sumDone && !grid.ShowTotal() && !fill) || (totalDone && !fill) ||
            (!fill && !grid.ShowSum() && !grid.ShowTotal() && grid.CurRow == d))
            break;
    }
    return rows;
}

} // namespace qvp
