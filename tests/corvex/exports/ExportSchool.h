#pragma once

#include "TestSupport.h"

#include "common/Prompter.h"
#include "spreadsheet/WorkbookWriter.h"
#include "store/Session.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace corvex::test {

/// A school for the export tests: a seeded database file of its own with
/// the week's frame, grades and timetables written straight into the
/// tables, and a session over it that records every message box.
class ExportSchool
{
public:
    ExportSchool(int days, int periods);

    Database& db() { return m_session->db(); }
    Session& session() { return *m_session; }
    RecordingPrompter& prompter() { return m_prompter; }
    const QString& path() const { return m_file.path(); }
    QString folder() const { return m_file.folder(); }

    /// Rows of 科目 from the first: grade name and class count.
    void grades(const std::vector<std::pair<QString, int>>& list);

    /// 课表 rows for classes 1..n in class-major order, cell(c, p, d) for
    /// days 1 to 6.
    void timetable(int classes, const std::function<QString(int, int, int)>& cell);
    /// One more 课表 row at the end.
    void timetableRow(qint64 classNumber, qint64 period, const QStringList& days = {});

    struct Teacher {
        QString name;
        QString placedCount;                            // period row 2
        QString plannedCount;                           // period row 3
        std::map<std::pair<int, int>, QString> lessons; // (period, day) -> text
    };
    /// 老师课表 as the teacher-timetable window lays it out: one block per
    /// teacher, then the empty block, then `leftoverRows` emptied rows.
    void teacherTimetables(const std::vector<Teacher>& teachers, int leftoverRows = 0);
    /// One more 老师课表 row at the end.
    void teacherRow(const QString& name, qint64 period);

    void setTeacherTimetableState(int state);

    /// The whole table as text, row by row, for comparing before and after.
    QStringList dump(const QString& table);

private:
    TestDb m_file{TestDb::Content::Seeded};
    RecordingPrompter m_prompter;
    std::unique_ptr<Session> m_session;
};

/// The grade-and-class sample lesson used by the export tests:
/// subject, one blank, teacher.
QString sampleLesson(int c, int p, int d);

/// The first row (from 1) whose column holds the text; 0 when none does.
int findRow(const WorkbookWriter& sheet, const QString& text, int column = 1);

} // namespace corvex::test
