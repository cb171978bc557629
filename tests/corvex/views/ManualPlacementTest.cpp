// Manual placement: the three edits on 课表 and 老师课表 (placing, deleting,
// fixed activities) with their refusals, and the tab's model (navigation,
// edit modes, the grid and its statistics).
#include "SchoolFixture.h"

#include "common/TimetableLayout.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Table.h"
#include "texts/ViewTexts.h"
#include "views/ManualPlacement.h"
#include "views/MissingLessons.h"
#include "views/TeacherTimetables.h"
#include "views/TimetableHistory.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

// Periods per day in this fixture. TeacherRowOf needs it to find a row of 老师课表.
constexpr int kPeriods = 4;

/// Three classes (初一 1 and 2, 初二 1) in a five-day week of four periods;
/// 王芳 teaches 语文 in both classes of 初一 (one double lesson and four
/// ordinary ones), 赵磊 数学 in 初二; the teacher timetables are built.
class ManualPlacementTest : public ::testing::Test
{
public:
    // The order matters: subjects and grades come before the assignments that name them. The
    // teacher names and timetables are generated only after reset.
    void SetUp() override
    {
        school.subjects({{u"语文"_s, 1, 4}, {u"数学"_s, 1, 4}});
        school.grade(1, u"初一"_s, 2, {104, 0});
        school.grade(2, u"初二"_s, 1, {0, 5});
        school.assignments({
            {u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 104},
            {u"王芳"_s, u"语文"_s, u"初一"_s, 2, 2, 104},
            {u"赵磊"_s, u"数学"_s, u"初二"_s, 3, 1, 5},
        });
        school.reset();
        generateTeacherNames(school.session());
        buildTeacherTimetables(school.session());
        // Building the timetables may post messages. Clearing them means every test starts with an
        // empty prompter.
        school.prompter().clear();
    }

    Session& session() { return school.session(); }
    // The arguments are class, period, day, in the order setCell and school.cell use.
    QString cell(int c, int p, int d) { return school.cell(u"课表"_s, c, p, d); }

    /// Teacher block t, period p, day d of 老师课表: the lesson and its class.
    std::pair<QString, qint64> teacherCell(int t, int p, int d)
    {
        Table table(school.db(), u"老师课表"_s);
        table.goToRow(TeacherRowOf(t, p, kPeriods));
        return {table.text(DayFieldName(d)), table.integer(DayClassFieldName(d))};
    }
    // Writes one teacher entry directly and posts it. This lets a test make 老师课表 disagree with 课表.
    void setTeacherCell(int t, int p, int d, const QString& lesson, qint64 classNumber)
    {
        Table table(school.db(), u"老师课表"_s);
        table.goToRow(TeacherRowOf(t, p, kPeriods));
        table.setText(DayFieldName(d), lesson);
        table.setInteger(DayClassFieldName(d), classNumber);
        table.post();
    }

    // Five days, kPeriods periods, three classes. The tests count classes 1 and 2 as 初一 and class
    // 3 as 初二.
    SchoolFixture school{5, kPeriods, 3};
};

