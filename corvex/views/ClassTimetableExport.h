#pragma once

#include "spreadsheet/WorkbookWriter.h"

#include <QString>

namespace corvex {

class Database;
class Session;
struct GlobalParams;

// The two spreadsheet layouts of the class timetable 课表, written into a
// sheet named "课表". Neither changes the database.

/// One block per class: a header line (n班级, 课节, 星期一 … 星期六), then one
/// line per period with the grade-and-class name in the first one; a blank
/// line between blocks, and a manual page break before every
/// `classesPerPage` + 1-th block (none when it is below 1). With
/// `subjectOnly` each lesson is cut to its subject (its first 4 bytes).
/// Rows of 课表 that belong to no class (class number 0, or a number below
/// the class being written) are left out rather than added to the last
/// class's block.
WorkbookWriter buildClassTimetableSheet(Database& db, int classesPerPage, bool subjectOnly);

/// One line per class (class n on sheet row 3 + n), every day and period
/// side by side: day d, period p in column 3 + (d − 1) × P + p − 1. Stops
/// at the first row of 课表 whose period is 0.
WorkbookWriter buildMasterTimetableSheet(Database& db, const GlobalParams& params);

/// Writes the class layout into `file`. On failure shows the spreadsheet
/// failure message through the session's prompter and returns false;
/// `detail`, when given, then receives the technical reason.
bool exportClassTimetable(Session& session, const QString& file, int classesPerPage,
                          bool subjectOnly, QString* detail = nullptr);

/// Writes the master layout into `file`; failure as for the class layout.
bool exportMasterTimetable(Session& session, const QString& file, QString* detail = nullptr);

} // namespace corvex
