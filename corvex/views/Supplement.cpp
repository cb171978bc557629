/*
 * Places the lessons listed in 需补课 into the loaded timetable grids, one row at a time.
 * Supplementer carries one row's subject, teacher, class and band through up to three tries in
 * order: a free period of the band on a day without that lesson, then (with CombinedPlan 1)
 * freeing such a period by moving another lesson within the same day, then exchanging a lesson
 * between two days. supplementLessons drives it over the rows and, after a backup, saves the
 * grids, blanks the table and marks the teacher timetables stale in one transaction.
 */
#include "Supplement.h"

#include "texts/ViewTexts.h"

#include "MissingLessons.h"

#include "common/Prompter.h"
#include "common/TimetableCell.h"
#include "scheduler/ScheduleInput.h"
#include "scheduler/TimetableData.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Session.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

class Supplementer
{
public:
    Supplementer(Session& session, TimetableData& data)
        : m_session(session), m_data(data), m_params(session.params())
    {
    }

    enum class Result { Placed, NotPlaced, Stop };

    // Returns Placed, NotPlaced when only this row fails, or Stop, which ends the whole run and
    // comes only from the day exchange finding no day A.
    Result place(const MissingLesson& row)
    {
        m_subject = row.subject;
        m_teacher = row.teacher;
        m_class = static_cast<quint8>(row.classNumber);
        m_text = TimetableCell::compose(m_subject, m_teacher);
        // The band, cut to the periods of a day: a subject without valid
        // limits then allows nothing.
        const Limits band = lookUpLimits(m_data.subjects, m_subject);
        // A band of 0 to 12 in a day of 8 periods becomes 1 to 8.
        m_first = std::max(band.first, 1);
        m_last = std::min<int>(band.last, m_params.PeriodsPerDay);
        if (placeDirectly())
            return Result::Placed;
        // A 大和班 of 9 forces the exchange's day B to the first day.
        return exchangeDays(row.combined == 9);
    }

private:
    bool hasLesson(int d) const
    {
        // A day has the lesson when any of its periods holds this subject with this teacher.
        for (int p = 1; p <= m_params.PeriodsPerDay; ++p)
            if (const QString* cell = grid().at(m_class, p, d);
                cell && TimetableCell::subjectOf(*cell) == m_subject &&
                TimetableCell::teacherOf(*cell) == m_teacher)
                return true;
        return false;
    }

    bool isFree(int p, int d) const { return grid().isFree(m_class, p, d); }

    /// Neither part of a double nor of a combined-class lesson.
    bool isSingle(int p, int d) const
    {
        return m_data.doubles.isFree(m_class, p, d) && m_data.combined.isFree(m_class, p, d);
    }

    Limits rangeOf(const QString& cell) const
    {
        return lookUpLimits(m_data.subjects, TimetableCell::subjectOf(cell));
    }

    bool placeDirectly()
    {
        // Days are tried from the first, and the first free period of the band on the first
        // fitting day wins.
        for (int d = 1; d <= m_params.DaysPerWeek; ++d) {
            if (hasLesson(d))
                continue;
            for (int p = m_first; p <= m_last; ++p) {
                if (isFree(p, d)) {
                    grid().set(m_class, p, d, m_text);
                    return true;
                }
            }
            if (m_params.CombinedPlan != 1)
                continue;
            // Move a lesson of the band to a free period within its own
            // band, and take its place.
            for (int p = 1; p <= m_params.PeriodsPerDay; ++p) {
                if (!isFree(p, d))
                    continue;
                for (int q = m_first; q <= m_last; ++q) {
                    const QString* x = grid().at(m_class, q, d);
                    if (!x)
                        continue;
                    const Limits range = rangeOf(*x);
                    if (p < range.first || p > range.last || !isSingle(q, d))
                        continue;
                    const QString moved = *x;
                    grid().set(m_class, p, d, moved);
                    grid().set(m_class, q, d, m_text);
                    return true;
                }
            }
        }
        return false;
    }

