#include "SheetTestSupport.h"

#include "spreadsheet/WorkbookReader.h"
#include "spreadsheet/WorkbookWriter.h"
#include "texts/SpreadsheetTexts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::inspectXlsx;

constexpr auto Medium = BorderWeight::Medium;
constexpr auto None = BorderWeight::None;

TEST(WorkbookWriterTest, ReaderReadsBackWhatTheWriterWrote)
{
    struct Case {
        const char* name;
        int row;
        int column;
        QString text; // written as text when `number` is unset
        std::optional<double> number;
        QString expected;
        SheetCell::Kind kind;
    };
    const Case cases[] = {
        {"chinese text", 1, 1, u"星期一"_s, {}, u"星期一"_s, SheetCell::Kind::Text},
        {"markup characters",
         2,
         1,
         u"<a & \"b\" 'c'>"_s,
         {},
         u"<a & \"b\" 'c'>"_s,
         SheetCell::Kind::Text},
        {"blanks kept", 3, 1, u" 语文 张三 "_s, {}, u" 语文 张三 "_s, SheetCell::Kind::Text},
        {"text of digits stays text", 4, 1, u"3"_s, {}, u"3"_s, SheetCell::Kind::Text},
        {"whole number", 5, 2, {}, 3.0, u"3"_s, SheetCell::Kind::Number},
        {"fraction", 6, 3, {}, 2.5, u"2.5"_s, SheetCell::Kind::Number},
        {"negative", 7, 4, {}, -0.1, u"-0.1"_s, SheetCell::Kind::Number},
        {"far cell", 1000, 300, u"远"_s, {}, u"远"_s, SheetCell::Kind::Text},
        {"line break", 8, 1, u"一\n二"_s, {}, u"一\n二"_s, SheetCell::Kind::Text},
        {"control characters",
         9,
         1,
         u"a\u0001b\u001Fc"_s,
         {},
         u"a\u0001b\u001Fc"_s,
         SheetCell::Kind::Text},
        {"text spelled like an escape",
         10,
         1,
         u"x_x0041_y_x00_"_s,
         {},
         u"x_x0041_y_x00_"_s,
         SheetCell::Kind::Text},
    };
    QTemporaryDir dir;
    const QString path = dir.filePath(u"book.xlsx"_s);
    WorkbookWriter w;
    w.setSheetName(u"老师课表"_s);
    for (const Case& c : cases) {
        if (c.number)
            w.setNumber(c.row, c.column, *c.number);
        else
            w.setText(c.row, c.column, c.text);
    }
    QString error;
    ASSERT_TRUE(w.save(path, &error)) << error.toStdString();

    WorkbookReader r;
    ASSERT_TRUE(r.open(path)) << r.errorDetail().toStdString();
    EXPECT_EQ(r.worksheetCount(), 1);
    EXPECT_EQ(r.worksheetName(1), u"老师课表"_s);
    ASSERT_TRUE(r.selectWorksheet(1)) << r.errorDetail().toStdString();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(r.text(c.row, c.column), c.expected);
        EXPECT_EQ(r.cell(c.row, c.column).kind, c.kind);
        EXPECT_EQ(w.text(c.row, c.column), c.expected);
    }
    EXPECT_EQ(r.text(2, 2), QString());
    EXPECT_EQ(r.lastRow(), 1000);
    EXPECT_EQ(r.lastColumn(), 300);
}

TEST(WorkbookWriterTest, LaterWritesReplaceValuesAndEmptyTextClearsTheCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"b.xlsx"_s);
    WorkbookWriter w;
    w.setText(1, 1, u"旧"_s);
    w.setText(1, 1, u"新"_s);
    w.setNumber(1, 2, 5);
    w.setText(1, 2, u"五"_s);
    w.setText(1, 3, u"x"_s);
    w.setText(1, 3, QString());
    ASSERT_TRUE(w.save(path));
    WorkbookReader r;
    ASSERT_TRUE(r.open(path));
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.text(1, 1), u"新"_s);
    EXPECT_EQ(r.cell(1, 2), (SheetCell{SheetCell::Kind::Text, u"五"_s, 0}));
    EXPECT_EQ(r.cell(1, 3).kind, SheetCell::Kind::Empty);
}

