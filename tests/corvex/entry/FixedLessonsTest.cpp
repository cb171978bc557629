/*
 * Tests the fixed-lesson entry by writing cells of the 固定课 table through setFixed, then calling
 * numberFixedLessonRows or writeFixedLessons on the fixture's session and reading the tables back.
 * The row test checks that numbering covers the periods of a day without dropping rows or their
 * text. The write tests check which classes of 课表 receive the trimmed lesson, the count
 * writeFixedLessons returns, and that a write only adds text and never clears a cell.
 */
#include "SchoolFixture.h"

#include "entry/FixedLessons.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

// Writes one cell of 固定课: the row is the period, the field is the day's column, and post() stores
// the change.
void setFixed(SchoolFixture& school, int period, const QString& day, const QString& text)
{
    Table t(school.db(), u"固定课"_s);
    t.goToRow(period);
    t.setText(day, text);
    t.post();
}

TEST(FixedLessonsTest, RowsAreNumberedUpToThePeriodsOfADay)
{
    // A new database holds seven rows.
    struct Case {
        int periods;
        int rowsAfter;
    };
    // With 6 periods the table keeps its seven rows, so rows are never cut down to the day; with 9
    // periods it grows to nine.
    for (const Case c : {Case{6, 7}, Case{9, 9}}) {
        SCOPED_TRACE(c.periods);
        SchoolFixture school(5, c.periods, 1);
        // Row 7 is filled before numbering, past a six-period day, so the last check can show that
        // numbering keeps a row's text.
        setFixed(school, 7, u"星期一"_s, u"劳动"_s);
        numberFixedLessonRows(school.session());
        const QStringList numbers = test::columnTexts(school.db(), u"固定课"_s, u"课节"_s);
        ASSERT_EQ(numbers.size(), c.rowsAfter);
        for (int p = 1; p <= c.periods; ++p)
            EXPECT_EQ(numbers[p - 1], QString::number(p));
        EXPECT_EQ(test::columnTexts(school.db(), u"固定课"_s, u"星期一"_s)[6], u"劳动"_s)
            << "rows keep their contents";
    }
}

class WriteFixedLessonsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // 初一's two classes come first, so the school's classes are 1–2 for 初一 and 3–5 for 初二.
        school.grade(1, u"初一"_s, 2, {});
        school.grade(2, u"初二"_s, 3, {});
        school.reset();
        // The padded text lets the tests show that the lesson is trimmed.
        setFixed(school, 4, u"星期五"_s, u"  班会 "_s);
    }
    SchoolFixture school{5, 4, 5};
};

TEST_F(WriteFixedLessonsTest, TheWholeSchoolGetsTheTrimmedLesson)
{
    EXPECT_EQ(writeFixedLessons(school.session()), 5);
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(school.cell(u"课表"_s, c, 4, 5), u"班会"_s);
    EXPECT_EQ(test::columnTexts(school.db(), u"固定课"_s, u"星期五"_s)[3], u"班会"_s);
}

TEST_F(WriteFixedLessonsTest, OneClassOfAGradeOnly)
{
    // Class 2 of 初二 is school class 4, the only cell written.
    EXPECT_EQ(writeFixedLessons(school.session(), u"初二"_s, 2), 1);
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(school.cell(u"课表"_s, c, 4, 5), c == 4 ? u"班会"_s : QString()) << c;
}

TEST_F(WriteFixedLessonsTest, AWholeGradeAndAGradeThatDoesNotExist)
{
    EXPECT_EQ(writeFixedLessons(school.session(), u"初二"_s), 3);
    EXPECT_EQ(school.cell(u"课表"_s, 2, 4, 5), QString());
    EXPECT_EQ(school.cell(u"课表"_s, 3, 4, 5), u"班会"_s);
    EXPECT_EQ(school.cell(u"课表"_s, 5, 4, 5), u"班会"_s);
    const QStringList before = school.dump(u"课表"_s);
    EXPECT_EQ(writeFixedLessons(school.session(), u"高三"_s), 0);
    EXPECT_EQ(school.dump(u"课表"_s), before);
}

TEST_F(WriteFixedLessonsTest, AWriteNeverClearsCells)
{
    school.setCell(u"课表"_s, 1, 1, 1, u"语文 王芳"_s);
    writeFixedLessons(school.session());
    setFixed(school, 4, u"星期五"_s, QString());
    writeFixedLessons(school.session());
    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, 5), u"班会"_s) << "a removed fixed lesson stays";
    EXPECT_EQ(school.cell(u"课表"_s, 1, 1, 1), u"语文 王芳"_s);
}

} // namespace
} // namespace corvex
