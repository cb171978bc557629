#include "Optimizer.h"

#include "SchedulerTexts.h"

#include "ScheduleInput.h"
#include "SchedulingOperations.h"
#include "TimetableData.h"

#include "common/Prompter.h"
#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <map>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int kFree = -1;
constexpr int kFixed = -2;

// Weights of the cost: every hard-rule violation outweighs any amount of
// soft ones the search will meet, and a lesson left out weighs a little
// more than a clash, so the search prefers placing it.
constexpr qint64 kHard = 1000;
constexpr qint64 kUnplaced = 1200;
constexpr qint64 kSpread = 12;
constexpr qint64 kBalance = 2;
constexpr qint64 kRun = 6;
// A lesson kept from the current timetable moves only when the rest cannot
// be placed otherwise: moving it weighs more than any soft rule.
constexpr qint64 kMoved = 300;

enum class Kind { Ordinary, Single, Double, Combined, FixedDay };

struct Unit {
    int owner = -1;    // the assignment
    int receiver = -1; // an assignment of the partner class that receives a combined lesson
    Kind kind = Kind::Ordinary;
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
    bool kept = false;       // kept from the current timetable, at its home cell
    int homeDay = 0;
    int homePeriod = 0;
    bool impossible = false; // can never be placed (a bad partner class, no band)
    int day = 0;             // 0: not placed
    int period = 0;
};

struct Assignment {
    QString subject;
    QString teacher;    // as written in the plan
    QString cutTeacher; // as a cell shows it
    int classNumber = 0;
    int spreadTotal = 0; // ordinary + double + combined: the spread rule's total
    QString label;       // "初一1班 语文（王芳）"
    std::vector<int> units;
};

struct Cell {
    int c, d, p;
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

/// The first twenty lines of a list, and the count when there are more.
QString firstLines(const QStringList& lines, const QString& countText)
{
    QStringList shown = lines.mid(0, 20);
    if (lines.size() > shown.size())
        shown << countText.arg(lines.size());
    return shown.join(u'\n');
}

QString kindName(Kind kind)
{
    switch (kind) {
    case Kind::Double:
        return texts::doubleLesson;
    case Kind::Combined:
        return texts::combinedLesson;
    case Kind::Single:
        return texts::singleLesson;
    default:
        return texts::ordinaryLesson;
    }
}

/// The timetable as the search sees it: the lessons as units that occupy
/// cells, who is busy when, and every part of the cost kept up to date as
/// units move, so a move is judged by applying and undoing it.
class Timetabler
{
public:
    Timetabler(TimetableData& data, const GlobalParams& params, const OptimizeOptions& options)
        : m_data(data), m_params(params), m_options(options), m_dice(options.seed)
    {
    }

    QStringList build(bool keepPlaced);
    void keepPlacedLessons();
    void search(OptimizeResult& result);
    void finish(OptimizeResult& result);
    void write();

private:
    int slot(int d, int p) const { return (d - 1) * m_periods + (p - 1); }
    std::size_t cellIndex(int c, int s) const
    {
        return static_cast<std::size_t>((c - 1) * m_slots + s);
    }
    int& cellAt(int c, int s) { return m_cells[cellIndex(c, s)]; }
    int cellAt(int c, int s) const { return m_cells[cellIndex(c, s)]; }

    int teacherId(const QString& cut);
    QString classLabel(int c) const;
    void addUnits(Assignment& a, int index, const AssignmentRow& row, QStringList& problems);
    void checkCapacity(QStringList& problems);

    // Bookkeeping.
    void place(int u, int d, int p);
    void remove(int u);
    void addTeacher(int t, int s, int delta);
    void addVenue(int v, int s, int delta);
    void addDays(const Unit& unit, int d, int delta);
    void addDay(int a, Kind kind, int d, int delta);
    int dayViolation(int a, int d) const;
    int spreadPenalty(int a) const;
    int runPenalty(int t, int d) const;
    /// A teacher's even share of the week's lessons on one day, rounded up.
    int share(int t) const
    {
        return (m_teacherLoad[static_cast<std::size_t>(t)] + m_days - 1) / m_days;
    }
    /// The assignment's lessons on a day: ordinary, double, combined, single.
    const int* dayCounts(int a, int d) const
    {
        return &m_dayCount[static_cast<std::size_t>((a * m_days + d - 1) * 4)];
    }
    qint64 hard() const { return m_teacherClash + m_venueOver + m_dayClash; }
    qint64 soft() const { return kSpread * m_spread + kBalance * m_balance + kRun * m_runs; }
    qint64 cost() const
    {
        return kHard * hard() + kUnplaced * m_unplaced + kMoved * m_moved + soft();
    }
    static int away(const Unit& u)
    {
        return u.kept && (u.day != u.homeDay || u.period != u.homePeriod) ? 1 : 0;
    }
    bool breaksARule(int u) const;
    bool isBad(int u) const;

    // Moves.
    struct Move {
        int count = 0;
        int units[5] = {};
        int days[5] = {};
        int periods[5] = {};
    };
    bool canStart(const Unit& unit, int d, int p) const;
    bool relocate(int u, int d, int p, Move& undo);
    void revert(const Move& undo);
    void pushNeighbours(int u);
    int pickBad();
    void collectPenalised(std::vector<int>& out) const;

    TimetableData& m_data;
    const GlobalParams& m_params;
    const OptimizeOptions& m_options;
    Dice m_dice;

    int m_classes = 0, m_days = 0, m_periods = 0, m_slots = 0;
    std::vector<Unit> m_units;
    std::vector<Assignment> m_assignments;
    std::vector<std::pair<int, int>> m_receivers; // assignment, combined lessons expected
    QHash<QString, int> m_teacherIds;
    std::vector<std::vector<int>> m_teacherUnits;
    std::vector<QString> m_venueSubjects;
    std::vector<qint64> m_venueMost;
    std::vector<std::vector<int>> m_venueUnits;
    std::vector<int> m_cells;
    std::vector<Cell> m_lessonCells; // cells of the current lessons, rewritten at the end
    std::vector<int> m_teacherCount; // teacher × slot, fixed lessons included
    std::vector<int> m_teacherDay;   // teacher × day
    std::vector<int> m_teacherLoad;  // lessons a week per teacher
    std::vector<int> m_runCache;     // teacher × day
    std::vector<int> m_venueCount;   // venue × slot (classes)
    std::vector<int> m_dayCount;     // assignment × day × kind
    std::vector<int> m_dayCache;     // assignment × day
    std::vector<int> m_spreadCache;  // assignment
    qint64 m_teacherClash = 0, m_venueOver = 0, m_dayClash = 0, m_unplaced = 0;
    qint64 m_spread = 0, m_balance = 0, m_runs = 0, m_moved = 0;

