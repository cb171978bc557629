/*
 * Holds the page designer's editing rules apart from any window. It keeps the scene's selection
 * and each item's selected state in step, and turns mouse and key events into moves, sizes,
 * creations, deletions and restacking. Each edit takes a SceneSnapshot of the page before changing
 * anything and pushes it onto the DesignHistory afterwards; most edits push it only when
 * SameGeometry shows a change. Mouse gestures span several calls: a page press starts the rubber
 * band, which the release turns into a selection or a new item. An item press keeps a snapshot and
 * the dragged group leader until the release. Snapping converts page pixels to whole millimetres
 * using the pixels-per-millimetre value times the scene's scale.
 */
#include "designer/DesignEditor.h"

#include "common/Texts.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace qvp {

namespace {

// The shift state of a mouse event is exactly Shift and the left button.
bool ShiftAndLeftOnly(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    // Only Shift, Ctrl and Alt are compared; other modifier bits such as Meta or the keypad flag
    // are masked away and do not stop a match.
    const Qt::KeyboardModifiers keys =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    return keys == Qt::ShiftModifier && buttons == Qt::LeftButton;
}

// A copy of the selected pointers in selection order, so a loop over it is not affected by changes
// to the selection while it runs.
std::vector<TCustomTool*> Selected(TprintScene& scene)
{
    return {scene.Selection().begin(), scene.Selection().end()};
}

// Builds an unplaced item of the tool's kind with the designer's defaults for new items. Picture,
// None and any other value give a TptImage.
std::unique_ptr<TCustomTool> NewItem(AddTool tool)
{
    switch (tool) {
    case AddTool::Text: {
        auto text = std::make_unique<TptText>();
        text->SetAutoSpace(false);
        text->SetCaption(kNewTextCaption);
        text->SetHeight(38);
        return text;
    }
    case AddTool::Grid: {
        auto grid = std::make_unique<TptGrid>();
        grid->SetAutoSpace(false);
        grid->SetShowBorder(false);
        return grid;
    }
    case AddTool::BarCode: {
        auto code = std::make_unique<TptBarCode>();
        code->SetCaption(kNewBarCodeCaption);
        return code;
    }
    case AddTool::Picture:
    case AddTool::None:
        break;
    }
    return std::make_unique<TptImage>();
}

} // namespace

DesignEditor::DesignEditor(TprintScene& scene, PixelsPerMm ppm) : m_scene(scene), m_ppm(ppm) {}

// ---- selection

void DesignEditor::MarkSelection()
{
    const TptToolList& selection = m_scene.Selection();
    // One item alone is ssSelected and two or more are all ssMultiSelected, so selecting a second
    // item demotes the first.
    const TSelectState state = selection.Count() == 1 ? ssSelected : ssMultiSelected;
    for (TCustomTool* item : selection)
        item->SetSelected(state);
}

void DesignEditor::Select(TCustomTool& item)
{
    // The Contains check keeps duplicates out of the selection; selecting an already selected item
    // only re-marks the states.
    if (!m_scene.Selection().Contains(&item))
        m_scene.Selection().Add(item);
    MarkSelection();
}

void DesignEditor::Deselect(TCustomTool& item)
{
    // The state is cleared before removal because MarkSelection afterwards only touches the items
    // still selected.
    item.SetSelected(ssNone);
    m_scene.Selection().Remove(&item);
    MarkSelection();
}

void DesignEditor::ClearSelection()
{
    // States are reset before the list is emptied. This records no undo step and does not call the
    // items-changed handler.
    for (TCustomTool* item : m_scene.Selection())
        item->SetSelected(ssNone);
    m_scene.Selection().Clear();
}

QString DesignEditor::CountText() const
{
    // The first argument is the number of items on the page, the second the number selected.
    return kDesignCounts.arg(m_scene.ItemCount()).arg(m_scene.Selection().Count());
}

void DesignEditor::ItemsChanged()
{
    if (m_onItemsChanged)
        m_onItemsChanged();
}

// ---- the mouse on the page

void DesignEditor::PageMouseDown(QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                                 Qt::KeyboardModifiers modifiers)
{
    // Any press on the page counts as a change, even one that only clears the selection.
    m_modified = true;
    // Shift with only the left button keeps the selection so the band adds to it; any other press,
    // including a right click, starts afresh.
    if (!ShiftAndLeftOnly(buttons, modifiers))
        ClearSelection();
    if (button == Qt::LeftButton) {
        m_banding = true;
        m_bandStart = pos;
        m_bandEnd = pos;
    }
}

