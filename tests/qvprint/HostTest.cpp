/*
 * Runs the built host program as a separate process in a scratch folder that holds it and a copy
 * of the library, and checks the exit code, standard output and error and the files it writes.
 * HostFolder sets up that folder, stores the sample scheme in qvPrint.db and writes the CSV grids;
 * the tests pass them to Run through --grid name=path arguments. The PDFs are checked with the
 * poppler tools for page count, fonts, text and, against stored reference images, pixels.
 * Workbooks are checked through ReadXlsxSheet. Failing runs must exit non-zero, print the message
 * line and leave an existing output file as it was.
 */
#include "SampleScheme.h"
#include "TestSupport.h"
#include "XlsxReadback.h"

#include "common/Texts.h"
#include "model/TprintScene.h"
#include "store/SchemeStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <iconv.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

using namespace qvp;

namespace {

// exitCode stays -1 when the host does not finish in time or does not exit normally, so it never
// matches an expected code of 0, 1 or 2.
struct HostRun {
    int exitCode = -1;
    QString out;
    QString err;
};

// A folder holding a copy of the host program and the library, as a host
// application installs them; the library keeps qvPrint.db and parameter/ there.
class HostFolder
{
public:
    // Each instance owns its own temporary directory, so tests do not share a scheme file or
    // output.
    HostFolder()
    {
        m_host = m_dir.filePath(QStringLiteral("qvprint-host"));
        EXPECT_TRUE(QFile::copy(QStringLiteral(QVP_HOST_PATH), m_host));
        // canonicalFilePath follows any symbolic link in the configured path, so the copy is made
        // from the file it finally names.
        const QString library = QFileInfo(QStringLiteral(QVP_LIBRARY_PATH)).canonicalFilePath();
        EXPECT_TRUE(QFile::copy(library, m_dir.filePath(QStringLiteral("libqvPrintcrt.so.1"))));
        // Adds the owner's execute bit to whatever permissions the copy has, so start can run it.
        QFile::setPermissions(m_host, QFile::permissions(m_host) | QFile::ExeOwner);
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    void Write(const QString& name, const QByteArray& data) const
    {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    // The folder is the working directory, so files given by relative paths, such as a.csv, are
    // looked up there. The wait is at most 120000 ms, two minutes. On a timeout the returned run
    // is the default one, with empty output.
    HostRun Run(const QStringList& arguments) const
    {
        QProcess process;
        process.setWorkingDirectory(m_dir.path());
        process.start(m_host, arguments);
        HostRun run;
        if (!process.waitForFinished(120000))
            return run;
        run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        run.out = QString::fromUtf8(process.readAllStandardOutput());
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }

    // The sample delivery note saved in the library's own file.
    void SaveSample() const
    {
        // The handle lives in its own block, so it is gone before removeDatabase drops the named
        // connection. Qt warns about removing a connection that a handle still uses.
        const QString name = UniqueConnectionName("host-db");
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(Path(QStringLiteral("qvPrint.db")));
            ASSERT_TRUE(db.open());
            ASSERT_TRUE(EnsureSchemeTables(db, 0).Ok());
            const auto scene = BuildDeliveryNote();
            ASSERT_TRUE(SaveScheme(db, *scene, SampleModule(), SampleSchemeName()).Ok());
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // Both grids named by SampleArguments must be written before a run that uses those arguments.
    void WriteSampleData(int lines) const
    {
        Write(QStringLiteral("note.csv"), SampleNoteCsv());
        Write(QStringLiteral("lines.csv"), SampleLinesCsv(lines));
    }

    // Gives the module and the two grids, "单据" from note.csv and "明细" from lines.csv. Callers add
    // the action, such as --pdf or --preview, and a scheme.
    QStringList SampleArguments() const
    {
        return {QStringLiteral("--module"),
                SampleModule(),
                QStringLiteral("--grid"),
                QStringLiteral("单据=") + Path(QStringLiteral("note.csv")),
                QStringLiteral("--grid"),
                QStringLiteral("明细=") + Path(QStringLiteral("lines.csv"))};
    }

private:
    QTemporaryDir m_dir;
    QString m_host;
};

// Returns -1 if pdfinfo does not finish in 30 s or prints no "Pages:" line. Otherwise mid(6) drops
// those six characters; for "Pages:          3" the trimmed rest is 3.
int PdfPageCount(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForFinished(30000))
        return -1;
    for (const QString& line :
         QString::fromUtf8(info.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return -1;
}

// The font names a PDF embeds, as pdffonts lists them.
QString PdfFonts(const QString& pdf)
{
    QProcess fonts;
    fonts.start(QStringLiteral("pdffonts"), {pdf});
    if (!fonts.waitForFinished(30000))
        return {};
    return QString::fromUtf8(fonts.readAllStandardOutput());
}

// The text of every page, as pdftotext reads it.
QStringList PdfPageTexts(const QString& pdf)
{
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    if (!text.waitForFinished(30000))
        return {};
    // Splitting at form feeds puts page 1's text at index 0, page 2's at index 1 and so on.
    return QString::fromUtf8(text.readAllStandardOutput()).split(QLatin1Char('\f'));
}

// All four tools must be on PATH. The tests that use them skip when one is missing, instead of
// failing.
bool HavePoppler()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdffonts")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty();
}

// How far a rendered page is from its reference: pixels whose grey levels
// differ by more than a quarter of the range, over the whole page and in the
// worst square tile. The whole-page share lets anti-aliasing vary a little;
// the tile catches a small local change such as one wrong digit.
struct PageDifference {
    double share = 1.0;
    int worstTile = 0;
};

// Tiles are 12 × 12, so one holds 144 pixels.
constexpr int kTile = 12;

// Pages of different sizes return at once, with share left at 1.0 and worstTile at all 144 pixels,
// so they fail both limits of the caller.
PageDifference Compare(const QImage& a, const QImage& b)
{
    PageDifference result;
    if (a.size() != b.size()) {
        result.worstTile = kTile * kTile;
        return result;
    }
    const QImage ga = a.convertToFormat(QImage::Format_Grayscale8);
    const QImage gb = b.convertToFormat(QImage::Format_Grayscale8);
    // Rounds up, so a partial tile at the edge counts: a width of 25 gives (25 + 11) / 12 = 3
    // tiles across.
    const int tilesAcross = (ga.width() + kTile - 1) / kTile;
    std::vector<int> tiles(
        static_cast<std::size_t>(tilesAcross * ((ga.height() + kTile - 1) / kTile)));
    qint64 differing = 0;
    for (int y = 0; y < ga.height(); ++y) {
        const uchar* la = ga.constScanLine(y);
        const uchar* lb = gb.constScanLine(y);
        for (int x = 0; x < ga.width(); ++x) {
            // 64 is a quarter of the 0 to 255 grey range. A pixel counts when the two pages differ
            // there by more than that, and it counts both in the page total and in its tile.
            if (std::abs(int(la[x]) - int(lb[x])) > 64) {
                ++differing;
                ++tiles[static_cast<std::size_t>((y / kTile) * tilesAcross + x / kTile)];
            }
        }
    }
    result.share = double(differing) / (double(ga.width()) * ga.height());
    result.worstTile = tiles.empty() ? 0 : *std::max_element(tiles.begin(), tiles.end());
    return result;
}

} // namespace

TEST(HostTest, RendersTheSampleDeliveryNoteLikeTheReferencePages)
{
    // Skips rather than fails where the poppler tools are not installed.
    if (!HavePoppler())
        GTEST_SKIP() << "pdftoppm, pdfinfo, pdffonts and pdftotext (poppler-utils) are needed";
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(25);
    const QString pdf = folder.Path(QStringLiteral("送货单.pdf"));
    const HostRun run = folder.Run(
        folder.SampleArguments() +
        QStringList{QStringLiteral("--scheme"), SampleSchemeName(), QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
    // 25 lines and a total over 10 slots
    ASSERT_EQ(3, PdfPageCount(pdf));
    // The reference pages were drawn with the faces the set-up installs
    // ("宋体" is Noto Serif CJK SC); other faces would move every glyph.
    ASSERT_TRUE(PdfFonts(pdf).contains(QStringLiteral("NotoSerifCJKsc")))
        << "the sample is not drawn in Noto Serif CJK SC (install fonts-noto-cjk):\n"
        << PdfFonts(pdf).toStdString();
    // Figures stay text a reader can search and copy, digits after Latin
    // letters included.
    const QStringList texts = PdfPageTexts(pdf);
    ASSERT_GE(texts.size(), 3);
    // These figures come from page 1's text, so they are searched for as text and not in pixels.
    for (const char* figure : {"NO20240305-017", "M12×60", "2155.10"})
        EXPECT_TRUE(texts.at(0).contains(QString::fromUtf8(figure))) << figure;
    // This figure is on the third page.
    EXPECT_TRUE(texts.at(2).contains(QStringLiteral("5862.00")));
    // QVP_KEEP_OUTPUT=folder keeps the PDF there, to look at it closely.
    if (const QString keep = qEnvironmentVariable("QVP_KEEP_OUTPUT"); !keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QStringLiteral("delivery-note.pdf"));
        QFile::remove(kept);
        QFile::copy(pdf, kept);
    }

    // pdftoppm writes each page at 80 dpi as "page-N.png" beside the PDF, and the loop below reads
    // those names.
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"), pdf,
                  folder.Path(QStringLiteral("page"))});
    ASSERT_TRUE(raster.waitForFinished(60000));
    const bool update = qEnvironmentVariableIsSet("QVP_UPDATE_REFERENCES");
    const QDir reference(QStringLiteral(QVP_REFERENCE_DIR));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        const QString rendered = folder.Path(QStringLiteral("page-%1.png").arg(page));
        const QString expected =
            reference.filePath(QStringLiteral("delivery-note-%1.png").arg(page));
        ASSERT_TRUE(QFileInfo::exists(rendered));
        // With QVP_UPDATE_REFERENCES set, the rendered pages replace the references and are not
        // compared. The test then passes whatever was drawn.
        if (update) {
            QFile::remove(expected);
            ASSERT_TRUE(QFile::copy(rendered, expected));
            continue;
        }
        const QImage actual(rendered);
        const QImage wanted(expected);
        ASSERT_FALSE(wanted.isNull()) << "no reference image " << expected.toStdString();
        const PageDifference difference = Compare(actual, wanted);
        // Fails where more than 0.2 % of the page's pixels differ, or more than 4 of the 144 in
        // any tile. The rendered page is copied into the temp folder for a look.
        if (difference.share > 0.002 || difference.worstTile > 4) {
            const QString kept =
                QDir::temp().filePath(QStringLiteral("delivery-note-%1-actual.png").arg(page));
            QFile::remove(kept);
            QFile::copy(rendered, kept);
            ADD_FAILURE() << "page differs from the reference in " << difference.share * 100
                          << "% of its pixels, " << difference.worstTile << " of " << kTile * kTile
                          << " in the worst tile; kept as " << kept.toStdString();
        }
    }
}

TEST(HostTest, ExportsTheSampleDeliveryNoteAsAWorkbook)
{
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(25);
    const QString xlsx = folder.Path(QStringLiteral("送货单.xlsx"));
    const HostRun run = folder.Run(folder.SampleArguments() +
                                   QStringList{QStringLiteral("--scheme"), SampleSchemeName(),
                                               QStringLiteral("--xlsx"), xlsx});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
    // A successful export prints nothing on standard output, which the host uses for its message
    // lines.
    EXPECT_EQ(QString(), run.out);
    // QVP_KEEP_OUTPUT=folder keeps the workbook there, to look at it closely.
    if (const QString keep = qEnvironmentVariable("QVP_KEEP_OUTPUT"); !keep.isEmpty()) {
        const QString kept = QDir(keep).filePath(QStringLiteral("delivery-note.xlsx"));
        QFile::remove(kept);
        QFile::copy(xlsx, kept);
    }

    const XlsxSheet sheet = ReadXlsxSheet(xlsx);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(SampleSchemeName(), sheet.name);
    // Three pages of ten lines, the last with a total.
    EXPECT_EQ(2u, sheet.pageBreaks.size());
    QStringList lineNumbers;
    std::vector<double> pageSums;
    std::vector<double> totals;
    QStringList texts;
    for (int row = 0; row < sheet.RowCount(); ++row) {
        const QStringList cells = sheet.RowTexts(row);
        texts += cells;
        // Skips rows too short to be grid lines, and the header rows, which start with "序号".
        if (cells.size() < 6 || cells.at(0) == QStringLiteral("序号"))
            continue;
        const XlsxCell* amount = sheet.Cell(row, 5);
        // Every grid line, page sum and total must hold the amount as a number shown as "0.00",
        // not as text.
        ASSERT_TRUE(amount->number) << "row " << row;
        EXPECT_EQ(QStringLiteral("0.00"), amount->format) << "row " << row;
        // Page sums and totals are told apart by the text in the second column. Every other row is
        // a data line.
        if (cells.at(1) == QStringLiteral("本页小计"))
            pageSums.push_back(amount->value);
        else if (cells.at(1) == QStringLiteral("合计"))
            totals.push_back(amount->value);
        else
            lineNumbers << cells.at(0);
    }
    QStringList allLines;
    for (int i = 1; i <= 25; ++i)
        allLines << QString::number(i);
    // The line numbers must run from 1 to 25 in order, with no gap or repeat at a page break.
    EXPECT_EQ(allLines, lineNumbers);
    ASSERT_EQ(3u, pageSums.size());
    EXPECT_DOUBLE_EQ(2155.10, pageSums[0]);
    EXPECT_EQ(std::vector<double>{5862}, totals);
    // The texts above and below the grid, the barcode's among them.
    for (const char* text : {"送货单", "NO20240305-017", "客户：", "华东五金机电有限公司",
                             "第3页 共3页", "合计金额(大写)：", "收货人签字："})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
}

// Passes no --scheme, so the scheme comes from "defaultway" in the module's section of
// parameter/printcfg.ini.
TEST(HostTest, ExportsTheModulesDefaultSchemeWithoutAName)
{
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(5);
    QDir(folder.Path(QString())).mkdir(QStringLiteral("parameter"));
    folder.Write(QStringLiteral("parameter/printcfg.ini"), "[销售]\ndefaultway=送货单\n");
    const QString pdf = folder.Path(QStringLiteral("default.pdf"));
    const HostRun run =
        folder.Run(folder.SampleArguments() + QStringList{QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
    // More than 1000 bytes serves as a sign of drawn content, for when the poppler tools are
    // absent and the page count cannot be checked.
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    if (HavePoppler()) {
        // Five lines fit on one page.
        EXPECT_EQ(1, PdfPageCount(pdf));
    }
}

// The folder has no qvPrint.db before this run; the host makes one and exports even with no grids.
TEST(HostTest, CreatesTheSchemeFileOnTheFirstRun)
{
    HostFolder folder;
    const HostRun run =
        folder.Run({QStringLiteral("--module"), QStringLiteral("销售"), QStringLiteral("--pdf"),
                    folder.Path(QStringLiteral("blank.pdf"))});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder.Path(QStringLiteral("qvPrint.db"))));
    EXPECT_TRUE(QFileInfo::exists(folder.Path(QStringLiteral("blank.pdf"))));
}

TEST(HostTest, PrintsTheLibrarysMessagesAsLinesAndFailsTheExport)
{
    HostFolder folder;
    struct Case {
        const char* name;
        QStringList arguments;
        QString line;
    };
    // Each case must exit with 1 and print exactly one tab-separated message line, with kind,
    // title and text, on standard output.
    const Case cases[] = {
        {"unknown scheme",
         {QStringLiteral("--module"), QStringLiteral("销售"), QStringLiteral("--scheme"),
          QStringLiteral("没有"), QStringLiteral("--pdf"), folder.Path(QStringLiteral("x.pdf"))},
         QStringLiteral("error\t提示\t方案不存在：没有\n")},
        {"bad connection text",
         {QStringLiteral("--module"), QStringLiteral("销售"), QStringLiteral("--kind"),
          QStringLiteral("1"), QStringLiteral("--connection"), QStringLiteral("nonsense"),
          QStringLiteral("--pdf"), folder.Path(QStringLiteral("x.pdf"))},
         // SetInit fails and says so; the export then finds no print object
         QStringLiteral("error\t提示\t连接字符串格式错误：nonsense\n")},
        {"workbook without a file name",
         {QStringLiteral("--module"), QStringLiteral("销售"), QStringLiteral("--xlsx"), QString()},
         QStringLiteral("error\t提示\t请指定Excel文件名！\n")},
        {"workbook in a folder that does not exist",
         {QStringLiteral("--module"), QStringLiteral("销售"), QStringLiteral("--xlsx"),
          folder.Path(QStringLiteral("no/x.xlsx"))},
         QStringLiteral("error\t提示\t无法写入文件：") + folder.Path(QStringLiteral("no/x.xlsx")) +
             QStringLiteral("（No such file or directory）\n")},
    };
    // The cases share one folder; none of them writes a scheme, so the order does not matter.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run = folder.Run(c.arguments);
        EXPECT_EQ(1, run.exitCode);
        EXPECT_EQ(c.line, run.out);
    }
}

