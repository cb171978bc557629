// "手工调课", the manual adjustment: the teacher's week as buttons with
// their colours, an exchange through the window, the teachers, the tab of
// grids, and undo from the tool bar.
#include "UiTestSupport.h"

#include "common/TimetableLayout.h"
#include "scheduler/SchedulingOperations.h"
#include "store/GlobalParams.h"
#include "texts/ViewTexts.h"
#include "views/TTiaozhenForm.h"
#include "views/TeacherTimetables.h"
#include "widgets/TableGrid.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

/// The demo school scheduled with its teacher timetables, and the manual
/// adjustment open on it.
class AdjustmentFixture
{
public:
    // Runs `prepare` on the database before the program starts, and lays the timetable out again
    // only when `prepare` was given. It then schedules, names teachers and builds their timetables
    // before opening the form, so the form's first activation sees the finished tables. EXPECT is
    // used rather than ASSERT because gtest's fatal assertions cannot be used in a constructor.
    explicit AdjustmentFixture(const std::function<void(Database&)>& prepare = {})
        : fx(TestDb::Content::Demo,
             prepare ? prepare : std::function<void(Database&)>([](Database&) {}))
    {
        // A school whose shape was changed is laid out again first.
        if (prepare)
            resetTimetable(*fx.session, ResetMode::Timetable);
        schedule(*fx.session);
        generateTeacherNames(*fx.session);
        buildTeacherTimetables(*fx.session);
        // Drops the boxes raised while scheduling, so checks like the single "调课交换成功。" after an
        // exchange see only what the test itself caused.
        fx.prompter.clear();
        form = fx.find<TTiaozhenForm>(u"TiaozhenForm"_s);
        EXPECT_NE(form, nullptr);
        // The spy is made before `showForm`, and the fixture waits up to 3000 ms for the form's
        // activation to finish.
        QSignalSpy activated(form, &FormBase::activated);
        form->showForm();
        EXPECT_TRUE(activated.wait(3000));
    }

    // Finds a week button by object name "Button" plus `cellNumber(d, p)`. The tests show (1, 10)
    // → 20, (6, 10) → 70 and (1, 11) → 111, so periods past ten get longer names.
    QPushButton* button(int d, int p) const
    {
        return form->findChild<QPushButton*>(u"Button%1"_s.arg(TTiaozhenForm::cellNumber(d, p)));
    }
    // Same naming as `button`, for the label under each button that shows the class and carries
    // the colour.
    QLabel* label(int d, int p) const
    {
        return form->findChild<QLabel*>(u"Label%1"_s.arg(TTiaozhenForm::cellNumber(d, p)));
    }
    // Reads class `c`'s cell straight from 课表; note the argument order is class, period, day. The
    // 7 agrees with the 12 * 7 rows that 课表's grid shows.
    QString classCell(int c, int p, int d) const
    {
        return fieldValue(fx.session->db(), u"课表"_s, RowOf(c, p, 7), DayFieldName(d)).toString();
    }

    // Declared before `form`, which points to a window owned by `fx`'s main window.
    ProgramFixture fx;
    TTiaozhenForm* form = nullptr;
};

