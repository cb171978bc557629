#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

namespace qvp {

class GridRecs;
class TprintScene;

/// The sample report: a delivery note (送货单) with a logo, a title, the
/// customer, date and number of the note, page numbers, a grid of the goods
/// with page sums and a total, the amounts in capital numerals, and a Code 128
/// barcode of the note's number. Its data are two host grids: "单据" (one row:
/// 单号, 客户, 日期) and "明细" (the lines: 序号, 品名, 规格, 数量, 单价, 金额).
/// Ten lines fit a page, so 25 lines make 3 pages and 999 lines 100 pages.
QString SampleModule();
QString SampleSchemeName();
std::unique_ptr<TprintScene> BuildDeliveryNote();

/// A long A4 list of the same goods (the grid "明细"): a title, page numbers
/// and a bordered grid of 28 lines a page under its header, with a page sum
/// of 数量 and 金额 on every page; 28,000 lines make 1,000 pages.
QString LongListSchemeName();
inline constexpr int kLongListLinesPerPage = 28;
std::unique_ptr<TprintScene> BuildLongList();

/// The sample's grids as CSV files would hold them (first line the headers).
QByteArray SampleNoteCsv();
QByteArray SampleLinesCsv(int lines);

/// Adds the sample's grids to a set of host grids.
void AddSampleGrids(GridRecs& grids, int lines);

} // namespace qvp