TEST(HostTest, RefusesBadCommandLinesBeforeLoadingTheLibrary)
{
    HostFolder folder;
    struct Case {
        const char* name;
        QStringList arguments;
        int exitCode;
    };
    // Command-line mistakes exit with 2. A grid file that cannot be read exits with 1, and --help
    // exits with 0.
    const Case cases[] = {
        {"no module", {QStringLiteral("--pdf"), QStringLiteral("x.pdf")}, 2},
        {"no action", {QStringLiteral("--module"), QStringLiteral("m")}, 2},
        {"two actions",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--design"),
          QStringLiteral("--preview")},
         2},
        {"two exports",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--pdf"),
          QStringLiteral("x.pdf"), QStringLiteral("--xlsx"), QStringLiteral("x.xlsx")},
         2},
        {"workbook without a file",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--xlsx")},
         2},
        {"grid without a name",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--grid"),
          QStringLiteral("=a.csv"), QStringLiteral("--design")},
         2},
        {"kind not a number",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--kind"),
          QStringLiteral("x"), QStringLiteral("--design")},
         2},
        {"grid that is a folder",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--grid"),
          QStringLiteral("a=") + folder.Path(QString()), QStringLiteral("--design")},
         1},
        {"missing CSV file",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--grid"),
          QStringLiteral("a=nosuch.csv"), QStringLiteral("--design")},
         1},
        {"close-after not a number",
         {QStringLiteral("--module"), QStringLiteral("m"), QStringLiteral("--preview"),
          QStringLiteral("--close-after"), QStringLiteral("soon")},
         2},
        {"help", {QStringLiteral("--help")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.exitCode, folder.Run(c.arguments).exitCode);
    }
    // None of these runs may leave a qvPrint.db. That file appears on a run that goes through the
    // library, as the first-run test shows.
    EXPECT_FALSE(QFileInfo::exists(folder.Path(QStringLiteral("qvPrint.db"))));
}

