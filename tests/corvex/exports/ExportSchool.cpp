/*
 * Builds small school databases for the export tests. The constructor writes the days and periods
 * settings first, and only then opens the Session that the exports use, with a message-collecting
 * prompter and the temporary folder as its base. grades, timetable and teacherTimetables fill the
 * 科目, 课表 and 老师课表 tables. dump renders a table so a test can compare it before and after a call.
 */
#include "ExportSchool.h"

#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"
#include "store/Table.h"

namespace corvex::test {

using namespace Qt::StringLiterals;

ExportSchool::ExportSchool(int days, int periods)
{
    {
        // This first handle is dropped at the end of the block, before the session opens the file
        // again.
        auto db = m_file.open();
        writeSetting(*db, Setting::DaysPerWeek, days);
        writeSetting(*db, Setting::PeriodsPerDay, periods);
    }
    m_session = std::make_unique<Session>(m_file.open(), m_prompter, m_file.folder() + u"/"_s);
}

// Existing 科目 rows are overwritten in order, and rows are appended only once the list outruns the
// table. For example, five grades over three rows overwrite rows 1 to 3 and append two.
void ExportSchool::grades(const std::vector<std::pair<QString, int>>& list)
{
    Transaction tx(db());
    Table t(db(), u"科目"_s);
    int row = 0;
    for (const auto& [name, classes] : list) {
        ++row;
        if (t.recordCount() < row)
            t.append();
        else
            t.goToRow(row);
        t.setText(u"年级"_s, name);
        t.setInteger(u"班数"_s, classes);
        t.post();
    }
    tx.commit();
}

void ExportSchool::timetable(int classes, const std::function<QString(int, int, int)>& cell)
{
    Transaction tx(db());
    const int periods = m_session->params().PeriodsPerDay;
    for (int c = 1; c <= classes; ++c) {
        for (int p = 1; p <= periods; ++p) {
            QStringList days;
            for (int d = 1; d <= 6; ++d)
                days << cell(c, p, d);
            timetableRow(c, p, days);
        }
    }
    tx.commit();
}

void ExportSchool::timetableRow(qint64 classNumber, qint64 period, const QStringList& days)
{
    Table t(db(), u"课表"_s);
    t.append();
    t.setInteger(u"班级"_s, classNumber);
    t.setInteger(u"课节"_s, period);
    for (int d = 1; d <= 7; ++d)
        t.setText(DayFieldName(d), days.value(d - 1));
    t.post();
}

// Each teacher gets a block: a period-0 line with the name, then one line per period whose name
// column holds placedCount on period 2 and plannedCount on period 3. Lessons come from the
// {period, day} map, and each class field is 1 only where a lesson is set.
void ExportSchool::teacherTimetables(const std::vector<Teacher>& teachers, int leftoverRows)
{
    Transaction tx(db());
    const int periods = m_session->params().PeriodsPerDay;
    Table t(db(), u"老师课表"_s);
    const auto row = [&](const QString& name, int period, const Teacher* teacher) {
        t.append();
        t.setText(u"姓名"_s, name);
        t.setInteger(u"课节"_s, period);
        for (int d = 1; d <= 7; ++d) {
            QString lesson;
            if (teacher) {
                const auto it = teacher->lessons.find({period, d});
                if (it != teacher->lessons.end())
                    lesson = it->second;
            }
            t.setText(DayFieldName(d), lesson);
            t.setInteger(DayClassFieldName(d), lesson.isEmpty() ? 0 : 1);
        }
        t.post();
    };
    for (const Teacher& teacher : teachers) {
        row(teacher.name, 0, &teacher);
        for (int p = 1; p <= periods; ++p)
            row(p == 2   ? teacher.placedCount
                : p == 3 ? teacher.plannedCount
                         : QString(),
                p, &teacher);
    }
    for (int p = 0; p <= periods; ++p)
        row(QString(), p, nullptr); // the empty block closing the table
    // leftoverRows adds lines of period 0 after the closing block.
    for (int i = 0; i < leftoverRows; ++i)
        row(QString(), 0, nullptr);
    tx.commit();
}

void ExportSchool::teacherRow(const QString& name, qint64 period)
{
    Table t(db(), u"老师课表"_s);
    t.append();
    t.setText(u"姓名"_s, name);
    t.setInteger(u"课节"_s, period);
    t.post();
}

void ExportSchool::setTeacherTimetableState(int state)
{
    writeSetting(db(), Setting::TeacherTimetableState, state);
}

QStringList ExportSchool::dump(const QString& table)
{
    Table t(db(), table);
    QStringList rows;
    for (t.first(); !t.eof(); t.next()) {
        QStringList cells;
        for (int i = 0; i < t.fieldCount(); ++i)
            cells << t.text(i);
        rows << cells.join(u'|');
    }
    return rows;
}

// Picks a subject by (c + p + d) mod 6 and appends the class number: class 1, period 1, day 1
// gives index 3, which is 物理 张1.
QString sampleLesson(int c, int p, int d)
{
    static const QStringList subjects = {u"语文"_s, u"数学"_s, u"英语"_s,
                                         u"物理"_s, u"化学"_s, u"历史"_s};
    return subjects[(c + p + d) % subjects.size()] + u" 张"_s + QString::number(c);
}

// Returns the first matching row, or 0 when no row matches, so callers check that the result is
// above 0.
int findRow(const WorkbookWriter& sheet, const QString& text, int column)
{
    for (int row = 1; row <= sheet.lastRow(); ++row)
        if (sheet.text(row, column) == text)
            return row;
    return 0;
}

} // namespace corvex::test
