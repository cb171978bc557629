#pragma once

#include "grid/StringGrid.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace qvp {

/// One data grid the host handed over: its name and the library's copy.
struct TGridRec {
    QString Name;
    std::unique_ptr<StringGrid> Grid;
};

/// The host's data grids, in the order they were added. Row 0 of a grid holds
/// the column headers; data rows start at row 1. Names need not be unique:
/// every lookup compares names exactly and takes the first match. Grids only
/// grow: none is ever removed.
class GridRecs
{
public:
    /// Appends a grid of the given size (at least 1 × 1) and returns it.
    StringGrid& Add(const QString& name, int rows, int cols);
    /// The first grid with exactly that name, or null.
    StringGrid* FindGrid(const QString& name) const;
    int Count() const { return static_cast<int>(m_recs.size()); }
    const TGridRec& At(int index) const { return m_recs[static_cast<std::size_t>(index)]; }
    /// The names in order, as the windows list them.
    QStringList Names() const;
    void Clear() { m_recs.clear(); }

private:
    std::vector<TGridRec> m_recs;
};

/// The index of the column whose row-0 text equals the header, or −1.
int HeaderColumn(const StringGrid& grid, const QString& header);
/// The cell of that column in a row, or empty when there is no such column.
QString GridCellByHeader(const StringGrid& grid, const QString& header, int row);
/// Data rows of a grid: its row count without the header row.
inline int DataRows(const StringGrid& grid)
{
    return grid.RowCount() - 1;
}

} // namespace qvp
