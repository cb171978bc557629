// Undo and redo of the hand edits of the timetables.
#include "AdjustmentSchool.h"

#include "common/TimetableLayout.h"
#include "scheduler/SchedulingOperations.h"
#include "store/DbError.h"
#include "store/Table.h"
#include "texts/ViewTexts.h"
#include "views/ManualAdjustment.h"
#include "views/RecordedTableModel.h"
#include "views/TimetableHistory.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::AdjustmentSchool;
using test::dumpTables;

// Weekday numbers as exchange, click and setCell take them; Monday is 1, not 0.
constexpr int kMonday = 1, kTuesday = 2, kWednesday = 3, kThursday = 4, kFriday = 5;

/// Edits a cell of a table's grid as the user does, by row (from 0) and
/// column name.
bool editCell(RecordedTableModel& grid, int row, const QString& column, const QString& text)
{
    // Goes through setData on the model index as a view would, so the model's checks and recording
    // apply; the result is false when the model refuses the text, as a non-number typed into 班级 is
    // in the last test.
    return grid.setData(grid.index(row, grid.fieldIndex(column)), text);
}

// A dump of every table is taken before the first edit and after each of the ten. All ten are then
// undone one at a time and redone, and the database is compared with the matching dump each time,
// so any step that does not restore or replay exactly fails under its edit's name.
TEST(TimetableHistoryTest, UndoingTenMixedEditsRestoresEveryTableExactly)
{
    AdjustmentSchool school;
    school.build({{1, 3, kTuesday, u"英语 丙"_s}, {1, 3, kMonday, u"数学 乙"_s}},
                 /*afterwards=*/{}, /*doubles=*/{{2, 1, kFriday, u"数学 辛"_s}});
    Session& session = school.session();
    ManualAdjustment adjustment(session);
    adjustment.activate();
    RecordedTableModel classes(session, u"课表"_s);
    RecordedTableModel teachers(session, u"老师课表"_s);
    // Fatal mode makes any breach of the model's rules abort the test while undo and redo change
    // the tables under both grids.
    QAbstractItemModelTester classesTester(&classes,
                                           QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester teachersTester(&teachers,
                                            QAbstractItemModelTester::FailureReportingMode::Fatal);
    classes.reload();
    teachers.reload();
    // An exchange counts as done only when ManualAdjustment reports no refusal.
    const auto exchange = [&](const QString& who, int d1, int p1, int d2, int p2) {
        return adjustment.exchange(who, d1, p1, d2, p2).refusal == ManualAdjustment::Refusal::None;
    };
    // Teacher 甲 is chosen again before each pair of clicks; only a second click that reports
    // Exchanged counts as success.
    const auto click = [&](int d1, int p1, int d2, int p2) {
        adjustment.setCurrentTeacher(1); // 甲
        adjustment.click(d1, p1);
        return adjustment.click(d2, p2) == ManualAdjustment::Click::Exchanged;
    };
    // The clicked and typed exchanges follow one lesson: Monday 4 to Tuesday 5, then Tuesday 3,
    // Thursday 4 and Thursday 5, so each starts where the one before ended. The grid edits come
    // between them on both tables.
    const std::vector<std::pair<const char*, std::function<bool()>>> edits = {
        {"exchange into a free period", [&] { return click(kMonday, 4, kTuesday, 5); }},
        {"课表: a fixed activity typed",
         [&] { return editCell(classes, RowOf(2, 6, 7) - 1, u"星期三"_s, u"班会"_s); }},
        {"exchange with another teacher",
         [&] { return exchange(u"甲"_s, kTuesday, 5, kTuesday, 3); }},
        {"老师课表: a cell typed",
         [&] { return editCell(teachers, TeacherRowOf(2, 1, 7) - 1, u"星期五"_s, u"自习"_s); }},
        {"老师课表: a new row",
         [&] {
             // Appending the row and typing its 姓名 must leave one step between them, or the count
             // of ten undo steps checked below would not hold.
             teachers.appendRow();
             return editCell(teachers, teachers.rowCount() - 1, u"姓名"_s, u"新行"_s);
         }},
        {"another teacher's exchange",
         [&] { return exchange(u"乙"_s, kMonday, 3, kWednesday, 4); }},
        {"课表: a number emptied",
         [&] { return editCell(classes, RowOf(3, 2, 7) - 1, u"课节"_s, QString()); }},
        {"exchange to another day", [&] { return click(kTuesday, 3, kThursday, 4); }},
        {"课表: a cell typed",
         [&] { return editCell(classes, RowOf(1, 7, 7) - 1, u"星期五"_s, u"劳动"_s); }},
        {"exchange within the day", [&] { return click(kThursday, 4, kThursday, 5); }},
    };

    TimetableHistory& history = TimetableHistory::of(session);
    std::vector<QStringList> states = {dumpTables(school.db())};
    for (const auto& [name, edit] : edits) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(edit());
        states.push_back(dumpTables(school.db()));
        // An edit that changed nothing adds no step, so each edit is required to change a table;
        // otherwise the count and the undo comparisons would drift.
        ASSERT_NE(states.back(), states[states.size() - 2]) << "the edit changed something";
    }
    // The latest step is named after the last exchange, 甲's Thursday period 4 to Thursday period
    // 5, through the exchangeStep text.
    ASSERT_EQ(history.undoCount(), 10);
    EXPECT_EQ(history.undoName(),
              texts::exchangeStep.arg(u"甲"_s, u"星期四"_s).arg(4).arg(u"星期四"_s).arg(5));

    // Undoing edit k must bring back states[k], the dump taken before it; the first undo (k = 9)
    // restores the tables as they were after nine edits.
    for (int k = 9; k >= 0; --k) {
        SCOPED_TRACE(edits[static_cast<std::size_t>(k)].first);
        ASSERT_TRUE(history.undo());
        EXPECT_EQ(dumpTables(school.db()), states[static_cast<std::size_t>(k)]);
    }
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.undo());
    ASSERT_EQ(history.redoCount(), 10);
    // Redo replays in the original order, so after redo k the tables equal states[k].
    for (int k = 1; k <= 10; ++k) {
        ASSERT_TRUE(history.redo());
        EXPECT_EQ(dumpTables(school.db()), states[static_cast<std::size_t>(k)]);
    }
    EXPECT_FALSE(history.canRedo());
    // Only the exchanges said something.
    EXPECT_EQ(school.prompter().texts(), std::vector<QString>(5, texts::exchangeDone));
}

