// The five imports of "采集信息": the layouts they read, what they write
// and keep, the files and layouts they refuse, the progress marks.
#include "SchoolFixture.h"
#include "SheetTestSupport.h"

#include "entry/Imports.h"
#include "spreadsheet/WorkbookWriter.h"
#include "store/Backups.h"
#include "store/GlobalParams.h"
#include "store/Query.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"
#include "texts/SpreadsheetTexts.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

using Rows = std::vector<QStringList>; // a sheet, row by row from row 1

/// A sheet's rows as comma-separated text (no field needs quotes here).
QString csvText(const Rows& rows)
{
    // Joins each row's cells with commas and ends every line, the last one included, with CR LF.
    QStringList lines;
    for (const QStringList& r : rows)
        lines << r.join(u',');
    return lines.join(u"\r\n"_s) + u"\r\n"_s;
}

void writeBytes(const QString& path, const QByteArray& bytes)
{
    // ASSERT_TRUE in a void helper only returns from the helper, so after a failed open nothing is
    // written and the calling test fails later on its own checks.
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

/// A workbook of one sheet per entry; cells that read as whole numbers are
/// written as number cells, as a spreadsheet program stores them.
void writeXlsx(const QString& path, const std::vector<Rows>& sheets)
{
    // All writers are created up front so the pointers pushed into list stay valid; growing the
    // vector one writer at a time could move them.
    std::vector<WorkbookWriter> writers(sheets.size());
    std::vector<const WorkbookWriter*> list;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        // Sheets are named 表1, 表2 and so on, in the order given.
        writers[s].setSheetName(u"表%1"_s.arg(s + 1));
        for (std::size_t r = 0; r < sheets[s].size(); ++r) {
            for (qsizetype c = 0; c < sheets[s][r].size(); ++c) {
                const QString& text = sheets[s][r][c];
                bool number = false;
                // toInt accepts only whole numbers, so "104" becomes a number cell while "2.5",
                // "两节" and empty strings are written as text.
                const int value = text.toInt(&number);
                const int row = static_cast<int>(r) + 1;
                const int column = static_cast<int>(c) + 1;
                if (number)
                    writers[s].setNumber(row, column, value);
                else
                    writers[s].setText(row, column, text);
            }
        }
        list.push_back(&writers[s]);
    }
    QString error;
    ASSERT_TRUE(WorkbookWriter::saveWorkbook(path, list, &error)) << error.toStdString();
}

class ImportsTest : public ::testing::Test
{
protected:
    // Writes the rows as a UTF-8 text file in the temporary directory and returns its path; a
    // second call with the same name overwrites the file.
    QString csv(const Rows& rows, const QString& name = u"sheet.csv"_s)
    {
        const QString path = dir.filePath(name);
        writeBytes(path, csvText(rows).toUtf8());
        return path;
    }
    QString xlsx(const std::vector<Rows>& sheets, const QString& name = u"book.xlsx"_s)
    {
        const QString path = dir.filePath(name);
        writeXlsx(path, sheets);
        return path;
    }
    ImportResult run(ImportKind kind, const QString& path)
    {
        return importWorkbook(school.session(), kind, path);
    }
    QStringList column(const QString& table, const QString& field, int rows)
    {
        // Only the first rows are compared, so rows past those an import writes do not enter the
        // check.
        return test::columnTexts(school.db(), table, field).mid(0, rows);
    }
    /// Cuts a table to its first n rows (a table with no free rows left).
    void keepRows(const QString& table, int n)
    {
        // Deletes every row but the first n in rowid order, so an import that writes more than n
        // rows has to append.
        Query(school.db(), u"delete from %1 where rowid not in (select rowid from %1 order by "
                           u"rowid limit %2)"_s.arg(table)
                               .arg(n))
            .exec();
    }
    void setText(const QString& table, int row, const QString& field, const QString& value)
    {
        Table t(school.db(), table);
        t.goToRow(row);
        t.setText(field, value);
        t.post();
    }

    QTemporaryDir dir;
    SchoolFixture school{5, 7, 1};
};

// ---- subjects

