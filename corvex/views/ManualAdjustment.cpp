/*
 * Drives the hand exchange of one teacher's lessons: the teacher's week comes from the blocks of
 * the teacher table, the class side from 课表, both read into Data by load(). A first click()
 * chooses a cell, and colour() gives every school cell of that week a colour, a rule and a reason,
 * keeping the lime and blue ones as targets. A second click on a target calls exchangeWith(),
 * which reloads, recolours and, only if the cell is still offered, swaps the lessons in the
 * teacher blocks and the class timetable within one TimetableStep. exchange() takes the same path
 * for a named teacher and reports its refusal.
 */
#include "ManualAdjustment.h"

#include "TimetableHistory.h"

#include "texts/ViewTexts.h"

#include "common/Prompter.h"
#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "scheduler/TimetableData.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// The subject of a teacher's lesson text (grade + class + " " + subject):
/// its last four bytes.
QString subjectOfLesson(const QString& lesson)
{
    // The start is byte length − 3, so a 10-byte lesson gives bytes 7 to 10; under four bytes the
    // start stays at 1 and the whole text comes back.
    const int length = gb2312Length(lesson);
    return gb2312Mid(lesson, std::max(1, length - 3), length);
}

bool isFilled(const QString* cell)
{
    return cell && !cell->isEmpty();
}

} // namespace

QString ruleCode(MarkRule rule)
{
    // Each listed rule maps to a code R1 to R11; the rules not listed, such as PartnerNoBlock and
    // the two refusals of the source cell, give an empty string.
    switch (rule) {
    case MarkRule::OutsideBand:
        return u"R1"_s;
    case MarkRule::SameLesson:
        return u"R2"_s;
    case MarkRule::TeacherBusy:
        return u"R3"_s;
    case MarkRule::LessonOnDay:
        return u"R4"_s;
    case MarkRule::ClassFree:
        return u"R5"_s;
    case MarkRule::FixedActivity:
        return u"R6"_s;
    case MarkRule::PartnerBand:
        return u"R7"_s;
    case MarkRule::PartnerOnDay:
        return u"R8"_s;
    case MarkRule::PartnerBusy:
        return u"R9"_s;
    case MarkRule::PartnerLocked:
        return u"R10"_s;
    case MarkRule::Exchange:
        return u"R11"_s;
    default:
        return {};
    }
}

/// What the window works on, read from the database at each refresh.
struct ManualAdjustment::Data {
    Data(Database& db, const GlobalParams& params)
        : tables(db, params, TimetableData::Grids | TimetableData::Subjects), teachers(db)
    {
        // Subjects after the first empty name are never looked at, so range() finds only those
        // before it.
        for (const SubjectRow& s : tables.subjects) {
            if (s.name.isEmpty())
                break;
            ranges.push_back(s);
        }
    }

    // Returns the first subject of that name, or null when none is listed, which colour() treats
    // as a subject with no band.
    const SubjectRow* range(const QString& subject) const
    {
        for (const SubjectRow& s : ranges)
            if (s.name == subject)
                return &s;
        return nullptr;
    }

    TimetableData tables; // 课表, 大课表, 合班表 and 科目节限
    TeacherTable teachers;
    std::vector<SubjectRow> ranges; // the subjects up to the first empty one
};

ManualAdjustment::ManualAdjustment(Session& session) : m_session(session) {}

ManualAdjustment::~ManualAdjustment() = default;

int ManualAdjustment::periods() const
{
    // The week grid has at least ten period rows even when the school has fewer; the rows past
    // schoolPeriods() only ever hold default marks.
    return std::max(10, schoolPeriods());
}

int ManualAdjustment::schoolDays() const
{
    // Capped by days(), so a larger DaysPerWeek never reaches past the grid that m_marks is sized
    // for.
    return std::min<int>(m_session.params().DaysPerWeek, days());
}

int ManualAdjustment::schoolPeriods() const
{
    return m_session.params().PeriodsPerDay;
}

void ManualAdjustment::activate()
{
    m_teacher = 1;
    refresh();
}

void ManualAdjustment::load()
{
    // State 2 marks the teacher blocks as out of date; click() then ignores every cell and
    // exchange() refuses with Stale.
    m_stale = variantInteger(readSetting(m_session.db(), Setting::TeacherTimetableState)) == 2;
    m_data = std::make_unique<Data>(m_session.db(), m_session.params());
    m_teachers = m_data->teachers.blockNames(schoolPeriods());
    // Teacher numbers are 1-based; with no block at all the number still stays 1.
    m_teacher = std::clamp(m_teacher, 1, std::max<int>(1, static_cast<int>(m_teachers.size())));
}

