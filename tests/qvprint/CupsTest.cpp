// Printing through a real printing system: a private CUPS scheduler with a
// cups-pdf queue, started by the fixture cups_server.sh, whose PDF files come
// back into the build tree. Every test skips, with the reason, when the
// fixture could not start the scheduler.

#include "DialogTestSupport.h"
#include "PdfReadback.h"
#include "SampleScheme.h"
#include "TestSupport.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "model/TprintScene.h"
#include "preview/TFrmPreview.h"
#include "print/PdfExport.h"
#include "print/PdfFonts.h"
#include "print/PrintRun.h"
#include "store/SchemeStore.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrinterInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <map>

using namespace qvp;

namespace {

// What the fixture wrote: the scheduler's socket, the queue and the folder
// its PDF files appear in; or why there is none.
struct CupsQueue {
    QString server;
    QString queue;
    QString other;
    QString out;
    QString reason;
};

const CupsQueue& Queue()
{
    static const CupsQueue queue = [] {
        CupsQueue q;
        QFile file(QStringLiteral(QVP_CUPS_INFO_PATH));
        if (!file.open(QIODevice::ReadOnly)) {
            q.reason = QStringLiteral("the CUPS fixture has not run (ctest starts it)");
            return q;
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            const QString text = QString::fromUtf8(line);
            const QString key = text.section(QLatin1Char('='), 0, 0);
            const QString value = text.section(QLatin1Char('='), 1);
            if (key == QLatin1String("server"))
                q.server = value;
            else if (key == QLatin1String("queue"))
                q.queue = value;
            else if (key == QLatin1String("other"))
                q.other = value;
            else if (key == QLatin1String("out"))
                q.out = value;
            else if (key == QLatin1String("reason"))
                q.reason = value;
        }
        if (q.reason.isEmpty() && q.server.isEmpty())
            q.reason = QStringLiteral("the CUPS fixture wrote no server");
        return q;
    }();
    return queue;
}

#define SKIP_WITHOUT_QUEUE()                                                                       \
    if (!Queue().reason.isEmpty())                                                                 \
        GTEST_SKIP() << "no private CUPS queue: " << Queue().reason.toStdString();                 \
    if (!HavePdfTools())                                                                           \
        GTEST_SKIP() << "pdfinfo, pdftotext and pdftoppm (poppler-utils) are needed";

QStringList PdfFiles(const QString& folder)
{
    QStringList files;
    for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files << file.absoluteFilePath();
    return files;
}

// Waits for a PDF file that was not there before to appear whole in the
// queue's folder; empty after a minute.
QString WaitForNewPdf(const QStringList& before)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 60000) {
        for (const QString& file : PdfFiles(Queue().out))
            if (!before.contains(file) && ReadPdfInfo(file).pages > 0)
                return file;
        QThread::msleep(200);
    }
    return {};
}

// How many jobs a printer of the private scheduler has completed.
int CompletedJobs(const QString& printer)
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("completed"),
                                            QStringLiteral("-o"), printer});
    if (!lpstat.waitForFinished(30000))
        return -1;
    return static_cast<int>(
        QString::fromUtf8(lpstat.readAllStandardOutput()).count(printer + QLatin1Char('-')));
}

// Waits up to ten seconds for a printer to have completed `count` jobs.
bool WaitForCompletedJobs(const QString& printer, int count)
{
    QElapsedTimer clock;
    clock.start();
    while (CompletedJobs(printer) < count && clock.elapsed() < 10000)
        QThread::msleep(200);
    return CompletedJobs(printer) == count;
}

