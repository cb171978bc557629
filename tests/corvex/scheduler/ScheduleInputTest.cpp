/*
 * Checks the helpers that read a subject list, order subjects for the two placement passes, look
 * up period limits, count teacher rows and build or test combined-class codes. Each test feeds
 * plain rows or a hand-built SubjectList and checks the numbers or names that come back.
 */
#include "scheduler/ScheduleInput.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

// Collects the entry names in order, so a whole ordering can be compared in one assertion.
QStringList names(const std::vector<SubjectEntry>& list)
{
    QStringList out;
    for (const auto& e : list)
        out << e.name;
    return out;
}

TEST(ScheduleInputTest, SubjectListEndsAtTheFirstEmptyName)
{
    // Only the first two rows come before the row with no name, so only they become entries.
    const std::vector<SubjectRow> rows = {
        {u"语文"_s, 1, 7}, {u"体育"_s, 6, 2}, {QString(), 0, 0}, {u"音乐"_s, 1, 1}};
    const SubjectList list = readSubjectList(rows);
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[0].span, 7);
    // Span is last minus first plus one: 7-1+1 = 7 for the first row, and 2-6+1 = -3 for the
    // second.
    EXPECT_EQ(list.entries[1].span, -3); // a reversed band gives a negative span
    // 语文, 体育 and 音乐 have names, which makes three, even though 音乐 lies past the empty row.
    EXPECT_EQ(list.subjectCount, 3) << "named rows after the gap still count";
}

TEST(ScheduleInputTest, FirstPassOrderIsTheExchangeSortBySpan)
{
    SubjectList list;
    list.entries = {{u"甲"_s, 5}, {u"乙"_s, 3}, {u"丙"_s, 5}, {u"丁"_s, 3}};
    // The exchanges leave 丙 before 甲 although both span 5.
    EXPECT_EQ(names(firstPassOrder(list)), (QStringList{u"乙"_s, u"丁"_s, u"丙"_s, u"甲"_s}));
}

TEST(ScheduleInputTest, SecondPassOrderBySlack)
{
    SubjectList list;
    list.entries = {{u"语文"_s, 6}, {u"数学"_s, 6}, {u"英语"_s, 4}, {u"体育"_s, 5}};
    GradeRow grade;
    grade.name = u"初一"_s;
    // Positions 0-2 lead; 语文 5 ordinary, 数学 code 12 (2 ordinary), 英语 a
    // six-digit code that takes over the previous count, 体育 ending in 0.
    grade.columns = {1, 0, 4, 5, 12, 100000, 10};
    // Slack is span divided by ordinary lessons: 语文 6/5 = 1.2, 英语 4/2 = 2.0 using the carried-over
    // count, and 数学 6/2 = 3.0. 体育 is left out, so only three entries remain, in rising order of
    // slack.
    const auto order = secondPassOrder(list, grade);
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0].name, u"语文"_s);
    EXPECT_DOUBLE_EQ(order[0].slack, 1.2);
    EXPECT_EQ(order[1].name, u"英语"_s);
    EXPECT_DOUBLE_EQ(order[1].slack, 2.0);
    EXPECT_EQ(order[2].name, u"数学"_s);
}

TEST(ScheduleInputTest, LimitsTeacherRowsAndCombinedCodes)
{
    const std::vector<SubjectRow> rows = {
        {u"语文"_s, 2, 6}, {u"语文"_s, 1, 1}, {u"体育"_s, 300, 7}};
    EXPECT_EQ(lookUpLimits(rows, u"语文"_s).first, 2);
    EXPECT_EQ(lookUpLimits(rows, u"语文"_s).last, 6);
    // 300 is kept modulo 256, which gives 44.
    EXPECT_EQ(lookUpLimits(rows, u"体育"_s).first, 44) << "cut to a byte";
    // A subject with no row gives a last period of 0.
    EXPECT_EQ(lookUpLimits(rows, u"音乐"_s).last, 0);

    std::vector<AssignmentRow> plan(4);
    plan[0].teacher = u"王芳"_s;
    plan[2].teacher = u"李静"_s;
    // Only the two rows with a teacher name count; the two default rows are skipped.
    EXPECT_EQ(countTeacherRows(plan), 2);

    struct Case {
        int c, partner;
        qint64 code;
    };
    // These cases show two single digits side by side (3,5 gives 35), while a two-digit class on
    // either side puts three digits after the first number (12,3 gives 12003; 3,12 gives 3012).
    for (const Case& k : {Case{3, 5, 35}, Case{12, 3, 12003}, Case{3, 12, 3012}, Case{9, 9, 99}})
        EXPECT_EQ(CombinedClassCode(k.c, k.partner), k.code) << k.c << "," << k.partner;

    struct Match {
        qint64 code;
        int c;
        bool has;
    };
    // A code holds a class only as one of the two numbers it was built from, so 35 holds neither 4
    // nor 12.
    for (const Match& m :
         {Match{35, 3, true}, Match{35, 5, true}, Match{35, 4, false}, Match{12003, 12, true},
          Match{12003, 3, true}, Match{12003, 1, false}, Match{35, 12, false}})
        EXPECT_EQ(combinedCodeHasClass(m.code, m.c), m.has) << m.code << " " << m.c;
}

} // namespace
} // namespace corvex
