// The plan tools of "检查和完成": generation, check, compaction, class
// numbers and weekly codes, on small schools built by hand.
#include "SchoolFixture.h"

#include "entry/AssignmentPlan.h"
#include "store/Backups.h"
#include "store/DbError.h"
#include "store/Seed.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

/// The plan rows as "subject grade class" (empty fields as they are), in
/// stored order, up to `count` rows.
QStringList planLines(Database& db, int count = -1)
{
    // Each iteration lowers count. The default of -1 never reaches 0, so it lists every row, while
    // a positive count stops after that many.
    QStringList lines;
    Table t(db, u"老师表"_s);
    for (t.first(); !t.eof() && count != 0; t.next(), --count)
        lines << u"%1|%2|%3|%4|%5"_s.arg(t.text(u"姓名"_s), t.text(u"科目"_s), t.text(u"年级"_s),
                                         t.text(u"班"_s), t.text(u"每周信息"_s));
    return lines;
}

int planRowCount(Database& db)
{
    // Reads the row count from a temporary Table, which is gone once the value is returned.
    return Table(db, u"老师表"_s).recordCount();
}

/// Keeps only the first `rows` rows of 老师表.
void shortenPlan(Database& db, int rows)
{
    // Keeps the lowest rowids, so stored order decides which rows survive. With rows = 0 the
    // subquery is empty and every row is deleted.
    db.exec(u"delete from 老师表 where _rowid_ not in "
            u"(select _rowid_ from 老师表 order by _rowid_ limit %1)"_s.arg(rows));
}

void setPlanField(Database& db, int row, const QString& field, const QVariant& value)
{
    Table t(db, u"老师表"_s);
    t.goToRow(row);
    t.setValue(field, value);
    // Post stores the change before the Table leaves scope. Without it the value would only sit in
    // the edit buffer.
    t.post();
}

TEST(GeneratePlanTest, GradeBySubjectByClassAndOnlyWhereACodeIsPresent)
{
    SchoolFixture school(5, 7, 3);
    school.subjects({{u"语文"_s, 1, 7}, {u"数学"_s, 1, 7}, {u"英语"_s, 1, 7}});
    // Codes follow the subjects' order: in 初一, 语文 has 5, 数学 0 and 英语 3, so 数学 gets no rows. The
    // expected lines show rows go grade by grade, then subject by subject, then class by class.
    school.grade(1, u"初一"_s, 2, {5, 0, 3});
    school.grade(2, u"初二"_s, 0, {5, 5, 5});     // no classes: no rows
    school.grade(3, u"初三"_s, 1, {65536, 2, 0}); // 65536: the low 16 bits are 0
    // The rows after the plan keep what they hold; the written ones keep
    // their other columns.
    school.assignments({{u"甲"_s, u"音乐"_s, u"高一"_s, 9, 9, 7, u"乙"_s, 9},
                        {},
                        {},
                        {},
                        {},
                        {u"丙"_s, u"美术"_s, u"高二"_s, 3, 3, 2}});

    // Five rows are written over the first plan rows, each with code 0. The sixth row lies beyond
    // them and keeps 丙's values.
    const GenerateOutcome o = generatePlan(school.session());
    EXPECT_EQ(o.written, 5);
    EXPECT_EQ(o.appended, 0);
    EXPECT_EQ(planLines(school.db(), 6),
              (QStringList{u"|语文|初一|1|0"_s, u"|语文|初一|2|0"_s, u"|英语|初一|1|0"_s,
                           u"|英语|初一|2|0"_s, u"|数学|初三|1|0"_s, u"丙|美术|高二|3|2"_s}));
    // A new Table starts on row 1. Its 合作老师 and 班级 still hold the values set before generation.
    Table t(school.db(), u"老师表"_s);
    EXPECT_EQ(t.text(u"合作老师"_s), u"乙"_s);
    EXPECT_EQ(t.integer(u"班级"_s), 9);
    // Nothing was appended, so the table still has SeedCapacity::Assignments rows.
    EXPECT_EQ(planRowCount(school.db()), SeedCapacity::Assignments);
}

TEST(GeneratePlanTest, TheGradeListEndsAtTheFirstGradeWithoutAName)
{
    SchoolFixture school(5, 7, 2);
    school.subjects({{u"语文"_s, 1, 7}});
    school.grade(1, u"初一"_s, 1, {3});
    school.grade(3, u"初三"_s, 1, {3}); // after the empty second row
    // Grade 3 is not reached because the list ends at the empty second grade row, so only 初一's
    // single 语文 class is written.
    EXPECT_EQ(generatePlan(school.session()).written, 1);
}

