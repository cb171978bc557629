/*
 * Checks the class timetable sheet built from the 课表 table. The sheet has a header line, then for
 * each class a block of one header line plus one line per period, with empty lines between blocks
 * and page breaks every given number of classes. ExportSchool sets days, periods, grades and
 * timetable rows in a temporary database. buildClassTimetableSheet returns the sheet in memory,
 * while exportClassTimetable and exportMasterTimetable write workbooks. Further checks cover class
 * names taken from the grades' class counts, the subject-only cut, stray timetable rows, reading
 * the file back, and what a failed export leaves untouched.
 */
#include "ExportSchool.h"
#include "SheetTestSupport.h"

#include "spreadsheet/CellText.h"
#include "spreadsheet/WorkbookReader.h"
#include "views/ClassTimetableExport.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::ExportSchool;
using test::findRow;
using test::sampleLesson;

// Six day columns follow 班级 and 课节, even though every school here is made with five days a week.
const QStringList kDays = {u"星期一"_s, u"星期二"_s, u"星期三"_s,
                           u"星期四"_s, u"星期五"_s, u"星期六"_s};

// Columns 1 to 8 hold the class, the period and the six days.
QStringList rowTexts(const WorkbookWriter& sheet, int row, int columns = 8)
{
    QStringList out;
    for (int c = 1; c <= columns; ++c)
        out << sheet.text(row, c);
    return out;
}

// With two periods a block takes three lines. Classes 1, 2 and 3 start at rows 2, 6 and 10, with
// empty rows 5 and 9 between them, so the last row is 12. Three classes fit one page of three, so
// there is no break.
TEST(ClassTimetableExportTest, WritesAHeaderLineThenOneBlockPerClass)
{
    ExportSchool school(5, 2);
    school.grades({{u"初一"_s, 2}, {u"初二"_s, 1}});
    school.timetable(3, sampleLesson);
    const WorkbookWriter sheet = buildClassTimetableSheet(school.db(), 3, false);

    EXPECT_EQ(sheet.sheetName(), u"课表"_s);
    EXPECT_EQ(rowTexts(sheet, 1), QStringList({u"班级"_s, u"课节"_s}) + kDays);
    // The first block follows the sheet's header line at once.
    EXPECT_EQ(rowTexts(sheet, 2), QStringList({u"1班级"_s, u"课节"_s}) + kDays);
    // Only the first period line of a block names its class, and column 2 holds the period as a
    // number.
    QStringList period1 = {u"初一1班"_s, u"1"_s};
    QStringList period2 = {QString(), u"2"_s};
    for (int d = 1; d <= 6; ++d) {
        period1 << sampleLesson(1, 1, d);
        period2 << sampleLesson(1, 2, d);
    }
    EXPECT_EQ(rowTexts(sheet, 3), period1);
    EXPECT_TRUE(sheet.isNumber(3, 2));
    EXPECT_EQ(rowTexts(sheet, 4), period2);
    // Later blocks come after one empty line.
    EXPECT_EQ(rowTexts(sheet, 5), QStringList(8, QString()));
    EXPECT_EQ(rowTexts(sheet, 6), QStringList({u"2班级"_s, u"课节"_s}) + kDays);
    EXPECT_EQ(sheet.text(7, 1), u"初一2班"_s);
    EXPECT_EQ(sheet.text(10, 1), u"3班级"_s);
    EXPECT_EQ(sheet.text(11, 1), u"初二1班"_s);
    EXPECT_EQ(sheet.text(12, 2), u"2"_s);
    EXPECT_EQ(sheet.text(12, 8), sampleLesson(3, 2, 6));
    EXPECT_EQ(sheet.lastRow(), 12);
    EXPECT_TRUE(sheet.pageBreaks().empty());
}