TEST_F(ManualPlacementTest, PlacingWritesTheCellAndTheTeachersBlockInStep)
{
    // c, d and p are class, day and period, in the argument order of placeLesson.
    struct Case {
        const char* name;
        int c, d, p;
        QString subject, teacher;
        int block;     // the teacher's block
        QString entry; // what the block shows then
    } cases[] = {
        {"the assignment's own class", 1, 2, 3, u"语文"_s, u"王芳"_s, 1, u"初一1 语文"_s},
        {"the second class of the grade", 2, 5, 4, u"语文"_s, u"王芳"_s, 1, u"初一2 语文"_s},
        {"another grade", 3, 1, 1, u"数学"_s, u"赵磊"_s, 2, u"初二1 数学"_s},
        // No assignment of 赵磊 in class 2: the class is named by the grades.
        {"a class without the assignment", 2, 2, 2, u"数学"_s, u"赵磊"_s, 2, u"初一2 数学"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // placeLesson is called with class, day, period, which differs from the class, period, day
        // order of the cell helper.
        EXPECT_EQ(placeLesson(session(), c.c, c.d, c.p, c.subject, c.teacher),
                  CellOutcome::Changed);
        // The class cell holds the subject and the teacher, separated by one space.
        EXPECT_EQ(cell(c.c, c.p, c.d), c.subject + u' ' + c.teacher);
        // The teacher's block shows the class's grade-and-number name with the subject, and stores
        // the class number alongside.
        EXPECT_EQ(teacherCell(c.block, c.p, c.d), std::make_pair(c.entry, qint64(c.c)));
    }
    EXPECT_TRUE(school.prompter().messages().empty());
}

TEST_F(ManualPlacementTest, RefusalsShowTheirMessageAndChangeNothing)
{
    // Each case prepares the fixture, then places 语文 for the given teacher and expects no table to
    // change.
    struct Case {
        const char* name;
        std::function<void(ManualPlacementTest&)> prepare;
        int c, d, p;
        QString teacher;
        CellOutcome outcome;
        QString message; // empty: no box at all
    } cases[] = {
        {"the cell holds a lesson",
         [](ManualPlacementTest& t) { t.school.setCell(u"课表"_s, 1, 1, 1, u"数学 赵磊"_s); }, 1, 1,
         1, u"王芳"_s, CellOutcome::Occupied, texts::manualPlaceOccupied},
        {"the cell holds a fixed activity",
         [](ManualPlacementTest& t) { t.school.setCell(u"课表"_s, 1, 1, 1, u"班会"_s); }, 1, 1, 1,
         u"王芳"_s, CellOutcome::Occupied, texts::manualPlaceOccupied},
        {"the teacher teaches another class then",
         [](ManualPlacementTest& t) { t.setTeacherCell(1, 1, 1, u"初一2 语文"_s, 2); }, 1, 1, 1,
         u"王芳"_s, CellOutcome::TeacherBusy, texts::manualTeacherBusy},
        {"the teacher has no block", [](ManualPlacementTest&) {}, 1, 1, 1, u"李静"_s,
         CellOutcome::NoTeacherBlock, texts::manualNoTeacherBlock.arg(u"李静"_s)},
        {"no lesson chosen", [](ManualPlacementTest&) {}, 1, 1, 1, QString(), CellOutcome::NoLesson,
         texts::manualNoLesson},
        {"a sixth day in a five-day week",
         [](ManualPlacementTest&) {},
         1,
         6,
         1,
         u"王芳"_s,
         CellOutcome::Unchanged,
         {}},
        {"a fifth period",
         [](ManualPlacementTest&) {},
         1,
         1,
         5,
         u"王芳"_s,
         CellOutcome::Unchanged,
         {}},
        {"a class the school lacks",
         [](ManualPlacementTest&) {},
         4,
         1,
         1,
         u"王芳"_s,
         CellOutcome::Unchanged,
         {}},
        {"no class", [](ManualPlacementTest&) {}, 0, 1, 1, u"王芳"_s, CellOutcome::Unchanged, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs again for each case. It also clears the prompter, so each case's messages are
        // counted on their own.
        SetUp();
        c.prepare(*this);
        // Comparing a dump of every table before and after shows that a refusal writes nothing
        // anywhere.
        const QStringList before = test::dumpTables(school.db());
        EXPECT_EQ(placeLesson(session(), c.c, c.d, c.p, u"语文"_s, c.teacher), c.outcome);
        EXPECT_EQ(test::dumpTables(school.db()), before);
        if (c.message.isEmpty()) {
            EXPECT_TRUE(school.prompter().messages().empty());
        } else {
            // A refusal with a message shows exactly one box, titled 提示.
            ASSERT_EQ(school.prompter().messages().size(), 1u);
            EXPECT_EQ(school.prompter().messages()[0].title, u"提示"_s);
            EXPECT_EQ(school.prompter().messages()[0].text, c.message);
        }
    }
}

TEST_F(ManualPlacementTest, AFailingWriteLeavesBothTablesAsTheyWere)
{
    // The trigger makes every update of 课表 fail. The failure happens after the teacher's block has
    // been written in the same edit.
    school.db().exec(u"create trigger refuse before update on 课表 "
                     u"begin select raise(abort, 'disk full'); end"_s);
    const QStringList before = test::dumpTables(school.db());
    EXPECT_THROW(placeLesson(session(), 1, 1, 1, u"语文"_s, u"王芳"_s), DbError);
    // The teacher's block was written first and is rolled back with the cell.
    EXPECT_EQ(test::dumpTables(school.db()), before);
}

TEST_F(ManualPlacementTest, DeletingEmptiesTheCellAndTheBlockThatShowsIt)
{
    ASSERT_EQ(placeLesson(session(), 1, 2, 3, u"语文"_s, u"王芳"_s), CellOutcome::Changed);
    QString removed;
    // The optional out-parameter receives the text that was removed.
    EXPECT_EQ(removeLesson(session(), 1, 2, 3, &removed), CellOutcome::Changed);
    EXPECT_EQ(removed, u"语文 王芳"_s);
    EXPECT_EQ(cell(1, 3, 2), QString());
    EXPECT_EQ(teacherCell(1, 3, 2), std::make_pair(QString(), qint64(0)));

    // A block that shows another class at that time keeps it.
    school.setCell(u"课表"_s, 1, 1, 1, u"语文 王芳"_s);
    // The block now shows class 2 at this time. Deleting class 1's cell must not clear an entry
    // that belongs to another class.
    setTeacherCell(1, 1, 1, u"初一2 语文"_s, 2);
    EXPECT_EQ(removeLesson(session(), 1, 1, 1), CellOutcome::Changed);
    EXPECT_EQ(cell(1, 1, 1), QString());
    EXPECT_EQ(teacherCell(1, 1, 1), std::make_pair(u"初一2 语文"_s, qint64(2)));

    // A fixed activity has no teacher; an empty cell has nothing to delete.
    school.setCell(u"课表"_s, 3, 4, 5, u"班会"_s);
    // removeLesson takes class, day, period. This clears the cell written above as class 3, period
    // 4, day 5.
    EXPECT_EQ(removeLesson(session(), 3, 5, 4, &removed), CellOutcome::Changed);
    EXPECT_EQ(removed, u"班会"_s);
    EXPECT_EQ(cell(3, 4, 5), QString());
    const QStringList before = test::dumpTables(school.db());
    // A second delete finds the cell empty. It reports Unchanged, writes nothing and shows no
    // message.
    EXPECT_EQ(removeLesson(session(), 3, 5, 4), CellOutcome::Unchanged);
    EXPECT_EQ(test::dumpTables(school.db()), before);
    EXPECT_TRUE(school.prompter().messages().empty());
}

TEST_F(ManualPlacementTest, FixedActivitiesGoWhereNoLessonIs)
{
    // Only lines containing 初 are compared, which covers the teacher entries that name a class
    // such as 初一1.
    const QStringList blocks = test::dumpTables(school.db()).filter(u"初"_s);
    EXPECT_EQ(placeFixedActivity(session(), 1, 1, 1, u"班会"_s), CellOutcome::Changed);
    EXPECT_EQ(cell(1, 1, 1), u"班会"_s);
    school.setCell(u"课表"_s, 1, 2, 1, u"卫生"_s);
    // An activity already in the cell (卫生) is replaced without a refusal.
    EXPECT_EQ(placeFixedActivity(session(), 1, 1, 2, u"劳动"_s), CellOutcome::Changed);
    EXPECT_EQ(cell(1, 2, 1), u"劳动"_s);
    EXPECT_TRUE(school.prompter().messages().empty());

    school.setCell(u"课表"_s, 1, 3, 1, u"数学 赵磊"_s);
    // A lesson in the cell refuses the activity, and the refusal shows its own message.
    EXPECT_EQ(placeFixedActivity(session(), 1, 1, 3, u"班会"_s), CellOutcome::Occupied);
    EXPECT_EQ(cell(1, 3, 1), u"数学 赵磊"_s);
    ASSERT_EQ(school.prompter().texts(), std::vector<QString>{texts::manualFixedOccupied});
    // No teacher's week has a fixed activity.
    EXPECT_EQ(test::dumpTables(school.db()).filter(u"初"_s), blocks);
}

TEST_F(ManualPlacementTest, EveryEditIsAStepThatUndoAndRedoPutBack)
{
    // Seeds 数学 赵磊 in class 3, Thursday period 2, in both tables, so the third edit has a lesson to
    // delete.
    school.setCell(u"课表"_s, 3, 2, 4, u"数学 赵磊"_s);
    setTeacherCell(2, 2, 4, u"初二1 数学"_s, 3);
    // Each edit is paired with the undo name it must leave. The names are built from the class
    // name, the weekday name, the period and the cell text.
    const std::vector<std::pair<QString, std::function<CellOutcome()>>> edits = {
        {texts::placeStep.arg(u"初一1"_s, u"星期二"_s).arg(3).arg(u"语文 王芳"_s),
         [&] { return placeLesson(session(), 1, 2, 3, u"语文"_s, u"王芳"_s); }},
        {texts::fixedActivityStep.arg(u"初一2"_s, u"星期一"_s).arg(1).arg(u"班会"_s),
         [&] { return placeFixedActivity(session(), 2, 1, 1, u"班会"_s); }},
        {texts::removeStep.arg(u"初二1"_s, u"星期四"_s).arg(2).arg(u"数学 赵磊"_s),
         [&] { return removeLesson(session(), 3, 4, 2); }},
        {texts::removeStep.arg(u"初一1"_s, u"星期二"_s).arg(3).arg(u"语文 王芳"_s),
         [&] { return removeLesson(session(), 1, 2, 3); }},
        {texts::fixedActivityStep.arg(u"初一2"_s, u"星期一"_s).arg(1).arg(u"劳动"_s),
         [&] { return placeFixedActivity(session(), 2, 1, 1, u"劳动"_s); }},
    };
    TimetableHistory& history = TimetableHistory::of(session());
    // states[k] is the dump after k edits, so states[0] is the starting state.
    std::vector<QStringList> states = {test::dumpTables(school.db())};
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name.toStdString());
        ASSERT_EQ(edit(), CellOutcome::Changed);
        EXPECT_EQ(history.undoName(), name);
        states.push_back(test::dumpTables(school.db()));
    }
    // A refusal and an edit with nothing to do are no steps.
    EXPECT_EQ(placeLesson(session(), 2, 1, 1, u"语文"_s, u"王芳"_s), CellOutcome::Occupied);
    // The fourth edit already cleared this cell, so this delete has nothing to remove.
    EXPECT_EQ(removeLesson(session(), 1, 2, 3), CellOutcome::Unchanged);
    ASSERT_EQ(history.undoCount(), static_cast<int>(edits.size()));

    // Undo runs from the last edit back to the first, and after each step the tables must equal
    // the state before that edit.
    for (std::size_t k = edits.size(); k-- > 0;) {
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(test::dumpTables(school.db()), states[k]);
    }
    // Redo then replays the edits in order, and after each one the tables match the state that
    // edit produced.
    for (std::size_t k = 1; k <= edits.size(); ++k) {
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(test::dumpTables(school.db()), states[k]);
    }
}

