#pragma once

// The inside of "智能排课", for the optimizer's own sources and its tests:
// the timetable model the search works on (lessons as units, the cost and
// its parts, moves that can be undone) and the phases that run on it, in
// the order optimize() runs them:
//
//   PlanBuilder           the plan as units, and why it cannot be met in full
//   keepPlacedLessons     keep mode: the current lessons that keep the rules
//   placeFirst            a first timetable, hardest lessons first
//   RepairPhase           tabu search until no hard rule is broken
//   PolishPhase           annealing on the soft rules, hard rules held
//   sendKeptLessonsHome   keep mode: moved lessons back where they were
//   leaveOutBrokenLessons, collectResult, writeBack
//
// Not part of the library's interface: names here may change with the
// search.

#include "Optimizer.h"

#include "store/SoftRuleWeights.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <chrono>
#include <utility>
#include <vector>

namespace corvex {

class TimetableData;
class TimeRules;
struct AssignmentRow;
struct GlobalParams;

namespace optimizer {

// ------------------------------------------------------------------ tuning
//
// Every number that steers the search. Changing one changes the timetable a
// seed gives.

// Weights of the cost. Every hard-rule violation outweighs any amount of
// soft ones the search will meet, and a period left out weighs a little more
// than a clash, so the search prefers placing it. The soft rules weigh what
// the school sets (SoftRuleWeights).
inline constexpr qint64 hardWeight = 1000;     // per clash of a teacher, a venue or a day rule
inline constexpr qint64 unplacedWeight = 1200; // per period of a lesson left out
// A lesson kept from the current timetable moves only when the rest cannot
// be placed otherwise: moving it weighs more than any soft rule.
inline constexpr qint64 movedWeight = 300;

// First placement takes the lessons in order of difficulty: double and
// combined lessons first, then those of the busiest teachers, then those
// with the fewest places.
inline constexpr int shapeDifficulty = 1000000; // per period or class beyond one
inline constexpr int loadDifficulty = 100;      // per lesson the teachers give a week

// Repair gives up after this many moves without a better timetable (the
// base plus so many per lesson).
inline constexpr qint64 repairStallBase = 2000;
inline constexpr qint64 repairStallPerUnit = 3;
// The place a lesson leaves is tabu for it for at least tabuTenureMin moves,
// and up to tabuTenureSpread - 1 more, drawn.
inline constexpr int tabuTenureMin = 6;
inline constexpr int tabuTenureSpread = 10;
inline constexpr qint64 repairClockInterval = 32; // moves between looks at the clock
// One look in repairChainOdds at a one-period lesson that clashes where it
// stands tries the chains of its class through every other period first
// (reaching at most repairChainClasses classes).
inline constexpr int repairChainOdds = 4;
inline constexpr int repairChainClasses = 12;
// When the repair stalls with lessons still breaking a rule, the lessons
// around each of them (up to perturbSize sharing its class or teacher) are
// taken out and placed afresh, and the repair runs again; the search gives
// up after restartPatience such rounds without a better timetable, or when
// restartTimeShare of the time is gone (the rest is the polish's).
inline constexpr int perturbSize = 6;
inline constexpr int restartPatience = 60;
inline constexpr double restartTimeShare = 0.7; // of the time the search may take

// Polish tries this many moves (the base plus so many per lesson), taking a
// move that makes the cost worse by x with the chance exp(-x / T), T cooling
// geometrically from the start to the end temperature.
inline constexpr qint64 polishMovesBase = 2000;
inline constexpr qint64 polishMovesPerUnit = 120;
inline constexpr double polishStartTemperature = 6.0;
inline constexpr double polishEndTemperature = 0.02;
// One move in polishAnyUnitOdds goes to any lesson; the others go to lessons
// that carry some of the penalty.
inline constexpr int polishAnyUnitOdds = 4;
// One move in polishChainOdds swaps two periods along a chain of teachers
// and classes, reaching at most polishChainClasses classes.
inline constexpr int polishChainOdds = 3;
inline constexpr int polishChainClasses = 8;
inline constexpr qint64 polishClockInterval = 256; // moves between looks at the clock
// Moves between updates of the list of penalised lessons.
inline constexpr qint64 polishTargetsInterval = 1024;

inline constexpr double progressInterval = 0.1; // seconds between progress reports
inline constexpr int listedLines = optimizeBoxLines;

// ------------------------------------------------------------------ the model

/// Markers of a cell that holds no unit.
inline constexpr int freeCell = -1;
inline constexpr int fixedCell = -2; // a fixed lesson, an activity, or a row the table lacks

enum class LessonKind { Ordinary, Single, Double, Combined, FixedDay };

/// One lesson as the search moves it: a period (two for a double lesson) in
/// one class, or in two classes at once for a combined lesson.
struct Unit {
    int owner = -1;    // the assignment
    int receiver = -1; // an assignment of the partner class that receives a combined lesson
    LessonKind kind = LessonKind::Ordinary;
    int length = 1;
    int classes[2] = {0, 0};
    int nClasses = 1;
    int teachers[2] = {0, 0};
    int nTeachers = 1;
    int venue = -1;
    int first = 1; // band
    int last = 0;
    int fixedDay = 0;
    QString text[2];
    bool kept = false; // kept from the current timetable, at its home cell
    int homeDay = 0;
    int homePeriod = 0;
    bool impossible = false; // can never be placed (a bad partner class, no band)
    int times = -1;          // its TimeMask; -1: no time rule is about it
    int day = 0;             // 0: not placed
    int period = 0;

