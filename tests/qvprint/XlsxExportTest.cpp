#include "TestSupport.h"
#include "XlsxReadback.h"

#include "api/TkmrPrint.h"
#include "common/Texts.h"
#include "model/TprintScene.h"
#include "model/TptGrid.h"
#include "model/TptText.h"
#include "print/XlsxExport.h"
#include "render/RenderContext.h"
#include "store/SchemeStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <optional>

using namespace qvp;

namespace {

const QStringList kLinesHeader = {QStringLiteral("名称"), QStringLiteral("数量"),
                                  QStringLiteral("金额")};

// The report's grids: "明细" of seven lines, amounts i × 1.25 as the host
// writes them ("2.5"), and "单据" of three numbers.
void AddMonthlyGrids(GridRecs& grids)
{
    std::vector<QStringList> lines = {kLinesHeader};
    for (int i = 1; i <= 7; ++i)
        lines.push_back(
            {QStringLiteral("品%1").arg(i), QString::number(i), QString::number(i * 1.25)});
    AddGridRows(grids, QStringLiteral("明细"), lines);
    AddGridRows(grids, QStringLiteral("单据"),
                {{QStringLiteral("单号")},
                 {QStringLiteral("N1")},
                 {QStringLiteral("N2")},
                 {QStringLiteral("N3")}});
}

// A monthly report of three pages: a title line (a text, the data text that
// shows one row of "单据" a page, the page numbers), a grid of the seven
// lines, three a page, with page sums and a total, and below it the page sum
// and the grand total as texts. The grid spans 10 to 130 mm in three equal
// columns.
std::unique_ptr<TprintScene> MonthlyReport()
{
    auto scene = std::make_unique<TprintScene>(QStringLiteral("销售"), 210, 297);
    scene->SetSchemeName(QStringLiteral("月报"));
    auto text = [&](double left, double top, const QString& caption) {
        auto* item = &scene->AddItem(std::make_unique<TptText>());
        PlaceMm(*item, left, top, 20, 6);
        item->SetCaption(caption);
        return item;
    };
    text(10, 5, QStringLiteral("月报"));
    TptText* number = text(55, 5, QString());
    number->SetTextSource(tsData);
    number->SetDisplayMode(1);
    number->SetGrid(QStringLiteral("单据"));
    number->SetField(QStringLiteral("单号"));
    text(95, 6, QStringLiteral("第%p页 共%P页"));

    auto* grid = &scene->AddItem(std::make_unique<TptGrid>());
    PlaceMm(*grid, 10, 20, 120, 50);
    grid->SetGrid(QStringLiteral("明细"));
    grid->SetRowCount(5);
    grid->SetShowSum(true);
    grid->SetShowTotal(true);
    grid->SetSumCol(0);
    grid->SetColCount(3);
    for (int i = 0; i < 3; ++i) {
        TptGridColumn& c = grid->Columns(i);
        c.Field = kLinesHeader.at(i);
        c.Caption = c.Field;
        c.Width = 10;
        c.Sum = i > 0;
        c.Precision = i == 2 ? 2 : -1;
    }

    // Both texts of a sum start in column A and C, beside their labels.
    text(10, 75, QStringLiteral("本页："));
    TptText* pageSum = text(30, 75, QString());
    text(90, 76, QStringLiteral("合计："));
    TptText* total = text(110, 76, QString());
    for (TptText* sum : {pageSum, total}) {
        sum->SetTextSource(tsSum);
        sum->SetGrid(QStringLiteral("明细"));
        sum->SetField(QStringLiteral("金额"));
        sum->SetPageRows(3);
    }
    total->SetSumType(16); // the grand total in figures, on the last page
    text(10, 90, QStringLiteral("隐藏"))->SetItemVisible(false);
    return scene;
}

// The file system refuses to write past a size, as a full disk would.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limit = m_old;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_signal)(int) = nullptr;
};

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

void WriteFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(data);
}

class XlsxExportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        AddMonthlyGrids(grids);
        scene = MonthlyReport();
        context.grids = &grids;
    }

    QString Path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    GridRecs grids;
    RenderContext context;
    std::unique_ptr<TprintScene> scene;
};

} // namespace

