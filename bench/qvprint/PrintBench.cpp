// Rendering the sample delivery note to PDF: 999 lines fill 100 pages (ten
// lines a page, the total on the last one).

#include "SampleScheme.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "print/PdfExport.h"
#include "render/RenderContext.h"
#include "store/SchemeStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

// The whole run a host makes: qvprint-host loads the library, reads the CSV
// files, loads the stored scheme from qvPrint.db and exports it.
void BM_HostExportsSamplePdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString host = dir.filePath(QStringLiteral("qvprint-host"));
    const QString built = QStringLiteral(QVP_HOST_PATH);
    QFile::copy(built, host);
    QFile::setPermissions(host, QFile::permissions(host) | QFile::ExeOwner);
    for (const QString& name : QDir(QFileInfo(built).path())
                                   .entryList({QStringLiteral("libqvPrintcrt.so*")}, QDir::Files))
        QFile::copy(QFileInfo(built).dir().filePath(name), dir.filePath(name));
    qvp::Outcome saved;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench"));
        db.setDatabaseName(dir.filePath(QStringLiteral("qvPrint.db")));
        db.open();
        saved = qvp::EnsureSchemeTables(db, 0);
        const auto scene = qvp::BuildDeliveryNote();
        if (saved)
            saved = qvp::SaveScheme(db, *scene, qvp::SampleModule(), qvp::SampleSchemeName());
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench"));
    if (!saved) {
        state.SkipWithError(saved.Text().toStdString().c_str());
        return;
    }
    auto write = [&dir](const QString& name, const QByteArray& data) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(data);
    };
    write(QStringLiteral("note.csv"), qvp::SampleNoteCsv());
    write(QStringLiteral("lines.csv"), qvp::SampleLinesCsv(kLines));
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    const QStringList arguments = {
        QStringLiteral("--module"),
        qvp::SampleModule(),
        QStringLiteral("--grid"),
        QStringLiteral("单据=") + dir.filePath(QStringLiteral("note.csv")),
        QStringLiteral("--grid"),
        QStringLiteral("明细=") + dir.filePath(QStringLiteral("lines.csv")),
        QStringLiteral("--scheme"),
        qvp::SampleSchemeName(),
        QStringLiteral("--pdf"),
        pdf};
    for (auto _ : state) {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.start(host, arguments);
        if (!process.waitForFinished(300000) || process.exitStatus() != QProcess::NormalExit ||
            process.exitCode() != 0) {
            state.SkipWithError(process.readAllStandardError().toStdString().c_str());
            break;
        }
    }
    state.counters["bytes"] = static_cast<double>(QFileInfo(pdf).size());
}
BENCHMARK(BM_HostExportsSamplePdf)->Unit(benchmark::kMillisecond)->UseRealTime();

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
