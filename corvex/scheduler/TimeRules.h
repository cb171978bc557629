#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace corvex {

class Database;
class Session;
struct AssignmentRow;
struct GlobalParams;
struct GradeRow;

/// The school's time rules of 规则, read once and resolved against the
/// school: which lessons a row is about and at which times. A row matches
/// lessons by its columns, an empty column matching everything:
///   - 姓名 a teacher: that teacher's lessons (不排课时间);
///   - 姓名 "全组" with 科目: the lessons of every teacher of the subject
///     (a subject group's meeting; 年级/班/班级 narrow the group);
///   - 姓名 empty, 科目 given: that subject's lessons in the matched classes;
///   - 姓名 and 科目 empty, 年级/班/班级 given: every lesson of the classes.
/// 年级, 班 and 班级 narrow a row to classes. 时间（天） and 时间（节） are a
/// number, a range or a list ("3", "1-5", "1,3,5"), empty for every one.
/// A ticked 规则 (or a NULL one) makes the row hard: no such lesson at those
/// times; unticked, the times are avoided where possible.
class TimeRules
{
public:
    struct Rule {
        qint64 key = 0; // 编号
        int row = 0;    // the row's place in 编号 order, from 1
        bool hard = true;
        QString teacher; // empty: any
        bool wholeGroup = false;
        QString subject; // empty: any
        QString grade;   // empty: any
        int classInGrade = 0;
        int schoolClass = 0;
        std::vector<char> times; // day × period: 1 where the row applies
        /// "全组": the teachers of the subject in the matched classes, as
        /// cells show them; their lessons in every class are meant.
        QSet<QString> group;
    };

    /// Reads 规则 and resolves it against the school (grades give each
    /// class's grade and number in it; the assignments give the teachers
    /// of each subject). Rows whose times or classes cannot be read are
    /// set aside with a message.
    static TimeRules read(Database& db, const GlobalParams& params,
                          const std::vector<GradeRow>& grades,
                          const std::vector<AssignmentRow>& assignments);

    bool isEmpty() const { return m_rules.empty(); }
    const std::vector<Rule>& rules() const { return m_rules; }
    /// Rows set aside, one message each.
    const QStringList& unreadable() const { return m_unreadable; }
    int days() const { return m_days; }
    int periods() const { return m_periods; }

    bool appliesAt(const Rule& rule, int day, int period) const
    {
        return rule.times[static_cast<std::size_t>((day - 1) * m_periods + period - 1)] != 0;
    }
    /// Whether the row is about a lesson of `subject` in class `c` whose
    /// cell names `teacher` (as a cell shows it).
    bool applies(const Rule& rule, int c, const QString& subject, const QString& teacher) const;

    /// Whether class c is among the row's classes (年级, 班, 班级).
    bool classMatches(const Rule& rule, int c) const;
    /// "初一1班", or "7班" for a class outside every grade.
    QString classLabel(int c) const;

    /// "细规则第3行（编号7）".
    static QString name(const Rule& rule);

private:
    int m_days = 0;
    int m_periods = 0;
    std::vector<Rule> m_rules;
    QStringList m_unreadable;
    std::vector<QString> m_gradeOf;   // by class number
    std::vector<int> m_numberInGrade; // by class number
};

/// How a timetable keeps the time rules: lessons that break a hard row,
/// and soft rows kept and broken.
struct TimeRuleReport {
    int hardRows = 0;
    int softRows = 0;
    int hardBreaks = 0; // lessons at a time a hard row forbids them
    int softBroken = 0; // soft rows with a lesson at a time they avoid
    int softBreaks = 0; // lessons at a time a soft row avoids
    QStringList hardLessons; // "初一1班 星期一第3节 语文 王芳：细规则第2行（编号2）"
};

/// Looks at every cell of 课表 against the rules.
TimeRuleReport checkTimeRules(Database& db, const GlobalParams& params);
/// The same, reading the tables through what the session's operations keep.
TimeRuleReport checkTimeRules(Session& session);

} // namespace corvex
