#pragma once

#include "common/Texts.h"
#include "model/TCustomTool.h"
#include "model/TptGridColumn.h"

#include <vector>

namespace qvp {

/// The most rows and columns a grid item has; a stored number beyond them
/// (a damaged or foreign scheme) is taken as the bound, and a negative one
/// as none.
inline constexpr int kMaxGridRows = 1000;
inline constexpr int kMaxGridCols = 1000;

/// The grid (table) item: a box divided into `RowCount` equal rows (header,
/// data slots, page-sum row) and `ColCount` columns of relative widths, filled
/// from the rows of a host grid. It always has exactly `ColCount` columns.
class TptGrid : public TCustomTool
{
public:
    TptGrid();

    int RowCount() const { return m_rowCount; }
    void SetRowCount(int v);
    int ColCount() const { return static_cast<int>(m_columns.size()); }
    /// Frees surplus columns or appends default ones, keeping the others.
    void SetColCount(int v);
    /// The column at an index from 0; callers keep below `ColCount`.
    TptGridColumn& Columns(int index) { return m_columns[static_cast<std::size_t>(index)]; }
    const TptGridColumn& Columns(int index) const
    {
        return m_columns[static_cast<std::size_t>(index)];
    }
    const QString& Grid() const { return m_grid; }
    void SetGrid(const QString& v) { m_grid = v; }
    bool ShowHead() const { return m_showHead; }
    void SetShowHead(bool v);
    const TFont& HeadFont() const { return m_headFont; }
    void SetHeadFont(const TFont& v);
    /// Fill the last page up with empty rows.
    bool Fullnull() const { return m_fullnull; }
    void SetFullnull(bool v) { m_fullnull = v; }
    bool ShowSum() const { return m_showSum; }
    void SetShowSum(bool v) { m_showSum = v; }
    const QString& SumText() const { return m_sumText; }
    void SetSumText(const QString& v) { m_sumText = v; }
    bool ShowTotal() const { return m_showTotal; }
    void SetShowTotal(bool v) { m_showTotal = v; }
    const QString& TotalText() const { return m_totalText; }
    void SetTotalText(const QString& v) { m_totalText = v; }
    /// Carried-forward lines: a "过次页" row at the bottom of every page but
    /// the last and a "承前页" row at the top of every page but the first,
    /// both with the running totals of the summed columns. Needs room for
    /// them: a grid with fewer than three data slots a page prints none.
    bool CarryForward() const { return m_carryForward; }
    void SetCarryForward(bool v) { m_carryForward = v; }
    /// Index from 0 of the column that shows `SumText` and `TotalText`.
    int SumCol() const { return m_sumCol; }
    void SetSumCol(int v) { m_sumCol = v; }

    /// Sum of the columns' relative widths.
    double TotalWidth() const;
    /// Boundaries of the columns over an extent starting at `start`: ColCount
    /// + 1 values, the last always start + extent. With no width at all every
    /// inner boundary is at the start.
    std::vector<int> ColumnBoundaries(int start, int extent) const;

private:
    int m_rowCount = 10;
    std::vector<TptGridColumn> m_columns;
    QString m_grid;
    bool m_showHead = true;
    TFont m_headFont;
    bool m_fullnull = false;
    bool m_showSum = false;
    QString m_sumText = kDefaultSumText;
    bool m_showTotal = false;
    QString m_totalText = kDefaultTotalText;
    int m_sumCol = 1;
    bool m_carryForward = false;
};

} // namespace qvp
