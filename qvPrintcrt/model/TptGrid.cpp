#include "model/TptGrid.h"

#include <algorithm>

namespace qvp {

TptGrid::TptGrid() : TCustomTool(ItemKinds::Grid), m_columns(5)
{
    SetBounds(0, 0, 280, 200);
    SetShowBorder(true);
}

void TptGrid::SetRowCount(int v)
{
    m_rowCount = std::clamp(v, 0, kMaxGridRows);
    Changed();
}

void TptGrid::SetColCount(int v)
{
    m_columns.resize(static_cast<std::size_t>(std::clamp(v, 0, kMaxGridCols)));
    Changed();
}

void TptGrid::SetShowHead(bool v)
{
    m_showHead = v;
    Changed();
}

void TptGrid::SetHeadFont(const TFont& v)
{
    m_headFont = v;
    Changed();
}

double TptGrid::TotalWidth() const
{
    double sum = 0;
    for (const TptGridColumn& c : m_columns)
        sum += c.Width;
    return sum;
}

std::vector<int> TptGrid::ColumnBoundaries(int start, int extent) const
{
    std::vector<int> bounds;
    bounds.reserve(m_columns.size() + 1);
    bounds.push_back(start);
    const double total = TotalWidth();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (i + 1 == m_columns.size()) {
            bounds.push_back(start + extent);
        } else {
            const int step = total == 0 ? 0 : RoundEven(m_columns[i].Width / total * extent);
            bounds.push_back(bounds.back() + step);
        }
    }
    return bounds;
}

} // namespace qvp
