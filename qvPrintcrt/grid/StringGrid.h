#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace qvp {

/// A grid of texts addressed by column and row, as the host hands its data
/// over and as the library's grid control holds it. Rows keep only the cells
/// written so far, so large, mostly empty grids cost little.
///
/// `ColProperty` formats values written into the cells outside the fixed rows
/// and columns: a line "N" stores numbers in their shortest form, a line with
/// a whole number d stores numbers with d decimals; other lines, and columns
/// without a line, store the text as it is.
class StringGrid
{
public:
    StringGrid(int rowCount = 5, int colCount = 5);

    int RowCount() const { return m_rowCount; }
    int ColCount() const { return m_colCount; }
    /// At least one row and one column, as any string grid has.
    void SetRowCount(int rows);
    void SetColCount(int cols);
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    void SetFixedRows(int v) { m_fixedRows = v; }
    void SetFixedCols(int v) { m_fixedCols = v; }
    const QStringList& ColProperty() const { return m_colProperty; }
    void SetColProperty(const QStringList& lines) { m_colProperty = lines; }

    /// The text of a cell; empty outside the grid.
    QString Cells(int col, int row) const;
    /// Writes a cell by the formatting rules; writes outside the grid are ignored.
    void SetCells(int col, int row, const QString& text);

    /// The text a `ColProperty` line makes of a written value.
    static QString FormatByColProperty(const QString& line, const QString& text);

private:
    int m_rowCount;
    int m_colCount;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    QStringList m_colProperty;
    std::vector<std::vector<QString>> m_rows;
};

} // namespace qvp
