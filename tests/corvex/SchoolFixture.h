#pragma once

#include "TestSupport.h"

#include "common/Prompter.h"
#include "store/Session.h"

#include <QString>

#include <memory>
#include <vector>

namespace corvex::test {

/// A teaching assignment to write into 老师表.
struct Assign {
    QString teacher;
    QString subject;
    QString grade;
    int classNumber = 0;
    int classInGrade = 0;
    qint64 code = 0;
    QString partnerTeacher = {};
    int partnerClass = 0;
};

/// A small school built by hand in a seeded database file of its own, with
/// a session over it that records every message box.
class SchoolFixture
{
public:
    SchoolFixture(int days, int periods, int classes, bool combinedPlan = true,
                  bool helpHints = false);

    Database& db() { return m_session->db(); }
    Session& session() { return *m_session; }
    RecordingPrompter& prompter() { return m_prompter; }
    const QString& path() const { return m_file.path(); }

    /// Subjects 1..n of 科目节限 with their bands (first, last period).
    void subjects(const std::vector<std::tuple<QString, int, int>>& list);
    /// Grade row `row` (from 1) of 科目 with its class count and codes.
    void grade(int row, const QString& name, int classes, const std::vector<qint64>& codes);
    /// Assignments written into the rows of 老师表 from the first one.
    void assignments(const std::vector<Assign>& list);
    /// 场地限制 rows from the first one: subject and most classes.
    void venueLimits(const std::vector<std::pair<QString, int>>& list);
    /// Empties and numbers the timetables as a reset does.
    void reset();
    /// Writes the settings again and reloads them into the session.
    void setSetting(int row, const QString& field, qint64 value);

    QString cell(const QString& table, int c, int p, int d);
    void setCell(const QString& table, int c, int p, int d, const QString& text);
    /// The whole table as text, for comparing before and after.
    QStringList dump(const QString& table);

private:
    TestDb m_file{TestDb::Content::Seeded};
    RecordingPrompter m_prompter;
    std::unique_ptr<Session> m_session;
};

} // namespace corvex::test