TEST(WorkbookWriterTest, PageBreaksStandAboveTheirRows)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"breaks.xlsx"_s);
    WorkbookWriter w;
    w.setText(1, 1, u"x"_s);
    w.setPageBreakAbove(14);
    w.setPageBreakAbove(27);
    w.setPageBreakAbove(14); // once only
    w.setPageBreakAbove(1);  // nothing above row 1
    EXPECT_EQ(w.pageBreaks(), (std::vector<int>{14, 27}));
    ASSERT_TRUE(w.save(path));
    const auto layout = inspectXlsx(path);
    ASSERT_TRUE(layout.ok) << layout.error.toStdString();
    EXPECT_EQ(layout.pageBreaks, (std::vector<int>{14, 27}));
}

TEST(WorkbookWriterTest, ManyPageBreaksAreCappedAtWhatTheFormatHolds)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"many.xlsx"_s);
    WorkbookWriter w;
    for (int row = 2; row <= 3000; ++row)
        w.setPageBreakAbove(row);
    ASSERT_TRUE(w.save(path));
    const auto layout = inspectXlsx(path);
    ASSERT_TRUE(layout.ok);
    ASSERT_EQ(layout.pageBreaks.size(), 1023u);
    EXPECT_EQ(layout.pageBreaks.front(), 2);
    EXPECT_EQ(layout.pageBreaks.back(), 1024);
}

TEST(WorkbookWriterTest, EveryCellOfABorderedRangeCarriesItsOwnEdges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"borders.xlsx"_s);
    WorkbookWriter w;
    w.setText(3, 2, u"有字"_s);
    ASSERT_TRUE(w.setBorders(u"A2:C3"_s, CellEdge::Right, Medium));
    ASSERT_TRUE(w.setBorders(u"B3:C4"_s, CellEdge::Top, Medium));
    EXPECT_FALSE(w.setBorders(u"A2:"_s, CellEdge::Top, Medium));
    w.setText(2, 1, u"后写"_s); // a value written later keeps the cell's borders
    ASSERT_TRUE(w.save(path));

    const auto layout = inspectXlsx(path);
    ASSERT_TRUE(layout.ok) << layout.error.toStdString();
    const CellBorders right{None, Medium, None, None};
    const CellBorders top{None, None, Medium, None};
    const CellBorders both{None, Medium, Medium, None};
    struct Case {
        int row, column;
        CellBorders expected;
    };
    const Case cases[] = {
        {2, 1, right}, {2, 2, right}, {2, 3, right}, {3, 1, right}, {3, 2, both}, {3, 3, both},
        {4, 2, top},   {4, 3, top},   {4, 1, {}},    {2, 4, {}},    {1, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " column " << c.column);
        EXPECT_EQ(layout.bordersAt(c.row, c.column), c.expected);
        EXPECT_EQ(w.borders(c.row, c.column), c.expected);
    }
    // Blank cells inside the range are written too, each with its format.
    EXPECT_EQ(layout.borders.size(), 8);

    WorkbookReader r;
    ASSERT_TRUE(r.open(path));
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.text(3, 2), u"有字"_s);
    EXPECT_EQ(r.text(2, 1), u"后写"_s);
    EXPECT_EQ(r.text(4, 2), QString());
}

TEST(WorkbookWriterTest, FailedSaveLeavesExistingFileAndNoScratchFiles)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.xlsx"_s);
    test::writeFileBytes(path, "previous contents");

    WorkbookWriter outside;
    outside.setText(1, 1, u"x"_s);
    outside.setText(0, 1, u"above the sheet"_s);
    EXPECT_FALSE(outside.isValid());
    QString error;
    EXPECT_FALSE(outside.save(path, &error));
    EXPECT_FALSE(error.isEmpty());

    WorkbookWriter badName;
    badName.setSheetName(u"课表[1]"_s); // brackets are not allowed in sheet names
    EXPECT_FALSE(badName.save(path));

    EXPECT_EQ(test::readFileBytes(path), QByteArray("previous contents"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"old.xlsx"_s});
}

TEST(WorkbookWriterTest, SaveFailsForPlacesThatCannotHoldAFileAndSaysWhy)
{
    QTemporaryDir dir;
    WorkbookWriter w;
    w.setText(1, 1, u"x"_s);
    const QString longName = QString(300, u'a') + u".xlsx"_s;
    const std::pair<QString, QString> cases[] = {
        {dir.filePath(u"missing/folder/a.xlsx"_s),
         texts::targetFolderMissing.arg(dir.filePath(u"missing/folder"_s))},
        {dir.path(), texts::targetIsFolder.arg(dir.path())},
        {dir.filePath(longName), texts::targetNameTooLong.arg(longName)},
        {QString(), texts::targetNoName},
    };
    for (const auto& [path, reason] : cases) {
        SCOPED_TRACE(path.toStdString());
        QString error;
        EXPECT_FALSE(w.save(path, &error));
        EXPECT_EQ(error, reason);
    }
}