TEST(TiaozhenFormTest, TheWeekShowsTheTeachersLessonsAndTheirClasses)
{
    AdjustmentFixture a;
    TTiaozhenForm* form = a.form;
    EXPECT_EQ(form->windowTitle(), u"手工调课"_s);
    auto* tabs = form->findChild<QTabWidget*>(u"PageControl1"_s);
    EXPECT_EQ(tabs->tabText(0), u"半自动调课 "_s);
    EXPECT_EQ(tabs->tabText(1), u"手工调课"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"Label81"_s)->text(), u"王芳"_s);
    // Six days of ten periods: Button11 … Button70, period 10 of Monday is Button20.
    for (int d = 1; d <= 6; ++d)
        for (int p = 1; p <= 10; ++p)
            ASSERT_NE(a.button(d, p), nullptr) << d << " " << p;
    EXPECT_EQ(a.button(1, 10)->objectName(), u"Button20"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"Label3"_s)->text(), u"星期一"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"Label9"_s)->text(), u"星期六"_s);
    EXPECT_EQ(form->findChild<QLabel*>(u"Label80"_s)->text(), u"10"_s);
    const ManualAdjustment& model = form->model();
    for (int d = 1; d <= 6; ++d) {
        for (int p = 1; p <= 10; ++p) {
            const WeekCell cell = model.cell(d, p);
            EXPECT_EQ(a.button(d, p)->text(), cell.lesson);
            // Only periods 1 to 7 name a class, because the demo school has seven periods a day;
            // later labels stay empty.
            EXPECT_EQ(a.label(d, p)->text(), p <= 7 ? u"%1班"_s.arg(cell.classNumber) : QString());
        }
    }
    // The first teacher has none before her.
    EXPECT_FALSE(form->findChild<QPushButton*>(u"Button9"_s)->isEnabled());
    // Button10 steps to the next teacher in `model.teachers()`, and from the second teacher on,
    // Button9 can step back.
    form->findChild<QPushButton*>(u"Button10"_s)->click();
    EXPECT_EQ(form->findChild<QLabel*>(u"Label81"_s)->text(), model.teachers().value(1));
    EXPECT_TRUE(form->findChild<QPushButton*>(u"Button9"_s)->isEnabled());
}

TEST(TiaozhenFormTest, AChosenLessonColoursTheWeekAndASecondClickExchanges)
{
    AdjustmentFixture a;
    TTiaozhenForm* form = a.form;
    const ManualAdjustment& model = form->model();
    // The first lesson of the week that can go somewhere.
    int d1 = 0, p1 = 0;
    // The search stays inside the demo school's five days of seven periods. A lesson with no
    // targets is clicked a second time so that no choice is left open when the next cell is tried.
    for (int d = 1; d <= 5 && !d1; ++d)
        for (int p = 1; p <= 7 && !d1; ++p)
            if (!model.cell(d, p).lesson.isEmpty()) {
                a.button(d, p)->click();
                if (!model.targets().empty()) {
                    d1 = d;
                    p1 = p;
                } else {
                    a.button(d, p)->click(); // ends the choice
                }
            }
    // Everything below needs a chosen lesson, so the test stops here if none had a target.
    ASSERT_NE(d1, 0);
    EXPECT_TRUE(a.button(d1, p1)->isChecked());
    // The chosen cell's own label is marked with #800000.
    EXPECT_TRUE(a.label(d1, p1)->styleSheet().contains(u"#800000"_s)) << "the same lesson";
    // Every cell shows its colour and says why.
    int coloured = 0;
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 7; ++p) {
            const WeekCell cell = model.cell(d, p);
            EXPECT_EQ(a.label(d, p)->toolTip(), cell.reason);
            // Each of the three marks has its own colour; cells with any other mark are not
            // counted.
            const char* colour = cell.mark == CellMark::Lime   ? "#00ff00"
                                 : cell.mark == CellMark::Blue ? "#0000ff"
                                 : cell.mark == CellMark::Red  ? "#ff0000"
                                                               : nullptr;
            if (colour) {
                EXPECT_TRUE(a.label(d, p)->styleSheet().contains(QLatin1String(colour)));
                ++coloured;
            }
        }
    // Makes sure the colour loop really checked at least one marked cell.
    EXPECT_GT(coloured, 0);

    // The class cells are read from the database before the exchange so that afterwards they can
    // be checked as swapped.
    const auto [d2, p2] = model.targets().front();
    const int c = static_cast<int>(model.cell(d1, p1).classNumber);
    const QString moved = a.classCell(c, p1, d1);
    const QString given = a.classCell(c, p2, d2);
    const QString lesson = model.cell(d1, p1).lesson;
    // A click on a target while a lesson is chosen performs the exchange and ends the choice.
    a.button(d2, p2)->click();
    EXPECT_EQ(a.fx.prompter.texts(), (std::vector<QString>{u"调课交换成功。"_s}));
    EXPECT_EQ(a.classCell(c, p2, d2), moved);
    EXPECT_EQ(a.classCell(c, p1, d1), given);
    EXPECT_EQ(a.button(d2, p2)->text(), lesson);
    EXPECT_EQ(a.button(d1, p1)->text(), QString());
    EXPECT_FALSE(a.button(d1, p1)->isChecked());
    EXPECT_EQ(a.label(d2, p2)->toolTip(), QString()) << "the colours are gone";

    // Ctrl+Z takes it back, Ctrl+Y does it again.
    auto* undo = form->findChild<QAction*>(u"ActionUndo"_s);
    ASSERT_TRUE(undo->isEnabled());
    // Ctrl+Z reaches the form as a window shortcut, which Qt only delivers to the active window.
    ASSERT_TRUE(QTest::qWaitFor([form] { return form->isActiveWindow(); }, 3000));
    QTest::keyClick(form, Qt::Key_Z, Qt::ControlModifier);
    // The database is restored at once, but the button text follows later, hence the wait.
    EXPECT_EQ(a.classCell(c, p1, d1), moved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.button(d1, p1)->text() == lesson; }, 3000));
    EXPECT_EQ(a.button(d1, p1)->text(), lesson);
    // The exchange was the only step, so after one undo there is nothing left to undo.
    EXPECT_FALSE(undo->isEnabled());
    QTest::keyClick(form, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(a.classCell(c, p2, d2), moved);
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.button(d2, p2)->text() == lesson; }, 3000));
    EXPECT_EQ(a.button(d2, p2)->text(), lesson);
}

