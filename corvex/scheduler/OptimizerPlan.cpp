/*
 * Turns the loaded timetable data, global parameters and optional time rules into a Plan of
 * assignments, lesson units, shared time masks and a grid of free and fixed cells, collecting
 * problems and warnings along the way. build runs the readers and checks in a set order. Venues
 * must exist before units look up their venue. Units must exist before receivers are matched and
 * time rules applied. The cell grid must be filled before the room and capacity checks read it.
 * Teacher names are interned by teacherId into indices shared by units and fixed lessons, and
 * units the checks mark impossible are left out of the class and band demand that follows.
 */
#include "Optimizer_p.h"

#include "texts/SchedulerTexts.h"

#include "ScheduleInput.h"
#include "TimeRules.h"
#include "TimetableData.h"

#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/WeeklyCode.h"
#include "store/GlobalParams.h"

#include <algorithm>

namespace corvex::optimizer {

// Only the sizes are copied here and nothing is read until build; rules may be null, which
// applyTimeRules and explainCapacity both test for.
PlanBuilder::PlanBuilder(const TimetableData& data, const GlobalParams& params,
                         const TimeRules* rules)
    : m_data(data), m_rules(rules)
{
    m_plan.classes = params.ClassCount;
    // Days are clamped to 0..7, so 9 gives 7 and a negative value gives 0, in which case every day
    // loop below runs no times. Classes and periods are taken as given.
    m_plan.days = std::clamp<int>(params.DaysPerWeek, 0, 7);
    m_plan.periods = params.PeriodsPerDay;
}

// keepPlaced decides whether cells already holding this plan's own lessons stay free; the plan is
// moved out, so what m_plan holds afterwards is not to be relied on.
Plan PlanBuilder::build(bool keepPlaced)
{
    readVenues();
    readAssignments();
    matchReceivers();
    applyTimeRules();
    readTimetable(keepPlaced);
    explainFixedCells();
    explainCapacity();
    return std::move(m_plan);
}

// The first call with a name appends it to m_plan.teachers and returns its position, and later
// calls return that same position, so ids run 0, 1, 2 in order of first sight.
int PlanBuilder::teacherId(const QString& cut)
{
    const auto it = m_teacherIds.constFind(cut);
    if (it != m_teacherIds.constEnd())
        return it.value();
    const int id = static_cast<int>(m_plan.teachers.size());
    m_teacherIds.insert(cut, id);
    m_plan.teachers.push_back(cut);
    return id;
}

// Class numbers run 1-based across the grades laid end to end, each grade's size taken from its
// third column. With grades A of 4 and B of 3, class 6 passes A (6 > 4, offset becomes 4) and
// lands in B as class 2. The walk stops at the first grade with an empty name, and a number past
// the listed grades gets the plain numbered label.
QString PlanBuilder::classLabel(int c) const
{
    int offset = 0;
    for (const GradeRow& g : m_data.grades) {
        if (g.name.isEmpty())
            break;
        const int size = static_cast<int>(g.column(2));
        if (c <= offset + size)
            return texts::gradeClass.arg(g.name, QString::number(c - offset));
        offset += size;
    }
    return texts::numberedClass.arg(c);
}

// Venues keep the order of the limit rows, and a unit's venue is an index into this list. Reading
// stops, rather than skips, at the first row whose trimmed subject is blank or a fixed activity,
// so rows after it are ignored.
void PlanBuilder::readVenues()
{
    // Venue limits, read as the venue adjustment reads them.
    for (const VenueLimitRow& v : m_data.venueLimits) {
        const QString subject = TrimBlanks(v.subject);
        if (subject.isEmpty() || TimetableCell::isFixedActivity(subject))
            break;
        m_plan.venues.push_back({subject, v.most});
    }
}

// known holds the subject-list names; seen carries class|subject|teacher keys across rows so that
// admit can spot repeats. Rows lacking a teacher or a subject are passed over silently.
void PlanBuilder::readAssignments()
{
    QSet<QString> known;
    for (const SubjectEntry& e : readSubjectList(m_data.subjects).entries)
        known.insert(e.name);
    QSet<QString> seen;
    for (const AssignmentRow& row : m_data.assignments) {
        if (row.teacher.isEmpty() || row.subject.isEmpty())
            continue;
        Assignment a;
        a.subject = row.subject;
        a.teacher = row.teacher;
        // This is the teacher as it would be read back from a composed cell. It differs from the
        // teacher when the cell cannot hold the whole name, and this cut form is what the keys,
        // interning and matching use throughout.
        a.cutTeacher = TimetableCell::teacherOf(TimetableCell::compose(row.subject, row.teacher));
        // These are the same two conditions that pick the subject and teacher warnings in
        // explainAssignment.
        a.unrecognised = gb2312Length(a.subject) != 4 || a.cutTeacher != a.teacher;
        // The class number is narrowed to 0..255 by quint8, so admit's range test sees the
        // narrowed value.
        a.classNumber = static_cast<quint8>(row.classNumber);
        a.classLabel = classLabel(a.classNumber);
        a.label = texts::assignmentLabel.arg(a.classLabel, a.subject, a.teacher);
        if (!admit(a, known, seen))
            continue;
        const LessonCounts n = countsOf(row.code);
        // This is the same sum of ordinary, double and combined lessons that explainAssignment
        // holds against the number of days.
        a.spreadTotal = n.ordinary + n.doubles + n.combined;
        const Limits band = lookUpLimits(m_data.subjects, a.subject);
        // The subject's band is clamped to 1..periods; for example, band 0..10 with 8 periods
        // gives 1..8. The clamp can still leave first above last, which explainAssignment reports
        // and addUnits marks impossible.
        const int first = std::max(band.first, 1);
        const int last = std::min(band.last, m_plan.periods);
        explainAssignment(a, row, n, first, last);
        // index is the position the assignment takes after push_back, so the units' owner fields
        // point to it before it is stored.
        const int index = static_cast<int>(m_plan.assignments.size());
        addUnits(a, index, row, n, first, last);
        m_plan.assignments.push_back(std::move(a));
    }
}

// An assignment whose subject is not in the subject list, or whose class lies outside 1..classes,
// is rejected with a problem. A row repeating class, subject and cut teacher yields only a warning
// and is still admitted, so its lessons are added again.
bool PlanBuilder::admit(const Assignment& a, const QSet<QString>& known, QSet<QString>& seen)
{
    if (!known.contains(a.subject)) {
        m_problems << texts::planUnknownSubject.arg(a.label);
        return false;
    }
    if (a.classNumber < 1 || a.classNumber > m_plan.classes) {
        m_problems << texts::planUnknownClass.arg(a.label).arg(a.classNumber);
        return false;
    }
    const QString key = QString::number(a.classNumber) + u'|' + a.subject + u'|' + a.cutTeacher;
    if (seen.contains(key))
        m_warnings << texts::planDuplicateAssignment.arg(a.label);
    seen.insert(key);
    return true;
}

// A five-digit code carries only fixed days, decoded by decodeFirstPass; any other code is split
// into ordinary, single, double and combined counts. One row therefore yields either fixed-day
// lessons or the other kinds, never both.
PlanBuilder::LessonCounts PlanBuilder::countsOf(qint64 code)
{
    LessonCounts n;
    if (codeDigits(code).size() == 5) {
        n.fixedDays = decodeFirstPass(code).fixedDays;
    } else {
        const CodeSplit split = splitCode(code);
        n.ordinary = split.ordinary;
        n.single = split.single;
        n.doubles = split.doubles;
        n.combined = split.combined;
    }
    return n;
}

// The partner class must lie in 1..classes and differ from the assignment's own class, and it is
// read through the same quint8 narrowing as the class number.
bool PlanBuilder::hasValidPartner(const Assignment& a, const AssignmentRow& row) const
{
    const int partner = static_cast<quint8>(row.partnerClass);
    return partner >= 1 && partner <= m_plan.classes && partner != a.classNumber;
}

// Only problems and warnings are recorded here; addUnits builds the units from the same counts and
// marks the hopeless ones impossible.
void PlanBuilder::explainAssignment(const Assignment& a, const AssignmentRow& row,
                                    const LessonCounts& n, int first, int last)
{
    const int days = m_plan.days;
    if (n.all() > 0 && first > last)
        m_problems << texts::planBandOutsideDay.arg(a.label);
    // Once first <= last holds, last - first < 1 means a one-period band, too narrow for a
    // two-period double.
    if (n.doubles > 0 && first <= last && last - first < 1)
        m_problems << texts::planBandTooNarrowForDouble.arg(a.label);
    // The sum is held against the days; for example, 4 ordinary lessons and 2 doubles with 5 days
    // gives 6 > 5. Singles get their own test next.
    if (n.ordinary + n.doubles + n.combined > days)
        m_problems << texts::planTooManyForDays.arg(a.label)
                          .arg(n.ordinary)
                          .arg(n.doubles)
                          .arg(n.combined)
                          .arg(days);
    if (n.single > days)
        m_problems << texts::planTooManySingles.arg(a.label).arg(n.single).arg(days);
    for (int d : n.fixedDays)
        if (d > days)
            m_problems << texts::planFixedDayMissing.arg(a.label).arg(d);
    // A cell holds a subject of two characters, then the teacher: with any
    // other subject the teacher's place in the cell moves too, so only the
    // subject is blamed.
    if (n.all() > 0 && gb2312Length(a.subject) != 4)
        m_warnings << texts::planSubjectNameNotTwo.arg(a.label, a.subject);
    else if (n.all() > 0 && a.cutTeacher != a.teacher)
        m_warnings << texts::planTeacherNameTooLong.arg(a.label);
    // A combined lesson belongs to the assignment that names its partner.
    if (n.combined > 0 && !row.partnerTeacher.isEmpty() && !hasValidPartner(a, row))
        m_problems << texts::planPartnerNotAClass.arg(a.label).arg(
            static_cast<quint8>(row.partnerClass));
}

// Units are appended in a set order: doubles, combined lessons, singles, ordinary lessons, then
// one per fixed day. Each unit gets the assignment's class, its interned cut teacher, its band and
// its venue, and its id is appended to a.units.
void PlanBuilder::addUnits(Assignment& a, int index, const AssignmentRow& row,
                           const LessonCounts& n, int first, int last)
{
    const QString text = TimetableCell::compose(a.subject, a.teacher);
    const int teacher = teacherId(a.cutTeacher);
    int venue = -1;
    // The venue is the last venue whose subject equals the cell's subject, or -1 when none
    // matches.
    for (std::size_t v = 0; v < m_plan.venues.size(); ++v)
        if (m_plan.venues[v].subject == TimetableCell::subjectOf(text))
            venue = static_cast<int>(v);

    const auto add = [&](LessonKind kind, int length, int fixedDay) {
        Unit u;
        u.owner = index;
        u.kind = kind;
        u.length = length;
        u.classes[0] = a.classNumber;
        u.teachers[0] = teacher;
        u.venue = venue;
        u.first = first;
        u.last = last;
        u.fixedDay = fixedDay;
        u.text[0] = text;
        // A unit is impossible from the start when its length does not fit the band or its fixed
        // day lies past the week; for example, a double in band 3..3 gives 3 + 2 - 1 = 4 > 3.
        u.impossible = first + length - 1 > last || (fixedDay != 0 && fixedDay > m_plan.days);
        const int id = static_cast<int>(m_plan.units.size());
        m_plan.units.push_back(u);
        a.units.push_back(id);
        return id;
    };
    for (int i = 0; i < n.doubles; ++i)
        add(LessonKind::Double, 2, 0);
    // A combined lesson belongs to the assignment that names its partner;
    // the partner class's own assignment receives it.
    if (n.combined > 0 && row.partnerTeacher.isEmpty()) {
        // The receiving side records its index and how many combined lessons it expects. It adds
        // no combined units of its own, and matchReceivers later links the partner's units to it.
        m_receivers.push_back({index, n.combined});
    } else {
        // This branch also runs with no combined lessons, where the loop does nothing. An invalid
        // partner class, already reported in explainAssignment, leaves each combined unit with one
        // class and marked impossible.
        const bool valid = hasValidPartner(a, row);
        for (int i = 0; i < n.combined; ++i) {
            const int id = add(LessonKind::Combined, 1, 0);
            Unit& u = m_plan.units[static_cast<std::size_t>(id)];
            if (!valid) {
                u.impossible = true;
                continue;
            }
            u.classes[1] = static_cast<quint8>(row.partnerClass);
            u.nClasses = 2;
            // Two classes at once in a venue that holds one: never.
            if (venue >= 0 && m_plan.venues[static_cast<std::size_t>(venue)].most < 2) {
                // The problem is recorded only when the unit was not already impossible. Each
                // combined unit is tested on its own, so each such lesson adds a line.
                if (!u.impossible)
                    m_problems << texts::planCombinedVenueTooSmall.arg(a.label, a.subject)
                                      .arg(m_plan.venues[static_cast<std::size_t>(venue)].most);
                u.impossible = true;
            }
            u.text[1] = TimetableCell::compose(a.subject, row.partnerTeacher);
            const int other = teacherId(TimetableCell::teacherOf(u.text[1]));
            // The partner's teacher becomes a second teacher only when its interned id differs;
            // one teacher for both classes leaves nTeachers unchanged.
            if (other != teacher) {
                u.teachers[1] = other;
                u.nTeachers = 2;
            }
        }
    }
    for (int i = 0; i < n.single; ++i)
        add(LessonKind::Single, 1, 0);
    for (int i = 0; i < n.ordinary; ++i)
        add(LessonKind::Ordinary, 1, 0);
    for (int d : n.fixedDays)
        add(LessonKind::FixedDay, 1, d);
}

// For each receiver, the loop claims unclaimed two-class combined units, up to the expected
// number. A unit qualifies when its owner has the same subject, its second class is the receiver's
// class, and its cut partner teacher is the receiver's cut teacher. Units are claimed in unit
// order, so when two receivers match the same units, the one listed first takes its share first.
void PlanBuilder::matchReceivers()
{
    // A received combined lesson counts in the receiving assignment's day
    // rules too.
    for (const auto& [receiver, expected] : m_receivers) {
        const Assignment& r = m_plan.assignments[static_cast<std::size_t>(receiver)];
        int got = 0;
        for (Unit& u : m_plan.units) {
            if (u.kind != LessonKind::Combined || u.nClasses != 2 || u.receiver >= 0 ||
                got >= expected)
                continue;
            const Assignment& owner = m_plan.assignments[static_cast<std::size_t>(u.owner)];
            if (owner.subject == r.subject && u.classes[1] == r.classNumber &&
                TimetableCell::teacherOf(u.text[1]) == r.cutTeacher) {
                u.receiver = receiver;
                ++got;
            }
        }
        // got never exceeds expected, since the scan skips once the count is reached, so only a
        // shortfall is reported; for example, expecting 2 with one matching unit reports 2 and 1.
        if (got != expected)
            m_problems << texts::planCombinedWithoutPartner.arg(r.label).arg(expected).arg(got);
    }
}

// Each unit gets a mask over days × periods built from the rules that apply to any of its classes
// with that class's teacher. Hard rules block a slot and soft ones count avoidances. Identical
// masks are stored once and shared by index through u.times. Lessons the hard rules leave no start
// for are then marked impossible.
void PlanBuilder::applyTimeRules()
{
    if (!m_rules || m_rules->isEmpty())
        return;
    const int days = m_plan.days, periods = m_plan.periods;
    const std::size_t slots = static_cast<std::size_t>(days * periods);
    const std::vector<TimeRules::Rule>& rules = m_rules->rules();
    // used marks every rule that hit at least one unit; the rest are warned about after the loop.
    std::vector<char> used(rules.size(), 0);
    QHash<QByteArray, int> masks;
    for (Unit& u : m_plan.units) {
        const Assignment& a = m_plan.assignments[static_cast<std::size_t>(u.owner)];
        QString teachers[2];
        for (int k = 0; k < u.nClasses; ++k)
            teachers[k] = TimetableCell::teacherOf(u.text[k]);
        TimeMask mask;
        for (std::size_t i = 0; i < rules.size(); ++i) {
            const TimeRules::Rule& r = rules[i];
            bool hit = false;
            // A combined unit is hit when the rule applies to either class, each paired with its
            // own teacher read from the cell text.
            for (int k = 0; k < u.nClasses && !hit; ++k)
                hit = m_rules->applies(r, u.classes[k], a.subject, teachers[k]);
            if (!hit)
                continue;
            used[i] = 1;
            // The mask is allocated on the first rule that hits, so a unit no rule touches gets no
            // mask, takes no index and is skipped by the checks below.
            if (mask.blocked.empty()) {
                mask.blocked.assign(slots, 0);
                mask.avoided.assign(slots, 0);
            }
            for (int d = 1; d <= days; ++d)
                for (int p = 1; p <= periods; ++p) {
                    if (!m_rules->appliesAt(r, d, p))
                        continue;
                    // Slots are day-major: with 8 periods, day 2 period 3 is slot 8 + 2 = 10.
                    const std::size_t s = static_cast<std::size_t>((d - 1) * periods + p - 1);
                    // Hard rows set the slot blocked; soft ones add to an avoidance count held at
                    // 255 at most.
                    if (r.hard)
                        mask.blocked[s] = 1;
                    else if (mask.avoided[s] < 255)
                        ++mask.avoided[s];
                }
        }
        if (mask.blocked.empty())
            continue;
        // The key is the blocked bytes followed by the avoidance bytes, slots of each, so two
        // units share a mask only when both arrays match exactly. A unit hit only by soft rules
        // still gets a mask, with nothing blocked.
        const QByteArray key = QByteArray(mask.blocked.data(), static_cast<qsizetype>(slots)) +
                               QByteArray(reinterpret_cast<const char*>(mask.avoided.data()),
                                          static_cast<qsizetype>(slots));
        const auto it = masks.constFind(key);
        if (it != masks.constEnd()) {
            u.times = it.value();
        } else {
            u.times = static_cast<int>(m_plan.timeMasks.size());
            masks.insert(key, u.times);
            m_plan.timeMasks.push_back(std::move(mask));
        }
    }
    for (std::size_t i = 0; i < rules.size(); ++i)
        if (!used[i])
            m_warnings << texts::timeRuleMatchesNothing.arg(TimeRules::name(rules[i]));

    // Lessons the hard rows leave no place are set aside at once; an
    // assignment whose rows leave fewer places than lessons is named.
    const auto openStarts = [&](const Unit& u) {
        // This counts the starts left to a unit: on each day it may use, each start in its band
        // where all of its periods are unblocked. For example, a double in band 1..4 with period 3
        // blocked keeps only start 1 on that day.
        const std::vector<char>& blocked =
            m_plan.timeMasks[static_cast<std::size_t>(u.times)].blocked;
        int open = 0;
        for (int d = 1; d <= days; ++d) {
            if (u.fixedDay != 0 && u.fixedDay != d)
                continue;
            for (int p = u.first; p + u.length - 1 <= u.last; ++p) {
                bool free = true;
                for (int k = 0; k < u.length && free; ++k)
                    free = !blocked[static_cast<std::size_t>((d - 1) * periods + p + k - 1)];
                open += free;
            }
        }
        return open;
    };
    // Units without a mask, or already impossible, are left out. need sums the lengths of the
    // remaining ruled units, and open is the most starts any single-period, non-fixed-day unit
    // has. For example, three ordinary lessons whose rows leave 2 starts give need 3 > open 2.
    // When no such unit exists, open stays -1 and only the no-place test applies.
    for (const Assignment& a : m_plan.assignments) {
        int need = 0, open = -1;
        bool closed = false;
        for (int id : a.units) {
            Unit& u = m_plan.units[static_cast<std::size_t>(id)];
            if (u.impossible || u.times < 0)
                continue;
            const int starts = openStarts(u);
            if (starts == 0) {
                u.impossible = true;
                closed = true;
                continue;
            }
            need += u.length;
            if (u.length == 1 && u.fixedDay == 0)
                open = std::max(open, starts);
        }
        // A unit with no start at all takes precedence, and then only the no-place message is
        // recorded for the assignment.
        if (closed)
            m_problems << texts::planTimeRulesLeaveNoPlace.arg(a.label);
        else if (open >= 0 && need > open)
            m_problems << texts::planTimeRulesLeaveTooFew.arg(a.label).arg(need).arg(open);
    }
}

// This fills m_plan.cells, one int per class, day and period, with free or fixed marks, and
// collects lessonCells and fixedLessons from the current timetable.
void PlanBuilder::readTimetable(bool keepPlaced)
{
    const TimetableGrid& grid = m_data.timetable;
    const int days = m_plan.days, periods = m_plan.periods;
    const auto slot = [&](int d, int p) { return (d - 1) * periods + (p - 1); };

    // Which cells hold the current lessons of the plan (kept or rewritten
    // in keep mode); every other non-empty cell is fixed.
    QSet<QString> lessonTexts; // "class|subject|cut teacher"
    // In keep mode, each unit's class|subject|cut teacher key is gathered, plus the partner class
    // and partner teacher for combined units. Otherwise the set stays empty and every non-empty
    // cell becomes fixed.
    if (keepPlaced) {
        for (const Unit& u : m_plan.units) {
            const Assignment& a = m_plan.assignments[static_cast<std::size_t>(u.owner)];
            lessonTexts.insert(QString::number(u.classes[0]) + u'|' + a.subject + u'|' +
                               a.cutTeacher);
            if (u.nClasses == 2)
                lessonTexts.insert(QString::number(u.classes[1]) + u'|' + a.subject + u'|' +
                                   TimetableCell::teacherOf(u.text[1]));
        }
    }
    // Cells are class-major, then day-major: with 5 days of 8 periods, class 2 day 1 period 1 is
    // index 40.
    m_plan.cells.assign(static_cast<std::size_t>(m_plan.classes) * days * periods, freeCell);
    for (int c = 1; c <= m_plan.classes; ++c)
        for (int d = 1; d <= days; ++d)
            for (int p = 1; p <= periods; ++p) {
                int& cell =
                    m_plan.cells[static_cast<std::size_t>((c - 1) * days * periods + slot(d, p))];
                // The grid is indexed by class, period and day, in that order.
                const QString* text = grid.at(c, p, d);
                if (!text) {
                    cell = fixedCell; // a row the table lacks
                    continue;
                }
                if (text->isEmpty())
                    continue;
                const QString subject = TimetableCell::subjectOf(*text);
                const QString teacher = TimetableCell::teacherOf(*text);
                // A cell matching one of the plan's lessons stays free, and its position is
                // recorded in lessonCells.
                if (lessonTexts.contains(QString::number(c) + u'|' + subject + u'|' + teacher)) {
                    m_plan.lessonCells.push_back({c, d, p});
                    continue;
                }
                cell = fixedCell;
                if (TimetableCell::isFixedActivity(*text))
                    continue;
                // A fixed lesson keeps its teacher and its venue busy.
                FixedLesson fixed;
                fixed.slot = slot(d, p);
                // Teacher names seen only in the timetable are interned here, after the units, so
                // they take the highest ids.
                if (!teacher.isEmpty())
                    fixed.teacher = teacherId(teacher);
                // Every venue with a matching subject is collected here, not only the last as in
                // addUnits.
                for (std::size_t v = 0; v < m_plan.venues.size(); ++v)
                    if (m_plan.venues[v].subject == subject)
                        fixed.venues.push_back(static_cast<int>(v));
                // A fixed cell with neither a teacher nor a venue blocks only its class and is not
                // kept as a fixed lesson.
                if (fixed.teacher >= 0 || !fixed.venues.empty())
                    m_plan.fixedLessons.push_back(std::move(fixed));
            }
}

// For each possible double, the search looks for a day and two adjacent periods in its band where
// its class's cells are both free and neither slot is hard-blocked by its mask. A double with no
// such place is marked impossible, and the problem is recorded once per assignment however many
// doubles fail.
void PlanBuilder::explainFixedCells()
{
    const int days = m_plan.days, periods = m_plan.periods;
    for (const Assignment& a : m_plan.assignments) {
        bool reported = false;
        for (int id : a.units) {
            Unit& u = m_plan.units[static_cast<std::size_t>(id)];
            if (u.kind != LessonKind::Double || u.impossible)
                continue;
            const std::vector<char>* blocked =
                u.times >= 0 ? &m_plan.timeMasks[static_cast<std::size_t>(u.times)].blocked
                             : nullptr;
            bool room = false;
            for (int d = 1; d <= days && !room; ++d)
                for (int p = u.first; p + 1 <= u.last && !room; ++p) {
                    room = true;
                    for (int k = 0; k < 2 && room; ++k) {
                        const std::size_t s =
                            static_cast<std::size_t>((d - 1) * periods + p + k - 1);
                        // Only classes[0] is checked, with cells indexed as in readTimetable.
                        room = m_plan.cells[static_cast<std::size_t>(u.classes[0] - 1) *
                                                static_cast<std::size_t>(days * periods) +
                                            s] == freeCell &&
                               !(blocked && (*blocked)[s]);
                    }
                }
            if (room)
                continue;
            u.impossible = true;
            if (!reported)
                m_problems << texts::planDoubleWithoutRoom.arg(a.label);
            reported = true;
        }
    }
}

// Each class, each teacher and each venue is tested for more demand than room, with at most one
// message per class and per teacher.
void PlanBuilder::explainCapacity()
{
    const int days = m_plan.days, periods = m_plan.periods, slots = days * periods;
    // A class's free cells, also within every band of periods its subjects
    // are held to.
    const int n = periods + 2;
    // need[c] holds demand by band, keyed first·n + last with n = periods + 2, so that distinct
    // bands get distinct keys; with 8 periods, band 3..5 is key 35. Outer index 0 is unused, as
    // classes start at 1.
    std::vector<std::vector<int>> need(static_cast<std::size_t>(m_plan.classes) + 1,
                                       std::vector<int>(static_cast<std::size_t>(n) * n, 0));
    std::vector<int> totals(static_cast<std::size_t>(m_plan.classes) + 1, 0);
    for (const Unit& u : m_plan.units) {
        if (u.impossible)
            continue;
        for (int i = 0; i < u.nClasses; ++i) {
            // A combined unit counts in both of its classes.
            need[static_cast<std::size_t>(u.classes[i])]
                [static_cast<std::size_t>(u.first * n + u.last)] += u.length;
            totals[static_cast<std::size_t>(u.classes[i])] += u.length;
        }
    }
    for (int c = 1; c <= m_plan.classes; ++c) {
        const std::vector<int>& demandOf = need[static_cast<std::size_t>(c)];
        const int total = totals[static_cast<std::size_t>(c)];
        if (total == 0)
            continue;
        // room[p] is the number of days on which period p is still free for the class.
        std::vector<int> room(static_cast<std::size_t>(periods + 1), 0);
        for (int d = 1; d <= days; ++d)
            for (int p = 1; p <= periods; ++p)
                room[static_cast<std::size_t>(p)] +=
                    m_plan.cells[static_cast<std::size_t>((c - 1) * slots + (d - 1) * periods + p -
                                                          1)] == freeCell;
        bool reported = false;
        // Bands are tried from the widest down: a rises from 1 and, for each a, b falls from
        // periods, so the whole day comes first and only the first overfull band is reported.
        // Demand sums the lessons whose own band lies inside a..b; space counts the free cells in
        // those periods. With 12 lessons held to 1..2 and 10 free cells there, band 1..2 fails if
        // no wider band failed first.
        for (int a = 1; a <= periods && !reported; ++a)
            for (int b = periods; b >= a && !reported; --b) {
                int demand = 0, space = 0;
                for (int x = a; x <= b; ++x) {
                    space += room[static_cast<std::size_t>(x)];
                    for (int y = x; y <= b; ++y)
                        demand += demandOf[static_cast<std::size_t>(x * n + y)];
                }
                if (demand <= space)
                    continue;
                reported = true;
                // The whole-day band is reported as the class being overfull, and any narrower
                // band is reported with its bounds.
                if (a == 1 && b == periods)
                    m_problems
                        << texts::planClassOverfull.arg(classLabel(c)).arg(demand).arg(space);
                else
                    m_problems << texts::planBandOverfull.arg(classLabel(c))
                                      .arg(a)
                                      .arg(b)
                                      .arg(demand)
                                      .arg(space);
            }
    }

    // Teachers in the order they first appear: the same every run, as a hash's
    // order is not.
    std::vector<int> loads(m_plan.teachers.size(), 0);
    // Loads count every unit, impossible or not, with each teacher of a combined unit taking the
    // full length, plus one period per fixed lesson.
    for (const Unit& u : m_plan.units)
        for (int i = 0; i < u.nTeachers; ++i)
            loads[static_cast<std::size_t>(u.teachers[i])] += u.length;
    for (const FixedLesson& f : m_plan.fixedLessons)
        if (f.teacher >= 0)
            ++loads[static_cast<std::size_t>(f.teacher)];
    // Periods a teacher's own hard rows close, whatever the class or subject.
    std::vector<int> closed(m_plan.teachers.size(), 0);
    if (m_rules && !m_rules->isEmpty()) {
        // subjectOf keeps, per teacher, the subject of the last unit listing that teacher first;
        // teachers met only as a second teacher or in fixed lessons keep an empty subject.
        std::vector<QString> subjectOf(m_plan.teachers.size());
        for (const Unit& u : m_plan.units)
            subjectOf[static_cast<std::size_t>(u.teachers[0])] =
                m_plan.assignments[static_cast<std::size_t>(u.owner)].subject;
        // The rows about a teacher's whole week are matched once per
        // teacher; then their times are merged.
        std::vector<char> shut(static_cast<std::size_t>(slots));
        for (std::size_t t = 0; t < closed.size(); ++t) {
            std::fill(shut.begin(), shut.end(), 0);
            for (const TimeRules::Rule& r : m_rules->rules()) {
                // A rule covers the teacher's whole week when it is a whole-group row, or when it
                // names a teacher and no subject, grade, class in grade or school class. Only hard
                // rows of that kind that apply with class 0 count.
                const bool wholeWeek = r.wholeGroup || (!r.teacher.isEmpty() &&
                                                        r.subject.isEmpty() && r.grade.isEmpty() &&
                                                        r.classInGrade == 0 && r.schoolClass == 0);
                if (!r.hard || !wholeWeek ||
                    !m_rules->applies(r, 0, subjectOf[t], m_plan.teachers[t]))
                    continue;
                for (int d = 1; d <= days; ++d)
                    for (int p = 1; p <= periods; ++p)
                        shut[static_cast<std::size_t>((d - 1) * periods + p - 1)] |=
                            m_rules->appliesAt(r, d, p);
            }
            // shut holds 0 or 1 per slot, so this counts distinct closed slots, with overlapping
            // rows counted once.
            closed[t] = static_cast<int>(std::count(shut.begin(), shut.end(), 1));
        }
    }
    // A teacher's lessons by band, and the periods the teacher's fixed
    // lessons take, for the bands that hold fewer periods than lessons.
    std::vector<std::vector<int>> teacherNeed(loads.size());
    std::vector<std::vector<int>> teacherRoom(loads.size());
    for (const Unit& u : m_plan.units) {
        if (u.impossible)
            continue;
        for (int i = 0; i < u.nTeachers; ++i) {
            std::vector<int>& byBand = teacherNeed[static_cast<std::size_t>(u.teachers[i])];
            // The vector is sized lazily, so a teacher with no possible unit keeps it empty and
            // skips the band and open-period tests below.
            byBand.resize(static_cast<std::size_t>(n) * n, 0);
            byBand[static_cast<std::size_t>(u.first * n + u.last)] += u.length;
        }
    }
    // The periods a teacher's lessons may take at all, bands, fixed days
    // and hard time rules together, where a time rule is about them.
    std::vector<std::vector<char>> open(loads.size());
    std::vector<int> unitLoad(loads.size(), 0);
    std::vector<char> ruled(loads.size(), 0);
    for (const Unit& u : m_plan.units) {
        if (u.impossible)
            continue;
        for (int i = 0; i < u.nTeachers; ++i) {
            const std::size_t t = static_cast<std::size_t>(u.teachers[i]);
            std::vector<char>& o = open[t];
            o.resize(static_cast<std::size_t>(slots), 0);
            // unitLoad counts only possible units, unlike loads; ruled marks a teacher with at
            // least one unit under a time mask.
            unitLoad[t] += u.length;
            ruled[t] |= u.times >= 0 ? 1 : 0;
            for (int d = 1; d <= days; ++d) {
                if (u.fixedDay != 0 && u.fixedDay != d)
                    continue;
                // A start opens all the periods it covers unless any of them is hard-blocked, so a
                // double starting at 3 opens 3 and 4 only when neither is blocked. The band's end
                // is capped at periods.
                for (int p = u.first; p + u.length - 1 <= std::min(u.last, periods); ++p) {
                    const std::size_t s = static_cast<std::size_t>((d - 1) * periods + p - 1);
                    bool blocked = false;
                    for (int k = 0; k < u.length && u.times >= 0; ++k)
                        blocked |= m_plan.timeMasks[static_cast<std::size_t>(u.times)]
                                       .blocked[s + static_cast<std::size_t>(k)] != 0;
                    for (int k = 0; k < u.length && !blocked; ++k)
                        o[s + static_cast<std::size_t>(k)] = 1;
                }
            }
        }
    }
    for (std::size_t t = 0; t < loads.size(); ++t)
        teacherRoom[t].assign(static_cast<std::size_t>(periods + 1), days);
    for (const FixedLesson& f : m_plan.fixedLessons)
        if (f.teacher >= 0) {
            --teacherRoom[static_cast<std::size_t>(f.teacher)]
                         [static_cast<std::size_t>(f.slot % periods + 1)];
            std::vector<char>& o = open[static_cast<std::size_t>(f.teacher)];
            // A teacher with no possible unit has no open vector, so nothing is cleared for them.
            if (!o.empty())
                o[static_cast<std::size_t>(f.slot)] = 0;
        }
    for (std::size_t t = 0; t < loads.size(); ++t) {
        // For each teacher, checking stops at the first failing test: total load against all
        // slots, then against the slots the whole-week rows leave, then by band, then against open
        // periods.
        if (loads[t] > slots) {
            m_problems
                << texts::planTeacherOverloaded.arg(m_plan.teachers[t]).arg(loads[t]).arg(slots);
            continue;
        }
        if (closed[t] > 0 && loads[t] > slots - closed[t]) {
            m_problems << texts::planTeacherRulesOverloaded.arg(m_plan.teachers[t])
                              .arg(loads[t])
                              .arg(slots - closed[t]);
            continue;
        }
        const std::vector<int>& demandOf = teacherNeed[t];
        if (demandOf.empty())
            continue;
        bool reported = false;
        for (int a = 1; a <= periods && !reported; ++a)
            for (int b = periods; b >= a && !reported; --b) {
                if (a == 1 && b == periods)
                    continue; // the whole day: the load above
                int demand = 0, space = 0;
                for (int x = a; x <= b; ++x) {
                    // A period with more fixed lessons than days would go negative, so it counts
                    // as zero space.
                    space += std::max(0, teacherRoom[t][static_cast<std::size_t>(x)]);
                    for (int y = x; y <= b; ++y)
                        demand += demandOf[static_cast<std::size_t>(x * n + y)];
                }
                if (demand <= space)
                    continue;
                reported = true;
                m_problems << texts::planTeacherBandOverfull.arg(m_plan.teachers[t])
                                  .arg(demand)
                                  .arg(a)
                                  .arg(b)
                                  .arg(space);
            }
        const int room = static_cast<int>(std::count(open[t].begin(), open[t].end(), 1));
        // This test runs only when no band was reported and some unit of the teacher is under a
        // time mask; 10 lessons whose bands, days and rules open 8 slots are reported.
        if (!reported && ruled[t] && unitLoad[t] > room)
            m_problems << texts::planTeacherTimesOverfull.arg(m_plan.teachers[t])
                              .arg(unitLoad[t])
                              .arg(room);
    }

    // A venue's demand counts each unit using it, impossible or not, once per class. Its room is
    // most × days × the span from the earliest first to the latest last among those units; with
    // most 1, 5 days and units spanning 1..4, room is 20. A venue no unit uses keeps first past
    // last, giving room 0 and demand 0.
    for (std::size_t v = 0; v < m_plan.venues.size(); ++v) {
        int demand = 0;
        int first = periods + 1, last = 0;
        for (const Unit& u : m_plan.units) {
            if (u.venue != static_cast<int>(v))
                continue;
            demand += u.length * u.nClasses;
            first = std::min(first, u.first);
            last = std::max(last, u.last);
        }
        const qint64 most = m_plan.venues[v].most;
        const qint64 room = std::max<qint64>(0, most) * days * std::max(0, last - first + 1);
        if (demand > room)
            m_problems
                << texts::planVenueTooSmall.arg(m_plan.venues[v].subject).arg(demand).arg(most);
    }
}

} // namespace corvex::optimizer
