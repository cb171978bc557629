#pragma once

#include "model/ToolTypes.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <functional>

namespace qvp {

/// Base of every report item: the properties shared by all kinds, and the
/// geometry in designer pixels with its 7-pixel handle margin and its rotation
/// and zoom rules.
///
/// An item is a plain object that holds its properties and nothing else: the
/// page (`TprintScene`) owns it, the designer shows it (`DesignView`) and
/// sizes it with the mouse (`ItemSizing`), and rendering reads it
/// (`PaintPage`, whose counters live in the pass's `RenderState`). Setters
/// that change the look call the change handler (the designer repaints
/// there); setters of data bindings only store.
class TCustomTool
{
public:
    explicit TCustomTool(ItemKinds kind);
    virtual ~TCustomTool();
    TCustomTool& operator=(const TCustomTool&) = delete;

    ItemKinds ItemKind() const { return m_kind; }

    // Geometry of the control, in designer pixels at the item's scale.
    int Left() const { return m_left; }
    int Top() const { return m_top; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    QRect BoundsRect() const { return QRect(m_left, m_top, m_width, m_height); }
    /// Sets the control's bounds; a width or height below 14 becomes 14.
    void SetBounds(int left, int top, int width, int height);
    void SetLeft(int v) { SetBounds(v, m_top, m_width, m_height); }
    void SetTop(int v) { SetBounds(m_left, v, m_width, m_height); }
    void SetWidth(int v) { SetBounds(m_left, m_top, v, m_height); }
    void SetHeight(int v) { SetBounds(m_left, m_top, m_width, v); }
    /// The visible box on the page: the bounds without the handle margin.
    QRect Box() const;

    const TPen& Pen() const { return m_pen; }
    void SetPen(const TPen& pen);
    const TBrush& Brush() const { return m_brush; }
    void SetBrush(const TBrush& brush);
    const TFont& Font() const { return m_font; }
    void SetFont(const TFont& font);
    bool ShowBorder() const { return m_showBorder; }
    void SetShowBorder(bool v);
    bool ItemVisible() const { return m_itemVisible; }
    void SetItemVisible(bool v) { m_itemVisible = v; }
    bool Transparent() const { return m_transparent; }
    void SetTransparent(bool v);
    bool WordWrap() const { return m_wordWrap; }
    void SetWordWrap(bool v);
    int Alignment() const { return m_alignment; }
    /// Values outside 0..8 are ignored.
    void SetAlignment(int v);
    TSelectState Selected() const { return m_selected; }
    void SetSelected(TSelectState v);
    const QString& Caption() const { return m_caption; }
    void SetCaption(const QString& v);
    TAngleDegree Angle() const { return m_angle; }
    /// Turning between horizontal and vertical turns the control about its
    /// centre (width and height exchanged).
    void SetAngle(TAngleDegree v);
    double Scale() const { return m_scale; }
    /// Zooms the box by new ÷ old factor, keeping the handle margin; 0 counts as 1.
    void SetScale(double v);
    int Order() const { return m_order; }
    void SetOrder(int v) { m_order = v; }
    bool AutoSpace() const { return m_autoSpace; }
    void SetAutoSpace(bool v);

    /// Called after every change of the look (the designer repaints).
    void SetOnChange(std::function<void(TCustomTool&)> handler) { m_onChange = std::move(handler); }
    /// Called after every change of the bounds.
    void SetOnResize(std::function<void(TCustomTool&)> handler) { m_onResize = std::move(handler); }

protected:
    /// A copy of every property and the bounds, for the item classes' own
    /// copies (the designer's undo keeps copies of whole pages); the change
    /// and resize handlers are not copied.
    TCustomTool(const TCustomTool& other);
    void Changed();

private:
    ItemKinds m_kind;
    int m_left = 0;
    int m_top = 0;
    int m_width = 121;
    int m_height = 30;
    TPen m_pen;
    TBrush m_brush;
    TFont m_font;
    bool m_showBorder = false;
    bool m_itemVisible = true;
    bool m_transparent = false;
    bool m_wordWrap = false;
    int m_alignment = 1;
    TSelectState m_selected = ssNone;
    QString m_caption;
    TAngleDegree m_angle = ad000;
    double m_scale = 1.0;
    int m_order = 0;
    bool m_autoSpace = false;
    std::function<void(TCustomTool&)> m_onChange;
    std::function<void(TCustomTool&)> m_onResize;
};

} // namespace qvp
