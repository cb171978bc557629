/*
 * Holds the search's clock and progress reports, the greedy first placement, the perturbation used
 * for restarts, and searchTimetable, which runs them in order. The order is placeFirst, then a
 * RepairPhase, then restart rounds of perturb, placeFirst and repair while conflicts remain, then
 * PolishPhase and sendKeptLessonsHome. One Dice, seeded from the options, feeds every phase. One
 * SearchControl is shared by every phase for the time limit, cancellation and the iteration count.
 */
#include "Optimizer_p.h"

#include <algorithm>
#include <limits>

namespace corvex::optimizer {

// ---------------------------------------------------------------- control

SearchControl::SearchControl(const TimetableModel& model, const OptimizeOptions& options)
    : m_model(model), m_options(options)
{
}

double SearchControl::elapsed() const
{
    return std::chrono::duration<double>(Clock::now() - m_start).count();
}

void SearchControl::report(bool last)
{
    const double now = elapsed();
    // m_lastReport starts at -1, so the first call reports; the last report is never held back by
    // the interval.
    if (!m_options.progress || (!last && now - m_lastReport < progressInterval))
        return;
    m_lastReport = now;
    OptimizeProgress progress;
    progress.conflicts = static_cast<int>(m_model.conflicts());
    progress.softPenalty = static_cast<int>(m_model.soft());
    progress.iterations = m_iterations;
    progress.seconds = now;
    progress.finished = last;
    // A callback that returns false cancels the search; the phases see it at their next
    // shouldStop.
    if (!m_options.progress(progress))
        m_cancelled = true;
}

bool SearchControl::shouldStop()
{
    // The time limit is checked before reporting, so the call that finds the time up sends no
    // progress.
    if (elapsed() > m_options.seconds) {
        m_timedOut = true;
        return true;
    }
    report(false);
    return m_cancelled;
}

// ---------------------------------------------------------------- first placement

void placeFirst(TimetableModel& model, Dice& dice)
{
    std::vector<int> order;
    for (int id = 0; id < model.unitCount(); ++id)
        if (model.unit(id).day == 0 && !model.unit(id).impossible)
            order.push_back(id);
    const auto difficulty = [&](int id) {
        const Unit& u = model.unit(id);
        int load = 0;
        for (int i = 0; i < u.nTeachers; ++i)
            load += model.teacherLoad(u.teachers[i]);
        const int room =
            (u.fixedDay ? 1 : model.days()) * std::max(1, u.last - u.first + 2 - u.length);
        // Example: a double lesson in one class whose teacher gives 20 lessons, on any of 5 days
        // with starts 1 to 7, scores 1000000 + 2000 - 35 = 1001965; an ordinary lesson of the same
        // teacher with 8 starts scores 2000 - 40 = 1960.
        return (u.length + u.nClasses - 2) * shapeDifficulty + load * loadDifficulty - room;
    };
    // stable_sort keeps units of equal difficulty in id order.
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return difficulty(a) > difficulty(b); });
    for (int id : order) {
        const Unit& u = model.unit(id);
        qint64 best = std::numeric_limits<qint64>::max();
        int bestDay = 0, bestPeriod = 0, ties = 0;
        for (int d = 1; d <= model.days(); ++d)
            for (int p = u.first; p + u.length - 1 <= u.last; ++p) {
                if (!model.canStart(u, d, p) || !model.isFreeFor(u, d, p))
                    continue;
                // Each free start is priced by placing and removing the unit; a tie replaces the
                // choice with chance 1/n. A unit with no free start stays unplaced for the repair.
                model.place(id, d, p);
                const qint64 c = model.cost();
                model.remove(id);
                if (c < best) {
                    best = c;
                    bestDay = d;
                    bestPeriod = p;
                    ties = 1;
                } else if (c == best && dice.below(++ties) == 0) {
                    bestDay = d;
                    bestPeriod = p;
                }
            }
        if (bestDay != 0)
            model.place(id, bestDay, bestPeriod);
    }
}

// ---------------------------------------------------------------- restarts

void perturb(TimetableModel& model, Dice& dice)
{
    // The bad units are listed before any removal, so units that become unplaced as neighbours are
    // taken out are not added.
    std::vector<int> bad;
    for (int id = 0; id < model.unitCount(); ++id)
        if (model.isBad(id))
            bad.push_back(id);
    std::vector<int> near;
    for (int b : bad) {
        const Unit& unit = model.unit(b);
        near.clear();
        for (int i = 0; i < unit.nTeachers; ++i)
            for (int id : model.teacherUnits(unit.teachers[i]))
                if (id != b && model.unit(id).day != 0)
                    near.push_back(id);
        for (int i = 0; i < unit.nClasses; ++i)
            for (int s = 0; s < model.slots(); ++s) {
                // freeCell and fixedCell are negative, so the id >= 0 test skips them.
                const int id = model.cellAt(unit.classes[i], s);
                if (id >= 0 && id != b)
                    near.push_back(id);
            }
        for (int k = 0; k < perturbSize && !near.empty(); ++k) {
            const std::size_t i =
                static_cast<std::size_t>(dice.below(static_cast<int>(near.size())));
            model.remove(near[i]);
            near[i] = near.back();
            near.pop_back();
        }
        model.remove(b);
    }
}

// ---------------------------------------------------------------- the phases in order

void searchTimetable(TimetableModel& model, const OptimizeOptions& options, OptimizeResult& result)
{
    SearchControl control(model, options);
    Dice dice(options.seed);
    placeFirst(model, dice);
    RepairPhase(model, dice, control).run();
    // A repair that stalls with lessons still breaking a rule or left out
    // is not the end: what is around them is placed afresh and repaired
    // again, from the best timetable met, while the time lasts.
    if (model.conflicts() > 0 && !control.isCancelled()) {
        TimetableModel::Placement best;
        model.snapshot(best);
        qint64 bestCost = model.repairCost();
        // idle counts rounds without a lower repairCost; a better round resets it.
        for (int idle = 0; model.conflicts() > 0 && idle < restartPatience;) {
            // The polish keeps a share of the time.
            if (control.shouldStop() || control.elapsed() > restartTimeShare * options.seconds)
                break;
            perturb(model, dice);
            placeFirst(model, dice);
            RepairPhase(model, dice, control).run();
            if (model.repairCost() < bestCost) {
                bestCost = model.repairCost();
                model.snapshot(best);
                idle = 0;
            } else {
                ++idle;
                // An equal cost keeps the new timetable, so the next round starts from a different
                // one; a worse cost goes back to the best.
                if (model.repairCost() > bestCost)
                    model.restore(best);
            }
        }
        if (model.repairCost() > bestCost)
            model.restore(best);
    }
    // A cancelled search keeps the best timetable the repair found.
    if (!control.isCancelled())
        PolishPhase(model, dice, control).run();
    if (!control.isCancelled())
        sendKeptLessonsHome(model);
    control.report(true);
    result.cancelled = control.isCancelled();
    // A cancelled search is not also reported as timed out.
    result.timedOut = control.isTimedOut() && !result.cancelled;
    result.iterations = control.iterations();
    result.seconds = control.elapsed();
}

} // namespace corvex::optimizer
