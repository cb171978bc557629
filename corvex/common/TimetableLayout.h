#pragma once

#include <QString>

namespace corvex {

// Row and column addressing shared by every timetable table. Rows are
// counted from 1 in stored order; nothing checks a row's own 班级 or 课节.

/// Row of class c, period p in 课表, 大课表 and 合班表.
inline int RowOf(int c, int p, int periodsPerDay)
{
    return (c - 1) * periodsPerDay + p;
}

/// Row p of teacher block t in 老师课表 (p = 0 is the block's header row).
inline int TeacherRowOf(int t, int p, int periodsPerDay)
{
    return (t - 1) * (periodsPerDay + 1) + p + 1;
}

/// "星期一" .. "星期日" for days 1 to 7; empty for any other day.
QString DayFieldName(int d);

/// "一班" .. "六班", "日班": the class-number column of day d in 老师课表.
QString DayClassFieldName(int d);

} // namespace corvex