// ---- the tab's model

class ManualPlacementModelTest : public ManualPlacementTest
{
protected:
    void SetUp() override
    {
        ManualPlacementTest::SetUp();
        // The model is made after the base SetUp, so it reads the built school. showTab gives it
        // its first showing.
        model = std::make_unique<ManualPlacement>(session());
        model->showTab();
    }

    std::unique_ptr<ManualPlacement> model;
};

TEST_F(ManualPlacementModelTest, TheFirstShowingTakesTheFirstAssignmentAndItsClass)
{
    // The tester checks the list model's consistency and only warns on failure, rather than
    // stopping the test.
    QAbstractItemModelTester tester(&model->list(),
                                    QAbstractItemModelTester::FailureReportingMode::Warning);
    EXPECT_EQ(model->navigation(), ManualPlacement::Navigation::ByAssignment);
    EXPECT_EQ(model->listRow(), 0);
    EXPECT_EQ(model->currentClass(), 1);
    EXPECT_EQ(model->currentClassName(), u"初一1班"_s);
    EXPECT_EQ(model->currentTeacher(), u"王芳"_s);
    EXPECT_EQ(model->currentSubject(), u"语文"_s);
    // 104: one double lesson and four ordinary ones.
    EXPECT_EQ(model->plannedText(), u"应排6节课"_s);
    EXPECT_EQ(model->doublesText(), u"其中1节大课"_s);
    EXPECT_EQ(model->placedText(), u"已排0节课"_s);
    // The first teacher's block spans rows 0 to kPeriods of the teacher view.
    EXPECT_EQ(model->teacherBlockTop(), 0);
    EXPECT_EQ(model->teacherBlockBottom(), kPeriods);
    // The grid the window always had: six days of nine periods, of which
    // the school's five days of four periods are in use.
    EXPECT_EQ(model->gridDays(), 6);
    EXPECT_EQ(model->gridPeriods(), 9);
    // cell takes day, period. Friday period 4 is the last cell in use; day 6 and period 5 exist in
    // the grid but lie outside the school's week.
    EXPECT_TRUE(model->cell(5, 4).inside);
    EXPECT_FALSE(model->cell(6, 1).inside);
    EXPECT_FALSE(model->cell(1, 5).inside);
}