TEST_F(XlsxExportTest, WritesThePagesRowsAndTextsOneAfterTheOther)
{
    const QString path = Path(QStringLiteral("月报.xlsx"));
    const Result<int> written = RenderToXlsx(*scene, context, path);
    ASSERT_TRUE(written.Ok()) << written.Text().toStdString();
    EXPECT_EQ(3, written.Value());

    const XlsxSheet sheet = ReadXlsxSheet(path);
    ASSERT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(QStringLiteral("月报"), sheet.name);
    const QStringList& header = kLinesHeader;
    // Figures as the file holds them: 2.50 shows as 2.5 with two decimals.
    const std::vector<QStringList> expected = {
        {QStringLiteral("月报"), QStringLiteral("N1"), QStringLiteral("第1页 共3页")},
        header,
        {QStringLiteral("品1"), QStringLiteral("1"), QStringLiteral("1.25")},
        {QStringLiteral("品2"), QStringLiteral("2"), QStringLiteral("2.5")},
        {QStringLiteral("品3"), QStringLiteral("3"), QStringLiteral("3.75")},
        {QStringLiteral("本页小计"), QStringLiteral("6"), QStringLiteral("7.5")},
        {QStringLiteral("本页："), QStringLiteral("7.5"), QStringLiteral("合计：")},
        {},
        {QStringLiteral("月报"), QStringLiteral("N2"), QStringLiteral("第2页 共3页")},
        header,
        {QStringLiteral("品4"), QStringLiteral("4"), QStringLiteral("5")},
        {QStringLiteral("品5"), QStringLiteral("5"), QStringLiteral("6.25")},
        {QStringLiteral("品6"), QStringLiteral("6"), QStringLiteral("7.5")},
        {QStringLiteral("本页小计"), QStringLiteral("15"), QStringLiteral("18.75")},
        {QStringLiteral("本页："), QStringLiteral("18.75"), QStringLiteral("合计：")},
        {},
        {QStringLiteral("月报"), QStringLiteral("N3"), QStringLiteral("第3页 共3页")},
        header,
        {QStringLiteral("品7"), QStringLiteral("7"), QStringLiteral("8.75")},
        {QStringLiteral("本页小计"), QStringLiteral("7"), QStringLiteral("8.75")},
        {QStringLiteral("合计"), QStringLiteral("28"), QStringLiteral("35")},
        {QStringLiteral("本页："), QStringLiteral("8.75"), QStringLiteral("合计："),
         QStringLiteral("35")},
    };
    ASSERT_EQ(static_cast<int>(expected.size()), sheet.RowCount());
    for (int row = 0; row < sheet.RowCount(); ++row)
        EXPECT_EQ(expected[static_cast<std::size_t>(row)], sheet.RowTexts(row)) << "row " << row;
    EXPECT_EQ((std::vector<int>{8, 16}), sheet.pageBreaks);

    struct Figure {
        int row;
        int column;
        bool number;
        double value;
        const char* format;
    };
    const Figure figures[] = {
        {2, 0, false, 0, ""},         // a name
        {2, 1, true, 1, ""},          // a summed column without a precision
        {3, 2, true, 2.5, "0.00"},    // a column of precision 2
        {5, 0, false, 0, ""},         // "本页小计"
        {5, 1, true, 6, ""},          // page sums
        {13, 2, true, 18.75, "0.00"}, //
        {20, 1, true, 28, ""},        // totals
        {20, 2, true, 35, "0.00"},    //
        {6, 1, true, 7.5, "0.00"},    // sum texts in figures
        {21, 3, true, 35, "0.00"},    //
        {0, 1, false, 0, ""},         // a data text
    };
    for (const Figure& f : figures) {
        SCOPED_TRACE(testing::Message() << "row " << f.row << " column " << f.column);
        const XlsxCell* cell = sheet.Cell(f.row, f.column);
        ASSERT_NE(nullptr, cell);
        EXPECT_EQ(f.number, cell->number);
        if (f.number) {
            EXPECT_DOUBLE_EQ(f.value, cell->value);
            EXPECT_EQ(QString::fromUtf8(f.format), cell->format);
        }
    }
}

TEST_F(XlsxExportTest, WritesTheTextsOfAReportWithoutGridsFromColumnAOn)
{
    GridRecs labelGrids;
    AddGridRows(labelGrids, QStringLiteral("标签"),
                {{QStringLiteral("名称")}, {QStringLiteral("螺栓")}, {QStringLiteral("螺母")}});
    context.grids = &labelGrids;
    TprintScene labels(QStringLiteral("销售"), 100, 50);
    labels.SetSchemeName(QStringLiteral("标签[小]"));
    auto text = [&](double left, double top, const QString& caption) {
        auto* item = &labels.AddItem(std::make_unique<TptText>());
        PlaceMm(*item, left, top, 20, 6);
        item->SetCaption(caption);
        return item;
    };
    text(60, 20, QStringLiteral("第%p页"));
    TptText* name = text(30, 5, QString());
    name->SetTextSource(tsData);
    name->SetDisplayMode(1);
    name->SetGrid(QStringLiteral("标签"));
    name->SetField(QStringLiteral("名称"));
    text(5, 5, QStringLiteral("品名："));

    const QString path = Path(QStringLiteral("标签.xlsx"));
    ASSERT_TRUE(RenderToXlsx(labels, context, path).Ok());
    const XlsxSheet sheet = ReadXlsxSheet(path);
    // without the characters a sheet's name cannot hold
    EXPECT_EQ(QStringLiteral("标签小"), sheet.name);
    const std::vector<QStringList> expected = {
        {QStringLiteral("品名："), QStringLiteral("螺栓")}, {QStringLiteral("第1页")}, {},
        {QStringLiteral("品名："), QStringLiteral("螺母")}, {QStringLiteral("第2页")},
    };
    ASSERT_EQ(static_cast<int>(expected.size()), sheet.RowCount());
    for (int row = 0; row < sheet.RowCount(); ++row)
        EXPECT_EQ(expected[static_cast<std::size_t>(row)], sheet.RowTexts(row)) << "row " << row;
    EXPECT_EQ(std::vector<int>{3}, sheet.pageBreaks);
}

