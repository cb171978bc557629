#pragma once

#include <QtGlobal>

namespace corvex {

class Database;

/// The size and make-up of a generated school.
struct SchoolShape {
    int classes = 60;
    int days = 6;
    int periods = 8;
    quint64 seed = 1;
    /// A fuller school: every fourth class has no free period left (a
    /// supervised study subject 自习 fills it), teachers teach one to three
    /// classes and several subjects (语文 with 自习, 音乐 and 美术; 数学 with
    /// 信息; 政治 with 历史; 地理 with 生物), the busiest up to about three
    /// quarters of the week.
    bool dense = false;
};

/// Fills a freshly seeded database with a school of the given shape, made
/// like a real secondary school: six grades (fewer for small schools),
/// thirteen subjects with period bands, about forty periods a week per
/// class in a week of six days of eight periods (fewer in a shorter week,
/// so that the plan can always be met) with double lessons (语文, 物理),
/// single lessons (数学), combined
/// 体育 lessons for pairs of classes in every other grade, teachers who
/// each teach one subject in two to four classes of a grade, a class
/// meeting on Friday's last period already in the timetable, and a venue
/// limit for 体育 (`SchoolShape::dense` makes a fuller school). The
/// timetables are numbered as after a reset. The same
/// shape and seed always give the same school.
void writeGeneratedSchool(Database& db, const SchoolShape& shape);

} // namespace corvex
