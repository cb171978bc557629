/*
 * Keeps a timetable of lesson units in a class × slot grid, with the cost of every rule as running
 * totals. All position changes in this file go through place and remove. Each writes the grid and
 * passes the change through countTeacher, countVenue, countDays and countClassDay, which add to
 * the cost parts only the difference the change makes, using per-day caches. relocate and
 * swapChain check a move in full before calling remove and then place, and fill an undo record
 * that revert uses to put the units back. snapshot and restore save and reload a whole placement,
 * and recount rebuilds the same totals from scratch without the kept counts.
 */
#include "Optimizer_p.h"

#include <algorithm>

namespace corvex::optimizer {

// The unplaced count starts at the full length of every unit that is not impossible, and each
// later place subtracts it; the cell grid arrives from the plan with its fixed cells already
// marked.
TimetableModel::TimetableModel(Plan plan, int maxInARow, const SoftRuleWeights& weights)
    : m_classes(plan.classes), m_days(plan.days), m_periods(plan.periods),
      m_slots(plan.days * plan.periods), m_maxInARow(maxInARow), m_weights(weights),
      m_units(std::move(plan.units)), m_assignments(std::move(plan.assignments)),
      m_venues(std::move(plan.venues)), m_fixedLessons(std::move(plan.fixedLessons)),
      m_teacherNames(std::move(plan.teachers)), m_timeMasks(std::move(plan.timeMasks)),
      m_cells(std::move(plan.cells)), m_lessonCells(std::move(plan.lessonCells))
{
    const std::size_t teachers = m_teacherNames.size();
    const std::size_t slots = static_cast<std::size_t>(m_slots);
    const std::size_t days = static_cast<std::size_t>(m_days);
    m_teacherUnits.resize(teachers);
    m_venueUnits.resize(m_venues.size());
    // Teacher and venue counts are flat tables indexed by owner × slot, with slots running day by
    // day from 0. The per-day caches hold the last shape penalty of each teacher-day or class-day,
    // so that a change adds only its difference.
    m_teacherCount.assign(teachers * slots, 0);
    m_teacherDay.assign(teachers * days, 0);
    m_teacherLoad.assign(teachers, 0);
    m_runCache.assign(teachers * days, 0);
    m_gapCache.assign(teachers * days, 0);
    m_holeCache.assign(static_cast<std::size_t>(m_classes) * days, 0);
    // Subjects get dense numbers in the order the assignments first name them; classDayShape
    // compares these numbers, and the first 64 fit its bit mask.
    QHash<QString, int> subjects;
    std::vector<int> subjectOf; // by assignment
    subjectOf.reserve(m_assignments.size());
    for (const Assignment& a : m_assignments) {
        auto it = subjects.constFind(a.subject);
        if (it == subjects.constEnd())
            it = subjects.insert(a.subject, static_cast<int>(subjects.size()));
        subjectOf.push_back(it.value());
    }
    m_repeatCache.assign(static_cast<std::size_t>(m_classes) * days, 0);
    m_unitSubject.reserve(m_units.size());
    for (const Unit& u : m_units)
        m_unitSubject.push_back(subjectOf[static_cast<std::size_t>(u.owner)]);
    m_venueCount.assign(m_venues.size() * slots, 0);
    // Day counts keep dayKinds entries per assignment and day, one per lesson kind as kindIndex
    // numbers them.
    m_dayCount.assign(m_assignments.size() * days * dayKinds, 0);
    m_dayCache.assign(m_assignments.size() * days, 0);
    m_spreadCache.assign(m_assignments.size(), 0);

    for (std::size_t id = 0; id < m_units.size(); ++id) {
        const Unit& u = m_units[id];
        for (int i = 0; i < u.nTeachers; ++i) {
            m_teacherLoad[static_cast<std::size_t>(u.teachers[i])] += u.length;
            m_teacherUnits[static_cast<std::size_t>(u.teachers[i])].push_back(static_cast<int>(id));
        }
        if (u.venue >= 0)
            m_venueUnits[static_cast<std::size_t>(u.venue)].push_back(static_cast<int>(id));
        // Impossible units are never counted as missing, so a plan with lessons that cannot go
        // anywhere can still reach zero unplaced.
        if (!u.impossible)
            m_cost.unplaced += u.length;
    }
    // Every teacher's load is complete before a lesson is counted, since the
    // even share of a day follows from it.
    for (const FixedLesson& f : m_fixedLessons)
        if (f.teacher >= 0)
            ++m_teacherLoad[static_cast<std::size_t>(f.teacher)];
    // Fixed lessons enter through the same bookkeeping as units, so their clashes, day loads, runs
    // and gaps are in the cost from the start.
    for (const FixedLesson& f : m_fixedLessons) {
        if (f.teacher >= 0)
            countTeacher(f.teacher, f.slot, +1);
        for (int v : f.venues)
            countVenue(v, f.slot, +1);
    }
    // Fixed cells take their class's periods from the start.
    for (int c = 1; c <= m_classes; ++c)
        for (int d = 1; d <= m_days; ++d)
            countClassDay(c, d);
}

// ---------------------------------------------------------------- the rules

int TimetableModel::kindIndex(LessonKind kind)
{
    // FixedDay and Single share index 3; countDays and recount never count FixedDay units, so that
    // entry only ever holds singles.
    return kind == LessonKind::Ordinary   ? 0
           : kind == LessonKind::Double   ? 1
           : kind == LessonKind::Combined ? 2
                                          : 3;
}

// Takes the four counts of one assignment on one day. Example: one ordinary and one double lesson
// give 0 + 0 + 0 + 0 + 1 × 1 + 0 = 1; two singles alone give 1; one ordinary lesson and one single
// give 0.
int TimetableModel::dayRuleExcess(const int* kinds)
{
    const int ordinary = kinds[0], doubles = kinds[1], combined = kinds[2], single = kinds[3];
    // Ordinary, double and combined lessons of an assignment each on a day
    // of their own: none of them twice on a day, and no two kinds on one
    // day. Singles on different days, beside anything else.
    return std::max(0, ordinary - 1) + std::max(0, doubles - 1) + std::max(0, combined - 1) +
           std::max(0, single - 1) + ordinary * (doubles + combined) + doubles * combined;
}

int TimetableModel::spreadExcess(int total, const int* dayCounts) const
{
    // With fewer than two lessons there is nothing to spread.
    if (total < 2)
        return 0;
    // Example: a spread total of 3 in a 5-day week allows max(0, 6 − 5 − 1) = 0 neighbouring
    // pairs, so lessons on days 1, 2 and 4 give an excess of 1; a total of 4 allows 2.
    int adjacent = 0;
    bool previous = false;
    for (int d = 0; d < m_days; ++d) {
        const int* k = dayCounts + d * dayKinds;
        // Singles do not make a day busy here.
        const bool busy = k[0] + k[1] + k[2] > 0;
        if (busy && previous)
            ++adjacent;
        previous = busy;
    }
    // Lessons on days apart as far as the week allows: n busy days of a
    // week of D cannot avoid 2n - D - 1 neighbouring pairs.
    return std::max(0, adjacent - std::max(0, 2 * total - m_days - 1));
}

void TimetableModel::teacherDayShape(const int* periodCounts, int& runs, int& gaps) const
{
    // Runs: lessons beyond the limit in a row. Gaps: free periods between
    // the first and the last busy one.
    const int limit = std::max(1, m_maxInARow);
    // A limit below 1 acts as 1. Example with a limit of 4: six lessons in a row count 2 runs;
    // lessons at periods 0, 1 and 4 give 4 − 0 + 1 − 3 = 2 gaps.
    int run = 0, first = -1, last = -1, busy = 0;
    runs = 0;
    for (int p = 0; p < m_periods; ++p) {
        if (periodCounts[p] > 0) {
            if (++run > limit)
                ++runs;
            if (first < 0)
                first = p;
            last = p;
            ++busy;
        } else {
            run = 0;
        }
    }
    gaps = busy == 0 ? 0 : last - first + 1 - busy;
}

int TimetableModel::mostExcess(int load) const
{
    // A most-per-day of zero or less means no limit, so there is no excess.
    return m_weights.teacherMostPerDay > 0 ? std::max(0, load - m_weights.teacherMostPerDay) : 0;
}

int TimetableModel::squaredExcess(int load, int share)
{
    // Squaring makes one day two over cost 4, while two days one over cost 2 together, so the
    // search leans towards sharing the excess.
    const int e = std::max(0, load - share);
    return e * e;
}

// ---------------------------------------------------------------- bookkeeping

void TimetableModel::countTeacher(int t, int s, int delta)
{
    // Each cost part changes by the difference its counts make, so the totals match a full recount
    // as long as every change passes through here.
    int& n = m_teacherCount[teacherSlotIndex(t, s)];
    const int old = n;
    n += delta;
    // Clashes count the teachers beyond the first in a slot: going from 1 to 2 adds 1, and going
    // from 2 back to 1 takes it away.
    m_cost.teacherClashes += std::max(0, n - 1) - std::max(0, old - 1);
    // Slots run day by day from 0, so slot 13 in a day of 8 periods falls on day 2.
    const int d = s / m_periods + 1;
    int& load = m_teacherDay[teacherDayIndex(t, d)];
    const int even = share(t);
    // load still holds the old value here; it is updated only after the balance and most-per-day
    // parts have taken their differences.
    m_cost.balance += squaredExcess(load + delta, even) - squaredExcess(load, even);
    m_cost.overMost += mostExcess(load + delta) - mostExcess(load);
    load += delta;
    // Runs and gaps depend on the whole day, so they are recomputed from the teacher's period
    // counts of that day and the cached values are replaced.
    const int* periods = &m_teacherCount[teacherSlotIndex(t, slot(d, 1))];
    int runs = 0, gaps = 0;
    teacherDayShape(periods, runs, gaps);
    const std::size_t i = teacherDayIndex(t, d);
    m_cost.runs += runs - m_runCache[i];
    m_runCache[i] = runs;
    m_cost.teacherGaps += gaps - m_gapCache[i];
    m_gapCache[i] = gaps;
}

void TimetableModel::countClassDay(int c, int d)
{
    // The class's cells for the day sit next to each other from its first slot, because the slots
    // of a day are consecutive.
    const int* cells = &m_cells[cellIndex(c, slot(d, 1))];
    const std::size_t i = classDayIndex(c, d);
    int holes = 0, repeats = 0;
    classDayShape(cells, holes, repeats);
    m_cost.classHoles += holes - m_holeCache[i];
    m_holeCache[i] = holes;
    m_cost.sameDay += repeats - m_repeatCache[i];
    m_repeatCache[i] = repeats;
}

void TimetableModel::classDayShape(const int* cells, int& holes, int& repeats) const
{
    // Holes: free cells between the first and the last taken one. Repeats:
    // a run of a subject after another run of it on the day; the periods
    // of one unit (a double lesson) are one run, and so are lessons of a
    // subject in a row. Subjects are marked in a mask while they fit in it.
    quint64 seenMask = 0;
    // Subjects numbered 64 and above fall back to a small list searched one by one.
    int seen[64];
    int nSeen = 0;
    int first = -1, last = -1, taken = 0;
    repeats = 0;
    int previous = -1;
    for (int p = 0; p < m_periods; ++p) {
        const int u = cells[p];
        // Fixed cells count as taken for holes but carry no subject.
        if (u != freeCell) {
            if (first < 0)
                first = p;
            last = p;
            ++taken;
        }
        // Free and fixed cells give subject −1, which ends a run: math, math, english, math gives
        // one repeat; math, free, math also gives one.
        const int subject = u >= 0 ? m_unitSubject[static_cast<std::size_t>(u)] : -1;
        if (subject >= 0 && subject != previous) {
            bool again = false;
            if (subject < 64) {
                const quint64 bit = quint64(1) << subject;
                again = (seenMask & bit) != 0;
                seenMask |= bit;
            } else {
                again = std::find(seen, seen + nSeen, subject) != seen + nSeen;
                if (!again && nSeen < 64)
                    seen[nSeen++] = subject;
            }
            repeats += again ? 1 : 0;
        }
        previous = subject;
    }
    // Example: taken cells at 1, 2 and 5 give 5 − 1 + 1 − 3 = 2 holes.
    holes = taken == 0 ? 0 : last - first + 1 - taken;
}

bool TimetableModel::teacherDayPenalised(int t, int d) const
{
    const std::size_t i = teacherDayIndex(t, d);
    // Reads only the kept values; true when any soft teacher-day part is nonzero on that day.
    return m_teacherDay[i] > share(t) || m_runCache[i] > 0 || m_gapCache[i] > 0 ||
           mostExcess(m_teacherDay[i]) > 0;
}

void TimetableModel::countVenue(int v, int s, int delta)
{
    int& n = m_venueCount[venueSlotIndex(v, s)];
    const qint64 most = m_venues[static_cast<std::size_t>(v)].most;
    const int old = n;
    // A unit adds its number of classes, so a combined lesson in a limited venue uses two places;
    // overflow counts only the part above most.
    n += delta;
    m_cost.venueOverflow += std::max<qint64>(0, n - most) - std::max<qint64>(0, old - most);
}

void TimetableModel::countDay(int a, LessonKind kind, int d, int delta)
{
    // Only the changed kind's count moves. The day rule is then re-evaluated for that day, and the
    // spread for the assignment's whole week, since neighbouring days decide it.
    m_dayCount[dayCountIndex(a, d) + static_cast<std::size_t>(kindIndex(kind))] += delta;
    int& cache = m_dayCache[static_cast<std::size_t>(a * m_days + d - 1)];
    const int fresh = dayRuleExcess(&m_dayCount[dayCountIndex(a, d)]);
    m_cost.dayClashes += fresh - cache;
    cache = fresh;
    int& spread = m_spreadCache[static_cast<std::size_t>(a)];
    const int freshSpread =
        spreadExcess(assignment(a).spreadTotal, &m_dayCount[dayCountIndex(a, 1)]);
    m_cost.spread += freshSpread - spread;
    spread = freshSpread;
}

void TimetableModel::countDays(const Unit& unit, int d, int delta)
{
    // FixedDay units are kept out of the day rules and the spread entirely.
    if (unit.kind == LessonKind::FixedDay)
        return;
    countDay(unit.owner, unit.kind, d, delta);
    // A combined unit also counts on the receiving assignment's day, always as a combined lesson.
    if (unit.receiver >= 0)
        countDay(unit.receiver, LessonKind::Combined, d, delta);
}

int TimetableModel::avoidedAt(const Unit& unit, int s) const
{
    // A unit without a time rule (times < 0) avoids nothing.
    if (unit.times < 0)
        return 0;
    const std::vector<quint8>& avoided = m_timeMasks[static_cast<std::size_t>(unit.times)].avoided;
    int n = 0;
    // Counts each avoided period the unit covers, so a double lesson on two avoided periods adds
    // 2.
    for (int k = 0; k < unit.length; ++k)
        n += avoided[static_cast<std::size_t>(s + k)];
    return n;
}

bool TimetableModel::isVenueOverfull(int v, int s) const
{
    return m_venueCount[venueSlotIndex(v, s)] > m_venues[static_cast<std::size_t>(v)].most;
}

void TimetableModel::place(int u, int d, int p)
{
    // Checks nothing. The cells it writes must be free, which relocate, swapChain and restore
    // arrange by removing units first.
    Unit& unit = m_units[static_cast<std::size_t>(u)];
    // away depends on the position, so moved takes the difference around the change of day and
    // period.
    m_cost.moved -= away(unit);
    unit.day = d;
    unit.period = p;
    m_cost.moved += away(unit);
    const int s = slot(d, p);
    for (int k = 0; k < unit.length; ++k) {
        for (int i = 0; i < unit.nClasses; ++i)
            m_cells[cellIndex(unit.classes[i], s + k)] = u;
        for (int i = 0; i < unit.nTeachers; ++i)
            countTeacher(unit.teachers[i], s + k, +1);
        if (unit.venue >= 0)
            countVenue(unit.venue, s + k, unit.nClasses);
    }
    // Class days are recounted after the cells are written, since classDayShape reads them.
    countDays(unit, d, +1);
    for (int i = 0; i < unit.nClasses; ++i)
        countClassDay(unit.classes[i], d);
    m_cost.avoided += avoidedAt(unit, s);
    // Subtracted for every unit placed, matching the constructor's count of units that are not
    // impossible.
    m_cost.unplaced -= unit.length;
}

void TimetableModel::remove(int u)
{
    Unit& unit = m_units[static_cast<std::size_t>(u)];
    // Removing an unplaced unit changes nothing, so revert and restore can remove every unit
    // without checking.
    if (unit.day == 0)
        return;
    // The slot is taken before day and period are cleared, because the cells and the avoided
    // periods depend on it.
    const int s = slot(unit.day, unit.period);
    for (int k = 0; k < unit.length; ++k) {
        for (int i = 0; i < unit.nClasses; ++i)
            m_cells[cellIndex(unit.classes[i], s + k)] = freeCell;
        for (int i = 0; i < unit.nTeachers; ++i)
            countTeacher(unit.teachers[i], s + k, -1);
        if (unit.venue >= 0)
            countVenue(unit.venue, s + k, -unit.nClasses);
    }
    countDays(unit, unit.day, -1);
    for (int i = 0; i < unit.nClasses; ++i)
        countClassDay(unit.classes[i], unit.day);
    m_cost.avoided -= avoidedAt(unit, s);
    m_cost.unplaced += unit.length;
    m_cost.moved -= away(unit);
    unit.day = 0;
    unit.period = 0;
    m_cost.moved += away(unit);
}

void TimetableModel::markKept(int u)
{
    // Records the present position as home; from then on, moves away from it count in moved, and
    // sendKeptLessonsHome can send the unit back.
    Unit& unit = m_units[static_cast<std::size_t>(u)];
    m_cost.moved -= away(unit);
    unit.kept = true;
    unit.homeDay = unit.day;
    unit.homePeriod = unit.period;
    m_cost.moved += away(unit);
}

bool TimetableModel::breaksARule(int u) const
{
    // Checks the hard rules a placed unit can break: a teacher in two places in any of its
    // periods, its venue over its limit, or the day rule exceeded on its day for its owner or
    // receiver. The day test reads the day's total, so it holds for every such unit of the
    // assignment on that day.
    const Unit& unit = this->unit(u);
    if (unit.day == 0)
        return false;
    const int s = slot(unit.day, unit.period);
    for (int k = 0; k < unit.length; ++k) {
        for (int i = 0; i < unit.nTeachers; ++i)
            if (m_teacherCount[teacherSlotIndex(unit.teachers[i], s + k)] > 1)
                return true;
        if (unit.venue >= 0 && isVenueOverfull(unit.venue, s + k))
            return true;
    }
    if (unit.kind == LessonKind::FixedDay)
        return false;
    if (m_dayCache[static_cast<std::size_t>(unit.owner * m_days + unit.day - 1)] > 0)
        return true;
    return unit.receiver >= 0 &&
           m_dayCache[static_cast<std::size_t>(unit.receiver * m_days + unit.day - 1)] > 0;
}

bool TimetableModel::isBad(int u) const
{
    const Unit& unit = this->unit(u);
    // Impossible units are never bad, even when unplaced.
    if (unit.impossible)
        return false;
    return unit.day == 0 || breaksARule(u);
}

// ---------------------------------------------------------------- moves

bool TimetableModel::canStart(const Unit& unit, int d, int p) const
{
    // Tests only the unit's own limits: the day in range, periods within first to last, a fixed
    // day and blocked times. Cells, teachers and venues are not looked at.
    if (unit.impossible || d < 1 || d > m_days || p < unit.first || p + unit.length - 1 > unit.last)
        return false;
    if (unit.fixedDay != 0 && unit.fixedDay != d)
        return false;
    if (unit.times >= 0) {
        const std::vector<char>& blocked =
            m_timeMasks[static_cast<std::size_t>(unit.times)].blocked;
        for (int k = 0; k < unit.length; ++k)
            if (blocked[static_cast<std::size_t>(slot(d, p + k))])
                return false;
    }
    return true;
}

bool TimetableModel::venueFullFor(const Unit& unit, int s) const
{
    // True when adding this unit's classes would push the venue past its limit: with most 2 and
    // one class already there, a combined lesson does not fit.
    return unit.venue >= 0 && m_venueCount[venueSlotIndex(unit.venue, s)] + unit.nClasses >
                                  m_venues[static_cast<std::size_t>(unit.venue)].most;
}

bool TimetableModel::timeBlocked(const Unit& unit, int d, int p) const
{
    if (unit.times < 0)
        return false;
    const std::vector<char>& blocked = m_timeMasks[static_cast<std::size_t>(unit.times)].blocked;
    // Unlike canStart, this stops at the end of the day, so a double lesson starting at the last
    // period is checked only for that period.
    for (int k = 0; k < unit.length && p + k <= m_periods; ++k)
        if (blocked[static_cast<std::size_t>(slot(d, p + k))])
            return true;
    return false;
}

bool TimetableModel::dayRuleAllows(const Unit& unit, int d) const
{
    // FixedDay units are not bound by the day rules.
    if (unit.kind == LessonKind::FixedDay)
        return true;
    // Tries the extra lesson on a copy of the day's counts; the unit fits when the excess does not
    // grow. Example: an ordinary lesson already on the day lets a single in (excess stays 0) but
    // not a double (0 becomes 1).
    const auto allows = [&](int a, LessonKind kind) {
        int kinds[dayKinds];
        const int* now = &m_dayCount[dayCountIndex(a, d)];
        std::copy(now, now + dayKinds, kinds);
        const int before = dayRuleExcess(kinds);
        ++kinds[kindIndex(kind)];
        return dayRuleExcess(kinds) == before;
    };
    return allows(unit.owner, unit.kind) &&
           (unit.receiver < 0 || allows(unit.receiver, LessonKind::Combined));
}

bool TimetableModel::isFreeFor(const Unit& unit, int d, int p) const
{
    // Fixed cells and other units both make a cell taken.
    for (int i = 0; i < unit.nClasses; ++i)
        for (int k = 0; k < unit.length; ++k)
            if (cellAt(unit.classes[i], slot(d, p) + k) != freeCell)
                return false;
    return true;
}

bool TimetableModel::relocate(int u, int d, int p, Move& undo)
{
    // Everything is checked before anything changes, so a refused move leaves both the model and
    // undo untouched.
    const Unit& unit = this->unit(u);
    if (!canStart(unit, d, p))
        return false;
    const int target = slot(d, p);
    const bool placed = unit.day != 0;
    const int origin = placed ? slot(unit.day, unit.period) : -1;
    // Moving a unit onto its own start is no move.
    if (origin == target)
        return false;

    // The units in the way move into the cells this unit leaves, keeping
    // their shape (or out of the timetable when this unit was not placed).
    int displaced[4];
    int nDisplaced = 0;
    for (int i = 0; i < unit.nClasses; ++i)
        for (int k = 0; k < unit.length; ++k) {
            // The unit's own cells are skipped, so a shift into overlapping periods with nothing
            // else in the way is allowed.
            const int occupant = cellAt(unit.classes[i], target + k);
            if (occupant == fixedCell)
                return false;
            if (occupant == freeCell || occupant == u)
                continue;
            if (std::find(displaced, displaced + nDisplaced, occupant) == displaced + nDisplaced)
                displaced[nDisplaced++] = occupant;
        }
    // When the old and new cells overlap on one day, displaced units would be sent into cells the
    // unit still takes, so such a move is refused.
    const bool overlap =
        placed && unit.day == d && target < origin + unit.length && origin < target + unit.length;
    if (overlap && nDisplaced > 0)
        return false;
    for (int i = 0; i < nDisplaced; ++i) {
        const Unit& w = this->unit(displaced[i]);
        const int ws = slot(w.day, w.period);
        // Each unit in the way must lie wholly inside the target cells and only in classes of this
        // unit, so it fits exactly into the cells left behind.
        if (ws < target || ws + w.length > target + unit.length)
            return false;
        for (int j = 0; j < w.nClasses; ++j) {
            bool shared = false;
            for (int k = 0; k < unit.nClasses; ++k)
                shared |= unit.classes[k] == w.classes[j];
            if (!shared)
                return false;
        }
        if (placed) {
            // A displaced unit keeps its offset: when a unit moves from slot 10 to slot 14, an
            // occupant at slot 15 goes to 10 + (15 − 14) = 11.
            const int moved = origin + (ws - target);
            if (!canStart(w, moved / m_periods + 1, moved % m_periods + 1))
                return false;
        }
    }

    // Undo holds the moving unit first and the displaced units after it, each with its position
    // before the move.
    undo.count = 0;
    const auto note = [&](int id) {
        const Unit& w = this->unit(id);
        undo.units[undo.count] = id;
        undo.days[undo.count] = w.day;
        undo.periods[undo.count] = w.period;
        ++undo.count;
    };
    note(u);
    for (int i = 0; i < nDisplaced; ++i)
        note(displaced[i]);
    // All of them are removed before any is placed, so no placement writes over a cell another of
    // them still holds.
    for (int i = 0; i < undo.count; ++i)
        remove(undo.units[i]);
    place(u, d, p);
    // When the unit was unplaced, the displaced units stay out of the timetable.
    if (placed)
        for (int i = 1; i < undo.count; ++i) {
            const int moved = origin + (slot(undo.days[i], undo.periods[i]) - target);
            place(undo.units[i], moved / m_periods + 1, moved % m_periods + 1);
        }
    return true;
}

void TimetableModel::revert(const Move& undo)
{
    // Every noted unit is removed before any is put back, since old and new cells may overlap;
    // units noted with day 0 stay out.
    for (int i = 0; i < undo.count; ++i)
        remove(undo.units[i]);
    for (int i = 0; i < undo.count; ++i)
        if (undo.days[i] != 0)
            place(undo.units[i], undo.days[i], undo.periods[i]);
}

// Swaps what a set of classes holds in slots s1 and s2. Starting from class c, the set grows by
// every class of a unit in either slot, and by every class of a lesson that such a unit's teacher
// gives in the other slot, until nothing new comes in; it fails once it grows past most classes.
bool TimetableModel::swapChain(int c, int s1, int s2, int most, ChainMove& undo)
{
    undo.units.clear();
    undo.classes.clear();
    undo.from.clear();
    if (s1 == s2)
        return false;
    std::vector<int>& classes = undo.classes;
    std::vector<int>& units = undo.units;
    const auto reach = [&](int k) {
        if (std::find(classes.begin(), classes.end(), k) == classes.end())
            classes.push_back(k);
    };
    reach(c);
    // An indexed loop, because reach appends to classes while it is being walked.
    for (std::size_t i = 0; i < classes.size(); ++i) {
        if (static_cast<int>(classes.size()) > most)
            return false;
        for (const int s : {s1, s2}) {
            const int u = cellAt(classes[i], s);
            if (u == freeCell)
                continue;
            // Only single-period units swap; a fixed cell or a longer unit anywhere in the set
            // refuses the whole move.
            if (u == fixedCell || unit(u).length != 1)
                return false;
            if (std::find(units.begin(), units.end(), u) != units.end())
                continue;
            units.push_back(u);
            const Unit& w = unit(u);
            for (int j = 0; j < w.nClasses; ++j)
                reach(w.classes[j]);
            // The teacher's lessons in the other slot come along.
            const int other = s == s1 ? s2 : s1;
            const int od = other / m_periods + 1, op = other % m_periods + 1;
            for (int j = 0; j < w.nTeachers; ++j) {
                if (teacherAt(w.teachers[j], other) == 0)
                    continue;
                for (int v : teacherUnits(w.teachers[j])) {
                    const Unit& x = unit(v);
                    if (x.day == od && x.period == op)
                        for (int k = 0; k < x.nClasses; ++k)
                            reach(x.classes[k]);
                }
            }
        }
    }
    // Every unit must be allowed at the other slot; nothing has changed yet when this refuses.
    for (int u : units) {
        const Unit& w = unit(u);
        const int target = slot(w.day, w.period) == s1 ? s2 : s1;
        if (!canStart(w, target / m_periods + 1, target % m_periods + 1))
            return false;
    }
    // When every class reached is free in both slots, there is nothing to swap.
    if (units.empty())
        return false;
    for (int u : units) {
        const Unit& w = unit(u);
        undo.from.emplace_back(w.day, w.period);
    }
    // Positions are noted and all units removed before any is placed, since each unit goes to a
    // slot another one leaves.
    for (int u : units)
        remove(u);
    for (std::size_t i = 0; i < units.size(); ++i) {
        const int from = slot(undo.from[i].first, undo.from[i].second);
        const int target = from == s1 ? s2 : s1;
        place(units[i], target / m_periods + 1, target % m_periods + 1);
    }
    return true;
}

void TimetableModel::revert(const ChainMove& undo)
{
    // Removes the swapped units, then puts each back at its noted position.
    for (int u : undo.units)
        remove(u);
    for (std::size_t i = 0; i < undo.units.size(); ++i)
        place(undo.units[i], undo.from[i].first, undo.from[i].second);
}

void TimetableModel::snapshot(Placement& into) const
{
    // Holds each unit's day and period, with day 0 for unplaced units.
    into.resize(m_units.size());
    for (std::size_t i = 0; i < m_units.size(); ++i)
        into[i] = {m_units[i].day, m_units[i].period};
}

void TimetableModel::restore(const Placement& from)
{
    // Empties the timetable first, so no unit is placed over another's old cell; the counts and
    // the cost are rebuilt through place.
    for (std::size_t i = 0; i < m_units.size(); ++i)
        remove(static_cast<int>(i));
    for (std::size_t i = 0; i < m_units.size(); ++i)
        if (from[i].first != 0)
            place(static_cast<int>(i), from[i].first, from[i].second);
}

// ---------------------------------------------------------------- totals

int TimetableModel::overloadedDays() const
{
    // Sums, over every teacher and day, the lessons beyond the teacher's share.
    int overloaded = 0;
    for (int t = 0; t < teacherCount(); ++t)
        for (int d = 1; d <= m_days; ++d)
            overloaded += std::max(0, teacherDayLoad(t, d) - share(t));
    return overloaded;
}

TimetableModel::Recount TimetableModel::recount() const
{
    // Recomputes every cost part and overloadedDays from the units and fixed lessons alone, using
    // none of the incremental counts or caches, so its totals can be set beside the kept cost.
    Recount fresh;
    CostParts& parts = fresh.cost;
    const std::size_t teachers = m_teacherUnits.size();
    std::vector<int> load(teachers, 0);
    std::vector<int> teacherCount(teachers * static_cast<std::size_t>(m_slots), 0);
    std::vector<qint64> venueCount(m_venues.size() * static_cast<std::size_t>(m_slots), 0);
    std::vector<int> dayCount(m_assignments.size() * static_cast<std::size_t>(m_days) * dayKinds,
                              0);

    for (const FixedLesson& f : m_fixedLessons) {
        if (f.teacher >= 0) {
            ++load[static_cast<std::size_t>(f.teacher)];
            ++teacherCount[teacherSlotIndex(f.teacher, f.slot)];
        }
        for (int v : f.venues)
            ++venueCount[venueSlotIndex(v, f.slot)];
    }
    for (const Unit& u : m_units) {
        for (int i = 0; i < u.nTeachers; ++i)
            load[static_cast<std::size_t>(u.teachers[i])] += u.length;
        parts.moved += away(u);
        if (u.day == 0) {
            // Impossible units are not counted as missing, as in the constructor.
            parts.unplaced += u.impossible ? 0 : u.length;
            continue;
        }
        const int s = slot(u.day, u.period);
        parts.avoided += avoidedAt(u, s);

        for (int k = 0; k < u.length; ++k) {
            for (int i = 0; i < u.nTeachers; ++i)
                ++teacherCount[teacherSlotIndex(u.teachers[i], s + k)];
            if (u.venue >= 0)
                venueCount[venueSlotIndex(u.venue, s + k)] += u.nClasses;
        }
        // FixedDay units count for teachers and venues but not for the day rules.
        if (u.kind == LessonKind::FixedDay)
            continue;
        ++dayCount[dayCountIndex(u.owner, u.day) + static_cast<std::size_t>(kindIndex(u.kind))];
        if (u.receiver >= 0)
            ++dayCount[dayCountIndex(u.receiver, u.day) +
                       static_cast<std::size_t>(kindIndex(LessonKind::Combined))];
    }

    for (std::size_t t = 0; t < teachers; ++t) {
        // The even share is the load divided by the days, rounded up: 9 periods over 5 days give
        // 2.
        const int even = (load[t] + m_days - 1) / m_days;
        for (int d = 1; d <= m_days; ++d) {
            const int* periods = &teacherCount[teacherSlotIndex(static_cast<int>(t), slot(d, 1))];
            int dayLoad = 0;
            for (int p = 0; p < m_periods; ++p) {
                dayLoad += periods[p];
                parts.teacherClashes += std::max(0, periods[p] - 1);
            }
            parts.balance += squaredExcess(dayLoad, even);
            parts.overMost += mostExcess(dayLoad);
            fresh.overloadedDays += std::max(0, dayLoad - even);
            int runs = 0, gaps = 0;
            teacherDayShape(periods, runs, gaps);
            parts.runs += runs;
            parts.teacherGaps += gaps;
        }
    }
    // Class days from the fixed cells and the units, not from the cells the
    // bookkeeping keeps.
    std::vector<int> cells(m_cells.size(), freeCell);
    // Only fixed cells come from the kept grid; unit cells are filled in from each unit's own
    // position.
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i] == fixedCell)
            cells[i] = fixedCell;
    for (std::size_t id = 0; id < m_units.size(); ++id) {
        const Unit& u = m_units[id];
        if (u.day == 0)
            continue;
        for (int i = 0; i < u.nClasses; ++i)
            for (int k = 0; k < u.length; ++k)
                cells[cellIndex(u.classes[i], slot(u.day, u.period) + k)] = static_cast<int>(id);
    }
    for (int c = 1; c <= m_classes; ++c)
        for (int d = 1; d <= m_days; ++d) {
            int holes = 0, repeats = 0;
            classDayShape(&cells[cellIndex(c, slot(d, 1))], holes, repeats);
            parts.classHoles += holes;
            parts.sameDay += repeats;
        }
    for (std::size_t v = 0; v < m_venues.size(); ++v)
        for (int s = 0; s < m_slots; ++s)
            parts.venueOverflow += std::max<qint64>(
                0, venueCount[venueSlotIndex(static_cast<int>(v), s)] - m_venues[v].most);
    // Day rules are summed day by day, and the spread once per assignment over its whole week.
    for (std::size_t a = 0; a < m_assignments.size(); ++a) {
        const int* days = &dayCount[dayCountIndex(static_cast<int>(a), 1)];
        for (int d = 0; d < m_days; ++d)
            parts.dayClashes += dayRuleExcess(days + d * dayKinds);
        parts.spread += spreadExcess(m_assignments[a].spreadTotal, days);
    }
    return fresh;
}

} // namespace corvex::optimizer
