#include "SchoolFixture.h"

#include "scheduler/SchedulingOperations.h"
#include "store/GlobalParams.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

QStringList texts(const RecordingPrompter& p)
{
    QStringList out;
    for (const auto& m : p.messages())
        out << m.text;
    return out;
}

/// Two classes, five periods a day, subjects allowed in periods 1 to 5,
/// adjusted after an earlier run (JustScheduled 2).
class TeacherClashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        school.subjects({{u"语文"_s, 1, 5}, {u"数学"_s, 1, 5}});
        school.reset();
        school.setSetting(1, u"甲"_s, 2);
    }

    int count(int c, const QString& text, int d = 1)
    {
        int n = 0;
        for (int p = 1; p <= 5; ++p)
            n += school.cell(u"课表"_s, c, p, d) == text;
        return n;
    }

    SchoolFixture school{5, 5, 2};
};

TEST_F(TeacherClashTest, MovesTheLaterClassesLessonWithinItsDay)
{
    school.setCell(u"课表"_s, 1, 3, 1, u"语文 王芳"_s);
    school.setCell(u"课表"_s, 2, 3, 1, u"语文 王芳"_s);
    school.setCell(u"课表"_s, 2, 1, 1, u"数学 赵磊"_s);
    EXPECT_EQ(adjustTeacherClashes(school.session()), 1);
    EXPECT_EQ(texts(school.prompter()), QStringList{u"调课有冲突1个"_s});
    EXPECT_EQ(school.prompter().messages()[0].kind, Message::Kind::Error);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 3, 1), u"语文 王芳"_s) << "the earlier class keeps it";
    EXPECT_NE(school.cell(u"课表"_s, 2, 3, 1), u"语文 王芳"_s);
    EXPECT_EQ(count(2, u"语文 王芳"_s), 1) << "moved within Monday";
    EXPECT_EQ(count(2, u"数学 赵磊"_s), 1);

    school.prompter().clear();
    EXPECT_EQ(adjustTeacherClashes(school.session()), 0);
    EXPECT_EQ(texts(school.prompter()), QStringList{u"调课结束！请查看场地调课。"_s});
}

TEST_F(TeacherClashTest, NoClashChangesNothingButTheStage)
{
    school.setCell(u"课表"_s, 1, 3, 1, u"语文 王芳"_s);
    school.setCell(u"课表"_s, 2, 3, 1, u"语文 李静"_s);
    const QStringList before = school.dump(u"课表"_s);
    EXPECT_EQ(adjustTeacherClashes(school.session()), 0);
    EXPECT_EQ(school.dump(u"课表"_s), before);
    EXPECT_EQ(readSetting(school.db(), Setting::JustScheduled).toInt(), 2);
}

TEST_F(TeacherClashTest, FreshCellsAreTrimmedFirst)
{
    school.setSetting(1, u"甲"_s, 1);
    school.setCell(u"课表"_s, 1, 3, 1, u" 班会 "_s);
    school.setCell(u"课表"_s, 1, 4, 6, u"语文 王芳  "_s);
    adjustTeacherClashes(school.session());
    EXPECT_EQ(school.cell(u"课表"_s, 1, 3, 1), u"班会"_s);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, 6), u"语文 王芳"_s);
    EXPECT_EQ(readSetting(school.db(), Setting::JustScheduled).toInt(), 2);
}

TEST_F(TeacherClashTest, DoubleLessonsAreCountedButNeverMoved)
{
    school.setCell(u"课表"_s, 1, 3, 1, u"语文 王芳"_s);
    school.setCell(u"课表"_s, 2, 3, 1, u"语文 王芳"_s);
    school.setCell(u"大课表"_s, 2, 3, 1, u"语文 王芳"_s);
    EXPECT_EQ(adjustTeacherClashes(school.session()), 2); // found by both scans
    EXPECT_EQ(school.cell(u"课表"_s, 2, 3, 1), u"语文 王芳"_s);
}