    std::vector<int> m_hot;
    std::vector<char> m_inHot;
    std::vector<qint64> m_tabu; // unit × slot: the iteration until which the slot is tabu
    qint64 m_iteration = 0;
};

// ---------------------------------------------------------------- the model

int Timetabler::teacherId(const QString& cut)
{
    const auto it = m_teacherIds.constFind(cut);
    if (it != m_teacherIds.constEnd())
        return it.value();
    const int id = static_cast<int>(m_teacherIds.size());
    m_teacherIds.insert(cut, id);
    m_teacherUnits.emplace_back();
    return id;
}

QString Timetabler::classLabel(int c) const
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

void Timetabler::addUnits(Assignment& a, int index, const AssignmentRow& row,
                          QStringList& problems)
{
    int ordinary = 0, single = 0, doubles = 0, combined = 0;
    std::vector<int> fixedDays;
    if (CodeDigits(row.code).size() == 5) {
        fixedDays = DecodeFirstPass(row.code).fixedDays;
    } else {
        const CodeSplit split = SplitCode(row.code);
        ordinary = split.ordinary;
        single = split.single;
        doubles = split.doubles;
        combined = split.combined;
    }
    a.spreadTotal = ordinary + doubles + combined;

    const Limits band = LookUpLimits(m_data.subjects, a.subject);
    const int first = std::max(band.first, 1);
    const int last = std::min(band.last, m_periods);
    const QString text = TimetableCell::compose(a.subject, a.teacher);
    const int teacher = teacherId(a.cutTeacher);
    int venue = -1;
    for (std::size_t v = 0; v < m_venueSubjects.size(); ++v)
        if (m_venueSubjects[v] == TimetableCell::subjectOf(text))
            venue = static_cast<int>(v);

    const int lessons = ordinary + single + doubles + combined + static_cast<int>(fixedDays.size());
    if (lessons > 0 && first > last)
        problems << texts::planBandOutsideDay.arg(a.label);
    if (doubles > 0 && first <= last && last - first < 1)
        problems << texts::planBandTooNarrowForDouble.arg(a.label);
    if (ordinary + doubles > m_days || ordinary + combined > m_days)
        problems << texts::planTooManyForDays
                        .arg(a.label)
                        .arg(ordinary)
                        .arg(doubles)
                        .arg(combined)
                        .arg(m_days);
    if (single > m_days)
        problems << texts::planTooManySingles.arg(a.label).arg(single).arg(m_days);
    for (int d : fixedDays)
        if (d > m_days)
            problems << texts::planFixedDayMissing.arg(a.label).arg(d);
    if (lessons > 0 && a.cutTeacher != a.teacher)
        problems << texts::planTeacherNameTooLong.arg(a.label);
    if (lessons > 0 && Gb2312Length(a.subject) != 4)
        problems << texts::planSubjectNameNotTwo.arg(a.label);

    const auto add = [&](Kind kind, int length, int fixedDay) {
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
        u.impossible = first + length - 1 > last || (fixedDay != 0 && fixedDay > m_days);
        const int id = static_cast<int>(m_units.size());
        m_units.push_back(u);
        a.units.push_back(id);
        return id;
    };
    for (int i = 0; i < doubles; ++i)
        add(Kind::Double, 2, 0);
    // A combined lesson belongs to the assignment that names its partner;
    // the partner class's own assignment receives it.
    if (combined > 0 && row.partnerTeacher.isEmpty()) {
        m_receivers.push_back({index, combined});
    } else {
        const int partner = static_cast<quint8>(row.partnerClass);
        const bool valid = partner >= 1 && partner <= m_classes && partner != a.classNumber;
        if (combined > 0 && !valid)
            problems << texts::planPartnerNotAClass.arg(a.label).arg(partner);
        for (int i = 0; i < combined; ++i) {
            const int id = add(Kind::Combined, 1, 0);
            Unit& u = m_units[static_cast<std::size_t>(id)];
            if (!valid) {
                u.impossible = true;
                continue;
            }
            u.classes[1] = partner;
            u.nClasses = 2;
            u.text[1] = TimetableCell::compose(a.subject, row.partnerTeacher);
            const int other = teacherId(TimetableCell::teacherOf(u.text[1]));
            if (other != teacher) {
                u.teachers[1] = other;
                u.nTeachers = 2;
            }
        }
    }
    for (int i = 0; i < single; ++i)
        add(Kind::Single, 1, 0);
    for (int i = 0; i < ordinary; ++i)
        add(Kind::Ordinary, 1, 0);
    for (int d : fixedDays)
        add(Kind::FixedDay, 1, d);
}

QStringList Timetabler::build(bool keepPlaced)
{
    QStringList problems;
    m_classes = m_params.ClassCount;
    m_days = std::clamp<int>(m_params.DaysPerWeek, 0, 7);
    m_periods = m_params.PeriodsPerDay;
    m_slots = m_days * m_periods;
    const TimetableGrid& grid = m_data.timetable;

    // Venue limits, read as the venue adjustment reads them.
    for (const VenueLimitRow& v : m_data.venueLimits) {
        const QString subject = TrimBlanks(v.subject);
        if (subject.isEmpty() || TimetableCell::isFixedActivity(subject))
            break;
        m_venueSubjects.push_back(subject);
        m_venueMost.push_back(v.most);
    }
    m_venueUnits.resize(m_venueSubjects.size());

    // The teaching plan as units of lessons.
    const SubjectList subjects = ReadSubjectList(m_data.subjects);
    QSet<QString> known;
    for (const SubjectEntry& e : subjects.entries)
        known.insert(e.name);
    QSet<QString> seen;
    for (const AssignmentRow& row : m_data.assignments) {
        if (row.teacher.isEmpty() || row.subject.isEmpty())
            continue;
        Assignment a;
        a.subject = row.subject;
        a.teacher = row.teacher;
        a.cutTeacher = TimetableCell::teacherOf(TimetableCell::compose(row.subject, row.teacher));
        a.classNumber = static_cast<quint8>(row.classNumber);
        a.label = texts::assignmentLabel.arg(classLabel(a.classNumber), a.subject, a.teacher);
        if (!known.contains(row.subject)) {
            problems << texts::planUnknownSubject.arg(a.label);
            continue;
        }
        if (a.classNumber < 1 || a.classNumber > m_classes) {
            problems << texts::planUnknownClass.arg(a.label).arg(a.classNumber);
            continue;
        }
        const QString key = QString::number(a.classNumber) + u'|' + a.subject + u'|' + a.cutTeacher;
        if (seen.contains(key))
            problems << texts::planDuplicateAssignment.arg(a.label);
        seen.insert(key);
        const int index = static_cast<int>(m_assignments.size());
        addUnits(a, index, row, problems);
        m_assignments.push_back(std::move(a));
    }

    // A received combined lesson counts in the receiving assignment's day
    // rules too.
    for (const auto& [receiver, expected] : m_receivers) {
        const Assignment& r = m_assignments[static_cast<std::size_t>(receiver)];
        int got = 0;
        for (Unit& u : m_units) {
            if (u.kind != Kind::Combined || u.nClasses != 2 || u.receiver >= 0 || got >= expected)
                continue;
            const Assignment& owner = m_assignments[static_cast<std::size_t>(u.owner)];
            if (owner.subject == r.subject && u.classes[1] == r.classNumber &&
                TimetableCell::teacherOf(u.text[1]) == r.cutTeacher) {
                u.receiver = receiver;
                ++got;
            }
        }
        if (got != expected)
            problems << texts::planCombinedWithoutPartner
                            .arg(r.label)
                            .arg(expected)
                            .arg(got);
    }

    // Which cells hold the current lessons of the plan (kept or rewritten
    // in improve mode); every other non-empty cell is fixed.
    QSet<QString> lessonTexts; // "class|subject|cut teacher"
    if (keepPlaced) {
        for (const Unit& u : m_units) {
            const Assignment& a = m_assignments[static_cast<std::size_t>(u.owner)];
            lessonTexts.insert(QString::number(u.classes[0]) + u'|' + a.subject + u'|' + a.cutTeacher);
            if (u.nClasses == 2)
                lessonTexts.insert(QString::number(u.classes[1]) + u'|' + a.subject + u'|' +
                                   TimetableCell::teacherOf(u.text[1]));
        }
    }
    m_cells.assign(static_cast<std::size_t>(m_classes) * m_slots, kFree);
    std::vector<std::pair<int, QString>> fixedCells; // slot, text
    for (int c = 1; c <= m_classes; ++c)
        for (int d = 1; d <= m_days; ++d)
            for (int p = 1; p <= m_periods; ++p) {
                const QString* cell = grid.at(c, p, d);
                if (!cell) {
                    cellAt(c, slot(d, p)) = kFixed; // a row the table lacks
                    continue;
                }
                if (cell->isEmpty())
                    continue;
                const QString key = QString::number(c) + u'|' + TimetableCell::subjectOf(*cell) +
                                    u'|' + TimetableCell::teacherOf(*cell);
                if (lessonTexts.contains(key)) {
                    m_lessonCells.push_back({c, d, p});
                    continue;
                }
                cellAt(c, slot(d, p)) = kFixed;
                fixedCells.push_back({slot(d, p), *cell});
            }

    // Counters, starting from the load of the fixed cells.
    for (const auto& fixed : fixedCells)
        if (!TimetableCell::isFixedActivity(fixed.second))
            if (const QString t = TimetableCell::teacherOf(fixed.second); !t.isEmpty())
                teacherId(t);
    const std::size_t teachers = static_cast<std::size_t>(m_teacherIds.size());
    m_teacherUnits.resize(teachers);
    m_teacherCount.assign(teachers * static_cast<std::size_t>(m_slots), 0);
    m_teacherDay.assign(teachers * static_cast<std::size_t>(m_days), 0);
    m_teacherLoad.assign(teachers, 0);
    m_runCache.assign(teachers * static_cast<std::size_t>(m_days), 0);
    m_venueCount.assign(m_venueSubjects.size() * static_cast<std::size_t>(m_slots), 0);
    m_dayCount.assign(m_assignments.size() * static_cast<std::size_t>(m_days) * 4, 0);
    m_dayCache.assign(m_assignments.size() * static_cast<std::size_t>(m_days), 0);
    m_spreadCache.assign(m_assignments.size(), 0);
    for (std::size_t id = 0; id < m_units.size(); ++id) {
        const Unit& u = m_units[id];
        for (int i = 0; i < u.nTeachers; ++i) {
            m_teacherLoad[static_cast<std::size_t>(u.teachers[i])] += u.length;
            m_teacherUnits[static_cast<std::size_t>(u.teachers[i])].push_back(static_cast<int>(id));
        }
        if (u.venue >= 0)
            m_venueUnits[static_cast<std::size_t>(u.venue)].push_back(static_cast<int>(id));
        if (!u.impossible)
            m_unplaced += u.length;
    }
    for (const auto& [s, text] : fixedCells) {
        if (TimetableCell::isFixedActivity(text))
            continue;
        if (const QString t = TimetableCell::teacherOf(text); !t.isEmpty()) {
            const int id = teacherId(t);
            ++m_teacherLoad[static_cast<std::size_t>(id)];
            addTeacher(id, s, +1);
        }
        for (std::size_t v = 0; v < m_venueSubjects.size(); ++v)
            if (m_venueSubjects[v] == TimetableCell::subjectOf(text))
                addVenue(static_cast<int>(v), s, +1);
    }

    checkCapacity(problems);
    m_tabu.assign(m_units.size() * static_cast<std::size_t>(std::max(1, m_slots)), 0);
    m_inHot.assign(m_units.size(), 0);
    return problems;
}

void Timetabler::checkCapacity(QStringList& problems)
{
    // A class's free cells, also within every band of periods its subjects
    // are held to.
    const int n = m_periods + 2;
    std::vector<std::vector<int>> need(static_cast<std::size_t>(m_classes) + 1,
                                       std::vector<int>(static_cast<std::size_t>(n) * n, 0));
    std::vector<int> totals(static_cast<std::size_t>(m_classes) + 1, 0);
    for (const Unit& u : m_units) {
        if (u.impossible)
            continue;
        for (int i = 0; i < u.nClasses; ++i) {
            need[static_cast<std::size_t>(u.classes[i])][static_cast<std::size_t>(u.first * n + u.last)] +=
                u.length;
            totals[static_cast<std::size_t>(u.classes[i])] += u.length;
        }
    }
    for (int c = 1; c <= m_classes; ++c) {
        const std::vector<int>& demandOf = need[static_cast<std::size_t>(c)];
        const int total = totals[static_cast<std::size_t>(c)];
        if (total == 0)
            continue;
        std::vector<int> room(static_cast<std::size_t>(m_periods + 1), 0);
        for (int d = 1; d <= m_days; ++d)
            for (int p = 1; p <= m_periods; ++p)
                room[static_cast<std::size_t>(p)] += cellAt(c, slot(d, p)) == kFree;
        bool reported = false;
        for (int a = 1; a <= m_periods && !reported; ++a)
            for (int b = m_periods; b >= a && !reported; --b) {
                int demand = 0, space = 0;
                for (int x = a; x <= b; ++x) {
                    space += room[static_cast<std::size_t>(x)];
                    for (int y = x; y <= b; ++y)
                        demand += demandOf[static_cast<std::size_t>(x * n + y)];
                }
                if (demand <= space)
                    continue;
                reported = true;
                if (a == 1 && b == m_periods)
                    problems << texts::planClassOverfull.arg(classLabel(c)).arg(demand).arg(space);
                else
                    problems << texts::planBandOverfull
                                    .arg(classLabel(c))
                                    .arg(a)
                                    .arg(b)
                                    .arg(demand)
                                    .arg(space);
            }
    }
    for (auto it = m_teacherIds.constBegin(); it != m_teacherIds.constEnd(); ++it) {
        const int load = m_teacherLoad[static_cast<std::size_t>(it.value())];
        if (load > m_slots)
            problems << texts::planTeacherOverloaded.arg(it.key()).arg(load).arg(m_slots);
    }
    for (std::size_t v = 0; v < m_venueSubjects.size(); ++v) {
        int demand = 0;
        int first = m_periods + 1, last = 0;
        for (int id : m_venueUnits[v]) {
            const Unit& u = m_units[static_cast<std::size_t>(id)];
            demand += u.length * u.nClasses;
            first = std::min(first, u.first);
            last = std::max(last, u.last);
        }
        const qint64 room = std::max<qint64>(0, m_venueMost[v]) * m_days * std::max(0, last - first + 1);
        if (demand > room)
            problems << texts::planVenueTooSmall.arg(m_venueSubjects[v])
                            .arg(demand)
                            .arg(m_venueMost[v]);
    }
}

void Timetabler::keepPlacedLessons()
{
    const TimetableGrid& grid = m_data.timetable;
    QSet<int> claimed; // cell indexes taken by a recognised lesson
    const auto matches = [&](int c, int d, int p, const QString& subject, const QString& cut) {
        const QString* cell = grid.at(c, p, d);
        return cell && !claimed.contains(static_cast<int>(cellIndex(c, slot(d, p)))) &&
               TimetableCell::subjectOf(*cell) == subject && TimetableCell::teacherOf(*cell) == cut;
    };
    std::vector<int> candidates;
    for (std::size_t id = 0; id < m_units.size(); ++id) {
        Unit& u = m_units[id];
        if (u.impossible)
            continue;
        const Assignment& a = m_assignments[static_cast<std::size_t>(u.owner)];
        const int c = u.classes[0];
        bool found = false;
        for (int d = 1; d <= m_days && !found; ++d) {
            if (u.fixedDay && u.fixedDay != d)
                continue;
            for (int p = 1; p + u.length - 1 <= m_periods && !found; ++p) {
                bool ok = true;
                for (int k = 0; k < u.length && ok; ++k) {
                    const bool big = !m_data.doubles.isFree(c, p + k, d);
                    const bool joint = !m_data.combined.isFree(c, p + k, d);
                    ok = matches(c, d, p + k, a.subject, a.cutTeacher) &&
                         big == (u.kind == Kind::Double) && joint == (u.kind == Kind::Combined);
                }
                if (ok && u.nClasses == 2)
                    ok = matches(u.classes[1], d, p, a.subject, TimetableCell::teacherOf(u.text[1])) &&
                         !m_data.combined.isFree(u.classes[1], p, d);
                if (!ok)
                    continue;
                found = true;
                for (int i = 0; i < u.nClasses; ++i)
                    for (int k = 0; k < u.length; ++k)
                        claimed.insert(static_cast<int>(cellIndex(u.classes[i], slot(d, p + k))));
                if (canStart(u, d, p)) {
                    place(static_cast<int>(id), d, p);
                    candidates.push_back(static_cast<int>(id));
                }
            }
        }
    }
    // Lessons that break a rule give way, one at a time, until none does.
    for (bool changed = true; changed;) {
        changed = false;
        for (int id : candidates)
            if (m_units[static_cast<std::size_t>(id)].day != 0 && breaksARule(id)) {
                remove(id);
                changed = true;
                break;
            }
    }
    for (int id : candidates) {
        Unit& u = m_units[static_cast<std::size_t>(id)];
        if (u.day == 0)
            continue;
        u.kept = true;
        u.homeDay = u.day;
        u.homePeriod = u.period;
    }
}

// ---------------------------------------------------------------- bookkeeping

void Timetabler::addTeacher(int t, int s, int delta)
{
    int& n = m_teacherCount[static_cast<std::size_t>(t * m_slots + s)];
    const int old = n;
    n += delta;
    m_teacherClash += std::max(0, n - 1) - std::max(0, old - 1);
    const int d = s / m_periods;
    int& load = m_teacherDay[static_cast<std::size_t>(t * m_days + d)];
    // A day's lessons above an even share of the week, squared.
    const int even = share(t);
    const auto over = [&](int x) {
        const int e = std::max(0, x - even);
        return e * e;
    };
    m_balance += over(load + delta) - over(load);
    load += delta;
    int& run = m_runCache[static_cast<std::size_t>(t * m_days + d)];
    const int fresh = runPenalty(t, d + 1);
    m_runs += fresh - run;
    run = fresh;
}

int Timetabler::runPenalty(int t, int d) const
{
    const int limit = std::max(1, m_options.maxInARow);
    int penalty = 0;
    int run = 0;
    const std::size_t base = static_cast<std::size_t>(t * m_slots + slot(d, 1));
    for (int p = 0; p < m_periods; ++p) {
        if (m_teacherCount[base + static_cast<std::size_t>(p)] > 0) {
            if (++run > limit)
                ++penalty;
        } else {
            run = 0;
        }
    }
    return penalty;
}

void Timetabler::addVenue(int v, int s, int delta)
{
    int& n = m_venueCount[static_cast<std::size_t>(v * m_slots + s)];
    const qint64 most = m_venueMost[static_cast<std::size_t>(v)];
    const int old = n;
    n += delta;
    m_venueOver += std::max<qint64>(0, n - most) - std::max<qint64>(0, old - most);
}

int Timetabler::dayViolation(int a, int d) const
{
    const int* k = dayCounts(a, d);
    const int ordinary = k[0], doubles = k[1], combined = k[2], single = k[3];
    // Ordinary lessons on different days and off the days of the
    // assignment's double and combined lessons; doubles on different days;
    // singles on different days.
    return std::max(0, ordinary - 1) + std::max(0, doubles - 1) + std::max(0, single - 1) +
           ordinary * (doubles + combined);
}

int Timetabler::spreadPenalty(int a) const
{
    const int total = m_assignments[static_cast<std::size_t>(a)].spreadTotal;
    if (total != 2 && total != 3)
        return 0;
    int adjacent = 0;
    bool previous = false;
    for (int d = 1; d <= m_days; ++d) {
        const int* k = dayCounts(a, d);
        const bool busy = k[0] + k[1] + k[2] > 0;
        if (busy && previous)
            ++adjacent;
        previous = busy;
    }
    // Two lessons at least two days apart; of three, at most one pair adjacent.
    return total == 2 ? adjacent : std::max(0, adjacent - 1);
}

void Timetabler::addDay(int a, Kind kind, int d, int delta)
{
    const int index = kind == Kind::Ordinary   ? 0
                      : kind == Kind::Double   ? 1
                      : kind == Kind::Combined ? 2
                                               : 3;
    m_dayCount[static_cast<std::size_t>((a * m_days + d - 1) * 4 + index)] += delta;
    int& cache = m_dayCache[static_cast<std::size_t>(a * m_days + d - 1)];
    const int fresh = dayViolation(a, d);
    m_dayClash += fresh - cache;
    cache = fresh;
    int& spread = m_spreadCache[static_cast<std::size_t>(a)];
    const int freshSpread = spreadPenalty(a);
    m_spread += freshSpread - spread;
    spread = freshSpread;
}

void Timetabler::addDays(const Unit& unit, int d, int delta)
{
    if (unit.kind == Kind::FixedDay)
        return;
    addDay(unit.owner, unit.kind, d, delta);
    if (unit.receiver >= 0)
        addDay(unit.receiver, Kind::Combined, d, delta);
}

void Timetabler::place(int u, int d, int p)
{
    Unit& unit = m_units[static_cast<std::size_t>(u)];
    m_moved -= away(unit);
    unit.day = d;
    unit.period = p;
    m_moved += away(unit);
    const int s = slot(d, p);
    for (int k = 0; k < unit.length; ++k) {
        for (int i = 0; i < unit.nClasses; ++i)
            cellAt(unit.classes[i], s + k) = u;
        for (int i = 0; i < unit.nTeachers; ++i)
            addTeacher(unit.teachers[i], s + k, +1);
        if (unit.venue >= 0)
            addVenue(unit.venue, s + k, unit.nClasses);
    }
    addDays(unit, d, +1);
    m_unplaced -= unit.length;
}

void Timetabler::remove(int u)
{
    Unit& unit = m_units[static_cast<std::size_t>(u)];
    if (unit.day == 0)
        return;
    const int s = slot(unit.day, unit.period);
    for (int k = 0; k < unit.length; ++k) {
        for (int i = 0; i < unit.nClasses; ++i)
            cellAt(unit.classes[i], s + k) = kFree;
        for (int i = 0; i < unit.nTeachers; ++i)
            addTeacher(unit.teachers[i], s + k, -1);
        if (unit.venue >= 0)
            addVenue(unit.venue, s + k, -unit.nClasses);
    }
    addDays(unit, unit.day, -1);
    m_unplaced += unit.length;
    m_moved -= away(unit);
    unit.day = 0;
    unit.period = 0;
    m_moved += away(unit);
}

bool Timetabler::breaksARule(int u) const
{
    const Unit& unit = m_units[static_cast<std::size_t>(u)];
    if (unit.day == 0)
        return false;
    const int s = slot(unit.day, unit.period);
    for (int k = 0; k < unit.length; ++k) {
        for (int i = 0; i < unit.nTeachers; ++i)
            if (m_teacherCount[static_cast<std::size_t>(unit.teachers[i] * m_slots + s + k)] > 1)
                return true;
        if (unit.venue >= 0 &&
            m_venueCount[static_cast<std::size_t>(unit.venue * m_slots + s + k)] >
                m_venueMost[static_cast<std::size_t>(unit.venue)])
            return true;
    }
    if (unit.kind == Kind::FixedDay)
        return false;
    if (m_dayCache[static_cast<std::size_t>(unit.owner * m_days + unit.day - 1)] > 0)
        return true;
    return unit.receiver >= 0 &&
           m_dayCache[static_cast<std::size_t>(unit.receiver * m_days + unit.day - 1)] > 0;
}

bool Timetabler::isBad(int u) const
{
    const Unit& unit = m_units[static_cast<std::size_t>(u)];
    if (unit.impossible)
        return false;
    return unit.day == 0 || breaksARule(u);
}

// ---------------------------------------------------------------- moves

bool Timetabler::canStart(const Unit& unit, int d, int p) const
{
    if (unit.impossible || d < 1 || d > m_days || p < unit.first || p + unit.length - 1 > unit.last)
        return false;
    return unit.fixedDay == 0 || unit.fixedDay == d;
}

bool Timetabler::relocate(int u, int d, int p, Move& undo)
{
    const Unit& unit = m_units[static_cast<std::size_t>(u)];
    if (!canStart(unit, d, p))
        return false;
    const int target = slot(d, p);
    const bool placed = unit.day != 0;
    const int origin = placed ? slot(unit.day, unit.period) : -1;
    if (origin == target)
        return false;

    // The units in the way move into the cells this unit leaves, keeping
    // their shape (or out of the timetable when this unit was not placed).
    int displaced[4];
    int nDisplaced = 0;
    for (int i = 0; i < unit.nClasses; ++i)
        for (int k = 0; k < unit.length; ++k) {
            const int occupant = cellAt(unit.classes[i], target + k);
            if (occupant == kFixed)
                return false;
            if (occupant == kFree || occupant == u)
                continue;
            if (std::find(displaced, displaced + nDisplaced, occupant) == displaced + nDisplaced)
                displaced[nDisplaced++] = occupant;
        }
    const bool overlap = placed && unit.day == d && target < origin + unit.length &&
                         origin < target + unit.length;
    if (overlap && nDisplaced > 0)
        return false;
    for (int i = 0; i < nDisplaced; ++i) {
        const Unit& w = m_units[static_cast<std::size_t>(displaced[i])];
        const int ws = slot(w.day, w.period);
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
            const int moved = origin + (ws - target);
            if (!canStart(w, moved / m_periods + 1, moved % m_periods + 1))
                return false;
        }
    }

