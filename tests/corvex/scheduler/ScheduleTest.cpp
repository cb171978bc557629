/*
 * Runs the whole scheduling step on small fixture schools and on copies of the demo database, then
 * checks the timetable tables, the stored flags and the messages shown. schedule() needs a reset
 * timetable first, sets JustScheduled and clears TimetableReset, and refuses a second run. The
 * demo tests also cover double and combined lessons, giving the same result on every run, rolling
 * back a failed write, and matching a command-line run.
 */
#include "SchoolFixture.h"

#include "cli/CommandLine.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"
#include "entry/FixedLessons.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableQuality.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Table.h"

#include <QFile>
#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;
using test::TestDb;

// These are the timetable tables a run writes and the double-lesson and combined-lesson record
// tables; the determinism, rollback and command-line tests compare every one of them.
const QStringList kResultTables = {u"课表"_s, u"大课表"_s, u"合班表"_s, u"大课"_s, u"合班"_s};

// Joins each message as "title|text", so a whole message sequence can be compared as strings.
QStringList texts(const RecordingPrompter& p)
{
    QStringList out;
    for (const auto& m : p.messages())
        out << m.title + u"|"_s + m.text;
    return out;
}

/// A two-class school of one grade with ordinary lessons only.
void smallSchool(SchoolFixture& school)
{
    // 语文 may go in periods 1-5 and 数学 in periods 2-6.
    school.subjects({{u"语文"_s, 1, 5}, {u"数学"_s, 2, 6}});
    school.grade(1, u"初一"_s, 2, {3, 2});
    school.assignments({
        {u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 3},
        {u"赵磊"_s, u"数学"_s, u"初一"_s, 1, 1, 2},
        {u"李静"_s, u"语文"_s, u"初一"_s, 2, 2, 3},
        {u"赵磊"_s, u"数学"_s, u"初一"_s, 2, 2, 2},
    });
}

TEST(ScheduleTest, RefusedUnlessTheTimetableWasReset)
{
    SchoolFixture school(5, 6, 2, true, true);
    smallSchool(school);
    // No reset() here, so the timetable counts as already scheduled.
    const QStringList before = school.dump(u"课表"_s);
    // The run shows a help message first (help is on) and then the refusal, and it leaves 课表
    // unchanged.
    EXPECT_FALSE(schedule(school.session()));
    ASSERT_EQ(school.prompter().messages().size(), 2u);
    EXPECT_EQ(school.prompter().messages()[0].kind, Message::Kind::Help);
    EXPECT_EQ(texts(school.prompter()).last(),
              u"误操作提示|课表已经排好，用这种方法不能再排课，除非清空课表!"_s);
    EXPECT_EQ(school.dump(u"课表"_s), before);
}

TEST(ScheduleTest, ASecondRunIsRefusedAndChangesNothing)
{
    SchoolFixture school(5, 6, 2);
    smallSchool(school);
    // The reset is what lets the first schedule() run go ahead.
    school.reset();
    ASSERT_TRUE(schedule(school.session()));
    // Both flags change in memory and in the stored settings, which is how a later run knows it
    // must refuse.
    EXPECT_EQ(school.session().params().TimetableReset, 0);
    EXPECT_EQ(school.session().params().JustScheduled, 1);
    EXPECT_EQ(readSetting(school.db(), Setting::TimetableReset).toInt(), 0);
    EXPECT_EQ(readSetting(school.db(), Setting::JustScheduled).toInt(), 1);
    const QStringList after = school.dump(u"课表"_s);
    // Clearing the prompter means the comparison below holds only the second run's messages: the
    // refusal alone.
    school.prompter().clear();
    EXPECT_FALSE(schedule(school.session()));
    EXPECT_EQ(texts(school.prompter()),
              QStringList{u"误操作提示|课表已经排好，用这种方法不能再排课，除非清空课表!"_s});
    EXPECT_EQ(school.dump(u"课表"_s), after);
}