// The words of a page, with how often each occurs.
std::map<QString, int> Words(const QString& page)
{
    std::map<QString, int> words;
    for (const QString& word :
         page.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        ++words[word];
    return words;
}

// Whether a word read back holds characters no text has (a glyph drawn
// without its character, as a Type 3 font of the printing system's own).
bool Unreadable(const QString& word)
{
    for (const QChar c : word)
        if (c.unicode() < 0x20)
            return true;
    return false;
}

// A word as the library's own PDF files read: the queue's output is made
// by the printing system from the spooled job, whose text maps read some
// ideographs as the radicals that share their glyphs (页 as ⻚).
QString AsTheExportReads(const QString& word)
{
    QString out;
    for (const char32_t c : word.toUcs4()) {
        const char32_t mapped = qvp::SearchableCodePoint(c);
        out += QString::fromUcs4(&mapped, 1);
    }
    return out;
}

// Compares a page printed through the queue with the same page of the PDF
// export. The queue's conversion (PDF to PostScript to PDF) may draw a text
// run as a Type 3 font whose characters cannot be read back: such words are
// left out, and as many of the export's words may be missing, no more.
void ExpectSameText(const QString& exported, const QString& printed)
{
    std::map<QString, int> expected = Words(exported);
    int unreadable = 0;
    std::map<QString, int> read;
    for (const auto& [word, count] : Words(printed))
        read[AsTheExportReads(word)] += count;
    for (const auto& [word, count] : read) {
        if (Unreadable(word)) {
            unreadable += count;
            continue;
        }
        EXPECT_LE(count, expected[word]) << "printed more often: " << word.toStdString();
        expected[word] -= count;
    }
    int missing = 0;
    for (const auto& [word, count] : expected)
        missing += std::max(count, 0);
    EXPECT_LE(missing, unreadable) << "words of the export missing from the printed page";
}

// The sample delivery note with 25 lines (three pages) in a scheme file.
struct SampleNote {
    SampleNote()
    {
        EXPECT_TRUE(EnsureSchemeTables(file.Db(), 0).Ok());
        EXPECT_TRUE(
            SaveScheme(file.Db(), *BuildDeliveryNote(), SampleModule(), SampleSchemeName()).Ok());
        AddSampleGrids(grids, 25);
        EXPECT_TRUE(LoadScheme(file.Db(), scene, SampleModule(), SampleSchemeName()).Ok());
        context.grids = &grids;
        context.connection = PrintConnection{file.ConnectionName(), 0};
        context.now = QDateTime(QDate(2024, 3, 5), QTime(9, 0));
    }

    SqliteFile file;
    GridRecs grids;
    TprintScene scene{SampleModule(), 210, 297};
    RenderContext context;
};

} // namespace

TEST(CupsTest, TheQueueIsTheCurrentPrinter)
{
    SKIP_WITHOUT_QUEUE();
    EXPECT_TRUE(PrinterNames().contains(Queue().queue));
    EXPECT_EQ(Queue().queue, CurrentPrinterName());
}

TEST(CupsTest, AJobThroughTheQueueHasThePagesAndTextOfThePdfExport)
{
    SKIP_WITHOUT_QUEUE();
    SampleNote note;
    RecordingPrompter prompter;
    const QStringList before = PdfFiles(Queue().out);
    const Outcome printed = PrintScene(note.scene, note.context, prompter, false, false);
    ASSERT_TRUE(printed.Ok()) << printed.Text().toStdString();
    const QString job = WaitForNewPdf(before);
    ASSERT_FALSE(job.isEmpty()) << "the queue wrote no PDF file into " << Queue().out.toStdString();

    const QString exported = note.file.Folder() + QStringLiteral("/exported.pdf");
    ASSERT_TRUE(RenderToPdf(note.scene, note.context, exported).Ok());
    EXPECT_EQ(3, ReadPdfInfo(exported).pages);
    EXPECT_EQ(ReadPdfInfo(exported).pages, ReadPdfInfo(job).pages);
    const QStringList exportedPages = ReadPdfPageTexts(exported);
    const QStringList printedPages = ReadPdfPageTexts(job);
    ASSERT_EQ(exportedPages.size(), printedPages.size());
    for (qsizetype page = 0; page < exportedPages.size(); ++page) {
        SCOPED_TRACE(page + 1);
        ExpectSameText(exportedPages[page], printedPages[page]);
    }
    EXPECT_TRUE(prompter.Messages().empty());
}

TEST(CupsTest, ThePrinterChosenInTheDialogPrintsAndStaysCurrent)
{
    SKIP_WITHOUT_QUEUE();
    SampleNote note;
    RecordingPrompter prompter;
    const QStringList before = PdfFiles(Queue().out);
    const int done = CompletedJobs(Queue().other);
    WhenModal([](QWidget& dialog) {
        dialog.findChild<QComboBox*>(QStringLiteral("CmbPrintName"))->setCurrentText(Queue().other);
        dialog.findChild<QRadioButton*>(QStringLiteral("RbRange"))->click();
        dialog.findChild<QLineEdit*>(QStringLiteral("EdtFrom"))->setText(QStringLiteral("2"));
        dialog.findChild<QPushButton*>(QStringLiteral("BtnOk"))->click();
    });
    const Outcome printed = PrintScene(note.scene, note.context, prompter, false, true);
    ASSERT_TRUE(printed.Ok()) << printed.Text().toStdString();
    const QString job = WaitForNewPdf(before);
    ASSERT_FALSE(job.isEmpty());
    EXPECT_EQ(2, ReadPdfInfo(job).pages); // pages 2 and 3
    EXPECT_TRUE(WaitForCompletedJobs(Queue().other, done + 1));
    EXPECT_EQ(Queue().other, CurrentPrinterName());
}

