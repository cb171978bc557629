/*
 * Reads the time-rule rows of 规则 into Rule records and checks the class timetable against them.
 * read first gives each class number a grade name and a number within that grade, walking the
 * grade rows. It then parses each non-blank rule row, setting aside unreadable ones with a
 * message, and expands the row's days and periods into a day×period flag vector. A "全组" row also
 * gathers its subject's teachers from the assignments. classMatches, applies and appliesAt decide
 * whether a row concerns a given lesson; checkTimeRules runs every cell of 课表 through them and
 * counts hard and soft breaks.
 */
#include "TimeRules.h"

#include "texts/SchedulerTexts.h"

#include "TimetableData.h"

#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"
#include "store/RuleTimes.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

const QString kWholeGroup = u"全组"_s;

/// 0 for an empty text, the number for a whole number in 1..highest (no
/// bound when highest is 0), -1 otherwise.
int classNumber(const QString& stored, int highest)
{
    const QString text = plainRuleText(stored);
    if (text.isEmpty())
        return 0;
    const auto n = plainWholeNumber(text);
    // For example, "5" gives 5 when highest is 0 or at least 5, and -1 when highest is 4. Zero,
    // negative and non-numeric texts all give -1.
    if (!n || *n < 1 || (highest > 0 && *n > highest))
        return -1;
    return static_cast<int>(*n);
}

} // namespace

