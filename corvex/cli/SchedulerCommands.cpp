/*
 * Registers the command-line commands that clear, fill, optimize, adjust and print the timetable.
 * Each entry pairs a command name and its accepted flags and value options with a function that
 * works on the runner's session, plus its usage text. A command fails by throwing CommandFailed,
 * and a refusal ends the invocation there. The optimize entry reports progress on the error stream
 * while it runs, then prints in full every result list too long for its box, and only after that
 * reports whether the run was refused.
 */
#include "CliRunner.h"
#include "texts/CliTexts.h"

#include "entry/FixedLessons.h"
#include "scheduler/Optimizer.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableQuality.h"
#include "store/Session.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Writes the fixed lessons for the whole school, for one grade, or for one class of a grade; a
// --class of 0 names the whole grade. Writing nothing counts as a failure only when a grade was
// named, so an empty school run stays silent.
void runFixedLessons(CliRunner& r, const Invocation& inv)
{
    const QString grade = inv.options.value(u"--grade"_s);
    // Without --class this is 0, which picks the grade message. For example, --grade 高一 --class 3
    // that writes nothing reports the grade and class 3, while --grade 高一 alone reports only the
    // grade.
    const int classInGrade = inv.intOption(u"--class"_s, 0);
    // The window offers only the grades and classes there are; a name
    // typed here that matches none writes nothing, and says so.
    if (writeFixedLessons(r.session(), grade, classInGrade) == 0 && !grade.isEmpty())
        throw CommandFailed{classInGrade > 0
                                ? texts::fixedLessonsNoClass.arg(grade).arg(classInGrade)
                                : texts::fixedLessonsNoGrade.arg(grade)};
}

} // namespace

