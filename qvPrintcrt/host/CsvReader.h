#pragma once

#include <string>
#include <vector>

namespace qvp {

/// The rows of a CSV file (UTF-8, a leading byte-order mark ignored): fields
/// separated by commas, quoted with double quotes where they hold commas,
/// quotes ("" inside quotes) or line breaks.
using CsvRows = std::vector<std::vector<std::string>>;

/// Parses CSV text.
CsvRows ParseCsv(const std::string& text);

/// Reads and parses a CSV file; false with the reason when it cannot be read.
bool ReadCsvFile(const std::string& path, CsvRows& rows, std::string& error);

} // namespace qvp