TimeRules TimeRules::read(Database& db, const GlobalParams& params,
                          const std::vector<GradeRow>& grades,
                          const std::vector<AssignmentRow>& assignments)
{
    TimeRules out;
    // Days are clamped to 0..7 and periods to at least 0, so the size of `times` is never
    // negative.
    out.m_days = std::clamp<int>(params.DaysPerWeek, 0, 7);
    out.m_periods = std::max<int>(params.PeriodsPerDay, 0);
    const int classes = params.ClassCount;
    // The vectors are sized classes+1 so they can be indexed by class number from 1; slot 0 stays
    // empty.
    out.m_gradeOf.assign(static_cast<std::size_t>(classes) + 1, QString());
    out.m_numberInGrade.assign(static_cast<std::size_t>(classes) + 1, 0);
    // Classes are numbered consecutively through the grades in row order. With grade A of 3
    // classes and grade B of 2, classes 1–3 are A 1..3 and classes 4–5 are B 1..2.
    int offset = 0;
    for (const GradeRow& g : grades) {
        // The first grade row with an empty name ends the list; later rows are ignored.
        if (g.name.isEmpty())
            break;
        const int size = static_cast<int>(g.column(2));
        // Classes past ClassCount are not recorded, but the offset still advances by the grade's
        // full size.
        for (int k = 1; k <= size && offset + k <= classes; ++k) {
            out.m_gradeOf[static_cast<std::size_t>(offset + k)] = g.name;
            out.m_numberInGrade[static_cast<std::size_t>(offset + k)] = k;
        }
        offset += std::max(size, 0);
    }

    // coalesce turns a NULL 规则 into 1, which makes the row hard.
    SqliteStatement q(db, u"select 编号, 姓名, 科目, 年级, 班, 班级, \"时间（天）\", "
                          u"\"时间（节）\", coalesce(规则, 1) from 规则 order by 编号"_s);
    int row = 0;
    while (q.step()) {
        // The count advances before free rows are skipped, so `row` is the row's place among all
        // rows, free ones included.
        ++row;
        Rule r;
        r.key = q.integer(0);
        r.row = row;
        r.teacher = TrimBlanks(q.text(1));
        r.subject = TrimBlanks(q.text(2));
        r.grade = TrimBlanks(q.text(3));
        const QString inGrade = q.text(4), schoolClass = q.text(5);
        const QString days = TrimBlanks(q.text(6)), periods = TrimBlanks(q.text(7));
        r.hard = q.integer(8) != 0;
        // The 规则 tick alone does not make a row non-free; a row blank in every other column is
        // skipped without a message.
        if (r.teacher.isEmpty() && r.subject.isEmpty() && r.grade.isEmpty() &&
            TrimBlanks(inGrade).isEmpty() && TrimBlanks(schoolClass).isEmpty() && days.isEmpty() &&
            periods.isEmpty())
            continue; // a free row
        const QString label = name(r);
        // The class within a grade has no upper bound here, because grade sizes differ; the school
        // class is bounded by ClassCount.
        r.classInGrade = classNumber(inGrade, 0);
        r.schoolClass = classNumber(schoolClass, classes);
        const RuleTimes dayTimes = parseRuleTimes(days, out.m_days);
        const RuleTimes periodTimes = parseRuleTimes(periods, out.m_periods);
        r.wholeGroup = r.teacher == kWholeGroup;
        // The checks run in this order and each rejected row is reported once, for its first
        // failure only.
        if (!dayTimes.ok) {
            out.m_unreadable << texts::timeRuleBadDays.arg(label, days).arg(out.m_days);
            continue;
        }
        if (!periodTimes.ok) {
            out.m_unreadable << texts::timeRuleBadPeriods.arg(label, periods).arg(out.m_periods);
            continue;
        }
        if (r.classInGrade < 0) {
            out.m_unreadable << texts::timeRuleBadClassInGrade.arg(label, inGrade);
            continue;
        }
        if (r.schoolClass < 0) {
            out.m_unreadable << texts::timeRuleBadSchoolClass.arg(label, schoolClass).arg(classes);
            continue;
        }
        if (r.wholeGroup && r.subject.isEmpty()) {
            out.m_unreadable << texts::timeRuleGroupWithoutSubject.arg(label);
            continue;
        }
        r.times.assign(static_cast<std::size_t>(out.m_days * out.m_periods), 0);
        // An empty list stands for every value. With days "1-5", periods empty and 8 periods, days
        // 1..5 get periods 1..8 set. The flag for day 2, period 3 sits at index (2-1)*8+3-1 = 10.
        const auto every = [](const std::vector<int>& values, int highest) {
            if (!values.empty())
                return values;
            std::vector<int> all;
            for (int v = 1; v <= highest; ++v)
                all.push_back(v);
            return all;
        };
        for (int d : every(dayTimes.values, out.m_days))
            for (int p : every(periodTimes.values, out.m_periods))
                r.times[static_cast<std::size_t>((d - 1) * out.m_periods + p - 1)] = 1;
        // The group holds teachers in the form a cell shows them, partners included, taken from
        // the assignments whose class the row's 年级/班/班级 match. The class number is cut to its low
        // 8 bits before matching.
        if (r.wholeGroup) {
            for (const AssignmentRow& a : assignments) {
                if (a.subject != r.subject || a.teacher.isEmpty())
                    continue;
                const int c = static_cast<quint8>(a.classNumber);
                if (!out.classMatches(r, c))
                    continue;
                r.group.insert(
                    TimetableCell::teacherOf(TimetableCell::compose(a.subject, a.teacher)));
                if (!a.partnerTeacher.isEmpty())
                    r.group.insert(TimetableCell::teacherOf(
                        TimetableCell::compose(a.subject, a.partnerTeacher)));
            }
        }
        out.m_rules.push_back(std::move(r));
    }
    return out;
}

bool TimeRules::classMatches(const Rule& rule, int c) const
{
    // All three narrowings must hold. A class number outside the grade map fails any grade or
    // class-within-grade condition, but passes when both are unset.
    if (rule.schoolClass > 0 && c != rule.schoolClass)
        return false;
    const bool known = c >= 1 && c < static_cast<int>(m_gradeOf.size());
    if (!rule.grade.isEmpty() && (!known || m_gradeOf[static_cast<std::size_t>(c)] != rule.grade))
        return false;
    return rule.classInGrade == 0 ||
           (known && m_numberInGrade[static_cast<std::size_t>(c)] == rule.classInGrade);
}

