#pragma once

#include <QPoint>
#include <Qt>

#include <cstdint>
#include <optional>

namespace qvp {

class TCustomTool;

/// The mouse rules by which the designer sizes and moves an item: mouse down
/// on a selected item picks a sizing mode from the zone under the mouse (an
/// edge, a corner, or the box itself to move it), mouse moves change the
/// item's bounds by that mode (never below 14 pixels), mouse up ends it. Each
/// step gives the cursor to show. The designer window keeps one for its page
/// and forwards its items' mouse events to it, in the item's control
/// coordinates; one item is pressed at a time.
class ItemSizing
{
public:
    /// 0 none, 1 to 8 an edge or corner (right, left, bottom, top, top-left,
    /// top-right, bottom-right, bottom-left), 9 move.
    std::uint8_t SizingMode() const { return m_sizingMode; }
    /// Where a move started, in control coordinates.
    QPoint GrabPoint() const { return m_grabPoint; }
    bool MoveArmed() const { return m_moveArmed; }
    /// Cleared by the designer before a modal dialog, so the first move after
    /// it (the dialog's own click) is swallowed.
    void SetMoveArmed(bool v) { m_moveArmed = v; }

    /// Mouse down at (x, y) on an item. Returns the cursor to show, or
    /// nothing when the cursor stays as it is.
    std::optional<Qt::CursorShape> MouseDown(const TCustomTool& item, int x, int y);
    /// Mouse move at (x, y) on an item (before any bounds change this move
    /// causes). Returns the cursor to show, or nothing.
    std::optional<Qt::CursorShape> MouseMove(TCustomTool& item, int x, int y);
    void MouseUp();

    /// The sizing zone of a point of a W × H control: 1..9 as the sizing
    /// modes, 0 outside every zone.
    static int SizingZone(int x, int y, int w, int h);
    static Qt::CursorShape ZoneCursor(int zone);

private:
    std::uint8_t m_sizingMode = 0;
    QPoint m_grabPoint;
    bool m_moveArmed = true;
};

} // namespace qvp