TEST(ScheduleTest, MessagesOfARunWithAndWithoutHelp)
{
    // The fifth fixture argument turns on the two help boxes around the end message; without it
    // only the end message is shown.
    for (const bool help : {true, false}) {
        SCOPED_TRACE(help);
        SchoolFixture school(5, 6, 2, true, help);
        smallSchool(school);
        school.reset();
        ASSERT_TRUE(schedule(school.session()));
        QStringList want;
        if (help)
            want
                << u"帮助提示|请注意，因为排课需要时间长，大约需要2-10分钟，不要中途干扰它的运行，排完会出一个\"课表已经排完\"的提示对话框。中途可能会出现排错的提示对话框，注意记录，以备自动补排课和手工补排课时参考。"_s;
        want
            << u"自动排课结束|排课结束！请检查课表，若有遗漏，请根据提示自动‘补排课’或者手工按格式插入"_s;
        if (help)
            want
                << u"帮助提示|课表排好之后，可以调课（一般要调1-2次），也可以直接进入\"老师课表\"表。"_s;
        EXPECT_EQ(texts(school.prompter()), want);
    }
}

/// Schedules a copy of the demo school in a session of its own.
QMap<QString, QStringList> scheduleDemo(const TestDb& file)
{
    // The calls run in the same order as the command line in the last test of this file: reset,
    // fixed lessons, schedule, teacher adjustment, venue adjustment.
    RecordingPrompter prompter;
    Session session(file.open(), prompter, u"/"_s);
    // Resetting first lets a file that was already scheduled be scheduled again, which the second
    // call on `first` below relies on.
    resetTimetable(session, ResetMode::Timetable);
    writeFixedLessons(session);
    schedule(session);
    adjustTeacherClashes(session);
    adjustVenueClashes(session);
    QMap<QString, QStringList> result;
    // Each row becomes its cells joined by '|', so whole tables compare as string lists.
    for (const QString& table : kResultTables) {
        Table t(session.db(), table);
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (int i = 0; i < t.fieldCount(); ++i)
                cells << t.text(i);
            result[table] << cells.join(u'|');
        }
    }
    return result;
}

TEST(ScheduleTest, SameDatabaseGivesTheSameTimetableAfterEveryStart)
{
    TestDb first(TestDb::Content::Demo);
    TestDb second(TestDb::Content::Demo);
    const auto a = scheduleDemo(first);
    EXPECT_EQ(a, scheduleDemo(second));
    // A second run on the same file, after the reset in scheduleDemo, must match the result of a
    // fresh copy.
    EXPECT_EQ(a, scheduleDemo(first)) << "after a reset the same school gives the same result";
}

class DemoScheduleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        session = std::make_unique<Session>(file.open(), prompter, u"/"_s);
        // No reset is called: the demo database is stored with its reset flag set, as the
        // failed-write test checks at its end.
        ASSERT_TRUE(schedule(*session));
        params = session->params();
    }

    QString cell(const QString& table, int c, int p, int d)
    {
        Table t(session->db(), table);
        // RowOf maps a class and period to the table row, given the periods per day.
        t.goToRow(RowOf(c, p, params.PeriodsPerDay));
        return t.text(DayFieldName(d));
    }

    TestDb file{TestDb::Content::Demo};
    RecordingPrompter prompter;
    std::unique_ptr<Session> session;
    GlobalParams params;
};

