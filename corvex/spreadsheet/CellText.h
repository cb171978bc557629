#pragma once

#include <QString>

namespace corvex {

/// Callers read at most this many GB2312 bytes of a cell.
inline constexpr int kCellTextBytes = 255;

/// A number cell as text in its own form: whole numbers without a decimal
/// point ("3"), others with up to 15 significant digits ("2.5", "0.1").
QString numberCellText(double value);

/// Whether an "_xHHHH_" spelling of a character starts at `at`: the way the
/// workbook format writes characters XML cannot carry.
bool isCellTextEscape(const QString& text, qsizetype at);

/// The message shown whenever a workbook cannot be written or read.
QString spreadsheetFailureMessage();

} // namespace corvex
