#pragma once

#include "common/Outcome.h"

#include <QString>

namespace qvp {

class TprintScene;
struct RenderContext;

/// Writes every page of a report into a workbook (.xlsx) of one worksheet
/// named after the scheme, in one rendering pass of its own, the same pages
/// with the same data as a PDF file; gives the number of pages written.
///
/// The items of a page follow each other from the top down: a grid item as
/// one sheet row per row it prints (header, data, page sum, total), one cell
/// per grid column from column A; texts and barcode texts whose tops lie on
/// one line as one sheet row, each text in the column of the page's first
/// upright grid under which its left edge lies (left of the grid: column A;
/// several in one column: the next free column to the right). Pictures and
/// shapes are left out, as are texts that show nothing. A blank row and a
/// page break separate the pages.
///
/// Page sums, totals and any other row of figures hold the figures of the
/// summed columns as numbers, and data rows those of the summed columns and
/// of the columns formatted to a precision, shown with the column's decimals;
/// a sum text of figures ("小写数") is a number too. Everything else is text.
///
/// The workbook goes into a scratch file beside the target (through a
/// symbolic link, beside the file it points to), which replaces the target
/// only when complete: a failure leaves the old file as it was.
Result<int> RenderToXlsx(TprintScene& scene, RenderContext& context, const QString& path);

} // namespace qvp
