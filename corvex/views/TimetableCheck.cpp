/*
 * Checks the lessons placed in 课表, 大课表 and 合班表 against each teaching assignment and records the
 * shortfalls. checkTimetable walks the subjects in the order checkSubjects returns, and within
 * each subject the assignments in their stored order, handing each one to a single Checker. The
 * Checker shows error boxes as it goes, collects MissingLesson rows, and caches each class's cell
 * cuts per grid so they are cut only once. The missing lessons are then written in one
 * transaction, and the time-rule check adds at most one more box.
 */
#include "TimetableCheck.h"

#include "texts/ViewTexts.h"

#include "MissingLessons.h"

#include "common/Prompter.h"
#include "common/TimetableCell.h"
#include "common/WeeklyCode.h"
#include "scheduler/TimeRules.h"
#include "scheduler/TimetableData.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"

#include <map>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// The subjects by their number (编号): reading stops after the first row
/// without a name, and the positions up to that row's number are examined.
std::vector<QString> checkSubjects(Database& db)
{
    // The ordered map lists names by rising number whatever the row order. Rows A numbered 2, B
    // numbered 5 and a nameless row numbered 3 stop at the third row and give last 3. Only A is
    // returned, since 5 is past 3 and the nameless entry is dropped.
    std::map<qint64, QString> byNumber;
    qint64 last = 0;
    SqliteStatement q(db, u"select 编号, 科目 from 科目节限 order by _rowid_"_s);
    while (q.step()) {
        const qint64 number = q.integer(0);
        const QString name = q.text(1);
        // Numbers below 1 are not kept, but they still move last.
        if (number >= 1)
            byNumber[number] = name;
        last = number;
        if (name.isEmpty())
            break;
    }
    std::vector<QString> positions;
    for (const auto& [number, name] : byNumber)
        if (number <= last && !name.isEmpty())
            positions.push_back(name);
    return positions;
}

class Checker
{
public:
    Checker(Session& session, TimetableData& data)
        : m_session(session), m_data(data), m_params(session.params())
    {
    }

    /// Counts the cells of class c with subject s and teacher t in a grid;
    /// for each cell with subject s and another teacher, reports it.
    template <typename Report>
    int count(const TimetableGrid& grid, int c, const QString& s, const QString& t, Report report)
    {
        int found = 0;
        // Cuts outside the timetable are skipped, so those cells are never counted or reported.
        for (const CellCut& cut : cutsOf(grid, c)) {
            if (!cut.inside || cut.subject != s)
                continue;
            if (cut.teacher == t)
                ++found;
            else
                report(cut.teacher);
        }
        return static_cast<quint8>(found);
    }

    void error(const QString& text)
    {
        m_session.prompter().error(text);
        ++m_outcome.messages;
    }

