/*
 * Moves lessons within one day to clear two kinds of clash in the class timetable: one teacher in
 * two classes in the same period, and more classes with a venue-limited subject in one period than
 * the venue's limit allows. Both adjusters draw a target period at random from the moved lesson's
 * subject band. The lesson then fills a free cell, or swaps with another lesson of the same class
 * whose own band admits the freed period. Fixed activities and cells outside the timetable are
 * never targets. The teacher adjuster keeps a numeric teacher id per cell and a count of each id
 * per period, both kept current through write, so its scans compare integers. The venue adjuster
 * writes the grid directly.
 */
#include "ClashAdjustment.h"

#include "texts/SchedulerTexts.h"

#include "ScheduleInput.h"

#include "common/Prompter.h"
#include "common/RandomGenerator.h"
#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// A lesson that takes part in the scans: inside the timetable, not empty,
/// not a fixed activity.
bool isLesson(const QString* cell)
{
    // A null pointer stands for a cell outside the timetable. Blank and fixed-activity cells also
    // count as no lesson, so they never get a teacher id and are never counted against a venue
    // limit.
    return cell && !cell->isEmpty() && !TimetableCell::isFixedActivity(*cell);
}

// Both ends are inclusive: within(3, 3, 5) is true.
bool within(int x, int first, int last)
{
    return x >= first && x <= last;
}

} // namespace

// ---------------------------------------------------------------- teachers

TeacherClashAdjustment::TeacherClashAdjustment(TimetableData& data, const GlobalParams& params,
                                               RandomGenerator& random)
    : m_data(data), m_params(params), m_random(random)
{
}

// Runs over every row of the grid and only over day columns 1..6, whatever DaysPerWeek is.
void TeacherClashAdjustment::trimCells()
{
    TimetableGrid& grid = m_data.timetable;
    for (int row = 1; row <= grid.rowCount(); ++row)
        for (int d = 1; d <= 6; ++d)
            grid.setCellAtRow(row, d, TrimBlanks(grid.cellAtRow(row, d)));
}

// The band values pass through quint8, so only 0..255 survive. An unknown subject gets fallback
// for both ends. handle passes 1 for the moved lesson, which makes period 1 its only target. It
// passes 0 for a swap partner, whose band then holds no period, so such a lesson is never swapped.
void TeacherClashAdjustment::limitsOf(const QString& subject, int fallback, int& first,
                                      int& last) const
{
    // The limits list ends at the first subject without a name.
    for (const SubjectRow& row : m_data.subjects) {
        if (row.name.isEmpty())
            break;
        if (row.name == subject) {
            first = static_cast<quint8>(row.first);
            last = static_cast<quint8>(row.last);
            return;
        }
    }
    first = last = fallback;
}

// Ids are handed out as 1, 2, 3 in order of first sight and are kept for the object's lifetime, so
// a second run() reuses the same numbers.
int TeacherClashAdjustment::teacherId(const QString* cell)
{
    if (!isLesson(cell))
        return 0;
    const QString teacher = TimetableCell::teacherOf(*cell);
    if (teacher.isEmpty())
        return 0;
    const auto it = m_teacherIds.constFind(teacher);
    if (it != m_teacherIds.constEnd())
        return it.value();
    const int id = static_cast<int>(m_teacherIds.size()) + 1;
    m_teacherIds.insert(teacher, id);
    return id;
}

// With 3 classes and 6 periods, class 2 in period 1 of day 2 sits at ((1*6+0)*3)+1 = 19.
int& TeacherClashAdjustment::idAt(int c, int p, int d)
{
    // Classes side by side: the scan runs across the classes of one period.
    const int classes = m_params.ClassCount;
    const int periods = m_params.PeriodsPerDay;
    return m_ids[static_cast<std::size_t>(((d - 1) * periods + (p - 1)) * classes + (c - 1))];
}

// The vector for a period grows on demand up to the largest id seen there. Id 0 is never counted.
void TeacherClashAdjustment::count(int d, int p, int id, int delta)
{
    if (id == 0)
        return;
    std::vector<int>& counts =
        m_counts[static_cast<std::size_t>((d - 1) * m_params.PeriodsPerDay + (p - 1))];
    if (counts.size() <= static_cast<std::size_t>(id))
        counts.resize(static_cast<std::size_t>(id) + 1, 0);
    counts[static_cast<std::size_t>(id)] += delta;
}

int TeacherClashAdjustment::countOf(int d, int p, int id) const
{
    const std::vector<int>& counts =
        m_counts[static_cast<std::size_t>((d - 1) * m_params.PeriodsPerDay + (p - 1))];
    return static_cast<std::size_t>(id) < counts.size() ? counts[static_cast<std::size_t>(id)] : 0;
}

// The old id is counted out before the new cell's id is counted in, so the per-period counts match
// the grid after every move or swap.
void TeacherClashAdjustment::write(int c, int p, int d, const QString& text)
{
    m_data.timetable.set(c, p, d, text);
    int& id = idAt(c, p, d);
    count(d, p, id, -1);
    id = teacherId(m_data.timetable.at(c, p, d));
    count(d, p, id, +1);
}

