/*
 * Drives the tabu repair. run keeps a hot list of units worth a look and picks a bad one at
 * random. It then either swaps that unit along a chain (chainAway) or moves it to the cheapest
 * allowed place (choosePlace), and pushes the units the move touched, with their neighbours, back
 * on the list. The slot a unit leaves is tabu for it for a drawn number of iterations, kept in a
 * unit × slot table against the shared iteration count. The best repairCost met is snapshotted and
 * restored at the end.
 */
#include "Optimizer_p.h"

#include <algorithm>
#include <limits>

namespace corvex::optimizer {

RepairPhase::RepairPhase(TimetableModel& model, Dice& dice, SearchControl& control)
    : m_model(model), m_dice(dice), m_control(control),
      m_inHot(static_cast<std::size_t>(model.unitCount()), 0),
      m_tabu(static_cast<std::size_t>(model.unitCount()) *
                 static_cast<std::size_t>(std::max(1, model.slots())),
             0)
{
}

void RepairPhase::run()
{
    TimetableModel::Placement best;
    qint64 bestCost = m_model.repairCost();
    m_model.snapshot(best);

    pushEveryBadUnit();
    // With 100 units the repair gives up after 2300 moves without a lower repairCost.
    const qint64 stall = repairStallBase + repairStallPerUnit * m_model.unitCount();
    qint64 sinceBest = 0;
    TimetableModel::Move undo;
    while (m_model.conflicts() > 0 && sinceBest < stall) {
        // The iteration count is shared by every phase, so the clock is read whenever it reaches a
        // multiple of the interval.
        if (m_control.iterations() % repairClockInterval == 0 && m_control.shouldStop())
            break;
        int u = pickBad();
        if (u < 0) {
            // The hot list ran out of bad units, so it is refilled from every bad unit; if there
            // are still none, no unit is bad and the loop ends.
            pushEveryBadUnit();
            u = pickBad();
            if (u < 0)
                break;
        }
        m_control.countIteration();
        ++sinceBest;
        // Now and then a lesson that clashes where it stands trades its
        // period along a chain of teachers and classes instead.
        if (m_model.unit(u).day != 0 && m_model.unit(u).length == 1 &&
            m_dice.below(repairChainOdds) == 0 && chainAway(u)) {
            if (m_model.repairCost() < bestCost) {
                bestCost = m_model.repairCost();
                m_model.snapshot(best);
                sinceBest = 0;
            }
            continue;
        }
        int day = 0, period = 0;
        if (!choosePlace(u, bestCost, day, period))
            continue;
        const Unit& unit = m_model.unit(u);
        if (unit.day != 0)
            m_tabu[static_cast<std::size_t>(u * m_model.slots() +
                                            m_model.slot(unit.day, unit.period))] =
                m_control.iterations() + tabuTenureMin + m_dice.below(tabuTenureSpread);
        m_model.relocate(u, day, period, undo);
        // undo lists every unit the relocation moved: the unit itself and those pushed out of its
        // way.
        for (int i = 0; i < undo.count; ++i)
            pushNeighbours(undo.units[i]);
        if (m_model.repairCost() < bestCost) {
            bestCost = m_model.repairCost();
            m_model.snapshot(best);
            sinceBest = 0;
        }
    }
    m_model.restore(best);
}

bool RepairPhase::choosePlace(int u, qint64 bestCost, int& day, int& period)
{
    const Unit& unit = m_model.unit(u);
    const qint64 before = m_model.repairCost();
    // Starts at the maximum so the least bad place is taken even when every place makes the cost
    // worse.
    qint64 bestDelta = std::numeric_limits<qint64>::max();
    int ties = 0;
    day = 0;
    period = 0;
    TimetableModel::Move undo;
    for (int d = 1; d <= m_model.days(); ++d) {
        if (unit.fixedDay && unit.fixedDay != d)
            continue;
        for (int p = unit.first; p + unit.length - 1 <= unit.last; ++p) {
            if (!m_model.relocate(u, d, p, undo))
                continue;
            const qint64 after = m_model.repairCost();
            m_model.revert(undo);
            // A tabu place is taken only when it beats the best timetable met.
            const bool tabu =
                m_tabu[static_cast<std::size_t>(u * m_model.slots() + m_model.slot(d, p))] >
                m_control.iterations();
            // Aspiration: a tabu place passes only if its cost is below the best met.
            if (tabu && after >= bestCost)
                continue;
            const qint64 delta = after - before;
            if (delta < bestDelta) {
                bestDelta = delta;
                day = d;
                period = p;
                ties = 1;
            } else if (delta == bestDelta && m_dice.below(++ties) == 0) {
                day = d;
                period = p;
            }
        }
    }
    return day != 0;
}

bool RepairPhase::chainAway(int u)
{
    const Unit& unit = m_model.unit(u);
    const int c = unit.classes[0];
    const int from = m_model.slot(unit.day, unit.period);
    const qint64 before = m_model.repairCost();
    // Starting at 0, together with the bestSlot >= 0 test, keeps chains that change nothing out of
    // the draw.
    qint64 bestDelta = 0;
    int bestSlot = -1, ties = 0;
    TimetableModel::ChainMove undo;
    for (int s = 0; s < m_model.slots(); ++s) {
        if (!m_model.swapChain(c, from, s, repairChainClasses, undo))
            continue;
        const qint64 delta = m_model.repairCost() - before;
        m_model.revert(undo);
        if (delta < bestDelta) {
            bestDelta = delta;
            bestSlot = s;
            ties = 1;
        } else if (delta == bestDelta && bestSlot >= 0 && m_dice.below(++ties) == 0) {
            bestSlot = s;
        }
    }
    // Only a chain that makes things better: the tabu list does not cover
    // chains.
    if (bestSlot < 0)
        return false;
    m_model.swapChain(c, from, bestSlot, repairChainClasses, undo);
    for (int id : undo.units)
        pushNeighbours(id);
    return true;
}

void RepairPhase::pushNeighbours(int u)
{
    const auto push = [&](int id) {
        // m_inHot keeps each unit on the list at most once.
        if (!m_inHot[static_cast<std::size_t>(id)]) {
            m_inHot[static_cast<std::size_t>(id)] = 1;
            m_hot.push_back(id);
        }
    };
    const Unit& unit = m_model.unit(u);
    push(u);
    for (int i = 0; i < unit.nTeachers; ++i)
        for (int id : m_model.teacherUnits(unit.teachers[i]))
            push(id);
    for (int id : m_model.assignment(unit.owner).units)
        push(id);
    if (unit.receiver >= 0)
        for (int id : m_model.assignment(unit.receiver).units)
            push(id);
    // Venue units are pushed only when the venue is overfull in one of the periods the unit takes.
    if (unit.venue >= 0 && unit.day != 0) {
        const int s = m_model.slot(unit.day, unit.period);
        for (int k = 0; k < unit.length; ++k)
            if (m_model.isVenueOverfull(unit.venue, s + k))
                for (int id : m_model.venueUnits(unit.venue))
                    push(id);
    }
}

void RepairPhase::pushEveryBadUnit()
{
    for (int id = 0; id < m_model.unitCount(); ++id)
        if (m_model.isBad(id))
            pushNeighbours(id);
}

int RepairPhase::pickBad()
{
    while (!m_hot.empty()) {
        const std::size_t i =
            static_cast<std::size_t>(m_dice.below(static_cast<int>(m_hot.size())));
        const int u = m_hot[i];
        // Removes in constant time by moving the last entry into the hole; units that are no
        // longer bad are dropped as they are drawn.
        m_hot[i] = m_hot.back();
        m_hot.pop_back();
        m_inHot[static_cast<std::size_t>(u)] = 0;
        if (m_model.isBad(u))
            return u;
    }
    return -1;
}

} // namespace corvex::optimizer
