/*
 * Lowers the soft penalty by simulated annealing once the repair is done. run draws a lesson,
 * mostly from the list collectPenalised refreshes, and either moves it to a random start or swaps
 * its period along a chain. It keeps or undoes each move by its cost change and a cooling
 * temperature. A move that raises the hard-rule conflicts above their count at the start is always
 * undone. The best timetable is copied lazily and restored at the end if the search has left it.
 */
#include "Optimizer_p.h"

#include <cmath>

namespace corvex::optimizer {

PolishPhase::PolishPhase(TimetableModel& model, Dice& dice, SearchControl& control)
    : m_model(model), m_dice(dice), m_control(control)
{
}

void PolishPhase::run()
{
    // With no lesson to move, what penalty there is lies in fixed lessons.
    if (m_model.unitCount() == 0)
        return;
    // Polish never breaks more hard rules than the repair left.
    const qint64 conflictsAtStart = m_model.conflicts();
    // With 10 units the budget is 3200 moves; cooling is the factor that takes the temperature
    // from the start to the end value in exactly that many steps.
    const qint64 budget = polishMovesPerUnit * m_model.unitCount() + polishMovesBase;
    // The best timetable is copied only when the search is about to leave it.
    TimetableModel::Placement best;
    qint64 bestCost = m_model.cost();
    bool atBest = true;
    double temperature = polishStartTemperature;
    const double cooling =
        std::pow(polishEndTemperature / temperature, 1.0 / static_cast<double>(budget));
    TimetableModel::Move undo;
    TimetableModel::ChainMove chainUndo;
    // Stops early once there is no soft penalty and no moved kept lesson left to lower.
    for (qint64 i = 0; i < budget && m_model.soft() + movedWeight * m_model.costParts().moved > 0;
         ++i) {
        if (i % polishClockInterval == 0 && m_control.shouldStop())
            break;
        // True at i = 0 too, so the targets are filled before the first pick.
        if (i % polishTargetsInterval == 0)
            collectPenalised();
        temperature *= cooling;
        const int u = pickUnit();
        const Unit& unit = m_model.unit(u);
        if (unit.impossible || unit.day == 0)
            continue;
        const int d = unit.fixedDay ? unit.fixedDay : 1 + m_dice.below(m_model.days());
        // Count of starts in the band: first 1, last 8, length 2 gives 7 starts, periods 1 to 7.
        const int span = unit.last - unit.first - unit.length + 2;
        if (span <= 0)
            continue;
        const int p = unit.first + m_dice.below(span);
        const qint64 before = m_model.cost();
        // Now and then the two periods swap along a chain of teachers and
        // classes instead: what a teacher's day needs is often in another
        // class.
        const bool chain = unit.length == 1 && m_dice.below(polishChainOdds) == 0;
        const int c = unit.classes[0];
        const int s1 = m_model.slot(unit.day, unit.period), s2 = m_model.slot(d, p);
        const auto apply = [&] {
            return chain ? m_model.swapChain(c, s1, s2, polishChainClasses, chainUndo)
                         : m_model.relocate(u, d, p, undo);
        };
        const auto undoIt = [&] {
            if (chain)
                m_model.revert(chainUndo);
            else
                m_model.revert(undo);
        };
        if (!apply())
            continue;
        m_control.countIteration();
        const qint64 delta = m_model.cost() - before;
        if (m_model.conflicts() > conflictsAtStart ||
            (delta > 0 && m_dice.unit() >= std::exp(-static_cast<double>(delta) / temperature))) {
            undoIt();
            continue;
        }
        if (m_model.cost() < bestCost) {
            bestCost = m_model.cost();
            atBest = true;
        } else if (atBest && m_model.cost() > bestCost) {
            undoIt();
            m_model.snapshot(best);
            apply();
            atBest = false;
        }
    }
    if (!atBest)
        m_model.restore(best);
}

int PolishPhase::pickUnit()
{
    // Three picks in four go to a penalised unit when there is one; the rest go to any unit, so
    // lessons outside the list can still move.
    if (!m_targets.empty() && m_dice.below(polishAnyUnitOdds) != 0)
        return m_targets[static_cast<std::size_t>(
            m_dice.below(static_cast<int>(m_targets.size())))];
    return m_dice.below(m_model.unitCount());
}

void PolishPhase::collectPenalised()
{
    m_targets.clear();
    for (int id = 0; id < m_model.unitCount(); ++id) {
        const Unit& u = m_model.unit(id);
        if (u.impossible || u.day == 0)
            continue;
        bool penalised = TimetableModel::away(u) || m_model.assignmentSpread(u.owner) > 0 ||
                         (u.receiver >= 0 && m_model.assignmentSpread(u.receiver) > 0) ||
                         m_model.avoidedAt(u, m_model.slot(u.day, u.period)) > 0;
        for (int i = 0; i < u.nClasses && !penalised; ++i)
            penalised = m_model.classDayHoles(u.classes[i], u.day) > 0 ||
                        m_model.classDayRepeats(u.classes[i], u.day) > 0;
        for (int i = 0; i < u.nTeachers && !penalised; ++i)
            penalised = m_model.teacherDayPenalised(u.teachers[i], u.day);
        if (penalised)
            m_targets.push_back(id);
    }
}

} // namespace corvex::optimizer