    /// Periods of the plan it stands for: a combined lesson counts in both
    /// classes when the partner class plans it too.
    int plannedPeriods() const { return length * (nClasses == 2 && receiver >= 0 ? 2 : 1); }
};

struct Assignment {
    QString subject;
    QString teacher;    // as written in the plan
    QString cutTeacher; // as a cell shows it
    /// The timetable check will not recognise its cells: the subject is not
    /// two characters or the teacher's name does not fit.
    bool unrecognised = false;
    int classNumber = 0;
    int spreadTotal = 0; // ordinary + double + combined: the spread rule's total
    QString classLabel;  // "初一1班"
    QString label;       // "初一1班 语文（王芳）"
    std::vector<int> units;
};

/// What the time rules of 规则 say about the slots of a lesson, by slot:
/// blocked by a hard row, and the number of soft rows that avoid it.
struct TimeMask {
    std::vector<char> blocked;
    std::vector<quint8> avoided;
    bool operator==(const TimeMask&) const = default;
};

struct CellPosition {
    int c, d, p;
};

struct Venue {
    QString subject;
    qint64 most = 0; // classes a period
};

/// A cell outside the plan that takes a teacher or a venue.
struct FixedLesson {
    int slot = 0;
    int teacher = -1;
    std::vector<int> venues;
};

/// What PlanBuilder reads: the shape of the week, the lessons to place and
/// what the timetable holds already.
struct Plan {
    int classes = 0;
    int days = 0;
    int periods = 0;
    std::vector<Unit> units;
    std::vector<Assignment> assignments;
    std::vector<QString> teachers; // by id, as a cell shows the name
    std::vector<Venue> venues;
    std::vector<int> cells;                // class × slot: freeCell or fixedCell
    std::vector<CellPosition> lessonCells; // cells of the current lessons, rewritten at the end
    std::vector<FixedLesson> fixedLessons;
    std::vector<TimeMask> timeMasks; // shared by the units with the same rules
};

/// SplitMix64: the same seed gives the same timetable on every machine.
class Dice
{
public:
    explicit Dice(quint64 seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() % static_cast<quint64>(n)); }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

private:
    quint64 m_state;
};

/// The cost of a timetable, part by part.
struct CostParts {
    // Hard rules.
    qint64 teacherClashes = 0; // a teacher's lessons beyond one in a period
    qint64 venueOverflow = 0;  // classes beyond a venue's limit in a period
    qint64 dayClashes = 0;     // lessons against an assignment's day rules
    qint64 unplaced = 0;       // periods of lessons that could be placed and are not
    // Soft rules.
    qint64 spread = 0;      // neighbouring days beyond what the spread rule allows
    qint64 balance = 0;     // a teacher's lessons above an even share of a day, squared
    qint64 runs = 0;        // lessons beyond the limit in a row
    qint64 avoided = 0;     // lesson periods at times soft time rules avoid, per row
    qint64 teacherGaps = 0; // free periods between a teacher's lessons of a day
    qint64 classHoles = 0;  // free periods between a class's lessons of a day
    qint64 sameDay = 0;     // runs of a subject after another run of it on a class's day
    qint64 overMost = 0;    // a teacher's lessons beyond the most a day
    qint64 moved = 0;       // kept lessons away from their home cell