TEST_F(ManualPlacementModelTest, PlacedLessonsOfTheCurrentAssignmentAreMarkedAndCounted)
{
    // This lesson in class 1 is not the current assignment, so it is neither marked nor counted
    // below.
    school.setCell(u"课表"_s, 1, 1, 1, u"数学 赵磊"_s);
    model->chooseEditMode(ManualPlacement::EditMode::Place);
    // clickCell takes day, period. This places 语文 王芳 on Tuesday and Wednesday, period 2, in class
    // 1.
    EXPECT_EQ(model->clickCell(2, 2), CellOutcome::Changed);
    EXPECT_EQ(model->clickCell(3, 2), CellOutcome::Changed);
    EXPECT_TRUE(model->cell(2, 2).isCurrentLesson);
    EXPECT_EQ(model->cell(2, 2).text, u"语文 王芳"_s);
    EXPECT_EQ(model->placedText(), u"已排2节课"_s);
    // The same period on another day is free for the teacher; the same
    // period and day in another class is not.
    model->nextClass();
    EXPECT_EQ(model->currentClass(), 2);
    EXPECT_EQ(model->clickCell(2, 2), CellOutcome::TeacherBusy);
    EXPECT_EQ(school.prompter().texts(), std::vector<QString>{texts::manualTeacherBusy});

    model->previousClass();
    model->chooseEditMode(ManualPlacement::EditMode::Delete);
    // Deleting Tuesday period 2 lowers the count from 2 to 1 and clears 王芳's entry at that time.
    EXPECT_EQ(model->clickCell(2, 2), CellOutcome::Changed);
    EXPECT_EQ(model->placedText(), u"已排1节课"_s);
    EXPECT_EQ(teacherCell(1, 2, 2), std::make_pair(QString(), qint64(0)));

    model->chooseEditMode(ManualPlacement::EditMode::None);
    const QStringList before = test::dumpTables(school.db());
    // Mode None makes a click do nothing to any table.
    EXPECT_EQ(model->clickCell(3, 2), CellOutcome::Unchanged);
    EXPECT_EQ(test::dumpTables(school.db()), before);
}

