/*
 * Tests checkTimetable, which compares 课表, 大课表 and 合班表 with the assignments, reports problems
 * through the prompter and records unplaced ordinary lessons in 需补课. The helpers texts and missing
 * turn the prompter's messages and the nonempty missing rows into string lists that are compared
 * with exact expected texts. Most cases build a fresh SchoolFixture, so every run starts with an
 * empty prompter and list. The outcome's recorded count is checked against the rows that were
 * written.
 */
#include "SchoolFixture.h"

#include "store/Table.h"
#include "views/MissingLessons.h"
#include "views/TimetableCheck.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

// Each message must be of kind Error, so any help or info message fails the calling test.
QStringList texts(const RecordingPrompter& p)
{
    QStringList out;
    for (const auto& m : p.messages()) {
        EXPECT_EQ(m.kind, Message::Kind::Error);
        out << m.text;
    }
    return out;
}

// Rows with an empty teacher are skipped; each row that remains reads teacher, subject, class
// number, grade and class in grade, as in "王芳 语文 1 初一 1".
QStringList missing(Database& db)
{
    QStringList out;
    for (const MissingLesson& m : readMissingLessons(db))
        if (!m.teacher.isEmpty())
            out << u"%1 %2 %3 %4 %5"_s.arg(m.teacher, m.subject)
                       .arg(m.classNumber)
                       .arg(m.grade)
                       .arg(m.classInGrade);
    return out;
}

/// Three classes of six periods, five days; 语文 and 体育 lessons.
class TimetableCheckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        school.subjects({{u"语文"_s, 1, 6}, {u"体育"_s, 1, 6}});
        school.reset();
    }
    /// Fills n cells of a class, one per day from Monday, in period p.
    void lessons(const QString& table, int c, int p, int n, const QString& text)
    {
        // n must not exceed the five days of the fixture.
        for (int d = 1; d <= n; ++d)
            school.setCell(table, c, p, d, text);
    }
    Database& db() { return school.db(); }
    // Five days, six periods, three classes, as the class comment states.
    SchoolFixture school{5, 6, 3};
};

TEST_F(TimetableCheckTest, OrdinaryLessonsFoundMissingOrSurplus)
{
    struct Case {
        const char* name;
        int cells;
        QStringList messages;
        QStringList missingRows;
    };
    // Code 3 plans three lessons: two cells leave one missing row and no message, four give the
    // surplus error and no row.
    const Case cases[] = {
        {"exactly planned", 3, {}, {}},
        {"one missing", 2, {}, {u"王芳 语文 1 初一 1"_s}},
        {"one too many",
         4,
         {u"严重错误：课表中1班级  语文课老师多安排，请注意究竟是‘大课’、‘合班课’、‘普通课’多排课了。"_s},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps the messages and missing rows of the cases apart.
        SchoolFixture fresh(5, 6, 1);
        fresh.subjects({{u"语文"_s, 1, 6}});
        fresh.reset();
        fresh.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 3}});
        for (int d = 1; d <= c.cells; ++d)
            fresh.setCell(u"课表"_s, 1, 2, d, u"语文 王芳"_s);
        const CheckOutcome outcome = checkTimetable(fresh.session());
        EXPECT_EQ(texts(fresh.prompter()), c.messages);
        EXPECT_EQ(missing(fresh.db()), c.missingRows);
        EXPECT_EQ(outcome.recorded, c.missingRows.size());
    }
}

TEST_F(TimetableCheckTest, AWrongTeacherIsNamedWithBoth)
{
    school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 3, 3, 1}});
    school.setCell(u"课表"_s, 3, 1, 1, u"语文 王芳"_s);
    // The Tuesday cell names 李静 instead of the assigned 王芳, and the message names both.
    school.setCell(u"课表"_s, 3, 2, 2, u"语文 李静"_s);
    checkTimetable(school.session());
    EXPECT_EQ(texts(school.prompter()),
              QStringList{u"严重错误：课表中3班级  语文课老师 王芳 错安排为 李静"_s});
}

TEST_F(TimetableCheckTest, CombinedLessonsOfTheClassAndOfThePartner)
{
    // Code 1021: one single, two combined and one ordinary lesson; the
    // single counts as ordinary, so two ordinary lessons are expected.
    school.assignments({{u"王芳"_s, u"体育"_s, u"初一"_s, 1, 1, 1021, u"吕晨"_s, 2}});
    lessons(u"课表"_s, 1, 3, 3, u"体育 王芳"_s);
    school.setCell(u"合班表"_s, 1, 3, 1, u"体育 王芳"_s);
    // Class 2 holds the partner's combined cells: Monday with 吕晨 as assigned, and Tuesday with 彭飞,
    // which gives the wrong-partner message.
    school.setCell(u"合班表"_s, 2, 3, 1, u"体育 吕晨"_s);
    school.setCell(u"合班表"_s, 2, 3, 2, u"体育 彭飞"_s);
    checkTimetable(school.session());
    EXPECT_EQ(
        texts(school.prompter()),
        (QStringList{
            u"错误：课表中1班级  体育课老师少安排了‘合班课’，如果您确定确实如此，建议重新排课！"_s,
            u"严重错误：课表中2班级  体育课合作老师 吕晨 错安排为 彭飞"_s,
            u"严重错误：课表中2班级  体育课合作老师少安排，如果您确定确实如此，建议重新排课！"_s,
        }));
    // Three cells, one of them combined: two ordinary ones, as planned.
    EXPECT_TRUE(missing(school.db()).isEmpty());
}