    qint64 hard() const { return teacherClashes + venueOverflow + dayClashes; }
    /// Hard-rule violations left, lessons not placed included.
    qint64 conflicts() const { return hard() + unplaced; }
    qint64 soft(const SoftRuleWeights& w) const
    {
        return w.spread * spread + w.balance * balance + w.runs * runs + w.avoidedTime * avoided +
               w.teacherGap * teacherGaps + w.classHole * classHoles + w.sameDay * sameDay +
               w.overMost * overMost;
    }
    qint64 total(const SoftRuleWeights& w) const
    {
        return hardWeight * hard() + unplacedWeight * unplaced + movedWeight * moved + soft(w);
    }
    friend bool operator==(const CostParts&, const CostParts&) = default;
};

/// The timetable as the search sees it: the units and the cells they
/// occupy, who is busy when, and every part of the cost kept up to date as
/// units move, so that a move is judged by applying it and undoing it.
class TimetableModel
{
public:
    /// A move as it can be undone: the units it moved and where they were.
    struct Move {
        int count = 0;
        int units[5] = {};
        int days[5] = {};
        int periods[5] = {};
    };
    /// A swap of two periods along a chain, as it can be undone.
    struct ChainMove {
        std::vector<int> units;
        std::vector<int> classes; // the classes the chain reached
        std::vector<std::pair<int, int>> from;
    };
    /// Where every unit is (day 0: not placed).
    using Placement = std::vector<std::pair<int, int>>;

    TimetableModel(Plan plan, int maxInARow, const SoftRuleWeights& weights = {});

    int classes() const { return m_classes; }
    int days() const { return m_days; }
    int periods() const { return m_periods; }
    int slots() const { return m_slots; }
    int slot(int d, int p) const { return (d - 1) * m_periods + (p - 1); }
    int maxInARow() const { return m_maxInARow; }
    const SoftRuleWeights& weights() const { return m_weights; }

    int unitCount() const { return static_cast<int>(m_units.size()); }
    const std::vector<Unit>& units() const { return m_units; }
    const Unit& unit(int u) const { return m_units[static_cast<std::size_t>(u)]; }
    const std::vector<Assignment>& assignments() const { return m_assignments; }
    const Assignment& assignment(int a) const { return m_assignments[static_cast<std::size_t>(a)]; }
    int teacherCount() const { return static_cast<int>(m_teacherUnits.size()); }
    /// A teacher's name as a cell shows it.
    const QString& teacherName(int t) const { return m_teacherNames[static_cast<std::size_t>(t)]; }
    const std::vector<FixedLesson>& fixedLessons() const { return m_fixedLessons; }
    const std::vector<int>& teacherUnits(int t) const
    {
        return m_teacherUnits[static_cast<std::size_t>(t)];
    }
    const std::vector<int>& venueUnits(int v) const
    {
        return m_venueUnits[static_cast<std::size_t>(v)];
    }
    const std::vector<CellPosition>& lessonCells() const { return m_lessonCells; }