TEST(HostTest, RendersASchemeStoredOnTheHostsServer)
{
    PgDatabase pg;
    // Skips when the PostgreSQL test server cannot be reached, and reports the reason.
    if (!pg.Available())
        GTEST_SKIP() << "PostgreSQL test server not available: " << pg.Reason().toStdString();
    // Prepares the tables on the server with 1 as the second argument, where the local file uses
    // 0, and the run below passes --kind 1.
    ASSERT_TRUE(EnsureSchemeTables(pg.Db(), 1).Ok());
    const auto scene = BuildDeliveryNote();
    ASSERT_TRUE(SaveScheme(pg.Db(), *scene, SampleModule(), SampleSchemeName()).Ok());

    HostFolder folder;
    folder.WriteSampleData(25);
    const QString pdf = folder.Path(QStringLiteral("server.pdf"));
    const HostRun run = folder.Run(folder.SampleArguments() +
                                   QStringList{QStringLiteral("--kind"), QStringLiteral("1"),
                                               QStringLiteral("--connection"), pg.ConnectionText(),
                                               QStringLiteral("--scheme"), SampleSchemeName(),
                                               QStringLiteral("--pdf"), pdf});
    ASSERT_EQ(0, run.exitCode) << run.err.toStdString();
    // Working against the server must not make a local scheme file.
    EXPECT_FALSE(QFileInfo::exists(folder.Path(QStringLiteral("qvPrint.db"))));
    if (HavePoppler()) {
        EXPECT_EQ(3, PdfPageCount(pdf));
    }
}