bool DesignEditor::PageMouseMove(QPoint pos, Qt::MouseButtons buttons)
{
    // Returns false unless a left-button band is in progress and the position moved, so the window
    // does not redraw for nothing.
    if (!m_banding || !(buttons & Qt::LeftButton) || pos == m_bandEnd)
        return false;
    m_bandEnd = pos;
    return true;
}

std::optional<QRect> DesignEditor::Band() const
{
    if (!m_banding)
        return std::nullopt;
    // Normalised from two corners in any order: start (50,40) and end (20,70) give left 20, top
    // 40, width 30, height 30.
    return QRect(std::min(m_bandStart.x(), m_bandEnd.x()), std::min(m_bandStart.y(), m_bandEnd.y()),
                 std::abs(m_bandEnd.x() - m_bandStart.x()),
                 std::abs(m_bandEnd.y() - m_bandStart.y()));
}

PageRelease DesignEditor::PageMouseUp(QPoint pos, Qt::MouseButton button)
{
    PageRelease release;
    m_modified = true;
    if (m_banding && button == Qt::LeftButton) {
        m_bandEnd = pos;
        // Band() has a value here because m_banding is still true; the flag is cleared only after
        // reading it.
        const QRect band = *Band();
        m_banding = false;
        if (m_tool == AddTool::None) {
            // Items touching the band in any way join the selection, which the press already
            // cleared unless Shift-left was held.
            for (TCustomTool& item : m_scene.Items())
                if (item.BoundsRect().intersects(band))
                    Select(item);
        } else {
            // The tool is reset to None afterwards, so each tool choice creates one item. A band
            // under a pixel in either direction is a click, and the window is asked to open the
            // new item's properties.
            release.created = &CreateItem(m_tool, band);
            release.openProperties = band.width() < 1 || band.height() < 1;
            m_tool = AddTool::None;
        }
    }
    // Set for any right-button release, whether or not a band was drawn.
    release.popupMenu = button == Qt::RightButton;
    return release;
}

// ---- the mouse on an item

std::optional<Qt::CursorShape> DesignEditor::ItemMouseDown(TCustomTool& item, QPoint pos,
                                                           Qt::MouseButton button,
                                                           Qt::MouseButtons buttons,
                                                           Qt::KeyboardModifiers modifiers)
{
    m_modified = true;
    // The page is saved before the press changes selection or geometry, so undoing a drag also
    // restores the earlier selection.
    m_pressed.emplace(m_scene);
    const bool shiftLeft = ShiftAndLeftOnly(buttons, modifiers);
    switch (item.Selected()) {
    // For an unselected item, a plain press makes it the only selection and Shift-left adds it.
    case ssNone:
        if (!shiftLeft)
            ClearSelection();
        Select(item);
        break;
    case ssMultiSelected:
        // Shift-left removes the item from a multi-selection. A press with only the left button
        // starts a group drag, and m_groupLast records where the leader starts.
        if (shiftLeft) {
            Deselect(item);
        } else if (button == Qt::LeftButton && buttons == Qt::LeftButton) {
            // The dragged item moves by its own rule; the others follow it.
            m_groupItem = &item;
            // ssSelected lets ItemMouseMove snap this item; the others stay ssMultiSelected and
            // are only shifted.
            item.SetSelected(ssSelected);
            m_groupLast = QPoint(item.Left(), item.Top());
        }
        break;
    case ssSelected:
        break;
    }
    // Whatever the selection did, sizing gets the press, and its cursor is returned for the window
    // to show.
    return m_sizing.MouseDown(item, pos.x(), pos.y());
}

std::optional<Qt::CursorShape> DesignEditor::ItemMouseMove(TCustomTool& item, QPoint pos,
                                                           Qt::MouseButtons buttons)
{
    Q_UNUSED(buttons);
    // The mode is read before MouseMove runs, so snapping uses the mode in effect when this move
    // began.
    const int mode = m_sizing.SizingMode();
    const QRect before = item.BoundsRect();
    const std::optional<Qt::CursorShape> cursor = m_sizing.MouseMove(item, pos.x(), pos.y());
    // Snapping applies only to the item under direct control (ssSelected), only with a non-zero
    // sizing mode, and only when its bounds changed; group followers are never snapped.
    if (m_snap && item.Selected() == ssSelected && mode != 0 && item.BoundsRect() != before)
        SnapBounds(item, mode);
    // The group follows the dragged item after its own move, so every item of
    // the group has moved by the same amount when the button is released.
    if (m_groupItem == &item) {
        // The step is measured from the leader's last position after its own snapping: a leader
        // going from (10,10) to (14,12) shifts every follower by (4,2).
        const int dx = item.Left() - m_groupLast.x();
        const int dy = item.Top() - m_groupLast.y();
        if (dx != 0 || dy != 0) {
            for (TCustomTool* other : m_scene.Selection())
                if (other != &item && other->Selected() == ssMultiSelected)
                    other->SetBounds(other->Left() + dx, other->Top() + dy, other->Width(),
                                     other->Height());
        }
        m_groupLast = QPoint(item.Left(), item.Top());
    }
    return cursor;
}

