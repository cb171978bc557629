#pragma once

namespace corvex {

class Session;

struct SupplementOutcome {
    int taken = 0;  // rows of 需补课 taken
    int placed = 0; // lessons placed
};

/// "补排课": works through 需补课 from the top and places at most one
/// lesson per row, on a day that does not yet have that lesson and inside
/// the subject's band (cut to the day's periods), if necessary by moving
/// another lesson of the class or by exchanging lessons between two days.
/// Double and combined-class lessons are never moved. Every row taken is
/// consumed; at the end the whole table is empty and the teacher
/// timetables are marked stale (`TeacherTimetableState` 2).
SupplementOutcome supplementLessons(Session& session);

} // namespace corvex