void ManualAdjustment::refresh()
{
    load();
    // The chosen cell and every mark were worked out from the tables just replaced, so they are
    // dropped.
    m_chosen.reset();
    m_targets.clear();
    m_marks.assign(static_cast<std::size_t>(days() * periods()), WeekCell{});
}

void ManualAdjustment::setCurrentTeacher(int t)
{
    m_teacher = t;
    refresh();
}

bool ManualAdjustment::selectTeacher(const QString& name)
{
    // The name's 0-based place in the block list becomes the 1-based teacher number.
    const auto t = m_teachers.indexOf(name);
    if (t < 0)
        return false;
    setCurrentTeacher(static_cast<int>(t) + 1);
    return true;
}

QStringList ManualAdjustment::subjects() const
{
    QStringList names;
    if (m_data)
        for (const SubjectRow& s : m_data->ranges)
            names << s.name;
    return names;
}

QStringList ManualAdjustment::teachersOf(const QString& subject) const
{
    // Names come in table row order; empty names and repeats are skipped, so a teacher listed
    // twice for the subject appears once.
    SqliteStatement q(m_session.db(), u"select 姓名 from 老师表 where 科目=? order by _rowid_"_s);
    q.bind(1, subject);
    QStringList names;
    while (q.step()) {
        const QString name = q.text(0);
        if (!name.isEmpty() && !names.contains(name))
            names << name;
    }
    return names;
}

TeacherHeader ManualAdjustment::header() const
{
    TeacherHeader h;
    if (!m_data)
        return h;
    const int periodsPerDay = schoolPeriods();
    const TeacherTable& table = m_data->teachers;
    // Row 0 of the teacher's block carries the name and the two conflict numbers.
    if (const TeacherTable::Row* top = table.row(TeacherRowOf(m_teacher, 0, periodsPerDay))) {
        h.name = top->name;
        h.conflict = QString::number(top->period);
        h.secondConflict = QString::number(top->seventhClass);
        // A code above 100 names a day in its hundreds and a period in its units.
        if (top->period > 100) {
            // For example 1234 gives day 1234 / 100 % 10 = 2 and period 1234 % 10 = 4; only the
            // last digit of each part is kept.
            h.conflictDay = static_cast<int>(top->period / 100 % 10);
            h.conflictPeriod = static_cast<int>(top->period % 10);
        }
    }
    // The counts sit in the name column of period rows 2 (placed) and 3 (planned), so a school day
    // with fewer periods shows neither.
    if (periodsPerDay >= 2)
        if (const TeacherTable::Row* r = table.row(TeacherRowOf(m_teacher, 2, periodsPerDay)))
            h.placed = r->name;
    if (periodsPerDay >= 3)
        if (const TeacherTable::Row* r = table.row(TeacherRowOf(m_teacher, 3, periodsPerDay)))
            h.planned = r->name;
    return h;
}

WeekCell ManualAdjustment::cell(int d, int p) const
{
    if (d < 1 || d > days() || p < 1 || p > periods())
        return {};
    // Marks are stored day by day: with ten periods, day 2 period 3 sits at (2 − 1) × 10 + 3 − 1 =
    // 12.
    WeekCell c = m_marks.empty() ? WeekCell{}
                                 : m_marks[static_cast<std::size_t>((d - 1) * periods() + p - 1)];
    // Only periods of the school day have a teacher row; their lesson and class are laid over the
    // mark of the last colouring.
    if (m_data && p <= schoolPeriods()) {
        if (const TeacherTable::Row* r =
                m_data->teachers.row(TeacherRowOf(m_teacher, p, schoolPeriods()))) {
            c.lesson = r->lessons[static_cast<std::size_t>(d - 1)];
            c.classNumber = r->classes[static_cast<std::size_t>(d - 1)];
        }
    }
    return c;
}

WeekCell& ManualAdjustment::mark(int d, int p)
{
    // Expects d and p inside the grid and m_marks already sized by refresh() or colour().
    return m_marks[static_cast<std::size_t>((d - 1) * periods() + p - 1)];
}

bool ManualAdjustment::isTarget(int d, int p) const
{
    return std::find(m_targets.begin(), m_targets.end(), std::pair{d, p}) != m_targets.end();
}