TEST_F(ImportsTest, SubjectsAreReadFromTheFirstRowFromColumnThree)
{
    // Cells are trimmed, as " 语文 " shows, the headings 年级 and 班级 are skipped wherever they stand,
    // and anything after 结束, such as 英语, is never read.
    struct Case {
        const char* name;
        Rows sheet;
        QStringList subjects; // the first rows of 科目节限 afterwards
    } cases[] = {
        {"a list closed by 结束",
         {{u"年级"_s, u"班级"_s, u"语文"_s, u"数学"_s, u"结束"_s, u"英语"_s}},
         {u"语文"_s, u"数学"_s, u"旧3"_s}},
        {"headings are skipped wherever they are",
         {{u""_s, u""_s, u"年级"_s, u"语文"_s, u"班级"_s, u"数学"_s, u"结束"_s}},
         {u"语文"_s, u"数学"_s, u"旧3"_s}},
        // The empty subject ends the subject list for every other window.
        {"an empty cell before 结束 is an empty subject",
         {{u"年级"_s, u"班级"_s, u"语文"_s, u""_s, u"数学"_s, u"结束"_s}},
         {u"语文"_s, u""_s, u"数学"_s}},
        {"without 结束 the list ends at the last filled cell",
         {{u"年级"_s, u"班级"_s, u" 语文 "_s, u"数学"_s}},
         {u"语文"_s, u"数学"_s, u"旧3"_s}},
    };
    // Each case gets its own fresh fixture, so rows written by one case cannot leak into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture fresh(5, 7, 1);
        Table t(fresh.db(), u"科目节限"_s);
        // Row 3 holds 旧3 before each import, so an expected third entry of 旧3 shows that a
        // two-subject list leaves later rows alone.
        t.goToRow(3);
        t.setText(u"科目"_s, u"旧3"_s);
        t.post();
        const QString path = csv(c.sheet);
        const ImportResult r = importWorkbook(fresh.session(), ImportKind::Subjects, path);
        ASSERT_TRUE(r.done()) << r.message.toStdString();
        EXPECT_EQ(test::columnTexts(fresh.db(), u"科目节限"_s, u"科目"_s).mid(0, 3), c.subjects);
    }
}

