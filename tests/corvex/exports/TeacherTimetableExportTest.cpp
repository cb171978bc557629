/*
 * Checks the 老师课表 sheet and its .xlsx export: a header line, then for each teacher a block of a
 * name line with the weekday header, one line per period with its number and lessons, and a blank
 * line. The placed and planned counts sit in column A of period rows 2 and 3. The tests also check
 * the medium frame lines around each block, a page break before every block that starts a new
 * page, and the written file read back cell by cell. teachers() makes the test data and rowTexts
 * reads columns A to H of a row.
 */
#include "ExportSchool.h"
#include "SheetTestSupport.h"

#include "spreadsheet/WorkbookReader.h"
#include "views/TeacherTimetableExport.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::ExportSchool;

const QStringList kHeader = {u"课节"_s,   u"星期一"_s, u"星期二"_s, u"星期三"_s,
                             u"星期四"_s, u"星期五"_s, u"星期六"_s};

// Teacher t gets placed count 10 + t, planned count 20 + t, a lesson naming 初一t at period 1 on
// Monday and one at period 2 on day 6; keys are (period, day).
std::vector<ExportSchool::Teacher> teachers(int count)
{
    std::vector<ExportSchool::Teacher> list;
    for (int t = 1; t <= count; ++t)
        list.push_back({u"老师%1"_s.arg(t),
                        QString::number(10 + t),
                        QString::number(20 + t),
                        {{{1, 1}, u"初一%1 语文"_s.arg(t)}, {{2, 6}, u"初二1 数学"_s}}});
    return list;
}

QStringList rowTexts(const WorkbookWriter& sheet, int row)
{
    QStringList out;
    // Columns A to H: name or count, period number, then six days.
    for (int c = 1; c <= 8; ++c)
        out << sheet.text(row, c);
    return out;
}

// Six days, four periods: a block is 1 + 4 + 1 = 6 lines, so teacher 1 takes rows 2–7 and teacher
// 2 rows 8–13. Teacher 1's day-6 lesson lands in column H of row 4. The five leftover rows add
// nothing after row 13.
TEST(TeacherTimetableExportTest, WritesOneBlockPerTeacherWithCountsAndABlankLine)
{
    ExportSchool school(6, 4);
    school.teacherTimetables(teachers(2), 5);
    const WorkbookWriter sheet =
        buildTeacherTimetableSheet(school.db(), school.session().params(), 3);

    EXPECT_EQ(sheet.sheetName(), u"老师课表"_s);
    EXPECT_EQ(rowTexts(sheet, 1), QStringList{u"姓名"_s} + kHeader);
    EXPECT_EQ(rowTexts(sheet, 2), QStringList{u"老师1"_s} + kHeader);
    EXPECT_EQ(rowTexts(sheet, 3),
              (QStringList{QString(), u"1"_s, u"初一1 语文"_s} + QStringList(5, QString())));
    // The period number is a number, while the count on the next line is text.
    EXPECT_TRUE(sheet.isNumber(3, 2));
    // The placed and planned counts stand in period rows 2 and 3.
    EXPECT_EQ(rowTexts(sheet, 4), (QStringList{u"11"_s, u"2"_s} + QStringList(5, QString()) +
                                   QStringList{u"初二1 数学"_s}));
    EXPECT_FALSE(sheet.isNumber(4, 1));
    EXPECT_EQ(rowTexts(sheet, 5), (QStringList{u"21"_s, u"3"_s} + QStringList(6, QString())));
    EXPECT_EQ(rowTexts(sheet, 6), (QStringList{QString(), u"4"_s} + QStringList(6, QString())));
    EXPECT_EQ(rowTexts(sheet, 7), QStringList(8, QString()));
    EXPECT_EQ(rowTexts(sheet, 8), QStringList{u"老师2"_s} + kHeader);
    EXPECT_EQ(sheet.text(9, 3), u"初一2 语文"_s);
    EXPECT_EQ(sheet.text(12, 2), u"4"_s);
    // The empty block closing the table and the rows left over after it
    // are no teacher's timetable.
    EXPECT_EQ(sheet.lastRow(), 13); // the last teacher's blank line is framed
    EXPECT_EQ(rowTexts(sheet, 13), QStringList(8, QString()));
    EXPECT_TRUE(sheet.pageBreaks().empty());
}

// With P = 7 each block is 9 lines, so the headers stand at rows 2, 11 and 20. Six a page gives no
// breaks, and each frame is checked both in the writer and in the saved file.
TEST(TeacherTimetableExportTest, MediumLinesFrameEveryBlock)
{
    const int P = 7;
    ExportSchool school(5, P);
    school.teacherTimetables(teachers(3));
    const WorkbookWriter sheet =
        buildTeacherTimetableSheet(school.db(), school.session().params(), 6);
    const QString file = school.folder() + u"/老师课表.xlsx"_s;
    ASSERT_TRUE(exportTeacherTimetables(school.session(), file, 6));
    const auto layout = test::inspectXlsx(file);
    ASSERT_TRUE(layout.ok) << layout.error.toStdString();

    const auto M = BorderWeight::Medium;
    const auto N = BorderWeight::None;
    for (int block = 0; block < 3; ++block) {
        const int header = 2 + block * (P + 2);
        for (int row = header; row <= header + P + 1; ++row) {
            for (int col = 1; col <= 9; ++col) {
                SCOPED_TRACE(testing::Message()
                             << "block " << block + 1 << " row " << row << " column " << col);
                // Right edges from the header to the last period, columns A to
                // H; top edges from the header to the blank line, B to H.
                const bool right = row <= header + P && col <= 8;
                const bool top = col >= 2 && col <= 8;
                const CellBorders expected{N, right ? M : N, top ? M : N, N};
                EXPECT_EQ(sheet.borders(row, col), expected);
                EXPECT_EQ(layout.bordersAt(row, col), expected);
            }
        }
    }
    EXPECT_EQ(layout.bordersAt(1, 2), CellBorders{});
    // Per block, (P + 1) rows × 8 columns carry a right edge and 7 cells of the blank line a top
    // edge: 3 × (64 + 7) = 213 bordered cells.
    EXPECT_EQ(layout.borders.size(), 3 * ((P + 1) * 8 + 7));
}

