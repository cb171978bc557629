#include "model/TCustomTool.h"

#include <algorithm>

namespace qvp {

TCustomTool::TCustomTool(ItemKinds kind) : m_kind(kind) {}

TCustomTool::~TCustomTool() = default;

TCustomTool::TCustomTool(const TCustomTool& other)
    : m_kind(other.m_kind), m_left(other.m_left), m_top(other.m_top), m_width(other.m_width),
      m_height(other.m_height), m_pen(other.m_pen), m_brush(other.m_brush), m_font(other.m_font),
      m_showBorder(other.m_showBorder), m_itemVisible(other.m_itemVisible),
      m_transparent(other.m_transparent), m_wordWrap(other.m_wordWrap),
      m_alignment(other.m_alignment), m_selected(other.m_selected), m_caption(other.m_caption),
      m_angle(other.m_angle), m_scale(other.m_scale), m_order(other.m_order),
      m_autoSpace(other.m_autoSpace)
{
}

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

void TCustomTool::Changed()
{
    if (m_onChange)
        m_onChange(*this);
}

} // namespace qvp
