// "智能排课" on generated schools from 12 to 255 classes, plain and dense
// (every fourth class full, teachers teaching several subjects), database
// loading and writing back included, and on three schools shaped like real
// ones. Before the timings it prints, per school, the hard rules broken and
// the soft penalty left, and for the realistic schools the teacher gaps,
// class holes and subjects taught twice a day.

#include "BenchSchools.h"

#include "common/Prompter.h"
#include "common/TimetableCell.h"
#include "entry/FixedLessons.h"
#include "scheduler/Optimizer.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableData.h"
#include "scheduler/TimetableQuality.h"
#include "store/Query.h"
#include "store/SchoolGenerator.h"
#include "store/Seed.h"
#include "store/Session.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

using namespace corvex;
using namespace corvex::bench;
using namespace Qt::StringLiterals;

namespace {

void prepare(Session& session)
{
    resetTimetable(session, ResetMode::Timetable);
    writeFixedLessons(session);
}

/// Times the optimizer on a fresh copy of the school's timetable each time.
OptimizeResult timeOptimize(benchmark::State& state, const SchoolFile& file)
{
    ConnectionParams params;
    params.databaseName = file.path;
    OptimizeResult last;
    for (auto _ : state) {
        state.PauseTiming();
        QuietPrompter prompter;
        Session session(params, prompter, u"/"_s);
        // The action's copy of the database is made by the preparation,
        // before the timing.
        UserAction action(session);
        prepare(session);
        state.ResumeTiming();
        last = optimize(session, {});
    }
    return last;
}

void BM_Optimize(benchmark::State& state)
{
    const bool dense = state.range(1) != 0;
    SchoolFile& file = GeneratedSchoolFile(static_cast<int>(state.range(0)), dense);
    const OptimizeResult last = timeOptimize(state, file);
    state.SetItemsProcessed(state.iterations() * file.lessons);
    state.counters["lessons"] = file.lessons;
    state.counters["unplaced"] = last.plannedPeriods - last.placedPeriods;
    state.counters["soft"] = last.spreadViolations + last.overloadedDays + last.longRuns;
}
BENCHMARK(BM_Optimize)
    ->Args({12, 0})
    ->Args({36, 1})
    ->Args({60, 0})
    ->Args({120, 1})
    ->Args({255, 0})
    ->Args({255, 1})
    ->Unit(benchmark::kMillisecond);

// Three schools shaped like real ones: a secondary school of 24 classes in
// six days of nine periods, a K-12 school of 35 classes in six days of
// eight, a liceo of 30 classes in six days of five; the first two with
// teachers in several subjects, all with combined 体育 pairs.
struct NamedShape {
    const char* name;
    SchoolShape shape;
};
const std::vector<NamedShape>& realisticSchools()
{
    static const std::vector<NamedShape> schools = {
        {"secondary-24x6x9", {24, 6, 9, 1, true}},
        {"k12-35x6x8", {35, 6, 8, 2, true}},
        {"liceo-30x6x5", {30, 6, 5, 3, false}},
    };
    return schools;
}

void BM_OptimizeRealistic(benchmark::State& state)
{
    const NamedShape& named = realisticSchools()[static_cast<std::size_t>(state.range(0))];
    SchoolFile& file = ShapedSchoolFile(named.shape);
    state.SetLabel(named.name);
    const OptimizeResult last = timeOptimize(state, file);
    state.counters["lessons"] = file.lessons;
    state.counters["unplaced"] = last.plannedPeriods - last.placedPeriods;
}
BENCHMARK(BM_OptimizeRealistic)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

/// The main subjects, and the periods a soft row of 规则 keeps them from:
/// those after the middle of the day.
const QStringList& mainSubjects()
{
    static const QStringList subjects = {u"语文"_s, u"数学"_s, u"英语"_s};
    return subjects;
}

int afternoonFrom(int periods)
{
    return (periods + 1) / 2 + 1;
}

void addMorningRules(Session& session)
{
    const int periods = session.params().PeriodsPerDay;
    for (const QString& subject : mainSubjects()) {
        Query insert(session.db(),
                     u"insert into 规则 (科目, 时间（节）, 规则) values (:subject, :periods, 0)"_s);
        insert.bind(u":subject"_s, subject);
        insert.bind(u":periods"_s, u"%1-%2"_s.arg(afternoonFrom(periods)).arg(periods));
        insert.exec();
    }
}

/// The share of the main subjects' lesson periods in the morning.
double morningShare(Session& session)
{
    const GlobalParams& params = session.params();
    TimetableData data(session.db(), params, TimetableData::Grids);
    int all = 0, morning = 0;
    for (int c = 1; c <= params.ClassCount; ++c)
        for (int d = 1; d <= params.DaysPerWeek; ++d)
            for (int p = 1; p <= params.PeriodsPerDay; ++p) {
                const QString* cell = data.timetable.at(c, p, d);
                if (!cell || !mainSubjects().contains(TimetableCell::subjectOf(*cell)))
                    continue;
                ++all;
                morning += p < afternoonFrom(params.PeriodsPerDay) ? 1 : 0;
            }
    return all > 0 ? 100.0 * morning / all : 0.0;
}

void printReport()
{
    // What teachers and classes judge a week by, on the realistic schools:
    // as the plan stands, and with a soft row of 规则 for each main subject
    // keeping it from the afternoon.
    std::printf("%-18s %-7s %8s %8s %8s %8s %10s %8s %8s %8s %8s\n", "school", "rules", "lessons",
                "missing", "clashes", "teachers", "gaps/tchr", "holes", "repeats", "morning%",
                "ms");
    for (const NamedShape& named : realisticSchools())
        for (const bool morningRules : {false, true}) {
            SchoolFile& file = ShapedSchoolFile(named.shape);
            ConnectionParams params;
            params.databaseName = file.path;
            QuietPrompter prompter;
            Session session(params, prompter, u"/"_s);
            UserAction action(session);
            prepare(session);
            if (morningRules)
                addMorningRules(session);
            const auto start = std::chrono::steady_clock::now();
            optimize(session, {});
            const double ms =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
            const TimetableQuality q = evaluateTimetable(session.db(), session.params());
            std::printf("%-18s %-7s %8d %8d %8d %8d %10.2f %8d %8d %8.1f %8.1f\n", named.name,
                        morningRules ? "morning" : "none", q.plannedPeriods, q.missingPeriods,
                        q.teacherClashes + q.venueClashes + q.hardTimeBreaks, q.teachers,
                        q.teachers > 0 ? double(q.teacherGaps) / q.teachers : 0.0, q.classHoles,
                        q.subjectRepeats, morningShare(session), ms);
            // The school file stays as it was for the timed runs.
            session.db().exec(u"delete from 规则"_s);
        }

    std::printf("%-7s %-6s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n", "classes", "dense",
                "lessons", "missing", "teacher", "venue", "band", "spread", "heavy", "runs", "ms",
                "search");
    for (const auto& [classes, dense] : std::vector<std::pair<int, bool>>{
             {12, false}, {36, true}, {60, false}, {120, true}, {255, false}, {255, true}}) {
        SchoolFile& file = GeneratedSchoolFile(classes, dense);
        ConnectionParams params;
        params.databaseName = file.path;
        QuietPrompter prompter;
        Session session(params, prompter, u"/"_s);
        prepare(session);
        const auto start = std::chrono::steady_clock::now();
        const OptimizeResult r = optimize(session, {});
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        const TimetableQuality q = evaluateTimetable(session.db(), session.params());
        std::printf("%-7d %-6s %8d %8d %8d %8d %8d %8d %8d %8d %8.1f %8.1f\n", classes,
                    dense ? "yes" : "no", q.plannedPeriods, q.missingPeriods, q.teacherClashes,
                    q.venueClashes, q.outsideBand, r.spreadViolations, r.overloadedDays, r.longRuns,
                    ms, r.seconds * 1000);
    }
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    printReport();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
