#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>

namespace corvex {

/// The pictures of the main window, drawn by the program itself: the
/// school-timetable scene on the right and the buttons' icons.

/// A timetable sheet with coloured lessons, a clock and a pencil on a
/// light background, with room at the top for the title.
QPixmap schoolPicture(const QSize& size);

enum class ButtonArt {
    Information,      // 基本信息
    FixedLessons,     // 固定课
    Subjects,         // 科目
    Grades,           // 年级
    Assignments,      // 任课
    VenueLimits,      // 场地限制
    Schedule,         // 排课
    Adjust,           // 调课
    VenueAdjust,      // 场地调课
    TeacherTimetable, // 老师课表
    Timetable,        // 课表
    Optimize,         // a further scheduling operation
    Restore,          // 恢复备份
};

/// A 32-pixel icon for a bitmap button.
QIcon buttonIcon(ButtonArt art);

} // namespace corvex