TEST(GeneratePlanTest, AppendsRowsWhenTheTableIsTooShort)
{
    for (int kept : {0, 2}) {
        SCOPED_TRACE(kept);
        SchoolFixture school(5, 7, 5);
        school.subjects({{u"语文"_s, 1, 7}});
        school.grade(1, u"初一"_s, 5, {4});
        // Keeping 0 or 2 rows forces 5 or 3 appended rows.
        shortenPlan(school.db(), kept);

        const GenerateOutcome o = generatePlan(school.session());
        EXPECT_EQ(o.written, 5);
        EXPECT_EQ(o.appended, 5 - kept);
        // Nothing written is written over: class 1 to 5, each once.
        EXPECT_EQ(planLines(school.db()),
                  (QStringList{u"|语文|初一|1|0"_s, u"|语文|初一|2|0"_s, u"|语文|初一|3|0"_s,
                               u"|语文|初一|4|0"_s, u"|语文|初一|5|0"_s}));
    }
}

TEST(GeneratePlanTest, KeepsACopyAndChangesNothingWhenWritingFails)
{
    SchoolFixture school(5, 7, 3);
    school.subjects({{u"语文"_s, 1, 7}});
    school.grade(1, u"初一"_s, 3, {4});
    // The trigger aborts the update that writes class 3, the third generated row, after two rows
    // were already changed.
    school.db().exec(u"create trigger refuse before update on 老师表 when new.班 = 3 "
                     u"begin select raise(abort, 'refused'); end"_s);
    const QStringList before = planLines(school.db());
    EXPECT_THROW(generatePlan(school.session()), DbError);
    // The plan reads as before, so those two earlier writes were rolled back with the failed one.
    EXPECT_EQ(planLines(school.db()), before);
    // The copy was made before the transaction.
    const auto copies = listBackups(school.session());
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(copies.front().operation, backupReasonLabel(BackupReason::AssignmentPlan));
}

/// A school of more subjects and plan rows than the old fixed lists held:
/// 45 subjects (the lists had room for 30 codes and 40 names, the check for
/// 35) and 12 classes, so 540 rows (the compaction took at most 498).
class LargePlanTest : public ::testing::Test
{
protected:
    static constexpr int kSubjects = 45;
    static constexpr int kClasses = 12;

    void SetUp() override
    {
        std::vector<std::tuple<QString, int, int>> subjects;
        std::vector<qint64> codes;
        for (int i = 1; i <= kSubjects; ++i) {
            subjects.emplace_back(u"科%1"_s.arg(i), 1, 7);
            // Subject i gets code 100 + i, so 科45's rows end up with 145.
            codes.push_back(100 + i);
        }
        school.subjects(subjects);
        school.grade(1, u"高一"_s, kClasses, codes);
    }

    SchoolFixture school{5, 7, kClasses};
};

TEST_F(LargePlanTest, EverySubjectAndEveryRowCounts)
{
    const GenerateOutcome o = generatePlan(school.session());
    EXPECT_EQ(o.written, kSubjects * kClasses);
    EXPECT_EQ(o.appended, kSubjects * kClasses - SeedCapacity::Assignments);
    const QStringList lines = planLines(school.db());
    EXPECT_EQ(lines.value(kSubjects * kClasses - 1), u"|科45|高一|12|0"_s);

    school.prompter().clear();
    // CheckPlan returns the number of errors. It is 0 here because each subject has exactly one
    // row per class.
    EXPECT_EQ(checkPlan(school.session()), 0);
    EXPECT_EQ(fillWeeklyCodes(school.session()), kSubjects * kClasses);
    EXPECT_EQ(planLines(school.db()).value(kSubjects * kClasses - 1), u"|科45|高一|12|145"_s);

    // Name every row but the first; the compaction keeps all 539 of them.
    school.db().exec(u"update 老师表 set 姓名 = '师' || 编号 where 编号 > 1"_s);
    // Only the unnamed first row is dropped, so 539 rows stay and the former row 2 (师2, class 2)
    // moves to the top.
    EXPECT_EQ(compactPlan(school.session()), kSubjects * kClasses - 1);
    EXPECT_EQ(planLines(school.db(), 1), QStringList{u"师2|科1|高一|2|101"_s});
    EXPECT_TRUE(school.prompter().messages().empty()) << "no box with help off";

    // One class short of subject 40 (beyond the 35th name) and the class of
    // subject 1 the compaction took away with its free row.
    school.db().exec(u"update 老师表 set 科目 = '' where 科目 = '科40' and 班 = 5"_s);
    // Two errors: 科40 now lacks its class 5 row, and 科1 lost its class 1 row when the compaction
    // dropped the unnamed first row.
    EXPECT_EQ(checkPlan(school.session()), 2);
    EXPECT_EQ(school.prompter().texts(),
              (std::vector<QString>{texts::planTooFewTeachers.arg(u"高一"_s, u"科1"_s),
                                    texts::planTooFewTeachers.arg(u"高一"_s, u"科40"_s)}));
}

