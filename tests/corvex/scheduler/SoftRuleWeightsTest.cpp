/*
 * Tests how the soft-rule weights are stored in a table of their own, checked on writing, read
 * back with defaults, and listed and set from the command line. The optimizer tests then run
 * optimize() on small schools and check its outcome counts, the gap list and the figures in its
 * final message against evaluateTimetable. A missing table or an unreadable stored value means the
 * default weight is used.
 */
#include "CliRun.h"
#include "SchoolFixture.h"

#include "common/TimetableCell.h"
#include "scheduler/Optimizer.h"
#include "scheduler/TimetableQuality.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Query.h"
#include "store/SoftRuleWeights.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::CliRun;
using test::runCli;
using test::SchoolFixture;

TEST(SoftRuleWeightsTest, ADatabaseWithoutTheTableHasTheDefaults)
{
    SchoolFixture school(5, 6, 1);
    EXPECT_FALSE(school.db().hasTable(softRuleWeightTable));
    // With no table, reading gives a default-built SoftRuleWeights.
    EXPECT_EQ(readSoftRuleWeights(school.db()), SoftRuleWeights{});
}

TEST(SoftRuleWeightsTest, ValuesAreWholeNumbersInRangeAndNamesAreTheListedOnes)
{
    // field points at the SoftRuleWeights member the item fills; stored is the value read back
    // afterwards, which is the default when the write is refused.
    struct Case {
        const char* name;
        QString item;
        QString value;
        bool accepted;
        int SoftRuleWeights::*field;
        int stored;
    };
    const Case cases[] = {
        {"a weight", u"老师空节"_s, u"20"_s, true, &SoftRuleWeights::teacherGap, 20},
        {"off", u"班级空节"_s, u"0"_s, true, &SoftRuleWeights::classHole, 0},
        {"blanks around the name and the value", u" 同一天重复 "_s, u" 7 "_s, true,
         &SoftRuleWeights::sameDay, 7},
        {"full-width digits", u"相邻两天"_s, u"３０"_s, true, &SoftRuleWeights::spread, 30},
        {"the highest weight", u"连上过多"_s, u"1000"_s, true, &SoftRuleWeights::runs, 1000},
        {"a limit, not a weight", u"老师每天最多节数"_s, u"5"_s, true,
         &SoftRuleWeights::teacherMostPerDay, 5},
        {"beyond the highest", u"连上过多"_s, u"1001"_s, false, &SoftRuleWeights::runs, 6},
        {"a limit beyond the periods any day has", u"老师每天最多节数"_s, u"100"_s, false,
         &SoftRuleWeights::teacherMostPerDay, 0},
        {"negative", u"老师空节"_s, u"-1"_s, false, &SoftRuleWeights::teacherGap, 12},
        {"not a number", u"老师空节"_s, u"很多"_s, false, &SoftRuleWeights::teacherGap, 12},
        {"a fraction", u"老师空节"_s, u"1.5"_s, false, &SoftRuleWeights::teacherGap, 12},
        {"empty", u"老师空节"_s, QString(), false, &SoftRuleWeights::teacherGap, 12},
        {"an unknown item", u"老师迟到"_s, u"3"_s, false, &SoftRuleWeights::teacherGap, 12},
        {"a name with a quote", u"老师'空节"_s, u"3"_s, false, &SoftRuleWeights::teacherGap, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture school(5, 6, 1);
        const std::optional<QString> refused = writeSoftRuleWeight(school.db(), c.item, c.value);
        EXPECT_EQ(!refused.has_value(), c.accepted) << refused.value_or(QString()).toStdString();
        // A refused value leaves no table behind.
        EXPECT_EQ(school.db().hasTable(softRuleWeightTable), c.accepted);
        const SoftRuleWeights read = readSoftRuleWeights(school.db());
        EXPECT_EQ(read.*c.field, c.stored);
        // For an unknown item, the refusal lists the known items.
        if (refused && c.item.contains(u"迟到"_s)) {
            EXPECT_TRUE(refused->contains(u"老师空节"_s)) << "the message lists the items";
        }
    }
}

TEST(SoftRuleWeightsTest, SettingAgainReplacesAndOtherItemsKeepTheirValues)
{
    SchoolFixture school(5, 6, 1);
    // A write returns no value when it succeeds, so ASSERT_FALSE means the write was accepted.
    ASSERT_FALSE(writeSoftRuleWeight(school.db(), u"老师空节"_s, u"20"_s));
    ASSERT_FALSE(writeSoftRuleWeight(school.db(), u"班级空节"_s, u"3"_s));
    ASSERT_FALSE(writeSoftRuleWeight(school.db(), u"老师空节"_s, u"25"_s));
    SoftRuleWeights expected;
    expected.teacherGap = 25;
    expected.classHole = 3;
    EXPECT_EQ(readSoftRuleWeights(school.db()), expected);
    Query rows(school.db(), u"select count(*) from 排课权重"_s);
    rows.open();
    // Setting the same item again replaces its row, so two items leave two rows.
    EXPECT_EQ(rows.integer(0), 2);
}

TEST(SoftRuleWeightsTest, StoredValuesThatCannotBeReadGiveTheDefault)
{
    SchoolFixture school(5, 6, 1);
    ASSERT_FALSE(writeSoftRuleWeight(school.db(), u"老师空节"_s, u"20"_s));
    // Written by something else: text, out of range, NULL, an unknown item.
    school.db().exec(u"insert into 排课权重 values ('班级空节', 'abc')"_s);
    school.db().exec(u"insert into 排课权重 values ('同一天重复', 5000)"_s);
    school.db().exec(u"insert into 排课权重 values ('相邻两天', NULL)"_s);
    school.db().exec(u"insert into 排课权重 values ('别的', 1)"_s);
    SoftRuleWeights expected;
    expected.teacherGap = 20;
    // Only the valid 老师空节 row takes effect; the text, the out-of-range value, the NULL and the
    // unknown item all fall back to or leave the defaults.
    EXPECT_EQ(readSoftRuleWeights(school.db()), expected);
}

TEST(SoftRuleWeightsTest, TheCommandLineListsAndSetsThem)
{
    SchoolFixture school(5, 6, 1);
    const QString db = school.path();
    CliRun set = runCli(db, {u"weight-set"_s, u"老师空节"_s, u"30"_s});
    EXPECT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(set.out.trimmed(), u"已设置排课权重：老师空节 = 30"_s);

    const CliRun list = runCli(db, {u"weights"_s});
    ASSERT_EQ(list.status, 0) << list.err.toStdString();
    const QStringList lines = list.out.trimmed().split(u'\n');
    // One header line, then one line per known item.
    ASSERT_EQ(lines.size(), static_cast<qsizetype>(softRuleWeightItems().size()) + 1);
    EXPECT_EQ(lines[0], u"项目\t数值\t含义"_s);
    EXPECT_TRUE(lines[1].startsWith(u"老师空节\t30\t"_s)) << lines[1].toStdString();
    // 班级空节 was never set, so it shows its default of 12.
    EXPECT_TRUE(lines[2].startsWith(u"班级空节\t12\t"_s)) << lines[2].toStdString();

    const CliRun bad = runCli(db, {u"weight-set"_s, u"老师空节"_s, u"-3"_s});
    // A refused value gives exit status 1 and the range message on stderr, and leaves the stored
    // 30 in place.
    EXPECT_EQ(bad.status, 1);
    EXPECT_TRUE(bad.err.contains(u"“老师空节”的数值要是 0 到 1000 之间的整数"_s))
        << bad.err.toStdString();
    EXPECT_EQ(readSoftRuleWeights(school.db()).teacherGap, 30);
}

// ---------------------------------------------------------------- the optimizer

/// Two classes, three teachers with four lessons a week in each: room
/// enough for days without gaps and without holes.
void buildRoomySchool(SchoolFixture& school)
{
    school.subjects({{u"语文"_s, 1, 6}, {u"数学"_s, 1, 6}, {u"英语"_s, 1, 6}});
    school.grade(1, u"初一"_s, 2, {});
    school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 4},
                        {u"王芳"_s, u"语文"_s, u"初一"_s, 2, 2, 4},
                        {u"李明"_s, u"数学"_s, u"初一"_s, 1, 1, 4},
                        {u"李明"_s, u"数学"_s, u"初一"_s, 2, 2, 4},
                        {u"张华"_s, u"英语"_s, u"初一"_s, 1, 1, 1004},
                        {u"张华"_s, u"英语"_s, u"初一"_s, 2, 2, 1004}});
    school.reset();
}

