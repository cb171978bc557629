// Rendering the sample delivery note to PDF: 999 lines fill 100 pages (ten
// lines a page, the total on the last one); a long A4 list of 28 lines a page
// with page sums, 1,000 and 3,000 pages, in process and through the host
// program; and what a preview of the list draws before its first page shows.

#include "SampleScheme.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "print/PdfExport.h"
#include "render/Pagination.h"
#include "render/PaintPage.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"
#include "store/SchemeStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

namespace {

constexpr int kLines = 999;

// The pages through the core: page count, counters, painting, PDF writing.
void BM_RenderSampleToPdf(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    for (auto _ : state) {
        auto scene = qvp::BuildDeliveryNote();
        qvp::GridRecs grids;
        qvp::AddSampleGrids(grids, lines);
        qvp::RenderContext context;
        context.grids = &grids;
        const qvp::Result<int> pages = qvp::RenderToPdf(*scene, context, pdf);
        if (!pages) {
            state.SkipWithError(pages.Text().toStdString().c_str());
            break;
        }
        state.counters["pages"] = pages.Value();
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(pdf).size());
}
BENCHMARK(BM_RenderSampleToPdf)->Arg(25)->Arg(kLines)->Unit(benchmark::kMillisecond);

// A folder holding a copy of qvprint-host and the library, a qvPrint.db with
// the sample schemes and the CSV files of their grids.
class HostFolder
{
public:
    explicit HostFolder(int lines)
    {
        const QString built = QStringLiteral(QVP_HOST_PATH);
        QFile::copy(built, Host());
        QFile::setPermissions(Host(), QFile::permissions(Host()) | QFile::ExeOwner);
        for (const QString& name :
             QDir(QFileInfo(built).path())
                 .entryList({QStringLiteral("libqvPrintcrt.so*")}, QDir::Files))
            QFile::copy(QFileInfo(built).dir().filePath(name), m_dir.filePath(name));
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
            db.setDatabaseName(m_dir.filePath(QStringLiteral("qvPrint.db")));
            db.open();
            m_saved = qvp::EnsureSchemeTables(db, 0);
            for (const auto& scene : {qvp::BuildDeliveryNote(), qvp::BuildLongList()})
                if (m_saved)
                    m_saved = qvp::SaveScheme(db, *scene, qvp::SampleModule(), scene->SchemeName());
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench"));
        Write(QStringLiteral("note.csv"), qvp::SampleNoteCsv());
        Write(QStringLiteral("lines.csv"), qvp::SampleLinesCsv(lines));
    }

    // Exports a scheme once an iteration; false after marking the benchmark
    // failed (the folder could not be made, or an export failed).
    bool ExportEveryIteration(benchmark::State& state, const QString& scheme) const
    {
        if (!m_saved) {
            state.SkipWithError(m_saved.Text().toStdString().c_str());
            return false;
        }
        for (auto _ : state)
            if (!Export(state, scheme))
                return false;
        return true;
    }
    QString Host() const { return m_dir.filePath(QStringLiteral("qvprint-host")); }
    QString Pdf() const { return m_dir.filePath(QStringLiteral("report.pdf")); }

    // Exports a scheme to the PDF; false after marking the benchmark failed.
    bool Export(benchmark::State& state, const QString& scheme) const
    {
        const QStringList arguments = {
            QStringLiteral("--module"),
            qvp::SampleModule(),
            QStringLiteral("--grid"),
            QStringLiteral("单据=") + m_dir.filePath(QStringLiteral("note.csv")),
            QStringLiteral("--grid"),
            QStringLiteral("明细=") + m_dir.filePath(QStringLiteral("lines.csv")),
            QStringLiteral("--scheme"),
            scheme,
            QStringLiteral("--pdf"),
            Pdf()};
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(Host(), arguments);
        if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().toStdString().c_str());
            return false;
        }
        return true;
    }

private:
    void Write(const QString& name, const QByteArray& data) const
    {
        QFile file(m_dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(data);
    }

    QTemporaryDir m_dir;
    qvp::Outcome m_saved;
};

// The largest resident memory of any program this process started, in MiB.
double ChildrenPeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The whole run a host makes: qvprint-host loads the library, reads the CSV
// files, loads the stored scheme from qvPrint.db and exports it.
void BM_HostExportsSamplePdf(benchmark::State& state)
{
    const HostFolder folder(kLines);
    if (!folder.ExportEveryIteration(state, qvp::SampleSchemeName()))
        return;
    state.counters["bytes"] = static_cast<double>(QFileInfo(folder.Pdf()).size());
}
BENCHMARK(BM_HostExportsSamplePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

// The long A4 list of 28 lines a page with page sums, through the host
// program: pages per second of the whole run and the host's peak memory.
void BM_HostExportsLongList(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    const HostFolder folder(pages * qvp::kLongListLinesPerPage);
    if (!folder.ExportEveryIteration(state, qvp::LongListSchemeName()))
        return;
    state.counters["pages_per_s"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["peak_MiB"] = ChildrenPeakMiB();
    state.counters["bytes"] = static_cast<double>(QFileInfo(folder.Pdf()).size());
}
BENCHMARK(BM_HostExportsLongList)
    ->Arg(1000)
    ->Arg(3000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same list in process, from the grids handed over to the written file.
void BM_RenderLongListToPdf(benchmark::State& state)
{
    const int pages = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("list.pdf"));
    const auto scene = qvp::BuildLongList();
    qvp::GridRecs grids;
    qvp::AddSampleGrids(grids, pages * qvp::kLongListLinesPerPage);
    qvp::RenderContext context;
    context.grids = &grids;
    for (auto _ : state) {
        const qvp::Result<int> written = qvp::RenderToPdf(*scene, context, pdf);
        if (!written) {
            state.SkipWithError(written.Text().toStdString().c_str());
            break;
        }
    }
    state.counters["pages_per_s"] = benchmark::Counter(
        static_cast<double>(pages), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_RenderLongListToPdf)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a preview does before its first page shows, once the host has handed
// over the list's grid: count the pages, prepare the counters and draw page 1
// at the screen's resolution.
void BM_FirstPreviewPage(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const auto scene = qvp::BuildLongList();
    qvp::GridRecs grids;
    qvp::AddSampleGrids(grids, lines);
    qvp::RenderContext context;
    context.grids = &grids;
    QImage page(794, 1123, QImage::Format_RGB32); // A4 at 96 dpi
    for (auto _ : state) {
        qvp::RenderState pass;
        pass.SetPageCount(qvp::PageCount(*scene, grids));
        qvp::PrepareCounters(*scene, grids, pass);
        page.fill(Qt::white);
        QPainter painter(&page);
        qvp::PaintSheet(*scene, painter, 1.0, 1, page.rect(), context, pass);
    }
}
BENCHMARK(BM_FirstPreviewPage)->Arg(28000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
