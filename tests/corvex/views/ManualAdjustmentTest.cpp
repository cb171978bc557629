// Manual adjustment: the colour test of a chosen lesson, the clicks, and
// the exchange in both timetables.
#include "AdjustmentSchool.h"

#include "texts/ViewTexts.h"
#include "views/ManualAdjustment.h"
#include "views/TeacherTimetables.h"
#include "views/TimetableHistory.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::AdjustmentSchool;
using test::CellText;

// Days are numbered from 1 and match the day argument of click, cell and setCell.
constexpr int kMonday = 1, kTuesday = 2, kWednesday = 3, kThursday = 4, kFriday = 5;

// One expected cell of the chosen teacher's week: its colour and the rule the model names for it.
struct Expect {
    int day;
    int period;
    CellMark mark;
    MarkRule rule;
};

struct ColourCase {
    const char* name;
    std::vector<CellText> cells = {};      // 课表, before the teacher timetables are built
    std::vector<Expect> expect = {};       // 甲's week once Monday, period 4 is chosen
    std::vector<CellText> afterwards = {}; // 课表, after they are built (they disagree)
    std::vector<CellText> doubles = {};    // 大课表
    // When false, the loop writes 0 into setting 3 of 乙 before building, which the R10 case uses
    // to switch off the check on double lessons.
    bool combinedPlan = true;
};

