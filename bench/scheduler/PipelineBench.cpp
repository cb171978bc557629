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

using namespace corvex;
using namespace corvex::bench;
using namespace Qt::StringLiterals;

namespace {

void runUpToTheTeacherTimetables(Session& session)
{
    schedule(session);
    adjustTeacherClashes(session);
    adjustTeacherClashes(session);
    adjustVenueClashes(session);
    checkTimetable(session);
    supplementLessons(session);
    checkTimetable(session);
}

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

void BM_CommandLinePipeline(benchmark::State& state)
{
    SchoolFile& file = GeneratedSchoolFile(static_cast<int>(state.range(0)));
    WorkingCopy copy(file.path);
    for (auto _ : state) {
        state.PauseTiming();
        copy.refresh();
        state.ResumeTiming();
        QuietPrompter prompter;
        Session session(copy.params(), prompter, u"/"_s);
        UserAction action(session); // one copy of the database, as one invocation keeps
        runUpToTheTeacherTimetables(session);
        generateTeacherTimetables(session);
    }
    state.counters["lessons"] = file.lessons;
}
BENCHMARK(BM_CommandLinePipeline)->Arg(12)->Arg(60)->Arg(255)->Unit(benchmark::kMillisecond);

/// The school after the pipeline up to the teacher timetables (and with
/// them, when `built`), made once per shape.
const QString& PreparedSchool(int classes, bool built)
{
    struct Prepared {
        QTemporaryDir dir;
        QString path;
    };
    static std::map<std::pair<int, bool>, std::unique_ptr<Prepared>> schools;
    auto& slot = schools[{classes, built}];
    if (!slot) {
        slot = std::make_unique<Prepared>();
        slot->path = slot->dir.filePath(u"crvdb.db"_s);
        if (!QFile::copy(GeneratedSchoolFile(classes).path, slot->path))
            std::abort();
        ConnectionParams params;
        params.databaseName = slot->path;
        QuietPrompter prompter;
        Session session(params, prompter, u"/"_s);
        UserAction action(session);
        runUpToTheTeacherTimetables(session);
        if (built)
            generateTeacherTimetables(session);
    }
    return slot->path;
}

// range(1): 0 the first build, 1 a build over built teacher timetables.
void BM_TeacherTimetables(benchmark::State& state)
{
    const int classes = static_cast<int>(state.range(0));
    WorkingCopy copy(PreparedSchool(classes, state.range(1) != 0));
    for (auto _ : state) {
        state.PauseTiming();
        copy.refresh();
        state.ResumeTiming();
        QuietPrompter prompter;
        Session session(copy.params(), prompter, u"/"_s);
        benchmark::DoNotOptimize(generateTeacherTimetables(session));
    }
}
BENCHMARK(BM_TeacherTimetables)
    ->Args({60, 0})
    ->Args({255, 0})
    ->Args({255, 1})
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
