#pragma once

#include "store/Backups.h"

namespace corvex {

class Session;
class TimetableData;

/// What the reset of the basic-information window clears.
enum class ResetMode {
    None = 0,       // nothing
    Timetable = 1,  // "课表清空": the three timetables and the lesson records
    Everything = 2, // "全部清空": also fixed lessons, subjects, weekly codes, assignments
};

// The automatic operations of the main window. Each loads the tables it
// needs, works in memory, and writes every change back in one transaction:
// an error on the way leaves the database exactly as it was. Messages go
// through the session's prompter in the order they arise; draws come from
// the session's one generator.

/// Empties the timetables and numbers their rows class by class and period
/// by period (appending missing rows), clears the lesson records, and marks
/// the timetable as reset so that scheduling may run.
void resetTimetable(Session& session, ResetMode mode);

/// " 排  课": places every lesson of every assignment. Refused (returns
/// false, nothing written) unless the timetable was reset since the last run.
bool schedule(Session& session);

/// Writes a scheduling run's timetable back in one transaction, after
/// keeping a copy of the database, and marks it as scheduled
/// (`JustScheduled` 1, `TimetableReset` 0), in the database and in the
/// session; the tables then serve the session's next operations.
void saveScheduledTimetable(Session& session, TimetableData&& data,
                            BackupReason reason = BackupReason::Schedule);

/// " 调  课": moves lessons of teachers who would teach two classes at once.
/// Returns the number of clashes found.
int adjustTeacherClashes(Session& session);

/// "场地调课": moves lessons of venue-limited subjects out of over-full periods.
void adjustVenueClashes(Session& session);

} // namespace corvex