int TeacherClashAdjustment::run()
{
    m_clashes = 0;
    const TimetableGrid& grid = m_data.timetable;
    const int classes = m_params.ClassCount;
    const int periods = m_params.PeriodsPerDay;
    const int days = m_params.DaysPerWeek;
    // Both tables are rebuilt from the grid on every run. std::max keeps a negative day or period
    // count from producing a huge size.
    m_ids.assign(static_cast<std::size_t>(classes) * periods * std::max(days, 0), 0);
    m_counts.assign(static_cast<std::size_t>(std::max(days, 0)) * std::max(periods, 0), {});
    for (int c = 1; c <= classes; ++c)
        for (int p = 1; p <= periods; ++p)
            for (int d = 1; d <= days; ++d) {
                const int id = teacherId(grid.at(c, p, d));
                idAt(c, p, d) = id;
                count(d, p, id, +1);
            }

    // X is read once; the cells of the other classes are read as they are
    // when the scan reaches them, moves and swaps included.
    const auto scan = [&](int d, int b, int k, int step) {
        const int teacher = idAt(b, k, d);
        // A count below 2 means no other class has this teacher in the period, so the class loop
        // is skipped.
        if (teacher == 0 || countOf(d, k, teacher) < 2)
            return;
        // Only classes after b (forward) or before b (backward) are compared, and the matching
        // class b2, not b, is handed over to be moved.
        for (int b2 = b + step; b2 >= 1 && b2 <= classes; b2 += step) {
            if (idAt(b2, k, d) == teacher) {
                // Every match counts, whether or not handle moves the lesson, so a pair left
                // unresolved by the forward scan is counted again by the backward scan.
                ++m_clashes;
                handle(b2, k, d);
            }
        }
    };
    for (int d = 1; d <= days; ++d)
        for (int b = 1; b <= classes; ++b)
            for (int k = 1; k <= periods; ++k)
                scan(d, b, k, +1);
    for (int d = 1; d <= days; ++d)
        for (int b = classes; b >= 1; --b)
            for (int k = 1; k <= periods; ++k)
                scan(d, b, k, -1);
    return m_clashes;
}

void TeacherClashAdjustment::handle(int c, int k, int d)
{
    const TimetableGrid& grid = m_data.timetable;
    // With a combined plan, a cell held by a double or combined-class lesson stays where it is.
    const bool protect = m_params.CombinedPlan == 1;
    if (protect && (!m_data.doubles.isFree(c, k, d) || !m_data.combined.isFree(c, k, d)))
        return;
    const QString y = *grid.at(c, k, d);
    int first = 0, last = 0;
    limitsOf(TimetableCell::subjectOf(y), 1, first, last);
    // At most nine draws from the subject's band; when all of them fail, the clash stays.
    for (int attempt = 0; attempt < 9; ++attempt) {
        const int p = m_random.RandomBetween(first, last);
        if (p == k)
            continue;
        const QString* z = grid.at(c, p, d);
        if (!z || TimetableCell::isFixedActivity(*z))
            continue; // outside the timetable counts as occupied for good
        if (z->isEmpty()) {
            write(c, p, d, y);
            write(c, k, d, QString());
            return;
        }
        // Only the double grid is checked for the swap partner here.
        if (protect && !m_data.doubles.isFree(c, p, d))
            continue;
        // Swapping with a lesson of the same teacher would put that teacher back into period k.
        if (TimetableCell::teacherOf(*z) == TimetableCell::teacherOf(y))
            continue;
        int zFirst = 0, zLast = 0;
        limitsOf(TimetableCell::subjectOf(*z), 0, zFirst, zLast);
        // The partner must also fit period k under its own band. With z's band 2..6, a lesson
        // leaving k=5 can swap, but one leaving k=1 cannot.
        if (within(k, zFirst, zLast) && within(p, first, last)) {
            // z points into the grid, so its text is copied before the first write overwrites that
            // cell with y.
            const QString zText = *z;
            write(c, p, d, y);
            write(c, k, d, zText);
            return;
        }
    }
}

// ---------------------------------------------------------------- venues

VenueClashAdjustment::VenueClashAdjustment(TimetableData& data, const GlobalParams& params,
                                           RandomGenerator& random, Prompter& prompter)
    : m_data(data), m_params(params), m_random(random), m_prompter(prompter)
{
}

// This scans every row and has no fallback. A missing subject leaves first and last unchanged, so
// attempt then uses the band of the previous look-up.
bool VenueClashAdjustment::findLimits(const QString& subject, int& first, int& last) const
{
    for (const SubjectRow& row : m_data.subjects) {
        if (row.name == subject) {
            first = static_cast<quint8>(row.first);
            last = static_cast<quint8>(row.last);
            return true;
        }
    }
    return false;
}