// Each case makes one exchange and then changes the same rows outside the history. The undo or
// redo that follows must then be refused: it returns false, leaves the tables unchanged, shows one
// Info message, empties both stacks and emits changed once.
TEST(TimetableHistoryTest, RowsChangedSinceAStepCannotBeTakenBack)
{
    struct Case {
        const char* name;
        // When true, the step is undone before the change, so the refused call is the redo.
        bool redo; // the change comes between undo and redo
        std::function<void(AdjustmentSchool&)> change;
    } cases[] = {
        {"the timetable reset", false,
         [](AdjustmentSchool& s) { resetTimetable(s.session(), ResetMode::Timetable); }},
        {"a lesson moved back by hand", false,
         [](AdjustmentSchool& s) { s.setCell(u"课表"_s, 1, 5, kTuesday, QString()); }},
        {"the lesson placed again before redo", true,
         [](AdjustmentSchool& s) { s.setCell(u"课表"_s, 1, 5, kTuesday, u"语文 丁"_s); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh school, so a history emptied by one case cannot affect the next.
        AdjustmentSchool school;
        school.build({});
        ManualAdjustment adjustment(school.session());
        ASSERT_EQ(adjustment.exchange(u"甲"_s, kMonday, 4, kTuesday, 5).refusal,
                  ManualAdjustment::Refusal::None);
        TimetableHistory& history = TimetableHistory::of(school.session());
        if (c.redo) {
            ASSERT_TRUE(history.undo());
        }
        c.change(school);
        // Cleared after the change, so only the messages of the refused undo or redo are compared
        // below.
        school.prompter().clear();
        const QStringList before = dumpTables(school.db());
        // Made only now, so it counts just what the refused call emits.
        QSignalSpy changed(&history, &TimetableHistory::changed);
        EXPECT_FALSE(c.redo ? history.redo() : history.undo());
        EXPECT_EQ(dumpTables(school.db()), before);
        EXPECT_EQ(school.prompter().messages(),
                  (std::vector<Message>{
                      {Message::Kind::Info, texts::historyTitle, texts::historyChangedSince}}));
        EXPECT_FALSE(history.canUndo());
        EXPECT_FALSE(history.canRedo());
        EXPECT_EQ(changed.count(), 1);
    }
}

// A TimetableStep adds an undo entry only if it is committed and changed something. A step that
// throws is rolled back, a nested step joins the outer one, extra table names are recorded too,
// and a new step drops the redo stack.
TEST(TimetableHistoryTest, AStepRecordsWhatItChangedOnceItIsCommitted)
{
    AdjustmentSchool school;
    school.build({});
    Session& session = school.session();
    TimetableHistory& history = TimetableHistory::of(session);
    const QStringList start = dumpTables(school.db());

    {
        // Committed without any change, so no entry is added.
        TimetableStep step(session, u"nothing"_s);
        step.commit();
    }
    EXPECT_FALSE(history.canUndo()) << "a step that changed nothing";

    // The step is destroyed during stack unwinding without commit. Its cell change is rolled back
    // and nothing is recorded; the DbError only leaves the scope early.
    try {
        TimetableStep step(session, u"failing"_s);
        school.setCell(u"课表"_s, 1, 1, kMonday, u"班会"_s);
        throw DbError(u"磁盘已满"_s);
    } catch (const DbError&) {
    }
    EXPECT_FALSE(history.canUndo()) << "a step that failed";
    EXPECT_EQ(dumpTables(school.db()), start) << "and was rolled back";

    {
        TimetableStep outer(session, u"outer"_s);
        school.setCell(u"课表"_s, 1, 1, kMonday, u"班会"_s);
        {
            // The inner commit adds no entry of its own; its 老师课表 change becomes part of the outer
            // step.
            TimetableStep inner(session, u"inner"_s);
            school.setCell(u"老师课表"_s, 1, 1, kMonday, u"初一1 班会"_s);
            inner.commit();
        }
        outer.commit();
    }
    EXPECT_EQ(history.undoCount(), 1) << "a step inside another is part of it";
    EXPECT_EQ(history.undoName(), u"outer"_s);

    // Tables named besides the four are recorded too.
    {
        // Listing 需补课 is what lets the undo below take back the appended row.
        TimetableStep step(session, u"missing lessons"_s, {u"需补课"_s});
        Table missing(school.db(), u"需补课"_s);
        missing.append();
        missing.setText(u"姓名"_s, u"甲"_s);
        missing.post();
        step.commit();
    }
    // These two undos take back the 需补课 step and the outer step, which leaves the tables as they
    // started.
    ASSERT_TRUE(history.undo());
    ASSERT_TRUE(history.undo());
    EXPECT_EQ(dumpTables(school.db()), start);
    // Redo restores the outer step; the 需补课 step remains to be redone.
    ASSERT_TRUE(history.redo());
    EXPECT_EQ(history.redoCount(), 1);

    // A new step drops what could be redone.
    {
        // Committing this step drops the remaining redo; undo then holds the outer step and this
        // one.
        TimetableStep step(session, u"new"_s);
        school.setCell(u"课表"_s, 2, 2, kFriday, u"劳动"_s);
        step.commit();
    }
    EXPECT_FALSE(history.canRedo());
    EXPECT_EQ(history.undoCount(), 2);
}

// A refused grid edit, or one that stores the value already there, records no step; the first real
// change records a step named after its table.
TEST(TimetableHistoryTest, RefusedGridEditsAreNoSteps)
{
    AdjustmentSchool school;
    school.build({});
    RecordedTableModel classes(school.session(), u"课表"_s);
    QAbstractItemModelTester tester(&classes,
                                    QAbstractItemModelTester::FailureReportingMode::Fatal);
    classes.reload();
    QSignalSpy rejected(&classes, &TableModel::editRejected);
    // 班级 takes numbers only, so "一" is refused and editRejected fires once.
    EXPECT_FALSE(editCell(classes, 0, u"班级"_s, u"一"_s)); // not a number
    EXPECT_EQ(rejected.count(), 1);
    // Setting the empty cell to empty succeeds but changes nothing, so no step is added.
    EXPECT_TRUE(editCell(classes, 0, u"星期一"_s, QString())) << "unchanged: stored as it is";
    EXPECT_FALSE(TimetableHistory::of(school.session()).canUndo());
    EXPECT_TRUE(editCell(classes, 0, u"星期一"_s, u"班会"_s));
    EXPECT_EQ(TimetableHistory::of(school.session()).undoName(), u"修改“课表”"_s);
}

} // namespace
} // namespace corvex
