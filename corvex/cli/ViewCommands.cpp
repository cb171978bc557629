/*
 * Registers the commands that check the timetable, fill in missing lessons, generate teacher
 * timetables and count each teacher's placed and planned lessons. Each entry is a lambda that
 * calls one operation on the runner's session; only supplement prints a report here.
 */
#include "CliRunner.h"
#include "texts/CliTexts.h"

#include "store/Session.h"
#include "views/Supplement.h"
#include "views/TeacherTimetables.h"
#include "views/TimetableCheck.h"

namespace corvex {

using namespace Qt::StringLiterals;

void addViewCommands(std::vector<CommandSpec>& list)
{
    list.push_back({.name = u"check"_s,
                    .run = [](CliRunner& r, const Invocation&) { checkTimetable(r.session()); },
                    .usage = u"check          检查课表：报告多排和错排，少排的课记入“需补课”"_s});
    list.push_back({.name = u"supplement"_s,
                    .run =
                        [](CliRunner& r, const Invocation&) {
                            // The report gives how many entries were taken and how many lessons
                            // were placed, in that order.
                            const SupplementOutcome o = supplementLessons(r.session());
                            r.out()
                                << texts::supplementReport.arg(o.taken).arg(o.placed) << Qt::endl;
                        },
                    .usage = u"supplement     补排课：按“需补课”每条补排一节"_s});
    list.push_back(
        {.name = u"teacher-timetables"_s,
         .run = [](CliRunner& r, const Invocation&) { generateTeacherTimetables(r.session()); },
         .usage = u"teacher-timetables\n"
                  u"                 生成老师课表：姓名生成，再课表生成"_s});
    list.push_back({.name = u"stats-placed"_s,
                    .run = [](CliRunner& r, const Invocation&) { countPlacedLessons(r.session()); },
                    .usage = u"stats-placed   本表统计：每位老师课表中已排的节数"_s});
    list.push_back(
        {.name = u"stats-planned"_s,
         .run = [](CliRunner& r, const Invocation&) { countPlannedLessons(r.session()); },
         .usage = u"stats-planned  原始统计：每位老师任课计划中应上的节数"_s});
}

} // namespace corvex
