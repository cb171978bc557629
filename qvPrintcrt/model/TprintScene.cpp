#include "model/TprintScene.h"

#include <algorithm>

namespace qvp {

TprintScene::TprintScene(const QString& module, double pageWidth, double pageHeight)
    : m_module(module), m_schemeName(NewSchemeName()), m_pageWidth(pageWidth),
      m_pageHeight(pageHeight)
{
}

// The selection goes first: it must never point at a freed item.
TprintScene::~TprintScene()
{
    m_selection.Clear();
}

void TprintScene::SetScale(double factor)
{
    m_scale = factor;
    for (TCustomTool& item : Items())
        item.SetScale(factor);
}

void TprintScene::Reset()
{
    m_selection.Clear();
    m_items.clear();
    m_schemeName = NewSchemeName();
    m_pageWidth = 210;
    m_pageHeight = 297;
    m_leftMargin = 0;
    m_rightMargin = 0;
    m_topMargin = 0;
    m_bottomMargin = 0;
    SetLabels(1, 1, 0);
}

void TprintScene::SetLabels(int hNum, int vNum, int arrange)
{
    m_sceneHNum = std::clamp(hNum, 1, kMaxLabelsAcross);
    m_sceneVNum = std::clamp(vNum, 1, kMaxLabelsAcross);
    m_sceneArrange = arrange >= 0 && arrange <= 7 ? arrange : 0;
}

TCustomTool& TprintScene::Item(int index)
{
    if (index < 0 || index >= ItemCount())
        throw IndexError();
    return *m_items[static_cast<std::size_t>(index)];
}

const TCustomTool& TprintScene::Item(int index) const
{
    if (index < 0 || index >= ItemCount())
        throw IndexError();
    return *m_items[static_cast<std::size_t>(index)];
}

int TprintScene::IndexOf(const TCustomTool* item) const
{
    const auto it = std::find_if(m_items.begin(), m_items.end(),
                                 [item](const auto& owned) { return owned.get() == item; });
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

void TprintScene::MoveItem(const TCustomTool* item, int index)
{
    const int from = IndexOf(item);
    if (from < 0)
        return;
    const int to = std::clamp(index, 0, ItemCount() - 1);
    std::unique_ptr<TCustomTool> moved = std::move(m_items[static_cast<std::size_t>(from)]);
    m_items.erase(m_items.begin() + from);
    m_items.insert(m_items.begin() + to, std::move(moved));
}

void TprintScene::DeleteItem(TCustomTool* item)
{
    const int index = IndexOf(item);
    if (index < 0)
        return;
    m_selection.Remove(item);
    m_items.erase(m_items.begin() + index);
}

} // namespace qvp
