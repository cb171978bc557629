#include "model/TptGrid.h"

#include "model/Colors.h"
#include "model/DrawItemText.h"

#include <QPainter>

namespace qvp {

TptGrid::TptGrid() : TCustomTool(KindGrid), m_columns(5)
{
    SetBounds(0, 0, 280, 200);
    SetShowBorder(true);
}

void TptGrid::SetRowCount(int v)
{
    m_rowCount = v;
    Changed();
}

void TptGrid::SetColCount(int v)
{
    m_columns.resize(static_cast<std::size_t>(std::max(v, 0)));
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

void TptGrid::Paint(QPainter& painter) const
{
    PaintFrame(painter);
    const int penWidth = RoundEven(Pen().Width * Scale());
    const QRect content = FillContent(painter);
    const bool upright = Angle() == ad000 || Angle() == ad180;
    const int controlExtent = upright ? Height() : Width();
    const int contentDepth = upright ? content.height() : content.width();
    const int depth = (m_rowCount == 0 || !m_showHead)
                          ? contentDepth
                          : RoundEven(static_cast<double>(controlExtent) / m_rowCount);
    const int along = upright ? content.width() : content.height();
    const std::vector<int> b = ColumnBoundaries(0, along);

    // The header band and, in it, each column's cell, laid out by the angle:
    // 0° header on top, columns left to right; 90° header on the left,
    // columns bottom to top; 180° header at the bottom, columns right to
    // left; 270° header on the right, columns top to bottom.
    auto cell = [&](int i) -> QRect {
        const int from = b[static_cast<std::size_t>(i)];
        const int to = b[static_cast<std::size_t>(i) + 1];
        switch (Angle()) {
        case ad000:
            return QRect(content.left() + from, content.top(), to - from, depth);
        case ad090:
            return QRect(content.left(), content.bottom() + 1 - to, depth, to - from);
        case ad180:
            return QRect(content.right() + 1 - to, content.bottom() + 1 - depth, to - from, depth);
        case ad270:
            return QRect(content.right() + 1 - depth, content.top() + from, depth, to - from);
        }
        return {};
    };

    for (int i = 0; i < ColCount(); ++i) {
        const QRect r = cell(i).adjusted(penWidth, penWidth, -penWidth, -penWidth);
        DrawItemText(painter, r, m_headFont, Columns(i).Caption, AutoSpace(), Angle(), Scale(),
                     WordWrap(), Columns(i).HeadAlign);
    }

    if (Angle() != ad000 && !ShowBorder())
        return;
    if (!ShowBorder())
        painter.setPen(QPen(ToQColor(clOlive), 1, Qt::DotLine));
    // The header line and the lines between the columns.
    for (int i = 0; i < ColCount(); ++i) {
        const QRect r = cell(i);
        switch (Angle()) {
        case ad000:
            painter.drawLine(r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1);
            if (i + 1 < ColCount())
                painter.drawLine(r.right() + 1, content.top(), r.right() + 1, content.bottom());
            break;
        case ad090:
            painter.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom() + 1);
            if (i + 1 < ColCount())
                painter.drawLine(content.left(), r.top(), content.right(), r.top());
            break;
        case ad180:
            painter.drawLine(r.left(), r.top(), r.right() + 1, r.top());
            if (i + 1 < ColCount())
                painter.drawLine(r.left(), content.top(), r.left(), content.bottom());
            break;
        case ad270:
            painter.drawLine(r.left(), r.top(), r.left(), r.bottom() + 1);
            if (i + 1 < ColCount())
                painter.drawLine(content.left(), r.bottom() + 1, content.right(), r.bottom() + 1);
            break;
        }
    }
}

} // namespace qvp