    undo.count = 0;
    const auto note = [&](int id) {
        const Unit& w = m_units[static_cast<std::size_t>(id)];
        undo.units[undo.count] = id;
        undo.days[undo.count] = w.day;
        undo.periods[undo.count] = w.period;
        ++undo.count;
    };
    note(u);
    for (int i = 0; i < nDisplaced; ++i)
        note(displaced[i]);
    for (int i = 0; i < undo.count; ++i)
        remove(undo.units[i]);
    place(u, d, p);
    if (placed)
        for (int i = 1; i < undo.count; ++i) {
            const int moved = origin + (slot(undo.days[i], undo.periods[i]) - target);
            place(undo.units[i], moved / m_periods + 1, moved % m_periods + 1);
        }
    return true;
}

void Timetabler::revert(const Move& undo)
{
    for (int i = 0; i < undo.count; ++i)
        remove(undo.units[i]);
    for (int i = 0; i < undo.count; ++i)
        if (undo.days[i] != 0)
            place(undo.units[i], undo.days[i], undo.periods[i]);
}

void Timetabler::pushNeighbours(int u)
{
    const auto push = [&](int id) {
        if (!m_inHot[static_cast<std::size_t>(id)]) {
            m_inHot[static_cast<std::size_t>(id)] = 1;
            m_hot.push_back(id);
        }
    };
    const Unit& unit = m_units[static_cast<std::size_t>(u)];
    push(u);
    for (int i = 0; i < unit.nTeachers; ++i)
        for (int id : m_teacherUnits[static_cast<std::size_t>(unit.teachers[i])])
            push(id);
    for (int id : m_assignments[static_cast<std::size_t>(unit.owner)].units)
        push(id);
    if (unit.receiver >= 0)
        for (int id : m_assignments[static_cast<std::size_t>(unit.receiver)].units)
            push(id);
    if (unit.venue >= 0 && unit.day != 0) {
        const int s = slot(unit.day, unit.period);
        for (int k = 0; k < unit.length; ++k)
            if (m_venueCount[static_cast<std::size_t>(unit.venue * m_slots + s + k)] >
                m_venueMost[static_cast<std::size_t>(unit.venue)])
                for (int id : m_venueUnits[static_cast<std::size_t>(unit.venue)])
                    push(id);
    }
}