namespace {

// A folder holding the host program and the library, the sample note as the
// module's default scheme and its data, as a host application installs them.
class HostFolder
{
public:
    HostFolder()
    {
        m_host = m_dir.filePath(QStringLiteral("qvprint-host"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QVP_HOST_PATH), m_host));
        EXPECT_TRUE(QFile::copy(QFileInfo(QStringLiteral(QVP_LIBRARY_PATH)).canonicalFilePath(),
                                m_dir.filePath(QStringLiteral("libqvPrintcrt.so.1"))));
        const QString name = UniqueConnectionName("cups-host");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(m_dir.filePath(QStringLiteral("qvPrint.db")));
            EXPECT_TRUE(db.open());
            EXPECT_TRUE(EnsureSchemeTables(db, 0).Ok());
            EXPECT_TRUE(
                SaveScheme(db, *BuildDeliveryNote(), SampleModule(), SampleSchemeName()).Ok());
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
        QDir(m_dir.path()).mkdir(QStringLiteral("parameter"));
        QFile settings(m_dir.filePath(QStringLiteral("parameter/printcfg.ini")));
        EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("[%1]\ndefaultway=%2\n")
                           .arg(SampleModule(), SampleSchemeName())
                           .toUtf8());
        for (const auto& [file, data] :
             {std::pair{QStringLiteral("note.csv"), SampleNoteCsv()},
              std::pair{QStringLiteral("lines.csv"), SampleLinesCsv(25)}}) {
            QFile csv(m_dir.filePath(file));
            EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
            csv.write(data);
        }
    }

    // Runs the host on the sample's data with more arguments, reaching the
    // printing system at `server`; its exit status and standard output.
    std::pair<int, QString> Run(const QStringList& arguments, const QString& server) const
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), server);
        process.setProcessEnvironment(environment);
        process.start(
            m_host,
            QStringList{QStringLiteral("--module"), SampleModule(), QStringLiteral("--grid"),
                        QStringLiteral("单据=") + m_dir.filePath(QStringLiteral("note.csv")),
                        QStringLiteral("--grid"),
                        QStringLiteral("明细=") + m_dir.filePath(QStringLiteral("lines.csv"))} +
                arguments);
        if (!process.waitForFinished(120000))
            return {-1, QString()};
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAllStandardOutput())};
    }

private:
    QTemporaryDir m_dir;
    QString m_host;
};

} // namespace

TEST(CupsTest, TheHostPrintsTheDefaultSchemeOnTheNamedPrinter)
{
    SKIP_WITHOUT_QUEUE();
    HostFolder host;
    const QStringList before = PdfFiles(Queue().out);
    const auto [exitCode, out] = host.Run(
        {QStringLiteral("--print"), QStringLiteral("--printer"), Queue().queue}, Queue().server);
    EXPECT_EQ(0, exitCode);
    EXPECT_EQ(QString(), out);
    const QString job = WaitForNewPdf(before);
    ASSERT_FALSE(job.isEmpty());
    EXPECT_EQ(3, ReadPdfInfo(job).pages);
}

TEST(CupsTest, TheHostsPrintDialogClosedUnansweredPrintsNothing)
{
    SKIP_WITHOUT_QUEUE();
    HostFolder host;
    const QStringList before = PdfFiles(Queue().out);
    const auto [exitCode, out] = host.Run({QStringLiteral("--print"), QStringLiteral("--dialog"),
                                           QStringLiteral("--close-after"), QStringLiteral("0")},
                                          Queue().server);
    EXPECT_EQ(0, exitCode);
    EXPECT_EQ(QString(), out);
    QThread::msleep(1000);
    EXPECT_EQ(before, PdfFiles(Queue().out));
}

// Needs no queue: the host is pointed at a printing system that is not there.
TEST(CupsTest, WithoutAnyPrinterTheHostHearsWhyAndFails)
{
    HostFolder host;
    const QString nowhere = QStringLiteral("/nonexistent/qvprint-cups-tests.sock");
    const QString told = QStringLiteral("error\t提示\t%1\n").arg(kNoDefaultPrinter);
    for (const QStringList& arguments :
         {QStringList{QStringLiteral("--print")},
          QStringList{QStringLiteral("--print"), QStringLiteral("--dialog"),
                      QStringLiteral("--close-after"), QStringLiteral("0")}}) {
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const auto [exitCode, out] = host.Run(arguments, nowhere);
        EXPECT_EQ(1, exitCode);
        EXPECT_EQ(told, out);
    }
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests find the private scheduler as every program of the printing
    // system does; its children (the host program) inherit it.
    if (!Queue().server.isEmpty())
        qputenv("CUPS_SERVER", Queue().server.toUtf8());
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