// Each case builds a fresh school, chooses 甲's Monday period 4 lesson and checks only the listed
// cells. For example, in "R5: the class has the lesson on that day already", 语文 甲 is written into
// Friday period 6 only after the teacher timetables exist. 甲's week therefore still shows Friday
// period 4 as free, yet the class already has 语文 that day, so the cell is red.
TEST(ManualAdjustmentTest, ColourTestOfAChosenLesson)
{
    // 甲's lesson 初一1 语文 on Monday, period 4, is chosen; 语文 may use
    // periods 3 to 6.
    const ColourCase cases[] = {
        {"R1: outside the subject's periods, every day",
         {},
         {{kMonday, 1, CellMark::Yellow, MarkRule::OutsideBand},
          {kTuesday, 2, CellMark::Yellow, MarkRule::OutsideBand},
          {kFriday, 7, CellMark::Yellow, MarkRule::OutsideBand},
          {kWednesday, 3, CellMark::Lime, MarkRule::ClassFree}}},
        {"R2: the same lesson, the chosen one included",
         {{1, 5, kThursday, u"语文 甲"_s}},
         {{kThursday, 5, CellMark::Maroon, MarkRule::SameLesson},
          {kMonday, 4, CellMark::Maroon, MarkRule::SameLesson}}},
        {"R3: another class of the teacher on the same day is left unmarked",
         {{2, 5, kMonday, u"语文 甲"_s}},
         {{kMonday, 5, CellMark::None, MarkRule::TeacherBusy}}},
        {"R3: another day, when that lesson also falls on Monday",
         {{2, 5, kMonday, u"语文 甲"_s}, {2, 3, kTuesday, u"语文 甲"_s}},
         {{kTuesday, 3, CellMark::Red, MarkRule::TeacherBusy}}},
        {"R3: another day, no lesson repeated",
         {{3, 3, kTuesday, u"语文 甲"_s}},
         {{kTuesday, 3, CellMark::None, MarkRule::TeacherBusy}}},
        {"R4: the lesson already falls on that day",
         {{1, 5, kThursday, u"语文 甲"_s}},
         {{kThursday, 3, CellMark::Red, MarkRule::LessonOnDay}}},
        {"R5: class and teacher free",
         {},
         {{kTuesday, 4, CellMark::Lime, MarkRule::ClassFree},
          {kMonday, 6, CellMark::Lime, MarkRule::ClassFree}}},
        {"R5: the class has the lesson on that day already",
         {},
         {{kFriday, 4, CellMark::Red, MarkRule::ClassFree}},
         {{1, 6, kFriday, u"语文 甲"_s}}},
        {"R6: a fixed activity",
         {{1, 3, kWednesday, u"班会"_s}},
         {{kWednesday, 3, CellMark::Red, MarkRule::FixedActivity}}},
        {"R7: the other lesson may not go to period 4",
         {{1, 3, kWednesday, u"体育 丙"_s}},
         {{kWednesday, 3, CellMark::Red, MarkRule::PartnerBand}}},
        {"R7: the other lesson's subject has no periods",
         {{1, 5, kWednesday, u"音乐 乙"_s}},
         {{kWednesday, 5, CellMark::Red, MarkRule::PartnerBand}}},
        {"R8: the other lesson already falls on Monday",
         {{1, 3, kMonday, u"数学 乙"_s}, {1, 5, kTuesday, u"数学 乙"_s}},
         {{kTuesday, 5, CellMark::Red, MarkRule::PartnerOnDay},
          {kMonday, 3, CellMark::Blue, MarkRule::Exchange}}},
        {"R8: the chosen lesson already falls on that day of the class",
         {{1, 3, kTuesday, u"英语 丙"_s}},
         {{kTuesday, 3, CellMark::Red, MarkRule::PartnerOnDay}},
         {{1, 6, kTuesday, u"语文 甲"_s}}},
        {"the other lesson's teacher has no teacher timetable",
         {{1, 6, kWednesday, u"化学 己"_s}},
         {{kWednesday, 6, CellMark::None, MarkRule::PartnerNoBlock}}},
        {"R9: the other teacher is busy on Monday, period 4",
         {{1, 6, kTuesday, u"物理 戊"_s}, {2, 4, kMonday, u"物理 戊"_s}},
         {{kTuesday, 6, CellMark::Red, MarkRule::PartnerBusy}}},
        {"R10: the other lesson is a double lesson",
         {{1, 3, kFriday, u"数学 乙"_s}, {1, 4, kFriday, u"数学 乙"_s}},
         {{kFriday, 3, CellMark::Red, MarkRule::PartnerLocked}},
         {},
         {{1, 3, kFriday, u"数学 乙"_s}, {1, 4, kFriday, u"数学 乙"_s}}},
        {"R10 needs a plan of double lessons",
         {{1, 3, kFriday, u"数学 乙"_s}},
         {{kFriday, 3, CellMark::Blue, MarkRule::Exchange}},
         {},
         {{1, 3, kFriday, u"数学 乙"_s}},
         false},
        {"R11: exchange with another teacher of the class",
         {{1, 3, kTuesday, u"英语 丙"_s}},
         {{kTuesday, 3, CellMark::Blue, MarkRule::Exchange}}},
        {"a double lesson is red and offers nothing",
         {{1, 3, kTuesday, u"英语 丙"_s}},
         {{kMonday, 4, CellMark::Red, MarkRule::SourceLocked},
          {kTuesday, 3, CellMark::None, MarkRule::None},
          {kTuesday, 4, CellMark::None, MarkRule::None}},
         {},
         {{1, 4, kMonday, u"语文 甲"_s}}},
    };
    // A new AdjustmentSchool per case keeps one case's cells, settings and doubles from reaching
    // the next.
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(c.name);
        AdjustmentSchool school;
        if (!c.combinedPlan)
            school.setSetting(3, u"乙"_s, 0);
        school.build(c.cells, c.afterwards, c.doubles);
        ManualAdjustment model(school.session());
        model.activate();
        // 甲 must be the first teacher, because the model opens on the first teacher's week and the
        // click below acts on it.
        ASSERT_EQ(model.teachers().value(0), u"甲"_s);
        ASSERT_EQ(model.click(kMonday, 4), ManualAdjustment::Click::Chosen);
        for (const Expect& e : c.expect) {
            SCOPED_TRACE(testing::Message() << "day " << e.day << " period " << e.period);
            const WeekCell cell = model.cell(e.day, e.period);
            EXPECT_EQ(cell.mark, e.mark);
            EXPECT_EQ(cell.rule, e.rule);
            // A cell is a target exactly when it is blue (exchange) or lime (free), so any other
            // colour must report no target.
            const bool offered = e.mark == CellMark::Blue || e.mark == CellMark::Lime;
            EXPECT_EQ(cell.target, offered);
            // Every rule except None carries a reason text, and None carries none.
            EXPECT_EQ(cell.reason.isEmpty(), e.rule == MarkRule::None);
        }
        // The chosen lesson is locked only when it is a double lesson. In that case the model
        // offers no target at all; otherwise at least one cell is offered.
        const bool locked = model.cell(kMonday, 4).rule == MarkRule::SourceLocked;
        EXPECT_EQ(model.targets().empty(), locked);
    }
}

