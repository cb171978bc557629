/*
 * Scores a stored class timetable and renders it as text. evaluateTimetable copies the grids,
 * subject bands, assignments and venue limits into one TimetableData, then makes separate passes
 * over 课表. The passes compare planned periods with the periods found for each assignment, count
 * teachers and venues in each period, and count the week-shape figures of countWeekShape; the
 * function then copies the time-rule figures from checkTimeRules. describeQuality turns the
 * resulting TimetableQuality into text lines, and formatClassTimetable prints each class's week in
 * padded columns.
 */
#include "TimetableQuality.h"

#include "texts/SchedulerTexts.h"

#include "ScheduleInput.h"
#include "TimeRules.h"
#include "TimetableData.h"

#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"
#include "store/GlobalParams.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// A lesson is a cell that exists, holds text and is not a fixed activity; a null pointer, meaning
// a cell outside the timetable, is never a lesson.
bool isLessonCell(const QString* cell)
{
    return cell && !cell->isEmpty() && !TimetableCell::isFixedActivity(*cell);
}

/// Pads a text with blanks to a width counted in display columns (a Chinese
/// character takes two).
QString pad(const QString& text, int width)
{
    // Example: "数学" counts 4 columns, so padding to 6 adds 2 blanks; text already at or beyond the
    // width gets none, so a long cell pushes the later columns right.
    return text + QString(std::max(0, width - gb2312Length(text)), u' ');
}

} // namespace

namespace {

/// Teacher gaps, class holes and subjects taught twice on a class's day.
void countWeekShape(const TimetableGrid& grid, const GlobalParams& params, TimetableQuality& q)
{
    // Without days or periods there is nothing to count, and days * periods below would size the
    // busy marks to nothing.
    const int days = params.DaysPerWeek, periods = params.PeriodsPerDay;
    if (days <= 0 || periods <= 0)
        return;
    // A combined lesson is one place for its teacher, so busy periods are
    // marked, not counted.
    QHash<QString, std::vector<char>> busy; // teacher: day × period
    // This vector is reused for every class and day: slot p-1 holds the subject of period p, and
    // stays empty for a free cell, a fixed activity or any other cell that is not a lesson.
    std::vector<QString> day(static_cast<std::size_t>(periods));
    for (int c = 1; c <= params.ClassCount; ++c)
        for (int d = 1; d <= days; ++d) {
            int first = 0, last = 0, taken = 0;
            for (int p = 1; p <= periods; ++p) {
                const QString* cell = grid.at(c, p, d);
                QString& subject = day[static_cast<std::size_t>(p - 1)];
                subject.clear();
                if (!cell || cell->isEmpty())
                    continue;
                if (first == 0)
                    first = p;
                last = p;
                ++taken;
                if (!isLessonCell(cell))
                    continue;
                subject = TimetableCell::subjectOf(*cell);
                const QString teacher = TimetableCell::teacherOf(*cell);
                // A lesson without a teacher still shapes the class's day but gives no teacher a
                // busy mark.
                if (teacher.isEmpty())
                    continue;
                std::vector<char>& marks = busy[teacher];
                if (marks.empty())
                    marks.assign(static_cast<std::size_t>(days * periods), 0);
                marks[static_cast<std::size_t>((d - 1) * periods + p - 1)] = 1;
            }
            // Holes span from the first to the last occupied cell, fixed activities included.
            // Example: cells taken at periods 1, 2 and 5 give 5 - 1 + 1 - 3 = 2 holes.
            if (taken > 0)
                q.classHoles += last - first + 1 - taken;
            // Runs of one subject: a run after another of the same subject
            // is the subject again.
            QSet<QString> seen;
            // Example: 数学, 数学, 英语, 数学 counts one repeat, because the second 数学 continues a run and
            // the last one starts a new run after 英语. A free period between two runs does not join
            // them.
            for (int p = 0; p < periods; ++p) {
                const QString& s = day[static_cast<std::size_t>(p)];
                if (s.isEmpty() || (p > 0 && day[static_cast<std::size_t>(p - 1)] == s))
                    continue;
                if (seen.contains(s))
                    ++q.subjectRepeats;
                seen.insert(s);
            }
        }
    // Only teachers named by some lesson cell get an entry, so this is the number of distinct
    // teachers found.
    q.teachers = static_cast<int>(busy.size());
    for (const std::vector<char>& marks : busy)
        for (int d = 0; d < days; ++d) {
            // Gaps are counted per teacher and day like class holes, but across all classes: a
            // teacher busy at periods 2 and 4 of a day, in any classes, has one gap.
            int first = -1, last = -1, taken = 0;
            for (int p = 0; p < periods; ++p)
                if (marks[static_cast<std::size_t>(d * periods + p)]) {
                    if (first < 0)
                        first = p;
                    last = p;
                    ++taken;
                }
            if (taken > 0)
                q.teacherGaps += last - first + 1 - taken;
        }
}

} // namespace

