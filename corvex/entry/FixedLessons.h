#pragma once

#include <QString>

namespace corvex {

class Session;

/// Numbers the rows of 固定课 1 to `PeriodsPerDay`, appending missing ones;
/// rows after them keep their contents.
void numberFixedLessonRows(Session& session);

/// "确定" of the fixed-lessons window: trims the fixed lessons of every
/// period and writes the non-empty ones into the class timetable of the
/// whole school ("全校" or an empty grade), of a grade, or of one class of a
/// grade (`classInGrade` from 1; 0 for the whole grade). Cells without a
/// fixed lesson keep what they hold. Missing timetable rows are appended
/// with their class and period. Returns the number of classes written.
int writeFixedLessons(Session& session, const QString& grade = {}, int classInGrade = 0);

} // namespace corvex