bool TimeRules::applies(const Rule& rule, int c, const QString& subject,
                        const QString& teacher) const
{
    // A whole-group row skips the class and subject tests entirely; membership of the cell's
    // teacher decides.
    if (rule.wholeGroup)
        return rule.group.contains(teacher);
    if (!classMatches(rule, c))
        return false;
    if (!rule.subject.isEmpty() && rule.subject != subject)
        return false;
    if (rule.teacher.isEmpty())
        return true;
    // The rule's teacher is compared both as written and in cell form composed with the lesson's
    // subject, so either spelling matches.
    return teacher == rule.teacher ||
           teacher == TimetableCell::teacherOf(TimetableCell::compose(subject, rule.teacher));
}

QString TimeRules::classLabel(int c) const
{
    // Classes with no grade name, or outside the map, fall back to the plain numbered label.
    if (c >= 1 && c < static_cast<int>(m_gradeOf.size()) &&
        !m_gradeOf[static_cast<std::size_t>(c)].isEmpty())
        return texts::gradeClass.arg(m_gradeOf[static_cast<std::size_t>(c)],
                                     QString::number(m_numberInGrade[static_cast<std::size_t>(c)]));
    return texts::numberedClass.arg(c);
}

QString TimeRules::name(const Rule& rule)
{
    return texts::timeRuleName.arg(rule.row).arg(rule.key);
}

namespace {

/// The check, with the parts read by `read`.
template <typename Read>
TimeRuleReport checkTimeRules(Database& db, const GlobalParams& params, Read read)
{
    TimeRuleReport report;
    // The grades and assignments are read first, because resolving the rules needs them.
    const TimetableData plan = read(TimetableData::Grades | TimetableData::Assignments);
    const TimeRules rules = TimeRules::read(db, params, plan.grades, plan.assignments);
    // One flag per rule separates rows from lessons: a soft row broken by 3 lessons adds 3 to
    // softBreaks but only 1 to softBroken.
    std::vector<char> broken(rules.rules().size(), 0);
    // Hard and soft rows are counted before the emptiness check, so an empty rule set still
    // reports zero counts without reading the timetable.
    for (const TimeRules::Rule& r : rules.rules())
        ++(r.hard ? report.hardRows : report.softRows);
    if (rules.isEmpty())
        return report;
    const TimetableData data = read(TimetableData::ClassTimetable);
    for (int c = 1; c <= params.ClassCount; ++c)
        for (int d = 1; d <= rules.days(); ++d)
            for (int p = 1; p <= rules.periods(); ++p) {
                const QString* cell = data.timetable.at(c, p, d);
                // at returns null outside the grid; empty cells and fixed activities are never
                // checked.
                if (!cell || cell->isEmpty() || TimetableCell::isFixedActivity(*cell))
                    continue;
                const QString subject = TimetableCell::subjectOf(*cell);
                const QString teacher = TimetableCell::teacherOf(*cell);
                // A lesson is counted once for each rule it breaks, so hardBreaks can exceed the
                // number of lessons.
                for (std::size_t i = 0; i < rules.rules().size(); ++i) {
                    const TimeRules::Rule& r = rules.rules()[i];
                    if (!rules.appliesAt(r, d, p) || !rules.applies(r, c, subject, teacher))
                        continue;
                    if (r.hard) {
                        ++report.hardBreaks;
                        report.hardLessons << texts::timeRuleBrokenLesson.arg(
                            rules.classLabel(c), DayFieldName(d), QString::number(p), *cell,
                            TimeRules::name(r));
                    } else {
                        ++report.softBreaks;
                        broken[i] = 1;
                    }
                }
            }
    report.softBroken = static_cast<int>(std::count(broken.begin(), broken.end(), 1));
    return report;
}

} // namespace

TimeRuleReport checkTimeRules(Database& db, const GlobalParams& params)
{
    // The two entry points differ only in how parts are read: straight from the database here, and
    // through the session's kept tables below.
    return checkTimeRules(db, params, [&](int parts) { return TimetableData(db, params, parts); });
}

TimeRuleReport checkTimeRules(Session& session)
{
    return checkTimeRules(session.db(), session.params(),
                          [&](int parts) { return TimetableData(session, parts); });
}

} // namespace corvex