void DesignEditor::ItemMouseUp(TCustomTool& item)
{
    // Ends the sizing gesture, then returns the group leader to ssMultiSelected.
    m_sizing.MouseUp();
    if (m_groupItem == &item) {
        item.SetSelected(ssMultiSelected);
        m_groupItem = nullptr;
    }
    // A press that only changed the selection leaves no undo step.
    if (m_pressed && !m_pressed->SameGeometry(m_scene))
        m_history.Push(std::move(*m_pressed));
    m_pressed.reset();
}

// ---- edits

TCustomTool& DesignEditor::CreateItem(AddTool tool, const QRect& band)
{
    // Taken before the item exists, so undo removes it and restores the previous selection.
    SceneSnapshot before(m_scene);
    std::unique_ptr<TCustomTool> created = NewItem(tool);
    // New items take the page's zoom when it is not 1.
    if (m_scene.Scale() != 1.0)
        created->SetScale(m_scene.Scale());
    // A click keeps the item's default size at the band's corner.
    const bool click = band.width() < 1 || band.height() < 1;
    created->SetBounds(band.left(), band.top(), click ? created->Width() : band.width(),
                       click ? created->Height() : band.height());
    if (m_snap) {
        // Mode 9 moves the whole box onto a millimetre corner. For a dragged band, mode 7 then
        // snaps the right and bottom edges, so both corners land on whole millimetres.
        SnapBounds(*created, 9);
        if (!click)
            SnapBounds(*created, 7);
    }
    TCustomTool& item = m_scene.AddItem(std::move(created));
    ClearSelection();
    Select(item);
    m_history.Push(std::move(before));
    m_modified = true;
    ItemsChanged();
    return item;
}

void DesignEditor::DeleteSelection()
{
    // No selection means no undo step and no handler call.
    if (m_scene.Selection().Count() == 0)
        return;
    SceneSnapshot before(m_scene);
    // Runs until Last() yields null, so each DeleteItem must take the item out of the selection as
    // well as off the page.
    while (TCustomTool* item = m_scene.Selection().Last()) {
        item->SetSelected(ssNone);
        m_scene.DeleteItem(item);
    }
    m_history.Push(std::move(before));
    m_modified = true;
    ItemsChanged();
}

bool DesignEditor::KeyPress(int key, Qt::KeyboardModifiers modifiers)
{
    const Qt::KeyboardModifiers keys =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Delete counts only without Shift, Ctrl or Alt.
    if (key == Qt::Key_Delete && keys == Qt::NoModifier) {
        DeleteSelection();
        return true;
    }
    int dx = 0;
    int dy = 0;
    switch (key) {
    case Qt::Key_Left:
        dx = -1;
        break;
    case Qt::Key_Right:
        dx = 1;
        break;
    case Qt::Key_Up:
        dy = -1;
        break;
    case Qt::Key_Down:
        dy = 1;
        break;
    default:
        return false;
    }
    // Ctrl wins when both Ctrl and Shift are held. With neither, the arrow is not the designer's
    // and false hands it back to the window.
    const bool move = keys.testFlag(Qt::ControlModifier);
    if (!move && !keys.testFlag(Qt::ShiftModifier))
        return false;
    SceneSnapshot before(m_scene);
    for (TCustomTool* item : Selected(m_scene)) {
        if (move) {
            item->SetBounds(item->Left() + dx, item->Top() + dy, item->Width(), item->Height());
        } else {
            // Shrinking stops at the items' minimum of 14 pixels.
            const int width = dx < 0 && item->Width() <= 1 ? item->Width() : item->Width() + dx;
            const int height = dy < 0 && item->Height() <= 1 ? item->Height() : item->Height() + dy;
            item->SetBounds(item->Left(), item->Top(), width, height);
        }
    }
    // The key is consumed even when nothing moved, but only a real change becomes an undo step and
    // marks the page modified.
    if (!before.SameGeometry(m_scene)) {
        m_history.Push(std::move(before));
        m_modified = true;
    }
    return true;
}

