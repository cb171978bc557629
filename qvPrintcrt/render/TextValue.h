#pragma once

#include <QString>

namespace qvp {

class RenderState;
class StringGrid;
class TptCustomText;
struct RenderContext;

/// The text a text or barcode item shows on a page: its caption, a grid cell,
/// a sum, a condition's value or the date and time. Reads the item's `CurRow`
/// in the pass's state, so the counters must be set for the page (and
/// advanced by the drawing).
QString TextValue(const TptCustomText& item, int page, RenderContext& context,
                  const RenderState& state);

/// The figure of a sum text (`SumType`, see `kSumTypeCount`) over the column
/// `Field`: a page sum over `PageRows` rows per page, the grand total or half
/// of it, shown as a number with as many decimals as the most precise cell,
/// in capital numerals (every position, or the financial form), or one
/// capital digit. Grand totals show on the last page only.
QString PageSum(const StringGrid& grid, const TptCustomText& item, int page, int pageCount);

} // namespace qvp
