#include "TestSupport.h"

#include "cli/CommandLine.h"
#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"
#include "store/Table.h"
#include "views/MissingLessons.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::TestDb;

// The whole course of work on the demo school in one invocation, as a user
// clicks through the main window and the timetable windows.
TEST(PipelineTest, FromResetToTeacherStatisticsInOneInvocation)
{
    TestDb file(TestDb::Content::Demo);
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status = runCommandLine(
        {u"--db"_s, file.path(), u"reset"_s, u"fixed-lessons"_s, u"schedule"_s, u"adjust"_s,
         u"adjust"_s, u"venue-adjust"_s, u"check"_s, u"supplement"_s, u"check"_s,
         u"teacher-timetables"_s, u"stats-placed"_s, u"stats-planned"_s, u"outcome"_s},
        o, e, u"/"_s);
    ASSERT_EQ(status, 0) << err.toStdString();
    EXPECT_TRUE(out.contains(u"info\t自动排课结束\t"_s));
    EXPECT_TRUE(out.contains(u"help\t帮助提示\t\"姓名生成\"就是"_s));
    EXPECT_TRUE(out.contains(u"排课结果"_s));
    EXPECT_TRUE(out.contains(u"补排课：处理"_s));

    auto db = file.open();
    EXPECT_EQ(readSetting(*db, Setting::TeacherTimetableState).toInt(), 1);
    // Every block carries its two counts; placed never exceeds planned here.
    Table blocks(*db, u"老师课表"_s);
    int teachers = 0;
    for (int t = 1;; ++t) {
        blocks.goToRow(TeacherRowOf(t, 0, 7));
        if (blocks.eof() || blocks.text(u"姓名"_s).isEmpty())
            break;
        ++teachers;
        blocks.goToRow(TeacherRowOf(t, 2, 7));
        const int placed = blocks.text(u"姓名"_s).toInt();
        blocks.goToRow(TeacherRowOf(t, 3, 7));
        const int planned = blocks.text(u"姓名"_s).toInt();
        EXPECT_GT(planned, 0);
        EXPECT_LE(placed, planned);
    }
    EXPECT_EQ(teachers, 41);
}

// The one-step timetable feeds the same downstream work: the check finds
// nothing to report and every teacher's block has all its lessons.
TEST(PipelineTest, OptimizedTimetableChecksCleanAndFillsEveryTeacherBlock)
{
    TestDb file(TestDb::Content::Demo);
    QString out, err;
    QTextStream o(&out), e(&err);
    const int status =
        runCommandLine({u"--db"_s, file.path(), u"reset"_s, u"fixed-lessons"_s, u"optimize"_s,
                        u"check"_s, u"teacher-timetables"_s, u"stats-placed"_s, u"stats-planned"_s},
                       o, e, u"/"_s);
    ASSERT_EQ(status, 0) << err.toStdString();
    EXPECT_TRUE(out.contains(u"info\t智能排课结束\t排课结束！全部360节课都已排好"_s))
        << out.toStdString();
    EXPECT_FALSE(out.contains(u"error\t"_s)) << out.toStdString();
    EXPECT_TRUE(err.contains(u"智能排课：冲突0处"_s)) << err.toStdString();

    auto db = file.open();
    Table missing(*db, u"需补课"_s);
    for (missing.first(); !missing.eof(); missing.next())
        EXPECT_TRUE(missing.text(u"姓名"_s).isEmpty());
    Table blocks(*db, u"老师课表"_s);
    for (int t = 1;; ++t) {
        blocks.goToRow(TeacherRowOf(t, 0, 7));
        if (blocks.eof() || blocks.text(u"姓名"_s).isEmpty())
            break;
        blocks.goToRow(TeacherRowOf(t, 2, 7));
        const int placed = blocks.text(u"姓名"_s).toInt();
        blocks.goToRow(TeacherRowOf(t, 3, 7));
        EXPECT_EQ(placed, blocks.text(u"姓名"_s).toInt()) << "teacher block " << t;
    }
}

} // namespace
} // namespace corvex