/// A school of two grades and three subjects with a complete plan.
void completePlan(SchoolFixture& school)
{
    school.subjects({{u"语文"_s, 1, 7}, {u"数学"_s, 1, 7}, {u"体育"_s, 1, 7}});
    school.grade(1, u"初一"_s, 2, {5, 4, 0});
    school.grade(2, u"初二"_s, 1, {5, 0, 2});
    // The fourth value goes to 班级 and the fifth to 班, as the compaction test below shows. Each
    // grade and subject with a nonzero code gets one row per class: 4 rows in 初一 and 2 in 初二,
    // since 初一's 体育 code is 0.
    school.assignments({{u"王"_s, u"语文"_s, u"初一"_s, 1, 1, 5},
                        {u"王"_s, u"语文"_s, u"初一"_s, 2, 2, 5},
                        {u"李"_s, u"数学"_s, u"初一"_s, 1, 1, 4},
                        {u"李"_s, u"数学"_s, u"初一"_s, 2, 2, 4},
                        {u"赵"_s, u"语文"_s, u"初二"_s, 3, 1, 5},
                        {u"钱"_s, u"体育"_s, u"初二"_s, 3, 1, 2}});
}

TEST(CheckPlanTest, ReportsEachGradeAndSubjectWithTooFewOrTooManyRows)
{
    struct Case {
        const char* name;
        QString sql; // run on the complete plan first
        std::vector<QString> errors;
        QString secondRow = {}; // the second plan row afterwards, when it matters
    } cases[] = {
        {"complete", {}, {}},
        {"one class missing",
         u"update 老师表 set 科目 = '' where 编号 = 2"_s,
         {texts::planTooFewTeachers.arg(u"初一"_s, u"语文"_s)}},
        {"one class twice",
         u"update 老师表 set 科目 = '体育', 年级 = '初二' where 编号 = 7"_s,
         {texts::planTooManyTeachers.arg(u"初二"_s, u"体育"_s)}},
        {"a free row of the subject counts too",
         u"update 老师表 set 姓名 = '', 科目 = '数学', 年级 = '初一' where 编号 = 7"_s,
         {texts::planTooManyTeachers.arg(u"初一"_s, u"数学"_s)}},
        {"a row moved to a grade without its subject",
         u"update 老师表 set 年级 = '初二' where 编号 = 4"_s,
         {texts::planTooFewTeachers.arg(u"初一"_s, u"数学"_s)}}, // 初二 has no 数学 code
        {"blanks are trimmed first",
         u"update 老师表 set 科目 = ' 语文  ', 年级 = '初一 ' where 编号 = 2"_s,
         {},
         u"王|语文|初一|2|5"_s},
    };
    // The cases address rows by 编号, which follows row order here: 2 is 王's class 2 row and 7 the
    // first free row after the six plan rows.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture school(5, 7, 3);
        completePlan(school);
        if (!c.sql.isEmpty())
            school.db().exec(c.sql);
        // The returned count matches the number of texts shown to the user.
        EXPECT_EQ(checkPlan(school.session()), static_cast<int>(c.errors.size()));
        EXPECT_EQ(school.prompter().texts(), c.errors);
        const HintState& hints = school.session().hints();
        const bool passed = c.errors.empty();
        // ProblemFound is set by any error. visited is set in every case, and passed only when
        // there is no error.
        EXPECT_EQ(hints.ProblemFound, passed ? 0 : 1);
        EXPECT_EQ(hints.visited[4], 1);
        EXPECT_EQ(hints.passed[4], passed ? 1 : 0);
        if (!c.secondRow.isEmpty()) {
            EXPECT_EQ(planLines(school.db(), 2).last(), c.secondRow);
        }
    }
}

