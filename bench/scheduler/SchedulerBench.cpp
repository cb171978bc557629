// The scheduling pipeline of the main window (reset, fixed lessons, schedule, two teacher
// clash adjustments, venue adjustment) on generated schools, database
// loading and writing back included. Before the timings it prints the
// quality of the result after each step.

#include "BenchSchools.h"

#include "common/Prompter.h"
#include "entry/FixedLessons.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableQuality.h"
#include "store/SchoolGenerator.h"
#include "store/Seed.h"
#include "store/Session.h"
#include "store/Table.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>

using namespace corvex;
using namespace corvex::bench;
using namespace Qt::StringLiterals;

namespace {

// Runs the main window's steps in order. The reset comes first, so whatever the file holds from an
// earlier run is cleared before fixed lessons are written and scheduling starts.
// adjustTeacherClashes runs twice, the second pass working on what the first left.
void runPipeline(Session& session)
{
    resetTimetable(session, ResetMode::Timetable);
    writeFixedLessons(session);
    schedule(session);
    adjustTeacherClashes(session);
    adjustTeacherClashes(session);
    adjustVenueClashes(session);
}

void BM_SchedulePipeline(benchmark::State& state)
{
    SchoolFile& file = GeneratedSchoolFile(static_cast<int>(state.range(0)));
    ConnectionParams params;
    params.databaseName = file.path;
    // Every iteration opens a new session on the same cached file, so loading from and writing
    // back to the database are part of each timed run.
    for (auto _ : state) {
        QuietPrompter prompter;
        Session session(params, prompter, u"/"_s); // a fresh start: the generator at 0
        UserAction action(session);                // one copy of the database, as one run keeps
        runPipeline(session);
    }
    // Items are the school's planned periods a week, counted once per iteration.
    state.SetItemsProcessed(state.iterations() * file.lessons);
    state.counters["lessons"] = file.lessons;
    // getrusage(RUSAGE_SELF) reports the peak of the whole process so far, including earlier
    // benchmarks, in kilobytes on Linux. Dividing by 1024 gives megabytes.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_SchedulePipeline)->Arg(12)->Arg(60)->Arg(255)->Unit(benchmark::kMillisecond);

void BM_ScheduleOnly(benchmark::State& state)
{
    SchoolFile& file = GeneratedSchoolFile(static_cast<int>(state.range(0)));
    ConnectionParams params;
    params.databaseName = file.path;
    for (auto _ : state) {
        // Opening the session, the reset and the fixed lessons run with timing paused, so only
        // schedule() is measured. The session and action are destroyed after ResumeTiming, so
        // their teardown is still counted.
        state.PauseTiming();
        QuietPrompter prompter;
        Session session(params, prompter, u"/"_s);
        // The action's copy of the database is made by the reset, before
        // the timing.
        UserAction action(session);
        resetTimetable(session, ResetMode::Timetable);
        writeFixedLessons(session);
        state.ResumeTiming();
        schedule(session);
    }
    state.SetItemsProcessed(state.iterations() * file.lessons);
}
BENCHMARK(BM_ScheduleOnly)->Arg(12)->Arg(60)->Arg(255)->Unit(benchmark::kMillisecond);

// Prints, for each school size, one row after each step, all measured on a single session in
// sequence.
void printQualityReport()
{
    std::printf("%-8s %-22s %8s %8s %8s %8s %8s\n", "classes", "after", "planned", "missing",
                "teacher", "venue", "band");
    // The report runs on the same cached files the benchmarks later use and writes its results
    // into them. Each timed run starts with a reset, so it does not depend on what the report
    // left.
    for (int classes : {12, 60, 255}) {
        SchoolFile& file = GeneratedSchoolFile(classes);
        ConnectionParams params;
        params.databaseName = file.path;
        QuietPrompter prompter;
        Session session(params, prompter, u"/"_s);
        // The lambda captures the session by reference, so each call evaluates the database as the
        // preceding step left it.
        const auto report = [&](const char* step) {
            const TimetableQuality q = evaluateTimetable(session.db(), session.params());
            std::printf("%-8d %-22s %8d %8d %8d %8d %8d\n", classes, step, q.plannedPeriods,
                        q.missingPeriods, q.teacherClashes, q.venueClashes, q.outsideBand);
        };
        resetTimetable(session, ResetMode::Timetable);
        writeFixedLessons(session);
        schedule(session);
        report("schedule");
        adjustTeacherClashes(session);
        report("adjust");
        adjustTeacherClashes(session);
        report("adjust again");
        adjustVenueClashes(session);
        report("venue-adjust");
    }
    // Flushing ensures the report appears before the benchmark library's own output.
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    printQualityReport();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