TEST(WorkbookWriterTest, ASymbolicLinkIsWrittenThroughAndStays)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(u"shared"_s);
    const QString real = dir.filePath(u"shared/课表.xlsx"_s);
    const QString link = dir.filePath(u"link.xlsx"_s);
    ASSERT_TRUE(QFile::link(real, link)); // dangling until the first export
    for (const QString& text : {u"一"_s, u"二"_s}) {
        WorkbookWriter w;
        w.setText(1, 1, text);
        ASSERT_TRUE(w.save(link));
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        WorkbookReader r;
        ASSERT_TRUE(r.open(real));
        ASSERT_TRUE(r.selectWorksheet(1));
        EXPECT_EQ(r.text(1, 1), text);
    }
}

// A killed export leaves its scratch file beside the target; the next
// export to that folder removes those nobody has touched for a while and
// leaves a scratch file another export may be writing.
TEST(WorkbookWriterTest, StaleScratchFilesOfKilledExportsAreRemoved)
{
    QTemporaryDir dir;
    const QString stale = dir.filePath(u".corvex-AbC123.xlsx"_s);
    const QString fresh = dir.filePath(u".corvex-XyZ789.xlsx"_s);
    const QString other = dir.filePath(u".other-AbC123.xlsx"_s);
    for (const QString& f : {stale, fresh, other})
        test::writeFileBytes(f, "partial");
    for (const QString& f : {stale, other}) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(-3600),
                                     QFileDevice::FileModificationTime));
    }
    WorkbookWriter w;
    w.setText(1, 1, u"x"_s);
    ASSERT_TRUE(w.save(dir.filePath(u"a.xlsx"_s)));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(fresh));
    EXPECT_TRUE(QFileInfo::exists(other)) << "only files of our own naming";
}

TEST(WorkbookWriterTest, SaveReplacesAnExistingWorkbook)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a.xlsx"_s);
    WorkbookWriter first;
    first.setText(1, 1, u"一"_s);
    ASSERT_TRUE(first.save(path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    WorkbookWriter second;
    second.setText(1, 1, u"二"_s);
    ASSERT_TRUE(second.save(path));
    WorkbookReader r;
    ASSERT_TRUE(r.open(path));
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.text(1, 1), u"二"_s);
    EXPECT_EQ(QFile::permissions(path) & (QFile::ReadOther | QFile::ReadGroup), QFile::ReadGroup);
}

TEST(WorkbookWriterTest, SeveralWritersMakeOneWorkbookOfSeveralSheets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"two.xlsx"_s);
    WorkbookWriter grades;
    grades.setSheetName(u"年级"_s);
    grades.setText(2, 1, u"初一"_s);
    WorkbookWriter hours;
    hours.setSheetName(u"每周课时"_s);
    hours.setNumber(2, 3, 1005);
    hours.setPageBreakAbove(3);
    ASSERT_TRUE(WorkbookWriter::saveWorkbook(path, {&grades, &hours}));
    WorkbookReader r;
    ASSERT_TRUE(r.open(path));
    ASSERT_EQ(r.worksheetCount(), 2);
    EXPECT_EQ(r.worksheetName(1), u"年级"_s);
    EXPECT_EQ(r.worksheetName(2), u"每周课时"_s);
    ASSERT_TRUE(r.selectWorksheet(2));
    EXPECT_EQ(r.wholeNumber(2, 3), 1005);
    EXPECT_EQ(r.text(2, 1), u""_s);
    ASSERT_TRUE(r.selectWorksheet(1));
    EXPECT_EQ(r.text(2, 1), u"初一"_s);

    // One invalid sheet, or none at all, writes nothing.
    WorkbookWriter outside;
    outside.setText(0, 1, u"x"_s);
    const QString other = dir.filePath(u"other.xlsx"_s);
    EXPECT_FALSE(WorkbookWriter::saveWorkbook(other, {&grades, &outside}));
    EXPECT_FALSE(WorkbookWriter::saveWorkbook(other, {}));
    EXPECT_FALSE(QFile::exists(other));
}

} // namespace
} // namespace corvex
