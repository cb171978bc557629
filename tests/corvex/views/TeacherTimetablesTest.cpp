#include "SchoolFixture.h"

#include "common/TimetableLayout.h"
#include "scheduler/TimetableData.h"
#include "store/GlobalParams.h"
#include "store/Table.h"
#include "views/TeacherTimetables.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

class TeacherTimetablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        school.subjects({{u"语文"_s, 1, 3}, {u"体育"_s, 1, 3}});
        school.reset();
        // A teaches two classes; one assignment names B as partner, and B
        // has no assignment of her own.
        school.assignments({
            {u"甲老师"_s, u"语文"_s, u"初一"_s, 1, 1, 3},
            {u"甲老师"_s, u"语文"_s, u"初二"_s, 5, 2, 1021},
            {u"甲老师"_s, u"体育"_s, u"初一"_s, 1, 1, 10, u"乙老师"_s, 2},
        });
    }

    Table block(int t, int p)
    {
        Table table(school.db(), u"老师课表"_s);
        table.goToRow(TeacherRowOf(t, p, 3));
        return table;
    }

    SchoolFixture school{6, 3, 5};
};

TEST_F(TeacherTimetablesTest, APartnerTeacherGetsABlockToo)
{
    const auto plan =
        TimetableData(school.db(), school.session().params(), TimetableData::Assignments)
            .assignments;
    EXPECT_EQ(DistinctTeachers(plan), (QStringList{u"甲老师"_s, u"乙老师"_s}));
    generateTeacherNames(school.session());
    EXPECT_EQ(BlockNames(school.session()), (QStringList{u"甲老师"_s, u"乙老师"_s}));
    Table t(school.db(), u"老师课表"_s);
    EXPECT_EQ(t.recordCount(), 3 * 4) << "two teachers and an empty block";
    for (int row = 1; row <= 12; ++row) {
        t.goToRow(row);
        EXPECT_EQ(t.integer(u"课节"_s), (row - 1) % 4);
    }
    EXPECT_TRUE(school.session().hints().isDone(ProgressEntry::TeacherNames));
}

TEST_F(TeacherTimetablesTest, LayingOutEmptiesRowsBeyondTheBlocks)
{
    {
        Table t(school.db(), u"老师课表"_s);
        for (int i = 0; i < 20; ++i) {
            t.append();
            t.setText(u"姓名"_s, u"旧"_s);
            t.setText(u"星期三"_s, u"初一1 语文"_s);
            t.setInteger(u"三班"_s, 1);
            t.setInteger(u"课节"_s, 9);
            t.post();
        }
    }
    layOutTeacherBlocks(school.session());
    Table t(school.db(), u"老师课表"_s);
    EXPECT_EQ(t.recordCount(), 20) << "no row is deleted";
    for (t.first(); !t.eof(); t.next()) {
        EXPECT_EQ(t.text(u"姓名"_s), QString());
        EXPECT_EQ(t.text(u"星期三"_s), QString());
        EXPECT_EQ(t.integer(u"三班"_s), 0);
        EXPECT_EQ(t.integer(u"课节"_s), t.rowNumber() <= 12 ? (t.rowNumber() - 1) % 4 : 0);
    }
}

TEST_F(TeacherTimetablesTest, BuildingFillsTheBlocksFromTheClassTimetable)
{
    school.setCell(u"课表"_s, 5, 2, 6, u"语文 甲老师"_s); // class 5, Saturday, period 2
    school.setCell(u"课表"_s, 1, 1, 1, u"语文 甲老师"_s);
    school.setCell(u"课表"_s, 2, 1, 1, u"体育 乙老师"_s); // partner cell: no row of B's own
    school.setCell(u"课表"_s, 1, 3, 2, u"语文 丙老师"_s); // another teacher's lesson
    generateTeacherNames(school.session());
    school.setSetting(1, u"丙"_s, 2);
    EXPECT_EQ(buildTeacherTimetables(school.session()), 2);
    Table saturday = block(1, 2);
    EXPECT_EQ(saturday.text(u"星期六"_s), u"初二2 语文"_s);
    EXPECT_EQ(saturday.integer(u"六班"_s), 5);
    Table monday = block(1, 1);
    EXPECT_EQ(monday.text(u"星期一"_s), u"初一1 语文"_s);
    Table partner = block(2, 1);
    EXPECT_EQ(partner.text(u"星期一"_s), QString());
    EXPECT_EQ(readSetting(school.db(), Setting::TeacherTimetableState).toInt(), 1);
    EXPECT_TRUE(school.session().hints().isDone(ProgressEntry::TeacherTimetables));
}

TEST_F(TeacherTimetablesTest, PlacedAndPlannedCounts)
{
    school.setCell(u"课表"_s, 1, 1, 1, u"语文 甲老师"_s);
    school.setCell(u"课表"_s, 1, 2, 3, u"语文 甲老师"_s);
    generateTeacherNames(school.session());
    buildTeacherTimetables(school.session());
    countPlacedLessons(school.session());
    countPlannedLessons(school.session());
    EXPECT_EQ(block(1, 2).text(u"姓名"_s), u"2"_s);
    // 3 + 4 (code 1021) + 1 (code 10); the partner assignment adds nothing to B.
    EXPECT_EQ(block(1, 3).text(u"姓名"_s), u"8"_s);
    EXPECT_EQ(block(2, 2).text(u"姓名"_s), u"0"_s);
    EXPECT_EQ(block(2, 3).text(u"姓名"_s), u"0"_s);
    EXPECT_EQ(block(3, 3).text(u"姓名"_s), u"0"_s) << "the empty block counts free rows";
    // Rebuilding keeps the counts: it never touches the names.
    buildTeacherTimetables(school.session());
    EXPECT_EQ(block(1, 3).text(u"姓名"_s), u"8"_s);
}

TEST(TeacherTimetableCountsTest, TooFewPeriodsForTheCountRows)
{
    SchoolFixture school(5, 2, 1);
    school.subjects({{u"语文"_s, 1, 2}});
    school.reset();
    school.assignments({{u"甲老师"_s, u"语文"_s, u"初一"_s, 1, 1, 3}});
    generateTeacherNames(school.session());
    const QStringList before = school.dump(u"老师课表"_s);
    countPlannedLessons(school.session()); // row 3 would be the next block's header
    EXPECT_EQ(school.dump(u"老师课表"_s), before);
    countPlacedLessons(school.session()); // row 2 still belongs to the block
    EXPECT_NE(school.dump(u"老师课表"_s), before);
}

} // namespace
} // namespace corvex
