#include "Optimizer_p.h"

#include "TimetableData.h"

#include "common/TimetableCell.h"

#include <algorithm>
#include <map>
#include <set>

namespace corvex::optimizer {

namespace {

/// Finds the cells of the current timetable that hold the plan's lessons and
/// places each unit on a cell of its own kind: a double lesson on a pair of
/// cells recorded as a double lesson, a combined lesson on cells recorded as
/// combined in both classes, ordinary and single lessons on the other cells
/// of their assignment, so that none of them breaks the day rules where it
/// lies.
class KeptLessonMatcher
{
public:
    KeptLessonMatcher(TimetableModel& model, const TimetableData& data)
        : m_model(model), m_data(data), m_grid(data.timetable),
          m_busyDays(model.assignments().size())
    {
    }

    /// The units placed where their lessons are, in the order of the units.
    std::vector<int> match()
    {
        // Double, combined and fixed-day lessons first: the days they take
        // decide where an assignment's ordinary lessons may stay.
        for (int id = 0; id < m_model.unitCount(); ++id) {
            const Unit& u = m_model.unit(id);
            if (!u.impossible && u.kind != LessonKind::Ordinary && u.kind != LessonKind::Single)
                matchShaped(id);
        }
        for (int a = 0; a < static_cast<int>(m_model.assignments().size()); ++a)
            matchPlain(a);
        std::sort(m_placed.begin(), m_placed.end());
        return m_placed;
    }

private:
    int index(int c, int d, int p) const { return (c - 1) * m_model.slots() + m_model.slot(d, p); }

    /// A cell of class c with the lesson's text, not yet claimed, recorded
    /// as a double or combined lesson exactly as asked.
    bool holds(int c, int d, int p, const QString& subject, const QString& cut, bool big,
               bool joint) const
    {
        const QString* cell = m_grid.at(c, p, d);
        return cell && !m_claimed.contains(index(c, d, p)) &&
               TimetableCell::subjectOf(*cell) == subject &&
               TimetableCell::teacherOf(*cell) == cut && !m_data.doubles.isFree(c, p, d) == big &&
               !m_data.combined.isFree(c, p, d) == joint;
    }

    void claim(int id, int d, int p)
    {
        const Unit& u = m_model.unit(id);
        for (int i = 0; i < u.nClasses; ++i)
            for (int k = 0; k < u.length; ++k)
                m_claimed.insert(index(u.classes[i], d, p + k));
        if (u.kind == LessonKind::Double || u.kind == LessonKind::Combined) {
            m_busyDays[static_cast<std::size_t>(u.owner)].insert(d);
            if (u.receiver >= 0)
                m_busyDays[static_cast<std::size_t>(u.receiver)].insert(d);
        }
        if (m_model.canStart(u, d, p)) {
            m_model.place(id, d, p);
            m_placed.push_back(id);
        }
    }

    void matchShaped(int id)
    {
        const Unit& u = m_model.unit(id);
        const Assignment& a = m_model.assignment(u.owner);
        const bool big = u.kind == LessonKind::Double;
        const bool joint = u.kind == LessonKind::Combined;
        for (int d = 1; d <= m_model.days(); ++d) {
            if (u.fixedDay && u.fixedDay != d)
                continue;
            for (int p = 1; p + u.length - 1 <= m_model.periods(); ++p) {
                bool ok = true;
                for (int k = 0; k < u.length && ok; ++k)
                    ok = holds(u.classes[0], d, p + k, a.subject, a.cutTeacher, big, joint);
                if (ok && u.nClasses == 2)
                    ok = holds(u.classes[1], d, p, a.subject, TimetableCell::teacherOf(u.text[1]),
                               false, true);
                if (ok) {
                    claim(id, d, p);
                    return;
                }
            }
        }
    }

    /// Ordinary lessons go one to a day, on days without a double or
    /// combined lesson of the assignment; single lessons one to a day
    /// anywhere. Single lessons take the days the ordinary ones may not,
    /// then the second lesson of a day; ordinary lessons come first on the
    /// days that hold one.
    void matchPlain(int a)
    {
        const Assignment& as = m_model.assignment(a);
        std::vector<int> ordinary, single;
        for (int id : as.units) {
            const Unit& u = m_model.unit(id);
            if (u.impossible)
                continue;
            if (u.kind == LessonKind::Ordinary)
                ordinary.push_back(id);
            else if (u.kind == LessonKind::Single)
                single.push_back(id);
        }
        if (ordinary.empty() && single.empty())
            return;
        std::map<int, std::vector<int>> cells; // day → periods, in order
        for (int d = 1; d <= m_model.days(); ++d)
            for (int p = 1; p <= m_model.periods(); ++p)
                if (holds(as.classNumber, d, p, as.subject, as.cutTeacher, false, false))
                    cells[d].push_back(p);
        std::size_t nextOrdinary = 0, nextSingle = 0;
        const auto take = [&](std::vector<int>& units, std::size_t& next, int d, int p) {
            if (next >= units.size())
                return false;
            claim(units[next++], d, p);
            return true;
        };
        const std::set<int>& busy = m_busyDays[static_cast<std::size_t>(a)];
        std::vector<std::pair<int, std::size_t>> open; // day, the next of its cells
        for (auto& [d, periods] : cells) {
            if (busy.count(d) != 0)
                take(single, nextSingle, d, periods[0]);
            else if (periods.size() >= 2 && take(ordinary, nextOrdinary, d, periods[0]))
                take(single, nextSingle, d, periods[1]);
            else
                open.push_back({d, 0});
        }
        for (const auto& [d, at] : open) {
            const int p = cells[d][at];
            if (!take(ordinary, nextOrdinary, d, p))
                take(single, nextSingle, d, p);
        }
    }

    TimetableModel& m_model;
    const TimetableData& m_data;
    const TimetableGrid& m_grid;
    QSet<int> m_claimed;                   // class × slot: a cell belongs to one lesson only
    std::vector<std::set<int>> m_busyDays; // assignment → days of its double and combined lessons
    std::vector<int> m_placed;
};

} // namespace

void keepPlacedLessons(TimetableModel& model, const TimetableData& data)
{
    const std::vector<int> candidates = KeptLessonMatcher(model, data).match();
    // Lessons that break a rule give way, one at a time, until none does.
    for (bool changed = true; changed;) {
        changed = false;
        for (int id : candidates)
            if (model.unit(id).day != 0 && model.breaksARule(id)) {
                model.remove(id);
                changed = true;
                break;
            }
    }
    for (int id : candidates)
        if (model.unit(id).day != 0)
            model.markKept(id);
}

void sendKeptLessonsHome(TimetableModel& model)
{
    TimetableModel::Move undo;
    for (bool changed = true; changed;) {
        changed = false;
        for (int id = 0; id < model.unitCount(); ++id) {
            const Unit& unit = model.unit(id);
            if (!TimetableModel::away(unit))
                continue;
            const qint64 before = model.cost();
            const qint64 conflictsBefore = model.conflicts();
            if (!model.relocate(id, unit.homeDay, unit.homePeriod, undo))
                continue;
            if (model.conflicts() > conflictsBefore || model.cost() >= before)
                model.revert(undo);
            else
                changed = true;
        }
    }
}

} // namespace corvex::optimizer
