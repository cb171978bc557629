/*
 * Tests supplementLessons, which places the lessons listed in 需补课 into the class timetable 课表.
 * Each test builds a one-class, three-day, four-period school through OneClassWeek, writes missing
 * rows with writeMissingLessons, runs supplementLessons on the fixture's session, and then checks
 * cells, the placed count, the prompter's help messages and the emptied missing list.
 * SupplementTest forwards to a member OneClassWeek, so TEST_F bodies and the table-driven cases,
 * which build a fresh OneClassWeek per case, share the same helpers.
 */
#include "SchoolFixture.h"

#include "store/GlobalParams.h"
#include "store/Table.h"
#include "views/MissingLessons.h"
#include "views/Supplement.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

/// One class, three days of four periods; 语文 may use periods 2 and 3.
struct OneClassWeek {
    // The subjects are set before reset and the day count after it; each subject's two numbers are
    // its period band, so 语文's {2, 3} allows periods 2 and 3 only.
    OneClassWeek()
    {
        school.subjects({{u"语文"_s, 2, 3}, {u"数学"_s, 1, 4}, {u"英语"_s, 1, 1}});
        school.reset();
        school.setSetting(2, u"甲"_s, 3); // three days a week
    }

    // Writes a single missing row for class c, 初一 class 1; a nonzero combined is then set in 大和班
    // on the first row of 需补课, where that single row was written.
    void need(const QString& teacher, const QString& subject, int c, int combined = 0)
    {
        writeMissingLessons(school.db(), {{teacher, subject, c, u"初一"_s, 1, 0}});
        if (combined) {
            Table t(school.db(), u"需补课"_s);
            t.first();
            t.setInteger(u"大和班"_s, combined);
            t.post();
        }
    }

    /// Fills every cell of a day except the listed periods.
    void fillDay(int d, std::initializer_list<int> freePeriods,
                 const QString& text = u"数学 赵磊"_s)
    {
        // Free periods are left as they were, not cleared: fillDay(1, {4}) writes periods 1 to 3
        // of day 1 and keeps whatever period 4 holds.
        for (int p = 1; p <= 4; ++p)
            if (std::find(freePeriods.begin(), freePeriods.end(), p) == freePeriods.end())
                school.setCell(u"课表"_s, 1, p, d, text);
    }

    QString cell(int p, int d) { return school.cell(u"课表"_s, 1, p, d); }

    // Three days, four periods, one class, in the order the struct comment gives them.
    SchoolFixture school{3, 4, 1};
};

class SupplementTest : public ::testing::Test
{
protected:
    // w must stay declared before school, because school binds to w.school when it is initialized.
    OneClassWeek w;
    SchoolFixture& school = w.school;
    void need(const QString& teacher, const QString& subject, int c, int combined = 0)
    {
        w.need(teacher, subject, c, combined);
    }
    void fillDay(int d, std::initializer_list<int> freePeriods,
                 const QString& text = u"数学 赵磊"_s)
    {
        w.fillDay(d, freePeriods, text);
    }
    QString cell(int p, int d) { return w.cell(p, d); }
};

TEST_F(SupplementTest, FirstFreePeriodOfTheBandOnTheFirstDayWithoutTheLesson)
{
    // Monday is skipped because it already has 语文; on Tuesday period 2 is taken, so period 3 is
    // the first free one in the 2–3 band.
    school.setCell(u"课表"_s, 1, 3, 1, u"语文 王芳"_s); // Monday already has it
    school.setCell(u"课表"_s, 1, 2, 2, u"数学 赵磊"_s);
    need(u"王芳"_s, u"语文"_s, 1);
    EXPECT_EQ(supplementLessons(school.session()).placed, 1);
    EXPECT_EQ(cell(3, 2), u"语文 王芳"_s);
    EXPECT_TRUE(school.prompter().messages().empty());
}

TEST_F(SupplementTest, AnotherLessonMakesRoomOnlyWithDoubleAndCombinedPlans)
{
    for (const bool plans : {true, false}) {
        SCOPED_TRACE(plans);
        // The fourth argument switches the double and combined plans; only when it is true does 数学
        // leave period 2 for free period 1 so 语文 can take period 2.
        SchoolFixture fresh(3, 4, 1, plans);
        fresh.subjects({{u"语文"_s, 2, 3}, {u"数学"_s, 1, 4}});
        fresh.reset();
        fresh.setSetting(2, u"甲"_s, 1); // one day: Monday
        // Only period 1 is free, outside 语文's band; 数学 in period 2 may move there.
        for (int p = 2; p <= 4; ++p)
            fresh.setCell(u"课表"_s, 1, p, 1, u"数学 赵磊"_s);
        writeMissingLessons(fresh.db(), {{u"王芳"_s, u"语文"_s, 1, u"初一"_s, 1, 0}});
        supplementLessons(fresh.session());
        EXPECT_EQ(fresh.cell(u"课表"_s, 1, 1, 1), plans ? u"数学 赵磊"_s : QString());
        EXPECT_EQ(fresh.cell(u"课表"_s, 1, 2, 1), plans ? u"语文 王芳"_s : u"数学 赵磊"_s);
    }
}