TEST_F(DemoScheduleTest, EveryLessonLiesInItsBandAndTheClassMeetingStays)
{
    QMap<QString, std::pair<int, int>> bands;
    Table s(session->db(), u"科目节限"_s);
    // Rows are read only up to the first empty subject, which matches how readSubjectList ends a
    // list.
    for (s.first(); !s.eof() && !s.text(u"科目"_s).isEmpty(); s.next())
        bands[s.text(u"科目"_s)] = {static_cast<int>(s.integer(u"课节上限"_s)),
                                    static_cast<int>(s.integer(u"课节下限"_s))};
    Table t(session->db(), u"课表"_s);
    for (int c = 1; c <= params.ClassCount; ++c)
        for (int p = 1; p <= params.PeriodsPerDay; ++p) {
            t.goToRow(RowOf(c, p, params.PeriodsPerDay));
            for (int d = 1; d <= params.DaysPerWeek; ++d) {
                const QString text = t.text(DayFieldName(d));
                // Day 5, period 7 holds each class meeting in the demo, so it must stay 班会 and is
                // not band-checked.
                if (d == 5 && p == 7) {
                    EXPECT_EQ(text, u"班会"_s);
                    continue;
                }
                if (text.isEmpty())
                    continue;
                const auto band = bands.value(TimetableCell::subjectOf(text));
                EXPECT_GE(p, band.first) << text.toStdString();
                EXPECT_LE(p, band.second) << text.toStdString();
            }
        }
    const TimetableQuality q = evaluateTimetable(session->db(), params);
    EXPECT_EQ(q.surplusPeriods, 0);
    EXPECT_EQ(q.outsideBand, 0);
    // Every planned period is either placed or counted as missing.
    EXPECT_EQ(q.placedPeriods + q.missingPeriods, q.plannedPeriods);
}

TEST_F(DemoScheduleTest, DoubleLessonsAreTwoConsecutivePeriodsRecordedInBothPlaces)
{
    Table rec(session->db(), u"大课"_s);
    int records = 0;
    for (rec.first(); !rec.eof(); rec.next()) {
        if (rec.text(u"科目"_s).isEmpty())
            continue;
        ++records;
        const int c = static_cast<int>(rec.integer(u"班级"_s));
        // For a double-lesson record, 信息 holds the day of the double lesson.
        const int d = static_cast<int>(rec.integer(u"信息"_s)); // one double lesson: its day
        QList<int> periods;
        for (int p = 1; p <= params.PeriodsPerDay; ++p) {
            const QString big = cell(u"大课表"_s, c, p, d);
            if (big.isEmpty())
                continue;
            periods << p;
            EXPECT_EQ(TimetableCell::subjectOf(big), rec.text(u"科目"_s));
            // The double lesson must also appear, with the same text, in the main timetable.
            EXPECT_EQ(cell(u"课表"_s, c, p, d), big);
        }
        ASSERT_EQ(periods.size(), 2) << "class " << c;
        EXPECT_EQ(periods[1], periods[0] + 1);
    }
    // Twelve records come from three subjects with four classes each; rows with no subject are
    // skipped above.
    EXPECT_EQ(records, 12); // 初一语文, 初二物理, 初三化学: four classes each
}

TEST_F(DemoScheduleTest, CombinedLessonSharesOnePeriodWithThePartnerTeacher)
{
    Table rec(session->db(), u"合班"_s);
    ASSERT_FALSE(rec.isEmpty());
    EXPECT_EQ(rec.text(u"科目"_s), u"体育"_s);
    // 12 is the combined code of classes 1 and 2, as CombinedClassCode(1, 2) builds it.
    EXPECT_EQ(rec.integer(u"班级"_s), 12);
    const int d = static_cast<int>(rec.integer(u"信息"_s));
    int shared = 0;
    for (int p = 1; p <= params.PeriodsPerDay; ++p) {
        if (cell(u"合班表"_s, 1, p, d).isEmpty())
            continue;
        ++shared;
        // In the shared period each class keeps its own teacher: 彭飞 for class 1 and 吕晨 for class
        // 2.
        EXPECT_EQ(cell(u"课表"_s, 1, p, d), u"体育 彭飞"_s);
        EXPECT_EQ(cell(u"课表"_s, 2, p, d), u"体育 吕晨"_s);
        EXPECT_EQ(cell(u"合班表"_s, 2, p, d), u"体育 吕晨"_s);
    }
    EXPECT_EQ(shared, 1);
}

