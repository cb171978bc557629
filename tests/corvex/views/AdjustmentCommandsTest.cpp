// The command line's "exchange": the manual adjustment's exchange and the
// rule that refuses one.
#include "AdjustmentSchool.h"

#include "cli/CommandLine.h"
#include "texts/CliTexts.h"
#include "texts/ViewTexts.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::AdjustmentSchool;

// What one run of the command line left behind: its exit status and all it wrote to standard
// output and standard error.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

// Both streams write into the returned strings and are flushed before returning, so no buffered
// text is lost.
CliRun runCli(const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runCommandLine(args, out, err, u"/nonexistent/"_s);
    out.flush();
    err.flush();
    return r;
}

TEST(AdjustmentCommandsTest, ExchangeMovesTheLessonAndSaysSo)
{
    AdjustmentSchool school;
    // Class 1's period 3 on Tuesday holds 英语 丙. Exchanging 甲's Monday period 4 with Tuesday period
    // 3 puts 语文 甲 there and 英语 丙 on Monday period 4. Teacher 3's timetable follows the change.
    school.build({{1, 3, 2, u"英语 丙"_s}});
    const CliRun r =
        runCli({u"--db"_s, school.path(), u"exchange"_s, u"甲"_s, u"1"_s, u"4"_s, u"2"_s, u"3"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    // One tab-separated line gives the kind, the title and the text of the message box.
    EXPECT_EQ(r.out, u"info\t提示\t调课交换成功。\n"_s);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 3, 2), u"语文 甲"_s);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, 1), u"英语 丙"_s);
    EXPECT_EQ(school.teacherCell(3, 1, 4), u"初一1 英语"_s);
}

