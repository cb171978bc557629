#pragma once

namespace qvp {

class GridRecs;
class RenderState;
class TprintScene;
class TptGrid;

/// Data rows a grid item prints per page: its rows without the header and
/// page-sum rows. A grid with none is not paginated.
int DataSlotsPerPage(const TptGrid& grid);

/// The number of pages the page's data needs, at least 1: the largest of the
/// per-page texts' data rows and the grids' pages (one more row for a total).
/// Sets the page's zoom to 1.0 first, as drawing expects.
int PageCount(TprintScene& scene, const GridRecs& grids);

/// Sets every item's `TimesPerPage` and `RowsPerPage` for paging through the
/// data, and clears `CurTime` and `CurRow`.
void PrepareCounters(const TprintScene& scene, const GridRecs& grids, RenderState& state);

/// Sets every item's `CurTime` and `CurRow` for page n, so a page can be drawn
/// any number of times and in any order with the same result.
void SetPage(const TprintScene& scene, int page, RenderState& state);

} // namespace qvp
