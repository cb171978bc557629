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

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int kDays = TeacherTable::kDays; // the teacher timetables cover Monday to Saturday

std::vector<AssignmentRow> loadAssignments(Session& session)
{
    return TimetableData(session.db(), session.params(), TimetableData::Assignments).assignments;
}

void layOut(TeacherTable& table, int blocks, int periods)
{
    int n = 0;
    for (int b = 0; b < blocks; ++b) {
        for (int k = 0; k <= periods; ++k) {
            ++n;
            TeacherTable::Row& r = table.row(n) ? *table.row(n) : table.append();
            r.period = k;
            r.name.clear();
            TeacherTable::clearCells(r);
            r.changed = true;
        }
    }
    for (++n; n <= table.size(); ++n) {
        TeacherTable::Row& r = *table.row(n);
        r.period = 0;
        r.name.clear();
        TeacherTable::clearCells(r);
        r.changed = true;
    }
}

void commit(Session& session, TeacherTable& table)
{
    session.keepBackup(BackupReason::TeacherTimetables);
    Transaction tx(session.db());
    table.save();
    tx.commit();
}

} // namespace

QStringList DistinctTeachers(const std::vector<AssignmentRow>& assignments)
{
    QStringList names;
    for (const AssignmentRow& a : assignments)
        if (!a.teacher.isEmpty() && !names.contains(a.teacher))
            names << a.teacher;
    for (const AssignmentRow& a : assignments)
        if (!a.partnerTeacher.isEmpty() && !names.contains(a.partnerTeacher))
            names << a.partnerTeacher;
    return names;
}

void layOutTeacherBlocks(Session& session)
{
    checkFrame(session.params());
    TeacherTable table(session.db());
    const int teachers = static_cast<int>(DistinctTeachers(loadAssignments(session)).size());
    layOut(table, teachers + 1, session.params().PeriodsPerDay);
    commit(session, table);
}

void generateTeacherNames(Session& session)
{
    checkFrame(session.params());
    const int periods = session.params().PeriodsPerDay;
    const QStringList teachers = DistinctTeachers(loadAssignments(session));
    TeacherTable table(session.db());
    layOut(table, static_cast<int>(teachers.size()) + 1, periods);
    if (session.params().HelpHints == 1)
        session.prompter().help(texts::teacherNamesHelp);
    for (int t = 1; t <= teachers.size(); ++t) {
        TeacherTable::Row& header = *table.row(TeacherRowOf(t, 0, periods));
        header.name = teachers[t - 1];
        header.changed = true;
    }
    commit(session, table);
    session.hints().mark(ProgressEntry::TeacherNames, true);
}

int buildTeacherTimetables(Session& session, const BuildProgress& progress)
{
    const GlobalParams& params = session.params();
    const int periods = params.PeriodsPerDay;
    TimetableData data(session.db(), params, TimetableData::Grids | TimetableData::Assignments);
    TeacherTable table(session.db());
    const int steps = static_cast<int>(data.assignments.size()) + 3;
    int done = 0;
    const auto step = [&] {
        if (progress)
            progress(++done, steps);
    };
    for (TeacherTable::Row& r : table.rows()) {
        TeacherTable::clearCells(r);
        r.changed = true;
    }
    step();
    const QStringList names = table.blockNames(periods);
    step();
    int entered = 0;
    for (const AssignmentRow& a : data.assignments) {
        step();
        const int t = static_cast<int>(names.indexOf(a.teacher)) + 1;
        if (t == 0)
            continue;
        const int c = static_cast<quint8>(a.classNumber);
        for (int p = 1; p <= periods; ++p) {
            TeacherTable::Row* row = table.row(TeacherRowOf(t, p, periods));
            if (!row)
                continue;
            for (int d = 1; d <= std::min<int>(params.DaysPerWeek, kDays); ++d) {
                const QString* cell = data.timetable.at(c, p, d);
                if (!cell || gb2312Length(*cell) <= 4 ||
                    TimetableCell::subjectOf(*cell) != a.subject ||
                    TimetableCell::teacherOf(*cell) != a.teacher)
                    continue;
                row->lessons[static_cast<std::size_t>(d - 1)] =
                    a.grade + QString::number(a.classInGrade) + u' ' + a.subject;
                row->classes[static_cast<std::size_t>(d - 1)] = c;
                ++entered;
            }
        }
    }
    session.keepBackup(BackupReason::TeacherTimetables);
    Transaction tx(session.db());
    table.save();
    writeSetting(session.db(), Setting::TeacherTimetableState, 1);
    tx.commit();
    session.params().TeacherTimetableState = 1;
    session.hints().mark(ProgressEntry::TeacherTimetables, true);
    step();
    return entered;
}

int generateTeacherTimetables(Session& session)
{
    UserAction action(session); // the steps' own copies are this one
    session.keepBackup(BackupReason::TeacherTimetables);
    Transaction tx(session.db());
    generateTeacherNames(session);
    const int entered = buildTeacherTimetables(session);
    tx.commit();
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
