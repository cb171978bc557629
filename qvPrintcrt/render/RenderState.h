#pragma once

#include "model/ToolTypes.h"

#include <QImage>

#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace qvp {

class TCustomTool;

/// The pagination counters of one item during one rendering pass.
struct ItemCounters {
    /// Drawings of the item: TimesPerPage × (page − 1) before a page is
    /// drawn, one more for every drawing.
    int CurTime = 0;
    /// The data row read last: RowsPerPage × (page − 1) before a page is
    /// drawn; drawing goes one row on before it reads a row, so the first row
    /// read on page p is (p − 1) × RowsPerPage + 1. Row 0 of a host grid is
    /// its header row.
    int CurRow = 0;
    /// 1 when the item's data go on from page to page, else 0.
    int TimesPerPage = 0;
    /// Data rows the item takes per page.
    int RowsPerPage = 0;
    /// A grid item's sums per column (its columns' `TotalValue`) over the
    /// data rows drawn so far on the page being drawn.
    std::vector<double> TotalValue;
    /// A grid item prints carried-forward lines: its first page holds
    /// RowsPerPage − 1 data rows, every later one RowsPerPage − 2 (the last
    /// page has room for one more).
    bool CarryForward = false;
    /// A grid item with carried-forward lines: per column, the sum of its
    /// rows 1..r as the pages show them at index r; empty for a column
    /// without a sum. Worked out on first need during the pass.
    std::vector<std::vector<double>> RunningTotals;
};

/// What one rendering pass over a page keeps from one page to the next: the
/// page count, the counters of every item and the turned pictures already
/// drawn. Whoever draws pages (preview, printing, PDF export) makes one for
/// the pass: `PageCount`, `PrepareCounters`, then `SetPage` before every page
/// it draws, so a page can be drawn any number of times and in any order with
/// the same result. The page and its items are only read while drawing.
class RenderState
{
public:
    /// The number of pages of the pass, at least 1.
    int PageCount() const { return m_pageCount; }
    void SetPageCount(int count) { m_pageCount = count; }

    /// The counters of an item, all 0 until prepared or drawn.
    ItemCounters& Counters(const TCustomTool& item) { return m_counters[&item]; }
    const ItemCounters& Counters(const TCustomTool& item) const;
    /// Sets the four counters of every item to 0.
    void ResetCounters();

    /// A picture turned by an angle, converted once per pass and item, so a
    /// picture repeated on every page is also embedded once in a PDF.
    const QImage& TurnedPictureOf(const TCustomTool& item, const QImage& picture,
                                  TAngleDegree angle);

private:
    int m_pageCount = 1;
    std::unordered_map<const TCustomTool*, ItemCounters> m_counters;
    std::map<std::tuple<const TCustomTool*, qint64, int>, QImage> m_pictures;
};

} // namespace qvp
