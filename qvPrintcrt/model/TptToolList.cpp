#include "model/TptToolList.h"

#include <algorithm>

namespace qvp {

TCustomTool* TptToolList::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw IndexError();
    return m_items[static_cast<std::size_t>(index)];
}

int TptToolList::Add(TCustomTool& item)
{
    m_items.push_back(&item);
    return Count() - 1;
}

void TptToolList::Remove(const TCustomTool* item)
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    if (it != m_items.end())
        m_items.erase(it);
}

int TptToolList::IndexOf(const TCustomTool* item) const
{
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    return it == m_items.end() ? -1 : static_cast<int>(it - m_items.begin());
}

} // namespace qvp
