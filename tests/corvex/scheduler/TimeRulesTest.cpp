/*
 * Tests the detailed time rules in 规则 as the optimizer and the timetable check use them. Each test
 * builds the same four-class school, adds rule rows and runs optimize(). The tests cover hard
 * rows, which lessons must never break, soft rows, which lessons should avoid, rows that cannot be
 * used and become warnings, and hard rows that leave too little room and become problems.
 * evaluateTimetable, describeQuality, checkTimeRules and checkTimetable must agree with the
 * optimizer's counts.
 */
#include "SchoolFixture.h"

#include "common/TimetableCell.h"
#include "scheduler/Optimizer.h"
#include "scheduler/TimeRules.h"
#include "scheduler/TimetableQuality.h"
#include "store/Database.h"
#include "store/Query.h"
#include "texts/SchedulerTexts.h"
#include "views/TimetableCheck.h"

#include <gtest/gtest.h>

#include <functional>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

/// A row of 规则 as typed into the table (NULL where empty).
struct RuleRowInput {
    QString teacher{};
    QString subject{};
    QString grade{};
    QString classInGrade{};
    QString schoolClass{};
    QString days{};
    QString periods{};
    bool hard = true;
};

void addRule(SchoolFixture& school, const RuleRowInput& r)
{
    Query q(school.db(), u"insert into 规则 (姓名, 科目, 年级, 班, 班级, \"时间（天）\", "
                         u"\"时间（节）\", 规则) values (:t, :s, :g, :k, :c, :d, :p, :h)"_s);
    // An empty field is stored as NULL instead of an empty string, as a row typed into the table
    // would be.
    const auto orNull = [](const QString& text) { return text.isEmpty() ? QVariant() : text; };
    q.bind(u":t"_s, orNull(r.teacher));
    q.bind(u":s"_s, orNull(r.subject));
    q.bind(u":g"_s, orNull(r.grade));
    q.bind(u":k"_s, orNull(r.classInGrade));
    q.bind(u":c"_s, orNull(r.schoolClass));
    q.bind(u":d"_s, orNull(r.days));
    q.bind(u":p"_s, orNull(r.periods));
    // The 规则 column holds 1 for a hard row and 0 for a soft one.
    q.bind(u":h"_s, qint64(r.hard ? 1 : 0));
    q.exec();
}

/// Five days of six periods, two grades of two classes; every class has
/// eleven lessons, so every rule below leaves plenty of room. 孙浩
/// teaches 数学 in 初二 and 英语 in 初二2班 (class 4).
void buildSchool(SchoolFixture& school)
{
    school.subjects({{u"语文"_s, 1, 6}, {u"数学"_s, 1, 6}, {u"英语"_s, 1, 6}});
    // Each class gets 4+4+3 = 11 lessons a week in 30 periods.
    school.grade(1, u"初一"_s, 2, {4, 4, 3});
    school.grade(2, u"初二"_s, 2, {4, 4, 3});
    school.assignments({
        {u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 4},
        {u"王芳"_s, u"语文"_s, u"初一"_s, 2, 2, 4},
        {u"李强"_s, u"数学"_s, u"初一"_s, 1, 1, 4},
        {u"李强"_s, u"数学"_s, u"初一"_s, 2, 2, 4},
        {u"赵敏"_s, u"语文"_s, u"初二"_s, 3, 1, 4},
        {u"赵敏"_s, u"语文"_s, u"初二"_s, 4, 2, 4},
        {u"孙浩"_s, u"数学"_s, u"初二"_s, 3, 1, 4},
        {u"孙浩"_s, u"数学"_s, u"初二"_s, 4, 2, 4},
        {u"周杰"_s, u"英语"_s, u"初一"_s, 1, 1, 3},
        {u"周杰"_s, u"英语"_s, u"初一"_s, 2, 2, 3},
        {u"周杰"_s, u"英语"_s, u"初二"_s, 3, 1, 3},
        {u"孙浩"_s, u"英语"_s, u"初二"_s, 4, 2, 3},
    });
    school.reset();
}

/// A lesson as the timetable holds it.
struct Lesson {
    int c, d, p;
    QString subject, teacher;
};
using Forbidden = std::function<bool(const Lesson&)>;