void DesignEditor::Align(AlignTool tool)
{
    const std::vector<TCustomTool*> items = Selected(m_scene);
    // An empty selection returns before a snapshot is taken.
    if (items.empty())
        return;
    SceneSnapshot before(m_scene);
    // move keeps the size; size keeps the position.
    const auto move = [](TCustomTool* item, int left, int top) {
        item->SetBounds(left, top, item->Width(), item->Height());
    };
    const auto size = [](TCustomTool* item, int width, int height) {
        item->SetBounds(item->Left(), item->Top(), width, height);
    };
    int extreme = 0;
    switch (tool) {
    case AlignTool::Top:
        extreme = INT_MAX;
        for (TCustomTool* item : items)
            extreme = std::min(extreme, item->Top());
        for (TCustomTool* item : items)
            move(item, item->Left(), extreme);
        break;
    case AlignTool::Bottom:
        extreme = INT_MIN;
        for (TCustomTool* item : items)
            extreme = std::max(extreme, item->Top());
        for (TCustomTool* item : items)
            move(item, item->Left(), extreme);
        break;
    case AlignTool::Left:
        extreme = INT_MAX;
        for (TCustomTool* item : items)
            extreme = std::min(extreme, item->Left());
        for (TCustomTool* item : items)
            move(item, extreme, item->Top());
        break;
    case AlignTool::Right: {
        // The left of the item reaching furthest right (the last such one).
        const TCustomTool* furthest = items.front();
        for (TCustomTool* item : items)
            if (item->Left() + item->Width() >= furthest->Left() + furthest->Width())
                furthest = item;
        const int left = furthest->Left();
        for (TCustomTool* item : items)
            move(item, left, item->Top());
        break;
    }
    case AlignTool::SameWidth: {
        // The first selected item sets the size for all.
        const int width = items.front()->Width();
        for (TCustomTool* item : items)
            size(item, width, item->Height());
        break;
    }
    case AlignTool::SameHeight: {
        const int height = items.front()->Height();
        for (TCustomTool* item : items)
            size(item, item->Width(), height);
        break;
    }
    case AlignTool::SpaceVertically: {
        // Fewer than two items leave no gap to share, and the division below would be by zero.
        if (items.size() < 2)
            return;
        int first = INT_MAX;
        int last = INT_MIN;
        int sum = 0;
        for (TCustomTool* item : items) {
            first = std::min(first, item->Top());
            last = std::max(last, item->Top() + item->Height());
            sum += item->Height();
        }
        // Integer division, towards zero: a negative gap overlaps the items.
        const int gap = (last - first - sum) / static_cast<int>(items.size() - 1);
        // Items are stacked in selection order, not by position. Tops 0, 50 and 100 with heights
        // 10, 10 and 20 give first 0, last 120, sum 40, gap (120-40)/2 = 40, and new tops 0, 50,
        // 100.
        int top = first;
        for (TCustomTool* item : items) {
            move(item, item->Left(), top);
            top += item->Height() + gap;
        }
        break;
    }
    case AlignTool::SpaceHorizontally: {
        if (items.size() < 2)
            return;
        int first = INT_MAX;
        int last = INT_MIN;
        int sum = 0;
        for (TCustomTool* item : items) {
            first = std::min(first, item->Left());
            last = std::max(last, item->Left() + item->Width());
            sum += item->Width();
        }
        const int gap = (last - first - sum) / static_cast<int>(items.size() - 1);
        int left = first;
        for (TCustomTool* item : items) {
            move(item, left, item->Top());
            left += item->Width() + gap;
        }
        break;
    }
    }
    // Aligning items that are already aligned leaves no undo step.
    if (!before.SameGeometry(m_scene)) {
        m_history.Push(std::move(before));
        m_modified = true;
    }
}

void DesignEditor::BringToFront()
{
    const std::vector<TCustomTool*> items = Selected(m_scene);
    if (items.empty())
        return;
    SceneSnapshot before(m_scene);
    // Each selected item gets the next order above the page's highest and is moved to the end of
    // the list. With orders 0 to 3, two selected items get 4 and 5, and the last selected ends on
    // top.
    int top = INT_MIN;
    for (const TCustomTool& item : m_scene.Items())
        top = std::max(top, item.Order());
    for (TCustomTool* item : items) {
        item->SetOrder(++top);
        m_scene.MoveItem(item, m_scene.ItemCount() - 1);
    }
    m_history.Push(std::move(before));
    m_modified = true;
    ItemsChanged();
}

