#include "SchoolFixture.h"

#include "scheduler/AutomaticPlacement.h"
#include "scheduler/TimetableData.h"

#include <QSet>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

/// One class of a five-day week with seven periods, reset, and a placement
/// working on it.
class AutomaticPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        school.subjects({{u"语文"_s, 1, 7}, {u"体育"_s, 3, 3}});
        school.reset();
        data = std::make_unique<TimetableData>(school.db(), school.session().params(),
                                               TimetableData::Grids | TimetableData::Records |
                                                   TimetableData::Subjects);
        placement = std::make_unique<AutomaticPlacement>(
            *data, school.session().params(), school.session().random(), school.prompter());
        AssignmentRow a;
        a.teacher = u"王芳"_s;
        a.subject = u"语文"_s;
        a.classNumber = 1;
        placement->setAssignment(a, {1, 7});
    }

    void setDays(std::initializer_list<int> days)
    {
        placement->days().fill(0);
        int i = 1;
        for (int d : days)
            placement->days()[static_cast<std::size_t>(i++)] = d;
    }

    SchoolFixture school{5, 7, 2};
    std::unique_ptr<TimetableData> data;
    std::unique_ptr<AutomaticPlacement> placement;
};

TEST_F(AutomaticPlacementTest, SpreadRule)
{
    struct Case {
        int total;
        std::initializer_list<int> days;
        int attempts;
        bool holds;
    };
    const Case cases[] = {
        {1, {3}, 0, true},
        {1, {0}, 0, false},
        {1, {6}, 0, false}, // beyond a five-day week
        {2, {1, 3}, 0, true},
        {2, {1, 2}, 0, false},
        {2, {1, 2}, 11, true}, // after ten failed attempts different days are enough
        {2, {2, 2}, 11, false},
        {3, {1, 3, 5}, 0, true},
        {3, {1, 2, 4}, 0, true}, // one adjacent pair is allowed
        {3, {1, 4, 2}, 0, true},
        {3, {1, 2, 3}, 0, false},
        {3, {1, 1, 4}, 0, false},
        {4, {1, 2, 3, 4}, 0, true},
        {4, {1, 2, 2, 4}, 0, false},
        {5, {5, 4, 3, 2, 1}, 0, true},
        {5, {5, 4, 3, 2, 2}, 0, false},
        {6, {1, 2, 3, 4, 5, 6}, 0, false},
        {0, {}, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "total " << c.total << " attempts " << c.attempts);
        setDays(c.days);
        placement->setAttemptCounter(c.attempts);
        EXPECT_EQ(placement->SpreadRule(c.total), c.holds);
    }
}

TEST_F(AutomaticPlacementTest, SpreadDaysForFiveLessons)
{
    for (int run = 0; run < 20; ++run) {
        setDays({});
        placement->PickSpreadDays(5);
        const auto& d = placement->days();
        // A rotation of 1..5: each day follows its predecessor cyclically.
        for (int i = 1; i < 5; ++i)
            ASSERT_EQ(d[static_cast<std::size_t>(i + 1)], d[static_cast<std::size_t>(i)] % 5 + 1);
    }
}

TEST_F(AutomaticPlacementTest, SpreadDaysForTwoLessonsAreTwoApart)
{
    for (int run = 0; run < 50; ++run) {
        placement->PickSpreadDays(2);
        const auto& d = placement->days();
        ASSERT_GE(std::abs(d[1] - d[2]), 2);
        ASSERT_GE(d[1], 1);
        ASSERT_LE(d[1], 5);
    }
}

TEST_F(AutomaticPlacementTest, FreePeriodsTakeTheFirstFreeCellOfTheBand)
{
    data->timetable.set(1, 1, 2, u"数学 赵磊"_s);
    setDays({2, 4});
    ASSERT_TRUE(placement->FindFreePeriods(2));
    placement->PlaceSingles(2, false);
    EXPECT_EQ(*data->timetable.at(1, 2, 2), u"语文 王芳"_s);
    EXPECT_EQ(*data->timetable.at(1, 1, 4), u"语文 王芳"_s);
}