int Timetabler::pickBad()
{
    while (!m_hot.empty()) {
        const std::size_t i = static_cast<std::size_t>(m_dice.below(static_cast<int>(m_hot.size())));
        const int u = m_hot[i];
        m_hot[i] = m_hot.back();
        m_hot.pop_back();
        m_inHot[static_cast<std::size_t>(u)] = 0;
        if (isBad(u))
            return u;
    }
    return -1;
}

void Timetabler::collectPenalised(std::vector<int>& out) const
{
    out.clear();
    for (std::size_t id = 0; id < m_units.size(); ++id) {
        const Unit& u = m_units[id];
        if (u.impossible || u.day == 0)
            continue;
        bool penalised = away(u) || m_spreadCache[static_cast<std::size_t>(u.owner)] > 0 ||
                         (u.receiver >= 0 && m_spreadCache[static_cast<std::size_t>(u.receiver)] > 0);
        for (int i = 0; i < u.nTeachers && !penalised; ++i) {
            const int t = u.teachers[i];
            const std::size_t td = static_cast<std::size_t>(t * m_days + u.day - 1);
            penalised = m_teacherDay[td] > share(t) || m_runCache[td] > 0;
        }
        if (penalised)
            out.push_back(static_cast<int>(id));
    }
}

// ---------------------------------------------------------------- search