void DesignEditor::SendToBack()
{
    const std::vector<TCustomTool*> items = Selected(m_scene);
    if (items.empty())
        return;
    SceneSnapshot before(m_scene);
    // Starting at 0 makes every new order negative. With orders 0 to 3, two selected items get -1
    // and -2; as each moves to index 0, the last selected ends lowest.
    int bottom = 0;
    for (const TCustomTool& item : m_scene.Items())
        bottom = std::min(bottom, item.Order());
    for (TCustomTool* item : items) {
        item->SetOrder(--bottom);
        m_scene.MoveItem(item, 0);
    }
    m_history.Push(std::move(before));
    m_modified = true;
    ItemsChanged();
}

// ---- undo

void DesignEditor::RecordStep(SceneSnapshot before)
{
    // Pushing clears the redo list, as any new edit does.
    m_history.Push(std::move(before));
}

bool DesignEditor::Undo()
{
    // Any gesture in progress is ended first, because restoring replaces every item with a new
    // copy and the group leader and press snapshot would refer to the old page.
    m_sizing.MouseUp();
    m_groupItem = nullptr;
    m_pressed.reset();
    m_banding = false;
    // With nothing to undo, the page and the modified flag stay as they are.
    if (!m_history.Undo(m_scene))
        return false;
    m_modified = true;
    ItemsChanged();
    return true;
}

bool DesignEditor::Redo()
{
    m_sizing.MouseUp();
    m_groupItem = nullptr;
    m_pressed.reset();
    m_banding = false;
    if (!m_history.Redo(m_scene))
        return false;
    m_modified = true;
    ItemsChanged();
    return true;
}

// ---- snapping

double DesignEditor::MmX() const
{
    // A zero scale is treated as 1, so the scale alone never makes the factor zero.
    const double scale = m_scene.Scale() == 0 ? 1.0 : m_scene.Scale();
    return m_ppm.x * scale;
}

double DesignEditor::MmY() const
{
    const double scale = m_scene.Scale() == 0 ? 1.0 : m_scene.Scale();
    return m_ppm.y * scale;
}

int DesignEditor::SnapX(int px) const
{
    // Pixels go to millimetres, are rounded, then go back to pixels and are rounded: at 4 pixels
    // per millimetre, 11 pixels is 2.75 mm, rounded to 3, giving 12.
    return RoundEven(RoundEven(px / MmX()) * MmX());
}

int DesignEditor::SnapY(int px) const
{
    return RoundEven(RoundEven(px / MmY()) * MmY());
}

void DesignEditor::SnapBounds(TCustomTool& item, int mode) const
{
    // The visible box's edges, in page pixels.
    int left = item.Left() + kHandleMargin;
    int top = item.Top() + kHandleMargin;
    int right = item.Left() + item.Width() - kHandleMargin;
    int bottom = item.Top() + item.Height() - kHandleMargin;
    // Edges each sizing mode moves: 1 right, 2 left, 3 bottom, 4 top, 5 top-left, 6 top-right, 7
    // bottom-right, 8 bottom-left. Mode 9 is handled by the shift below.
    const bool movesLeft = mode == 2 || mode == 5 || mode == 8;
    const bool movesRight = mode == 1 || mode == 6 || mode == 7;
    const bool movesTop = mode == 4 || mode == 5 || mode == 6;
    const bool movesBottom = mode == 3 || mode == 7 || mode == 8;
    // Mode 9 snaps the top-left corner and shifts the opposite edges by the same amount, keeping
    // the size.
    if (mode == 9) {
        const int dx = SnapX(left) - left;
        const int dy = SnapY(top) - top;
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    // The clamps stop a snapped edge from crossing the opposite edge, so the visible box never
    // gets a negative size.
    if (movesLeft)
        left = std::min(SnapX(left), right);
    if (movesRight)
        right = std::max(SnapX(right), left);
    if (movesTop)
        top = std::min(SnapY(top), bottom);
    if (movesBottom)
        bottom = std::max(SnapY(bottom), top);
    // The margin is added back on each side to turn the visible box into the item's bounds.
    item.SetBounds(left - kHandleMargin, top - kHandleMargin, right - left + 2 * kHandleMargin,
                   bottom - top + 2 * kHandleMargin);
}

QString DesignEditor::PositionMm(QPoint pagePos) const
{
    // Dividing by the zoomed pixels per millimetre gives page millimetres at any zoom: x 100 at 4
    // pixels per millimetre prints 25.00.
    return QStringLiteral("%1,%2")
        .arg(pagePos.x() / MmX(), 0, 'f', 2)
        .arg(pagePos.y() / MmY(), 0, 'f', 2);
}

} // namespace qvp
