/*
 * Times spreadsheet exports on one large synthetic school: the class, master and teacher
 * timetables, plus reading an exported class timetable back in. BigSchool builds the database
 * once, on first use through school(), and keeps one session open over it for every benchmark. All
 * exports write into the same temporary directory. main exits with 1 when the command line holds
 * arguments the benchmark library does not recognise.
 */
#include "common/Prompter.h"
#include "common/TimetableLayout.h"
#include "spreadsheet/WorkbookReader.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Seed.h"
#include "store/Session.h"
#include "store/Table.h"
#include "views/ClassTimetableExport.h"
#include "views/TeacherTimetableExport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

using namespace corvex;
using namespace Qt::StringLiterals;

namespace {

constexpr int kClasses = 255;
constexpr int kPeriods = 8;
constexpr int kDays = 6;
// Teacher numbers in the class timetable are taken modulo this count, so they run from 0 to 639.
constexpr int kTeachers = 640; // about ten subjects of four classes each

// Ten subjects, picked per cell by (c + p + d) % 10.
const QStringList kSubjects = {u"语文"_s, u"数学"_s, u"英语"_s, u"物理"_s, u"化学"_s,
                               u"生物"_s, u"历史"_s, u"地理"_s, u"道法"_s, u"体育"_s};

/// A school of 255 classes in 17 grades of 15, every period filled, and
/// the teacher timetables of 640 teachers.
class BigSchool
{
public:
    // The database is created and filled before the Session takes ownership of it, so the fill
    // runs outside any session.
    BigSchool()
    {
        const QString path = m_dir.filePath(u"crvdb.db"_s);
        createDatabaseFile(path);
        ConnectionParams params;
        params.databaseName = path;
        auto db = std::make_unique<Database>(params);
        fill(*db);
        m_session = std::make_unique<Session>(std::move(db), m_prompter, m_dir.path() + u"/"_s);
    }
    Session& session() { return *m_session; }
    QString file(const QString& name) const { return m_dir.filePath(name); }

private:
    static void fill(Database& db)
    {
        Transaction tx(db);
        writeSetting(db, Setting::DaysPerWeek, kDays);
        writeSetting(db, Setting::PeriodsPerDay, kPeriods);
        writeSetting(db, Setting::ClassCount, kClasses);
        Table grades(db, u"科目"_s);
        // Seventeen grades of 15 classes give 255, matching kClasses. Rows that already exist are
        // overwritten through goToRow rather than appended, so rows 1 to 17 hold these values
        // whether or not the new file starts with grade rows.
        for (int g = 1; g <= 17; ++g) {
            if (grades.recordCount() < g)
                grades.append();
            else
                grades.goToRow(g);
            grades.setText(u"年级"_s, u"%1年级"_s.arg(g));
            grades.setInteger(u"班数"_s, 15);
            grades.post();
        }
        Table t(db, u"课表"_s);
        for (int c = 1; c <= kClasses; ++c)
            for (int p = 1; p <= kPeriods; ++p) {
                t.append();
                t.setInteger(u"班级"_s, c);
                t.setInteger(u"课节"_s, p);
                for (int d = 1; d <= kDays; ++d)
                    t.setText(DayFieldName(d), kSubjects[(c + p + d) % 10] + u" 老师"_s +
                                                   QString::number((c * 10 + d) % kTeachers));
                t.post();
            }
        Table teachers(db, u"老师课表"_s);
        // Each teacher gets a block of nine rows: period 0 holds the name, and period 2 holds "16"
        // in 姓名. The loop runs kTeachers + 1 times, so the final block has blank names and no
        // lessons, giving 641 × 9 = 5769 rows in all.
        for (int k = 1; k <= kTeachers + 1; ++k)
            for (int p = 0; p <= kPeriods; ++p) {
                teachers.append();
                teachers.setText(u"姓名"_s, p == 0 && k <= kTeachers   ? u"老师%1"_s.arg(k)
                                            : p == 2 && k <= kTeachers ? u"16"_s
                                                                       : QString());
                teachers.setInteger(u"课节"_s, p);
                for (int d = 1; d <= kDays; ++d)
                    if (p > 0 && k <= kTeachers && (p + d + k) % 3 == 0) {
                        teachers.setText(DayFieldName(d), u"3年级%1 语文"_s.arg(k % 15 + 1));
                        teachers.setInteger(DayClassFieldName(d), 30 + k % 15);
                    }
                teachers.post();
            }
        tx.commit();
    }

    // Members are destroyed in reverse order, so the session goes before the prompter it refers to
    // and before the temporary directory that holds its file.
    QTemporaryDir m_dir;
    RecordingPrompter m_prompter;
    std::unique_ptr<Session> m_session;
};

BigSchool& school()
{
    // The function-local static is built by whichever benchmark calls it first, before that
    // benchmark's timed loop, so the fill is never timed.
    static BigSchool s;
    return s;
}

void BM_ExportClassTimetable(benchmark::State& state)
{
    Session& s = school().session();
    const QString file = school().file(u"class.xlsx"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportClassTimetable(s, file, 3, state.range(0) != 0));
}
BENCHMARK(BM_ExportClassTimetable)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportMasterTimetable(benchmark::State& state)
{
    Session& s = school().session();
    const QString file = school().file(u"master.xlsx"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportMasterTimetable(s, file));
}
BENCHMARK(BM_ExportMasterTimetable)->Unit(benchmark::kMillisecond);

void BM_ExportTeacherTimetables(benchmark::State& state)
{
    Session& s = school().session();
    const QString file = school().file(u"teachers.xlsx"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(exportTeacherTimetables(s, file, 3));
}
BENCHMARK(BM_ExportTeacherTimetables)->Unit(benchmark::kMillisecond);

void BM_ReadBackClassTimetable(benchmark::State& state)
{
    const QString file = school().file(u"read.xlsx"_s);
    // The workbook is written once before the loop, so iterations measure only opening it,
    // selecting sheet 1 and reading one cell.
    exportClassTimetable(school().session(), file, 3, false);
    for (auto _ : state) {
        WorkbookReader r;
        r.open(file);
        r.selectWorksheet(1);
        benchmark::DoNotOptimize(r.text(3, 3));
    }
}
BENCHMARK(BM_ReadBackClassTimetable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