TEST(HostTest, PreviewsTheDefaultSchemeOrSaysWhyItCannot)
{
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(25);
    QDir(folder.Path(QString())).mkdir(QStringLiteral("parameter"));
    // --close-after 0 lets the preview window close on its own. The cases without it show that, on
    // the offscreen platform, the host refuses to open a window that nobody could close.
    const QStringList closing{QStringLiteral("--preview"), QStringLiteral("--close-after"),
                              QStringLiteral("0")};
    struct Case {
        const char* name;
        QByteArray settings;
        QStringList arguments;
        int exitCode;
        QString out;
    };
    const Case cases[] = {
        {"the default scheme, closed by the host", "[销售]\ndefaultway=送货单\n", closing, 0,
         QString()},
        {"no default: the empty new scheme", "", closing, 0, QString()},
        {"a default scheme that is not stored", "[销售]\ndefaultway=没有\n", closing, 1,
         QStringLiteral("error\t提示\t方案不存在：没有\n")},
        // offscreen, nobody could close the window
        {"no screen and nobody to close it",
         "[销售]\ndefaultway=送货单\n",
         {QStringLiteral("--preview")},
         1,
         QStringLiteral("error\t提示\t%1\n").arg(kNoScreenForWindows)},
    };
    // Each case writes its own printcfg.ini, so one case's default scheme cannot stay on for the
    // next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(QStringLiteral("parameter/printcfg.ini"), c.settings);
        const HostRun run = folder.Run(folder.SampleArguments() + c.arguments);
        EXPECT_EQ(c.exitCode, run.exitCode) << run.err.toStdString();
        EXPECT_EQ(c.out, run.out);
    }
}

