#include "TeacherTimetables.h"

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
#include "store/SqliteStatement.h"

#include <array>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int kDays = 6; // the teacher timetables cover Monday to Saturday

/// 老师课表 in memory: name, period, the six day texts and class numbers.
class TeacherTable
{
public:
    struct Row {
        qint64 rowid = 0; // 0: appended, not stored yet
        QString name;
        qint64 period = 0;
        std::array<QString, kDays> lessons;
        std::array<qint64, kDays> classes{};
        bool changed = false;
    };

    explicit TeacherTable(Database& db) : m_db(db)
    {
        QStringList columns = {u"_rowid_"_s, u"姓名"_s, u"课节"_s};
        for (int d = 1; d <= kDays; ++d)
            columns << Database::quoteName(DayFieldName(d))
                    << Database::quoteName(DayClassFieldName(d));
        SqliteStatement q(db,
                          u"select %1 from 老师课表 order by _rowid_"_s.arg(columns.join(u',')));
        while (q.step()) {
            Row row;
            row.rowid = q.integer(0);
            row.name = q.text(1);
            row.period = q.integer(2);
            for (int d = 0; d < kDays; ++d) {
                row.lessons[static_cast<std::size_t>(d)] = q.text(3 + 2 * d);
                row.classes[static_cast<std::size_t>(d)] = q.integer(4 + 2 * d);
            }
            m_rows.push_back(std::move(row));
        }
    }

    int size() const { return static_cast<int>(m_rows.size()); }
    /// Row n (from 1); nullptr beyond the end.
    Row* row(int n)
    {
        return n >= 1 && n <= size() ? &m_rows[static_cast<std::size_t>(n - 1)] : nullptr;
    }
    Row& append()
    {
        m_rows.emplace_back();
        return m_rows.back();
    }
    std::vector<Row>& rows() { return m_rows; }

    static void clearCells(Row& r)
    {
        for (int d = 0; d < kDays; ++d) {
            r.lessons[static_cast<std::size_t>(d)].clear();
            r.classes[static_cast<std::size_t>(d)] = 0;
        }
    }

    void save()
    {
        QStringList sets = {u"姓名=?"_s, u"课节=?"_s};
        QStringList names = {u"姓名"_s, u"课节"_s};
        for (int d = 1; d <= kDays; ++d) {
            sets << Database::quoteName(DayFieldName(d)) + u"=?"_s
                 << Database::quoteName(DayClassFieldName(d)) + u"=?"_s;
            names << Database::quoteName(DayFieldName(d))
                  << Database::quoteName(DayClassFieldName(d));
        }
        SqliteStatement update(m_db,
                               u"update 老师课表 set %1 where _rowid_=?"_s.arg(sets.join(u',')));
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << u"?"_s;
        SqliteStatement insert(m_db, u"insert into 老师课表 (%1) values (%2)"_s.arg(
                                         names.join(u','), marks.join(u',')));
        for (const Row& r : m_rows) {
            if (!r.changed)
                continue;
            SqliteStatement& q = r.rowid != 0 ? update : insert;
            int i = 0;
            q.bind(++i, r.name);
            q.bind(++i, r.period);
            for (int d = 0; d < kDays; ++d) {
                q.bind(++i, r.lessons[static_cast<std::size_t>(d)]);
                q.bind(++i, r.classes[static_cast<std::size_t>(d)]);
            }
            if (r.rowid != 0)
                q.bind(++i, r.rowid);
            q.exec();
        }
    }

    /// Names from the header rows, block by block, up to the first empty one.
    QStringList blockNames(int periods)
    {
        QStringList names;
        for (int t = 1;; ++t) {
            const Row* header = row(TeacherRowOf(t, 0, periods));
            if (!header || header->name.isEmpty())
                break;
            names << header->name;
        }
        return names;
    }

private:
    Database& m_db;
    std::vector<Row> m_rows;
};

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
    TeacherTable table(session.db());
    const int teachers = static_cast<int>(DistinctTeachers(loadAssignments(session)).size());
    layOut(table, teachers + 1, session.params().PeriodsPerDay);
    commit(session, table);
}

void generateTeacherNames(Session& session)
{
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

int buildTeacherTimetables(Session& session)
{
    const GlobalParams& params = session.params();
    const int periods = params.PeriodsPerDay;
    TimetableData data(session.db(), params, TimetableData::Grids | TimetableData::Assignments);
    TeacherTable table(session.db());
    for (TeacherTable::Row& r : table.rows()) {
        TeacherTable::clearCells(r);
        r.changed = true;
    }
    const QStringList names = table.blockNames(periods);
    int entered = 0;
    for (const AssignmentRow& a : data.assignments) {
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