// With five periods the block ends at row 8. The six-period frame therefore puts a right edge on
// A8, right and top edges on D8, and a top edge on D9, while A9 stays bare because the top edges
// start at B.
TEST(TeacherTimetableExportTest, FirstFrameOfSixPeriodsIsDrawnWhateverTheDay)
{
    // The header's frame of "A2:H8" and "B2:H9" is drawn before the blocks,
    // for a block of six periods; with five periods it reaches the blank
    // line after the first teacher.
    ExportSchool school(5, 5);
    school.teacherTimetables(teachers(1));
    const WorkbookWriter sheet =
        buildTeacherTimetableSheet(school.db(), school.session().params(), 3);
    const auto M = BorderWeight::Medium;
    const auto N = BorderWeight::None;
    EXPECT_EQ(sheet.borders(8, 1), (CellBorders{N, M, N, N}));
    EXPECT_EQ(sheet.borders(8, 4), (CellBorders{N, M, M, N}));
    EXPECT_EQ(sheet.borders(9, 4), (CellBorders{N, N, M, N}));
    EXPECT_EQ(sheet.borders(9, 1), CellBorders{});
}

// Each case starts from a fresh school, so no block from an earlier case is left in the table.
TEST(TeacherTimetableExportTest, PageBreakComesBeforeEveryTeachersPerPagePlusOneThBlock)
{
    struct Case {
        const char* name;
        int teachers;
        int perPage;
        std::vector<int> breaks;
    };
    // Two periods: a block is a header line, two period lines and a blank
    // line; a break adds one more line above the next header.
    const Case cases[] = {
        {"three a page", 5, 3, {14}},
        {"three a page, seven teachers", 7, 3, {14, 27}},
        {"one a page", 3, 1, {6, 11}},
        {"a page holds them all", 6, 6, {}},
        {"below one means no breaks", 4, 0, {}},
    };
    // Five teachers three a page: blocks on rows 2–13, a break line at 14, teacher 4 at 15; with
    // seven teachers, teachers 4–6 take 15–26, a break at 27, then teacher 7. One a page gives 6
    // and 11.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExportSchool school(5, 2);
        school.teacherTimetables(teachers(c.teachers));
        const WorkbookWriter sheet =
            buildTeacherTimetableSheet(school.db(), school.session().params(), c.perPage);
        EXPECT_EQ(sheet.pageBreaks(), c.breaks);
        // The first block after a break is teacher 1 + perPage; the cases without breaks never
        // enter the loop.
        int block = 1 + c.perPage;
        for (int row : c.breaks) {
            EXPECT_EQ(sheet.text(row, 1), QString());
            EXPECT_EQ(sheet.text(row + 1, 1), u"老师%1"_s.arg(block));
            block += c.perPage;
        }
    }
}

// Nine-line blocks three a page: rows 2–28, a break at 29, teachers 4–6 on rows 30–56, a break at
// 57.
TEST(TeacherTimetableExportTest, ExportedWorkbookReadsBackWithPageBreaks)
{
    ExportSchool school(5, 7);
    school.teacherTimetables(teachers(7), 20);
    const QString file = school.folder() + u"/老师课表.xlsx"_s;
    ASSERT_TRUE(exportTeacherTimetables(school.session(), file, 3));
    EXPECT_TRUE(school.prompter().messages().empty());

    const WorkbookWriter expected =
        buildTeacherTimetableSheet(school.db(), school.session().params(), 3);
    WorkbookReader reader;
    ASSERT_TRUE(reader.open(file)) << reader.errorDetail().toStdString();
    EXPECT_EQ(reader.worksheetName(1), u"老师课表"_s);
    ASSERT_TRUE(reader.selectWorksheet(1));
    for (int row = 1; row <= expected.lastRow() + 2; ++row)
        for (int column = 1; column <= 9; ++column)
            ASSERT_EQ(reader.text(row, column), expected.text(row, column))
                << "row " << row << " column " << column;
    // Blocks of nine lines: the fourth teacher starts a page after line 29.
    EXPECT_EQ(reader.text(30, 1), u"老师4"_s);
    const auto layout = test::inspectXlsx(file);
    EXPECT_EQ(layout.pageBreaks, (std::vector<int>{29, 57}));
}

// With no teacher rows seeded, only the header line is written and row 2 stays empty.
TEST(TeacherTimetableExportTest, EmptyTableGivesTheHeaderLineOnly)
{
    ExportSchool school(5, 7);
    const WorkbookWriter sheet =
        buildTeacherTimetableSheet(school.db(), school.session().params(), 3);
    EXPECT_EQ(rowTexts(sheet, 1), QStringList{u"姓名"_s} + kHeader);
    EXPECT_EQ(rowTexts(sheet, 2), QStringList(8, QString()));
    EXPECT_TRUE(sheet.pageBreaks().empty());
}

} // namespace
} // namespace corvex