TEST(CheckPlanTest, ErrorBoxesEndAsTheUserKnowsThemAndHelpComesFirst)
{
    // Unlike the other check cases, this fixture shows a help box, which must come before the
    // error box.
    SchoolFixture school(5, 7, 3, true, true);
    completePlan(school);
    // Row 6 is 钱's 体育 row in 初二, so that grade's 体育 ends up one teacher short.
    school.db().exec(u"update 老师表 set 科目 = '' where 编号 = 6"_s);
    checkPlan(school.session());
    const auto& messages = school.prompter().messages();
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0].kind, Message::Kind::Help);
    EXPECT_EQ(messages[0].text, texts::planCheckHelp);
    EXPECT_EQ(messages[1].kind, Message::Kind::Error);
    EXPECT_EQ(messages[1].text,
              u"严重错误：‘任课表’中 初二（年级） 体育  （科目）计划任课老师少安排"_s);
}

TEST(CompactPlanTest, NamedRowsMoveUpAndTheRestIsEmptied)
{
    SchoolFixture school(5, 7, 3);
    // The second row has no name and the fourth is blank, so three named rows remain.
    school.assignments({{u"甲"_s, u"语文"_s, u"初一"_s, 1, 1, 5, u"丁"_s, 2},
                        {QString(), u"数学"_s, u"初一"_s, 2, 2, 4},
                        {u"乙"_s, u"数学"_s, u"初一"_s, 3, 1, 4},
                        {},
                        {u"丙"_s, u"体育"_s, u"初二"_s, 4, 1, 2}});
    setPlanField(school.db(), 1, u"合作班"_s, 2);
    EXPECT_EQ(compactPlan(school.session()), 3);
    // The moved rows take 班 and 每周信息 with them. Emptied rows read with empty texts and zeros.
    EXPECT_EQ(planLines(school.db(), 6),
              (QStringList{u"甲|语文|初一|1|5"_s, u"乙|数学|初一|1|4"_s, u"丙|体育|初二|1|2"_s,
                           u"|||0|0"_s, u"|||0|0"_s, u"|||0|0"_s}));
    // 班级 and 合作班级 stay where they were; 合作老师 and 合作班 move.
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"班级"_s).mid(0, 3),
              (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"合作老师"_s).mid(0, 2),
              (QStringList{u"丁"_s, QString()}));
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"合作班"_s).mid(0, 2),
              (QStringList{u"2"_s, u"0"_s}));
}

TEST(CompactPlanTest, APlanAlreadyAtTheTopIsNotWritten)
{
    SchoolFixture school(5, 7, 3);
    school.assignments(
        {{u"甲"_s, u"语文"_s, u"初一"_s, 1, 1, 5}, {u"乙"_s, u"数学"_s, u"初一"_s, 1, 1, 4}});
    // The free rows below hold what a compaction leaves in them.
    school.db().exec(u"update 老师表 set 姓名 = '', 科目 = '', 年级 = '', 班 = 0, 每周信息 = 0 "
                     u"where 编号 > 2"_s);
    school.db().exec(u"update 老师表 set 合作老师 = '', 合作班 = 0"_s);
    // dumpTables quotes each value, so NULL, '' and 0 count as different. Equal dumps mean nothing
    // changed.
    const QStringList before = test::dumpTables(school.db());
    EXPECT_EQ(compactPlan(school.session()), 2);
    EXPECT_EQ(test::dumpTables(school.db()), before);
    // No row changed, so no backup was taken.
    EXPECT_TRUE(listBackups(school.session()).empty()) << "nothing to write, nothing kept";
}