TimetableQuality evaluateTimetable(Database& db, const GlobalParams& params)
{
    // Only the parts read below are loaded; 合班表 comes in with Grids.
    TimetableData data(db, params,
                       TimetableData::Grids | TimetableData::Subjects | TimetableData::Assignments |
                           TimetableData::VenueLimits);
    const TimetableGrid& grid = data.timetable;
    const int days = params.DaysPerWeek;
    const int periods = params.PeriodsPerDay;
    TimetableQuality q;

    for (const AssignmentRow& a : data.assignments) {
        if (a.teacher.isEmpty() || a.subject.isEmpty())
            continue;
        // Example: a code that plans 5 periods, with 6 matching cells, adds 5 placed and 1
        // surplus; with 3 matching cells it adds 3 placed and 2 missing.
        const int expected = ExpectedTotal(a.code);
        int found = 0;
        // Only the assignment's own class is searched, and a cell matches only when both its
        // subject and its teacher equal the assignment's. A class number outside the timetable
        // finds nothing, because at() returns nullptr.
        for (int p = 1; p <= periods; ++p)
            for (int d = 1; d <= days; ++d)
                if (const QString* cell = grid.at(static_cast<int>(a.classNumber), p, d);
                    isLessonCell(cell) && TimetableCell::subjectOf(*cell) == a.subject &&
                    TimetableCell::teacherOf(*cell) == a.teacher)
                    ++found;
        q.plannedPeriods += expected;
        q.placedPeriods += std::min(found, expected);
        q.missingPeriods += std::max(0, expected - found);
        q.surplusPeriods += std::max(0, found - expected);
    }

    for (int d = 1; d <= days; ++d) {
        for (int p = 1; p <= periods; ++p) {
            // A combined-class lesson is one place for its teacher.
            QHash<QString, int> places;
            QHash<QString, bool> combinedSeen;
            for (int c = 1; c <= params.ClassCount; ++c) {
                const QString* cell = grid.at(c, p, d);
                if (!isLessonCell(cell))
                    continue;
                const QString teacher = TimetableCell::teacherOf(*cell);
                if (teacher.isEmpty())
                    continue;
                // A cell that is inside and non-empty in 合班表 is a combined lesson. Only its first
                // class in this period counts toward the teacher's places and the band check, so
                // one lesson given to three classes together is no clash.
                if (!data.combined.isFree(c, p, d) && data.combined.at(c, p, d)) {
                    if (combinedSeen.value(teacher))
                        continue;
                    combinedSeen[teacher] = true;
                }
                ++places[teacher];
                const Limits band = lookUpLimits(data.subjects, TimetableCell::subjectOf(*cell));
                // A band whose first period is 0 sets no limit; otherwise the period must lie
                // within first..last.
                if (band.first != 0 && (p < band.first || p > band.last))
                    ++q.outsideBand;
            }
            // A teacher in three separate classes in one period adds 2 clashes.
            for (int n : places)
                q.teacherClashes += n - 1;
        }
    }

    for (const VenueLimitRow& limit : data.venueLimits) {
        const QString subject = TrimBlanks(limit.subject);
        // The limit rows end at the first blank subject or fixed activity, and rows after it are
        // not checked.
        if (subject.isEmpty() || TimetableCell::isFixedActivity(subject))
            break;
        for (int d = 1; d <= days; ++d) {
            for (int p = 1; p <= periods; ++p) {
                int count = 0;
                for (int c = 1; c <= params.ClassCount; ++c)
                    if (const QString* cell = grid.at(c, p, d);
                        isLessonCell(cell) && TimetableCell::subjectOf(*cell) == subject)
                        ++count;
                // Only the excess counts: 3 classes of a subject whose limit is 2 add 1 clash for
                // that period.
                q.venueClashes += static_cast<int>(std::max<qint64>(0, count - limit.most));
            }
        }
    }
    countWeekShape(grid, params, q);
    // checkTimeRules reads the database itself, not the copy loaded above.
    const TimeRuleReport rules = checkTimeRules(db, params);
    q.hardTimeRows = rules.hardRows;
    q.hardTimeBreaks = rules.hardBreaks;
    q.softTimeRows = rules.softRows;
    q.softTimeBroken = rules.softBroken;
    q.avoidedLessons = rules.softBreaks;
    return q;
}

