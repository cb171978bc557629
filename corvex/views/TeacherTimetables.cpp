#include "TeacherTimetables.h"

#include "TeacherTable.h"

#include "texts/ViewTexts.h"

#include "common/Prompter.h"
#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"
#include "scheduler/TimetableData.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Session.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int kDays = TeacherTable::kDays; // the teacher timetables cover Monday to Saturday

std::vector<AssignmentRow> loadAssignments(Session& session)
{
    return TimetableData(session, TimetableData::Assignments).assignments;
}

using Contents = std::vector<TeacherTable::Contents>;

/// The laid-out contents: `blocks` blocks of empty rows numbered by period,
/// and the rows after them emptied, none deleted.
Contents laidOut(const TeacherTable& table, int blocks, int periods)
{
    const int laid = blocks * (periods + 1);
    Contents rows(static_cast<std::size_t>(std::max(laid, table.size())));
    for (int n = 0; n < laid; ++n)
        rows[static_cast<std::size_t>(n)].period = n % (periods + 1);
    return rows;
}

/// The names and periods of the stored rows, without their lessons.
Contents rowsOf(TeacherTable& table)
{
    Contents rows(static_cast<std::size_t>(table.size()));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const TeacherTable::Row& r = table.rows()[i];
        rows[i].name = &r.name;
        rows[i].period = r.period;
    }
    return rows;
}

/// Writes the teachers' names into the header rows of laid-out contents.
void nameBlocks(Contents& rows, const QStringList& teachers, int periods)
{
    for (int t = 1; t <= teachers.size(); ++t)
        rows[static_cast<std::size_t>(TeacherRowOf(t, 0, periods) - 1)].name = &teachers[t - 1];
}

/// The names of the header rows of the contents, block by block, up to
/// the first empty one.
QStringList namesOf(const Contents& rows, int periods)
{
    QStringList names;
    for (int t = 1;; ++t) {
        const std::size_t n = static_cast<std::size_t>(TeacherRowOf(t, 0, periods) - 1);
        if (n >= rows.size() || !rows[n].name || rows[n].name->isEmpty())
            break;
        names << *rows[n].name;
    }
    return names;
}

/// Fills the blocks of `rows` from the class timetable: each assignment's
/// lessons go into its teacher's block (the first block of that name).
/// Returns the lessons entered.
int enterLessons(Contents& rows, std::vector<QString>& lessons,
                 const std::vector<AssignmentRow>& assignments, const TimetableGrid& timetable,
                 const GlobalParams& params, const std::function<void()>& step)
{
    const int periods = params.PeriodsPerDay;
    const int days = std::min<int>(params.DaysPerWeek, kDays);
    const QStringList names = namesOf(rows, periods);
    step();
    QHash<QString, int> blockOf;
    blockOf.reserve(names.size());
    for (int t = static_cast<int>(names.size()); t >= 1; --t)
        blockOf.insert(names[t - 1], t); // the first of equal names wins

    // Each cell's subject and teacher, cut once per class rather than once
    // per assignment of the class. A cell outside the timetable or too
    // short to name a teacher holds no lesson.
    std::vector<std::vector<CellCut>> cuts(256);
    const auto cutsOf = [&](int c) -> const std::vector<CellCut>& {
        std::vector<CellCut>& cells = cuts[static_cast<std::size_t>(c)];
        if (cells.empty())
            cells = cutClassCells(timetable, c, periods, days);
        return cells;
    };

    // The lesson text of each assignment, made when first entered.
    lessons.assign(assignments.size(), QString());
    int entered = 0;
    for (std::size_t i = 0; i < assignments.size(); ++i) {
        const AssignmentRow& a = assignments[i];
        QString& lesson = lessons[i];
        step();
        const int t = blockOf.value(a.teacher, 0);
        if (t == 0 || periods < 1 || days < 1)
            continue;
        const int c = static_cast<quint8>(a.classNumber);
        const std::vector<CellCut>& cells = cutsOf(c);
        for (int p = 1; p <= periods; ++p) {
            const std::size_t n = static_cast<std::size_t>(TeacherRowOf(t, p, periods) - 1);
            if (n >= rows.size())
                continue;
            TeacherTable::Contents& row = rows[n];
            for (int d = 1; d <= days; ++d) {
                const CellCut& cut = cells[static_cast<std::size_t>((p - 1) * days + d - 1)];
                if (!cut.lesson || cut.subject != a.subject || cut.teacher != a.teacher)
                    continue;
                if (lesson.isNull())
                    lesson = a.grade + QString::number(a.classInGrade) + u' ' + a.subject;
                row.lessons[static_cast<std::size_t>(d - 1)] = &lesson;
                row.classes[static_cast<std::size_t>(d - 1)] = static_cast<quint8>(c);
                ++entered;
            }
        }
    }
    return entered;
}

void commit(Session& session, TeacherTable& table)
{
    session.keepBackup(BackupReason::TeacherTimetables);
    Transaction tx(session.db());
    table.save();
    tx.commit();
}

/// "姓名生成" on the stored table: the help box, and the contents with the
/// blocks of `teachers` laid out and named.
Contents namedBlocks(Session& session, const TeacherTable& table, const QStringList& teachers)
{
    const int periods = session.params().PeriodsPerDay;
    Contents rows = laidOut(table, static_cast<int>(teachers.size()) + 1, periods);
    if (session.params().HelpHints == 1)
        session.prompter().help(texts::teacherNamesHelp);
    nameBlocks(rows, teachers, periods);
    return rows;
}

} // namespace

