/*
 * Places each assignment's lessons into the class timetable grid by random draws. firstPass walks
 * the subjects in firstPassOrder; for each matching assignment it decodes the code into counts and
 * places double lessons, then combined-class lessons, then drawn single lessons, then fixed-day
 * ones. secondPass walks the grades and places the ordinary lessons, after reloading into the day
 * list the days that doubles and combined lessons already took from their records. The methods
 * share m_days (D1..D6, index 0 unused), m_found, m_total, m_attempts and the current assignment
 * set by setAssignment. Random loops are bounded by RepeatGuard, whose BoundReached each placing
 * method catches, leaving that lesson unplaced.
 */
#include "AutomaticPlacement.h"

#include "texts/SchedulerTexts.h"

#include "common/Prompter.h"
#include "common/RandomGenerator.h"
#include "common/TimetableCell.h"
#include "common/WeeklyCode.h"
#include "store/GlobalParams.h"

#include <algorithm>
#include <cstdlib>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// Counts the repetitions of one loop and raises BoundReached past the bound.
class RepeatGuard
{
public:
    void next()
    {
        // The throw comes on call RepeatBound + 1; each guard is a local, so the bound holds per
        // loop, not per run.
        if (++m_count > AutomaticPlacement::RepeatBound)
            throw AutomaticPlacement::BoundReached{};
    }

private:
    int m_count = 0;
};

bool allDifferent(const AutomaticPlacement::DayList& d, int n)
{
    // Compares D1..Dn pairwise; index 0 is never looked at.
    for (int i = 1; i <= n; ++i)
        for (int j = i + 1; j <= n; ++j)
            if (d[static_cast<std::size_t>(i)] == d[static_cast<std::size_t>(j)])
                return false;
    return true;
}

// Three different days of which at most one pair is adjacent.
bool threeDaysSpread(const AutomaticPlacement::DayList& d)
{
    const auto apart = [&](int a, int b) {
        return std::abs(d[static_cast<std::size_t>(a)] - d[static_cast<std::size_t>(b)]) >= 2;
    };
    const auto differ = [&](int a, int b) {
        return d[static_cast<std::size_t>(a)] != d[static_cast<std::size_t>(b)];
    };
    // All three days differ and at most one pair may be adjacent: 1,2,4 passes (only 1–2
    // adjacent), 1,2,3 fails.
    return (differ(1, 2) && apart(1, 3) && apart(2, 3)) ||
           (differ(1, 3) && apart(1, 2) && apart(2, 3)) ||
           (differ(2, 3) && apart(1, 2) && apart(1, 3));
}

} // namespace

AutomaticPlacement::AutomaticPlacement(TimetableData& data, const GlobalParams& params,
                                       RandomGenerator& random, Prompter& prompter)
    : m_data(data), m_params(params), m_random(random), m_prompter(prompter)
{
}

int AutomaticPlacement::draw(int a, int b)
{
    return m_random.RandomBetween(a, b);
}

QString AutomaticPlacement::lesson(const QString& teacher) const
{
    return TimetableCell::compose(m_subject, teacher);
}

void AutomaticPlacement::setAssignment(const AssignmentRow& a, Limits limits)
{
    m_subject = a.subject;
    m_teacher = a.teacher;
    m_partnerTeacher = a.partnerTeacher;
    // Class numbers are narrowed to quint8 and kept so for the grid and record lookups.
    m_class = static_cast<quint8>(a.classNumber);
    m_partner = static_cast<quint8>(a.partnerClass);
    m_first = limits.first;
    m_last = limits.last;
}

// ---------------------------------------------------------------- passes

void AutomaticPlacement::firstPass()
{
    const SubjectList list = readSubjectList(m_data.subjects);
    const std::vector<SubjectEntry> order = firstPassOrder(list);
    const int teacherCount = countTeacherRows(m_data.assignments);
    const int rows = static_cast<int>(m_data.assignments.size());
    // As many entries as there are named subjects; entries beyond the list
    // have no name and match no assignment.
    for (int s = 0; s < list.subjectCount && s < static_cast<int>(order.size()); ++s) {
        const QString& subject = order[static_cast<std::size_t>(s)].name;
        const Limits limits = lookUpLimits(m_data.subjects, subject);
        // Scans no further than both the teacher row count and the vector; a row with no subject
        // ends the scan early.
        for (int r = 1; r <= teacherCount && r <= rows; ++r) {
            const AssignmentRow& a = m_data.assignments[static_cast<std::size_t>(r - 1)];
            if (a.subject.isEmpty())
                break;
            if (a.subject == subject) {
                setAssignment(a, limits);
                processFirstPass(a);
            }
        }
    }
}

