#pragma once

namespace corvex {

class Database;

/// Fills a freshly seeded database with a demo school that can be scheduled
/// at once: a junior middle school with three grades of four classes, five
/// days of seven periods, ten subjects with their period bands, a hundred
/// teaching assignments with a few double lessons and one combined-class
/// pair, a class meeting every Friday in period 7 (already written into the
/// class timetable) and a venue limit for 体育. The timetable tables are
/// numbered as after a reset, so `TimetableReset` is 1.
void writeDemoSchool(Database& db);

} // namespace corvex
