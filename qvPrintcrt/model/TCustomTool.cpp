#include "model/TCustomTool.h"

#include "model/Colors.h"

#include <QPainter>

namespace qvp {

TCustomTool::TCustomTool(std::uint8_t kind) : m_kind(kind) {}

TCustomTool::~TCustomTool() = default;

void TCustomTool::SetBounds(int left, int top, int width, int height)
{
    width = std::max(width, kMinItemSize);
    height = std::max(height, kMinItemSize);
    if (left == m_left && top == m_top && width == m_width && height == m_height)
        return;
    m_left = left;
    m_top = top;
    m_width = width;
    m_height = height;
    if (m_onResize)
        m_onResize(*this);
    Changed();
}

QRect TCustomTool::Box() const
{
    return QRect(m_left + kHandleMargin, m_top + kHandleMargin, m_width - 2 * kHandleMargin,
                 m_height - 2 * kHandleMargin);
}

QRect TCustomTool::ContentRect() const
{
    return EdgeRect(8, 8, m_width - 7, m_height - 7);
}

void TCustomTool::SetPen(const TPen& pen)
{
    m_pen = pen;
    Changed();
}

void TCustomTool::SetBrush(const TBrush& brush)
{
    m_brush = brush;
    Changed();
}

void TCustomTool::SetFont(const TFont& font)
{
    m_font = font;
    Changed();
}

void TCustomTool::SetShowBorder(bool v)
{
    m_showBorder = v;
    Changed();
}

void TCustomTool::SetTransparent(bool v)
{
    m_transparent = v;
    Changed();
}

void TCustomTool::SetWordWrap(bool v)
{
    m_wordWrap = v;
    Changed();
}

void TCustomTool::SetAlignment(int v)
{
    if (v < 0 || v > 8)
        return;
    m_alignment = v;
    Changed();
}

void TCustomTool::SetSelected(TSelectState v)
{
    m_selected = v;
    Changed();
}

void TCustomTool::SetCaption(const QString& v)
{
    m_caption = v;
    Changed();
}

void TCustomTool::SetAngle(TAngleDegree v)
{
    const bool wasUpright = m_angle == ad000 || m_angle == ad180;
    const bool isUpright = v == ad000 || v == ad180;
    m_angle = v;
    if (wasUpright != isUpright) {
        const int w = m_width;
        const int h = m_height;
        SetBounds(m_left + w / 2 - h / 2, m_top + h / 2 - w / 2, h, w);
    }
    Changed();
}

void TCustomTool::SetScale(double v)
{
    const double s = v == 0.0 ? 1.0 : v;
    const double o = m_scale;
    m_scale = s;
    SetBounds(RoundEven((m_left + kHandleMargin) / o * s) - kHandleMargin,
              RoundEven((m_top + kHandleMargin) / o * s) - kHandleMargin,
              RoundEven((m_width - 2 * kHandleMargin) / o * s) + 2 * kHandleMargin,
              RoundEven((m_height - 2 * kHandleMargin) / o * s) + 2 * kHandleMargin);
}

void TCustomTool::SetAutoSpace(bool v)
{
    m_autoSpace = v;
    Changed();
}

int TCustomTool::SizingZone(int x, int y, int w, int h)
{
    const int h2 = h / 2;
    const int w2 = w / 2;
    if (x > w - 7 && h2 - 6 < y && y < h2 + 6)
        return 1;
    if (x < 7 && h2 - 6 < y && y < h2 + 6)
        return 2;
    if (w2 - 6 < x && x < w2 + 6 && y > h - 7)
        return 3;
    if (y < 7 && w2 - 6 < x && x < w2 + 6)
        return 4;
    if (x <= 11 && y <= 11)
        return 5;
    if (x > w - 12 && y < 12)
        return 6;
    if (x > w - 12 && y > h - 12)
        return 7;
    if (x <= 11 && y > h - 12)
        return 8;
    if (7 < x && x < w - 7 && 7 < y && y < h - 7)
        return 9;
    return 0;
}

Qt::CursorShape TCustomTool::ZoneCursor(int zone)
{
    switch (zone) {
    case 1:
    case 2:
        return Qt::SizeHorCursor;
    case 3:
    case 4:
        return Qt::SizeVerCursor;
    case 5:
    case 7:
        return Qt::SizeFDiagCursor;
    case 6:
    case 8:
        return Qt::SizeBDiagCursor;
    case 9:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

std::optional<Qt::CursorShape> TCustomTool::MouseDown(int x, int y)
{
    switch (m_selected) {
    case ssSelected: {
        const int zone = SizingZone(x, y, m_width, m_height);
        if (zone != 0)
            m_sizingMode = static_cast<std::uint8_t>(zone);
        if (zone == 9)
            m_grabPoint = QPoint(x, y);
        return ZoneCursor(zone);
    }
    case ssMultiSelected:
        // The designer moves the group; the item only shows the move cursor.
        m_sizingMode = 9;
        return Qt::SizeAllCursor;
    case ssNone:
        break;
    }
    return std::nullopt;
}

void TCustomTool::SizeRight(int x)
{
    SetWidth(x < 15 ? kMinItemSize : x);
}

void TCustomTool::SizeLeft(int x)
{
    if (m_width - x < 15)
        SetBounds(m_left + m_width - kMinItemSize, m_top, kMinItemSize, m_height);
    else
        SetBounds(m_left + x, m_top, m_width - x, m_height);
}

void TCustomTool::SizeBottom(int y)
{
    SetHeight(y < 15 ? kMinItemSize : y);
}

void TCustomTool::SizeTop(int y)
{
    if (m_height - y < 15)
        SetBounds(m_left, m_top + m_height - kMinItemSize, m_width, kMinItemSize);
    else
        SetBounds(m_left, m_top + y, m_width, m_height - y);
}

std::optional<Qt::CursorShape> TCustomTool::MouseMove(int x, int y)
{
    if (!m_moveArmed) {
        // The first move after a modal dialog comes from the dialog's click.
        m_sizingMode = 0;
        m_moveArmed = true;
        return std::nullopt;
    }
    if (m_selected == ssMultiSelected)
        return Qt::SizeAllCursor;
    if (m_selected == ssNone)
        return Qt::ArrowCursor;
    switch (m_sizingMode) {
    case 0:
        return ZoneCursor(SizingZone(x, y, m_width, m_height));
    case 1:
        SizeRight(x);
        break;
    case 2:
        SizeLeft(x);
        break;
    case 3:
        SizeBottom(y);
        break;
    case 4:
        SizeTop(y);
        break;
    case 5:
        SizeLeft(x);
        SizeTop(y);
        break;
    case 6:
        SizeRight(x);
        SizeTop(y);
        break;
    case 7:
        SizeRight(x);
        SizeBottom(y);
        break;
    case 8:
        SizeLeft(x);
        SizeBottom(y);
        break;
    case 9:
        SetBounds(m_left + x - m_grabPoint.x(), m_top + y - m_grabPoint.y(), m_width, m_height);
        break;
    default:
        break;
    }
    return std::nullopt;
}

void TCustomTool::MouseUp()
{
    m_sizingMode = 0;
}

void TCustomTool::Changed()
{
    if (m_onChange)
        m_onChange(*this);
}

void TCustomTool::PaintFrame(QPainter& painter) const
{
    const QColor brushColor = ToQColor(m_brush.Color);
    QPen pen(ToQColor(m_pen.Color), RoundEven(m_pen.Width * m_scale), ToQtPenStyle(m_pen.Style));
    painter.fillRect(QRect(0, 0, m_width, m_height), brushColor);
    QPen framePen = pen;
    if (!m_showBorder) {
        // A guide for the designer only; it never prints.
        framePen = QPen(ToQColor(clOlive), 1, Qt::DotLine);
    }
    painter.setPen(framePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(EdgeRect(7, 7, m_width - 7, m_height - 7).adjusted(0, 0, -1, -1));

    if (m_selected != ssNone) {
        const int w = m_width;
        const int h = m_height;
        const QRect marks[] = {
            {0, 0, 18, 6},          {0, 0, 6, 18},          {w - 18, 0, 18, 6},
            {w - 6, 0, 6, 18},      {0, h - 6, 18, 6},      {0, h - 18, 6, 18},
            {w - 18, h - 6, 18, 6}, {w - 6, h - 18, 6, 18}, {w / 2 - 9, 0, 18, 6},
            {w / 2 - 9, h - 6, 18, 6},
        };
        for (const QRect& r : marks) {
            painter.fillRect(r, ToQColor(clRed));
            painter.setPen(QPen(Qt::white, 1));
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(QPen(ToQColor(clMaroon), 1));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }
    painter.setPen(pen);
    painter.setBrush(brushColor);
}

QRect TCustomTool::FillContent(QPainter& painter) const
{
    const int penWidth = RoundEven(m_pen.Width * m_scale);
    QRect content = ContentRect();
    const QRect fill = content.adjusted(penWidth, penWidth, 0, 0);
    if (!m_transparent)
        painter.fillRect(fill, ToQColor(m_brush.Color));
    return content;
}

void TCustomTool::Paint(QPainter& painter) const
{
    PaintFrame(painter);
}

} // namespace qvp