TEST(HostTest, DesignsTheDefaultSchemeOrSaysWhyItCannot)
{
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(3);
    QDir(folder.Path(QString())).mkdir(QStringLiteral("parameter"));
    const QStringList closing{QStringLiteral("--design"), QStringLiteral("--close-after"),
                              QStringLiteral("0")};
    struct Case {
        const char* name;
        QByteArray settings;
        QStringList arguments;
        int exitCode;
        QString out;
    };
    // Unlike preview, design accepts a default scheme that is not stored and exits with 0.
    const Case cases[] = {
        {"the default scheme, closed by the host", "[销售]\ndefaultway=送货单\n", closing, 0,
         QString()},
        {"no default: the empty new scheme", "", closing, 0, QString()},
        // a default not stored yet is designed from an empty page of that name
        {"a default scheme that is not stored", "[销售]\ndefaultway=没有\n", closing, 0, QString()},
        {"no screen and nobody to close it",
         "[销售]\ndefaultway=送货单\n",
         {QStringLiteral("--design")},
         1,
         QStringLiteral("error\t提示\t%1\n").arg(kNoScreenForWindows)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        folder.Write(QStringLiteral("parameter/printcfg.ini"), c.settings);
        const HostRun run = folder.Run(folder.SampleArguments() + c.arguments);
        EXPECT_EQ(c.exitCode, run.exitCode) << run.err.toStdString();
        EXPECT_EQ(c.out, run.out);
    }
}

namespace {

// Returns an empty array if iconv cannot open the conversion or fails on the input. The callers
// treat empty as a failure.
QByteArray ToGb18030(const QByteArray& utf8)
{
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    // The buffer is twice the input plus a margin. An ASCII byte stays one byte, and a character
    // of two to four UTF-8 bytes takes at most four GB18030 bytes, so one call converts
    // everything.
    QByteArray out(utf8.size() * 2 + 16, '\0');
    char* in = const_cast<char*>(utf8.constData());
    std::size_t inLeft = static_cast<std::size_t>(utf8.size());
    char* outPtr = out.data();
    std::size_t outLeft = static_cast<std::size_t>(out.size());
    const bool ok = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!ok)
        return {};
    // outLeft is the unused tail: from a 100-byte buffer with 30 left, 70 bytes are kept.
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as an empty array, which differs from any expected
    // content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST(HostTest, RefusesAGridThatIsNoCsvTextBeforeLoadingTheLibrary)
{
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(5);
    folder.Write(QStringLiteral("old.pdf"), "the old report");
    QDir(folder.Path(QString())).mkdir(QStringLiteral("lines"));
    // Writes bytes that are not text, and the explicit length 16 keeps the zero bytes inside the
    // string.
    folder.Write(QStringLiteral("binary.csv"), QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));
    // 50 << 20 is 52,428,800 bytes, above the 32 MB limit of 33,554,432 bytes.
    folder.Write(QStringLiteral("huge.csv"),
                 "序号,品名\n1," + QByteArray(50 << 20, 'x') + "\n"); // a 50 MB cell
    struct Case {
        const char* name;
        QString file;
        QString message;
    };
    const Case cases[] = {
        {"a folder", QStringLiteral("lines"), QStringLiteral("不是文件，是一个文件夹或设备！")},
        {"not text", QStringLiteral("binary.csv"),
         QStringLiteral("不是UTF-8或GB18030编码的文本，请另存为UTF-8编码的CSV文件！")},
        {"a huge cell", QStringLiteral("huge.csv"), QStringLiteral("文件超过32MB！")},
    };
    // Each grid is checked before anything is written. The message goes to standard error with the
    // program's prefix, and old.pdf keeps its content.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HostRun run =
            folder.Run({QStringLiteral("--module"), SampleModule(), QStringLiteral("--grid"),
                        QStringLiteral("单据=") + folder.Path(QStringLiteral("note.csv")),
                        QStringLiteral("--grid"), QStringLiteral("明细=") + folder.Path(c.file),
                        QStringLiteral("--scheme"), SampleSchemeName(), QStringLiteral("--pdf"),
                        folder.Path(QStringLiteral("old.pdf"))});
        EXPECT_EQ(1, run.exitCode);
        EXPECT_EQ(
            QStringLiteral("qvprint-host: CSV文件%1：%2\n").arg(folder.Path(c.file), c.message),
            run.err);
        EXPECT_EQ(QByteArray("the old report"), ReadAll(folder.Path(QStringLiteral("old.pdf"))));
    }
}