// Targets are listed day by day and period by period within a day. Monday yields 3, 5 and 6:
// period 4 is the chosen lesson, and 1, 2 and 7 lie outside 语文's band. Tuesday then yields 3 (the
// 英语 丙 exchange) and 4.
TEST(ManualAdjustmentTest, TargetsAreFoundDayByDay)
{
    AdjustmentSchool school;
    school.build({{1, 3, kTuesday, u"英语 丙"_s}});
    ManualAdjustment model(school.session());
    model.activate();
    model.click(kMonday, 4);
    const std::vector<std::pair<int, int>> first = {
        {kMonday, 3}, {kMonday, 5}, {kMonday, 6}, {kTuesday, 3}, {kTuesday, 4}};
    ASSERT_GE(model.targets().size(), first.size());
    // Only the first five targets are compared, because later days add more.
    EXPECT_EQ(std::vector(model.targets().begin(), model.targets().begin() + 5), first);
}

TEST(ManualAdjustmentTest, ClicksOutsideTheWeekDoNothing)
{
    AdjustmentSchool school; // five days of seven periods
    school.build({});
    ManualAdjustment model(school.session());
    model.activate();
    using Click = ManualAdjustment::Click;
    // Day 6 lies past a five-day week, period 8 past seven periods, and day 0 before the first
    // day. None of these clicks chooses anything.
    for (const auto& [d, p] : {std::pair{6, 1}, std::pair{1, 8}, std::pair{0, 1}})
        EXPECT_EQ(model.click(d, p), Click::Ignored);
    EXPECT_FALSE(model.hasChoice());

    // A choice survives them too.
    ASSERT_EQ(model.click(kMonday, 4), Click::Chosen);
    // Clicks outside the week leave an existing choice in place rather than ending it.
    EXPECT_EQ(model.click(6, 4), Click::Ignored);
    EXPECT_EQ(model.click(kMonday, 9), Click::Ignored);
    EXPECT_TRUE(model.hasChoice());
    EXPECT_EQ(model.choice(), (std::pair{kMonday, 4}));

    // The chosen cell again ends the choice; so does any cell not offered.
    EXPECT_EQ(model.click(kMonday, 4), Click::Ended);
    EXPECT_FALSE(model.hasChoice());
    // Once the choice ends, the week drops its marks again.
    EXPECT_EQ(model.cell(kTuesday, 4).mark, CellMark::None);
    model.click(kMonday, 4);
    // Monday period 1 lies outside 语文's band, so the click ends the choice without moving anything
    // and without a message.
    EXPECT_EQ(model.click(kMonday, 1), Click::Ended); // yellow
    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, kMonday), u"语文 甲"_s);
    EXPECT_TRUE(school.prompter().messages().empty());
}

TEST(ManualAdjustmentTest, AClickBeforeTheFirstActivationReadsTheTablesFirst)
{
    AdjustmentSchool school;
    school.build({});
    ManualAdjustment model(school.session());
    // Without an activate call, the first click still reads the tables. The chosen cell is maroon
    // because it counts as the same lesson as itself.
    EXPECT_EQ(model.click(kMonday, 4), ManualAdjustment::Click::Chosen);
    EXPECT_EQ(model.cell(kMonday, 4).mark, CellMark::Maroon);
}