TEST_F(ManualPlacementModelTest, FixedActivitiesCycleWithEveryWrite)
{
    model->chooseEditMode(ManualPlacement::EditMode::Fixed);
    // The cycle runs 班会, 卫生, 劳动 and then starts again.
    EXPECT_EQ(model->nextActivity(), u"班会"_s);
    for (int d = 1; d <= 4; ++d)
        EXPECT_EQ(model->clickCell(d, 4), CellOutcome::Changed);
    EXPECT_EQ(cell(1, 4, 1), u"班会"_s);
    EXPECT_EQ(cell(1, 4, 2), u"卫生"_s);
    EXPECT_EQ(cell(1, 4, 3), u"劳动"_s);
    EXPECT_EQ(cell(1, 4, 4), u"班会"_s);
    // A cell holding an activity takes the next one of the cycle.
    EXPECT_EQ(model->clickCell(2, 4), CellOutcome::Changed);
    EXPECT_EQ(cell(1, 4, 2), u"卫生"_s);
    // A refusal does not move the cycle on; choosing the mode starts it again.
    school.setCell(u"课表"_s, 1, 1, 5, u"数学 赵磊"_s);
    // The cell was written behind the model's back, so reload makes the model see it before the
    // click.
    model->reload();
    EXPECT_EQ(model->clickCell(5, 1), CellOutcome::Occupied);
    EXPECT_EQ(model->nextActivity(), u"劳动"_s);
    model->chooseEditMode(ManualPlacement::EditMode::Fixed);
    EXPECT_EQ(model->nextActivity(), u"班会"_s);
    // Showing the tab lets go of the mode.
    model->showTab();
    EXPECT_EQ(model->editMode(), ManualPlacement::EditMode::None);
}