    /// The unit in a cell, or freeCell, or fixedCell.
    int cellAt(int c, int s) const { return m_cells[cellIndex(c, s)]; }
    /// Lessons a week of a teacher, fixed lessons included.
    int teacherLoad(int t) const { return m_teacherLoad[static_cast<std::size_t>(t)]; }
    /// A teacher's even share of the week's lessons on one day, rounded up.
    int share(int t) const { return (teacherLoad(t) + m_days - 1) / m_days; }
    int teacherDayLoad(int t, int d) const { return m_teacherDay[teacherDayIndex(t, d)]; }
    /// Lessons of a teacher beyond the limit in a row on a day.
    int teacherDayRuns(int t, int d) const { return m_runCache[teacherDayIndex(t, d)]; }
    /// Free periods between a teacher's lessons on a day.
    int teacherDayGaps(int t, int d) const { return m_gapCache[teacherDayIndex(t, d)]; }
    /// Free periods between a class's lessons on a day.
    int classDayHoles(int c, int d) const { return m_holeCache[classDayIndex(c, d)]; }
    /// Runs of a subject after another run of it on a class's day.
    int classDayRepeats(int c, int d) const { return m_repeatCache[classDayIndex(c, d)]; }
    /// Whether a teacher's day is penalised: beyond the share or the most a
    /// day, a long run, a gap.
    bool teacherDayPenalised(int t, int d) const;
    /// The spread rule's penalty of an assignment.
    int assignmentSpread(int a) const { return m_spreadCache[static_cast<std::size_t>(a)]; }
    /// Whether more classes than the venue holds have its subject in a slot.
    bool isVenueOverfull(int v, int s) const;

    /// Whether the unit may start at day d, period p: within its band and
    /// its fixed day, and at no time a hard time rule forbids it.
    bool canStart(const Unit& unit, int d, int p) const;
    /// Soft time rules the unit meets starting at slot s, counted per
    /// period and row.
    int avoidedAt(const Unit& unit, int s) const;
    /// Lessons of a teacher in slot s, fixed lessons included.
    int teacherAt(int t, int s) const { return m_teacherCount[teacherSlotIndex(t, s)]; }
    /// Whether the unit would take the venue beyond its limit in slot s.
    bool venueFullFor(const Unit& unit, int s) const;
    /// Whether a hard time rule forbids the unit at day d, period p on.
    bool timeBlocked(const Unit& unit, int d, int p) const;
    /// Whether the unit on day d keeps its assignment's day rules.
    bool dayRuleAllows(const Unit& unit, int d) const;
    /// Whether every cell the unit would take at day d, period p is free.
    bool isFreeFor(const Unit& unit, int d, int p) const;

    void place(int u, int d, int p);
    void remove(int u);
    /// Moves a unit to day d, period p; the units in the way move into the
    /// cells it leaves, keeping their shape (or out of the timetable when it
    /// was not placed). False, and nothing done, when that cannot be.
    bool relocate(int u, int d, int p, Move& undo);
    void revert(const Move& undo);
    /// Swaps slots s1 and s2 in class c and along the chain it starts:
    /// a teacher whose lesson moves from one slot to the other takes along
    /// the lessons they give in the other slot in other classes, and so on,
    /// so that no teacher gains a clash. Only one-period lessons that may
    /// stand in the other slot move; false, and nothing done, when the
    /// chain meets anything else or reaches more than `most` classes.
    bool swapChain(int c, int s1, int s2, int most, ChainMove& undo);
    void revert(const ChainMove& undo);
    /// The unit stays where it is as a lesson kept from the current timetable.
    void markKept(int u);

    /// A placed unit that breaks a hard rule where it stands.
    bool breaksARule(int u) const;
    /// A unit the repair should move: not placed, or breaking a hard rule.
    bool isBad(int u) const;
    /// 1 for a kept unit away from its home cell, else 0.
    static int away(const Unit& u)
    {
        return u.kept && (u.day != u.homeDay || u.period != u.homePeriod) ? 1 : 0;
    }