TEST(NumberPlanClassesTest, ClassesAreNumberedAcrossTheSchoolUpToTheLastRow)
{
    SchoolFixture school(5, 7, 5, true, true);
    school.grade(1, u"初一"_s, 2, {});
    school.grade(2, u"初二"_s, 3, {});
    // Numbers run across the school in grade order. 初一's 2 classes are 1 and 2, and 初二's classes 1
    // to 3 are 3, 4 and 5. That makes 甲 (初二 class 2) number 4, and 丙's unknown 高三 number 6, after
    // all 5 classes.
    school.assignments({{u"甲"_s, u"语文"_s, u"初二"_s, 0, 2},
                        {u"戊"_s, u"美术"_s, u"初一"_s, 0, 2},
                        {u"乙"_s, u"语文"_s, u"初一"_s, 0, 1},
                        {u"丙"_s, u"语文"_s, u"高三"_s, 0, 1}, // no such grade: after all
                        {u"丁"_s, u"体育"_s, u"初二"_s, 0, 1}});
    setPlanField(school.db(), 1, u"合作班"_s, 3);
    setPlanField(school.db(), 5, u"合作班"_s, 0);
    // Row 1's partner class 3 in 初二 becomes 合作班级 5. Row 5 has no partner, so its 9 is reset to 0.
    setPlanField(school.db(), 5, u"合作班级"_s, 9); // no partner: 0 again
    // The plan fills the table to its last row, which is numbered too.
    shortenPlan(school.db(), 5);

    // All five rows are numbered, including the last row of the shortened table.
    EXPECT_EQ(numberPlanClasses(school.session()), 5);
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"姓名"_s),
              (QStringList{u"甲"_s, u"戊"_s, u"乙"_s, u"丙"_s, u"丁"_s}));
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"班级"_s),
              (QStringList{u"4"_s, u"2"_s, u"1"_s, u"6"_s, u"3"_s}));
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"合作班级"_s),
              (QStringList{u"5"_s, u"0"_s, u"0"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(school.prompter().texts(),
              (std::vector<QString>{texts::planCompactHelp, texts::planNumberHelp}));
    EXPECT_TRUE(school.session().hints().isDone(ProgressEntry::ClassNumbers));
}

TEST(NumberPlanClassesTest, NumberingStopsAtTheFirstRowWithoutAGradeAfterTheCompaction)
{
    SchoolFixture school(5, 7, 3);
    school.grade(1, u"初一"_s, 3, {});
    // The empty first row is compacted away, so 甲 moves to row 1 and gets 2. 乙 has no grade, so
    // numbering stops there and 丙 stays at 0.
    school.assignments({{},
                        {u"甲"_s, u"语文"_s, u"初一"_s, 0, 2},
                        {u"乙"_s, u"语文"_s, QString(), 0, 1},
                        {u"丙"_s, u"语文"_s, u"初一"_s, 0, 3}});
    EXPECT_EQ(numberPlanClasses(school.session()), 1);
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"班级"_s).mid(0, 3),
              (QStringList{u"2"_s, u"0"_s, u"0"_s}));
}

TEST(FillWeeklyCodesTest, EveryRowOfANamedGradeGetsItsSubjectsCode)
{
    SchoolFixture school(5, 7, 3, true, true);
    school.subjects({{u"语文"_s, 1, 7}, {u"数学"_s, 1, 7}});
    // Codes follow the subjects' order: 初一 has 语文 104 and 数学 5, while 初二 has 语文 1003 and 数学 0.
    school.grade(1, u"初一"_s, 2, {104, 5});
    school.grade(2, u"初二"_s, 1, {1003, 0});
    school.assignments({{u"甲"_s, u"语文"_s, u"初一"_s, 1, 1, 9},
                        {u"乙"_s, u"数学"_s, u"初二"_s, 3, 1, 9},
                        {u"丙"_s, u"书法"_s, u"初一"_s, 2, 2, 7}, // not a subject: kept
                        {u"丁"_s, u"数学"_s, u"高一"_s, 4, 1, 6}, // not a grade: kept
                        {u"戊"_s, u"数学"_s, u"初一"_s, 2, 2, 0}});
    // Three rows are written: 甲 gets 104, 乙 gets 初二 数学's 0 and 戊 gets 5. 丙 and 丁 keep 7 and 6.
    EXPECT_EQ(fillWeeklyCodes(school.session()), 3);
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"每周信息"_s).mid(0, 5),
              (QStringList{u"104"_s, u"0"_s, u"7"_s, u"6"_s, u"5"_s}));
    EXPECT_EQ(school.prompter().texts(),
              (std::vector<QString>{texts::planCodesHelp, texts::planCodesWarningHelp}));
    EXPECT_TRUE(school.session().hints().isDone(ProgressEntry::AssignmentInfo));
}

} // namespace
} // namespace corvex