TEST_F(ManualPlacementModelTest, ViewingALessonMakesItsTeacherCurrent)
{
    school.setCell(u"课表"_s, 1, 3, 1, u"数学 赵磊"_s);
    school.setCell(u"课表"_s, 1, 4, 1, u"班会"_s);
    model->reload();
    model->chooseEditMode(ManualPlacement::EditMode::View);
    // An activity and an empty cell have no teacher, so viewing them leaves 王芳 current.
    EXPECT_EQ(model->clickCell(1, 4), CellOutcome::Unchanged);
    EXPECT_EQ(model->clickCell(1, 2), CellOutcome::Unchanged);
    EXPECT_EQ(model->currentTeacher(), u"王芳"_s);
    EXPECT_EQ(model->clickCell(1, 3), CellOutcome::Viewed);
    EXPECT_EQ(model->currentTeacher(), u"赵磊"_s);
    // The block moves to 赵磊's, whose top is the row just above TeacherRowOf(2, 0, kPeriods).
    EXPECT_EQ(model->teacherBlockTop(), TeacherRowOf(2, 0, kPeriods) - 1);
    // The marks follow the current subject with the new teacher.
    EXPECT_EQ(model->currentSubject(), u"语文"_s);
    // 数学 is not the current subject, so 赵磊's lesson is not marked as current.
    EXPECT_FALSE(model->cell(1, 3).isCurrentLesson);
    EXPECT_TRUE(school.prompter().messages().empty());
}

