/*
 * Registers the commands that place or remove a single lesson in a class timetable cell, and those
 * that print timetables to PDF. Cell arguments are parsed and range-checked against the session's
 * parameters before any change. Place accepts either a fixed activity or a "subject teacher" pair
 * and turns the outcome of the placement into a success line or a failure. The print entries hand
 * off to the print functions and are marked as painting.
 */
#include "CliRunner.h"
#include "PrintCommands.h"
#include "texts/CliTexts.h"
#include "texts/ViewTexts.h"

#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "views/ManualPlacement.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// A cell named on the command line: class, day and period.
struct CellArgs {
    // All three are counted from 1 once wholeNumber has checked them.
    int c = 0;
    int d = 0;
    int p = 0;
};

// Trims and parses the text; it refuses anything that is not a number, below 1 or above most. For
// example, with most 7, " 3 " gives 3, and both "0" and "8" are refused. The limit shown in the
// message is never negative.
int wholeNumber(const QString& text, const QString& what, int most)
{
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok || n < 1 || n > most)
        throw CommandFailed{texts::cellArgumentRange.arg(what).arg(std::max(most, 0)).arg(text)};
    return n;
}

CellArgs cellArgs(Session& s, const Invocation& inv)
{
    const GlobalParams& params = s.params();
    // The arguments are checked in the order class, day, period, so the first bad one is reported.
    // The day limit is capped at 7 even when DaysPerWeek is larger.
    return {wholeNumber(inv.args.value(0), texts::cellArgumentClass, params.ClassCount),
            wholeNumber(inv.args.value(1), texts::cellArgumentDay,
                        std::min<int>(params.DaysPerWeek, 7)),
            wholeNumber(inv.args.value(2), texts::cellArgumentPeriod, params.PeriodsPerDay)};
}

/// The message the refusal showed, for the failure line.
QString refusalText(CellOutcome outcome, bool fixed, const QString& teacher)
{
    // An occupied cell gets a different text for a fixed activity than for a lesson. The
    // non-refusal outcomes give an empty string.
    switch (outcome) {
    case CellOutcome::Occupied:
        return fixed ? texts::manualFixedOccupied : texts::manualPlaceOccupied;
    case CellOutcome::TeacherBusy:
        return texts::manualTeacherBusy;
    case CellOutcome::NoTeacherBlock:
        return texts::manualNoTeacherBlock.arg(teacher);
    case CellOutcome::NoLesson:
        return texts::manualNoLesson;
    case CellOutcome::Changed:
    case CellOutcome::Viewed:
    case CellOutcome::Unchanged:
        break;
    }
    return {};
}

void runPlace(CliRunner& r, const Invocation& inv)
{
    Session& s = r.session();
    const CellArgs at = cellArgs(s, inv);
    const QString lesson = inv.args.value(3).trimmed();
    // A fixed activity is placed under its whole name and is not split into subject and teacher.
    const bool fixed = TimetableCell::isFixedActivity(lesson);
    QString subject, teacher;
    if (!fixed) {
        // Splits at the first space: "语文 张三" gives subject 语文 and teacher 张三. With no space, blank
        // is -1, so the subject is empty and the lesson is refused. A teacher part that still
        // contains a space, such as "张 三", is refused too.
        const qsizetype blank = lesson.indexOf(u' ');
        subject = lesson.left(std::max<qsizetype>(blank, 0)).trimmed();
        teacher = blank < 0 ? QString() : lesson.mid(blank + 1).trimmed();
        if (subject.isEmpty() || teacher.isEmpty() || teacher.contains(u' '))
            throw CommandFailed{texts::lessonArgument.arg(inv.args.value(3))};
    }
    const CellOutcome outcome = fixed ? placeFixedActivity(s, at.c, at.d, at.p, lesson)
                                      : placeLesson(s, at.c, at.d, at.p, subject, teacher);
    const QString day = DayFieldName(at.d);
    // Unchanged is reported as a cell outside the timetable; every other outcome except Changed is
    // a refusal with its own text.
    if (outcome == CellOutcome::Unchanged)
        throw CommandFailed{texts::cellNotInTimetable.arg(at.c).arg(day).arg(at.p)};
    if (outcome != CellOutcome::Changed)
        throw CommandFailed{texts::cellRefused.arg(refusalText(outcome, fixed, teacher))};
    // A lesson is echoed in the composed subject-and-teacher form; a fixed activity is echoed as
    // typed.
    r.out() << texts::lessonPlaced.arg(at.c).arg(day).arg(at.p).arg(
                   fixed ? lesson : TimetableCell::compose(subject, teacher))
            << Qt::endl;
}

void runUnplace(CliRunner& r, const Invocation& inv)
{
    Session& s = r.session();
    const CellArgs at = cellArgs(s, inv);
    QString removed;
    // removed receives the text of the removed lesson. Any outcome other than Changed is reported
    // as an already empty cell and does not fail the command.
    const CellOutcome outcome = removeLesson(s, at.c, at.d, at.p, &removed);
    const QString day = DayFieldName(at.d);
    if (outcome == CellOutcome::Changed)
        r.out() << texts::lessonRemoved.arg(at.c).arg(day).arg(at.p).arg(removed) << Qt::endl;
    else
        r.out() << texts::cellAlreadyEmpty.arg(at.c).arg(day).arg(at.p) << Qt::endl;
}

} // namespace

void addTimetableCommands(std::vector<CommandSpec>& list)
{
    // positional is the number of arguments a command takes: four for place (class, day, period,
    // lesson), three for unplace, one file for each print.
    list.push_back({.name = u"place"_s,
                    .positional = 4,
                    .run = runPlace,
                    .usage =
                        u"place 班级 星期 课节 \"科目 老师\"\n"
                        u"                 手动排课：把一节课排进空着的一节，老师课表同时改好；\n"
                        u"                 也可以排固定课“班会”“卫生”“劳动”"_s});
    list.push_back({.name = u"unplace"_s,
                    .positional = 3,
                    .run = runUnplace,
                    .usage = u"unplace 班级 星期 课节\n"
                             u"                 手动删除一节课，老师课表同时改好"_s});
    // The print commands are marked paints = true and run the functions from PrintCommands.
    list.push_back({.name = u"print-class"_s,
                    .positional = 1,
                    .valueOptions = {u"--per-page"_s},
                    .run = runPrintClasses,
                    .usage = u"print-class 文件.pdf [--per-page N]\n"
                             u"                 把班级课表打印成 PDF，每页 N 个班（默认 3）"_s,
                    .paints = true});
    list.push_back({.name = u"print-teachers"_s,
                    .positional = 1,
                    .valueOptions = {u"--per-page"_s},
                    .run = runPrintTeachers,
                    .usage = u"print-teachers 文件.pdf [--per-page N]\n"
                             u"                 把老师课表打印成 PDF，每页 N 个老师（默认 3）"_s,
                    .paints = true});
    list.push_back({.name = u"print-master"_s,
                    .positional = 1,
                    .run = runPrintMaster,
                    .usage = u"print-master 文件.pdf\n"
                             u"                 把总课表打印成 PDF（A3 横向）"_s,
                    .paints = true});
}

} // namespace corvex