TEST_F(DemoScheduleTest, OrdinaryLessonsKeepOffEachOtherAndOffDoubleDays)
{
    // An assignment with a double lesson and four ordinary ones (初一语文):
    // five different days.
    for (int c = 1; c <= 4; ++c) {
        QSet<int> days;
        int lessons = 0;
        for (int d = 1; d <= params.DaysPerWeek; ++d)
            for (int p = 1; p <= params.PeriodsPerDay; ++p)
                if (TimetableCell::subjectOf(cell(u"课表"_s, c, p, d)) == u"语文"_s) {
                    days.insert(d);
                    ++lessons;
                }
        // Six lessons on five days means the double lesson's day holds no other 语文 lesson and each
        // ordinary lesson has a day to itself.
        EXPECT_EQ(lessons, 6) << "class " << c;
        EXPECT_EQ(days.size(), 5) << "class " << c;
    }
}

TEST(ScheduleTest, WithoutDoubleAndCombinedPlansOnlyOrdinaryLessonsArePlaced)
{
    // The fourth fixture argument is false here, so the double and combined parts of the codes
    // below are not placed.
    SchoolFixture school(5, 6, 2, false);
    school.subjects({{u"语文"_s, 1, 6}, {u"体育"_s, 1, 6}});
    school.grade(1, u"初一"_s, 2, {102, 12});
    school.assignments({
        {u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 102},
        {u"彭飞"_s, u"体育"_s, u"初一"_s, 1, 1, 12, u"吕晨"_s, 2},
    });
    school.reset();
    ASSERT_TRUE(schedule(school.session()));
    int chinese = 0, sport = 0;
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 6; ++p) {
            const QString text = school.cell(u"课表"_s, 1, p, d);
            chinese += text == u"语文 王芳"_s;
            sport += text == u"体育 彭飞"_s;
            EXPECT_EQ(school.cell(u"课表"_s, 2, p, d), QString()) << "no combined lesson";
            EXPECT_EQ(school.cell(u"大课表"_s, 1, p, d), QString());
        }
    // The test expects two ordinary lessons from each assignment and nothing in the second class
    // or in 大课表.
    EXPECT_EQ(chinese, 2);
    EXPECT_EQ(sport, 2);
}

TEST(ScheduleTest, FixedLessonsAreNeverOverwritten)
{
    SchoolFixture school(5, 2, 1);
    school.subjects({{u"语文"_s, 1, 2}});
    school.grade(1, u"初一"_s, 1, {5});
    school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5}});
    school.reset();
    for (int d = 1; d <= 5; ++d)
        school.setCell(u"课表"_s, 1, 1, d, u"班会"_s);
    ASSERT_TRUE(schedule(school.session()));
    for (int d = 1; d <= 5; ++d) {
        EXPECT_EQ(school.cell(u"课表"_s, 1, 1, d), u"班会"_s);
        EXPECT_EQ(school.cell(u"课表"_s, 1, 2, d), u"语文 王芳"_s);
    }
    // The only message is the end message; overwriting a fixed cell would have added an error box.
    EXPECT_EQ(school.prompter().messages().size(), 1u) << "no error box";
}

TEST(ScheduleTest, RepeatedFixedDaysReportTheOccupiedCell)
{
    // Code 10303 names day 3 twice: both lessons find the same first free
    // period, and the second write meets the first.
    SchoolFixture school(5, 4, 1);
    school.subjects({{u"语文"_s, 2, 4}});
    school.grade(1, u"初一"_s, 1, {0});
    school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 10303}});
    school.reset();
    ASSERT_TRUE(schedule(school.session()));
    // The error box has an empty title and names the lesson whose cell was already filled; the
    // first write stays in the timetable.
    EXPECT_EQ(texts(school.prompter()).first(),
              u"|严重错误：课表中编号2班级  语文课老师 王芳 不空 "_s);
    // The band starts at period 2, so the first free period of day 3 is period 2.
    EXPECT_EQ(school.cell(u"课表"_s, 1, 2, 3), u"语文 王芳"_s);
}