TEST_F(TeacherClashTest, ClassMeetingsAreNeverMoved)
{
    school.setCell(u"课表"_s, 1, 3, 1, u"语文 王芳"_s);
    school.setCell(u"课表"_s, 2, 3, 1, u"语文 王芳"_s);
    for (int p : {1, 2, 4, 5})
        school.setCell(u"课表"_s, 2, p, 1, u"班会"_s);
    EXPECT_EQ(adjustTeacherClashes(school.session()), 2);
    for (int p : {1, 2, 4, 5})
        EXPECT_EQ(school.cell(u"课表"_s, 2, p, 1), u"班会"_s);
}

TEST_F(TeacherClashTest, TeachersAreComparedByTheirFirstThreeCharacters)
{
    school.setCell(u"课表"_s, 1, 3, 1, u"语文 欧阳明明"_s);
    school.setCell(u"课表"_s, 2, 3, 1, u"数学 欧阳明亮"_s);
    EXPECT_GE(adjustTeacherClashes(school.session()), 1);
}

class VenueClashTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        school.subjects({{u"体育"_s, 1, 4}, {u"语文"_s, 1, 4}});
        school.reset();
        for (int c = 1; c <= 4; ++c)
            school.setCell(u"课表"_s, c, 1, 1, u"体育 彭飞"_s.left(3) + QString::number(c));
    }
    int sportInFirstPeriod()
    {
        int n = 0;
        for (int c = 1; c <= 4; ++c)
            n += school.cell(u"课表"_s, c, 1, 1).startsWith(u"体育"_s);
        return n;
    }
    SchoolFixture school{5, 4, 4};
};

TEST_F(VenueClashTest, TheClassBeyondTheLimitIsReportedAndOneLessonMoves)
{
    school.venueLimits({{u"体育"_s, 3}});
    adjustVenueClashes(school.session());
    EXPECT_EQ(texts(school.prompter()), QStringList{u"体育 有冲突,第4班 星期一  的第1节"_s});
    EXPECT_EQ(sportInFirstPeriod(), 3);
    int moved = 0;
    for (int c = 1; c <= 4; ++c)
        for (int p = 2; p <= 4; ++p)
            moved += school.cell(u"课表"_s, c, p, 1).startsWith(u"体育"_s);
    EXPECT_EQ(moved, 1) << "to another period of Monday within the band";
}

TEST_F(VenueClashTest, WhereTheWalkOfVenueLimitsEnds)
{
    struct Case {
        const char* name;
        std::vector<std::pair<QString, int>> limits;
        QStringList messages;
    };
    const Case cases[] = {
        {"a fixed activity ends the list", {{u"班会"_s, 1}, {u"体育"_s, 3}}, {}},
        {"a limit above 35",
         {{u"体育"_s, 36}},
         {u"注意，“场地限制”表中，某一科目的最大数过大，可能超出实际意义"_s}},
        {"a limit of 0 reports every class",
         {{u"体育"_s, 0}},
         {u"体育 有冲突,第1班 星期一  的第1节"_s, u"体育 有冲突,第2班 星期一  的第1节"_s,
          u"体育 有冲突,第3班 星期一  的第1节"_s, u"体育 有冲突,第4班 星期一  的第1节"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture fresh(5, 4, 4);
        fresh.subjects({{u"体育"_s, 1, 1}});
        fresh.reset();
        for (int k = 1; k <= 4; ++k)
            fresh.setCell(u"课表"_s, k, 1, 1, u"体育 彭飞"_s);
        fresh.venueLimits(c.limits);
        adjustVenueClashes(fresh.session());
        EXPECT_EQ(texts(fresh.prompter()), c.messages);
    }
}

TEST_F(VenueClashTest, NumbersThatDoNotMoveForwardEndTheWalk)
{
    school.venueLimits({{u"体育"_s, 3}});
    school.setSetting(1, u"甲"_s, 0); // keep the settings table in use
    {
        Table t(school.db(), u"场地限制"_s);
        t.first();
        t.setInteger(u"编号"_s, 0); // would lead back to row 1 for ever
        t.post();
    }
    adjustVenueClashes(school.session());
    EXPECT_EQ(texts(school.prompter()).size(), 1);
}

} // namespace
} // namespace corvex