TEST(SoftRuleWeightsTest, WhereTheWeekHasRoomTeachersAndClassesGetDaysWithoutGaps)
{
    // 英语 has a single lesson beside four ordinary ones: five lessons in
    // five days, none of them twice on a day.
    for (quint64 seed = 1; seed <= 4; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SchoolFixture school(5, 6, 2);
        buildRoomySchool(school);
        OptimizeOptions options;
        options.seed = seed;
        const OptimizeResult r = optimize(school.session(), options);
        ASSERT_EQ(r.placedPeriods, r.plannedPeriods);
        EXPECT_EQ(r.teacherGaps, 0);
        EXPECT_EQ(r.classHoles, 0);
        EXPECT_EQ(r.sameDayRepeats, 0);
        EXPECT_EQ(r.teachers, 3);
        EXPECT_TRUE(r.gapTeachers.isEmpty()) << r.gapTeachers.join(u'\n').toStdString();
        // The outcome counts the timetable written as the search did.
        const TimetableQuality q = evaluateTimetable(school.db(), school.session().params());
        EXPECT_EQ(q.teacherGaps, 0);
        EXPECT_EQ(q.classHoles, 0);
        EXPECT_EQ(q.subjectRepeats, 0);
        // The message gives the figures with their weights.
        ASSERT_FALSE(school.prompter().messages().empty());
        // The figures in brackets are the weights in use, here all defaults.
        EXPECT_TRUE(school.prompter().messages().back().text.contains(
            u"老师一天中两节课之间的空节平均每人每周0.00节（12），班级一天中的空节共0节（12），"
            u"同一科目一天上两次以上0次（15）"_s))
            << school.prompter().messages().back().text.toStdString();
    }
}

