// The optimizer's inside, through its internal header: the cost it keeps up
// to date move by move against a recount from scratch, and what the polish
// phase does to a timetable the repair left.

#include "OptimizerSchools.h"

#include "common/TimetableCell.h"
#include "scheduler/Optimizer_p.h"
#include "scheduler/TimetableData.h"
#include "store/GlobalParams.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using namespace optimizer;
using test::GeneratedSchool;

/// A school's plan and timetable as the optimizer reads them, in a model.
struct ModelOf {
    ModelOf(Session& session, bool keepPlaced, int maxInARow)
        : data(session.db(), session.params(),
               TimetableData::Grids | TimetableData::Records | TimetableData::Subjects |
                   TimetableData::Assignments | TimetableData::Grades | TimetableData::VenueLimits),
          model(PlanBuilder(data, session.params()).build(keepPlaced), maxInARow)
    {
    }
    TimetableData data;
    TimetableModel model;
};

/// Every part the model keeps against the same part counted afresh.
::testing::AssertionResult matchesRecount(const TimetableModel& model)
{
    const TimetableModel::Recount fresh = model.recount();
    const CostParts& kept = model.costParts();
    const std::tuple<const char*, qint64, qint64> parts[] = {
        {"teacher clashes", kept.teacherClashes, fresh.cost.teacherClashes},
        {"venue overflow", kept.venueOverflow, fresh.cost.venueOverflow},
        {"day clashes", kept.dayClashes, fresh.cost.dayClashes},
        {"unplaced", kept.unplaced, fresh.cost.unplaced},
        {"spread", kept.spread, fresh.cost.spread},
        {"balance", kept.balance, fresh.cost.balance},
        {"runs", kept.runs, fresh.cost.runs},
        {"moved", kept.moved, fresh.cost.moved},
        {"overloaded days", model.overloadedDays(), fresh.overloadedDays},
    };
    std::ostringstream wrong;
    for (const auto& [name, value, recounted] : parts)
        if (value != recounted)
            wrong << name << ": kept " << value << ", recounted " << recounted << "; ";
    if (wrong.str().empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong.str();
}

struct RandomMovesCase {
    const char* name;
    SchoolShape shape;
    int maxInARow;
    /// Scheduled by the automatic placement first and built in keep mode, so
    /// kept lessons can be moved away from home.
    bool keepPlaced;
    /// Some cells hold lessons outside the plan: fixed lessons that keep
    /// teachers (one with no lesson of the plan at all) and a venue busy.
    bool foreignLessons;
    quint64 seed; // of the moves
};

TEST(TimetableModelTest, KeptCostEqualsARecountAfterRandomMovesAndUndos)
{
    const RandomMovesCase cases[] = {
        {"plain school", {24, 6, 8, 3, false}, 4, false, false, 11},
        {"dense school, runs of two", {24, 6, 8, 5, true}, 2, false, false, 12},
        {"kept lessons", {20, 5, 7, 2, true}, 3, true, false, 13},
        {"kept lessons and foreign fixed lessons", {20, 6, 7, 4, false}, 4, true, true, 14},
        {"foreign fixed lessons", {16, 5, 8, 6, true}, 1, false, true, 15},
    };
    for (const RandomMovesCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.name << ", moves seed " << c.seed << ", school seed " << c.shape.seed);
        GeneratedSchool school(c.shape);
        if (c.keepPlaced) {
            ASSERT_TRUE(schedule(*school.session));
        }
        if (c.foreignLessons) {
            // A teacher outside the plan with six Monday lessons: her even
            // share of a day changes while her fixed lessons are counted.
            for (int k = 1; k <= 6; ++k)
                school.setCell(k, k, 1, TimetableCell::compose(u"体育"_s, u"钱多"_s));
            school.setCell(7, 1, 1, TimetableCell::compose(u"体育"_s, u"孙敏"_s));
            // Teachers of the plan in a subject they do not teach there.
            const TimetableData plan(school.session->db(), school.session->params(),
                                     TimetableData::Assignments);
            for (int k = 0; k < 4; ++k) {
                const AssignmentRow& a = plan.assignments[static_cast<std::size_t>(k * 5)];
                school.setCell(static_cast<int>(a.classNumber), 2 + k, 2,
                               TimetableCell::compose(u"自修"_s, a.teacher));
            }
        }
        ModelOf m(*school.session, c.keepPlaced, c.maxInARow);
        TimetableModel& model = m.model;
        ASSERT_GT(model.unitCount(), 0);
        ASSERT_TRUE(matchesRecount(model)) << "after building";
        if (c.keepPlaced) {
            keepPlacedLessons(model, m.data);
            ASSERT_TRUE(matchesRecount(model)) << "after keeping the placed lessons";
        }
        Dice dice(c.seed);
        placeFirst(model, dice);
        ASSERT_TRUE(matchesRecount(model)) << "after the first placement";

        std::mt19937_64 random(c.seed);
        const auto below = [&](int n) {
            return static_cast<int>(random() % static_cast<quint64>(n));
        };
        TimetableModel::Move undo;
        TimetableModel::Placement saved, before, after;
        model.snapshot(saved);
        int moves = 0, undos = 0;
        for (int step = 0; step < 3000; ++step) {
            const int u = below(model.unitCount());
            const int d = 1 + below(model.days());
            const int p = 1 + below(model.periods());
            const int what = below(20);
            const char* did = "";
            if (what < 9) {
                did = "relocate";
                moves += model.relocate(u, d, p, undo);
            } else if (what < 14) {
                did = "relocate and undo";
                model.snapshot(before);
                if (model.relocate(u, d, p, undo)) {
                    ++undos;
                    model.revert(undo);
                    model.snapshot(after);
                    ASSERT_TRUE(after == before)
                        << "step " << step << ": the undo left units elsewhere";
                }
            } else if (what < 17) {
                did = "remove";
                model.remove(u);
            } else if (what < 19) {
                did = "place";
                const Unit& unit = model.unit(u);
                if (unit.day == 0 && model.canStart(unit, d, p) && model.isFreeFor(unit, d, p))
                    model.place(u, d, p);
            } else {
                did = "restore";
                model.restore(saved);
                model.snapshot(saved);
            }
            ASSERT_TRUE(matchesRecount(model)) << "step " << step << " (" << did << ")";
        }
        // The moves did move things, and undo things.
        EXPECT_GT(moves, 100);
        EXPECT_GT(undos, 100);
        if (c.keepPlaced) {
            EXPECT_GT(model.costParts().moved, 0);
        }
    }
}