    const CostParts& costParts() const { return m_cost; }
    qint64 cost() const { return m_cost.total(m_weights); }
    /// The cost the repair goes by: the hard rules and the soft rules of a
    /// lesson's own days and times, without the shape of the days (gaps,
    /// holes, a subject again), which is the polish's work.
    qint64 repairCost() const
    {
        return cost() - m_weights.teacherGap * m_cost.teacherGaps -
               m_weights.classHole * m_cost.classHoles - m_weights.sameDay * m_cost.sameDay;
    }
    qint64 hard() const { return m_cost.hard(); }
    qint64 soft() const { return m_cost.soft(m_weights); }
    qint64 conflicts() const { return m_cost.conflicts(); }
    /// What the bookkeeping keeps, counted afresh from where the units are,
    /// for checking it move by move.
    struct Recount {
        CostParts cost;
        int overloadedDays = 0;
    };
    Recount recount() const;
    /// Lessons beyond an even share of a teacher's week on a day, summed.
    int overloadedDays() const;

    void snapshot(Placement& into) const;
    void restore(const Placement& from);

private:
    std::size_t cellIndex(int c, int s) const
    {
        return static_cast<std::size_t>((c - 1) * m_slots + s);
    }
    std::size_t teacherDayIndex(int t, int d) const
    {
        return static_cast<std::size_t>(t * m_days + d - 1);
    }
    std::size_t teacherSlotIndex(int t, int s) const
    {
        return static_cast<std::size_t>(t * m_slots + s);
    }
    std::size_t classDayIndex(int c, int d) const
    {
        return static_cast<std::size_t>((c - 1) * m_days + d - 1);
    }
    std::size_t venueSlotIndex(int v, int s) const
    {
        return static_cast<std::size_t>(v * m_slots + s);
    }
    std::size_t dayCountIndex(int a, int d) const
    {
        return static_cast<std::size_t>((a * m_days + d - 1) * dayKinds);
    }

    void countTeacher(int t, int s, int delta);
    void countVenue(int v, int s, int delta);
    void countDays(const Unit& unit, int d, int delta);
    void countDay(int a, LessonKind kind, int d, int delta);
    void countClassDay(int c, int d);

    // The rules, on counts: shared by the bookkeeping and the recount.
    static constexpr int dayKinds = 4; // ordinary, double, combined, single
    static int kindIndex(LessonKind kind);
    /// Lessons of an assignment on one day against its day rules.
    static int dayRuleExcess(const int* kinds);
    /// The spread rule's penalty, from an assignment's counts of every day.
    int spreadExcess(int total, const int* dayCounts) const;
    /// From a teacher's counts of one day: lessons beyond the limit in a
    /// row, and free periods between the first and the last busy one.
    void teacherDayShape(const int* periodCounts, int& runs, int& gaps) const;
    /// From a class's cells of one day: free cells between the first and
    /// the last taken one, and runs of a subject after another run of it.
    void classDayShape(const int* cells, int& holes, int& repeats) const;
    int mostExcess(int load) const;
    static int squaredExcess(int load, int share);

    int m_classes = 0, m_days = 0, m_periods = 0, m_slots = 0;
    int m_maxInARow = 0;
    SoftRuleWeights m_weights;
    std::vector<Unit> m_units;
    std::vector<Assignment> m_assignments;
    std::vector<Venue> m_venues;
    std::vector<FixedLesson> m_fixedLessons;
    std::vector<QString> m_teacherNames;
    std::vector<TimeMask> m_timeMasks;
    std::vector<std::vector<int>> m_teacherUnits;
    std::vector<std::vector<int>> m_venueUnits;
    std::vector<int> m_cells;
    std::vector<CellPosition> m_lessonCells;
    std::vector<int> m_teacherCount; // teacher × slot, fixed lessons included
    std::vector<int> m_teacherDay;   // teacher × day
    std::vector<int> m_teacherLoad;  // lessons a week per teacher
    std::vector<int> m_runCache;     // teacher × day
    std::vector<int> m_gapCache;     // teacher × day
    std::vector<int> m_holeCache;    // class × day
    std::vector<int> m_unitSubject;  // unit: its subject's number
    std::vector<int> m_repeatCache;  // class × day
    std::vector<int> m_venueCount;   // venue × slot (classes)
    std::vector<int> m_dayCount;     // assignment × day × kind
    std::vector<int> m_dayCache;     // assignment × day
    std::vector<int> m_spreadCache;  // assignment
    CostParts m_cost;
};

// ------------------------------------------------------------------ the phases

/// Reads the teaching plan, the venue limits and the timetable into a Plan,
/// and says on the way why the plan cannot be met in full: an assignment
/// the search cannot use, lessons the day rules or the band cannot hold,
/// more lessons than a class, a teacher or a venue has room for.
class PlanBuilder
{
public:
    /// `rules` may be null: no time rules.
    PlanBuilder(const TimetableData& data, const GlobalParams& params,
                const TimeRules* rules = nullptr);

