#pragma once

#include <QtGlobal>

namespace corvex::xls {

// What the legacy-workbook reader process (corvex-xls) writes on its
// standard output, as a QDataStream: the magic and the worksheet names,
// then for each worksheet a status (0 read, 1 not readable, followed by the
// reason) and its cells (a 1, row and column from 0, kind, number, UTF-8
// text) ended by a 0; last the end mark. A reader that stops early (killed,
// crashed inside the library) leaves no end mark, so its output is never
// taken for a whole workbook.
inline constexpr quint32 kMagic = 0x43584C31; // "CXL1"
inline constexpr quint32 kEnd = 0x454E4421;   // "END!"

enum class CellKind : quint8 { Number = 1, Text = 2 };

/// The reader process's limits: what it may allocate and how long it may
/// compute. A real workbook needs a small part of either.
inline constexpr quint64 kMemoryLimitBytes = 1024ull * 1024 * 1024;
inline constexpr int kCpuSeconds = 20;
/// How long the program waits for the reader before stopping it.
inline constexpr int kWaitMilliseconds = 30'000;

} // namespace corvex::xls