void addSchedulerCommands(std::vector<CommandSpec>& list)
{
    list.push_back({.name = u"reset"_s,
                    .flags = {u"--all"_s},
                    .run =
                        [](CliRunner& r, const Invocation& inv) {
                            // Without --all only the timetable is cleared; with it,
                            // ResetMode::Everything is used.
                            resetTimetable(r.session(), inv.has(u"--all"_s) ? ResetMode::Everything
                                                                            : ResetMode::Timetable);
                        },
                    .usage = u"reset [--all]  清空课表（--all：全部清空，只保留年级和班数）"_s});
    list.push_back({.name = u"fixed-lessons"_s,
                    .valueOptions = {u"--grade"_s, u"--class"_s},
                    .run = runFixedLessons,
                    .usage = u"fixed-lessons [--grade 年级 [--class 班]]\n"
                             u"                 把固定课写入课表（默认全校）"_s});
    list.push_back({.name = u"schedule"_s,
                    .run =
                        [](CliRunner& r, const Invocation&) {
                            // A refusal ends the invocation: the commands after
                            // it would work on the old timetable.
                            if (!schedule(r.session()))
                                throw CommandFailed{texts::refusedNotReset};
                        },
                    .usage = u"schedule       自动排课（课表要先清空）"_s});
    list.push_back(
        {.name = u"optimize"_s,
         .flags = {u"--keep"_s},
         .valueOptions = {u"--seconds"_s, u"--seed"_s, u"--max-in-a-row"_s},
         .run =
             [](CliRunner& r, const Invocation& inv) {
                 // Defaults: 10 seconds, seed 1, at most 4 in a row, and placed lessons are not
                 // kept unless --keep is given.
                 OptimizeOptions options;
                 options.keepPlaced = inv.has(u"--keep"_s);
                 options.seconds = inv.intOption(u"--seconds"_s, 10);
                 options.seed = static_cast<quint64>(inv.intOption(u"--seed"_s, 1));
                 options.maxInARow = inv.intOption(u"--max-in-a-row"_s, 4);
                 // Checked before anything runs: zero or negative seconds and a limit below 1 are
                 // refused, while the seed is taken as given.
                 if (options.seconds <= 0 || options.maxInARow < 1)
                     throw CommandFailed{texts::optimizeOptionsPositive};
                 QTextStream& err = r.err();
                 // The callback holds the error stream by reference, which stays valid because
                 // optimize returns before this lambda's scope ends. Each report prints one line
                 // of conflicts, soft penalty and elapsed seconds with two decimals, and every
                 // report returns true.
                 options.progress = [&err](const OptimizeProgress& p) {
                     err << texts::optimizeProgress.arg(p.conflicts)
                                .arg(p.softPenalty)
                                .arg(p.seconds, 0, 'f', 2)
                         << Qt::endl;
                     return true;
                 };
                 const OptimizeResult result = optimize(r.session(), options);
                 // The boxes show the first lines of a long list; here
                 // every line follows.
                 const auto printAll = [&r](const QString& heading, const QStringList& lines) {
                     // A list of optimizeBoxLines lines or fewer prints nothing here, heading
                     // included; only longer lists are written out in full.
                     if (lines.size() <= optimizeBoxLines)
                         return;
                     r.out() << heading << Qt::endl;
                     for (const QString& line : lines)
                         r.out() << line << Qt::endl;
                 };
                 printAll(texts::optimizeAllWarnings, result.warnings);
                 printAll(texts::optimizeAllProblems, result.problems);
                 // Each unplaced lesson is joined with the reason at the same index;
                 // QStringList::value gives an empty string where whyUnplaced has no entry, so a
                 // shorter reason list never reads out of range.
                 QStringList leftOut;
                 for (qsizetype i = 0; i < result.unplaced.size(); ++i)
                     leftOut << result.unplaced[i] + result.whyUnplaced.value(i);
                 printAll(texts::optimizeAllLeftOut, leftOut);
                 printAll(texts::optimizeAllGapTeachers, result.gapTeachers);
                 // The lists are printed before this check, so a refused run still shows them;
                 // nothingToPlace picks the message, otherwise the timetable was not reset.
                 if (!result.ran)
                     throw CommandFailed{result.nothingToPlace ? texts::refusedNothingToPlace
                                                               : texts::refusedNotReset};
             },
         .usage = u"optimize [--keep] [--seconds N] [--seed N] [--max-in-a-row N]\n"
                  u"                 智能排课：一次排好全部课程，没有老师冲突和场地冲突\n"
                  u"                 （--keep：保留现有课表中没有冲突的课）"_s});
    list.push_back(
        {.name = u"adjust"_s,
         .run = [](CliRunner& r, const Invocation&) { adjustTeacherClashes(r.session()); },
         .usage = u"adjust         调课：调整同一老师同时上多节课的冲突"_s});
    list.push_back({.name = u"venue-adjust"_s,
                    .run = [](CliRunner& r, const Invocation&) { adjustVenueClashes(r.session()); },
                    .usage = u"venue-adjust   场地调课：调整超出场地限制的课"_s});
    list.push_back({.name = u"timetable"_s,
                    .run =
                        [](CliRunner& r, const Invocation&) {
                            Session& s = r.session();
                            // Writes each line of the school's class timetables, built from the
                            // database and the session's parameters, to standard output.
                            for (const QString& line : formatClassTimetable(s.db(), s.params()))
                                r.out() << line << Qt::endl;
                        },
                    .usage = u"timetable      输出全校每个班的课表"_s});
    list.push_back({.name = u"outcome"_s,
                    .run =
                        [](CliRunner& r, const Invocation&) {
                            Session& s = r.session();
                            // The timetable is evaluated first, and its quality is then turned
                            // into text lines.
                            for (const QString& line :
                                 describeQuality(evaluateTimetable(s.db(), s.params())))
                                r.out() << line << Qt::endl;
                        },
                    .usage = u"outcome        输出排课结果：缺课、老师冲突、场地冲突"_s});
}

} // namespace corvex