void ManualAdjustment::colour(int d1, int p1)
{
    // Every colouring starts from blank marks and no targets, so a refused source leaves just its
    // own cell marked.
    m_marks.assign(static_cast<std::size_t>(days() * periods()), WeekCell{});
    m_targets.clear();
    const Data& x = *m_data;
    const GlobalParams& params = m_session.params();
    const int periodsPerDay = schoolPeriods();
    const TimetableGrid& classes = x.tables.timetable;
    // Double and combined-class lessons are locked only when CombinedPlan is 1.
    const bool plan = params.CombinedPlan == 1;

    const auto teacherRow = [&](int t, int p) {
        return x.teachers.row(TeacherRowOf(t, p, periodsPerDay));
    };
    const auto lessonOf = [&](int t, int d, int p) {
        const TeacherTable::Row* r = teacherRow(t, p);
        return r ? r->lessons[static_cast<std::size_t>(d - 1)] : QString();
    };
    // "Occurs on a day": the whole text in one of the day's periods.
    const auto teacherHas = [&](int t, int d, const QString& text) {
        for (int p = 1; p <= periodsPerDay; ++p)
            if (!text.isEmpty() && lessonOf(t, d, p) == text)
                return true;
        return false;
    };
    const auto classHas = [&](int c, int d, const QString& text) {
        for (int p = 1; p <= periodsPerDay; ++p)
            if (const QString* cell = classes.at(c, p, d); !text.isEmpty() && cell && *cell == text)
                return true;
        return false;
    };
    // Only a cell set as a target enters m_targets, so lime and blue cells are the only ones a
    // second click can exchange with.
    const auto set = [this](int d, int p, CellMark colour, MarkRule rule, const QString& reason,
                            bool target = false) {
        WeekCell& m = mark(d, p);
        m.mark = colour;
        m.rule = rule;
        m.reason = reason;
        m.target = target;
        if (target)
            m_targets.emplace_back(d, p);
    };

    const int t = m_teacher;
    const TeacherTable::Row* source = teacherRow(t, p1);
    if (!source)
        return;
    // The source lesson and its class come from the teacher's own block, day d1 of period row p1.
    const QString lesson = source->lessons[static_cast<std::size_t>(d1 - 1)];
    const int c = static_cast<int>(source->classes[static_cast<std::size_t>(d1 - 1)]);
    const QString subject = lesson.isEmpty() ? QString() : subjectOfLesson(lesson);
    if (subject.isEmpty() && c == 0)
        return; // a free period: nothing to move
    // A class number outside 1 … ClassCount, a missing class cell or an empty subject cannot be
    // traced to 课表, so only the source cell turns red.
    if (c < 1 || c > params.ClassCount || !classes.at(c, p1, d1) || subject.isEmpty()) {
        set(d1, p1, CellMark::Red, MarkRule::SourceNoClass, texts::ruleSourceNoClass);
        return;
    }
    const QString classLesson = *classes.at(c, p1, d1);
    // Double and combined-class lessons are never moved apart.
    if (plan &&
        (isFilled(x.tables.doubles.at(c, p1, d1)) || isFilled(x.tables.combined.at(c, p1, d1)))) {
        set(d1, p1, CellMark::Red, MarkRule::SourceLocked, texts::ruleSourceLocked);
        return;
    }
    // Without a band both limits are 0, so every period falls outside it and the whole week turns
    // yellow: nothing is offered.
    const SubjectRow* band = x.range(subject);
    const qint64 first = band ? band->first : 0;
    const qint64 last = band ? band->last : 0;

    // The tests run in this order and the first that applies decides the cell; reordering them
    // changes the colour and reason a cell shows.
    for (int e = 1; e <= schoolDays(); ++e) {
        for (int q = 1; q <= periodsPerDay; ++q) {
            if (q < first || q > last) {
                set(e, q, CellMark::Yellow, MarkRule::OutsideBand,
                    texts::ruleOutsideBand.arg(subject).arg(first).arg(last));
                continue;
            }
            // A period without a teacher row keeps a default mark and is never a target.
            if (!teacherRow(t, q))
                continue; // no row to move the lesson into
            const QString there = lessonOf(t, e, q);
            if (there == lesson) {
                set(e, q, CellMark::Maroon, MarkRule::SameLesson, texts::ruleSameLesson);
                continue;
            }
            // Another lesson of the same teacher is never offered; it turns red only when, on
            // another day, the swap would give the teacher a lesson already held that day.
            if (!there.isEmpty()) {
                const bool repeat =
                    e != d1 && (teacherHas(t, d1, there) || teacherHas(t, e, lesson));
                set(e, q, repeat ? CellMark::Red : CellMark::None, MarkRule::TeacherBusy,
                    repeat ? texts::ruleTeacherBusyRepeat : texts::ruleTeacherBusy);
                continue;
            }
            // Moving to another day must not give the teacher this lesson twice on that day.
            if (e != d1 && teacherHas(t, e, lesson)) {
                set(e, q, CellMark::Red, MarkRule::LessonOnDay, texts::ruleLessonOnDay);
                continue;
            }
            const QString* cell = classes.at(c, q, e);
            // An empty class cell is lime unless the class already has this lesson on that day.
            if (cell && cell->isEmpty()) {
                if (e != d1 && classHas(c, e, classLesson))
                    set(e, q, CellMark::Red, MarkRule::ClassFree, texts::ruleClassOnDay);
                else
                    set(e, q, CellMark::Lime, MarkRule::ClassFree, texts::ruleClassFree, true);
                continue;
            }
            // A cell outside the stored timetable counts as taken by an activity.
            if (!cell || TimetableCell::isFixedActivity(*cell)) {
                set(e, q, CellMark::Red, MarkRule::FixedActivity, texts::ruleFixedActivity);
                continue;
            }
            const QString other = *cell;
            // A subject without periods of its own cannot be judged: not moved.
            const SubjectRow* otherBand = x.range(TimetableCell::subjectOf(other));
            // The class's lesson there would move to period p1, so p1 must lie inside its
            // subject's band.
            if (!otherBand || p1 < otherBand->first || p1 > otherBand->last) {
                set(e, q, CellMark::Red, MarkRule::PartnerBand, texts::rulePartnerBand);
                continue;
            }
            // After the swap the class must not hold either lesson twice on d1 or on e.
            if (e != d1 && (classHas(c, d1, other) || classHas(c, e, classLesson))) {
                set(e, q, CellMark::Red, MarkRule::PartnerOnDay, texts::rulePartnerOnDay);
                continue;
            }
            // indexOf gives −1 for a teacher without a block, so y is then 0.
            const int y = static_cast<int>(m_teachers.indexOf(TimetableCell::teacherOf(other))) + 1;
            if (y == 0 || !teacherRow(y, p1) || !teacherRow(y, q)) {
                set(e, q, CellMark::None, MarkRule::PartnerNoBlock, texts::rulePartnerNoBlock);
                continue;
            }
            // The partner teacher takes over the slot d1, p1, so that slot of their week must be
            // free.
            if (!lessonOf(y, d1, p1).isEmpty()) {
                set(e, q, CellMark::Red, MarkRule::PartnerBusy, texts::rulePartnerBusy);
                continue;
            }
            // The lesson given in exchange must not be part of a double or
            // combined-class lesson either: its own cell is the one to look at.
            if (plan && (isFilled(x.tables.doubles.at(c, q, e)) ||
                         isFilled(x.tables.combined.at(c, q, e)))) {
                set(e, q, CellMark::Red, MarkRule::PartnerLocked, texts::rulePartnerLocked);
                continue;
            }
            set(e, q, CellMark::Blue, MarkRule::Exchange, texts::ruleExchange, true);
        }
    }
}

