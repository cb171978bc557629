#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace qvp {

/// The rows of a CSV file (UTF-8, a leading byte-order mark ignored): fields
/// separated by commas, quoted with double quotes where they hold commas,
/// quotes ("" inside quotes) or line breaks.
using CsvRows = std::vector<std::vector<std::string>>;

/// What a grid may hold: characters in one cell, cells in the whole table
/// (rows times the widest row, as the grid is laid out), and the bytes of a
/// file.
inline constexpr std::size_t kCsvMaxCellChars = 32767;
inline constexpr std::size_t kCsvMaxCells = 1000000;
inline constexpr std::size_t kCsvMaxFileMegabytes = 32;

/// Parses CSV text. A cell longer than `kCsvMaxCellChars` or a table larger
/// than `kCsvMaxCells` gives no rows and, in `error`, which row and column.
CsvRows ParseCsv(const std::string& text, std::string* error = nullptr);

/// The text of a file's bytes as UTF-8: the bytes themselves when they are
/// UTF-8, else decoded from GB18030 when they decode cleanly as such (as
/// Chinese spreadsheet programs save CSV files); false when they are neither,
/// or hold a NUL byte.
bool DecodeCsvText(const std::string& bytes, std::string& text);

/// Reads, decodes and parses a CSV file; false with the reason (a message
/// naming the file) when it cannot be read, is not text or is too large.
bool ReadCsvFile(const std::string& path, CsvRows& rows, std::string& error);

} // namespace qvp