TEST(TiaozhenFormTest, ClicksOutsideTheSchoolsWeekDoNothing)
{
    AdjustmentFixture a; // five days of seven periods
    const QStringList before = dumpTables(a.fx.session->db());
    // Saturday and periods 8 to 10 have buttons, but they lie outside this school's week. Clicking
    // them must neither start a choice nor touch any table.
    a.button(6, 1)->click(); // Saturday
    a.button(1, 9)->click(); // period 9
    EXPECT_FALSE(a.form->model().hasChoice());
    EXPECT_FALSE(a.button(6, 1)->isChecked());
    EXPECT_EQ(dumpTables(a.fx.session->db()), before);
}

TEST(TiaozhenFormTest, TeachersAreChosenBySubjectAndName)
{
    AdjustmentFixture a;
    auto* subjects = a.form->findChild<QComboBox*>(u"ComboBox1"_s);
    auto* names = a.form->findChild<QComboBox*>(u"ComboBox2"_s);
    ASSERT_GT(subjects->count(), 0);
    EXPECT_EQ(subjects->itemText(0), u"语文"_s);
    // The name list stays empty until a subject is activated.
    EXPECT_EQ(names->count(), 0);
    const int maths = subjects->findText(u"数学"_s);
    ASSERT_GE(maths, 0);
    subjects->setCurrentIndex(maths);
    // `setCurrentIndex` does not emit `activated`, which Qt emits only for user choices, so the
    // test emits it itself.
    Q_EMIT subjects->activated(maths);
    ASSERT_GT(names->count(), 0);
    const QString teacher = names->itemText(names->count() - 1);
    names->setCurrentIndex(names->count() - 1);
    Q_EMIT names->activated(names->count() - 1);
    EXPECT_EQ(a.form->findChild<QLabel*>(u"Label81"_s)->text(), teacher);
}

TEST(TiaozhenFormTest, StaleTeacherTimetablesCannotBeAdjusted)
{
    AdjustmentFixture a;
    // Changes a setting after the teacher timetables were built. The activation caused by
    // `switchAwayAndBack` must then show the stale note in Label92.
    setField(a.fx.session->db(), u"xinxi"_s, 1, u"丙"_s, 2);
    a.fx.switchAwayAndBack(a.form);
    EXPECT_EQ(a.form->findChild<QLabel*>(u"Label92"_s)->text(), texts::manualAdjustmentStaleNote);
    const QStringList before = dumpTables(a.fx.session->db());
    // Every cell of the school's week is clicked; none may start a choice or change a table.
    for (int d = 1; d <= 5; ++d)
        for (int p = 1; p <= 7; ++p)
            a.button(d, p)->click();
    EXPECT_FALSE(a.form->model().hasChoice());
    EXPECT_EQ(dumpTables(a.fx.session->db()), before);
}