void AutomaticPlacement::processFirstPass(const AssignmentRow& a)
{
    // Starts from zeros, then copies at most six fixed days into D1..D6.
    m_days.fill(0);
    const PassCounts counts = decodeFirstPass(a.code);
    for (std::size_t i = 0; i < counts.fixedDays.size() && i < 6; ++i)
        m_days[i + 1] = counts.fixedDays[i];
    m_attempts = 0;
    // m_total selects the rule in PickSpreadDays and SpreadRule; it is the full count for doubles
    // and combined lessons, and is reset to the single count before singles are placed.
    m_total = counts.total();
    if (counts.doubles > 0)
        PlaceDoubleLessons(counts.doubles);
    if (counts.combined > 0)
        PlaceCombinedLessons(counts.doubles, counts.combined);
    if (counts.single > 0) {
        m_total = counts.single;
        PlaceSingles(counts.single, true);
    }
    if (!counts.fixedDays.empty()) {
        m_total = static_cast<int>(counts.fixedDays.size());
        // With drawDays false, PlaceSingles uses whatever days are in m_days at this point.
        PlaceSingles(m_total, false);
    }
}

void AutomaticPlacement::secondPass()
{
    const SubjectList list = readSubjectList(m_data.subjects);
    const int teacherCount = countTeacherRows(m_data.assignments);
    const int rows = static_cast<int>(m_data.assignments.size());
    for (const GradeRow& grade : m_data.grades) {
        // A grade without a name ends the list of grades.
        if (grade.name.isEmpty())
            break;
        for (const GradeSubject& gs : secondPassOrder(list, grade)) {
            const Limits limits = lookUpLimits(m_data.subjects, gs.name);
            for (int r = 1; r <= teacherCount && r <= rows; ++r) {
                const AssignmentRow& a = m_data.assignments[static_cast<std::size_t>(r - 1)];
                if (a.subject == gs.name && a.grade == grade.name) {
                    setAssignment(a, limits);
                    processSecondPass(a);
                }
            }
        }
    }
}

void AutomaticPlacement::processSecondPass(const AssignmentRow& a)
{
    m_days.fill(0);
    const PassCounts counts = decodeSecondPass(a.code);
    m_total = counts.total();
    m_attempts = 0;
    // Only 1 to 6 ordinary lessons are placed; other counts leave the assignment untouched.
    if (counts.ordinary >= 1 && counts.ordinary <= 6) {
        loadTakenDays(counts.ordinary, counts.doubles, counts.combined);
        PlaceSingles(counts.ordinary, true);
    }
}

void AutomaticPlacement::shiftDays(int places)
{
    for (int k = 0; k < places; ++k) {
        // Moves D1..D5 to D2..D6 and empties D1, losing D6: [3,5,0,…] shifted once gives
        // [0,3,5,…].
        for (int i = 6; i >= 2; --i)
            m_days[static_cast<std::size_t>(i)] = m_days[static_cast<std::size_t>(i - 1)];
        m_days[1] = 0;
    }
}

void AutomaticPlacement::loadTakenDays(int ordinary, int doubles, int combined)
{
    for (int i = 1; i <= 5; ++i)
        m_days[static_cast<std::size_t>(i)] = 0;
    // Puts the decimal digits of info into D1..Dcount: info 24 with count 2 gives D1=2, D2=4;
    // missing digits give 0.
    const auto putDigits = [&](qint64 info, int count) {
        const QString digits = QString::number(info);
        for (int i = 1; i <= count && i <= 6; ++i)
            m_days[static_cast<std::size_t>(i)] =
                i <= digits.size() ? digits[i - 1].digitValue() : 0;
    };
    if (doubles > 0) {
        qint64 info = 0;
        for (const auto& row : m_data.doubleRecords.rows())
            if (row.subject == m_subject && row.classCode == m_class) {
                info = row.info;
                break;
            }
        putDigits(info, doubles);
    }
    // Makes room for the combined days before their digits go in; the last shift frees
    // D1..Dordinary for the new days. Example: double 3, combined 5, two ordinary gives [0,0,5,3],
    // so with m_total 4 SpreadRule's allDifferent keeps new days off 5 and 3.
    shiftDays(combined);
    if (combined > 0) {
        qint64 info = 0;
        for (const auto& row : m_data.combinedRecords.rows())
            if (row.subject == m_subject && combinedCodeHasClass(row.classCode, m_class)) {
                info = row.info;
                break;
            }
        putDigits(info, combined);
    }
    shiftDays(ordinary);
}

