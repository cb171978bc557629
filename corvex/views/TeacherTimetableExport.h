#pragma once

#include "spreadsheet/WorkbookWriter.h"

#include <QString>

namespace corvex {

class Database;
class Session;
struct GlobalParams;

/// The teacher timetables of 老师课表 as a sheet named "老师课表": a header
/// line per teacher (name, 课节, 星期一 … 星期六), one line per period with
/// the statistics texts in the first column, and a blank line after each
/// teacher. Each block is framed by medium lines: the right edge of every
/// cell from the header to the last period, and the top edge of every
/// cell but the name column from the header to the blank line. A manual
/// page break comes before every `teachersPerPage` + 1-th block (none when
/// it is below 1). The blocks end at the first header row without a name,
/// the empty block that closes the table. Nothing in the database changes.
WorkbookWriter buildTeacherTimetableSheet(Database& db, const GlobalParams& params,
                                          int teachersPerPage);

/// Writes the teacher timetables into `file`. On failure shows the
/// spreadsheet failure message through the session's prompter and returns
/// false; `detail`, when given, then receives the technical reason.
bool exportTeacherTimetables(Session& session, const QString& file, int teachersPerPage,
                             QString* detail = nullptr);

} // namespace corvex
