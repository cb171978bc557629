/*
 * Builds the school's description line by line: a title and the week from the global parameters,
 * then one line per stored table (科目 grades, 科目节限 subjects, 老师表 assignments, 固定课 fixed lessons,
 * 场地限制 venue limits), and a last line for the timetable's stage. Each table is walked from its
 * first row to its end with a Table cursor. The grade, subject and venue scans stop at the first
 * row with an empty name, while the assignment scan skips such rows and reads on. The assignment
 * counts come from each row's weekly code, decoded by the WeeklyCode helpers.
 */
#include "SchoolSummary.h"

#include "texts/StoreTexts.h"

#include "GlobalParams.h"
#include "Table.h"

#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"

#include <QSet>

namespace corvex {

using namespace Qt::StringLiterals;

QStringList describeSchool(Database& db, const GlobalParams& params)
{
    QStringList lines;
    lines << texts::summaryTitle;
    lines << texts::summaryWeek.arg(params.DaysPerWeek)
                 .arg(params.PeriodsPerDay)
                 .arg(params.CombinedPlan == 1 ? texts::summaryWithPlan
                                               : texts::summaryWithoutPlan);

    Table grades(db, u"科目"_s);
    QStringList gradeParts;
    int classTotal = 0;
    for (grades.first(); !grades.eof(); grades.next()) {
        const QString name = grades.text(u"年级"_s);
        // Rows after the first nameless one are never read, so a grade stored below an empty row
        // is left out of both the list and the class total.
        if (name.isEmpty())
            break;
        const qint64 classes = grades.integer(u"班数"_s);
        // The sum of 班数 over the listed grades is shown beside ClassCount from the parameters; the
        // two are not compared here.
        classTotal += static_cast<int>(classes);
        gradeParts << texts::summaryGrade.arg(name).arg(classes);
    }
    lines << texts::summaryGrades.arg(gradeParts.size())
                 .arg(classTotal)
                 .arg(params.ClassCount)
                 .arg(gradeParts.join(texts::summaryListSeparator));

    Table subjects(db, u"科目节限"_s);
    QStringList subjectParts;
    for (subjects.first(); !subjects.eof(); subjects.next()) {
        const QString name = subjects.text(u"科目"_s);
        if (name.isEmpty())
            break;
        subjectParts << texts::summarySubject.arg(name)
                            .arg(subjects.integer(u"课节上限"_s))
                            .arg(subjects.integer(u"课节下限"_s));
    }
    lines << texts::summarySubjects.arg(subjectParts.size())
                 .arg(subjectParts.join(texts::summarySubjectSeparator));

    Table plan(db, u"老师表"_s);
    int assignments = 0, withDoubles = 0, withCombined = 0, periods = 0;
    QSet<QString> teachers;
    for (plan.first(); !plan.eof(); plan.next()) {
        const QString teacher = plan.text(u"姓名"_s);
        // Free seed rows have an empty 姓名. Using continue rather than break means an assignment
        // stored after a gap is still counted.
        if (teacher.isEmpty())
            continue;
        ++assignments;
        // The set counts distinct names. For example, one teacher on three rows adds 3 assignments
        // but only 1 teacher.
        teachers.insert(teacher);
        const qint64 code = plan.integer(u"每周信息"_s);
        const PassCounts first = decodeFirstPass(code);
        withDoubles += first.doubles > 0 ? 1 : 0;
        // An assignment counts as combined only when the first pass of its code has combined
        // lessons and a 合作老师 is named.
        withCombined += first.combined > 0 && !plan.text(u"合作老师"_s).isEmpty() ? 1 : 0;
        periods += ExpectedTotal(code);
    }
    lines << texts::summaryPlan.arg(assignments)
                 .arg(teachers.size())
                 .arg(periods)
                 .arg(withDoubles)
                 .arg(withCombined);

    // Row p holds the fixed lessons of period p, whatever its 课节 says:
    // that is where they are written into the timetable from.
    Table fixed(db, u"固定课"_s);
    QStringList fixedParts;
    int period = 0;
    for (fixed.first(); !fixed.eof(); fixed.next()) {
        ++period;
        // Days 1 to 6 are always read, whatever DaysPerWeek says, so a lesson stored for day 6 is
        // listed even in a five-day week.
        for (int d = 1; d <= 6; ++d)
            if (const QString text = fixed.text(DayFieldName(d)).trimmed(); !text.isEmpty())
                fixedParts << texts::summaryFixedLesson.arg(DayFieldName(d)).arg(period).arg(text);
    }
    lines << texts::summaryFixedLessons.arg(
        fixedParts.isEmpty() ? texts::summaryNone : fixedParts.join(texts::summaryListSeparator));

    Table venues(db, u"场地限制"_s);
    QStringList venueParts;
    for (venues.first(); !venues.eof(); venues.next()) {
        // Trimming first means a name made only of spaces also ends the scan.
        const QString subject = venues.text(u"科目"_s).trimmed();
        if (subject.isEmpty())
            break;
        venueParts << texts::summaryVenue.arg(subject).arg(venues.integer(u"最大数"_s));
    }
    lines << texts::summaryVenues.arg(
        venueParts.isEmpty() ? texts::summaryNone : venueParts.join(texts::summaryListSeparator));

    // Only the value 1 selects the reset text; any other value reports the timetable as scheduled.
    lines << texts::summaryTimetable.arg(params.TimetableReset == 1
                                             ? texts::summaryTimetableReset
                                             : texts::summaryTimetableScheduled);
    return lines;
}

} // namespace corvex
