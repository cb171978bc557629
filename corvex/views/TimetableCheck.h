#pragma once

namespace corvex {

class Session;

struct CheckOutcome {
    int messages = 0; // error boxes shown
    int recorded = 0; // assignments written to 需补课
};

/// "检  查" of the class-timetable window: compares 课表, 大课表 and 合班表
/// with the teaching assignments, subject by subject in the order of the
/// subjects' numbers. Every wrong teacher and every surplus is reported at
/// once in an error box; every assignment with too few ordinary lessons is
/// written to 需补课, which is emptied first (a row is appended when no free
/// row is left). Cells of a class outside the timetable are never read.
CheckOutcome checkTimetable(Session& session);

} // namespace corvex