void Timetabler::search(OptimizeResult& result)
{
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    double lastReport = -1;
    bool cancelled = false;
    const auto report = [&](bool last) {
        const double now = elapsed();
        if (!m_options.progress || (!last && now - lastReport < 0.1))
            return;
        lastReport = now;
        OptimizeProgress progress;
        progress.conflicts = static_cast<int>(hard() + m_unplaced);
        progress.softPenalty = static_cast<int>(soft());
        progress.iterations = m_iteration;
        progress.seconds = now;
        progress.finished = last;
        if (!m_options.progress(progress))
            cancelled = true;
    };
    const auto outOfTime = [&] {
        if (elapsed() > m_options.seconds)
            return true;
        report(false);
        return cancelled;
    };

    // A first timetable: the most constrained lessons first, each into its
    // cheapest free place.
    std::vector<int> order;
    for (std::size_t i = 0; i < m_units.size(); ++i)
        if (m_units[i].day == 0 && !m_units[i].impossible)
            order.push_back(static_cast<int>(i));
    const auto difficulty = [&](int id) {
        const Unit& u = m_units[static_cast<std::size_t>(id)];
        int load = 0;
        for (int i = 0; i < u.nTeachers; ++i)
            load += m_teacherLoad[static_cast<std::size_t>(u.teachers[i])];
        const int room = (u.fixedDay ? 1 : m_days) * std::max(1, u.last - u.first + 2 - u.length);
        return (u.length + u.nClasses - 2) * 1000000 + load * 100 - room;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return difficulty(a) > difficulty(b); });
    for (int id : order) {
        const Unit& u = m_units[static_cast<std::size_t>(id)];
        qint64 best = std::numeric_limits<qint64>::max();
        int bestDay = 0, bestPeriod = 0, ties = 0;
        for (int d = 1; d <= m_days; ++d)
            for (int p = u.first; p + u.length - 1 <= u.last; ++p) {
                if (!canStart(u, d, p))
                    continue;
                bool free = true;
                for (int i = 0; i < u.nClasses && free; ++i)
                    for (int k = 0; k < u.length && free; ++k)
                        free = cellAt(u.classes[i], slot(d, p) + k) == kFree;
                if (!free)
                    continue;
                place(id, d, p);
                const qint64 c = cost();
                remove(id);
                if (c < best) {
                    best = c;
                    bestDay = d;
                    bestPeriod = p;
                    ties = 1;
                } else if (c == best && m_dice.below(++ties) == 0) {
                    bestDay = d;
                    bestPeriod = p;
                }
            }
        if (bestDay != 0)
            place(id, bestDay, bestPeriod);
    }

    std::vector<std::pair<int, int>> best(m_units.size());
    const auto snapshot = [&] {
        for (std::size_t i = 0; i < m_units.size(); ++i)
            best[i] = {m_units[i].day, m_units[i].period};
    };
    const auto restore = [&] {
        for (std::size_t i = 0; i < m_units.size(); ++i)
            remove(static_cast<int>(i));
        for (std::size_t i = 0; i < m_units.size(); ++i)
            if (best[i].first != 0)
                place(static_cast<int>(i), best[i].first, best[i].second);
    };
    qint64 bestCost = cost();
    snapshot();

    // Repair: take a lesson that breaks a hard rule or is not placed, and
    // give it its best place, moving what is in the way; the places it
    // left stay tabu for a while. Stop when nothing breaks a rule, or when
    // a long stretch brings nothing better.
    for (std::size_t i = 0; i < m_units.size(); ++i)
        if (isBad(static_cast<int>(i)))
            pushNeighbours(static_cast<int>(i));
    const qint64 stall = 2000 + 10 * static_cast<qint64>(m_units.size());
    qint64 sinceBest = 0;
    Move undo;
    while (hard() + m_unplaced > 0 && sinceBest < stall) {
        if ((m_iteration & 31) == 0 && outOfTime())
            break;
        int u = pickBad();
        if (u < 0) {
            for (std::size_t i = 0; i < m_units.size(); ++i)
                if (isBad(static_cast<int>(i)))
                    pushNeighbours(static_cast<int>(i));
            u = pickBad();
            if (u < 0)
                break;
        }
        ++m_iteration;
        ++sinceBest;
        const Unit& unit = m_units[static_cast<std::size_t>(u)];
        const qint64 before = cost();
        qint64 bestDelta = std::numeric_limits<qint64>::max();
        int bestDay = 0, bestPeriod = 0, ties = 0;
        for (int d = 1; d <= m_days; ++d) {
            if (unit.fixedDay && unit.fixedDay != d)
                continue;
            for (int p = unit.first; p + unit.length - 1 <= unit.last; ++p) {
                if (!relocate(u, d, p, undo))
                    continue;
                const qint64 after = cost();
                revert(undo);
                const bool tabu =
                    m_tabu[static_cast<std::size_t>(u * m_slots + slot(d, p))] > m_iteration;
                if (tabu && after >= bestCost)
                    continue;
                const qint64 delta = after - before;
                if (delta < bestDelta) {
                    bestDelta = delta;
                    bestDay = d;
                    bestPeriod = p;
                    ties = 1;
                } else if (delta == bestDelta && m_dice.below(++ties) == 0) {
                    bestDay = d;
                    bestPeriod = p;
                }
            }
        }
        if (bestDay == 0)
            continue;
        if (unit.day != 0)
            m_tabu[static_cast<std::size_t>(u * m_slots + slot(unit.day, unit.period))] =
                m_iteration + 6 + m_dice.below(10);
        relocate(u, bestDay, bestPeriod, undo);
        for (int i = 0; i < undo.count; ++i)
            pushNeighbours(undo.units[i]);
        if (cost() < bestCost) {
            bestCost = cost();
            snapshot();
            sinceBest = 0;
        }
    }
    restore();

    // Polish: with every hard rule kept as it stands, lower the soft
    // penalty by moves and swaps that make nothing worse; a few that do are
    // taken, less and less often, to get out of dead ends.
    if (!cancelled) {
        const qint64 hardAtStart = hard() + m_unplaced;
        const qint64 budget = 15 * static_cast<qint64>(m_units.size()) + 2000;
        // The best timetable is copied only when the search is about to
        // leave it.
        bestCost = cost();
        bool atBest = true;
        double temperature = 6.0;
        const double cooling = std::pow(0.02 / temperature, 1.0 / static_cast<double>(budget));
        // Most moves go to lessons that carry some of the penalty; the list
        // of them is brought up to date now and then.
        std::vector<int> targets;
        for (qint64 i = 0; i < budget && soft() + kMoved * m_moved > 0; ++i) {
            if ((i & 255) == 0 && outOfTime())
                break;
            if ((i & 1023) == 0)
                collectPenalised(targets);
            temperature *= cooling;
            const int u = !targets.empty() && m_dice.below(4) != 0
                              ? targets[static_cast<std::size_t>(m_dice.below(static_cast<int>(targets.size())))]
                              : m_dice.below(static_cast<int>(m_units.size()));
            const Unit& unit = m_units[static_cast<std::size_t>(u)];
            if (unit.impossible || unit.day == 0)
                continue;
            const int d = unit.fixedDay ? unit.fixedDay : 1 + m_dice.below(m_days);
            const int span = unit.last - unit.first - unit.length + 2;
            if (span <= 0)
                continue;
            const int p = unit.first + m_dice.below(span);
            const qint64 before = cost();
            if (!relocate(u, d, p, undo))
                continue;
            ++m_iteration;
            const qint64 delta = cost() - before;
            if (hard() + m_unplaced > hardAtStart ||
                (delta > 0 && m_dice.unit() >= std::exp(-static_cast<double>(delta) / temperature))) {
                revert(undo);
                continue;
            }
            if (cost() < bestCost) {
                bestCost = cost();
                atBest = true;
            } else if (atBest && cost() > bestCost) {
                revert(undo);
                snapshot();
                relocate(u, d, p, undo);
                atBest = false;
            }
        }
        if (!atBest)
            restore();
    }

    // Lessons kept from the current timetable go back home where that
    // costs nothing else.
    for (bool changed = true; changed && !cancelled;) {
        changed = false;
        for (std::size_t i = 0; i < m_units.size(); ++i) {
            const Unit& unit = m_units[i];
            if (!away(unit))
                continue;
            const qint64 before = cost();
            const qint64 hardBefore = hard() + m_unplaced;
            if (!relocate(static_cast<int>(i), unit.homeDay, unit.homePeriod, undo))
                continue;
            if (hard() + m_unplaced > hardBefore || cost() >= before)
                revert(undo);
            else
                changed = true;
        }
    }
    report(true);
    result.cancelled = cancelled;
    result.iterations = m_iteration;
    result.seconds = elapsed();
}