TEST(TiaozhenFormTest, BothTablesAreEditedOnTheSecondTabAndUndone)
{
    AdjustmentFixture a;
    auto* tabs = a.form->findChild<QTabWidget*>(u"PageControl1"_s);
    tabs->setCurrentIndex(1);
    auto* teachers = a.form->findChild<TableGrid*>(u"DBGrid1"_s);
    auto* classes = a.form->findChild<TableGrid*>(u"DBGrid2"_s);
    EXPECT_EQ(teachers->tableModel()->tableName(), u"老师课表"_s);
    EXPECT_EQ(classes->tableModel()->tableName(), u"课表"_s);
    // Twelve classes of seven period rows each.
    EXPECT_EQ(classes->tableModel()->rowCount(), 12 * 7);
    TableModel* model = classes->tableModel();
    const QString before = a.classCell(1, 7, 5);
    // Model row 6 is the seventh row, the same row `classCell(1, 7, 5)` reads.
    ASSERT_TRUE(model->setData(model->index(6, model->fieldIndex(u"星期五"_s)), u"劳动"_s));
    EXPECT_EQ(a.classCell(1, 7, 5), u"劳动"_s);
    TableModel* teacherModel = teachers->tableModel();
    ASSERT_TRUE(teacherModel->setData(teacherModel->index(0, 1), u"王老师"_s));

    auto* undo = a.form->findChild<QAction*>(u"ActionUndo"_s);
    // Undo works back from the last edit: the teacher's name first, then the class cell.
    undo->trigger();
    EXPECT_EQ(fieldValue(a.fx.session->db(), u"老师课表"_s, 1, u"姓名"_s).toString(), u"王芳"_s);
    undo->trigger();
    EXPECT_EQ(a.classCell(1, 7, 5), before);
    const auto shown = [&] {
        return model->data(model->index(6, model->fieldIndex(u"星期五"_s))).toString();
    };
    // The grid shows the restored value only after it reloads, hence the wait.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == before; }, 3000));
    EXPECT_EQ(shown(), before);
    EXPECT_FALSE(undo->isEnabled());

    // Back on the first tab the week shows what the grids hold.
    ASSERT_TRUE(teacherModel->setData(teacherModel->index(2, teacherModel->fieldIndex(u"星期六"_s)),
                                      u"初一1 语文"_s));
    // Going back to the first tab refreshes the week from the tables the grids edited.
    tabs->setCurrentIndex(0);
    EXPECT_EQ(a.button(6, 2)->text(), u"初一1 语文"_s);
}

TEST(TiaozhenFormTest, MoreThanTenPeriodsGetCellsOfTheirOwn)
{
    // `prepare` changes the school's shape, so the fixture lays the timetable out again before
    // scheduling.
    AdjustmentFixture a([](Database& db) { writeSetting(db, Setting::PeriodsPerDay, 12); });
    EXPECT_EQ(a.form->model().periods(), 12);
    EXPECT_EQ(a.button(1, 11)->objectName(), u"Button111"_s);
    EXPECT_EQ(a.label(6, 12)->objectName(), u"Label612"_s);
    // Period 10 keeps its two-digit name while periods 11 and 12 get three-digit ones.
    EXPECT_EQ(a.button(6, 10)->objectName(), u"Button70"_s);
    EXPECT_NE(a.form->findChild<QLabel*>(u"Label712"_s), nullptr);
    EXPECT_EQ(a.button(1, 12)->text(), a.form->model().cell(1, 12).lesson);
}

} // namespace
} // namespace corvex::test