    void examine(const AssignmentRow& a)
    {
        const CheckCounts k = decodeForCheck(a.code);
        const QString& s = a.subject;
        const QString& t = a.teacher;
        const int c = static_cast<quint8>(a.classNumber);
        const QString cls = QString::number(c);

        // With an empty 课表 the lesson, double and combined checks are all skipped and nothing is
        // recorded as missing; the partner check below still runs.
        if (m_data.timetable.rowCount() > 0) {
            const int all = count(m_data.timetable, c, s, t, [&](const QString& x) {
                error(texts::checkWrongLesson.arg(cls, s, t, x));
            });
            if (k.expectedTotal < all)
                error(texts::checkSurplus.arg(cls, s));

            int doubles = 0;
            // doubles stays 0 when no double periods are expected or 大课表 is empty, and the same
            // holds for combined; every matching cell then counts as ordinary below.
            if (k.doublePeriods != 0 && m_data.doubles.rowCount() > 0) {
                doubles = count(m_data.doubles, c, s, t, [&](const QString& x) {
                    error(texts::checkWrongDouble.arg(cls, s, t, x));
                });
                if (k.doublePeriods < doubles)
                    error(texts::checkSurplusDouble.arg(cls, s));
                else if (doubles < k.doublePeriods)
                    error(texts::checkMissingDouble.arg(cls, s));
            }

            int combined = 0;
            if (k.combinedCount != 0 && m_data.combined.rowCount() > 0) {
                combined = count(m_data.combined, c, s, t, [&](const QString& x) {
                    error(texts::checkWrongCombined.arg(cls, s, t, x));
                });
                if (k.combinedCount < combined)
                    error(texts::checkSurplusCombined.arg(cls, s));
                else if (combined < k.combinedCount)
                    error(texts::checkMissingCombined.arg(cls, s));
            }

            // Ordinary lessons are what is left after doubles and combined. For example, 5 cells
            // with 2 doubles and ordinaryCount 4 leave 3 < 4, so the assignment is recorded as
            // missing.
            if (all - doubles - combined < k.ordinaryCount) {
                m_missing.push_back({t, s, c, a.grade, a.classInGrade});
                ++m_outcome.recorded;
            }
        }

        const QString& partner = a.partnerTeacher;
        // The partner's lessons are looked for only in 合班表, under the partner class and the
        // partner teacher, and compared with partnerCombined.
        if (!partner.isEmpty() && m_data.combined.rowCount() > 0) {
            const int c2 = static_cast<quint8>(a.partnerClass);
            const QString cls2 = QString::number(c2);
            const int found = count(m_data.combined, c2, s, partner, [&](const QString& x) {
                error(texts::checkWrongPartner.arg(cls2, s, partner, x));
            });
            if (k.partnerCombined < found)
                error(texts::checkSurplusPartner.arg(cls2, s, partner));
            else if (found < k.partnerCombined)
                error(texts::checkMissingPartner.arg(cls2, s));
        }
    }

    std::vector<MissingLesson>& missing() { return m_missing; }
    CheckOutcome outcome() const { return m_outcome; }

private:
    /// The cuts of class c's cells in a grid, made once: every assignment
    /// of the class looks at all of them.
    const std::vector<CellCut>& cutsOf(const TimetableGrid& grid, int c)
    {
        // Keyed by the grid's address, then by class number; an entry found empty is cut again, so
        // a class with no cuts is recut on every call.
        std::vector<std::vector<CellCut>>& classes = m_cuts[&grid];
        if (classes.size() <= static_cast<std::size_t>(c))
            classes.resize(static_cast<std::size_t>(c) + 1);
        std::vector<CellCut>& cells = classes[static_cast<std::size_t>(c)];
        if (cells.empty())
            cells = cutClassCells(grid, c, m_params.PeriodsPerDay, m_params.DaysPerWeek);
        return cells;
    }

    Session& m_session;
    TimetableData& m_data;
    const GlobalParams& m_params;
    std::vector<MissingLesson> m_missing;
    CheckOutcome m_outcome;
    std::map<const TimetableGrid*, std::vector<std::vector<CellCut>>> m_cuts;
};

} // namespace

CheckOutcome checkTimetable(Session& session)
{
    Database& db = session.db();
    TimetableData data(session, TimetableData::Grids | TimetableData::Assignments);
    Checker checker(session, data);
    for (const QString& subject : checkSubjects(db))
        for (const AssignmentRow& a : data.assignments)
            if (a.subject == subject)
                checker.examine(a);

    // Written only after every assignment has been examined, in its own transaction; the error
    // boxes have all been shown by then.
    Transaction tx(db);
    writeMissingLessons(db, checker.missing());
    tx.commit();
    std::move(data).keep(session);

    CheckOutcome outcome = checker.outcome();
    // Runs after the missing lessons are stored, and counts as one message however many lessons
    // break the rules.
    const TimeRuleReport rules = checkTimeRules(session);
    if (!rules.hardLessons.isEmpty()) {
        constexpr int listed = 20;
        QString text = texts::checkTimeRulesBroken + rules.hardLessons.mid(0, listed).join(u'\n');
        // For example, 25 hard lessons list the first 20 and add a line giving the total of 25.
        if (rules.hardLessons.size() > listed)
            text += u'\n' + texts::checkTimeRulesMore.arg(rules.hardLessons.size());
        session.prompter().error(text);
        ++outcome.messages;
    }
    return outcome;
}

} // namespace corvex