void Timetabler::finish(OptimizeResult& result)
{
    // Whatever still breaks a hard rule is left out, so that the timetable
    // written keeps every rule.
    for (bool changed = true; changed;) {
        changed = false;
        for (std::size_t i = 0; i < m_units.size(); ++i)
            if (breaksARule(static_cast<int>(i))) {
                remove(static_cast<int>(i));
                changed = true;
            }
    }
    result.kept = 0;
    for (const Unit& u : m_units) {
        if (u.kept) {
            result.kept += away(u) ? 0 : 1;
            result.moved += away(u);
        }
        const int periods = u.length * (u.nClasses == 2 && u.receiver >= 0 ? 2 : 1);
        result.plannedPeriods += periods;
        if (u.day != 0) {
            result.placedPeriods += periods;
            continue;
        }
        const Assignment& a = m_assignments[static_cast<std::size_t>(u.owner)];
        result.unplaced << texts::optimizeLeftOutLesson.arg(a.label, kindName(u.kind));
    }
    result.spreadViolations = static_cast<int>(m_spread);
    result.longRuns = static_cast<int>(m_runs);
    for (auto it = m_teacherIds.constBegin(); it != m_teacherIds.constEnd(); ++it) {
        const int t = it.value();
        for (int d = 0; d < m_days; ++d)
            result.overloadedDays +=
                std::max(0, m_teacherDay[static_cast<std::size_t>(t * m_days + d)] - share(t));
    }
}