TEST(HostTest, ReadsAGridSavedAsGb18030LikeTheSameGridInUtf8)
{
    if (!HavePoppler())
        GTEST_SKIP() << "pdftotext (poppler-utils) is needed";
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(5);
    const QByteArray gbNote = ToGb18030(SampleNoteCsv());
    const QByteArray gbLines = ToGb18030(SampleLinesCsv(5));
    ASSERT_FALSE(gbLines.isEmpty());
    // Only a sample with non-ASCII text gives different bytes in the two encodings, so this makes
    // sure the run below tests the decoding.
    ASSERT_NE(SampleLinesCsv(5), gbLines); // the sample holds Chinese text
    folder.Write(QStringLiteral("note-gb.csv"), gbNote);
    folder.Write(QStringLiteral("lines-gb.csv"), gbLines);
    const QStringList scheme{QStringLiteral("--scheme"), SampleSchemeName(),
                             QStringLiteral("--pdf")};
    const HostRun utf8 = folder.Run(folder.SampleArguments() + scheme +
                                    QStringList{folder.Path(QStringLiteral("utf8.pdf"))});
    ASSERT_EQ(0, utf8.exitCode) << utf8.err.toStdString();
    const HostRun gb = folder.Run(
        QStringList{QStringLiteral("--module"), SampleModule(), QStringLiteral("--grid"),
                    QStringLiteral("单据=") + folder.Path(QStringLiteral("note-gb.csv")),
                    QStringLiteral("--grid"),
                    QStringLiteral("明细=") + folder.Path(QStringLiteral("lines-gb.csv"))} +
        scheme + QStringList{folder.Path(QStringLiteral("gb.pdf"))});
    ASSERT_EQ(0, gb.exitCode) << gb.err.toStdString();
    const QStringList texts = PdfPageTexts(folder.Path(QStringLiteral("gb.pdf")));
    // Both runs must give the same page texts, whichever encoding the grids were in.
    EXPECT_EQ(PdfPageTexts(folder.Path(QStringLiteral("utf8.pdf"))), texts);
    // the Chinese of the grids came through, not only their figures
    QString all = texts.join(QString());
    // All whitespace is removed before searching, so a line break that pdftotext puts in a name
    // does not hide it.
    all.remove(QRegularExpression(QStringLiteral("\\s")));
    // (金 is one of the glyphs the font shares with a radical)
    for (const QString& text : {QStringLiteral("华东五金机电有限公司"), QStringLiteral("弹簧垫圈")})
        EXPECT_TRUE(all.contains(text)) << text.toStdString() << " in " << all.toStdString();
}

