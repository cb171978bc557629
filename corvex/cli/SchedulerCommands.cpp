#include "CliRunner.h"

#include "entry/FixedLessons.h"
#include "scheduler/Optimizer.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableQuality.h"
#include "store/Session.h"

namespace corvex {

using namespace Qt::StringLiterals;

void AddSchedulerCommands(std::vector<CommandSpec>& list)
{
    list.push_back({u"reset"_s, 0, {u"--all"_s}, {},
                    [](CliRunner& r, const Invocation& inv) {
                        ResetTimetable(r.session(), inv.has(u"--all"_s) ? ResetMode::Everything
                                                                       : ResetMode::Timetable);
                    },
                    u"reset [--all]  清空课表（--all：全部清空，只保留年级和班数）"_s});
    list.push_back({u"fixed-lessons"_s, 0, {}, {u"--grade"_s, u"--class"_s},
                    [](CliRunner& r, const Invocation& inv) {
                        WriteFixedLessons(r.session(), inv.options.value(u"--grade"_s),
                                          inv.intOption(u"--class"_s, 0));
                    },
                    u"fixed-lessons [--grade 年级 [--class 班]]\n"
                    u"                 把固定课写入课表（默认全校）"_s});
    list.push_back({u"schedule"_s, 0, {}, {},
                    [](CliRunner& r, const Invocation&) { Schedule(r.session()); },
                    u"schedule       自动排课（课表要先清空）"_s});
    list.push_back(
        {u"optimize"_s, 0, {u"--keep"_s}, {u"--seconds"_s, u"--seed"_s, u"--max-in-a-row"_s},
         [](CliRunner& r, const Invocation& inv) {
             OptimizeOptions options;
             options.keepPlaced = inv.has(u"--keep"_s);
             options.seconds = inv.intOption(u"--seconds"_s, 10);
             options.seed = static_cast<quint64>(inv.intOption(u"--seed"_s, 1));
             options.maxInARow = inv.intOption(u"--max-in-a-row"_s, 4);
             if (options.seconds <= 0 || options.maxInARow < 1)
                 throw CommandFailed{u"--seconds 和 --max-in-a-row 必须是正整数"_s};
             QTextStream& err = r.err();
             options.progress = [&err](const OptimizeProgress& p) {
                 err << u"智能排课：冲突%1处，软约束%2分，已用%3秒"_s.arg(p.conflicts)
                            .arg(p.softPenalty)
                            .arg(p.seconds, 0, 'f', 2)
                     << Qt::endl;
                 return true;
             };
             Optimize(r.session(), options);
         },
         u"optimize [--keep] [--seconds N] [--seed N] [--max-in-a-row N]\n"
         u"                 智能排课：一次排好全部课程，没有老师冲突和场地冲突\n"
         u"                 （--keep：保留现有课表中没有冲突的课）"_s});
    list.push_back({u"adjust"_s, 0, {}, {},
                    [](CliRunner& r, const Invocation&) { AdjustTeacherClashes(r.session()); },
                    u"adjust         调课：调整同一老师同时上多节课的冲突"_s});
    list.push_back({u"venue-adjust"_s, 0, {}, {},
                    [](CliRunner& r, const Invocation&) { AdjustVenueClashes(r.session()); },
                    u"venue-adjust   场地调课：调整超出场地限制的课"_s});
    list.push_back({u"timetable"_s, 0, {}, {},
                    [](CliRunner& r, const Invocation&) {
                        Session& s = r.session();
                        for (const QString& line : FormatClassTimetable(s.db(), s.params()))
                            r.out() << line << Qt::endl;
                    },
                    u"timetable      输出全校每个班的课表"_s});
    list.push_back({u"outcome"_s, 0, {}, {},
                    [](CliRunner& r, const Invocation&) {
                        Session& s = r.session();
                        for (const QString& line :
                             DescribeQuality(EvaluateTimetable(s.db(), s.params())))
                            r.out() << line << Qt::endl;
                    },
                    u"outcome        输出排课结果：缺课、老师冲突、场地冲突"_s});
}

} // namespace corvex
