#pragma once

#include <QRect>

#include <functional>
#include <vector>

class QPainter;

namespace qvp {

class TprintScene;
struct RenderContext;

/// Which pages of a report are printed, and how.
struct PrintRange {
    /// With either non-zero: pages max(first, 1) to min(last, page count);
    /// with both 0: every page.
    int first = 0;
    int last = 0;
    /// Print scale in percent.
    double scalePercent = 100;
    /// 0 every page of the range, 1 odd pages only, 2 even pages only.
    int pagesKind = 0;
};

/// What a print run printed. Pages are sheets: with several labels per
/// sheet (`TprintScene::SceneHNum` × `SceneVNum`) a printed page holds that
/// many pages of the report's data.
struct PrintedPages {
    /// The report's page (sheet) count.
    int pageCount = 0;
    /// The numbers of the pages printed, in order.
    std::vector<int> pages;
    /// The device refused a new page: the pages after it were not printed.
    bool interrupted = false;
};

/// The pages a range chooses of a report of `pageCount` pages, in order:
/// with first or last non-zero pages max(first, 1) to min(last, page count),
/// otherwise every page; of them every page, the odd or the even ones as the
/// pages kind says.
std::vector<int> ChosenPages(const PrintRange& range, int pageCount);

/// Prints a report through a painter already begun on a paged device, in one
/// rendering pass of its own: works out the page count (which sets the page's
/// zoom to 1.0) and the counters, then draws every chosen page into
/// `pageRect` at the scale, calling `newPage` before every page but the first
/// printed. Stops early when `newPage` fails (`interrupted`).
PrintedPages PrintPages(TprintScene& scene, RenderContext& context, QPainter& painter,
                        const QRect& pageRect, const std::function<bool()>& newPage,
                        const PrintRange& range);

} // namespace qvp