void Timetabler::write()
{
    // The lessons of the plan are rewritten; fixed cells stay as they are.
    for (const Cell& cell : m_lessonCells)
        m_data.timetable.set(cell.c, cell.p, cell.d, QString());
    for (int c = 1; c <= m_classes; ++c)
        for (int d = 1; d <= m_days; ++d)
            for (int p = 1; p <= m_periods; ++p) {
                m_data.doubles.set(c, p, d, QString());
                m_data.combined.set(c, p, d, QString());
            }
    m_data.doubleRecords.clearAll();
    m_data.combinedRecords.clearAll();

    std::map<int, std::vector<int>> doubleDays, combinedDays; // by assignment
    for (const Unit& u : m_units) {
        if (u.day == 0)
            continue;
        for (int i = 0; i < u.nClasses; ++i)
            for (int k = 0; k < u.length; ++k) {
                m_data.timetable.set(u.classes[i], u.period + k, u.day, u.text[i]);
                if (u.kind == Kind::Double)
                    m_data.doubles.set(u.classes[i], u.period + k, u.day, u.text[i]);
                if (u.kind == Kind::Combined)
                    m_data.combined.set(u.classes[i], u.period + k, u.day, u.text[i]);
            }
        if (u.kind == Kind::Double)
            doubleDays[u.owner].push_back(u.day);
        if (u.kind == Kind::Combined && u.nClasses == 2)
            combinedDays[u.owner].push_back(u.day);
    }
    const auto digits = [](std::vector<int> days) {
        std::sort(days.begin(), days.end());
        qint64 info = 0;
        for (int d : days)
            info = info * 10 + d;
        return info;
    };
    for (const auto& [a, days] : doubleDays) {
        const Assignment& as = m_assignments[static_cast<std::size_t>(a)];
        m_data.doubleRecords.store(as.subject, as.classNumber, digits(days));
    }
    for (const auto& [a, days] : combinedDays) {
        const Assignment& as = m_assignments[static_cast<std::size_t>(a)];
        int partner = 0;
        for (int id : as.units)
            if (m_units[static_cast<std::size_t>(id)].nClasses == 2)
                partner = m_units[static_cast<std::size_t>(id)].classes[1];
        m_data.combinedRecords.store(as.subject, CombinedClassCode(as.classNumber, partner),
                                     digits(days));
    }
}

} // namespace