TEST(ManualAdjustmentTest, ExchangeIntoAFreePeriodMovesTheLessonInBothTables)
{
    AdjustmentSchool school;
    school.build({});
    ManualAdjustment model(school.session());
    model.activate();
    model.click(kMonday, 4);
    // Tuesday period 5 is free for both the class and 甲, so it is lime and the click moves the
    // lesson rather than swapping two.
    ASSERT_EQ(model.cell(kTuesday, 5).mark, CellMark::Lime);
    EXPECT_EQ(model.click(kTuesday, 5), ManualAdjustment::Click::Exchanged);

    EXPECT_EQ(school.cell(u"课表"_s, 1, 5, kTuesday), u"语文 甲"_s);
    // The source cell is emptied in both tables. The emptied teacher entry holds class 0.
    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, kMonday), QString());
    EXPECT_EQ(school.teacherCell(1, kTuesday, 5), u"初一1 语文"_s);
    EXPECT_EQ(school.teacherClass(1, kTuesday, 5), 1);
    EXPECT_EQ(school.teacherCell(1, kMonday, 4), QString());
    EXPECT_EQ(school.teacherClass(1, kMonday, 4), 0);
    EXPECT_EQ(school.prompter().messages(),
              (std::vector<Message>{{Message::Kind::Info, u"提示"_s, u"调课交换成功。"_s}}));
    // The week shows the new state, nothing chosen.
    EXPECT_FALSE(model.hasChoice());
    EXPECT_EQ(model.cell(kTuesday, 5).lesson, u"初一1 语文"_s);
    // The exchange is recorded as exactly one undo step.
    EXPECT_EQ(TimetableHistory::of(school.session()).undoCount(), 1);
}

TEST(ManualAdjustmentTest, ExchangeWithAnotherTeacherMovesBothTeachersWeeks)
{
    AdjustmentSchool school;
    school.build({{1, 3, kTuesday, u"英语 丙"_s}});
    // The double-lesson and combined-class tables are captured so that the swap can be shown to
    // leave them untouched.
    const QStringList otherTables = school.dump(u"大课表"_s) + school.dump(u"合班表"_s);
    ManualAdjustment model(school.session());
    model.activate();
    model.click(kMonday, 4);
    // Tuesday period 3 holds 丙's 英语 in class 1, so the two lessons trade places rather than one
    // moving into a gap.
    EXPECT_EQ(model.click(kTuesday, 3), ManualAdjustment::Click::Exchanged);

    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, kMonday), u"英语 丙"_s);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 3, kTuesday), u"语文 甲"_s);
    // 甲 is block 1, 丙 block 3.
    EXPECT_EQ(school.teacherCell(1, kTuesday, 3), u"初一1 语文"_s);
    EXPECT_EQ(school.teacherCell(1, kMonday, 4), QString());
    EXPECT_EQ(school.teacherCell(3, kMonday, 4), u"初一1 英语"_s);
    EXPECT_EQ(school.teacherClass(3, kMonday, 4), 1);
    EXPECT_EQ(school.teacherCell(3, kTuesday, 3), QString());
    EXPECT_EQ(school.teacherClass(3, kTuesday, 3), 0);
    // Only the success text is shown, checked here by its text constant.
    EXPECT_EQ(school.prompter().texts(), (std::vector<QString>{texts::exchangeDone}));
    EXPECT_EQ(school.dump(u"大课表"_s) + school.dump(u"合班表"_s), otherTables);
}

TEST(ManualAdjustmentTest, ExchangeChecksWhatIsStoredWhenItRuns)
{
    // Another window fills the target between the two clicks: nothing is
    // exchanged, the user is told, and the week is shown afresh.
    AdjustmentSchool school;
    school.build({});
    ManualAdjustment model(school.session());
    model.activate();
    model.click(kMonday, 4);
    // This write bypasses the model, so the lime mark it showed for Tuesday period 5 no longer
    // matches the table.
    school.setCell(u"课表"_s, 1, 5, kTuesday, u"班会"_s);
    const QStringList before = test::dumpTables(school.db());
    EXPECT_EQ(model.click(kTuesday, 5), ManualAdjustment::Click::Ended);
    // Every table is compared, not just 课表, to show that the teacher timetables were not
    // half-written.
    EXPECT_EQ(test::dumpTables(school.db()), before);
    EXPECT_EQ(school.prompter().texts(), (std::vector<QString>{texts::exchangeOutdated}));
    // A refused exchange leaves no undo step behind.
    EXPECT_FALSE(TimetableHistory::of(school.session()).canUndo());
}