TEST_F(ImportsTest, SubjectsPastTheTablesEndAreAppendedWithTheirNumbers)
{
    // With only two rows left, subjects 3 and 4 must be appended, and their 编号 cells get their
    // positions 3 and 4.
    keepRows(u"科目节限"_s, 2);
    const ImportResult r =
        run(ImportKind::Subjects,
            csv({{u"年级"_s, u"班级"_s, u"语文"_s, u"数学"_s, u"英语"_s, u"物理"_s, u"结束"_s}}));
    ASSERT_TRUE(r.done());
    // r.rows counts every subject row written, overwritten or appended: here 2 plus 2.
    EXPECT_EQ(r.rows, 4);
    EXPECT_EQ(column(u"科目节限"_s, u"科目"_s, 10),
              (QStringList{u"语文"_s, u"数学"_s, u"英语"_s, u"物理"_s}));
    EXPECT_EQ(column(u"科目节限"_s, u"编号"_s, 10), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
}

// ---- grades

TEST_F(ImportsTest, GradesCountAClassForTheNameAndOneForEachEmptyCellBelowIt)
{
    // In the first case, 初一 plus the two empty cells below it makes 3 classes, and 初二, directly
    // followed by 结束, makes 1. The class count is therefore 4, and the row after the list gets an
    // empty name and 0 classes. In the second case the heading 班级 is skipped, giving 初一 2 classes,
    // and 初三 after 结束 is never read.
    struct Case {
        const char* name;
        Rows sheet;
        QStringList grades;
        QStringList classes;
        int classCount; // xinxi row 3 甲
    } cases[] = {
        {"a name and two empty cells give three classes",
         {{u"年级"_s}, {u"初一"_s}, {u""_s}, {u""_s}, {u"初二"_s}, {u"结束"_s}},
         {u"初一"_s, u"初二"_s, u""_s},
         {u"3"_s, u"1"_s, u"0"_s},
         4},
        {"a heading cell is neither grade nor class",
         {{u""_s}, {u"年级"_s}, {u"初一"_s}, {u""_s}, {u"班级"_s}, {u"结束"_s}, {u"初三"_s}},
         {u"初一"_s, u""_s},
         {u"2"_s, u"0"_s},
         2},
        {"empty cells before the first grade count for nothing",
         {{u"年级"_s}, {u""_s}, {u""_s}, {u"高一"_s}, {u""_s}, {u"结束"_s}},
         {u"高一"_s, u""_s},
         {u"2"_s, u"0"_s},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture fresh(5, 7, 1);
        const ImportResult r = importWorkbook(fresh.session(), ImportKind::Grades, csv(c.sheet));
        ASSERT_TRUE(r.done()) << r.message.toStdString();
        const auto n = c.grades.size();
        EXPECT_EQ(test::columnTexts(fresh.db(), u"科目"_s, u"年级"_s).mid(0, n), c.grades);
        EXPECT_EQ(test::columnTexts(fresh.db(), u"科目"_s, u"班数"_s).mid(0, n), c.classes);
        EXPECT_EQ(readSetting(fresh.db(), Setting::ClassCount).toInt(), c.classCount);
    }
}

TEST_F(ImportsTest, GradesAfterTheLastOneWrittenStayAndTheTableGrowsWhenFull)
{
    // Each grade gets a weekly code in 周1, so the test can show that an import replaces names and
    // class counts but keeps the codes.
    school.grade(1, u"旧一"_s, 2, {104});
    school.grade(2, u"旧二"_s, 3, {5});
    school.grade(3, u"旧三"_s, 4, {6});
    // With three rows, the first import fits, while the second has to append a fourth row.
    keepRows(u"科目"_s, 3);
    ASSERT_TRUE(
        run(ImportKind::Grades, csv({{u"年级"_s}, {u"初一"_s}, {u"初二"_s}, {u""_s}, {u"结束"_s}}))
            .done());
    EXPECT_EQ(column(u"科目"_s, u"年级"_s, 5), (QStringList{u"初一"_s, u"初二"_s, u"旧三"_s}));
    EXPECT_EQ(column(u"科目"_s, u"周1"_s, 5), (QStringList{u"104"_s, u"5"_s, u"6"_s}))
        << "the weekly codes of a grade row stay";
    // 初一 alone is 1 class and 初二 with the empty cell below it is 2; 旧三, past the imported list,
    // keeps its 4, giving 7.
    EXPECT_EQ(readSetting(school.db(), Setting::ClassCount).toInt(), 1 + 2 + 4);

    ASSERT_TRUE(run(ImportKind::Grades,
                    csv({{u"年级"_s}, {u"一"_s}, {u"二"_s}, {u"三"_s}, {u"四"_s}, {u"结束"_s}}))
                    .done());
    EXPECT_EQ(column(u"科目"_s, u"年级"_s, 5), (QStringList{u"一"_s, u"二"_s, u"三"_s, u"四"_s}));
    // The appended fourth row starts with 0 in 周1, while the older rows keep their codes.
    EXPECT_EQ(column(u"科目"_s, u"周1"_s, 5), (QStringList{u"104"_s, u"5"_s, u"6"_s, u"0"_s}));
}

// ---- weekly hours

TEST_F(ImportsTest, WeeklyHoursComeFromTheSecondSheetAndOnlyWholeNumbersOtherThanZeroCount)
{
    // Grades 1 to 3 get codes 1 to 9 in 周1 to 周3, so a cell left unchanged shows which value was
    // rejected.
    school.grade(1, u"初一"_s, 2, {1, 2, 3});
    school.grade(2, u"初二"_s, 2, {4, 5, 6});
    school.grade(3, u"初三"_s, 2, {7, 8, 9});
    // Column 3 feeds 周1, column 4 feeds 周2 and column 5 feeds 周3. Row 2 writes 104 to grade 1,
    // while 0 and 两节 leave 2 and 3. Row 3 skips the empty cell, rejects 2.5 and writes 1005, and
    // its 99 lies past 结束. Row 4's 结束 ends the rows, so grade 3 keeps 7, 8 and 9.
    const Rows hours = {
        {u"年级"_s, u"班数"_s, u"语文"_s, u"数学"_s, u"英语"_s, u"结束"_s},
        // Names are not compared: the rows go to the grades in order.
        {u"别的"_s, u""_s, u"104"_s, u"0"_s, u"两节"_s},
        {u"初二"_s, u""_s, u""_s, u"2.5"_s, u"1005"_s, u"99"_s},
        {u"结束"_s, u""_s, u"11"_s},
    };
    // A workbook read for weekly hours uses its second sheet, so this first sheet must be ignored;
    // the text file has only the one sheet, which is read.
    const Rows decoy = {{u"年级"_s, u"班级"_s, u"物理"_s, u"结束"_s}, {u"x"_s, u"1"_s, u"3"_s}};
    for (const QString& path : {xlsx({decoy, hours}), csv(hours)}) {
        SCOPED_TRACE(path.toStdString());
        const ImportResult r = run(ImportKind::WeeklyHours, path);
        ASSERT_TRUE(r.done()) << r.message.toStdString();
        // The counts match the two grade rows read and the two codes written, 104 and 1005.
        EXPECT_EQ(r.rows, 2);
        EXPECT_EQ(r.items, 2);
        EXPECT_EQ(column(u"科目"_s, u"周1"_s, 3), (QStringList{u"104"_s, u"4"_s, u"7"_s}));
        EXPECT_EQ(column(u"科目"_s, u"周2"_s, 3), (QStringList{u"2"_s, u"5"_s, u"8"_s}));
        EXPECT_EQ(column(u"科目"_s, u"周3"_s, 3), (QStringList{u"3"_s, u"1005"_s, u"9"_s}));
        EXPECT_EQ(column(u"科目"_s, u"周4"_s, 3), (QStringList{u"0"_s, u"0"_s, u"0"_s}))
            << "past 结束";
    }
}

// ---- teaching assignments

TEST_F(ImportsTest, AssignmentsTakeTheGradeOfClassOneAndATeacherPerFilledCell)
{
    // An existing assignment with a partner, and a table cut to four rows with a name in row 4,
    // show which rows and columns the import overwrites.
    school.assignments({{u"旧"_s, u"化学"_s, u"初九"_s, 9, 9, 5, u"伙伴"_s, 3}});
    keepRows(u"老师表"_s, 4);
    setText(u"老师表"_s, 4, u"姓名"_s, u"留下"_s);
    // The second 班级 heading in column 4 is skipped, so its x is no teacher, and 结束 in column 6
    // keeps 英语 out. Row 3 has no grade, so it stays under 初一 as class 2. The empty row adds
    // nothing, and 结束 ends the sheet, so 初三 is never read. The five teachers overwrite the four
    // rows and append a fifth.
    const Rows sheet = {
        {u"年级"_s, u"班级"_s, u"语文"_s, u"班级"_s, u"数学"_s, u"结束"_s, u"英语"_s},
        {u"初一"_s, u"1"_s, u"王芳"_s, u"x"_s, u"赵磊"_s, u""_s, u"不读"_s},
        {u""_s, u"2"_s, u""_s, u""_s, u"黄涛"_s},
        {u""_s, u""_s, u""_s, u""_s, u""_s},
        {u"初二"_s, u"1"_s, u"张丽"_s, u""_s, u"周强"_s},
        {u"结束"_s},
        {u"初三"_s, u"1"_s, u"不读"_s},
    };
    const ImportResult r = run(ImportKind::Assignments, csv(sheet));
    ASSERT_TRUE(r.done()) << r.message.toStdString();
    EXPECT_EQ(r.rows, 5);
    EXPECT_EQ(column(u"老师表"_s, u"姓名"_s, 9),
              (QStringList{u"王芳"_s, u"赵磊"_s, u"黄涛"_s, u"张丽"_s, u"周强"_s}))
        << "the fourth row is overwritten, the fifth appended";
    EXPECT_EQ(column(u"老师表"_s, u"科目"_s, 9),
              (QStringList{u"语文"_s, u"数学"_s, u"数学"_s, u"语文"_s, u"数学"_s}));
    EXPECT_EQ(column(u"老师表"_s, u"年级"_s, 9),
              (QStringList{u"初一"_s, u"初一"_s, u"初一"_s, u"初二"_s, u"初二"_s}));
    EXPECT_EQ(column(u"老师表"_s, u"班"_s, 9),
              (QStringList{u"1"_s, u"1"_s, u"2"_s, u"1"_s, u"1"_s}));
    // Each written row gets 0 in 每周信息.
    EXPECT_EQ(column(u"老师表"_s, u"每周信息"_s, 9),
              (QStringList{u"0"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    // Only the five columns are written: the partner of the first row stays.
    EXPECT_EQ(column(u"老师表"_s, u"合作老师"_s, 1), QStringList{u"伙伴"_s});
}

// ---- teacher names

TEST_F(ImportsTest, NamesAreAddedOnceEachWithTheirSubject)
{
    // Lists the rows that hold a name, as name:subject, skipping empty names.
    const auto listed = [this] {
        QStringList out;
        Table t(school.db(), u"教师姓名"_s);
        for (t.first(); !t.eof(); t.next())
            if (!t.text(u"姓名"_s).isEmpty())
                out << t.text(u"姓名"_s) + u':' + t.text(u"科目"_s);
        return out;
    };
    // Row 1 stays free, while row 2 already holds 王芳 teaching 语文.
    keepRows(u"教师姓名"_s, 2);
    setText(u"教师姓名"_s, 2, u"姓名"_s, u"王芳"_s);
    setText(u"教师姓名"_s, 2, u"科目"_s, u"语文"_s);
    // 赵磊 takes the free row 1 and the nameless row is skipped. 王芳 is already listed, so neither a
    // new row nor her 英语 is written. The second 赵磊 is a duplicate. 李静 is appended with an empty
    // subject, and 结束 ends the list, so 不读 is never read.
    const Rows sheet = {{u"姓名"_s, u"科目"_s}, {u"赵磊"_s, u"数学"_s}, {u""_s, u"英语"_s},
                        {u"王芳"_s, u"英语"_s}, {u"赵磊"_s, u"体育"_s}, {u"李静"_s, u""_s},
                        {u"结束"_s, u""_s},     {u"不读"_s, u"语文"_s}};
    const ImportResult r = run(ImportKind::TeacherNames, csv(sheet));
    ASSERT_TRUE(r.done()) << r.message.toStdString();
    EXPECT_EQ(r.items, 3);
    EXPECT_EQ(r.rows, 2);
    EXPECT_EQ(listed(), (QStringList{u"赵磊:数学"_s, u"王芳:语文"_s, u"李静:"_s}))
        << "the free first row is taken, then a row appended";
}

// ---- text files

TEST_F(ImportsTest, CommaSeparatedTextIsReadInUtf8AndInGbk)
{
    // The quoted field holds a comma that must stay inside the subject name, and 结束 ends the list
    // after two subjects.
    const QString text = u"年级,班级,语文,\"数学, 一\",结束\r\n"_s;
    QStringEncoder gbk("GBK");
    // The test needs a GBK encoder and stops here if Qt offers none.
    ASSERT_TRUE(gbk.isValid());
    // Three encodings of the same text, and each must read to the same two subjects; the
    // byte-order mark must not become part of the first cell.
    struct Case {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"UTF-8", text.toUtf8()},
        {"UTF-8 with a byte-order mark", QByteArray("\xEF\xBB\xBF") + text.toUtf8()},
        {"GBK", gbk.encode(text)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, so only its own bytes are read.
        const QString path = dir.filePath(u"s.csv"_s);
        writeBytes(path, c.bytes);
        ASSERT_TRUE(run(ImportKind::Subjects, path).done());
        EXPECT_EQ(column(u"科目节限"_s, u"科目"_s, 2), (QStringList{u"语文"_s, u"数学, 一"_s}));
    }
}

// ---- workbooks another office suite wrote

TEST_F(ImportsTest, WorkbooksOfAnotherSuiteAreReadAsTheirLayoutsSay)
{
    // CORVEX_SHEET_DATA is the build-time directory of the workbooks another suite wrote.
    const QDir data(QStringLiteral(CORVEX_SHEET_DATA));
    // A legacy workbook: the grades on its first sheet, the hours on its second.
    ASSERT_TRUE(run(ImportKind::Grades, data.filePath(u"grades-and-hours.xls"_s)).done());
    EXPECT_EQ(column(u"科目"_s, u"年级"_s, 3), (QStringList{u"初一"_s, u"初二"_s, u""_s}));
    EXPECT_EQ(column(u"科目"_s, u"班数"_s, 3), (QStringList{u"3"_s, u"2"_s, u"0"_s}));
    // The same legacy file, read as weekly hours, is taken from its second sheet.
    ASSERT_TRUE(run(ImportKind::WeeklyHours, data.filePath(u"grades-and-hours.xls"_s)).done());
    EXPECT_EQ(column(u"科目"_s, u"周1"_s, 2), (QStringList{u"1005"_s, u"6"_s}));
    EXPECT_EQ(column(u"科目"_s, u"周2"_s, 2), (QStringList{u"4"_s, u"1021"_s}));

    // The same plan as .xlsx and as .csv (with a quoted name holding a comma).
    for (const QString& file : {u"assignments.xlsx"_s, u"assignments.csv"_s}) {
        SCOPED_TRACE(file.toStdString());
        const ImportResult r = run(ImportKind::Assignments, data.filePath(file));
        ASSERT_TRUE(r.done()) << r.message.toStdString();
        // The .csv holds Smith, J. in quotes, so the comma is kept, and the name 2.5 stays text.
        EXPECT_EQ(r.rows, 12);
        EXPECT_EQ(
            column(u"老师表"_s, u"姓名"_s, 12),
            (QStringList{u"张三"_s, u"李四"_s, u"王五"_s, u"张三"_s, u"赵六"_s, u"王五"_s,
                         u"钱七"_s, u"孙八"_s, u"Smith, J."_s, u"钱七"_s, u"孙八"_s, u"2.5"_s}));
        // Rows 6 to 8 span the change from 初一 to 初二.
        EXPECT_EQ(column(u"老师表"_s, u"年级"_s, 12).mid(5, 3),
                  (QStringList{u"初一"_s, u"初二"_s, u"初二"_s}));
        EXPECT_EQ(column(u"老师表"_s, u"科目"_s, 3),
                  (QStringList{u"语文"_s, u"数学"_s, u"英语"_s}));
    }
}

// ---- refusals

TEST_F(ImportsTest, AFaultyFileIsRefusedWithItsPlaceAndChangesNothing)
{
    // A grade of 4 classes gives class numbers a range to be checked against, and the tables a
    // state to compare before and after each refusal.
    school.grade(1, u"初一"_s, 4, {5});
    const QString sheetName = u"sheet"_s; // a text file's sheet is named after it
    const auto place = [&](int row, int column, const QString& cell) {
        return texts::importCellPlace.arg(sheetName).arg(row).arg(column).arg(cell);
    };
    // Bytes of a valid one-sheet workbook, cut in half below for the truncated case; good.xlsx
    // also stays on disk for the weekly-hours case.
    QByteArray xlsxBytes;
    {
        const QString good = xlsx({{{u"年级"_s, u"班级"_s, u"语文"_s, u"结束"_s}}}, u"good.xlsx"_s);
        QFile f(good);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        xlsxBytes = f.readAll();
    }
    // A fixed byte pattern that is the same on every run and is not a workbook.
    QByteArray noise(4096, '\0');
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919 + 13) % 251);
    // Workbooks whose one worksheet "a" is damaged: the sheet list reads,
    // the cells do not.
    const auto handMade = [&](const QByteArray& rows) {
        // The file is removed first because both damaged workbooks are built at this one path, and
        // the bytes are read back so each case writes its own copy.
        const QString path = dir.filePath(u"hand-made.xlsx"_s);
        QFile::remove(path);
        test::writeZip(path,
                       {{u"xl/workbook.xml"_s,
                         "<workbook><sheets><sheet name=\"a\" sheetId=\"1\"/></sheets></workbook>"},
                        {u"xl/worksheets/sheet1.xml"_s,
                         "<worksheet><sheetData>" + rows + "</sheetData></worksheet>"}});
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // One cell nested 80,000 elements deep, which must be refused as a damaged sheet.
    const QByteArray deepCell =
        handMade("<row r=\"1\"><c r=\"C1\"><v>" + QByteArray("<a>").repeated(80000) +
                 QByteArray("</a>").repeated(80000) + "</v></c></row>");
    // C0 names row zero, while sheet rows are numbered from 1.
    const QByteArray badAddress = handMade("<row r=\"1\"><c r=\"C0\" t=\"inlineStr\"><is><t>语文"
                                           "</t></is></c></row>");
    // The detail is filled with an empty string and the last character dropped, so the result is a
    // prefix of the real message whatever detail the reader reports.
    const auto sheetDamaged = [&](const QString& file) {
        // The message up to the technical detail, which follows in brackets.
        return texts::importSheetDamaged.arg(dir.filePath(file))
            .arg(1)
            .arg(u"a"_s, QString())
            .chopped(1);
    };

    // Each case gives either the whole expected message or, where a technical part varies, its
    // start. Cases with no bytes rely on the file being absent, or on good.xlsx left by an earlier
    // step. The 300 empty lines under 初一 make a grade of 301 classes.
    struct Case {
        const char* name;
        ImportKind kind;
        QString file;
        QByteArray bytes; // written to the file unless empty
        QString message;  // the whole message; empty: checked by `start`
        QString start;
    } cases[] = {
        {"a class number that is text",
         ImportKind::Assignments,
         u"sheet.csv"_s,
         csvText({{u"年级"_s, u"班级"_s, u"语文"_s, u"结束"_s},
                  {u"初一"_s, u"1"_s, u"王芳"_s},
                  {u""_s, u"二"_s, u"李静"_s}})
             .toUtf8(),
         texts::importClassNotNumber.arg(place(3, 2, u"B3"_s), u"二"_s),
         {}},
        {"a class number out of range",
         ImportKind::Assignments,
         u"sheet.csv"_s,
         csvText({{u"年级"_s, u"班级"_s, u"语文"_s}, {u"初一"_s, u"0"_s, u"王芳"_s}}).toUtf8(),
         texts::importClassOutOfRange.arg(place(2, 2, u"B2"_s), u"0"_s),
         {}},
        {"a teacher before any grade",
         ImportKind::Assignments,
         u"sheet.csv"_s,
         csvText({{u"年级"_s, u"班级"_s, u"语文"_s}, {u""_s, u"2"_s, u"王芳"_s}}).toUtf8(),
         texts::importTeacherWithoutGrade.arg(place(2, 3, u"C2"_s), u"王芳"_s),
         {}},
        {"a teacher under no subject",
         ImportKind::Assignments,
         u"sheet.csv"_s,
         csvText({{u"年级"_s, u"班级"_s, u"语文"_s, u""_s, u"结束"_s},
                  {u"初一"_s, u"1"_s, u"王芳"_s, u"李静"_s}})
             .toUtf8(),
         texts::importTeacherWithoutSubject.arg(place(2, 4, u"D2"_s), u"李静"_s),
         {}},
        {"grades without 结束",
         ImportKind::Grades,
         u"sheet.csv"_s,
         csvText({{u"年级"_s}, {u"初一"_s}, {u""_s}}).toUtf8(),
         texts::importGradesNoEnd.arg(sheetName),
         {}},
        {"a grade of more classes than a school holds",
         ImportKind::Grades,
         u"sheet.csv"_s,
         (u"年级\n初一\n"_s + u"\n"_s.repeated(300) + u"结束\n"_s).toUtf8(),
         texts::importGradeTooLarge.arg(sheetName, u"初一"_s).arg(301),
         {}},
        {"a weekly code of five digits",
         ImportKind::WeeklyHours,
         u"sheet.csv"_s,
         csvText({{u"年级"_s, u""_s, u"语文"_s}, {u"初一"_s, u""_s, u"12345"_s}}).toUtf8(),
         texts::importCodeOutOfRange.arg(place(2, 3, u"C2"_s), u"12345"_s),
         {}},
        {"more grade rows than the grades table has",
         ImportKind::WeeklyHours,
         u"sheet.csv"_s,
         (u"年级,,语文\n"_s + u"x,,1\n"_s.repeated(25)).toUtf8(),
         texts::importTooManyGradeRows.arg(sheetName).arg(25).arg(20),
         {}},
        {"a sheet without subjects",
         ImportKind::Subjects,
         u"sheet.csv"_s,
         csvText({{u"年级"_s, u"班级"_s, u""_s, u"结束"_s}}).toUtf8(),
         texts::importNoSubjects.arg(sheetName),
         {}},
        {"more subjects than the grades table has columns for",
         ImportKind::Subjects,
         u"sheet.csv"_s,
         (u"年级,班级"_s + u",科"_s.repeated(70)).toUtf8(),
         texts::importTooManySubjects.arg(sheetName).arg(70).arg(68),
         {}},
        {"a sheet without names",
         ImportKind::TeacherNames,
         u"sheet.csv"_s,
         csvText({{u"姓名"_s, u"科目"_s}, {u""_s, u"语文"_s}}).toUtf8(),
         texts::importNoNames.arg(sheetName),
         {}},
        {"a truncated workbook",
         ImportKind::Subjects,
         u"cut.xlsx"_s,
         xlsxBytes.left(xlsxBytes.size() / 2),
         {},
         texts::importNotWorkbook.section(u'%', 0, 0)},
        {"random bytes",
         ImportKind::Grades,
         u"noise.xlsx"_s,
         noise,
         {},
         texts::importNotWorkbook.section(u'%', 0, 0)},
        {"a workbook whose cell nests 80,000 elements",
         ImportKind::Subjects,
         u"deep.xlsx"_s,
         deepCell,
         {},
         sheetDamaged(u"deep.xlsx"_s)},
        {"a workbook whose cell address is C0",
         ImportKind::Subjects,
         u"address.xlsx"_s,
         badAddress,
         {},
         sheetDamaged(u"address.xlsx"_s)},
        {"a quote that is never closed",
         ImportKind::Subjects,
         u"open.csv"_s,
         QByteArray("a,b,\"c\n"),
         {},
         texts::importNotWorkbook.section(u'%', 0, 0)},
        {"a missing file",
         ImportKind::TeacherNames,
         u"missing.xlsx"_s,
         {},
         {},
         texts::importFileMissing.section(u'%', 0, 0)},
        {"weekly hours from a workbook of one sheet",
         ImportKind::WeeklyHours,
         u"good.xlsx"_s,
         {},
         texts::importNoSecondSheet.arg(dir.filePath(u"good.xlsx"_s)).arg(1),
         {}},
    };
    // Before each run the tables and the backup count are recorded, and the prompter and hints are
    // cleared, so the checks below see only this import.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(c.file);
        if (!c.bytes.isEmpty())
            writeBytes(path, c.bytes);
        const QStringList before = test::dumpTables(school.db());
        const auto backups = listBackups(school.session()).size();
        school.prompter().clear();
        school.session().hints() = {};

        const ImportResult r = run(c.kind, path);
        EXPECT_EQ(r.status, ImportResult::Status::Refused);
        if (!c.message.isEmpty())
            EXPECT_EQ(r.message, c.message);
        else
            EXPECT_TRUE(r.message.startsWith(c.start)) << r.message.toStdString();
        // A refusal must carry its own reason, not the general spreadsheet failure text.
        EXPECT_FALSE(r.message.contains(texts::spreadsheetFailed));
        // Exactly one error is shown, and it is the same text as the result's message.
        ASSERT_EQ(school.prompter().messages().size(), 1u);
        EXPECT_EQ(school.prompter().messages()[0].kind, Message::Kind::Error);
        EXPECT_EQ(school.prompter().messages()[0].text, r.message);
        EXPECT_EQ(test::dumpTables(school.db()), before);
        EXPECT_EQ(listBackups(school.session()).size(), backups) << "no copy for nothing";
        EXPECT_EQ(school.session().hints().visited, (HintState{}.visited));
    }
}

// ---- the progress marks, the copy, the dialog

TEST_F(ImportsTest, ImportsMarkTheirStepsAndAssignmentsOnlyAfterTheOtherThree)
{
    // A reference to the session's hints, so each check reads the marks the imports just left.
    HintState& hints = school.session().hints();
    const QString subjects = csv({{u"年级"_s, u"班级"_s, u"语文"_s, u"结束"_s}}, u"s.csv"_s);
    const QString grades = csv({{u"年级"_s}, {u"初一"_s}, {u"结束"_s}}, u"g.csv"_s);
    const QString hours =
        csv({{u"年级"_s, u""_s, u"语文"_s}, {u"初一"_s, u""_s, u"5"_s}}, u"h.csv"_s);
    const QString plan =
        csv({{u"年级"_s, u"班级"_s, u"语文"_s}, {u"初一"_s, u"1"_s, u"王芳"_s}}, u"a.csv"_s);
    const QString names = csv({{u"姓名"_s, u"科目"_s}, {u"王芳"_s, u"语文"_s}}, u"n.csv"_s);

    // Assignments imported before the other three must not set their mark.
    ASSERT_TRUE(run(ImportKind::Assignments, plan).done());
    EXPECT_EQ(hints.visited[28], 0) << "not before subjects, grades and weekly hours";
    ASSERT_TRUE(run(ImportKind::TeacherNames, names).done());
    EXPECT_EQ(hints.visited, (HintState{}.visited)) << "the names mark nothing";

    // The subjects import also marks the starting entry.
    ASSERT_TRUE(run(ImportKind::Subjects, subjects).done());
    EXPECT_TRUE(hints.isDone(ProgressEntry::Start));
    EXPECT_TRUE(hints.isDone(ProgressEntry::SubjectsImport));
    ASSERT_TRUE(run(ImportKind::Grades, grades).done());
    EXPECT_TRUE(hints.isDone(ProgressEntry::GradesImport));
    ASSERT_TRUE(run(ImportKind::WeeklyHours, hours).done());
    EXPECT_TRUE(hints.isDone(ProgressEntry::WeeklyHoursImport));
    // Now that subjects, grades and weekly hours are done, the second assignments import sets its
    // mark.
    ASSERT_TRUE(run(ImportKind::Assignments, plan).done());
    EXPECT_TRUE(hints.isDone(ProgressEntry::AssignmentsImport));
}

TEST_F(ImportsTest, ACancelledDialogReadsWritesAndMarksNothing)
{
    // Every dialog of this chooser ends cancelled here, and the chooser records the caption it was
    // shown.
    QueuedFileChooser files;
    school.session().setFileChooser(files);
    const QStringList before = test::dumpTables(school.db());
    for (ImportKind kind : {ImportKind::Subjects, ImportKind::Grades, ImportKind::WeeklyHours,
                            ImportKind::Assignments, ImportKind::TeacherNames}) {
        const ImportResult r = chooseAndImport(school.session(), kind);
        EXPECT_EQ(r.status, ImportResult::Status::Cancelled);
    }
    // One caption per kind, in call order, each naming its import.
    EXPECT_EQ(files.captions(),
              (std::vector<QString>{texts::importDialogCaption.arg(texts::importSubjectsTitle),
                                    texts::importDialogCaption.arg(texts::importGradesTitle),
                                    texts::importDialogCaption.arg(texts::importHoursTitle),
                                    texts::importDialogCaption.arg(texts::importAssignmentsTitle),
                                    texts::importDialogCaption.arg(texts::importNamesTitle)}));
    EXPECT_EQ(test::dumpTables(school.db()), before);
    EXPECT_EQ(school.session().hints().visited, (HintState{}.visited));
    EXPECT_TRUE(school.prompter().messages().empty());
    // Cancelling before a file is read takes no backup either.
    EXPECT_TRUE(listBackups(school.session()).empty());
}

TEST_F(ImportsTest, AnImportKeepsOneCopyAndReportsItsProgressToTheEnd)
{
    Rows sheet = {{u"姓名"_s, u"科目"_s}};
    // 400 names exceed the table's free rows, so the import must both fill rows and append them.
    for (int i = 1; i <= 400; ++i)
        sheet.push_back({u"老师%1"_s.arg(i), u"语文"_s});
    std::vector<std::pair<int, int>> steps;
    const ImportResult r =
        importWorkbook(school.session(), ImportKind::TeacherNames, csv(sheet),
                       [&](int done, int total) { steps.emplace_back(done, total); });
    ASSERT_TRUE(r.done());
    EXPECT_EQ(r.rows, 400) << "150 free rows, 250 appended";
    EXPECT_EQ(test::columnTexts(school.db(), u"教师姓名"_s, u"姓名"_s).size(), 400);
    ASSERT_FALSE(steps.empty());
    EXPECT_EQ(steps.front(), std::make_pair(0, 0)) << "the file is being read";
    // The last report shows all the work done.
    EXPECT_EQ(steps.back().first, steps.back().second);
    const std::vector<BackupInfo> backups = listBackups(school.session());
    // The whole import takes one backup, labelled with the import reason, however many rows it
    // writes.
    ASSERT_EQ(backups.size(), 1u);
    EXPECT_EQ(backups[0].operation, backupReasonLabel(BackupReason::Import));
}

} // namespace
} // namespace corvex
