#pragma once

#include <QStringList>

#include <vector>

namespace qvp {

class StringGrid;
class TptGrid;
struct ItemCounters;

/// `BroughtForward` ("承前页", at the top of a page but the first) and
/// `CarriedForward` ("过次页", at the bottom of a page but the last) show the
/// running totals of the summed columns over every data row before the line.
enum class GridRowKind { Header, Data, PageSum, Total, BroughtForward, CarriedForward };

/// One row a grid item prints on a page, in slot order, with a text per column.
struct GridRowLayout {
    GridRowKind kind;
    QStringList texts;
};

/// Works out the rows a grid item prints on a page from its host grid:
/// header, data rows from the item's `CurRow` on, the page-sum row and the
/// total row, the carried-forward lines, and where the filling stops. Advances the item's `CurTime`
/// and `CurRow`, collects the columns' `TotalValue`, and writes numbers formatted by a column's
/// `Precision` back into the host grid. `turned` selects the order of decisions of a grid at 90°. A
/// grid without data slots gives its header only.
std::vector<GridRowLayout> LayoutGridRows(const TptGrid& grid, ItemCounters& counters,
                                          StringGrid& host, int page, int pageCount, bool turned);

} // namespace qvp