TEST(ManualAdjustmentTest, StaleTeacherTimetablesCannotBeAdjusted)
{
    AdjustmentSchool school;
    school.build({});
    // Setting 1 of 丙 set to 2 is what the model reads as a teacher timetable that no longer
    // matches 课表.
    school.setSetting(1, u"丙"_s, 2); // supplementary scheduling ran since
    ManualAdjustment model(school.session());
    model.activate();
    EXPECT_TRUE(model.isStale());
    EXPECT_EQ(model.click(kMonday, 4), ManualAdjustment::Click::Ignored);
    // exchange refuses with Stale even when called directly, not only through a click, and 课表
    // keeps its lesson.
    EXPECT_EQ(model.exchange(u"甲"_s, kMonday, 4, kTuesday, 5).refusal,
              ManualAdjustment::Refusal::Stale);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 4, kMonday), u"语文 甲"_s);
}

TEST(ManualAdjustmentTest, TeachersAreWalkedWithinTheBlocks)
{
    AdjustmentSchool school;
    school.build({{1, 3, kTuesday, u"英语 丙"_s}, {1, 5, kWednesday, u"体育 丙"_s}});
    ManualAdjustment model(school.session());
    model.activate();
    // Teachers are listed in block order. currentTeacher counts from 1.
    EXPECT_EQ(model.teachers(), (QStringList{u"甲"_s, u"乙"_s, u"丙"_s, u"戊"_s, u"辛"_s}));
    EXPECT_EQ(model.currentTeacher(), 1);
    model.previousTeacher();
    EXPECT_EQ(model.currentTeacher(), 1) << "no teacher before the first";
    // Nine steps forward from block 1 stop at block 5, the last one.
    for (int i = 0; i < 9; ++i)
        model.nextTeacher();
    EXPECT_EQ(model.currentTeacher(), 5) << "none after the last";

    EXPECT_EQ(model.subjects(),
              (QStringList{u"语文"_s, u"数学"_s, u"英语"_s, u"体育"_s, u"物理"_s, u"化学"_s}));
    // teachersOf keeps block order: 乙 is block 2 and 辛 block 5.
    EXPECT_EQ(model.teachersOf(u"数学"_s), (QStringList{u"乙"_s, u"辛"_s}));
    EXPECT_TRUE(model.selectTeacher(u"丙"_s));
    EXPECT_EQ(model.currentTeacher(), 3);
    EXPECT_EQ(model.header().name, u"丙"_s);
    EXPECT_EQ(model.cell(kTuesday, 3).lesson, u"初一1 英语"_s);
    // The teacher's week also gives the class number of each lesson, here 丙's 体育 in class 1.
    EXPECT_EQ(model.cell(kWednesday, 5).classNumber, 1);
    // 己 has no assignment in this school, so no block. Selection fails and the current teacher
    // stays at 3.
    EXPECT_FALSE(model.selectTeacher(u"己"_s));
    EXPECT_EQ(model.currentTeacher(), 3);
}

TEST(ManualAdjustmentTest, MoreThanTenPeriodsAreShownAndChosen)
{
    // A one-class school of twelve periods. The model must show and handle period numbers above
    // ten.
    test::SchoolFixture school(5, 12, 1);
    school.subjects({{u"语文"_s, 1, 12}});
    school.reset();
    school.assignments({{u"甲"_s, u"语文"_s, u"初一"_s, 1, 1, 5}});
    school.setCell(u"课表"_s, 1, 12, kFriday, u"语文 甲"_s);
    generateTeacherNames(school.session());
    buildTeacherTimetables(school.session());
    ManualAdjustment model(school.session());
    model.activate();
    EXPECT_EQ(model.periods(), 12);
    EXPECT_EQ(model.cell(kFriday, 12).lesson, u"初一1 语文"_s);
    ASSERT_EQ(model.click(kFriday, 12), ManualAdjustment::Click::Chosen);
    // Monday period 11 is free and inside 语文's band of 1 to 12, so the chosen lesson may move
    // there.
    EXPECT_EQ(model.cell(kMonday, 11).mark, CellMark::Lime);
    EXPECT_EQ(model.click(kMonday, 11), ManualAdjustment::Click::Exchanged);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 11, kMonday), u"语文 甲"_s);
}

} // namespace
} // namespace corvex
