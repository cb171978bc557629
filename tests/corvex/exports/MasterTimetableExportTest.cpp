/*
 * Checks the master timetable sheet, 课表, built from the seeded school: two header rows of weekday
 * names and period numbers, an empty third row, then one row per class with a column for every
 * period of every day. ExportSchool writes the week's frame and the 课表 rows straight into the
 * database. The column helper gives the expected place of each lesson. Later tests cover gaps
 * between class numbers, rows out of place, the row that ends reading, and the exported file read
 * back with WorkbookReader.
 */
#include "ExportSchool.h"
#include "SheetTestSupport.h"

#include "spreadsheet/WorkbookReader.h"
#include "views/ClassTimetableExport.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::ExportSchool;
using test::sampleLesson;

/// Column of day d, period p with P periods a day.
int column(int periods, int d, int p)
{
    // Columns 1 and 2 hold the class and period labels, so Monday's first period is column 3; with
    // P = 3, Tuesday's first period is 3 + 3 + 0 = 6.
    return 3 + (d - 1) * periods + p - 1;
}

TEST(MasterTimetableExportTest, LaysEveryDayAndPeriodSideBySide)
{
    const int P = 3;
    ExportSchool school(5, P);
    school.timetable(3, sampleLesson);
    const WorkbookWriter sheet = buildMasterTimetableSheet(school.db(), school.session().params());

    EXPECT_EQ(sheet.sheetName(), u"课表"_s);
    EXPECT_EQ(sheet.text(1, 1), u"班级"_s);
    EXPECT_EQ(sheet.text(1, 2), u"课节"_s);
    const QStringList days = {u"星期一"_s, u"星期二"_s, u"星期三"_s,
                              u"星期四"_s, u"星期五"_s, u"星期六"_s};
    for (int d = 1; d <= 6; ++d) {
        SCOPED_TRACE(d);
        // Saturday's header stands at 3 + 5P even in a five-day week.
        EXPECT_EQ(sheet.text(1, column(P, d, 1)), days[d - 1]);
        // Only the first column of each day's span carries the weekday name.
        EXPECT_EQ(sheet.text(1, column(P, d, 2)), QString());
    }
    // Period numbers, as text, for the five days of the week only.
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= P; ++p) {
            // Period numbers are written as text, not as numbers.
            EXPECT_EQ(sheet.text(2, column(P, d, p)), QString::number(p));
            EXPECT_FALSE(sheet.isNumber(2, column(P, d, p)));
        }
    // In a five-day week Saturday's columns get a header but no period numbers.
    EXPECT_EQ(sheet.text(2, column(P, 6, 1)), QString());
    // Row 3 stays empty, so the first class sits on row 4.
    for (int c = 1; c <= 20; ++c)
        EXPECT_EQ(sheet.text(3, c), QString());

    // Class n on line 3 + n; Saturday's cells come along too.
    for (int c = 1; c <= 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(sheet.text(3 + c, 1), QString::number(c));
        // The class number, unlike the period numbers, is stored as a number.
        EXPECT_TRUE(sheet.isNumber(3 + c, 1));
        for (int d = 1; d <= 6; ++d)
            for (int p = 1; p <= P; ++p)
                EXPECT_EQ(sheet.text(3 + c, column(P, d, p)), sampleLesson(c, p, d));
    }
    // Three classes fill rows 4 to 6.
    EXPECT_EQ(sheet.lastRow(), 6);
}

// With P = 2, seven days end the numbers at column 3 + 12 + 1 = 16, and the next column stays
// empty.
TEST(MasterTimetableExportTest, PeriodNumbersCoverTheDaysOfTheWeek)
{
    struct Case {
        int days;
        int lastNumberedColumn;
    };
    const int P = 2;
    for (const Case& c :
         {Case{5, column(P, 5, P)}, Case{6, column(P, 6, P)}, Case{7, column(P, 7, P)}}) {
        SCOPED_TRACE(c.days);
        ExportSchool school(c.days, P);
        school.timetable(1, sampleLesson);
        const WorkbookWriter sheet =
            buildMasterTimetableSheet(school.db(), school.session().params());
        EXPECT_EQ(sheet.text(2, c.lastNumberedColumn), QString::number(P));
        EXPECT_EQ(sheet.text(2, c.lastNumberedColumn + 1), QString());
    }
}