    /// In keep mode the cells of the plan's current lessons are free for the
    /// search (and rewritten at the end); every other non-empty cell is fixed.
    Plan build(bool keepPlaced);
    /// The reasons found, in the order of the plan.
    const QStringList& problems() const { return m_problems; }
    /// What does not stop a lesson but should be looked at: names a cell
    /// cannot hold, duplicate assignments, time rules that match no lesson.
    const QStringList& warnings() const { return m_warnings; }

private:
    struct LessonCounts {
        int ordinary = 0;
        int single = 0;
        int doubles = 0;
        int combined = 0;
        std::vector<int> fixedDays;
        int all() const
        {
            return ordinary + single + doubles + combined + static_cast<int>(fixedDays.size());
        }
    };
    int teacherId(const QString& cut);
    QString classLabel(int c) const;
    void readVenues();
    void readAssignments();
    /// Whether the assignment can be used at all, saying why not.
    bool admit(const Assignment& a, const QSet<QString>& known, QSet<QString>& seen);
    static LessonCounts countsOf(qint64 code);
    bool hasValidPartner(const Assignment& a, const AssignmentRow& row) const;
    /// Why an assignment's lessons cannot all be placed.
    void explainAssignment(const Assignment& a, const AssignmentRow& row, const LessonCounts& n,
                           int first, int last);
    void addUnits(Assignment& a, int index, const AssignmentRow& row, const LessonCounts& n,
                  int first, int last);
    void matchReceivers();
    void readTimetable(bool keepPlaced);
    /// The time rules as masks of the units they are about; units they
    /// leave no place are set aside, saying why.
    void applyTimeRules();
    /// Double lessons that the fixed cells (and the hard time rules) leave
    /// no two free periods in a row are set aside, saying why.
    void explainFixedCells();
    /// Classes, bands, teachers and venues with more lessons than room.
    void explainCapacity();

    const TimetableData& m_data;
    const TimeRules* m_rules = nullptr;
    Plan m_plan;
    QHash<QString, int> m_teacherIds;
    std::vector<std::pair<int, int>> m_receivers; // assignment, combined lessons expected
    QStringList m_problems;
    QStringList m_warnings;
};

/// Keep mode: the lessons of the current timetable that match a unit of
/// the plan of the same kind (a double lesson on cells recorded as double,
/// a combined one on cells recorded as combined, ordinary and single ones
/// shared out by the day rule) are placed where they are and marked kept,
/// as long as they break no hard rule; the others are left to the search.
void keepPlacedLessons(TimetableModel& model, const TimetableData& data);

/// The clock, the progress callback and the count of moves of one search.
class SearchControl
{
public:
    SearchControl(const TimetableModel& model, const OptimizeOptions& options);