// ---------------------------------------------------------------- days

bool AutomaticPlacement::SpreadRule(int t) const
{
    const auto& d = m_days;
    switch (t) {
    case 1:
        // One lesson needs only a drawn day inside the week.
        return d[1] != 0 && d[1] <= m_params.DaysPerWeek;
    case 2:
        // m_attempts is counted by PlaceSingles; after more than ten tries two days need only
        // differ, not stand two apart.
        if (m_attempts > 10)
            return d[1] != d[2];
        return d[1] != d[2] && std::abs(d[1] - d[2]) >= 2;
    case 3:
        return threeDaysSpread(d);
    case 4:
        return allDifferent(d, 4);
    case 5:
        return allDifferent(d, 5);
    default:
        return false;
    }
}

void AutomaticPlacement::PickOrdinaryDays(int n)
{
    const int w = m_params.DaysPerWeek;
    RepeatGuard guard;
    // Draws only the first n days but checks the rule for m_total, so days loaded behind them take
    // part in the check.
    if (n >= 1 && n <= 4) {
        do {
            guard.next();
            for (int i = 1; i <= n; ++i)
                m_days[static_cast<std::size_t>(i)] = draw(1, w);
        } while (!SpreadRule(m_total));
    } else if (n == 5) {
        do {
            guard.next();
            for (int i = 1; i <= 5; ++i)
                m_days[static_cast<std::size_t>(i)] = w == 5 ? i : draw(1, w);
        } while (!SpreadRule(m_total));
    } else if (n == 6) {
        // Six lessons take every day 1..6 without any check.
        for (int i = 1; i <= 6; ++i)
            m_days[static_cast<std::size_t>(i)] = i;
    }
}