std::vector<Lesson> lessons(SchoolFixture& school)
{
    std::vector<Lesson> out;
    // Walks all four classes, five days and six periods of the fixture, keeping only the filled
    // cells.
    for (int c = 1; c <= 4; ++c)
        for (int d = 1; d <= 5; ++d)
            for (int p = 1; p <= 6; ++p) {
                const QString text = school.cell(u"课表"_s, c, p, d);
                if (!text.isEmpty())
                    out.push_back(
                        {c, d, p, TimetableCell::subjectOf(text), TimetableCell::teacherOf(text)});
            }
    return out;
}

TEST(TimeRulesTest, EachKindOfRowKeepsItsLessonsAwayFromItsTimes)
{
    struct Case {
        const char* what;
        std::vector<RuleRowInput> rows;
        // A teacher name of 全组 stands for every teacher of the subject, and adding a grade narrows
        // it to that grade.
        Forbidden forbidden; // lessons the rows keep out (hard) or avoid (soft)
    };
    const std::vector<Case> cases = {
        {"a teacher's day off",
         {{.teacher = u"王芳"_s, .days = u"1"_s}},
         [](const Lesson& l) { return l.teacher == u"王芳"_s && l.d == 1; }},
        {"a subject group's meeting takes its teachers in every subject",
         {{.teacher = u"全组"_s, .subject = u"数学"_s, .days = u"3"_s, .periods = u"1-4"_s}},
         [](const Lesson& l) {
             return (l.teacher == u"李强"_s || l.teacher == u"孙浩"_s) && l.d == 3 && l.p <= 4;
         }},
        {"a grade's subject group only",
         {{.teacher = u"全组"_s,
           .subject = u"数学"_s,
           .grade = u"初二"_s,
           .days = u"2,4"_s,
           .periods = u"5-6"_s}},
         [](const Lesson& l) {
             return l.teacher == u"孙浩"_s && (l.d == 2 || l.d == 4) && l.p >= 5;
         }},
        {"a subject in one grade, a list of periods",
         {{.subject = u"语文"_s, .grade = u"初二"_s, .periods = u"5,6"_s}},
         [](const Lesson& l) { return l.subject == u"语文"_s && l.c >= 3 && l.p >= 5; }},
        {"a class's activity by school-wide number",
         {{.schoolClass = u"2"_s, .days = u"2,4"_s, .periods = u"1-2"_s}},
         [](const Lesson& l) { return l.c == 2 && (l.d == 2 || l.d == 4) && l.p <= 2; }},
        {"a class's activity by grade and class, full-width range",
         {{.grade = u"初一"_s, .classInGrade = u"1"_s, .days = u"５"_s, .periods = u"4－6"_s}},
         [](const Lesson& l) { return l.c == 1 && l.d == 5 && l.p >= 4; }},
        {"a teacher's subject in one class",
         {{.teacher = u"孙浩"_s, .subject = u"英语"_s, .periods = u"1-3"_s}},
         [](const Lesson& l) {
             return l.teacher == u"孙浩"_s && l.subject == u"英语"_s && l.p <= 3;
         }},
        {"main subjects not in the afternoon (soft)",
         {{.subject = u"语文"_s, .periods = u"5-6"_s, .hard = false},
          {.subject = u"数学"_s, .periods = u"5-6"_s, .hard = false}},
         [](const Lesson& l) { return l.subject != u"英语"_s && l.p >= 5; }},
        {"a teacher's wish (soft)",
         {{.teacher = u"周杰"_s, .days = u"1"_s, .periods = u"1-3"_s, .hard = false}},
         [](const Lesson& l) { return l.teacher == u"周杰"_s && l.d == 1 && l.p <= 3; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchoolFixture school(5, 6, 4);
        buildSchool(school);
        for (const RuleRowInput& row : c.rows)
            addRule(school, row);
        OptimizeOptions options;
        options.seconds = 5;
        const OptimizeResult r = optimize(school.session(), options);
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
        EXPECT_TRUE(r.warnings.isEmpty()) << r.warnings.join(u'\n').toStdString();
        EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
        EXPECT_EQ(r.avoidedTimes, 0);
        int kept = 0;
        for (const Lesson& l : lessons(school)) {
            EXPECT_FALSE(c.forbidden(l)) << "class " << l.c << " day " << l.d << " period " << l.p
                                         << " " << l.teacher.toStdString();
            ++kept;
        }
        // 4 classes times 11 lessons: every lesson is placed despite the rows.
        EXPECT_EQ(kept, 4 * 11);

        // The outcome and the check agree: nothing breaks a row.
        const TimetableQuality q = evaluateTimetable(school.db(), school.session().params());
        EXPECT_EQ(q.hardTimeBreaks, 0);
        EXPECT_EQ(q.avoidedLessons, 0);
        // Every row added is counted, as either hard or soft.
        EXPECT_EQ(q.hardTimeRows + q.softTimeRows, static_cast<int>(c.rows.size()));
        // Clearing first means the count covers only the check's own messages.
        school.prompter().clear();
        EXPECT_EQ(checkTimetable(school.session()).messages, 0);
    }
}

TEST(TimeRulesTest, RowsThatCannotBeUsedAreNamedAndIgnored)
{
    struct Case {
        const char* what;
        RuleRowInput row;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"a teacher without lessons",
         {.teacher = u"张无"_s, .days = u"2"_s},
         u"细规则第2行（编号2）：没有一节课符合这条规则的姓名、科目和班级。"_s},
        {"a subject nobody teaches in the class",
         {.subject = u"英语"_s, .grade = u"初三"_s, .days = u"1"_s},
         u"细规则第2行（编号2）：没有一节课符合"_s},
        {"a day the week lacks",
         {.teacher = u"王芳"_s, .days = u"6"_s},
         u"细规则第2行（编号2）：时间（天）“6”读不出来，应是1到5之间的一天"_s},
        {"periods that are not numbers",
         {.teacher = u"王芳"_s, .periods = u"上午"_s},
         u"时间（节）“上午”读不出来，应是1到6之间的一节"_s},
        {"a range backwards",
         {.teacher = u"王芳"_s, .periods = u"4-2"_s},
         u"时间（节）“4-2”读不出来"_s},
        {"a class outside the school",
         {.schoolClass = u"9"_s, .days = u"1"_s},
         u"班级“9”不是1到4之间的班级编号"_s},
        {"a group without a subject",
         {.teacher = u"全组"_s, .days = u"1"_s},
         u"姓名是“全组”时要填科目"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchoolFixture school(5, 6, 4);
        buildSchool(school);
        addRule(school, c.row);
        // An unusable row is ignored with one warning, and every lesson is still placed.
        const OptimizeResult r = optimize(school.session(), {});
        ASSERT_EQ(r.warnings.size(), 1);
        EXPECT_TRUE(r.warnings.front().contains(c.expected)) << r.warnings.front().toStdString();
        // Shown apart from the reasons a lesson cannot be placed.
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
        EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
        bool shown = false;
        for (const Message& m : school.prompter().messages())
            shown |= m.text.startsWith(texts::optimizeWarnings) && m.text.contains(c.expected);
        EXPECT_TRUE(shown);
    }
}

TEST(TimeRulesTest, LessonsTheHardRowsLeaveNoRoomAreNamedAndSetAside)
{
    struct Case {
        const char* what;
        std::vector<RuleRowInput> rows;
        QStringList expected;
        int leftOut;
    };
    const std::vector<Case> cases = {
        {"a teacher closed all week",
         {{.teacher = u"王芳"_s}},
         {u"初一1班 语文（王芳）：细规则（硬性）和课节上限、下限使这门课没有一个能排的时间。"_s,
          u"初一2班 语文（王芳）：细规则（硬性）和课节上限、下限使这门课没有一个能排的时间。"_s,
          u"王芳老师每周有8节课，但细规则（硬性）只留给这位老师0个课节。"_s},
         8},
        {"a subject with fewer open periods than lessons",
         {{.subject = u"语文"_s, .schoolClass = u"1"_s, .periods = u"2-6"_s},
          {.subject = u"语文"_s, .schoolClass = u"1"_s, .days = u"4-5"_s, .periods = u"1"_s}},
         {u"初一1班 语文（王芳）：每周4节课，但细规则（硬性）和课节上限、下限只留下3个能排的时间。"_s},
         1},
        {"a teacher with fewer open periods than lessons",
         {{.teacher = u"周杰"_s, .days = u"1-4"_s}},
         {u"周杰老师每周有9节课，但细规则（硬性）只留给这位老师6个课节。"_s},
         -1},
        // Each class's four 语文 lessons fit its five first periods; the
        // teacher of two classes has eight for five.
        {"a subject's rows leave a teacher fewer periods than lessons",
         {{.subject = u"语文"_s, .periods = u"2-6"_s}},
         {u"王芳老师每周要上8节课，但课节上限、下限和细规则（硬性）只给这些课留下5个课节。"_s,
          u"赵敏老师每周要上8节课，但课节上限、下限和细规则（硬性）只给这些课留下5个课节。"_s},
         6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchoolFixture school(5, 6, 4);
        buildSchool(school);
        for (const RuleRowInput& row : c.rows)
            addRule(school, row);
        OptimizeOptions options;
        options.seconds = 2;
        const OptimizeResult r = optimize(school.session(), options);
        EXPECT_EQ(r.problems, c.expected);
        // A negative leftOut skips the placed-count check.
        if (c.leftOut >= 0) {
            EXPECT_EQ(r.plannedPeriods - r.placedPeriods, c.leftOut);
        }
        EXPECT_TRUE(r.warnings.isEmpty());
        // What is placed keeps every hard row.
        EXPECT_EQ(checkTimeRules(school.db(), school.session().params()).hardBreaks, 0);
    }
}

TEST(TimeRulesTest, TheCheckAndTheOutcomeNameLessonsAtForbiddenTimes)
{
    SchoolFixture school(5, 6, 4);
    buildSchool(school);
    addRule(school, {.teacher = u"王芳"_s, .days = u"1"_s});
    addRule(school, {.subject = u"数学"_s, .periods = u"6"_s, .hard = false});
    addRule(school, {.teacher = u"周杰"_s, .days = u"5"_s, .hard = false});
    // ran reports that the optimizer actually ran.
    ASSERT_TRUE(optimize(school.session(), {}).ran);
    // Moved by hand: a 王芳 lesson to Monday, a 数学 lesson to period 6.
    school.setCell(u"课表"_s, 1, 2, 1, TimetableCell::compose(u"语文"_s, u"王芳"_s));
    school.setCell(u"课表"_s, 3, 6, 2, TimetableCell::compose(u"数学"_s, u"孙浩"_s));

    const TimetableQuality q = evaluateTimetable(school.db(), school.session().params());
    EXPECT_EQ(q.hardTimeRows, 1);
    EXPECT_EQ(q.hardTimeBreaks, 1);
    EXPECT_EQ(q.softTimeRows, 2);
    EXPECT_EQ(q.softTimeBroken, 1);
    EXPECT_EQ(q.avoidedLessons, 1);
    const QStringList lines = describeQuality(q);
    // describeQuality writes the hard and soft row counts as lines of the outcome.
    EXPECT_TRUE(lines.contains(u"  细规则（硬性）1条：违反的课1节"_s));
    EXPECT_TRUE(
        lines.contains(u"  细规则（尽量）2条：遵守1条，未遵守1条（1节课在要避开的时间）"_s));

    school.prompter().clear();
    checkTimetable(school.session());
    bool named = false;
    for (const Message& m : school.prompter().messages())
        named |= m.text.contains(u"初一1班 星期一第2节 语文 王芳：细规则第2行（编号2）"_s);
    EXPECT_TRUE(named);
}

TEST(TimeRulesTest, WithoutRowsTheOutcomeKeepsItsLines)
{
    SchoolFixture school(5, 6, 4);
    buildSchool(school);
    ASSERT_TRUE(optimize(school.session(), {}).ran);
    // Without rule rows the outcome has eight lines; the rule lines are added only when rows
    // exist.
    EXPECT_EQ(describeQuality(evaluateTimetable(school.db(), school.session().params())).size(), 8);
}

} // namespace
} // namespace corvex