TEST(SoftRuleWeightsTest, ATeachersMostLessonsADayIsKeptWhereTheWeekAllows)
{
    // 王芳 teaches eight lessons in five days: at most two a day is possible.
    SchoolFixture school(5, 6, 2);
    buildRoomySchool(school);
    ASSERT_FALSE(writeSoftRuleWeight(school.db(), u"老师每天最多节数"_s, u"2"_s));
    const OptimizeResult r = optimize(school.session(), {});
    ASSERT_EQ(r.placedPeriods, r.plannedPeriods);
    EXPECT_EQ(r.overMostPerDay, 0);
    for (int d = 1; d <= 5; ++d) {
        int lessons = 0;
        for (int c = 1; c <= 2; ++c)
            for (int p = 1; p <= 6; ++p)
                lessons += TimetableCell::teacherOf(school.cell(u"课表"_s, c, p, d)) == u"王芳"_s;
        EXPECT_LE(lessons, 2) << "day " << d;
    }
    // The message gives the count over the limit, with that rule's weight of 20.
    EXPECT_TRUE(
        school.prompter().messages().back().text.contains(u"老师一天超过2节的课0节（20）"_s))
        << school.prompter().messages().back().text.toStdString();
}

TEST(SoftRuleWeightsTest, GapsTheBandsForceAreNamedPerTeacherAndDay)
{
    // 王芳 teaches 语文 only in period 1 and 数学 only in period 3, every
    // day; 张华's 英语 fills period 2 of the class, not 王芳's day.
    SchoolFixture school(5, 4, 1);
    school.subjects({{u"语文"_s, 1, 1}, {u"数学"_s, 3, 3}, {u"英语"_s, 2, 2}});
    school.grade(1, u"初一"_s, 1, {});
    school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5},
                        {u"王芳"_s, u"数学"_s, u"初一"_s, 1, 1, 5},
                        {u"张华"_s, u"英语"_s, u"初一"_s, 1, 1, 5}});
    school.reset();
    const OptimizeResult r = optimize(school.session(), {});
    ASSERT_EQ(r.placedPeriods, r.plannedPeriods);
    EXPECT_EQ(r.teacherGaps, 5);
    EXPECT_EQ(r.classHoles, 0);
    EXPECT_EQ(
        r.gapTeachers,
        QStringList{u"王芳：星期一第2节，星期二第2节，星期三第2节，星期四第2节，星期五第2节"_s});
    const QString said = school.prompter().messages().back().text;
    // The message ends with the list of teachers who still have gaps, one line for each teacher.
    EXPECT_TRUE(said.endsWith(u"还有空节的老师（空的是哪几节）：\n"_s + r.gapTeachers.front()))
        << said.toStdString();
}

} // namespace
} // namespace corvex