void VenueClashAdjustment::run()
{
    const auto& limits = m_data.venueLimits;
    const int rows = static_cast<int>(limits.size());
    int i = 1;
    while (i >= 1 && i <= rows) {
        const VenueLimitRow& row = limits[static_cast<std::size_t>(i - 1)];
        const QString subject = TrimBlanks(row.subject);
        if (subject.isEmpty() || TimetableCell::isFixedActivity(subject))
            break;
        // A limit over 35 stops the whole scan, later rows included.
        if (row.most > 35) {
            m_prompter.info(texts::venueLimitTitle, texts::venueLimitTooLarge);
            break;
        }
        for (int d = 1; d <= m_params.DaysPerWeek; ++d)
            for (int p = 1; p <= m_params.PeriodsPerDay; ++p)
                checkPeriod(subject, row.most, d, p);
        // The next row is the one after this row's number; a number that
        // does not move forward would visit the same rows for ever.
        const qint64 next = row.number + 1;
        if (next <= i)
            break;
        // Row 1 numbered 3 gives next 4, which skips rows 2 and 3. A number past the end sets i to
        // rows + 1 and ends the loop.
        i = static_cast<int>(std::min<qint64>(next, rows + 1));
    }
}

// Classes are gathered in order. Each class from the one that first exceeds most onwards gets its
// own error and its own round of move attempts.
void VenueClashAdjustment::checkPeriod(const QString& subject, qint64 most, int d, int p)
{
    std::vector<Entry> list;
    for (int c = 1; c <= m_params.ClassCount; ++c) {
        const QString* x = m_data.timetable.at(c, p, d);
        if (!isLesson(x) || TimetableCell::subjectOf(*x) != subject)
            continue;
        list.push_back({c, *x});
        // R is reset for every class added, so each round starts with no failures counted.
        m_result = 0;
        const int count = static_cast<int>(list.size());
        if (count <= most)
            continue;
        m_prompter.error(texts::venueClash.arg(subject, QString::number(c), DayFieldName(d),
                                               QString::number(p)));
        // Up to count + 1 attempts on entries drawn at random; an attempt on
        // a double or combined-class lesson makes the next one the fourth.
        int w = 0;
        int j = 1;
        // With most 2 and a third class, count is 3, so up to four attempts are made. A Protected
        // outcome sets j to 4, which allows at most one more. The cap of 1000 bounds the loop in
        // every case.
        for (int attempts = 0; j <= count + 1 && attempts < 1000; ++attempts) {
            w = m_random.RandomBetween(1, count);
            const Outcome outcome = attempt(list[static_cast<std::size_t>(w - 1)], d, p);
            if (outcome == Outcome::Moved)
                break;
            j = outcome == Outcome::Protected ? 4 : j + 1;
        }
        // R is 1 after a move, after a protected entry, or after exactly one failure since the
        // last reset. In these cases entry w leaves the list, which lowers the count seen for the
        // next class.
        if (m_result == 1) {
            // The slot of entry w takes the last entry.
            list[static_cast<std::size_t>(w - 1)] = list.back();
            list.pop_back();
        }
    }
}

VenueClashAdjustment::Outcome VenueClashAdjustment::attempt(const Entry& entry, int d, int p)
{
    const QString& y = entry.text;
    const int c = entry.c;
    // An Empty outcome resets R.
    if (y.isEmpty()) {
        m_result = 0;
        return Outcome::Empty;
    }
    if (!m_data.doubles.isFree(c, p, d) || !m_data.combined.isFree(c, p, d)) {
        m_result = 1; // a double or combined-class lesson stays where it is
        return Outcome::Protected;
    }
    findLimits(TimetableCell::subjectOf(y), m_first, m_last);
    const QString teacher = TimetableCell::teacherOf(y);
    TimetableGrid& grid = m_data.timetable;
    // Five draws from the band. Here both the double and the combined grid protect the target
    // cell.
    for (int attempt = 0; attempt < 5; ++attempt) {
        const int q = m_random.RandomBetween(m_first, m_last);
        if (q == p)
            continue;
        const QString* z = grid.at(c, q, d);
        if (!z || TimetableCell::isFixedActivity(*z))
            continue;
        if (z->isEmpty()) {
            grid.set(c, p, d, QString());
            grid.set(c, q, d, y);
            m_result = 1;
            return Outcome::Moved;
        }
        if (!m_data.doubles.isFree(c, q, d) || !m_data.combined.isFree(c, q, d))
            continue;
        if (TimetableCell::teacherOf(*z) == teacher)
            continue;
        findLimits(TimetableCell::subjectOf(*z), m_otherFirst, m_otherLast);
        if (within(p, m_otherFirst, m_otherLast) && within(q, m_first, m_last)) {
            const QString zText = *z;
            grid.set(c, p, d, zText);
            grid.set(c, q, d, y);
            m_result = 1;
            return Outcome::Moved;
        }
    }
    // Failures add up in R until the next reset.
    ++m_result;
    return Outcome::Failed;
}

} // namespace corvex