QStringList DistinctTeachers(const std::vector<AssignmentRow>& assignments)
{
    QStringList names;
    QSet<QString> seen;
    const auto add = [&](const QString& name) {
        if (!name.isEmpty() && !seen.contains(name)) {
            seen.insert(name);
            names << name;
        }
    };
    for (const AssignmentRow& a : assignments)
        add(a.teacher);
    for (const AssignmentRow& a : assignments)
        add(a.partnerTeacher);
    return names;
}

void layOutTeacherBlocks(Session& session)
{
    checkFrame(session.params());
    TeacherTable table(session.db());
    const int teachers = static_cast<int>(DistinctTeachers(loadAssignments(session)).size());
    table.assign(laidOut(table, teachers + 1, session.params().PeriodsPerDay));
    commit(session, table);
}

void generateTeacherNames(Session& session)
{
    checkFrame(session.params());
    const QStringList teachers = DistinctTeachers(loadAssignments(session));
    TeacherTable table(session.db());
    table.assign(namedBlocks(session, table, teachers)); // the names live on in `teachers`
    commit(session, table);
    session.hints().mark(ProgressEntry::TeacherNames, true);
}

namespace {

/// " 课表生成" on `rows`, the contents of `table` as they stand before it
/// (stored, or laid out just now): fills the blocks, then saves what
/// differs from the stored table and marks the teacher timetables as
/// current in one transaction.
int buildInto(Session& session, const std::vector<AssignmentRow>& assignments,
              const TimetableGrid& timetable, TeacherTable& table, Contents&& rows,
              const BuildProgress& progress)
{
    GlobalParams& params = session.params();
    const int steps = static_cast<int>(assignments.size()) + 3;
    int done = 0;
    const auto step = [&] {
        if (progress)
            progress(++done, steps);
    };
    for (TeacherTable::Contents& r : rows) {
        r.lessons.fill(nullptr);
        r.classes.fill(0);
    }
    step();
    std::vector<QString> lessons;
    const int entered = enterLessons(rows, lessons, assignments, timetable, params, step);
    table.assign(rows);
    session.keepBackup(BackupReason::TeacherTimetables);
    Transaction tx(session.db());
    table.save();
    writeSetting(session.db(), Setting::TeacherTimetableState, 1);
    tx.commit();
    params.TeacherTimetableState = 1;
    session.hints().mark(ProgressEntry::TeacherTimetables, true);
    step();
    return entered;
}

} // namespace

int buildTeacherTimetables(Session& session, const BuildProgress& progress)
{
    TimetableData data(session, TimetableData::ClassTimetable | TimetableData::Assignments);
    TeacherTable table(session.db());
    const int entered =
        buildInto(session, data.assignments, data.timetable, table, rowsOf(table), progress);
    std::move(data).keep(session);
    return entered;
}

int generateTeacherTimetables(Session& session)
{
    UserAction action(session); // the steps' own copies are this one
    session.keepBackup(BackupReason::TeacherTimetables);
    Transaction tx(session.db());
    // One copy of the table for both steps: the named layout is saved
    // together with the lessons, each row at most once.
    checkFrame(session.params());
    const std::vector<AssignmentRow> assignments = loadAssignments(session);
    TeacherTable table(session.db());
    const QStringList teachers = DistinctTeachers(assignments);
    Contents rows = namedBlocks(session, table, teachers);
    session.hints().mark(ProgressEntry::TeacherNames, true);
    // The plan read once serves both steps: nothing writes it in between.
    TimetableData data(session, TimetableData::ClassTimetable);
    const int entered = buildInto(session, assignments, data.timetable, table, std::move(rows), {});
    tx.commit();
    std::move(data).keep(session);
    return entered;
}

void countPlacedLessons(Session& session)
{
    const int periods = session.params().PeriodsPerDay;
    if (periods < 2)
        return; // the count would land in the next teacher's block
    TeacherTable table(session.db());
    for (int t = 1;; ++t) {
        const TeacherTable::Row* header = table.row(TeacherRowOf(t, 0, periods));
        if (!header || header->name.isEmpty())
            break;
        int count = 0;
        for (int p = 1; p <= periods; ++p)
            if (const TeacherTable::Row* r = table.row(TeacherRowOf(t, p, periods)))
                for (const QString& lesson : r->lessons)
                    count += lesson.isEmpty() ? 0 : 1;
        if (TeacherTable::Row* target = table.row(TeacherRowOf(t, 2, periods))) {
            target->name = QString::number(count);
            target->changed = true;
        }
    }
    commit(session, table);
}

void countPlannedLessons(Session& session)
{
    const int periods = session.params().PeriodsPerDay;
    if (periods < 3)
        return; // the count would land in the next teacher's block
    const std::vector<AssignmentRow> assignments = loadAssignments(session);
    TeacherTable table(session.db());
    QStringList names = table.blockNames(periods);
    names << QString(); // and the empty block after the last teacher
    for (int t = 1; t <= names.size(); ++t) {
        int sum = 0;
        for (const AssignmentRow& a : assignments)
            if (a.teacher == names[t - 1])
                sum += ExpectedTotal(a.code);
        if (TeacherTable::Row* target = table.row(TeacherRowOf(t, 3, periods))) {
            target->name = QString::number(static_cast<quint8>(sum));
            target->changed = true;
        }
    }
    commit(session, table);
}

QStringList BlockNames(Session& session)
{
    TeacherTable table(session.db());
    return table.blockNames(session.params().PeriodsPerDay);
}

} // namespace corvex
