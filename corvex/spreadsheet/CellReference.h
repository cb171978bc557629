#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace corvex {

// Rows and columns are counted from 1, as the sheets show them ("A1" is
// row 1, column 1). The largest sheet has 1048576 rows and 16384 columns.
inline constexpr int kSheetMaxRows = 1048576;
inline constexpr int kSheetMaxColumns = 16384;

struct CellPosition {
    int row = 0;
    int column = 0;

    bool operator==(const CellPosition&) const = default;
};

/// A rectangle of cells, corners included.
struct CellRange {
    int firstRow = 0;
    int firstColumn = 0;
    int lastRow = 0;
    int lastColumn = 0;

    bool operator==(const CellRange&) const = default;
};

/// "A", "B", ... "Z", "AA", ...; empty outside 1..16384.
QString columnLetters(int column);

/// "H9" for row 9, column 8.
QString cellName(int row, int column);

/// Reads "B12" (letters in either case, no blanks, no "$"); nullopt when the
/// text is not a cell inside the sheet's limits.
std::optional<CellPosition> parseCellName(QStringView text);

/// Reads a row number ("12": digits only, no sign or blank); nullopt when it
/// is no row of a sheet.
std::optional<int> parseRowNumber(QStringView text);

/// Reads "A2:H8" or a single cell "C3"; the corners may come in any order.
std::optional<CellRange> parseCellRange(QStringView text);

} // namespace corvex