TEST_F(SupplementTest, ADoubleLessonIsNeverMoved)
{
    school.setSetting(2, u"甲"_s, 1);
    for (int p = 2; p <= 4; ++p) {
        school.setCell(u"课表"_s, 1, p, 1, u"数学 赵磊"_s);
        // The same cells in 大课表 make each 数学 a double lesson, so none moves to period 1 and
        // nothing is placed.
        school.setCell(u"大课表"_s, 1, p, 1, u"数学 赵磊"_s);
    }
    need(u"王芳"_s, u"语文"_s, 1);
    EXPECT_EQ(supplementLessons(school.session()).placed, 0);
    EXPECT_EQ(cell(1, 1), QString());
}

TEST_F(SupplementTest, ExchangeBetweenTwoDays)
{
    // Every day without 语文 is full; Monday has 语文 and a free period 4.
    school.setCell(u"课表"_s, 1, 2, 1, u"语文 王芳"_s);
    fillDay(1, {4}, u"英语 胡婷"_s);
    // Set again because fillDay(1, {4}) overwrote period 2 with 英语.
    school.setCell(u"课表"_s, 1, 2, 1, u"语文 王芳"_s);
    fillDay(2, {});
    fillDay(3, {});
    need(u"王芳"_s, u"语文"_s, 1);
    // Tuesday and Wednesday are full and lack 语文, and Monday has it, so an exchange is needed:
    // Tuesday's period 2 gives its 数学 to Monday's free period 4.
    EXPECT_EQ(supplementLessons(school.session()).placed, 1);
    // Tuesday's 数学 in period 2 (the first of the band that Monday lacks)
    // moves to Monday's free period 4; 语文 takes its place.
    EXPECT_EQ(cell(4, 1), u"数学 赵磊"_s);
    EXPECT_EQ(cell(2, 2), u"语文 王芳"_s);
}

TEST_F(SupplementTest, TheTwoMessages)
{
    struct Case {
        const char* name;
        std::function<void(OneClassWeek&)> arrange;
        QString message;
        int consumedBeyond; // rows after the first still holding a name
    };
    const Case cases[] = {
        {"every day has the lesson: a single lesson is missing",
         [](OneClassWeek& t) {
             // 语文 is on every day, so no day can take another one, and 数学 fills period 3 of the
             // band.
             for (int d = 1; d <= 3; ++d)
                 t.school.setCell(u"课表"_s, 1, 2, d, u"语文 王芳"_s);
             for (int d = 1; d <= 3; ++d)
                 t.school.setCell(u"课表"_s, 1, 3, d, u"数学 赵磊"_s);
         },
         u"如果多次补排还是不行，可能就是‘单课’需要补排了，注意不是普通课！。建议手工排，因为很简单了"_s,
         0},
        {"no day with room and the lesson: the timetable is full",
         [](OneClassWeek& t) {
             for (int d = 1; d <= 3; ++d)
                 t.fillDay(d, {});
         },
         u"如果多次补排还是不行，说明课表满了！可能是计划总课节数大于实际总课数。建议：检查‘年级表’和‘任课表’"_s,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OneClassWeek t;
        c.arrange(t);
        // Two rows are written in both cases; the check below expects each of them to lose its
        // teacher, placed or not.
        writeMissingLessons(t.school.db(), {{u"王芳"_s, u"语文"_s, 1, u"初一"_s, 1, 0},
                                            {u"赵磊"_s, u"数学"_s, 1, u"初一"_s, 1, 0}});
        supplementLessons(t.school.session());
        ASSERT_FALSE(t.school.prompter().messages().empty());
        // Only the first message is compared.
        const Message& m = t.school.prompter().messages().front();
        EXPECT_EQ(m.kind, Message::Kind::Help);
        EXPECT_EQ(m.text, c.message);
        for (const MissingLesson& row : readMissingLessons(t.school.db()))
            EXPECT_TRUE(row.teacher.isEmpty()) << "the whole list is consumed";
    }
}

TEST_F(SupplementTest, AFreeFirstRowEndsTheRunAndStillMarksTheTeacherTimetables)
{
    // The blank first row ends the run, yet the 王芳 row after it is emptied too.
    writeMissingLessons(school.db(), {{QString(), QString(), 0, QString(), 0, 0},
                                      {u"王芳"_s, u"语文"_s, 1, u"初一"_s, 1, 0}});
    const SupplementOutcome outcome = supplementLessons(school.session());
    EXPECT_EQ(outcome.placed, 0);
    for (const MissingLesson& row : readMissingLessons(school.db()))
        EXPECT_TRUE(row.teacher.isEmpty());
    // The state is 2 both in the stored setting and in the session's params.
    EXPECT_EQ(readSetting(school.db(), Setting::TeacherTimetableState).toInt(), 2);
    EXPECT_EQ(school.session().params().TeacherTimetableState, 2);
}

TEST_F(SupplementTest, ABandOutsideTheDayAllowsNothing)
{
    // A band of 0 to 0 lies outside periods 1 to 4, so no cell is allowed and the dumped table
    // must stay unchanged.
    school.subjects({{u"语文"_s, 0, 0}});
    need(u"王芳"_s, u"语文"_s, 1);
    const QStringList before = school.dump(u"课表"_s);
    EXPECT_EQ(supplementLessons(school.session()).placed, 0);
    EXPECT_EQ(school.dump(u"课表"_s), before);
}

} // namespace
} // namespace corvex
