#pragma once

#include <QPoint>

namespace qvp {

class GridRecs;
class RenderState;
class StringGrid;
class TCustomTool;
class TprintScene;
class TptGrid;

/// Data rows a grid item prints per page: its rows without the header and
/// page-sum rows. A grid with none is not paginated.
int DataSlotsPerPage(const TptGrid& grid);

/// Whether a grid item prints carried-forward lines ("过次页" / "承前页"): it
/// asks for them and has at least three data slots a page, so that every
/// page keeps a data row besides them.
bool CarriesForward(const TptGrid& grid);

/// The pages a grid item needs for `rows` rows (its data rows, and one more
/// for a total), at least 1 for a grid with data slots.
int GridPages(const TptGrid& grid, int rows);

/// Whether an item shows the data row of its page (row n on page n) without
/// a display mode of its own: a barcode from a data field, or a picture
/// keyed by or found at the path in a grid cell, when its grid has more than
/// one data row. With a single data row they show that row on every page.
bool FollowsDataRows(const TCustomTool& item, const StringGrid& host);

/// The number of pages the page's data needs, at least 1: the largest of the
/// data rows of the per-page texts and of the items that follow the data
/// rows, and the grids' pages (one more row for a total).
/// Sets the page's zoom to 1.0 first, as drawing expects.
int PageCount(TprintScene& scene, const GridRecs& grids);

/// The sheets a report of `pageCount` pages fills when every sheet holds the
/// page's H × V labels (one page of data each), at least 1.
int SheetCount(const TprintScene& scene, int pageCount);

/// Where the label at `index` (from 0) of a sheet goes: its column and row
/// (x and y, from 0) among `across` × `down`, filled from the corner and in
/// the direction `arrange` (0..7) names.
QPoint LabelPlace(int index, int across, int down, int arrange);

/// Sets every item's `TimesPerPage` and `RowsPerPage` for paging through the
/// data, and clears `CurTime` and `CurRow`.
void PrepareCounters(const TprintScene& scene, const GridRecs& grids, RenderState& state);

/// Sets every item's `CurTime` and `CurRow` for page n, so a page can be drawn
/// any number of times and in any order with the same result. A grid with
/// carried-forward lines starts page n > 1 after the RowsPerPage − 1 rows of
/// the first page and RowsPerPage − 2 rows of each page between.
void SetPage(const TprintScene& scene, int page, RenderState& state);

} // namespace qvp
