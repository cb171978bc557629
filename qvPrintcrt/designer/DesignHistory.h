#pragma once

#include <memory>
#include <vector>

namespace qvp {

class TCustomTool;
class TprintScene;

/// A copy of an item with every property, unselected and without handlers.
std::unique_ptr<TCustomTool> CloneItem(const TCustomTool& item);

/// A whole page as it was at one moment: the page's fields, a copy of every
/// item in stacking order, and which items were selected (by index, in the
/// order they were selected).
class SceneSnapshot
{
public:
    explicit SceneSnapshot(const TprintScene& scene);
    ~SceneSnapshot();
    SceneSnapshot(SceneSnapshot&&) noexcept;
    SceneSnapshot& operator=(SceneSnapshot&&) noexcept;

    /// Makes a page exactly what it was: fields, items and selection. The
    /// page's items are replaced by new copies.
    void RestoreInto(TprintScene& scene) const;

    /// Whether the page still has the same items in the same places (count,
    /// kinds, bounds and stacking order values): what the mouse and the
    /// keyboard can change.
    bool SameGeometry(const TprintScene& scene) const;

private:
    std::unique_ptr<TprintScene> m_scene;
    std::vector<int> m_selection;
};

/// The designer's undo and redo: a step is the page as it was before an
/// edit. Undo puts back the page before the last edit and keeps the page it
/// replaces for redo; a new edit forgets what could be redone.
class DesignHistory
{
public:
    /// The number of steps kept; older ones are forgotten.
    static constexpr int kMaxSteps = 200;

    /// Records an edit: `before` is the page as it was before it.
    void Push(SceneSnapshot before);
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }
    /// Puts back the page before the last edit; false when there is none.
    bool Undo(TprintScene& scene);
    /// Puts back the page the last undo replaced; false when there is none.
    bool Redo(TprintScene& scene);
    void Clear();
    int UndoCount() const { return static_cast<int>(m_undo.size()); }

private:
    std::vector<SceneSnapshot> m_undo;
    std::vector<SceneSnapshot> m_redo;
};

} // namespace qvp
