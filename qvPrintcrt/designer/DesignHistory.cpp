/*
 * Stores whole-page copies for undo and redo. A SceneSnapshot clones the page's fields and every
 * item through CloneItem, remembers the selection by item index, and can copy all of it back into
 * a live scene. DesignHistory keeps the pages before edits on an undo stack and the pages replaced
 * by undo on a redo stack. Undoing or redoing swaps the live page with the top snapshot; pushing a
 * new edit empties the redo stack and drops the oldest undo step beyond kMaxSteps.
 */
#include "designer/DesignHistory.h"

#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"

namespace qvp {

namespace {

template <typename Tool> std::unique_ptr<TCustomTool> CopyOf(const TCustomTool& item)
{
    // The static cast relies on the caller's type check. After the copy constructor copies every
    // property, the handlers are cleared and the state is unselected, since snapshots record
    // selection separately.
    auto copy = std::make_unique<Tool>(static_cast<const Tool&>(item));
    copy->SetOnChange({});
    copy->SetOnResize({});
    copy->SetSelected(ssNone);
    return copy;
}

void CopyPage(const TprintScene& from, TprintScene& to)
{
    // Reset empties the target first, so the copy replaces the page rather than adding to it.
    to.Reset();
    to.SetModule(from.Module());
    to.SetSchemeName(from.SchemeName());
    to.SetPageWidth(from.PageWidth());
    to.SetPageHeight(from.PageHeight());
    to.SetLeftMargin(from.LeftMargin());
    to.SetRightMargin(from.RightMargin());
    to.SetTopMargin(from.TopMargin());
    to.SetBottomMargin(from.BottomMargin());
    to.SetLabels(from.SceneHNum(), from.SceneVNum(), from.SceneArrange());
    // The page's zoom is stored while the page is empty: the copies keep
    // their own bounds and scale.
    to.SetScale(from.Scale());
    for (const TCustomTool& item : from.Items())
        to.AddItem(CloneItem(item));
}

} // namespace

std::unique_ptr<TCustomTool> CloneItem(const TCustomTool& item)
{
    // The first matching dynamic_cast decides the copy's type, so a kind derived from another must
    // be tested first. Anything unmatched is copied as a TptCustomText, which it must be.
    if (dynamic_cast<const TptBarCode*>(&item))
        return CopyOf<TptBarCode>(item);
    if (dynamic_cast<const TptText*>(&item))
        return CopyOf<TptText>(item);
    if (dynamic_cast<const TptGrid*>(&item))
        return CopyOf<TptGrid>(item);
    if (dynamic_cast<const TptImage*>(&item))
        return CopyOf<TptImage>(item);
    return CopyOf<TptCustomText>(item);
}

SceneSnapshot::SceneSnapshot(const TprintScene& scene)
    : m_scene(std::make_unique<TprintScene>(scene.Module(), scene.PageWidth(), scene.PageHeight()))
{
    CopyPage(scene, *m_scene);
    // Indices are taken in selection order, so restoring re-adds items in the order they were
    // selected.
    for (const TCustomTool* item : scene.Selection())
        m_selection.push_back(scene.IndexOf(item));
}

SceneSnapshot::~SceneSnapshot() = default;
SceneSnapshot::SceneSnapshot(SceneSnapshot&&) noexcept = default;
SceneSnapshot& SceneSnapshot::operator=(SceneSnapshot&&) noexcept = default;

void SceneSnapshot::RestoreInto(TprintScene& scene) const
{
    CopyPage(*m_scene, scene);
    // The state follows the recorded count: one index gives ssSelected, more give ssMultiSelected.
    const bool single = m_selection.size() == 1;
    for (const int index : m_selection) {
        // Indices that do not fit the restored page are skipped.
        if (index < 0 || index >= scene.ItemCount())
            continue;
        TCustomTool& item = scene.Item(index);
        scene.Selection().Add(item);
        item.SetSelected(single ? ssSelected : ssMultiSelected);
    }
}

bool SceneSnapshot::SameGeometry(const TprintScene& scene) const
{
    // Items are compared index by index on kind, bounds and order only, so property edits alone
    // count as the same geometry.
    if (scene.ItemCount() != m_scene->ItemCount())
        return false;
    for (int i = 0; i < scene.ItemCount(); ++i) {
        const TCustomTool& now = scene.Item(i);
        const TCustomTool& then = m_scene->Item(i);
        if (now.ItemKind() != then.ItemKind() || now.BoundsRect() != then.BoundsRect() ||
            now.Order() != then.Order())
            return false;
    }
    return true;
}

void DesignHistory::Push(SceneSnapshot before)
{
    m_undo.push_back(std::move(before));
    // Beyond 200 steps, the oldest is dropped from the front.
    if (static_cast<int>(m_undo.size()) > kMaxSteps)
        m_undo.erase(m_undo.begin());
    m_redo.clear();
}

bool DesignHistory::Undo(TprintScene& scene)
{
    if (m_undo.empty())
        return false;
    // The current page is saved for redo before the top step overwrites it.
    m_redo.emplace_back(scene);
    m_undo.back().RestoreInto(scene);
    m_undo.pop_back();
    return true;
}

bool DesignHistory::Redo(TprintScene& scene)
{
    if (m_redo.empty())
        return false;
    // The mirror of Undo: the current page goes back onto the undo stack.
    m_undo.emplace_back(scene);
    m_redo.back().RestoreInto(scene);
    m_redo.pop_back();
    return true;
}

void DesignHistory::Clear()
{
    m_undo.clear();
    m_redo.clear();
}

} // namespace qvp