TEST(MasterTimetableExportTest, EachClassKeepsItsOwnLine)
{
    const int P = 2;
    ExportSchool school(5, P);
    school.timetable(2, sampleLesson);
    // Class 4 after class 2 (no class 3), then a row of class 1 out of its
    // place and a row of a period the day does not have.
    school.timetableRow(4, 1, {u"语文 四班"_s});
    school.timetableRow(4, 2, {u"数学 四班"_s});
    school.timetableRow(1, 1, {u"错位 赵六"_s});
    school.timetableRow(4, P + 1, {u"多余 钱七"_s});
    school.timetableRow(0, 0);
    const WorkbookWriter sheet = buildMasterTimetableSheet(school.db(), school.session().params());

    EXPECT_EQ(sheet.text(5, 1), u"2"_s);
    EXPECT_EQ(sheet.text(6, 1), QString());
    EXPECT_EQ(sheet.text(7, 1), u"4"_s);
    EXPECT_EQ(sheet.text(7, column(P, 1, 1)), u"语文 四班"_s);
    EXPECT_EQ(sheet.text(7, column(P, 1, 2)), u"数学 四班"_s);
    EXPECT_EQ(sheet.text(4, column(P, 1, 1)), sampleLesson(1, 1, 1));
    // findRow gives 0 when no row of that column holds the text.
    EXPECT_EQ(test::findRow(sheet, u"错位 赵六"_s, column(P, 1, 1)), 0);
    // Period 3 of Monday would be Tuesday's first column.
    EXPECT_EQ(sheet.text(7, column(P, 2, 1)), QString());
    EXPECT_EQ(sheet.lastRow(), 7);
}

// With one period a day, the period-0 row ends the reading, so class 3 after it is left out and
// the last row is 3 + 2 = 5; column 3 is Monday's only period.
TEST(MasterTimetableExportTest, StopsAtTheFirstRowWithoutAPeriod)
{
    ExportSchool school(5, 1);
    school.timetable(2, sampleLesson);
    school.timetableRow(0, 0, {u"旧课 王五"_s});
    school.timetableRow(3, 1, {u"语文 三班"_s});
    const WorkbookWriter sheet = buildMasterTimetableSheet(school.db(), school.session().params());
    EXPECT_EQ(sheet.lastRow(), 5);
    EXPECT_EQ(test::findRow(sheet, u"旧课 王五"_s, 3), 0);
    EXPECT_EQ(test::findRow(sheet, u"语文 三班"_s, 3), 0);
}

// With 12 classes and P = 7 the last row is 3 + 12 = 15 and the last column is column(7, 6, 7) =
// 44: Saturday's columns count in a five-day week. An empty prompter means the export showed no
// message box.
TEST(MasterTimetableExportTest, ExportedWorkbookReadsBack)
{
    const int P = 7;
    ExportSchool school(5, P);
    school.timetable(12, sampleLesson);
    const QString file = school.folder() + u"/总课表.xlsx"_s;
    ASSERT_TRUE(exportMasterTimetable(school.session(), file));
    EXPECT_TRUE(school.prompter().messages().empty());

    WorkbookReader reader;
    ASSERT_TRUE(reader.open(file)) << reader.errorDetail().toStdString();
    EXPECT_EQ(reader.worksheetName(1), u"课表"_s);
    ASSERT_TRUE(reader.selectWorksheet(1));
    EXPECT_EQ(reader.text(1, column(P, 6, 1)), u"星期六"_s);
    EXPECT_EQ(reader.text(2, column(P, 5, P)), QString::number(P));
    EXPECT_EQ(reader.text(15, 1), u"12"_s);
    // column(7, 4, 6) = 3 + 21 + 5 = 29.
    EXPECT_EQ(reader.text(15, column(P, 4, 6)), sampleLesson(12, 6, 4));
    EXPECT_EQ(reader.lastRow(), 15);
    EXPECT_EQ(reader.lastColumn(), column(P, 6, P));
    // The master workbook carries no page breaks.
    EXPECT_TRUE(test::inspectXlsx(file).pageBreaks.empty());
}

} // namespace
} // namespace corvex