    double elapsed() const;
    /// Calls the progress callback, at most every progressInterval seconds
    /// unless this is the last call.
    void report(bool last);
    /// The time is up, or the progress callback asked to stop.
    bool shouldStop();
    bool isCancelled() const { return m_cancelled; }
    bool isTimedOut() const { return m_timedOut; }
    qint64 iterations() const { return m_iterations; }
    void countIteration() { ++m_iterations; }

private:
    using Clock = std::chrono::steady_clock;
    const TimetableModel& m_model;
    const OptimizeOptions& m_options;
    Clock::time_point m_start = Clock::now();
    double m_lastReport = -1;
    bool m_cancelled = false;
    bool m_timedOut = false;
    qint64 m_iterations = 0;
};

/// A first timetable: every unit not placed yet, the hardest first, goes
/// into the free place where it costs least (ties drawn).
void placeFirst(TimetableModel& model, Dice& dice);

/// Repair: take a unit that breaks a hard rule or is not placed, and give it
/// its best place, moving what is in the way; the place it left stays tabu
/// for a while. Stops when nothing breaks a rule, or when a long stretch
/// brings nothing better, and leaves the best timetable it met.
class RepairPhase
{
public:
    RepairPhase(TimetableModel& model, Dice& dice, SearchControl& control);
    void run();

private:
    void pushNeighbours(int u);
    void pushEveryBadUnit();
    int pickBad();
    /// Swaps the unit's period with the one where a chain of teachers and
    /// classes costs least, when that is better than now; false otherwise.
    bool chainAway(int u);
    /// The best place for a unit that the tabu list allows; false when none.
    bool choosePlace(int u, qint64 bestCost, int& day, int& period);

    TimetableModel& m_model;
    Dice& m_dice;
    SearchControl& m_control;
    std::vector<int> m_hot; // units worth a look: bad ones and their neighbours
    std::vector<char> m_inHot;
    std::vector<qint64> m_tabu; // unit × slot: the iteration until which the slot is tabu
};

/// Polish: with the hard rules kept as they stand, lower the soft penalty by
/// moves and swaps that make nothing worse; a few that do are taken, less
/// and less often, to get out of dead ends. Leaves the best timetable it met.
class PolishPhase
{
public:
    PolishPhase(TimetableModel& model, Dice& dice, SearchControl& control);
    void run();

private:
    /// The placed units that carry some of the penalty.
    void collectPenalised();
    int pickUnit();

    TimetableModel& m_model;
    Dice& m_dice;
    SearchControl& m_control;
    std::vector<int> m_targets;
};

/// Takes the lessons that break a rule or are not placed out of the
/// timetable, with a few drawn among those sharing a class or a teacher
/// with them, so that a first placement and a repair can try afresh.
void perturb(TimetableModel& model, Dice& dice);

/// Keep mode: lessons kept from the current timetable go back home where
/// that costs nothing else.
void sendKeptLessonsHome(TimetableModel& model);

/// Runs the phases after the plan (and in keep mode the kept lessons) is in
/// the model: first placement, repair, polish, kept lessons home. Fills the
/// search's part of the result.
void searchTimetable(TimetableModel& model, const OptimizeOptions& options, OptimizeResult& result);

/// Whatever still breaks a hard rule is left out, so that the timetable
/// written keeps every rule; then every lesson left out goes into the first
/// place where it breaks none, if there is one.
void leaveOutBrokenLessons(TimetableModel& model);
/// Why a lesson is left out: what blocks it at each place of the week,
/// counted by kind, in one line (": 40个时间都不行：…").
QString whyLeftOut(const TimetableModel& model, const Unit& unit);
/// The teachers whose days keep a free period between two lessons, one
/// line each: the days and periods, and a day with a fixed lesson of the
/// teacher said as such (the search cannot move it).
QStringList teacherGapLines(const TimetableModel& model);
/// The counts, the soft rules left and the lessons left out.
void collectResult(const TimetableModel& model, OptimizeResult& result);
/// Writes the units into the timetables and the records of double and
/// combined lessons; fixed cells stay as they are.
void writeBack(const TimetableModel& model, TimetableData& data);

/// The first listedLines lines of a list, and the count when there are more.
QString firstLines(const QStringList& lines, const QString& countText);
/// Every line of a list that firstLines cuts short; empty for a list it
/// shows whole.
QString wholeList(const QStringList& lines);

} // namespace optimizer
} // namespace corvex