struct PolishCase {
    const char* name;
    SchoolShape shape;
    int maxInARow;
};

TEST(PolishPhaseTest, LowersTheSoftPenaltyOfTheRepairedTimetableAndBreaksNoMoreRules)
{
    const PolishCase cases[] = {
        {"plain school", {36, 6, 8, 1, false}, 4},
        {"dense school", {36, 6, 8, 1, true}, 4},
        {"dense school, runs of two", {24, 5, 8, 2, true}, 2},
    };
    for (const PolishCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", seed " << c.shape.seed);
        GeneratedSchool school(c.shape);
        ModelOf m(*school.session, false, c.maxInARow);
        TimetableModel& model = m.model;
        OptimizeOptions options;
        options.seed = c.shape.seed;
        options.seconds = 3600; // the phases end by their own budgets
        options.maxInARow = c.maxInARow;
        SearchControl control(model, options);
        Dice dice(options.seed);
        placeFirst(model, dice);
        const CostParts placed = model.costParts();
        RepairPhase(model, dice, control).run();
        const CostParts repaired = model.costParts();
        PolishPhase(model, dice, control).run();
        const CostParts polished = model.costParts();

        EXPECT_LE(repaired.conflicts(), placed.conflicts());
        EXPECT_LE(polished.conflicts(), repaired.conflicts());
        const SoftRuleWeights& w = model.weights();
        EXPECT_LT(polished.soft(w), repaired.soft(w))
            << "first placement " << placed.soft(w) << ", repaired " << repaired.soft(w)
            << ", polished " << polished.soft(w) << " (gaps " << repaired.teacherGaps << " -> "
            << polished.teacherGaps << ", holes " << repaired.classHoles << " -> "
            << polished.classHoles << ")";
        EXPECT_LT(polished.soft(w), placed.soft(w));
        EXPECT_TRUE(matchesRecount(model));
    }
}

} // namespace
} // namespace corvex
