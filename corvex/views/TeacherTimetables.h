#pragma once

#include <QStringList>

#include <functional>
#include <vector>

namespace corvex {

class Session;
struct AssignmentRow;

/// Every teacher of the plan once: first the teachers in table order, then
/// the partner teachers; empty names left out. Teacher t owns block t of
/// 老师课表.
QStringList DistinctTeachers(const std::vector<AssignmentRow>& assignments);

// The teacher timetables in 老师课表: one block of PeriodsPerDay + 1 rows
// per teacher (a header row with the name, then one row per period), and an
// empty block after the last teacher. Each operation works in memory and
// writes back in one transaction.

/// "初始化": lays out the blocks with empty names and cells; rows after
/// them are emptied, none is deleted.
void layOutTeacherBlocks(Session& session);

/// "姓名生成": lays out the blocks and writes each teacher's name into the
/// header row of the block (help box first, when help is on).
void generateTeacherNames(Session& session);

/// How far " 课表生成" has come: steps done of the steps in all (one per
/// stage and one per teaching assignment).
using BuildProgress = std::function<void(int done, int total)>;

/// " 课表生成": fills every teacher's block from the class timetable (the
/// lesson as grade + class + " " + subject, and the class number) and marks
/// the teacher timetables as current. Returns the lessons entered.
int buildTeacherTimetables(Session& session, const BuildProgress& progress = {});

/// "姓名生成" then " 课表生成" as one transaction: an error or a kill between
/// them leaves the teacher timetables as they were, never wiped while
/// `xinxi` says they are built. Returns the lessons entered.
int generateTeacherTimetables(Session& session);

/// "本表统计": the lessons in each block, into the name column of period row 2.
void countPlacedLessons(Session& session);

/// "原始统计": the planned periods of each teacher's own assignments, into
/// the name column of period row 3.
void countPlannedLessons(Session& session);

/// The names read back from the header rows, up to the first empty one.
QStringList BlockNames(Session& session);

} // namespace corvex