TEST_F(TimetableCheckTest, PartnerWithMoreCombinedLessonsThanPlanned)
{
    school.assignments({{u"王芳"_s, u"体育"_s, u"初一"_s, 1, 1, 10, u"吕晨"_s, 2}});
    school.setCell(u"合班表"_s, 1, 3, 1, u"体育 王芳"_s);
    school.setCell(u"课表"_s, 1, 3, 1, u"体育 王芳"_s);
    // Class 2 gets two combined cells of 吕晨 under code 10; only the first message, the
    // possible-error warning, is compared.
    lessons(u"合班表"_s, 2, 4, 2, u"体育 吕晨"_s);
    checkTimetable(school.session());
    EXPECT_EQ(
        texts(school.prompter()).value(0),
        u"可能错误：课表中2班级  体育课老师多安排，如果在‘任课表’中， 吕晨老师，还和别的班级在2班级有‘合班课’，则就不算错误，不必重新排课；如果您确定确实有错误，建议重新排课！"_s);
}

TEST_F(TimetableCheckTest, DoubleLessonPeriods)
{
    struct Case {
        int cells;
        QString message;
    };
    const Case cases[] = {
        {4, {}},
        {3, u"错误：课表中1班级  语文课老师少安排了‘大课’，如果您确定确实如此，建议重新排课！"_s},
        {5,
         u"严重错误：课表中1班级  语文课老师多安排了‘大课’，如果您确定确实如此，建议重新排课！"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        SchoolFixture fresh(5, 6, 1);
        fresh.subjects({{u"语文"_s, 1, 6}});
        fresh.reset();
        fresh.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 200}}); // two doubles
        for (int i = 0; i < c.cells; ++i) {
            // i % 2 picks period 1 or 2 and i / 2 the day: four cells fill Monday and Tuesday, and
            // a fifth falls on Wednesday's period 1.
            fresh.setCell(u"课表"_s, 1, 1 + i % 2, 1 + i / 2, u"语文 王芳"_s);
            fresh.setCell(u"大课表"_s, 1, 1 + i % 2, 1 + i / 2, u"语文 王芳"_s);
        }
        checkTimetable(fresh.session());
        const QStringList got = texts(fresh.prompter());
        // With no messages, value(-1) gives an empty string, which matches the empty expected
        // message; the isEmpty check then rules out any other text.
        EXPECT_EQ(got.value(got.size() - 1), c.message);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(got.isEmpty());
        }
    }
}

TEST_F(TimetableCheckTest, FixedDayCodesAndNamesThatDoNotFitTheCell)
{
    school.subjects({{u"语文"_s, 1, 6}, {u"信息课"_s, 1, 6}});
    school.assignments({
        {u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 12345}, // four fixed days: four lessons
        {u"李静"_s, u"信息课"_s, u"初一"_s, 2, 2, 1},
    });
    // Monday to Thursday, period 1: the four lessons that code 12345 plans.
    lessons(u"课表"_s, 1, 1, 4, u"语文 王芳"_s);
    school.setCell(u"课表"_s, 2, 1, 1, u"信息课 李静"_s);
    checkTimetable(school.session());
    EXPECT_TRUE(texts(school.prompter()).isEmpty());
    // A three-character subject is never found, although it is there.
    EXPECT_EQ(missing(school.db()), QStringList{u"李静 信息课 2 初一 2"_s});
}

TEST_F(TimetableCheckTest, TheMissingListIsRewrittenAndGrowsWhenFull)
{
    std::vector<Assign> plan;
    // Six assignments with no cell placed, so each of them yields one missing row.
    for (int c = 1; c <= 3; ++c)
        for (const QString& s : {u"语文"_s, u"体育"_s})
            plan.push_back({u"师"_s + QString::number(c) + s, s, u"初一"_s, c, c, 2});
    school.assignments(plan);
    // Only four rows are left, and the first holds a stale name, to show that the list is
    // rewritten from the top and grows by appending.
    db().exec(u"delete from 需补课 where _rowid_ > 4"_s);
    {
        Table t(db(), u"需补课"_s);
        t.first();
        t.setText(u"姓名"_s, u"旧记录"_s);
        t.post();
    }
    EXPECT_EQ(checkTimetable(school.session()).recorded, 6);
    const QStringList rows = missing(db());
    ASSERT_EQ(rows.size(), 6) << "two rows appended to the four";
    // Subject by subject in the order of their numbers, then table order.
    EXPECT_EQ(rows.first(), u"师1语文 语文 1 初一 1"_s);
    EXPECT_EQ(rows.last(), u"师3体育 体育 3 初一 3"_s);
}

} // namespace
} // namespace corvex