    Result exchangeDays(bool firstDayForced)
    {
        const int days = m_params.DaysPerWeek;
        const int periods = m_params.PeriodsPerDay;
        // Day A is the first day that already has this lesson and still has a free period; empty
        // is that day's last free period.
        int dayA = 0;
        int empty = 0;
        for (int d = 1; d <= days && dayA == 0; ++d) {
            int lastFree = 0;
            for (int p = 1; p <= periods; ++p)
                if (isFree(p, d))
                    lastFree = p;
            if (lastFree != 0 && hasLesson(d)) {
                dayA = d;
                empty = lastFree;
            }
        }
        // Day B is the first day without this lesson.
        int dayB = 0;
        for (int d = 1; d <= days && dayB == 0; ++d)
            if (!hasLesson(d))
                dayB = d;
        if (firstDayForced)
            dayB = 1;
        // Without a day A the whole run stops after the help text; without a day B only this row
        // fails.
        if (dayA == 0) {
            m_session.prompter().help(texts::supplementTimetableFullHelp);
            return Result::Stop;
        }
        if (dayB == 0) {
            m_session.prompter().help(texts::supplementSingleLessonHelp);
            return Result::NotPlaced;
        }
        std::vector<QString> dayACells;
        for (int p = 1; p <= periods; ++p) {
            const QString* cell = grid().at(m_class, p, dayA);
            dayACells.push_back(cell ? *cell : QString());
        }
        for (int r = 1; r <= periods; ++r) {
            const QString* f = grid().at(m_class, r, dayB);
            // Candidates on day B: lessons whose exact text is not on day A, sitting in the
            // missing lesson's band, whose own band allows the empty period, and not part of a
            // double or combined lesson.
            if (!f || std::find(dayACells.begin(), dayACells.end(), *f) != dayACells.end())
                continue;
            if (r < m_first || r > m_last)
                continue;
            const Limits range = rangeOf(*f);
            if (empty < range.first || empty > range.last || !isSingle(r, dayB))
                continue;
            // The candidate goes to day A's empty period and the missing lesson takes its place on
            // day B.
            const QString moved = *f;
            grid().set(m_class, r, dayB, QString());
            grid().set(m_class, empty, dayA, moved);
            grid().set(m_class, r, dayB, m_text);
            return Result::Placed;
        }
        return Result::NotPlaced;
    }

    TimetableGrid& grid() { return m_data.timetable; }
    const TimetableGrid& grid() const { return m_data.timetable; }

    Session& m_session;
    TimetableData& m_data;
    const GlobalParams& m_params;
    QString m_subject, m_teacher, m_text;
    int m_class = 0;
    int m_first = 0, m_last = 0;
};

} // namespace

SupplementOutcome supplementLessons(Session& session)
{
    Database& db = session.db();
    TimetableData data(session, TimetableData::Grids | TimetableData::Subjects);
    std::vector<MissingLesson> rows = readMissingLessons(db);
    Supplementer supplementer(session, data);
    SupplementOutcome outcome;
    for (const MissingLesson& row : rows) {
        // Every row taken is consumed, placed or not.
        ++outcome.taken;
        // The first row without a teacher ends the list; it is counted in taken as well.
        if (row.teacher.isEmpty())
            break;
        const auto result = supplementer.place(row);
        if (result == Supplementer::Result::Placed)
            ++outcome.placed;
        if (result == Supplementer::Result::Stop)
            break;
    }

    // The backup is kept before anything is written.
    session.keepBackup(BackupReason::Supplement);
    Transaction tx(db);
    data.save(db);
    // The whole table ends empty: the rows taken and the rest.
    db.exec(u"update 需补课 set 姓名='', 科目=''"_s);
    writeSetting(db, Setting::TeacherTimetableState, 2);
    tx.commit();
    // The grids pass to the session only after the commit, and the in-memory TeacherTimetableState
    // then follows the stored one.
    std::move(data).keep(session);
    session.params().TeacherTimetableState = 2;
    return outcome;
}

} // namespace corvex