QStringList describeQuality(const TimetableQuality& q)
{
    // The average gap per teacher prints with one decimal, and as 0.0 when no teacher was found,
    // which avoids a division by zero.
    QStringList lines{
        texts::qualityTitle,
        texts::qualityPeriods.arg(q.plannedPeriods)
            .arg(q.placedPeriods)
            .arg(q.missingPeriods)
            .arg(q.surplusPeriods),
        texts::qualityTeacherClashes.arg(q.teacherClashes),
        texts::qualityVenueClashes.arg(q.venueClashes),
        texts::qualityOutsideBand.arg(q.outsideBand),
        texts::qualityTeacherGaps.arg(q.teacherGaps)
            .arg(q.teachers)
            .arg(q.teachers > 0 ? static_cast<double>(q.teacherGaps) / q.teachers : 0.0, 0, 'f', 1),
        texts::qualityClassHoles.arg(q.classHoles),
        texts::qualitySubjectRepeats.arg(q.subjectRepeats),
    };
    if (q.hardTimeRows > 0)
        lines << texts::qualityHardTimeRules.arg(q.hardTimeRows).arg(q.hardTimeBreaks);
    // Kept rows are all soft rows minus the broken ones: 4 rows with 1 broken shows 3 kept.
    if (q.softTimeRows > 0)
        lines << texts::qualitySoftTimeRules.arg(q.softTimeRows)
                     .arg(q.softTimeRows - q.softTimeBroken)
                     .arg(q.softTimeBroken)
                     .arg(q.avoidedLessons);
    return lines;
}

QStringList formatClassTimetable(Database& db, const GlobalParams& params)
{
    TimetableData data(db, params, TimetableData::Grids | TimetableData::Grades);
    // Class names: the grade of each school-wide class number.
    QStringList names;
    // Grades are read in order up to the first blank name, and each adds as many class names as
    // its column 2 holds, so list index c-1 names school-wide class number c.
    for (const GradeRow& g : data.grades) {
        if (g.name.isEmpty())
            break;
        for (qint64 k = 1; k <= g.column(2); ++k)
            names << texts::gradeClass.arg(g.name, QString::number(k));
    }
    constexpr int width = 12;
    QStringList lines;
    for (int c = 1; c <= params.ClassCount; ++c) {
        // A class number past the named classes is headed with classOutsideGrades.
        lines << texts::timetableClassHeading.arg(c).arg(
            names.value(c - 1, texts::classOutsideGrades));
        QString header = pad(texts::periodColumn, 6);
        for (int d = 1; d <= params.DaysPerWeek; ++d)
            header += pad(DayFieldName(d), width);
        // Trimming drops the blanks padded after the last column.
        lines << header.trimmed();
        for (int p = 1; p <= params.PeriodsPerDay; ++p) {
            QString line = pad(QString::number(p), 6);
            for (int d = 1; d <= params.DaysPerWeek; ++d) {
                // A cell outside the timetable prints as a blank column.
                const QString* cell = data.timetable.at(c, p, d);
                line += pad(cell ? *cell : QString(), width);
            }
            lines << line.trimmed();
        }
        lines << QString();
    }
    return lines;
}

} // namespace corvex
