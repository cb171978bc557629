#pragma once

#include "common/Texts.h"
#include "model/TCustomTool.h"
#include "model/TptToolList.h"

#include <QString>

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

namespace qvp {

/// The most labels a sheet holds across and down.
inline constexpr int kMaxLabelsAcross = 100;

/// The items of a page in order, as references, for range-for.
template <typename Tool> class ItemRange
{
    using Owned = std::vector<std::unique_ptr<TCustomTool>>::const_iterator;

public:
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Tool;
        using difference_type = std::ptrdiff_t;
        using pointer = Tool*;
        using reference = Tool&;

        Iterator() = default;
        explicit Iterator(Owned at) : m_at(at) {}
        Tool& operator*() const { return **m_at; }
        Tool* operator->() const { return m_at->get(); }
        Iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_at;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        Owned m_at{};
    };

    ItemRange(Owned first, Owned last) : m_first(first), m_last(last) {}
    Iterator begin() const { return Iterator(m_first); }
    Iterator end() const { return Iterator(m_last); }

private:
    Owned m_first;
    Owned m_last;
};

/// The page of a scheme: its items, the selection, the paper size and the
/// margins in millimetres. The page owns its items: they are added as
/// `std::unique_ptr` and freed by `DeleteItem`, `Reset` and the page's end;
/// no item is ever null. `Selection` only refers to items of the page.
///
/// The designer owns the page it edits; preview, printing and PDF export draw
/// it with `PaintPage` and leave it unchanged but for its zoom, which counting
/// the pages sets to 1.0.
class TprintScene
{
public:
    TprintScene(const QString& module, double pageWidth, double pageHeight);
    ~TprintScene();
    TprintScene(const TprintScene&) = delete;
    TprintScene& operator=(const TprintScene&) = delete;

    /// Designer zoom, 1.0 at creation.
    double Scale() const { return m_scale; }
    /// Stores the factor and sets every item's `Scale` to it.
    void SetScale(double factor);

    /// The module name the scheme belongs to.
    const QString& Module() const { return m_module; }
    void SetModule(const QString& module) { m_module = module; }
    /// The scheme's name; "新建方案" for a new scheme.
    const QString& SchemeName() const { return m_schemeName; }
    void SetSchemeName(const QString& name) { m_schemeName = name; }
    /// Paper size in millimetres.
    double PageWidth() const { return m_pageWidth; }
    void SetPageWidth(double width) { m_pageWidth = width; }
    double PageHeight() const { return m_pageHeight; }
    void SetPageHeight(double height) { m_pageHeight = height; }
    /// Margins in millimetres; only the left and top ones move the output.
    double LeftMargin() const { return m_leftMargin; }
    void SetLeftMargin(double margin) { m_leftMargin = margin; }
    double RightMargin() const { return m_rightMargin; }
    void SetRightMargin(double margin) { m_rightMargin = margin; }
    double TopMargin() const { return m_topMargin; }
    void SetTopMargin(double margin) { m_topMargin = margin; }
    double BottomMargin() const { return m_bottomMargin; }
    void SetBottomMargin(double margin) { m_bottomMargin = margin; }
    /// Labels per sheet: the page is one label, and a sheet holds
    /// `SceneHNum` across by `SceneVNum` down of them side by side, filled
    /// with consecutive pages (labels) in the order `SceneArrange` gives
    /// (0..7: from the top-left, top-right, bottom-left or bottom-right
    /// corner, across or down first). 1 × 1 is a plain page per sheet.
    int SceneHNum() const { return m_sceneHNum; }
    int SceneVNum() const { return m_sceneVNum; }
    int SceneArrange() const { return m_sceneArrange; }
    /// Stores the counts from 1 up to `kMaxLabelsAcross` and an arrangement of
    /// 0..7; anything else is taken as the nearest bound, an unknown
    /// arrangement as 0.
    void SetLabels(int hNum, int vNum, int arrange);
    /// The sheet's size in millimetres: the page's times the labels across
    /// and down.
    double SheetWidth() const { return m_pageWidth * m_sceneHNum; }
    double SheetHeight() const { return m_pageHeight * m_sceneVNum; }

    /// Empties the page: no selection, no items, "新建方案", A4, no margins,
    /// one label per sheet.
    void Reset();

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    /// The item at an index from 0; raises "下标越界!" (`IndexError`) outside
    /// 0..ItemCount() − 1.
    TCustomTool& Item(int index);
    const TCustomTool& Item(int index) const;
    /// Every item in order: `for (TCustomTool& item : scene.Items())`.
    ItemRange<TCustomTool> Items() { return {m_items.begin(), m_items.end()}; }
    ItemRange<const TCustomTool> Items() const { return {m_items.begin(), m_items.end()}; }
    /// The index of an item of the page, or −1.
    int IndexOf(const TCustomTool* item) const;

    /// Appends an item; the page owns it from now on. Returns the item.
    template <typename Tool> Tool& AddItem(std::unique_ptr<Tool> item)
    {
        Tool& added = *item;
        m_items.push_back(std::move(item));
        return added;
    }
    /// Moves an item of the page to an index of the stacking order (0 the
    /// back, ItemCount() − 1 the front); the index is kept within the page.
    void MoveItem(const TCustomTool* item, int index);
    /// Removes an item from the selection and the page, and frees it. An item
    /// of another page is left alone.
    void DeleteItem(TCustomTool* item);

    /// The selected items, in the order they were selected.
    TptToolList& Selection() { return m_selection; }
    const TptToolList& Selection() const { return m_selection; }

private:
    std::vector<std::unique_ptr<TCustomTool>> m_items;
    TptToolList m_selection;
    QString m_module;
    QString m_schemeName;
    double m_pageWidth;
    double m_pageHeight;
    double m_leftMargin = 0;
    double m_rightMargin = 0;
    double m_topMargin = 0;
    double m_bottomMargin = 0;
    double m_scale = 1.0;
    int m_sceneHNum = 1;
    int m_sceneVNum = 1;
    int m_sceneArrange = 0;
};

/// The name of a scheme that has not been saved yet.
inline QString NewSchemeName()
{
    return kNewSchemeName;
}

} // namespace qvp