// Trace with two periods and three classes a page: blocks at rows 2, 6 and 10 end at row 12, rows
// 13 and 14 are empty, and the break at 14 puts block 4 at row 15; the next break follows at 27.
// Six classes at six a page get no break, because a break only comes before a following block.
TEST(ClassTimetableExportTest, PageBreakComesBeforeEveryClassesPerPagePlusOneThBlock)
{
    struct Case {
        const char* name;
        int classes;
        int perPage;
        int periods;
        std::vector<int> breaks;
    };
    const Case cases[] = {
        {"nine classes, three a page", 9, 3, 2, {14, 27}},
        {"one a page", 3, 1, 2, {6, 11}},
        {"a page holds them all", 6, 6, 1, {}},
        {"four a page", 9, 4, 1, {14, 27}},
        {"below one means no breaks", 4, 0, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportSchool school(5, c.periods);
        school.grades({{u"初一"_s, c.classes}});
        school.timetable(c.classes, sampleLesson);
        const WorkbookWriter sheet = buildClassTimetableSheet(school.db(), c.perPage, false);
        EXPECT_EQ(sheet.pageBreaks(), c.breaks);
        // The block after the first break is number perPage + 1, and each later break moves on by
        // perPage.
        int block = 1 + c.perPage;
        for (int row : c.breaks) {
            // Two empty lines after the last block of a page, the second one
            // opening the new page, then the next block.
            EXPECT_EQ(sheet.text(row - 2, 2), QString::number(c.periods));
            EXPECT_EQ(rowTexts(sheet, row - 1), QStringList(8, QString()));
            EXPECT_EQ(rowTexts(sheet, row), QStringList(8, QString()));
            EXPECT_EQ(sheet.text(row + 1, 1), u"%1班级"_s.arg(block));
            block += c.perPage;
        }
    }
}

// Class numbers run across the grades in order. With 4 and 5 classes, class 7 is 7 − 4 = 3, the
// third class of 初二, and class 10 gets no name. An unnamed grade and a grade of 0 classes add no
// classes, so class 3 is 初三1班.
TEST(ClassTimetableExportTest, ClassNamesFollowTheGradesClassCounts)
{
    std::vector<std::pair<QString, int>> manyGrades;
    for (int g = 1; g <= 25; ++g)
        manyGrades.push_back({u"第%1级"_s.arg(g), 1});
    struct Case {
        const char* name;
        std::vector<std::pair<QString, int>> grades;
        int classNumber;
        QString expected;
    };
    const Case cases[] = {
        {"second grade's third class", {{u"初一"_s, 4}, {u"初二"_s, 5}}, 7, u"初二3班"_s},
        {"last class of the first grade", {{u"初一"_s, 4}, {u"初二"_s, 5}}, 4, u"初一4班"_s},
        {"last class of the school", {{u"初一"_s, 4}, {u"初二"_s, 5}}, 9, u"初二5班"_s},
        {"a class beyond every grade", {{u"初一"_s, 4}, {u"初二"_s, 5}}, 10, QString()},
        {"unnamed and empty grades are passed over",
         {{u"初一"_s, 2}, {QString(), 3}, {u"初二"_s, 0}, {u"初三"_s, 2}},
         3,
         u"初三1班"_s},
        {"more grades than the old list held", manyGrades, 25, u"第25级1班"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportSchool school(5, 1);
        school.grades(c.grades);
        // Classes 1 to classNumber are filled so the sought block exists, and 255 classes a page
        // keeps break lines out of the way.
        school.timetable(c.classNumber, sampleLesson);
        const WorkbookWriter sheet = buildClassTimetableSheet(school.db(), 255, false);
        const int header = findRow(sheet, u"%1班级"_s.arg(c.classNumber));
        ASSERT_GT(header, 0);
        EXPECT_EQ(sheet.text(header + 1, 1), c.expected);
    }
}

// As the expected values show, a Chinese character counts as two bytes and a Latin letter or space
// as one. So 语文 张三 keeps 语文, PE Smith keeps PE S, and 数 stays whole.
TEST(ClassTimetableExportTest, SubjectOnlyCutsCellsToTheirFirstFourBytes)
{
    ExportSchool school(5, 1);
    school.grades({{u"初一"_s, 1}});
    const QStringList cells = {u"语文 张三"_s, u"班会"_s, u"PE Smith"_s,
                               u"数"_s,        QString(), u"英语李四"_s};
    school.timetableRow(1, 1, cells);
    const QStringList cut = {u"语文"_s, u"班会"_s, u"PE S"_s, u"数"_s, QString(), u"英语"_s};

    const WorkbookWriter subjects = buildClassTimetableSheet(school.db(), 3, true);
    const WorkbookWriter whole = buildClassTimetableSheet(school.db(), 3, false);
    const WorkbookWriter master = buildMasterTimetableSheet(school.db(), school.session().params());
    for (int d = 1; d <= 6; ++d) {
        SCOPED_TRACE(d);
        // On class sheets, row 3 is class 1's first period line, with day d in column 2 + d.
        EXPECT_EQ(subjects.text(3, 2 + d), cut[d - 1]);
        EXPECT_EQ(whole.text(3, 2 + d), cells[d - 1]);
        // The master layout always shows whole lessons (one period a day: day
        // d sits in column 2 + d).
        EXPECT_EQ(master.text(4, 2 + d), cells[d - 1]);
    }
}

// Class-0 rows and a second class-1 period-2 row appended after class 2 are all left out. The
// sheet still ends at row 8, and neither stray text appears in the day-1 column.
TEST(ClassTimetableExportTest, RowsOutsideTheTimetableAreNotAddedToAnyClass)
{
    ExportSchool school(5, 2);
    school.grades({{u"初一"_s, 2}});
    school.timetable(2, sampleLesson);
    // Left over from a larger school: numbered 0 by the reset, one with a
    // stale lesson; and a row of class 1 out of its place.
    school.timetableRow(0, 0, {u"旧课 王五"_s});
    school.timetableRow(1, 2, {u"错位 赵六"_s});
    school.timetableRow(0, 0);

    const WorkbookWriter sheet = buildClassTimetableSheet(school.db(), 3, false);
    EXPECT_EQ(sheet.lastRow(), 8); // class 2: header line 6, periods 7 and 8
    EXPECT_EQ(findRow(sheet, u"旧课 王五"_s, 3), 0);
    EXPECT_EQ(findRow(sheet, u"错位 赵六"_s, 3), 0);
    EXPECT_EQ(sheet.text(8, 3), sampleLesson(2, 2, 1));
}

TEST(ClassTimetableExportTest, ExportedWorkbookReadsBackWithItsPageBreaks)
{
    ExportSchool school(5, 7);
    school.grades({{u"初一"_s, 4}, {u"初二"_s, 4}, {u"初三"_s, 4}});
    school.timetable(12, sampleLesson);
    const QString file = school.folder() + u"/班级课表.xlsx"_s;
    ASSERT_TRUE(exportClassTimetable(school.session(), file, 3, false));
    EXPECT_TRUE(school.prompter().messages().empty());

    const WorkbookWriter expected = buildClassTimetableSheet(school.db(), 3, false);
    WorkbookReader reader;
    ASSERT_TRUE(reader.open(file)) << reader.errorDetail().toStdString();
    EXPECT_EQ(reader.worksheetName(1), u"课表"_s);
    ASSERT_TRUE(reader.selectWorksheet(1));
    EXPECT_EQ(reader.lastRow(), expected.lastRow());
    // Column 9 lies past the six days, so a cell written beyond them would also show up as a
    // difference.
    for (int row = 1; row <= expected.lastRow(); ++row)
        for (int column = 1; column <= 9; ++column)
            ASSERT_EQ(reader.text(row, column), expected.text(row, column))
                << "row " << row << " column " << column;
    EXPECT_EQ(reader.cell(3, 2).kind, SheetCell::Kind::Number);

    const auto layout = test::inspectXlsx(file);
    ASSERT_TRUE(layout.ok) << layout.error.toStdString();
    // Blocks of 1 + 7 lines with an empty line between: 4th block after row 29.
    EXPECT_EQ(layout.pageBreaks, (std::vector<int>{29, 57, 85}));
    EXPECT_EQ(layout.pageBreaks, expected.pageBreaks());
}

TEST(ClassTimetableExportTest, FailureShowsTheSpreadsheetMessageAndChangesNothing)
{
    ExportSchool school(5, 2);
    school.grades({{u"初一"_s, 2}});
    school.timetable(2, sampleLesson);
    // Both tables are dumped before the failing exports, to prove afterwards that neither was
    // changed.
    const QStringList timetable = school.dump(u"课表"_s);
    const QStringList settings = school.dump(u"xinxi"_s);

    const QString unreachable = school.folder() + u"/没有这个文件夹/课表.xlsx"_s;
    QString detail;
    EXPECT_FALSE(exportClassTimetable(school.session(), unreachable, 3, false, &detail));
    EXPECT_FALSE(detail.isEmpty());
    EXPECT_FALSE(exportMasterTimetable(school.session(), unreachable));
    // Each failed export shows the same Info message with no title, once per call.
    const Message expected{Message::Kind::Info, QString(), spreadsheetFailureMessage()};
    EXPECT_EQ(school.prompter().messages(), (std::vector<Message>{expected, expected}));
    EXPECT_FALSE(QDir(school.folder() + u"/没有这个文件夹"_s).exists());
    EXPECT_EQ(school.dump(u"课表"_s), timetable);
    EXPECT_EQ(school.dump(u"xinxi"_s), settings);

    // A class number no sheet has room for: nothing is written, and the
    // workbook already at the place stays as it was.
    school.prompter().clear();
    const QString existing = school.folder() + u"/总课表.xlsx"_s;
    test::writeFileBytes(existing, "an older export");
    school.timetableRow(2'000'000, 1, {u"语文 张三"_s});
    EXPECT_FALSE(exportMasterTimetable(school.session(), existing));
    EXPECT_EQ(school.prompter().messages(), std::vector<Message>{expected});
    EXPECT_EQ(test::readFileBytes(existing), QByteArray("an older export"));
}

} // namespace
} // namespace corvex