void AutomaticPlacement::PickSpreadDays(int n)
{
    const int w = m_params.DaysPerWeek;
    RepeatGuard guard;
    const auto drawDays = [&](int count) {
        for (int i = 1; i <= count; ++i)
            m_days[static_cast<std::size_t>(i)] = draw(1, w);
    };
    const auto rotateRight = [&](int length, int times) {
        for (int k = 0; k < times; ++k) {
            const int last = m_days[static_cast<std::size_t>(length)];
            for (int i = length; i >= 2; --i)
                m_days[static_cast<std::size_t>(i)] = m_days[static_cast<std::size_t>(i - 1)];
            m_days[1] = last;
        }
    };
    // Unlike PickOrdinaryDays, the rule here follows n, and two days must always be at least two
    // apart.
    switch (n) {
    case 1:
        m_days[1] = draw(1, w);
        break;
    case 2:
        do {
            guard.next();
            drawDays(2);
        } while (std::abs(m_days[1] - m_days[2]) < 2);
        break;
    case 3:
        do {
            guard.next();
            drawDays(3);
        } while (!threeDaysSpread(m_days));
        break;
    case 4:
        do {
            guard.next();
            drawDays(4);
        } while (!allDifferent(m_days, 4));
        break;
    case 5:
        if (w == 5) {
            for (int i = 1; i <= 5; ++i)
                m_days[static_cast<std::size_t>(i)] = i;
            // Rotation by the drawn count: 2 turns 1,2,3,4,5 into 4,5,1,2,3.
            rotateRight(5, draw(1, 5));
        } else if (w == 6) {
            // Every day but x is shifted in at D1, so with x=3, D1..D5 end as 6,5,4,2,1.
            const int x = draw(1, 6);
            for (int day = 1; day <= 6; ++day) {
                if (day == x)
                    continue;
                shiftDays(1);
                m_days[1] = day;
            }
        }
        break;
    case 6:
        if (w == 6) {
            for (int i = 1; i <= 6; ++i)
                m_days[static_cast<std::size_t>(i)] = i;
            rotateRight(6, draw(1, 6));
        }
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- single lessons

bool AutomaticPlacement::FindFreePeriods(int n)
{
    const TimetableGrid& grid = m_data.timetable;
    // For one or two lessons each day takes its earliest free period from m_first to m_last; there
    // is no randomness here.
    if (n == 1 || n == 2) {
        for (int i = 1; i <= n; ++i) {
            const int d = m_days[static_cast<std::size_t>(i)];
            bool found = false;
            for (int p = m_first; p <= m_last; ++p) {
                if (grid.isFree(m_class, p, d)) {
                    m_found[static_cast<std::size_t>(i)] = p;
                    found = true;
                    break;
                }
            }
            if (!found)
                return false;
        }
        return true;
    }
    // For three or more, up to 20 draws of all n periods together; m_found keeps the last draw
    // even when it fails.
    for (int attempt = 0; attempt < 20; ++attempt) {
        bool allFree = true;
        for (int i = 1; i <= n; ++i) {
            const int p = draw(m_first, m_last);
            m_found[static_cast<std::size_t>(i)] = p;
            if (!grid.isFree(m_class, p, m_days[static_cast<std::size_t>(i)]))
                allFree = false;
        }
        if (allFree)
            return true;
    }
    return false;
}

void AutomaticPlacement::PlaceSingles(int n, bool drawDays)
{
    if (n < 1 || n > 6)
        return;
    // m_attempts is not reset here, so tries already counted for the assignment count against this
    // limit.
    const int limit = n <= 2 ? 20 : 15;
    bool placed = false;
    try {
        do {
            m_found.fill(0);
            if (drawDays)
                PickOrdinaryDays(n);
            placed = FindFreePeriods(n);
            for (int i = 1; i <= n && placed; ++i)
                placed = m_data.timetable.rowOf(m_class, m_found[static_cast<std::size_t>(i)]) > 0;
            ++m_attempts;
        } while (!placed && m_attempts < limit);
    } catch (const BoundReached&) {
        // A loop that hit its bound writes nothing for these lessons.
        return;
    }
    if (!placed)
        return;
    for (int i = 1; i <= n; ++i)
        WriteLesson(m_found[static_cast<std::size_t>(i)], m_days[static_cast<std::size_t>(i)],
                    m_teacher, m_class);
}

void AutomaticPlacement::WriteLesson(int p, int d, const QString& teacher, int c)
{
    TimetableGrid& grid = m_data.timetable;
    const QString* cell = grid.at(c, p, d);
    if (!cell)
        return; // outside the timetable: never written
    // An occupied cell is reported through the prompter, but set() below still overwrites it.
    if (!cell->isEmpty())
        m_prompter.error(
            texts::cellNotEmpty.arg(QString::number(grid.rowOf(c, p)), m_subject, teacher));
    grid.set(c, p, d, lesson(teacher));
}

// ---------------------------------------------------------------- double lessons

int AutomaticPlacement::FindDoublePair(int d)
{
    const TimetableGrid& grid = m_data.timetable;
    RepeatGuard tries;
    int counted = 0;
    for (;;) {
        tries.next();
        const int p = draw(m_first, m_last);
        int q = 0;
        RepeatGuard redraws;
        // Redraws until q is next to p; if m_first equals m_last this can never hold and the guard
        // throws.
        do {
            redraws.next();
            q = draw(m_first, m_last);
        } while (std::abs(q - p) != 1);
        if (!grid.isFree(m_class, p, d))
            continue; // an occupied first period does not count as a try
        ++counted;
        if (grid.isFree(m_class, q, d))
            return std::min(p, q);
        // Returns 0 after ten tries that had a free p but an occupied q.
        if (counted >= 10)
            return 0;
    }
}

void AutomaticPlacement::PlaceDoubleLessons(int b)
{
    // More than three double lessons: the first three are placed as three.
    b = std::min(b, 3);
    const QString text = lesson(m_teacher);
    const auto write = [&](const std::vector<std::pair<int, int>>& pairs) {
        for (const auto& [p, d] : pairs) {
            WriteLesson(p, d, m_teacher, m_class);
            WriteLesson(p + 1, d, m_teacher, m_class);
        }
        qint64 info = 0;
        // Packs the days as decimal digits in pair order: days 2 and 4 give 24, which
        // loadTakenDays reads back digit by digit.
        for (const auto& pair : pairs)
            info = info * 10 + pair.second;
        m_data.doubleRecords.store(m_subject, m_class, info);
        for (const auto& [p, d] : pairs) {
            m_data.doubles.set(m_class, p, d, text);
            m_data.doubles.set(m_class, p + 1, d, text);
        }
    };
    try {
        RepeatGuard outer;
        int r1 = 0;
        do {
            outer.next();
            // Days are drawn for all m_total lessons; the double lessons use D1..Db.
            PickSpreadDays(m_total);
            const int d1 = m_days[1], d2 = m_days[2], d3 = m_days[3];
            if (b == 1) {
                r1 = FindDoublePair(d1);
                if (r1 != 0)
                    write({{r1, d1}});
            } else if (b == 2) {
                RepeatGuard inner;
                int r2 = 0;
                do {
                    inner.next();
                    r1 = FindDoublePair(d1);
                    r2 = FindDoublePair(d2);
                } while (r1 == 0 || r2 == 0);
                write({{r1, d1}, {r2, d2}});
            } else {
                r1 = FindDoublePair(d1);
                const int r2 = FindDoublePair(d2);
                const int r3 = FindDoublePair(d3);
                if (r1 != 0 && r2 != 0 && r3 != 0)
                    write({{r1, d1}, {r2, d2}, {r3, d3}});
            }
        } while (r1 == 0);
    } catch (const BoundReached&) {
    }
}

// ---------------------------------------------------------------- combined-class lessons

int AutomaticPlacement::FindJointPeriod(int d)
{
    const int p = draw(m_first, m_last);
    const TimetableGrid& grid = m_data.timetable;
    // One draw per call; 0 unless both classes are free at that period and day.
    return grid.isFree(m_class, p, d) && grid.isFree(m_partner, p, d) ? p : 0;
}

bool AutomaticPlacement::TryCombined(int k)
{
    std::vector<std::pair<int, int>> found; // period, day
    if (k == 1) {
        const int p = FindJointPeriod(m_days[1]);
        if (p == 0)
            return false;
        found.push_back({p, m_days[1]});
    } else if (k == 2) {
        const int p1 = FindJointPeriod(m_days[1]);
        const int p2 = FindJointPeriod(m_days[2]);
        if (p1 == 0 || p2 == 0)
            return false;
        found = {{p1, m_days[1]}, {p2, m_days[2]}};
    } else {
        // Only one or two combined lessons are handled; any other count places nothing.
        return false;
    }
    for (const auto& [p, d] : found) {
        WriteLesson(p, d, m_teacher, m_class);
        // The same period and day go to both classes, the partner with its own teacher.
        WriteLesson(p, d, m_partnerTeacher, m_partner);
    }
    qint64 info = 0;
    for (const auto& pair : found)
        info = info * 10 + pair.second;
    // The record is keyed by CombinedClassCode, and loadTakenDays finds it for either class
    // through combinedCodeHasClass.
    m_data.combinedRecords.store(m_subject, CombinedClassCode(m_class, m_partner), info);
    for (const auto& [p, d] : found) {
        m_data.combined.set(m_class, p, d, lesson(m_teacher));
        m_data.combined.set(m_partner, p, d, lesson(m_partnerTeacher));
    }
    return true;
}

void AutomaticPlacement::PlaceCombinedLessons(int b, int k)
{
    try {
        // At most 49 tries, each with fresh days; a try where either class is busy just starts the
        // next one.
        for (int attempt = 0; attempt < 49; ++attempt) {
            if (b == 0) {
                PickSpreadDays(m_total);
            } else {
                // The double lessons' days move behind the combined ones;
                // only D1..D5 take part, D5 falling off.
                for (int s = 0; s < k; ++s) {
                    for (int i = 5; i >= 2; --i)
                        m_days[static_cast<std::size_t>(i)] =
                            m_days[static_cast<std::size_t>(i - 1)];
                    m_days[1] = 0;
                }
                // Combined days are drawn from 1 to 5. The check uses m_total, so with a double at
                // D2=3 and total 2, D1 must differ from 3 and lie two or more days away.
                if (k >= 1 && k <= 3) {
                    RepeatGuard guard;
                    do {
                        guard.next();
                        for (int i = 1; i <= k; ++i)
                            m_days[static_cast<std::size_t>(i)] = draw(1, 5);
                    } while (!SpreadRule(m_total));
                }
            }
            if (TryCombined(k))
                return;
        }
    } catch (const BoundReached&) {
    }
}

} // namespace corvex
