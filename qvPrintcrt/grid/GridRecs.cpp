#include "grid/GridRecs.h"

namespace qvp {

StringGrid& GridRecs::Add(const QString& name, int rows, int cols)
{
    auto grid = std::make_unique<StringGrid>(rows, cols);
    // Host grids are plain string grids: no cell is formatted on writing.
    grid->SetFixedRows(0);
    grid->SetFixedCols(0);
    StringGrid& ref = *grid;
    m_recs.push_back(TGridRec{name, std::move(grid)});
    return ref;
}

StringGrid* GridRecs::FindGrid(const QString& name) const
{
    for (const TGridRec& rec : m_recs)
        if (rec.Name == name)
            return rec.Grid.get();
    return nullptr;
}

QStringList GridRecs::Names() const
{
    QStringList names;
    for (const TGridRec& rec : m_recs)
        names << rec.Name;
    return names;
}

int HeaderColumn(const StringGrid& grid, const QString& header)
{
    for (int c = 0; c < grid.ColCount(); ++c)
        if (grid.Cells(c, 0) == header)
            return c;
    return -1;
}

QString GridCellByHeader(const StringGrid& grid, const QString& header, int row)
{
    const int col = HeaderColumn(grid, header);
    return col < 0 ? QString() : grid.Cells(col, row);
}

} // namespace qvp
