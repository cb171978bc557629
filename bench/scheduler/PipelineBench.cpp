// The command line's pipeline on a generated school, as one invocation runs
// it: schedule, two teacher clash adjustments, venue adjustment, check,
// supplement, check again and the teacher timetables, each operation
// loading what it needs from the database file and writing back; and the
// teacher timetables on their own, built for the first time and built
// again over the same timetable.

#include "BenchSchools.h"

#include "scheduler/SchedulingOperations.h"
#include "store/Session.h"
#include "views/Supplement.h"
#include "views/TeacherTimetables.h"
#include "views/TimetableCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <vector>

using namespace corvex;
using namespace corvex::bench;
using namespace Qt::StringLiterals;

namespace {

/// The pipeline's commands in order, as the command line runs them.
struct PipelineStep {
    const char* name;
    void (*run)(Session&);
};
const std::vector<PipelineStep>& pipelineSteps()
{
    static const std::vector<PipelineStep> steps = {
        {"schedule", [](Session& s) { schedule(s); }},
        {"adjust", [](Session& s) { adjustTeacherClashes(s); }},
        {"adjust-again", [](Session& s) { adjustTeacherClashes(s); }},
        {"venue-adjust", [](Session& s) { adjustVenueClashes(s); }},
        {"check", [](Session& s) { checkTimetable(s); }},
        {"supplement", [](Session& s) { supplementLessons(s); }},
        {"check-again", [](Session& s) { checkTimetable(s); }},
        {"teacher-timetables", [](Session& s) { generateTeacherTimetables(s); }},
    };
    return steps;
}
constexpr std::size_t teacherTimetablesStep = 7;

/// A working copy of a school file, made afresh before each run (outside
/// the timing), so that every run starts from the same database.
class WorkingCopy
{
public:
    explicit WorkingCopy(const QString& source) : m_source(source)
    {
        m_params.databaseName = m_dir.filePath(u"crvdb.db"_s);
    }
    void refresh()
    {
        QFile::remove(m_params.databaseName);
        if (!QFile::copy(m_source, m_params.databaseName))
            std::abort();
    }
    const ConnectionParams& params() const { return m_params; }

private:
    QString m_source;
    QTemporaryDir m_dir;
    ConnectionParams m_params;
};

/// Times `run` as one invocation of the command line (one session, one
/// user action) on a fresh copy of the school file at `path` each time.
template <typename Run> void timeInvocations(benchmark::State& state, const QString& path, Run run)
{
    WorkingCopy copy(path);
    for (auto _ : state) {
        state.PauseTiming();
        copy.refresh();
        state.ResumeTiming();
        QuietPrompter prompter;
        Session session(copy.params(), prompter, u"/"_s);
        UserAction action(session); // one copy of the database, as one invocation keeps
        run(session);
    }
}

/// The generated school of `classes` classes after the first `count`
/// steps of the pipeline, made once.
QString SchoolAfterSteps(int classes, std::size_t count)
{
    static std::map<std::pair<int, std::size_t>, std::unique_ptr<QTemporaryDir>> schools;
    auto& slot = schools[{classes, count}];
    const bool made = slot != nullptr;
    if (!made)
        slot = std::make_unique<QTemporaryDir>();
    const QString path = slot->filePath(u"crvdb.db"_s);
    if (!made) {
        if (!QFile::copy(GeneratedSchoolFile(classes).path, path))
            std::abort();
        ConnectionParams params;
        params.databaseName = path;
        QuietPrompter prompter;
        Session session(params, prompter, u"/"_s);
        UserAction action(session);
        for (std::size_t i = 0; i < count; ++i)
            pipelineSteps()[i].run(session);
    }
    return path;
}

void BM_CommandLinePipeline(benchmark::State& state)
{
    SchoolFile& file = GeneratedSchoolFile(static_cast<int>(state.range(0)));
    timeInvocations(state, file.path, [](Session& session) {
        for (const PipelineStep& step : pipelineSteps())
            step.run(session);
    });
    state.counters["lessons"] = file.lessons;
}
BENCHMARK(BM_CommandLinePipeline)->Arg(12)->Arg(60)->Arg(255)->Unit(benchmark::kMillisecond);

// range(1): 0 the first build, 1 a build over built teacher timetables.
void BM_TeacherTimetables(benchmark::State& state)
{
    const int classes = static_cast<int>(state.range(0));
    const std::size_t before = teacherTimetablesStep + (state.range(1) != 0 ? 1 : 0);
    timeInvocations(state, SchoolAfterSteps(classes, before), [](Session& session) {
        benchmark::DoNotOptimize(generateTeacherTimetables(session));
    });
}
BENCHMARK(BM_TeacherTimetables)
    ->Args({60, 0})
    ->Args({255, 0})
    ->Args({255, 1})
    ->Unit(benchmark::kMillisecond);

/// The pipeline's commands one by one on 255 classes, as one invocation
/// per command runs them: each opens the database, reads what it needs
/// and writes back.
void BM_PipelineStep(benchmark::State& state)
{
    const auto index = static_cast<std::size_t>(state.range(0));
    state.SetLabel(pipelineSteps()[index].name);
    timeInvocations(state, SchoolAfterSteps(255, index),
                    [index](Session& session) { pipelineSteps()[index].run(session); });
}
BENCHMARK(BM_PipelineStep)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
