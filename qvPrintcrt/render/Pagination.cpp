#include "render/Pagination.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptCustomText.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "render/RenderState.h"

#include <algorithm>
#include <cmath>

namespace qvp {

namespace {

const StringGrid* HostGridOf(const TCustomTool& item, const GridRecs& grids)
{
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
    return grid.RowCount() - (grid.ShowHead() ? 1 : 0) - (grid.ShowSum() ? 1 : 0);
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
            if ((source == tsData || source == tsSum || source == tsCondition) &&
                text->DisplayMode() == 1)
                result = std::max(result, DataRows(*host));
        } else if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
            const int slots = DataSlotsPerPage(*grid);
            if (slots <= 0)
                continue; // cannot be paginated: it prints its header only
            // The total row needs one more row after the data.
            const int rows = grid->ShowTotal() ? host->RowCount() : DataRows(*host);
            result =
                std::max(result, static_cast<int>(std::ceil(static_cast<double>(rows) / slots)));
        }
    }
    return std::max(result, 1);
}

void PrepareCounters(const TprintScene& scene, const GridRecs& grids, RenderState& state)
{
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
            }
        }
    }
}

void SetPage(const TprintScene& scene, int page, RenderState& state)
{
    for (const TCustomTool& item : scene.Items()) {
        ItemCounters& counters = state.Counters(item);
        counters.CurTime = counters.TimesPerPage * (page - 1);
        counters.CurRow = (page - 1) * counters.RowsPerPage;
    }
}

} // namespace qvp