TEST_F(ManualPlacementModelTest, NavigationWalksTheListTheModeNames)
{
    using Navigation = ManualPlacement::Navigation;
    // In the default navigation each step moves one row down the assignment list: row 0 is 王芳 in
    // class 1, row 1 王芳 in class 2, and row 2 赵磊 in class 3.
    model->next();
    EXPECT_EQ(model->listRow(), 1);
    EXPECT_EQ(model->currentClass(), 2);
    model->next();
    EXPECT_EQ(model->currentTeacher(), u"赵磊"_s);
    EXPECT_EQ(model->currentClass(), 3);
    // 赵磊's assignment of 5 carries no double lesson, so the doubles text is empty.
    EXPECT_EQ(model->plannedText(), u"应排5节课"_s);
    EXPECT_EQ(model->doublesText(), QString());
    const int rows = model->list().rowCount();
    for (int i = 0; i < rows + 2; ++i)
        model->next();
    EXPECT_EQ(model->listRow(), rows - 1) << "the end of the list stops the walk";

    // By class: only the assignments of the current class, else stay.
    model->chooseNavigation(Navigation::ByAssignment);
    model->chooseNavigation(Navigation::ByClass);
    EXPECT_EQ(model->currentClass(), 1);
    // Class 1 has only one assignment, so the step finds no later one and stays on row 0.
    model->next();
    EXPECT_EQ(model->listRow(), 0) << "no later assignment of class 1";
    model->nextClass();
    model->next();
    EXPECT_EQ(model->listRow(), 1);
    EXPECT_EQ(model->currentClass(), 2);

    // The missing lessons of the check; an empty row ends what is shown.
    writeMissingLessons(school.db(), {{u"赵磊"_s, u"数学"_s, 3, u"初二"_s, 1, 0}});
    model->reload();
    model->chooseNavigation(Navigation::ByMissing);
    EXPECT_EQ(&model->list(), &model->missing());
    EXPECT_EQ(model->currentClass(), 3);
    EXPECT_EQ(model->currentTeacher(), u"赵磊"_s);
    // The planned count still comes from the assignment that matches the missing lesson.
    EXPECT_EQ(model->plannedText(), u"应排5节课"_s) << "from the lesson's assignment";
    ASSERT_GT(model->list().rowCount(), 1); // a new database brings free rows
    model->next();
    // Moving onto an empty row clears the teacher but leaves the class where it was.
    EXPECT_EQ(model->currentTeacher(), QString());
    EXPECT_EQ(model->currentClass(), 3);
}

TEST_F(ManualPlacementModelTest, ClassesGoFromNoneToTheLast)
{
    // Class 0 means no class is current. The grid then shows no cell as inside.
    model->previousClass();
    EXPECT_EQ(model->currentClass(), 0);
    EXPECT_FALSE(model->cell(1, 1).inside) << "no class, nothing shown";
    model->previousClass();
    EXPECT_EQ(model->currentClass(), 0);
    model->nextClass();
    EXPECT_EQ(model->currentClass(), 1);
    EXPECT_TRUE(model->cell(1, 1).inside);
    // Five steps forward from class 1 stop at 3, the last class of the school.
    for (int i = 0; i < 5; ++i)
        model->nextClass();
    EXPECT_EQ(model->currentClass(), 3);
    EXPECT_EQ(model->currentClassName(), u"初二1班"_s);
}

TEST(ManualPlacementShapeTest, ALongerDayAndASeventhDayGrowTheGrid)
{
    // Seven days of eleven periods exceed the six-by-nine grid, so the grid must grow to the
    // school's shape.
    SchoolFixture school(7, 11, 1);
    school.subjects({{u"语文"_s, 1, 11}});
    school.grade(1, u"初一"_s, 1, {3});
    school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 3}});
    school.reset();
    generateTeacherNames(school.session());
    buildTeacherTimetables(school.session());
    ManualPlacement model(school.session());
    model.showTab();
    EXPECT_EQ(model.gridDays(), 7);
    EXPECT_EQ(model.gridPeriods(), 11);
    EXPECT_TRUE(model.cell(7, 11).inside);
    model.chooseEditMode(ManualPlacement::EditMode::Place);
    // Sunday, the eleventh period: the teacher's week has its columns too.
    EXPECT_EQ(model.clickCell(7, 11), CellOutcome::Changed);
    EXPECT_EQ(school.cell(u"课表"_s, 1, 11, 7), u"语文 王芳"_s);
    Table block(school.db(), u"老师课表"_s);
    // The block row is found with eleven periods per day. Sunday's lesson text and class number
    // sit in 星期日 and 日班.
    block.goToRow(TeacherRowOf(1, 11, 11));
    EXPECT_EQ(block.text(u"星期日"_s), u"初一1 语文"_s);
    EXPECT_EQ(block.integer(u"日班"_s), 1);
}

} // namespace
} // namespace corvex
