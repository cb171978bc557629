/*
 * Turns mouse events on one item, given in that item's own coordinates, into a sizing mode and
 * bounds changes. MouseDown picks the mode from SizingZone, MouseMove applies it through the edge
 * helpers or as a move by the grab point, and MouseUp clears it; ZoneCursor maps a zone to the
 * cursor each step returns. The armed flag lets the first move after a dialog clear the mode
 * instead of acting on it.
 */
#include "designer/ItemSizing.h"

#include "model/TCustomTool.h"

namespace qvp {

namespace {

// x is the mouse's position inside the item, so it becomes the new width; under 15 the width falls
// to kMinItemSize.
void SizeRight(TCustomTool& item, int x)
{
    item.SetWidth(x < 15 ? kMinItemSize : x);
}

// Keeps the right edge fixed: Left 100, Width 50 and x 10 give Left 110, Width 40; x 40 would
// leave 10, so the item is pinned kMinItemSize wide against the old right edge.
void SizeLeft(TCustomTool& item, int x)
{
    if (item.Width() - x < 15)
        item.SetBounds(item.Left() + item.Width() - kMinItemSize, item.Top(), kMinItemSize,
                       item.Height());
    else
        item.SetBounds(item.Left() + x, item.Top(), item.Width() - x, item.Height());
}

void SizeBottom(TCustomTool& item, int y)
{
    item.SetHeight(y < 15 ? kMinItemSize : y);
}

void SizeTop(TCustomTool& item, int y)
{
    if (item.Height() - y < 15)
        item.SetBounds(item.Left(), item.Top() + item.Height() - kMinItemSize, item.Width(),
                       kMinItemSize);
    else
        item.SetBounds(item.Left(), item.Top() + y, item.Width(), item.Height() - y);
}

} // namespace

int ItemSizing::SizingZone(int x, int y, int w, int h)
{
    const int h2 = h / 2;
    const int w2 = w / 2;
    // The mid-edge handles are tested before the corners, and the corners (12-pixel squares)
    // before the inside. With w 100 and h 60, (3, 30) is zone 2 but (3, 20) is 0: the strip along
    // an edge away from the handles sizes nothing.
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

Qt::CursorShape ItemSizing::ZoneCursor(int zone)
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

std::optional<Qt::CursorShape> ItemSizing::MouseDown(const TCustomTool& item, int x, int y)
{
    switch (item.Selected()) {
    case ssSelected: {
        const int zone = SizingZone(x, y, item.Width(), item.Height());
        // A press outside every zone keeps the current mode rather than clearing it.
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

std::optional<Qt::CursorShape> ItemSizing::MouseMove(TCustomTool& item, int x, int y)
{
    if (!m_moveArmed) {
        // The first move after a modal dialog comes from the dialog's click.
        m_sizingMode = 0;
        m_moveArmed = true;
        return std::nullopt;
    }
    if (item.Selected() == ssMultiSelected)
        return Qt::SizeAllCursor;
    if (item.Selected() == ssNone)
        return Qt::ArrowCursor;
    switch (m_sizingMode) {
    case 0:
        return ZoneCursor(SizingZone(x, y, item.Width(), item.Height()));
    case 1:
        SizeRight(item, x);
        break;
    case 2:
        SizeLeft(item, x);
        break;
    case 3:
        SizeBottom(item, y);
        break;
    case 4:
        SizeTop(item, y);
        break;
    case 5:
        SizeLeft(item, x);
        SizeTop(item, y);
        break;
    case 6:
        SizeRight(item, x);
        SizeTop(item, y);
        break;
    case 7:
        SizeRight(item, x);
        SizeBottom(item, y);
        break;
    case 8:
        SizeLeft(item, x);
        SizeBottom(item, y);
        break;
    case 9:
        // The control moves with the item, so the grab point stays under the mouse: grabbed at
        // (20, 10), a move to (25, 10) shifts Left by 5, and once the control follows, the same
        // screen point reads (20, 10) again.
        item.SetBounds(item.Left() + x - m_grabPoint.x(), item.Top() + y - m_grabPoint.y(),
                       item.Width(), item.Height());
        break;
    default:
        break;
    }
    return std::nullopt;
}

void ItemSizing::MouseUp()
{
    m_sizingMode = 0;
}

} // namespace qvp