TEST(HostTest, RefusesASchemeWhoseTablesTheHostDidNotGive)
{
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(5);
    folder.Write(QStringLiteral("old.pdf"), "the old report");
    // Only the "单据" grid is given, while the sample scheme also uses "明细".
    const HostRun run =
        folder.Run({QStringLiteral("--module"), SampleModule(), QStringLiteral("--grid"),
                    QStringLiteral("单据=") + folder.Path(QStringLiteral("note.csv")),
                    QStringLiteral("--scheme"), SampleSchemeName(), QStringLiteral("--pdf"),
                    folder.Path(QStringLiteral("old.pdf"))});
    EXPECT_EQ(1, run.exitCode);
    EXPECT_EQ(QStringLiteral("error\t提示\t没有找到数据表：明细\n"), run.out);
    EXPECT_EQ(QByteArray("the old report"), ReadAll(folder.Path(QStringLiteral("old.pdf"))));
}

TEST(HostTest, AnExportThatFailsHalfwayLeavesTheOldPdfAsItWas)
{
    HostFolder folder;
    folder.SaveSample();
    folder.WriteSampleData(25);
    folder.Write(QStringLiteral("old.pdf"), "the old report");
    // The system refuses to write past 8 KB, as a full disk would; the
    // signal that would kill the program instead is ignored.
    QStringList arguments =
        folder.SampleArguments() + QStringList{QStringLiteral("--scheme"), SampleSchemeName(),
                                               QStringLiteral("--pdf"),
                                               folder.Path(QStringLiteral("old.pdf"))};
    // The shell sets the file-size limit and ignores SIGXFSZ, so a write past the limit fails with
    // an error instead of killing the process. exec then replaces the shell with the host, taking
    // the host's path from $0 and the arguments from "$@", so the exit code is the host's.
    QString command = QStringLiteral("ulimit -f 16; trap '' XFSZ; exec \"$0\" \"$@\"");
    QProcess process;
    process.setWorkingDirectory(folder.Path(QString()));
    process.start(
        QStringLiteral("/bin/sh"),
        QStringList{QStringLiteral("-c"), command, folder.Path(QStringLiteral("qvprint-host"))} +
            arguments);
    ASSERT_TRUE(process.waitForFinished(120000));
    EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
    EXPECT_EQ(1, process.exitCode());
    EXPECT_TRUE(QString::fromUtf8(process.readAllStandardOutput())
                    .startsWith(QStringLiteral("error\t提示\t无法写入文件：")));
    EXPECT_EQ(QByteArray("the old report"), ReadAll(folder.Path(QStringLiteral("old.pdf"))));
    // and no scratch file is left beside it
    const QStringList pdfs =
        QDir(folder.Path(QString())).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : pdfs)
        EXPECT_FALSE(name.contains(QStringLiteral("old.pdf."))) << name.toStdString();
}
