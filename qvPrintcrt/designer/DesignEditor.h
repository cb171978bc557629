#pragma once

#include "designer/DesignHistory.h"
#include "designer/ItemSizing.h"
#include "store/ValueEncoding.h"

#include <QPoint>
#include <QRect>
#include <QString>
#include <Qt>

#include <cstdint>
#include <functional>
#include <optional>

namespace qvp {

class TCustomTool;
class TprintScene;

/// The kind of item the next mouse release on the page creates (the numbers
/// are the item kinds').
enum class AddTool : std::uint8_t { None = 0, Text = 1, Grid = 2, BarCode = 4, Picture = 5 };

/// The eight alignment tools of the designer, on the selected items in the
/// order they were selected.
enum class AlignTool : std::uint8_t {
    Top,               // every top := the smallest top
    Bottom,            // every top := the largest top
    Left,              // every left := the smallest left
    Right,             // every left := the left of the item reaching furthest right
    SameWidth,         // every width := the first selected item's width
    SameHeight,        // every height := the first selected item's height
    SpaceVertically,   // stacked downwards from the smallest top with equal gaps
    SpaceHorizontally, // the same from left to right
};

/// What a mouse release on the page asks of the window.
struct PageRelease {
    /// The item the add tool created, or null.
    TCustomTool* created = nullptr;
    /// The release was a click with an add tool: the property dialog opens
    /// on the new item.
    bool openProperties = false;
    /// A right-button release: the page's menu opens at the mouse.
    bool popupMenu = false;
};

/// The designer's editing rules without a window: the selection and its
/// states, the mouse on the page (the rubber band, creation by the add tool)
/// and on items (selecting, group moves, then the item's own sizing rules),
/// the keyboard's moves and sizes, the alignment and stacking tools, snapping
/// to whole millimetres, and undo and redo of every edit.
///
/// Coordinates on the page are pixels of the page panel; on an item, pixels
/// of its control, as the mouse events give them.
class DesignEditor
{
public:
    DesignEditor(TprintScene& scene, PixelsPerMm ppm);

    TprintScene& Scene() { return m_scene; }
    const TprintScene& Scene() const { return m_scene; }
    PixelsPerMm Ppm() const { return m_ppm; }
    ItemSizing& Sizing() { return m_sizing; }

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }
    /// Moves and sizes by the mouse land on whole millimetres of the page.
    bool SnapToGrid() const { return m_snap; }
    void SetSnapToGrid(bool snap) { m_snap = snap; }
    AddTool Tool() const { return m_tool; }
    void SetTool(AddTool tool) { m_tool = tool; }

    /// Called after items were added, deleted or restacked, or the page was
    /// replaced (undo, redo, open, new): the window shows the page again.
    void SetOnItemsChanged(std::function<void()> handler) { m_onItemsChanged = std::move(handler); }

    // ---- selection
    /// Adds an item to the selection: alone it is `ssSelected`, otherwise every
    /// selected item is `ssMultiSelected`.
    void Select(TCustomTool& item);
    /// Removes an item from the selection; the rest are marked again.
    void Deselect(TCustomTool& item);
    void ClearSelection();
    /// "共有n个项目,选定m个项目".
    QString CountText() const;

    // ---- the mouse on the page
    void PageMouseDown(QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons,
                       Qt::KeyboardModifiers modifiers);
    /// Returns whether the band changed (the window draws it again).
    bool PageMouseMove(QPoint pos, Qt::MouseButtons buttons);
    PageRelease PageMouseUp(QPoint pos, Qt::MouseButton button);
    /// The rubber band being drawn, normalised; nothing without one.
    std::optional<QRect> Band() const;

    // ---- the mouse on an item, in the item's control coordinates
    std::optional<Qt::CursorShape> ItemMouseDown(TCustomTool& item, QPoint pos,
                                                 Qt::MouseButton button, Qt::MouseButtons buttons,
                                                 Qt::KeyboardModifiers modifiers);
    std::optional<Qt::CursorShape> ItemMouseMove(TCustomTool& item, QPoint pos,
                                                 Qt::MouseButtons buttons);
    void ItemMouseUp(TCustomTool& item);
    /// Whether a group of items is being dragged.
    bool GroupMoving() const { return m_groupItem != nullptr; }

    // ---- edits; each is one step of undo
    /// A new item of the tool's kind at a band's top-left corner (snapped when
    /// snapping is on), of the band's size unless the band is less than a
    /// pixel wide or high; it becomes the only selected item.
    TCustomTool& CreateItem(AddTool tool, const QRect& band);
    /// Deletes every selected item.
    void DeleteSelection();
    /// The keyboard's fine moves and sizes (1 pixel, never snapped): Ctrl +
    /// arrows move the selected items, Shift + arrows size them. Returns
    /// whether the key was one of the designer's (then it is consumed).
    bool KeyPress(int key, Qt::KeyboardModifiers modifiers);
    void Align(AlignTool tool);
    /// "向前": the selected items come to the front with orders above every
    /// other, in selection order.
    void BringToFront();
    /// "向后": the selected items go to the back with orders below every other.
    void SendToBack();

    /// Records an edit the window makes (property dialog, page setup, open,
    /// new): `before` is the page before it.
    void RecordStep(SceneSnapshot before);
    bool CanUndo() const { return m_history.CanUndo(); }
    bool CanRedo() const { return m_history.CanRedo(); }
    bool Undo();
    bool Redo();
    /// Forgets every step.
    void ClearHistory() { m_history.Clear(); }

    // ---- snapping
    /// The nearest page pixel on a whole millimetre, horizontally and
    /// vertically, at the page's zoom.
    int SnapX(int px) const;
    int SnapY(int px) const;
    /// Puts the edges a sizing mode moves (9 moves the whole box) onto whole
    /// millimetres, keeping the other edges and the 14-pixel minimum.
    void SnapBounds(TCustomTool& item, int mode) const;

    /// A page position in millimetres with two decimals, "x,y".
    QString PositionMm(QPoint pagePos) const;

private:
    void MarkSelection();
    void ItemsChanged();
    double MmX() const;
    double MmY() const;

    TprintScene& m_scene;
    PixelsPerMm m_ppm;
    ItemSizing m_sizing;
    DesignHistory m_history;
    bool m_modified = false;
    bool m_snap = true;
    AddTool m_tool = AddTool::None;
    std::function<void()> m_onItemsChanged;

    bool m_banding = false;
    QPoint m_bandStart;
    QPoint m_bandEnd;

    TCustomTool* m_groupItem = nullptr;
    QPoint m_groupLast;

    // The page before a mouse press on an item, kept until the release tells
    // whether the press moved or sized anything.
    std::optional<SceneSnapshot> m_pressed;
};

} // namespace qvp