TEST(ScheduleTest, SixLessonsInAFiveDayWeekNeverReachSaturday)
{
    SchoolFixture school(5, 3, 1);
    school.subjects({{u"语文"_s, 1, 3}});
    school.grade(1, u"初一"_s, 1, {6});
    school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 6}});
    school.reset();
    // Three periods on five days give fifteen free cells. The test expects no lesson of the
    // assignment in any row at all, not only none past day 5.
    ASSERT_TRUE(schedule(school.session()));
    for (const QString& row : school.dump(u"课表"_s))
        EXPECT_FALSE(row.contains(u"王芳"_s)) << row.toStdString();
}

TEST(ScheduleTest, AFailedWriteLeavesTheDatabaseAsItWas)
{
    TestDb file(TestDb::Content::Demo);
    RecordingPrompter prompter;
    Session session(file.open(), prompter, u"/"_s);
    // The disk "fills up" while class 2's rows are being written back.
    session.db().exec(u"create trigger full before update on 课表 when new.班级 = 2 "
                      u"begin select raise(abort, 'disk full'); end"_s);
    // The trigger aborts an update partway through the run; schedule() lets the DbError through.
    EXPECT_THROW(schedule(session), DbError);
    // Before the run the timetables held nothing but the class meetings.
    for (const QString& table : kResultTables) {
        Table t(session.db(), table);
        int filled = 0;
        for (t.first(); !t.eof(); t.next())
            for (int i = 0; i < t.fieldCount(); ++i)
                if (t.fieldNames()[i].startsWith(u"星期"_s) && !t.text(i).isEmpty())
                    ++filled;
        // Everything rolls back to the state before the run: 课表 holds only the twelve class
        // meetings, one per demo class, and every other table is empty.
        EXPECT_EQ(filled, table == u"课表"_s ? 12 : 0) << table.toStdString() << ": only 班会";
    }
    // The reset flag stays set, so the run can be tried again.
    EXPECT_EQ(readSetting(session.db(), Setting::TimetableReset).toInt(), 1);
    EXPECT_EQ(test::columnTexts(session.db(), u"大课"_s, u"科目"_s).join(QString()), QString());
    for (const auto& m : prompter.messages())
        EXPECT_NE(m.title, u"自动排课结束"_s);
}

TEST(ScheduleTest, OneInvocationOfTheCommandLineRunsLikeOneProgramRun)
{
    TestDb viaApi(TestDb::Content::Demo);
    TestDb viaCli(TestDb::Content::Demo);
    {
        RecordingPrompter prompter;
        Session session(viaApi.open(), prompter, u"/"_s);
        resetTimetable(session, ResetMode::Timetable);
        writeFixedLessons(session);
        schedule(session);
        adjustTeacherClashes(session);
        // Adjust runs twice here to match the two "adjust" commands below.
        adjustTeacherClashes(session);
        adjustVenueClashes(session);
    }
    QString out, err;
    QTextStream o(&out), e(&err);
    // One invocation takes several commands in order against one database and returns 0 on
    // success.
    ASSERT_EQ(runCommandLine({u"--db"_s, viaCli.path(), u"reset"_s, u"fixed-lessons"_s,
                              u"schedule"_s, u"adjust"_s, u"adjust"_s, u"venue-adjust"_s},
                             o, e, u"/"_s),
              0)
        << err.toStdString();
    // Messages are written to standard output as tab-separated kind, title and text.
    EXPECT_TRUE(out.contains(u"info\t自动排课结束\t"_s));
    for (const QString& table : kResultTables) {
        auto a = viaApi.open();
        auto b = viaCli.open();
        Table ta(*a, table), tb(*b, table);
        ASSERT_EQ(ta.recordCount(), tb.recordCount());
        // Rows are compared in table order, so both runs must also write their rows in the same
        // order.
        for (ta.first(), tb.first(); !ta.eof(); ta.next(), tb.next())
            for (int i = 0; i < ta.fieldCount(); ++i)
                ASSERT_EQ(ta.text(i), tb.text(i)) << table.toStdString();
    }
}

} // namespace
} // namespace corvex
