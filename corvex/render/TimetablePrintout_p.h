#pragma once

#include <QSizeF>
#include <QString>

namespace corvex::printout {

/// How the blocks of one page are arranged: so many columns of so many
/// rows.
struct BlockGrid {
    int columns = 1;
    int rows = 1;

    bool operator==(const BlockGrid&) const = default;
};

/// The arrangement of `perPage` blocks on an area (both sizes in the same
/// unit, `gap` between neighbouring blocks) that shows a block of the
/// `natural` proportions largest. Arrangements that show it at least 85 %
/// as large are taken as good too: of them, the one with the fewest empty
/// places wins, then the one with the fewest columns (blocks read down the
/// page, as three classes a page stand one under the other).
BlockGrid chooseBlockGrid(int perPage, QSizeF area, QSizeF natural, double gap);

/// A cell's text split at its first blank into two lines ("语文 王芳" →
/// "语文", "王芳"); a text without a blank is one line.
struct CellLines {
    QString first;
    QString second;
};
CellLines splitCell(const QString& cell);

} // namespace corvex::printout