TEST_F(XlsxExportTest, LeavesTheOldFileAsItWasWhenTheExportFails)
{
    const QString old = Path(QStringLiteral("old.xlsx"));
    WriteFile(old, "the old report");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx")));
    struct Case {
        const char* name;
        QString path;
        rlim_t fileSizeLimit; // 0: none
        const char* reason;
    };
    const Case cases[] = {
        {"a folder that does not exist", Path(QStringLiteral("no/such/report.xlsx")), 0,
         "No such file or directory"},
        {"a folder that is a file", Path(QStringLiteral("old.xlsx/report.xlsx")), 0,
         "Not a directory"},
        {"a folder in the target's place", Path(QStringLiteral("folder.xlsx")), 0,
         "Is a directory"},
        {"a disk that fills up halfway", old, 2048, "File too large"},
    };
    const QStringList files = FolderFiles(dir.path());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Result<int> written = 0;
        {
            std::optional<FileSizeLimit> limit;
            if (c.fileSizeLimit > 0)
                limit.emplace(c.fileSizeLimit);
            written = RenderToXlsx(*scene, context, c.path);
        }
        ASSERT_FALSE(written.Ok());
        EXPECT_EQ(
            (Failure{kFileNotWritten, c.path + QStringLiteral("（") + QString::fromUtf8(c.reason) +
                                          QStringLiteral("）")}),
            written.Error());
        EXPECT_EQ(QByteArray("the old report"), ReadAll(old));
        EXPECT_TRUE(QFileInfo(Path(QStringLiteral("folder.xlsx"))).isDir());
        // and no scratch file is left
        EXPECT_EQ(files, FolderFiles(dir.path()));
    }
}

TEST_F(XlsxExportTest, ReplacesTheFileALinkPointsToKeepingItsPermissions)
{
    const QString real = Path(QStringLiteral("real.xlsx"));
    const QString link = Path(QStringLiteral("link.xlsx"));
    WriteFile(real, "the old report");
    ASSERT_EQ(0, ::chmod(QFile::encodeName(real).constData(), 0640));
    ASSERT_TRUE(QFile::link(real, link));

    ASSERT_TRUE(RenderToXlsx(*scene, context, link).Ok());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    struct stat written {
    };
    ASSERT_EQ(0, ::stat(QFile::encodeName(real).constData(), &written));
    EXPECT_EQ(0640u, written.st_mode & 0777u);
    const XlsxSheet sheet = ReadXlsxSheet(real);
    EXPECT_TRUE(sheet.error.isEmpty()) << sheet.error.toStdString();
    EXPECT_EQ(QStringList{QStringLiteral("月报")}, sheet.RowTexts(0).mid(0, 1));
}

TEST_F(XlsxExportTest, ThePrintObjectExportsAStoredSchemeAndRefusesWhatItCannot)
{
    GridRecs hostGrids;
    Result<std::unique_ptr<TkmrPrint>> created =
        TkmrPrint::Create(QStringLiteral("销售"), 0, QString(), dir.path(), hostGrids);
    ASSERT_TRUE(created.Ok()) << created.Text().toStdString();
    TkmrPrint& print = *created.Value();
    ASSERT_TRUE(
        SaveScheme(print.Database(), *scene, QStringLiteral("销售"), QStringLiteral("月报")).Ok());
    const QString old = Path(QStringLiteral("old.xlsx"));
    WriteFile(old, "the old report");

    struct Case {
        const char* name;
        QString scheme;
        QString path;
        Failure failure;
    };
    const Case cases[] = {
        {"no file name", QStringLiteral("月报"), QString(), Failure{kXlsxFileNameMissing}},
        {"a blank file name", QStringLiteral("月报"), QStringLiteral("  "),
         Failure{kXlsxFileNameMissing}},
        {"a scheme that is not stored", QStringLiteral("周报"), old,
         Failure{kSchemeNotFound, QStringLiteral("周报")}},
        // the host has not given the grids yet
        {"grids the host did not give", QStringLiteral("月报"), old,
         Failure{kConditionTableMissing, QStringLiteral("单据、明细")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = print.ExportXlsx(c.scheme, c.path);
        ASSERT_FALSE(r.Ok());
        EXPECT_EQ(c.failure, r.Error());
        EXPECT_EQ(QByteArray("the old report"), ReadAll(old));
    }

    AddMonthlyGrids(hostGrids);
    ASSERT_TRUE(print.ExportXlsx(QStringLiteral("月报"), old).Ok());
    const XlsxSheet sheet = ReadXlsxSheet(old);
    EXPECT_EQ(QStringLiteral("月报"), sheet.name);
    EXPECT_EQ(22, sheet.RowCount());
}