ManualAdjustment::Click ManualAdjustment::click(int d, int p)
{
    if (!m_data)
        refresh(); // a click before the window was first shown
    // Stale blocks, and cells outside the school's days and periods, leave any choice as it was.
    if (m_stale || d < 1 || d > schoolDays() || p < 1 || p > schoolPeriods())
        return Click::Ignored;
    if (m_chosen) {
        // The second click ends the choice whatever happens next.
        const auto [d1, p1] = *m_chosen;
        // Clicking the chosen cell again is never a target, so it only cancels the choice.
        const bool target = std::pair{d, p} != *m_chosen && isTarget(d, p);
        m_chosen.reset();
        m_targets.clear();
        bool exchanged = false;
        if (target) {
            exchanged = exchangeWith(d1, p1, d, p);
            if (exchanged)
                m_session.prompter().info(texts::exchangeDoneTitle, texts::exchangeDone);
            else
                m_session.prompter().info(texts::exchangeDoneTitle, texts::exchangeOutdated);
        }
        refresh();
        return exchanged ? Click::Exchanged : Click::Ended;
    }
    m_chosen = std::pair{d, p};
    colour(d, p);
    return Click::Chosen;
}

bool ManualAdjustment::exchangeWith(int d1, int p1, int d2, int p2)
{
    // The teacher is carried by name, since the block order may differ once the tables are read
    // again.
    const QString name = m_teachers.value(m_teacher - 1);
    // The exchange is one step of the timetable history, named after the teacher and both cells;
    // every early return leaves before step.commit().
    TimetableStep step(
        m_session,
        texts::exchangeStep.arg(name, DayFieldName(d1)).arg(p1).arg(DayFieldName(d2)).arg(p2));
    // What is stored now decides, inside the transaction that writes.
    load();
    const int t = static_cast<int>(m_teachers.indexOf(name)) + 1;
    if (name.isEmpty() || t == 0)
        return false;
    m_teacher = t;
    // Recolouring on the fresh data lets the exchange go ahead only if the second cell is still
    // lime or blue.
    colour(d1, p1);
    if (!isTarget(d2, p2))
        return false;

    Data& x = *m_data;
    const int periodsPerDay = schoolPeriods();
    // Swaps day d1 of period row p1 with day d2 of period row p2 in one teacher's block, lesson
    // and class together, and flags both rows for saving.
    const auto swapCells = [&](int teacher) {
        TeacherTable::Row* a = x.teachers.row(TeacherRowOf(teacher, p1, periodsPerDay));
        TeacherTable::Row* b = x.teachers.row(TeacherRowOf(teacher, p2, periodsPerDay));
        const auto i = static_cast<std::size_t>(d1 - 1);
        const auto j = static_cast<std::size_t>(d2 - 1);
        std::swap(a->lessons[i], b->lessons[j]);
        std::swap(a->classes[i], b->classes[j]);
        a->changed = true;
        b->changed = true;
    };
    const TeacherTable::Row* source = x.teachers.row(TeacherRowOf(t, p1, periodsPerDay));
    const int c = static_cast<int>(source->classes[static_cast<std::size_t>(d1 - 1)]);
    // colour() offered (d2, p2) only after finding both class cells, so neither pointer is null
    // here.
    const QString moved = *x.tables.timetable.at(c, p1, d1);
    const QString given = *x.tables.timetable.at(c, p2, d2);
    swapCells(t);
    // The class timetable swaps the same two cells, so class and teacher views agree afterwards.
    x.tables.timetable.set(c, p1, d1, given);
    x.tables.timetable.set(c, p2, d2, moved);
    // A lesson of the class given in exchange moves in its teacher's week too
    // (the colour test offers one only when that teacher has a block).
    const int other = static_cast<int>(m_teachers.indexOf(TimetableCell::teacherOf(given))) + 1;
    // A lime target has an empty given text, so then only the moving teacher's block changes.
    if (!given.isEmpty() && other > 0)
        swapCells(other);
    x.teachers.save();
    x.tables.timetable.save(m_session.db());
    step.commit();
    return true;
}

