#include "render/Pagination.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptCustomText.h"
#include "model/TptGrid.h"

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
    return nullptr;
}

} // namespace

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
        if (const auto* text = dynamic_cast<const TptCustomText*>(&item)) {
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
            result = std::max(result, static_cast<int>(std::ceil(static_cast<double>(rows) / slots)));
        }
    }
    return std::max(result, 1);
}

void PrepareCounters(TprintScene& scene, const GridRecs& grids)
{
    scene.ResetCounters();
    for (TCustomTool& item : scene.Items()) {
        if (!HostGridOf(item, grids))
            continue;
        if (const auto* text = dynamic_cast<const TptCustomText*>(&item)) {
            const TTextSource source = text->TextSource();
            if (((source == tsData || source == tsSum) && text->DisplayMode() == 1) ||
                source == tsCondition) {
                item.TimesPerPage = 1;
                item.RowsPerPage = 1;
            }
        } else if (const auto* grid = dynamic_cast<const TptGrid*>(&item)) {
            const int slots = DataSlotsPerPage(*grid);
            if (slots > 0) {
                item.TimesPerPage = 1;
                item.RowsPerPage = slots;
            }
        }
    }
}

void SetPage(TprintScene& scene, int page)
{
    for (TCustomTool& item : scene.Items()) {
        item.CurTime = item.TimesPerPage * (page - 1);
        item.CurRow = (page - 1) * item.RowsPerPage;
    }
}

} // namespace qvp
