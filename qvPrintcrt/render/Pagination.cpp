/*
 * Decides how many pages and label sheets a scene needs, and how each item's row counters move
 * from page to page. PageCount and PrepareCounters sort items the same way: items that follow data
 * rows, per-page texts and paginated grids. PageCount uses this to size the report, and
 * PrepareCounters to set each item's steps per page. SetPage derives every item's CurTime and
 * CurRow for one page from those steps alone, so it must run after PrepareCounters.
 */
#include "render/Pagination.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptCustomText.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "render/RenderState.h"

#include <algorithm>

namespace qvp {

namespace {

const StringGrid* HostGridOf(const TCustomTool& item, const GridRecs& grids)
{
    // Only text, grid and image items name a host grid here; any other item gets none and is
    // skipped by PageCount and PrepareCounters.
    if (const auto* text = dynamic_cast<const TptCustomText*>(&item))
        return grids.FindGrid(text->Grid());
    if (const auto* grid = dynamic_cast<const TptGrid*>(&item))
        return grids.FindGrid(grid->Grid());
    if (const auto* image = dynamic_cast<const TptImage*>(&item))
        return grids.FindGrid(image->Grid());
    return nullptr;
}

} // namespace

bool FollowsDataRows(const TCustomTool& item, const StringGrid& host)
{
    if (DataRows(host) <= 1)
        return false; // one row (a form's heading) shows on every page
    if (const auto* bar = dynamic_cast<const TptBarCode*>(&item))
        return bar->TextSource() == tsData;
    if (const auto* image = dynamic_cast<const TptImage*>(&item))
        return image->PicDataSource() == 1 || image->PicDataSource() == 2;
    return false;
}

int DataSlotsPerPage(const TptGrid& grid)
{
    // Example: 10 rows with a header and a page-sum row leave 8 data slots.
    return grid.RowCount() - (grid.ShowHead() ? 1 : 0) - (grid.ShowSum() ? 1 : 0);
}

bool CarriesForward(const TptGrid& grid)
{
    return grid.CarryForward() && DataSlotsPerPage(grid) >= 3;
}

int GridPages(const TptGrid& grid, int rows)
{
    const int slots = DataSlotsPerPage(grid);
    if (slots <= 0)
        return 1;
    const auto pagesOf = [](int count, int perPage) { return (count + perPage - 1) / perPage; };
    // Data that fits on one page never needs carried lines and gets one page; no rows still give
    // one page.
    if (!CarriesForward(grid) || rows <= slots)
        return std::max(pagesOf(rows, slots), 1);
    // The first and the last page lose one slot to a carried-forward line,
    // the pages between them two.
    return 2 + pagesOf(std::max(rows - 2 * (slots - 1), 0), slots - 2);
}

int PageCount(TprintScene& scene, const GridRecs& grids)
{
    scene.SetScale(1.0);
    int result = 0;
    for (const TCustomTool& item : scene.Items()) {
        const StringGrid* host = HostGridOf(item, grids);
        if (!host)
            continue;
        if (FollowsDataRows(item, *host)) {
            result = std::max(result, DataRows(*host));
        } else if (const auto* text = dynamic_cast<const TptCustomText*>(&item)) {
            const TTextSource source = text->TextSource();
            // tsCondition counts here only with display mode 1, though PrepareCounters steps it
            // whatever its mode.
            if ((source == tsData || source == tsSum || source == tsCondition) &&
                text->DisplayMode() == 1)
                result = std::max(result, DataRows(*host));
        } else if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
            const int slots = DataSlotsPerPage(*grid);
            if (slots <= 0)
                continue; // cannot be paginated: it prints its header only
            // The total row needs one more row after the data.
            const int rows = grid->ShowTotal() ? host->RowCount() : DataRows(*host);
            result = std::max(result, rows > 0 ? GridPages(*grid, rows) : 0);
        }
    }
    return std::max(result, 1);
}

int SheetCount(const TprintScene& scene, int pageCount)
{
    const int labels = scene.SceneHNum() * scene.SceneVNum();
    // Example: 2 × 3 labels a sheet and 13 pages give 3 sheets.
    return std::max((pageCount + labels - 1) / labels, 1);
}

QPoint LabelPlace(int index, int across, int down, int arrange)
{
    // Odd arrangements fill down each column first, even ones along each row. Example: 3 across, 2
    // down, index 4: arrange 0 gives (1, 1); arrange 5 gives (2, 0) before the bottom-corner flip
    // turns y into 1.
    const bool downFirst = arrange % 2 == 1;
    int x = downFirst ? index / down : index % across;
    int y = downFirst ? index % down : index / across;
    if (arrange == 2 || arrange == 3 || arrange == 6 || arrange == 7)
        x = across - 1 - x; // from a right-hand corner
    if (arrange >= 4)
        y = down - 1 - y; // from a bottom corner
    return {x, y};
}

void PrepareCounters(const TprintScene& scene, const GridRecs& grids, RenderState& state)
{
    // Items with no host grid, and items no branch below matches, keep the steps ResetCounters
    // gives them.
    state.ResetCounters();
    for (const TCustomTool& item : scene.Items()) {
        ItemCounters& counters = state.Counters(item);
        const StringGrid* host = HostGridOf(item, grids);
        if (!host)
            continue;
        if (FollowsDataRows(item, *host)) {
            counters.TimesPerPage = 1;
            counters.RowsPerPage = 1;
        } else if (const auto* text = dynamic_cast<const TptCustomText*>(&item)) {
            const TTextSource source = text->TextSource();
            if (((source == tsData || source == tsSum) && text->DisplayMode() == 1) ||
                source == tsCondition) {
                counters.TimesPerPage = 1;
                counters.RowsPerPage = 1;
            }
        } else if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
            const int slots = DataSlotsPerPage(*grid);
            if (slots > 0) {
                counters.TimesPerPage = 1;
                counters.RowsPerPage = slots;
                counters.CarryForward = CarriesForward(*grid);
            }
        }
    }
}

void SetPage(const TprintScene& scene, int page, RenderState& state)
{
    for (const TCustomTool& item : scene.Items()) {
        ItemCounters& counters = state.Counters(item);
        // Example: with RowsPerPage 8 and carried lines, page 3 gets CurRow 13 (7 rows on page 1
        // plus 6 on page 2); without carried lines it gets 16. Items that step one row a page get
        // n − 1, and drawing adds the page's own row.
        counters.CurTime = counters.TimesPerPage * (page - 1);
        counters.CurRow = counters.CarryForward && page > 1
                              ? (counters.RowsPerPage - 1) + (page - 2) * (counters.RowsPerPage - 2)
                              : (page - 1) * counters.RowsPerPage;
    }
}

} // namespace qvp
