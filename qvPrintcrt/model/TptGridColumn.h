#pragma once

#include <QString>

namespace qvp {

/// One column of a grid item: which host grid column it shows, its title,
/// its relative width and how its cells are aligned, formatted and summed.
struct TptGridColumn {
    /// Header text (row 0) of the host grid column shown.
    QString Field;
    /// Title printed in the grid's header row.
    QString Caption;
    /// Relative width: the column's share is Width ÷ the sum of all widths.
    double Width = 10;
    bool AutoSpace = false;
    int HeadAlign = 4;
    int DataAlign = 1;
    /// Decimals when the cells are formatted as numbers; −1 leaves them as they are.
    int Precision = -1;
    /// Summed in the page-sum and total rows.
    bool Sum = false;
};

} // namespace qvp