OptimizeResult Optimize(Session& session, const OptimizeOptions& options)
{
    Database& db = session.db();
    GlobalParams& params = session.params();
    Prompter& prompter = session.prompter();
    OptimizeResult result;

    params.TimetableReset =
        static_cast<quint8>(variantInteger(ReadSetting(db, Setting::TimetableReset)));
    if (params.HelpHints == 1)
        prompter.help(texts::optimizeHelp);
    if (!options.keepPlaced && params.TimetableReset == 0) {
        prompter.info(texts::refusedTitle, texts::notReset);
        return result;
    }
    result.ran = true;

    TimetableData data(db, params,
                       TimetableData::Grids | TimetableData::Records | TimetableData::Subjects |
                           TimetableData::Assignments | TimetableData::Grades |
                           TimetableData::VenueLimits);
    Timetabler timetabler(data, params, options);
    result.problems = timetabler.build(options.keepPlaced);
    if (!result.problems.isEmpty()) {
        prompter.error(texts::optimizeProblems +
                           firstLines(result.problems, texts::optimizeProblemCount),
                       texts::optimizeTitle);
    }
    if (options.keepPlaced)
        timetabler.keepPlacedLessons();
    timetabler.search(result);
    timetabler.finish(result);
    timetabler.write();

    SaveScheduledTimetable(session, data, BackupReason::Optimize);

    QString keptNote;
    if (options.keepPlaced) {
        keptNote = texts::optimizeKept.arg(result.kept);
        if (result.moved > 0)
            keptNote += texts::optimizeMoved.arg(result.moved);
        keptNote += texts::optimizeKeptEnd;
    }
    if (result.unplaced.isEmpty()) {
        prompter.info(texts::optimizeDoneTitle,
                      texts::optimizeAllPlaced.arg(result.placedPeriods) + keptNote);
    } else {
        prompter.info(texts::optimizeDoneTitle,
                      texts::optimizeSomeLeftOut
                              .arg(result.placedPeriods)
                              .arg(result.unplaced.size()) +
                          firstLines(result.unplaced, texts::optimizeLeftOutCount) + (keptNote.isEmpty() ? QString() : u"\n"_s + keptNote));
    }
    return result;
}

} // namespace corvex
