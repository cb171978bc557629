/*
 * Keeps per-pass state: item counters, which const lookups read without inserting, and a cache of
 * turned pictures keyed by item, picture and angle.
 */
#include "render/RenderState.h"

#include "render/PictureSource.h"

namespace qvp {

const ItemCounters& RenderState::Counters(const TCustomTool& item) const
{
    // One shared all-zero counter set for items never prepared, so const lookups leave the map
    // unchanged.
    static const ItemCounters none;
    const auto it = m_counters.find(&item);
    return it == m_counters.end() ? none : it->second;
}

void RenderState::ResetCounters()
{
    for (auto& [item, counters] : m_counters) {
        counters.CurTime = 0;
        counters.CurRow = 0;
        counters.TimesPerPage = 0;
        counters.RowsPerPage = 0;
        counters.CarryForward = false;
        counters.RunningTotals.clear();
    }
}

const QImage& RenderState::TurnedPictureOf(const TCustomTool& item, const QImage& picture,
                                           TAngleDegree angle)
{
    const auto key = std::make_tuple(&item, picture.cacheKey(), static_cast<int>(angle));
    auto it = m_pictures.find(key);
    if (it == m_pictures.end())
        it = m_pictures.emplace(key, TurnedPicture(picture, angle)).first;
    return it->second;
}

} // namespace qvp
