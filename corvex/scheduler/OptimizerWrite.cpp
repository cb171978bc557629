/*
 * Turns the finished model into output. leaveOutBrokenLessons removes every lesson that still
 * breaks a hard rule and places again what fits. collectResult fills the counts, the list of
 * lessons left out with a reason for each, and the teacher gap lines. writeBack writes the placed
 * units into the timetable, the double and combined grids and their day records. firstLines and
 * wholeList split a long list into the head that is shown and the full text.
 */
#include "Optimizer_p.h"

#include "texts/SchedulerTexts.h"

#include "TimetableData.h"

#include "ScheduleInput.h"

#include "common/TimetableLayout.h"

#include <algorithm>
#include <map>

namespace corvex::optimizer {

namespace {

QString kindName(LessonKind kind)
{
    // Ordinary and FixedDay lessons fall to the default name.
    switch (kind) {
    case LessonKind::Double:
        return texts::doubleLesson;
    case LessonKind::Combined:
        return texts::combinedLesson;
    case LessonKind::Single:
        return texts::singleLesson;
    default:
        return texts::ordinaryLesson;
    }
}

/// A lesson left out as the result lists it, saying what it counts for
/// where that is more than one period.
QString leftOutLine(const TimetableModel& model, const Unit& u)
{
    const Assignment& a = model.assignment(u.owner);
    // A double lesson's line names only the assignment; a combined one that counts in both classes
    // adds the receiving class; any other lesson names its kind.
    if (u.kind == LessonKind::Double)
        return texts::optimizeLeftOutDouble.arg(a.label);
    if (u.kind == LessonKind::Combined && u.plannedPeriods() == 2)
        return texts::optimizeLeftOutCombined.arg(a.label, model.assignment(u.receiver).classLabel);
    return texts::optimizeLeftOutLesson.arg(a.label, kindName(u.kind));
}

/// Days as the records of 大课 and 合班 hold them: decimal digits, in order.
qint64 dayDigits(std::vector<int> days)
{
    // Sorted before the digits are joined: days 3 and 1 give 13. The vector is taken by value, so
    // the caller's order stays.
    std::sort(days.begin(), days.end());
    qint64 info = 0;
    for (int d : days)
        info = info * 10 + d;
    return info;
}

} // namespace

QString firstLines(const QStringList& lines, const QString& countText)
{
    // With listedLines at n, a list of n + 2 lines shows its first n lines and the count text
    // filled with n + 2.
    QStringList shown = lines.mid(0, listedLines);
    if (lines.size() > shown.size())
        shown << countText.arg(lines.size());
    return shown.join(u'\n');
}

QString wholeList(const QStringList& lines)
{
    // Empty exactly when firstLines shows the list whole.
    return lines.size() > listedLines ? lines.join(u'\n') : QString();
}

void leaveOutBrokenLessons(TimetableModel& model)
{
    // Passes repeat until one removes nothing, so the last pass has checked every placed unit
    // against the timetable as it stands.
    for (bool changed = true; changed;) {
        changed = false;
        for (int id = 0; id < model.unitCount(); ++id)
            if (model.breaksARule(id)) {
                model.remove(id);
                changed = true;
            }
    }
    // A lesson taken out may find a place another one left.
    for (int id = 0; id < model.unitCount(); ++id) {
        const Unit& u = model.unit(id);
        if (u.day != 0 || u.impossible)
            continue;
        bool placed = false;
        for (int d = 1; d <= model.days() && !placed; ++d)
            for (int p = u.first; p + u.length - 1 <= u.last && !placed; ++p) {
                if (!model.canStart(u, d, p) || !model.isFreeFor(u, d, p))
                    continue;
                model.place(id, d, p);
                placed = !model.breaksARule(id);
                if (!placed)
                    model.remove(id);
            }
    }
}

QString whyLeftOut(const TimetableModel& model, const Unit& u)
{
    if (u.impossible)
        return texts::whyImpossible;
    // What blocks each start of the week, the first reason that applies.
    enum { Band, FixedDay, TimeRule, ClassFull, TeacherBusy, VenueFull, DayRule, Other, Kinds };
    int counts[Kinds] = {};
    int starts = 0;
    for (int d = 1; d <= model.days(); ++d)
        for (int p = 1; p + u.length - 1 <= model.periods(); ++p) {
            ++starts;
            const int s = model.slot(d, p);
            const auto any = [&](auto&& test) {
                for (int k = 0; k < u.length; ++k)
                    if (test(s + k))
                        return true;
                return false;
            };
            // The checks run in a fixed order and each start counts under the first one that
            // fails; a start that fails none counts as Other.
            int why = Other;
            if (p < u.first || p + u.length - 1 > u.last)
                why = Band;
            else if (u.fixedDay != 0 && u.fixedDay != d)
                why = FixedDay;
            else if (model.timeBlocked(u, d, p))
                why = TimeRule;
            else if (!model.isFreeFor(u, d, p))
                why = ClassFull;
            else if (any([&](int x) {
                         // teacherAt counts fixed lessons too, so a teacher busy with one blocks
                         // the start.
                         for (int i = 0; i < u.nTeachers; ++i)
                             if (model.teacherAt(u.teachers[i], x) > 0)
                                 return true;
                         return false;
                     }))
                why = TeacherBusy;
            else if (any([&](int x) { return model.venueFullFor(u, x); }))
                why = VenueFull;
            else if (!model.dayRuleAllows(u, d))
                why = DayRule;
            ++counts[why];
        }
    const QString* names[Kinds] = {
        &texts::whyBand,        &texts::whyFixedDay,  &texts::whyTimeRule, &texts::whyClassFull,
        &texts::whyTeacherBusy, &texts::whyVenueFull, &texts::whyDayRule,  &texts::whyOther};
    QStringList parts;
    for (int k = 0; k < Kinds; ++k)
        if (counts[k] > 0)
            parts << names[k]->arg(counts[k]);
    // Kinds with no blocked start are left out of the line.
    return texts::whyLeftOut.arg(starts).arg(parts.join(texts::whySeparator));
}

QStringList teacherGapLines(const TimetableModel& model)
{
    // One flag per teacher and day; slot / periods is the zero-based day: with 8 periods, slot 19
    // is day index 2, that is day 3.
    std::vector<char> fixedDay(static_cast<std::size_t>(model.teacherCount() * model.days()), 0);
    for (const FixedLesson& f : model.fixedLessons())
        if (f.teacher >= 0)
            fixedDay[static_cast<std::size_t>(f.teacher * model.days() +
                                              f.slot / model.periods())] = 1;
    QStringList lines;
    for (int t = 0; t < model.teacherCount(); ++t) {
        QStringList days;
        for (int d = 1; d <= model.days(); ++d) {
            if (model.teacherDayGaps(t, d) == 0)
                continue;
            // The free periods listed lie strictly between the first and the last busy period of
            // the day.
            int first = 0, last = 0;
            for (int p = 1; p <= model.periods(); ++p)
                if (model.teacherAt(t, model.slot(d, p)) > 0) {
                    first = first == 0 ? p : first;
                    last = p;
                }
            QStringList free;
            for (int p = first + 1; p < last; ++p)
                if (model.teacherAt(t, model.slot(d, p)) == 0)
                    free << QString::number(p);
            QString day =
                texts::gapTeacherDay.arg(DayFieldName(d), free.join(texts::gapPeriodSeparator));
            // d - 1 matches the zero-based day the flags were set with.
            if (fixedDay[static_cast<std::size_t>(t * model.days() + d - 1)])
                day += texts::gapTeacherFixed;
            days << day;
        }
        if (!days.isEmpty())
            lines << texts::gapTeacherLine.arg(model.teacherName(t),
                                               days.join(texts::gapDaySeparator));
    }
    return lines;
}

void collectResult(const TimetableModel& model, OptimizeResult& result)
{
    // Only kept is zeroed here; moved, the period totals and the lists add to what result already
    // holds.
    result.kept = 0;
    for (const Unit& u : model.units()) {
        if (u.kept) {
            // A kept unit counts as kept at its home cell and as moved anywhere else, never both.
            result.kept += TimetableModel::away(u) ? 0 : 1;
            result.moved += TimetableModel::away(u);
        }
        result.plannedPeriods += u.plannedPeriods();
        // whyUnplaced gets one entry for each entry of unplaced, an empty one here, so the two
        // lists stay in step.
        if (u.day != 0 && model.assignment(u.owner).unrecognised) {
            // Counted as the check will count it: not placed.
            result.unplaced << leftOutLine(model, u) + texts::optimizeUnrecognised;
            result.whyUnplaced << QString();
            continue;
        }
        if (u.day != 0) {
            // Placed periods use plannedPeriods too, so a combined lesson planned by both classes
            // counts 2 in both totals.
            result.placedPeriods += u.plannedPeriods();
            continue;
        }
        result.unplaced << leftOutLine(model, u);
        result.whyUnplaced << whyLeftOut(model, u);
    }
    result.spreadViolations = static_cast<int>(model.costParts().spread);
    result.longRuns = static_cast<int>(model.costParts().runs);
    result.avoidedTimes = static_cast<int>(model.costParts().avoided);
    result.overloadedDays = model.overloadedDays();
    result.teacherGaps = static_cast<int>(model.costParts().teacherGaps);
    result.classHoles = static_cast<int>(model.costParts().classHoles);
    result.sameDayRepeats = static_cast<int>(model.costParts().sameDay);
    result.overMostPerDay = static_cast<int>(model.costParts().overMost);
    result.gapTeachers = teacherGapLines(model);
    result.teachers = 0;
    for (int t = 0; t < model.teacherCount(); ++t)
        result.teachers += model.teacherUnits(t).empty() ? 0 : 1;
}

void writeBack(const TimetableModel& model, TimetableData& data)
{
    // The lessons of the plan are rewritten; fixed cells stay as they are.
    for (const CellPosition& cell : model.lessonCells())
        data.timetable.set(cell.c, cell.p, cell.d, QString());
    // The double and combined grids are cleared over every class, day and period, and both record
    // stores are emptied, before anything is written.
    for (int c = 1; c <= model.classes(); ++c)
        for (int d = 1; d <= model.days(); ++d)
            for (int p = 1; p <= model.periods(); ++p) {
                data.doubles.set(c, p, d, QString());
                data.combined.set(c, p, d, QString());
            }
    data.doubleRecords.clearAll();
    data.combinedRecords.clearAll();

    std::map<int, std::vector<int>> doubleDays, combinedDays; // by assignment
    for (const Unit& u : model.units()) {
        if (u.day == 0)
            continue;
        for (int i = 0; i < u.nClasses; ++i)
            for (int k = 0; k < u.length; ++k) {
                // set takes class, period and day in that order; each period of a unit gets the
                // same text in each of its classes.
                data.timetable.set(u.classes[i], u.period + k, u.day, u.text[i]);
                if (u.kind == LessonKind::Double)
                    data.doubles.set(u.classes[i], u.period + k, u.day, u.text[i]);
                if (u.kind == LessonKind::Combined)
                    data.combined.set(u.classes[i], u.period + k, u.day, u.text[i]);
            }
        if (u.kind == LessonKind::Double)
            doubleDays[u.owner].push_back(u.day);
        // Only combined units that span two classes add to the combined records.
        if (u.kind == LessonKind::Combined && u.nClasses == 2)
            combinedDays[u.owner].push_back(u.day);
    }
    for (const auto& [a, days] : doubleDays) {
        const Assignment& as = model.assignment(a);
        data.doubleRecords.store(as.subject, as.classNumber, dayDigits(days));
    }
    for (const auto& [a, days] : combinedDays) {
        const Assignment& as = model.assignment(a);
        int partner = 0;
        // The partner is the second class of the assignment's two-class units; when there are
        // several, the last one listed wins.
        for (int id : as.units)
            if (model.unit(id).nClasses == 2)
                partner = model.unit(id).classes[1];
        // Each record keys on subject and class, with the partner for a combined lesson, and holds
        // the sorted days as digits.
        data.combinedRecords.store(as.subject, CombinedClassCode(as.classNumber, partner),
                                   dayDigits(days));
    }
}

} // namespace corvex::optimizer
