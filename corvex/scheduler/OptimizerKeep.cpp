#include "Optimizer_p.h"

#include "TimetableData.h"

#include "common/TimetableCell.h"

namespace corvex::optimizer {

void keepPlacedLessons(TimetableModel& model, const TimetableData& data)
{
    const TimetableGrid& grid = data.timetable;
    // A cell belongs to one lesson only, even when two units of an
    // assignment could both claim it.
    QSet<int> claimed; // class × slot
    const auto index = [&](int c, int d, int p) {
        return (c - 1) * model.slots() + model.slot(d, p);
    };
    const auto matches = [&](int c, int d, int p, const QString& subject, const QString& cut) {
        const QString* cell = grid.at(c, p, d);
        return cell && !claimed.contains(index(c, d, p)) &&
               TimetableCell::subjectOf(*cell) == subject && TimetableCell::teacherOf(*cell) == cut;
    };
    std::vector<int> candidates;
    for (int id = 0; id < model.unitCount(); ++id) {
        const Unit& u = model.unit(id);
        if (u.impossible)
            continue;
        const Assignment& a = model.assignment(u.owner);
        const int c = u.classes[0];
        bool found = false;
        for (int d = 1; d <= model.days() && !found; ++d) {
            if (u.fixedDay && u.fixedDay != d)
                continue;
            for (int p = 1; p + u.length - 1 <= model.periods() && !found; ++p) {
                // The same text, and recorded as the same kind of lesson.
                bool ok = true;
                for (int k = 0; k < u.length && ok; ++k) {
                    const bool big = !data.doubles.isFree(c, p + k, d);
                    const bool joint = !data.combined.isFree(c, p + k, d);
                    ok = matches(c, d, p + k, a.subject, a.cutTeacher) &&
                         big == (u.kind == LessonKind::Double) &&
                         joint == (u.kind == LessonKind::Combined);
                }
                if (ok && u.nClasses == 2)
                    ok = matches(u.classes[1], d, p, a.subject,
                                 TimetableCell::teacherOf(u.text[1])) &&
                         !data.combined.isFree(u.classes[1], p, d);
                if (!ok)
                    continue;
                found = true;
                for (int i = 0; i < u.nClasses; ++i)
                    for (int k = 0; k < u.length; ++k)
                        claimed.insert(index(u.classes[i], d, p + k));
                if (model.canStart(u, d, p)) {
                    model.place(id, d, p);
                    candidates.push_back(id);
                }
            }
        }
    }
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