ManualAdjustment::Outcome ManualAdjustment::exchange(const QString& name, int d1, int p1, int d2,
                                                     int p2)
{
    Outcome out;
    // Starts from freshly read tables; refusals are checked in order: stale blocks, unknown
    // teacher, then a cell outside the school week.
    refresh();
    if (m_stale) {
        out.refusal = Refusal::Stale;
        return out;
    }
    if (!selectTeacher(name)) {
        out.refusal = Refusal::NoTeacher;
        return out;
    }
    for (const auto& [d, p] : {std::pair{d1, p1}, std::pair{d2, p2}})
        if (d < 1 || d > schoolDays() || p < 1 || p > schoolPeriods()) {
            out.refusal = Refusal::OutsideWeek;
            return out;
        }
    // Chooses and colours the source as a first click would, so source and target carry their
    // marks and reasons into the outcome.
    m_chosen = std::pair{d1, p1};
    colour(d1, p1);
    out.source = cell(d1, p1);
    out.target = cell(d2, p2);
    // A free period, the same cell twice and a cell not offered are refused; a failed
    // exchangeWith() also reports NotOffered.
    if (out.source.lesson.isEmpty() && out.source.classNumber == 0)
        out.refusal = Refusal::FreePeriod;
    else if (d1 == d2 && p1 == p2)
        out.refusal = Refusal::SameCell;
    else if (!isTarget(d2, p2))
        out.refusal = Refusal::NotOffered;
    else if (exchangeWith(d1, p1, d2, p2))
        m_session.prompter().info(texts::exchangeDoneTitle, texts::exchangeDone);
    else
        out.refusal = Refusal::NotOffered;
    refresh();
    return out;
}

} // namespace corvex
