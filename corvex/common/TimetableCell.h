#pragma once

#include <QString>

namespace corvex {

/// The text of one timetable cell: subject, one blank, teacher ("语文 王芳").
/// The fixed activities "班会", "卫生" and "劳动" stand alone without a
/// teacher, and an empty cell is a free period. Readers cut a cell by byte
/// position, so only a two-character subject and a teacher of at most three
/// characters are recognised; longer names are cut, never matched whole.
struct TimetableCell {
    static QString compose(const QString& subject, const QString& teacher);
    /// Bytes 1 to 4 of the cell.
    static QString subjectOf(const QString& cell);
    /// Bytes 6 to 11 of the cell, blanks trimmed.
    static QString teacherOf(const QString& cell);
    static bool isFixedActivity(const QString& cell);
};

} // namespace corvex
