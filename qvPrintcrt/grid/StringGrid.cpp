#include "grid/StringGrid.h"

#include "grid/NumberText.h"

namespace qvp {

StringGrid::StringGrid(int rowCount, int colCount)
    : m_rowCount(std::max(rowCount, 1)), m_colCount(std::max(colCount, 1))
{
    m_rows.resize(static_cast<std::size_t>(m_rowCount));
}

void StringGrid::SetRowCount(int rows)
{
    m_rowCount = std::max(rows, 1);
    m_rows.resize(static_cast<std::size_t>(m_rowCount));
}

void StringGrid::SetColCount(int cols)
{
    m_colCount = std::max(cols, 1);
    for (auto& row : m_rows)
        if (row.size() > static_cast<std::size_t>(m_colCount))
            row.resize(static_cast<std::size_t>(m_colCount));
}

QString StringGrid::Cells(int col, int row) const
{
    if (row < 0 || row >= m_rowCount || col < 0 || col >= m_colCount)
        return {};
    const auto& cells = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= cells.size())
        return {};
    return cells[static_cast<std::size_t>(col)];
}

void StringGrid::SetCells(int col, int row, const QString& text)
{
    if (row < 0 || row >= m_rowCount || col < 0 || col >= m_colCount)
        return;
    QString value = text;
    const bool fixed = row < m_fixedRows || col < m_fixedCols;
    if (!fixed && col < m_colProperty.size())
        value = FormatByColProperty(m_colProperty.at(col), text);
    auto& cells = m_rows[static_cast<std::size_t>(row)];
    if (static_cast<std::size_t>(col) >= cells.size()) {
        if (value.isEmpty())
            return;
        cells.resize(static_cast<std::size_t>(col) + 1);
    }
    cells[static_cast<std::size_t>(col)] = value;
}

QString StringGrid::FormatByColProperty(const QString& line, const QString& text)
{
    if (line == QLatin1String("N") || line == QLatin1String("n")) {
        const std::optional<double> v = TryStrToFloat(text);
        return v ? FloatToStr(*v) : QStringLiteral("0");
    }
    bool isWhole = false;
    const int decimals = line.toInt(&isWhole);
    if (isWhole && decimals >= 0)
        return FormatFixed(SafeStrToFloat(text), decimals);
    return text;
}

} // namespace qvp