TEST(AdjustmentCommandsTest, RefusalsSayWhyAndChangeNothing)
{
    // A refused exchange: its arguments, the expected reason, cells and double lessons written
    // into the school first, and whether the teacher timetables are made stale. The default exit
    // status is 1. For example, day 6 is refused with the week's size, 5 days and 7 periods.
    struct Case {
        const char* name;
        QStringList args; // teacher, day and period, day and period
        QString said;     // standard error after "错误（exchange）："
        int status = 1;
        std::vector<test::CellText> cells = {};
        std::vector<test::CellText> doubles = {};
        bool stale = false;
    } cases[] = {
        {"unknown teacher",
         {u"己"_s, u"1"_s, u"4"_s, u"2"_s, u"4"_s},
         texts::exchangeNoTeacher.arg(u"己"_s)},
        {"a day the school does not have",
         {u"甲"_s, u"1"_s, u"4"_s, u"6"_s, u"4"_s},
         texts::exchangeOutsideWeek.arg(5).arg(7)},
        {"a period the school does not have",
         {u"甲"_s, u"1"_s, u"8"_s, u"2"_s, u"4"_s},
         texts::exchangeOutsideWeek.arg(5).arg(7)},
        {"not a number",
         {u"甲"_s, u"一"_s, u"4"_s, u"2"_s, u"4"_s},
         texts::exchangeNotANumber.arg(u"一"_s)},
        {"nothing to move",
         {u"甲"_s, u"1"_s, u"5"_s, u"2"_s, u"4"_s},
         texts::exchangeFreePeriod.arg(u"甲"_s, u"星期一第5节"_s)},
        {"the same cell twice",
         {u"甲"_s, u"1"_s, u"4"_s, u"1"_s, u"4"_s},
         texts::exchangeSameCell.arg(u"星期一第4节"_s)},
        {"a double lesson",
         {u"甲"_s, u"1"_s, u"4"_s, u"2"_s, u"4"_s},
         texts::exchangeSourceRefused.arg(u"甲"_s, u"星期一第4节"_s, texts::ruleSourceLocked),
         1,
         {},
         {{1, 4, 1, u"语文 甲"_s}}},
        {"R1",
         {u"甲"_s, u"1"_s, u"4"_s, u"2"_s, u"7"_s},
         texts::exchangeRefused.arg(u"星期二第7节"_s, texts::colourYellow, u"R1"_s,
                                    texts::ruleOutsideBand.arg(u"语文"_s).arg(3).arg(6))},
        {"R2",
         {u"甲"_s, u"1"_s, u"4"_s, u"4"_s, u"5"_s},
         texts::exchangeRefused.arg(u"星期四第5节"_s, texts::colourMaroon, u"R2"_s,
                                    texts::ruleSameLesson),
         1,
         {{1, 5, 4, u"语文 甲"_s}}},
        {"R3",
         {u"甲"_s, u"1"_s, u"4"_s, u"1"_s, u"5"_s},
         texts::exchangeRefused.arg(u"星期一第5节"_s, texts::colourNone, u"R3"_s,
                                    texts::ruleTeacherBusy),
         1,
         {{2, 5, 1, u"语文 甲"_s}}},
        {"R4",
         {u"甲"_s, u"1"_s, u"4"_s, u"4"_s, u"3"_s},
         texts::exchangeRefused.arg(u"星期四第3节"_s, texts::colourRed, u"R4"_s,
                                    texts::ruleLessonOnDay),
         1,
         {{1, 5, 4, u"语文 甲"_s}}},
        {"R6",
         {u"甲"_s, u"1"_s, u"4"_s, u"3"_s, u"3"_s},
         texts::exchangeRefused.arg(u"星期三第3节"_s, texts::colourRed, u"R6"_s,
                                    texts::ruleFixedActivity),
         1,
         {{1, 3, 3, u"班会"_s}}},
        {"R9",
         {u"甲"_s, u"1"_s, u"4"_s, u"2"_s, u"6"_s},
         texts::exchangeRefused.arg(u"星期二第6节"_s, texts::colourRed, u"R9"_s,
                                    texts::rulePartnerBusy),
         1,
         {{1, 6, 2, u"物理 戊"_s}, {2, 4, 1, u"物理 戊"_s}}},
        {"R10",
         {u"甲"_s, u"1"_s, u"4"_s, u"5"_s, u"3"_s},
         texts::exchangeRefused.arg(u"星期五第3节"_s, texts::colourRed, u"R10"_s,
                                    texts::rulePartnerLocked),
         1,
         {{1, 3, 5, u"数学 乙"_s}},
         {{1, 3, 5, u"数学 乙"_s}}},
        {"no teacher timetable of the other teacher",
         {u"甲"_s, u"1"_s, u"4"_s, u"3"_s, u"6"_s},
         texts::exchangeRefusedUnmarked.arg(u"星期三第6节"_s, texts::colourNone,
                                            texts::rulePartnerNoBlock),
         1,
         {{1, 6, 3, u"化学 己"_s}}},
        {"stale teacher timetables",
         {u"甲"_s, u"1"_s, u"4"_s, u"2"_s, u"4"_s},
         texts::exchangeStale,
         1,
         {},
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentSchool school;
        // Each case gets a fresh school, so no refusal depends on an earlier case.
        school.build(c.cells, {}, c.doubles);
        if (c.stale)
            school.setSetting(1, u"丙"_s, 2);
        const QStringList before = test::dumpTables(school.db());
        // A trailing `check` command follows each exchange. The empty output checks that nothing
        // runs after a refusal.
        const CliRun r = runCli(QStringList{u"--db"_s, school.path(), u"exchange"_s} + c.args +
                                QStringList{u"check"_s});
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, texts::commandFailedPrefix.arg(u"exchange"_s) + c.said + u'\n');
        EXPECT_TRUE(r.out.isEmpty()) << "nothing after it ran: " << r.out.toStdString();
        // A refusal must leave every table exactly as it was.
        EXPECT_EQ(test::dumpTables(school.db()), before);
    }
}

TEST(AdjustmentCommandsTest, ExchangeNeedsItsFiveArguments)
{
    AdjustmentSchool school;
    school.build({});
    // Only three of the five arguments are given. This is a usage error with status 2, different
    // from a refused exchange's 1, and the timetable stays as it was.
    const CliRun r = runCli({u"--db"_s, school.path(), u"exchange"_s, u"甲"_s, u"1"_s, u"4"_s});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, 1), u"语文 甲"_s);
}

} // namespace
} // namespace corvex
