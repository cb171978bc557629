/*
 * Times the store layer with Google Benchmark: building the demo database file, scanning every row
 * of a filled 课表 table, and rewriting one day field across the table inside a transaction. The
 * scan and rewrite benchmarks each build their own database in a temporary directory and fill it
 * with fillTimetable before the timed loop, so only the loop body is measured. main creates the
 * QCoreApplication before any benchmark runs.
 */
#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/DemoSchool.h"
#include "store/Seed.h"
#include "store/Table.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace corvex;
using namespace Qt::StringLiterals;

namespace {

// A timetable of `classes` classes of 8 periods, numbered as after a reset.
void fillTimetable(Database& db, int classes)
{
    // One transaction covers the whole fill and is committed only after the last post, so the rows
    // are written together rather than one commit per row.
    Transaction tx(db);
    Table t(db, u"课表"_s);
    for (int c = 1; c <= classes; ++c)
        for (int p = 1; p <= 8; ++p) {
            t.append();
            t.setInteger(u"班级"_s, c);
            t.setInteger(u"课节"_s, p);
            for (int d = 1; d <= 6; ++d)
                t.setText(DayFieldName(d), u"语文 王芳"_s);
            t.post();
        }
    tx.commit();
}

void BM_CreateDemoDatabase(benchmark::State& state)
{
    // Each iteration gets a new temporary directory, which is removed when the iteration ends, so
    // both file creation and removal fall inside the timing.
    for (auto _ : state) {
        QTemporaryDir dir;
        createDatabaseFile(dir.filePath(u"crvdb.db"_s), writeDemoSchool);
    }
}
BENCHMARK(BM_CreateDemoDatabase)->Unit(benchmark::kMillisecond);

void BM_OpenAndScanTimetable(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"crvdb.db"_s);
    createDatabaseFile(path);
    ConnectionParams params;
    params.databaseName = path;
    Database db(params);
    // range(0) is the class count; at 60 classes the table holds 60 × 8 = 480 rows.
    fillTimetable(db, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Table t(db, u"课表"_s);
        qint64 filled = 0;
        // Day cells are read by column position d + 2 rather than by field name, and every
        // non-empty cell is counted.
        for (t.first(); !t.eof(); t.next())
            for (int d = 1; d <= 6; ++d)
                filled += t.text(d + 2).isEmpty() ? 0 : 1;
        // Passing the count to DoNotOptimize keeps the compiler from dropping the scan as unused
        // work.
        benchmark::DoNotOptimize(filled);
    }
    // Each row has six day cells, so 255 classes give 255 × 8 × 6 = 12240 items an iteration.
    state.SetItemsProcessed(state.iterations() * state.range(0) * 8 * 6);
}
BENCHMARK(BM_OpenAndScanTimetable)->Arg(12)->Arg(60)->Arg(255)->Unit(benchmark::kMillisecond);

void BM_PostRowsInOneTransaction(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"crvdb.db"_s);
    createDatabaseFile(path);
    ConnectionParams params;
    params.databaseName = path;
    Database db(params);
    fillTimetable(db, 60);
    for (auto _ : state) {
        // Each iteration opens its own transaction and Table over the 480 rows left by
        // fillTimetable(db, 60), and commits once at the end.
        Transaction tx(db);
        Table t(db, u"课表"_s);
        for (t.first(); !t.eof(); t.next())
            t.setText(u"星期一"_s, u"数学 赵磊"_s);
        t.post();
        tx.commit();
    }
    // Items are rows, 60 × 8 = 480 an iteration.
    state.SetItemsProcessed(state.iterations() * 60 * 8);
}
BENCHMARK(BM_PostRowsInOneTransaction)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
