#pragma once

#include "common/Texts.h"

#include <QString>

#include <stdexcept>
#include <vector>

namespace qvp {

class TCustomTool;

/// Raised for an index outside a list of items.
class IndexError : public std::out_of_range
{
public:
    IndexError() : std::out_of_range(kIndexOutOfRange.toStdString()) {}
    QString Message() const { return QString::fromUtf8(what()); }
};

/// A growable list of items that owns none of them, such as the designer's
/// selection. It never holds null.
class TptToolList
{
public:
    /// The item at an index from 0; raises "下标越界!" outside 0..Count − 1.
    TCustomTool* Items(int index) const;
    int Count() const { return static_cast<int>(m_items.size()); }
    /// Appends and returns the new index.
    int Add(TCustomTool& item);
    /// Removes the first occurrence; an absent item is no error.
    void Remove(const TCustomTool* item);
    void Clear() { m_items.clear(); }
    /// The last item, or null when empty.
    TCustomTool* Last() const { return m_items.empty() ? nullptr : m_items.back(); }
    int IndexOf(const TCustomTool* item) const;
    bool Contains(const TCustomTool* item) const { return IndexOf(item) >= 0; }

    auto begin() const { return m_items.begin(); }
    auto end() const { return m_items.end(); }

private:
    std::vector<TCustomTool*> m_items;
};

} // namespace qvp
