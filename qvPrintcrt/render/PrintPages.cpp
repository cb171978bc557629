/*
 * Prints the chosen pages of a report. ChosenPages turns a print range into page numbers.
 * PrintPages sets up one RenderState with the page count and counters, then paints each chosen
 * sheet in order, asking the device for a new page between sheets.
 */
#include "render/PrintPages.h"

#include "grid/GridRecs.h"
#include "render/Pagination.h"
#include "render/PaintPage.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"

#include <algorithm>

namespace qvp {

std::vector<int> ChosenPages(const PrintRange& range, int pageCount)
{
    int first = 1;
    int last = pageCount;
    // Example: with 7 pages, first 2, last 10 and odd pages only, the range runs from 2 to 7 and
    // the chosen pages are 3, 5 and 7.
    if (range.first != 0 || range.last != 0) {
        first = std::max(range.first, 1);
        last = std::min(range.last, pageCount);
    }
    std::vector<int> pages;
    for (int page = first; page <= last; ++page) {
        const bool chosen = range.pagesKind == 0 || (range.pagesKind == 1 && page % 2 == 1) ||
                            (range.pagesKind == 2 && page % 2 == 0);
        if (chosen)
            pages.push_back(page);
    }
    return pages;
}

PrintedPages PrintPages(TprintScene& scene, RenderContext& context, QPainter& painter,
                        const QRect& pageRect, const std::function<bool()>& newPage,
                        const PrintRange& range)
{
    const GridRecs none;
    const GridRecs& grids = context.grids ? *context.grids : none;
    RenderState state;
    state.SetPageCount(PageCount(scene, grids));
    PrepareCounters(scene, grids, state);

    PrintedPages printed;
    printed.pageCount = SheetCount(scene, state.PageCount());
    for (const int page : ChosenPages(range, printed.pageCount)) {
        // No new page is asked for before the first printed sheet, which takes the painter's
        // current page; an empty callback never interrupts.
        if (!printed.pages.empty() && newPage && !newPage()) {
            printed.interrupted = true;
            break;
        }
        PaintSheet(scene, painter, range.scalePercent / 100.0, page, pageRect, context, state);
        printed.pages.push_back(page);
    }
    return printed;
}

} // namespace qvp