TEST_F(AutomaticPlacementTest, WritingIntoAnOccupiedCellIsReportedAndOverwritten)
{
    data->timetable.set(1, 3, 2, u"数学 赵磊"_s);
    placement->WriteLesson(3, 2, u"王芳"_s, 1);
    ASSERT_EQ(school.prompter().messages().size(), 1u);
    const Message& m = school.prompter().messages()[0];
    EXPECT_EQ(m.kind, Message::Kind::Error);
    EXPECT_EQ(m.text, u"严重错误：课表中编号3班级  语文课老师 王芳 不空 "_s);
    EXPECT_EQ(*data->timetable.at(1, 3, 2), u"语文 王芳"_s);
}

TEST_F(AutomaticPlacementTest, CellsOutsideTheTimetableAreNeverWritten)
{
    placement->WriteLesson(8, 1, u"王芳"_s, 1); // period 8 of 7
    placement->WriteLesson(1, 6, u"王芳"_s, 1); // Saturday in a five-day week
    placement->WriteLesson(1, 1, u"王芳"_s, 3); // class 3 of 2
    placement->WriteLesson(0, 1, u"王芳"_s, 2); // period 0 would be class 1's last row
    EXPECT_FALSE(data->timetable.isChanged());
    EXPECT_TRUE(school.prompter().messages().empty());
}

TEST_F(AutomaticPlacementTest, DoubleLessonsNeedTwoAdjacentPeriodsInTheBand)
{
    // 体育 may only use period 3: no adjacent pair exists, the draws of the
    // partner period reach their bound and the call places nothing.
    AssignmentRow a;
    a.teacher = u"彭飞"_s;
    a.subject = u"体育"_s;
    a.classNumber = 1;
    placement->setAssignment(a, {3, 3});
    placement->setLessonTotal(1);
    placement->PlaceDoubleLessons(1);
    EXPECT_FALSE(data->timetable.isChanged());
    EXPECT_TRUE(data->doubleRecords.rows().empty());
}

TEST_F(AutomaticPlacementTest, ADoubleLessonFillsTwoConsecutivePeriodsAndIsRecorded)
{
    placement->setLessonTotal(1);
    placement->PlaceDoubleLessons(1);
    const int d = placement->days()[1];
    QList<int> periods;
    for (int p = 1; p <= 7; ++p)
        if (*data->timetable.at(1, p, d) == u"语文 王芳"_s) {
            periods << p;
            EXPECT_EQ(*data->doubles.at(1, p, d), u"语文 王芳"_s);
        }
    ASSERT_EQ(periods.size(), 2);
    EXPECT_EQ(periods[1], periods[0] + 1);
    ASSERT_EQ(data->doubleRecords.rows().size(), 1u);
    EXPECT_EQ(data->doubleRecords.rows()[0].info, d);
    EXPECT_EQ(data->doubleRecords.rows()[0].classCode, 1);
}

TEST_F(AutomaticPlacementTest, ACombinedLessonTakesTheSamePeriodInBothClasses)
{
    AssignmentRow a;
    a.teacher = u"王芳"_s;
    a.subject = u"语文"_s;
    a.classNumber = 1;
    a.partnerClass = 2;
    a.partnerTeacher = u"李静"_s;
    placement->setAssignment(a, {1, 7});
    placement->setLessonTotal(1);
    placement->PlaceCombinedLessons(0, 1);
    const int d = placement->days()[1];
    int period = 0;
    for (int p = 1; p <= 7; ++p)
        if (*data->timetable.at(1, p, d) == u"语文 王芳"_s)
            period = p;
    ASSERT_NE(period, 0);
    EXPECT_EQ(*data->timetable.at(2, period, d), u"语文 李静"_s);
    EXPECT_EQ(*data->combined.at(1, period, d), u"语文 王芳"_s);
    EXPECT_EQ(*data->combined.at(2, period, d), u"语文 李静"_s);
    ASSERT_EQ(data->combinedRecords.rows().size(), 1u);
    EXPECT_EQ(data->combinedRecords.rows()[0].classCode, 12);
    EXPECT_EQ(data->combinedRecords.rows()[0].info, d);
}

} // namespace
} // namespace corvex
