// "老师课表", the teacher-timetable window: what its buttons do, when
// "手动调课" and the export may be used, the tips, and undo of its grid.
#include "UiTestSupport.h"

#include "common/TimetableLayout.h"
#include "scheduler/SchedulingOperations.h"
#include "texts/ViewTexts.h"
#include "views/TTeacherpForm.h"
#include "views/TeacherTimetables.h"
#include "widgets/FormBase.h"
#include "widgets/TableGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

/// The demo school scheduled, its teacher timetables built or not.
void scheduleDemo(ProgramFixture& fx, bool teacherTimetables)
{
    // Scheduling fills the class timetable. Teacher names and timetables are built only when
    // asked, and the prompter is cleared so each test sees only its own boxes.
    schedule(*fx.session);
    if (teacherTimetables) {
        generateTeacherNames(*fx.session);
        buildTeacherTimetables(*fx.session);
    }
    fx.prompter.clear();
}

TTeacherpForm* openTeachers(ProgramFixture& fx)
{
    // The cast assumes the window found under the name TeacherpForm is a TTeacherpForm.
    return static_cast<TTeacherpForm*>(fx.open(u"BitBtn8"_s, u"TeacherpForm"_s));
}

template <typename T> T* control(QWidget* form, const QString& name)
{
    // A missing control is recorded as a non-fatal failure, but the null pointer is still returned
    // to the caller.
    T* c = form->findChild<T*>(name);
    EXPECT_NE(c, nullptr) << name.toStdString();
    return c;
}

// Field 丙 of xinxi row 1 holds the teacher-timetable state. At 2, the adjustment, export and print
// buttons are disabled and the stale note is shown, while 0 and 1 leave them enabled.
TEST(TeacherpFormTest, StaleTeacherTimetablesDisableAdjustmentAndExport)
{
    struct Case {
        const char* name;
        int state;        // TeacherTimetableState when the window opens
        bool builtBefore; // " 课表生成" ran earlier in this run
        bool enabled;
    } cases[] = {
        {"never built", 0, false, true},
        {"built", 1, false, true},
        {"changed by supplementary scheduling", 2, false, false},
        // Having built them earlier does not make stale timetables current.
        {"stale after an earlier build", 2, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture fx;
        scheduleDemo(fx, c.builtBefore);
        // The state is written after scheduleDemo, so a build done earlier in the case cannot
        // reset it before the window opens.
        setField(fx.session->db(), u"xinxi"_s, 1, u"丙"_s, c.state);
        TTeacherpForm* form = openTeachers(fx);
        ASSERT_NE(form, nullptr);
        for (const QString& name : {u"Button2"_s, u"SpeedButton1"_s, u"Button11"_s})
            EXPECT_EQ(control<QPushButton>(form, name)->isEnabled(), c.enabled)
                << name.toStdString();
        EXPECT_TRUE(control<QPushButton>(form, u"Button12"_s)->isEnabled())
            << "the master timetable";
        auto* note = control<QLabel>(form, u"Label6"_s);
        EXPECT_EQ(note->isVisible(), !c.enabled);
        EXPECT_EQ(note->text(), c.enabled ? QString() : texts::teacherTimetablesStaleNote);

        // " 课表生成" makes them current again.
        control<QPushButton>(form, u"Button8"_s)->click();
        EXPECT_TRUE(control<QPushButton>(form, u"Button2"_s)->isEnabled());
        EXPECT_TRUE(control<QPushButton>(form, u"SpeedButton1"_s)->isEnabled());
        EXPECT_FALSE(note->isVisible());
        EXPECT_EQ(fieldValue(fx.session->db(), u"xinxi"_s, 1, u"丙"_s).toInt(), 1);
    }
}

TEST(TeacherpFormTest, ButtonsLayOutFillAndCountTheTeacherTimetables)
{
    ProgramFixture fx;
    scheduleDemo(fx, false);
    TTeacherpForm* form = openTeachers(fx);
    ASSERT_NE(form, nullptr);
    // These controls stay hidden. Button10 is still clicked in the tips test, because clicking it
    // does what a timer tick does.
    for (const QString& hidden : {u"Button3"_s, u"Button4"_s, u"Button9"_s, u"Button10"_s})
        EXPECT_FALSE(control<QPushButton>(form, hidden)->isVisible()) << hidden.toStdString();
    EXPECT_FALSE(control<QProgressBar>(form, u"ProgressBar1"_s)->isVisible());
    Database& db = fx.session->db();
    const int periods = fx.session->params().PeriodsPerDay;
    auto* grid = control<TableGrid>(form, u"DBGrid1"_s);

    // "姓名生成": the help box (the demo school has help on), then a block
    // per teacher.
    control<QPushButton>(form, u"Button7"_s)->click();
    EXPECT_EQ(fx.texts(Message::Kind::Help), (std::vector<QString>{texts::teacherNamesHelp}));
    EXPECT_EQ(fieldValue(db, u"老师课表"_s, 1, u"姓名"_s).toString(), u"王芳"_s);
    EXPECT_TRUE(fx.session->hints().isDone(ProgressEntry::TeacherNames));
    // The names step fills at least two teachers, each taking a block of periods+1 rows.
    EXPECT_GE(grid->tableModel()->rowCount(), 2 * (periods + 1));

    // " 课表生成": the lessons of the class timetable.
    control<QPushButton>(form, u"Button8"_s)->click();
    EXPECT_FALSE(control<QProgressBar>(form, u"ProgressBar1"_s)->isVisible());
    int lessons = 0;
    // A lesson is any non-empty day cell in teacher 1's period rows, over days 1 to 5.
    // TeacherRowOf maps teacher, period and period count to a one-based stored row.
    for (int p = 1; p <= periods; ++p)
        for (int d = 1; d <= 5; ++d)
            lessons += fieldValue(db, u"老师课表"_s, TeacherRowOf(1, p, periods), DayFieldName(d))
                               .toString()
                               .isEmpty()
                           ? 0
                           : 1;
    EXPECT_GT(lessons, 0);
    EXPECT_TRUE(fx.session->hints().isDone(ProgressEntry::TeacherTimetables));

    // "本表统计" and "原始统计" in the name column of period rows 2 and 3.
    control<QPushButton>(form, u"Button5"_s)->click();
    control<QPushButton>(form, u"Button6"_s)->click();
    EXPECT_EQ(fieldValue(db, u"老师课表"_s, TeacherRowOf(1, 2, periods), u"姓名"_s).toString(),
              QString::number(lessons));
    EXPECT_FALSE(
        fieldValue(db, u"老师课表"_s, TeacherRowOf(1, 3, periods), u"姓名"_s).toString().isEmpty());
    // The grid shows what was stored.
    TableModel* model = grid->tableModel();
    // The model is zero-based, so stored row r is model row r-1. Column 1 holds the name field.
    EXPECT_EQ(model->data(model->index(TeacherRowOf(1, 2, periods) - 1, 1)).toString(),
              QString::number(lessons));

    // "初始化" empties the names again.
    control<QPushButton>(form, u"Button1"_s)->click();
    EXPECT_EQ(fieldValue(db, u"老师课表"_s, 1, u"姓名"_s).toString(), QString());
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
}

TEST(TeacherpFormTest, ExportAsksForAFileAndOffersToOpenIt)
{
    // Nothing happens unless the checkbox is ticked. A cancelled dialog writes no file and asks
    // nothing, and the file is opened only when the question is answered yes.
    struct Case {
        const char* name;
        bool ticked;
        QString file; // empty: the dialog is cancelled
        bool open;    // the answer to the question
        bool written;
        bool opened;
    };
    QTemporaryDir dir;
    // The file name has a space and non-ASCII characters, so the path must pass through to the
    // written file and the question unchanged.
    const QString file = dir.filePath(u"老师 课表.xlsx"_s);
    const Case cases[] = {
        {"not ticked: nothing", false, file, true, false, false},
        {"cancelled", true, QString(), true, false, false},
        {"written, not opened", true, file, false, true, false},
        {"written and opened", true, file, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The file is removed before each case, so its existence reflects only that case.
        QFile::remove(file);
        ProgramFixture fx;
        scheduleDemo(fx, true);
        TTeacherpForm* form = openTeachers(fx);
        ASSERT_NE(form, nullptr);
        auto* perPage = control<QComboBox>(form, u"ComboBox1"_s);
        EXPECT_EQ(perPage->currentText(), u"3"_s);
        if (c.ticked) {
            // Ticking offers six page sizes and keeps 3 selected. Index 1 gives 2 teachers a page.
            control<QCheckBox>(form, u"CheckBox1"_s)->click();
            EXPECT_EQ(perPage->count(), 6);
            EXPECT_EQ(perPage->currentText(), u"3"_s);
            perPage->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, so the signal is sent by hand, as a user's
            // pick would send it.
            Q_EMIT perPage->activated(1);
            EXPECT_EQ(form->model().teachersPerPage(), 2);
        }
        if (!c.file.isEmpty())
            fx.files.queueFile(c.file);
        // The answer is queued in every case; it is only consumed when the question is asked.
        fx.prompter.queueAnswer(c.open);
        control<QPushButton>(form, u"SpeedButton1"_s)->click();

        // Each save dialog that is shown adds one caption, so an unticked export shows none.
        EXPECT_EQ(fx.files.captions().size(), c.ticked ? 1u : 0u);
        EXPECT_EQ(QFileInfo::exists(file), c.written);
        EXPECT_EQ(fx.texts(Message::Kind::Question),
                  c.written ? std::vector<QString>{texts::exportedOpenQuestion.arg(file)}
                            : std::vector<QString>{});
        EXPECT_EQ(fx.urls.opened, c.opened ? std::vector<QString>{file} : std::vector<QString>{});
        EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
    }
}

TEST(TeacherpFormTest, PrintButtonsCallThePrintingWithTheTeachersAPage)
{
    ProgramFixture fx;
    scheduleDemo(fx, true);
    TTeacherpForm* form = openTeachers(fx);
    ASSERT_NE(form, nullptr);
    std::vector<int> teachers;
    int masters = 0;
    // The printing is replaced by two recorders. The first, with the default 3 a page, is followed
    // by index 4 after ticking, which gives 5; the master timetable is printed once.
    form->setPrinting({[&](Session& s, int perPage, QWidget* parent) {
                           EXPECT_EQ(&s, fx.session.get());
                           EXPECT_EQ(parent, form);
                           teachers.push_back(perPage);
                       },
                       [&](Session&, QWidget*) { ++masters; }});
    control<QPushButton>(form, u"Button11"_s)->click();
    control<QCheckBox>(form, u"CheckBox1"_s)->click();
    auto* perPage = control<QComboBox>(form, u"ComboBox1"_s);
    perPage->setCurrentIndex(4);
    Q_EMIT perPage->activated(4);
    control<QPushButton>(form, u"Button11"_s)->click();
    control<QPushButton>(form, u"Button12"_s)->click();
    EXPECT_EQ(teachers, (std::vector<int>{3, 5}));
    EXPECT_EQ(masters, 1);
}

TEST(TeacherpFormTest, TipsChangeEveryTickWhileTheUserIsHere)
{
    ProgramFixture fx;
    TTeacherpForm* form = openTeachers(fx);
    ASSERT_NE(form, nullptr);
    // The three labels show three consecutive lines of the help list.
    QLabel* tips[] = {control<QLabel>(form, u"Label3"_s), control<QLabel>(form, u"Label4"_s),
                      control<QLabel>(form, u"Label5"_s)};
    const auto shown = [&] {
        return QStringList{tips[0]->text(), tips[1]->text(), tips[2]->text()};
    };
    const QStringList& all = texts::teacherTimetablesHelpLines;
    EXPECT_EQ(shown(), all.mid(0, 3)) << "the first three as the window is made";
    EXPECT_EQ(control<QTimer>(form, u"Timer1"_s)->interval(), 10000);
    auto* tick = control<QPushButton>(form, u"Button10"_s);
    const QStringList expected[] = {all.mid(0, 3), all.mid(3, 3), all.mid(6, 3), all.mid(0, 3)};
    for (const QStringList& e : expected) {
        tick->click();
        EXPECT_EQ(shown(), e);
    }
    // Elsewhere the tips stay as they are.
    fx.close(form);
    // After the window is closed, a tick no longer changes the labels.
    tick->click();
    EXPECT_EQ(shown(), all.mid(0, 3));
    EXPECT_EQ(fx.session->hints().windowStep(), WindowStepCode::LeftTeacherTimetables);
}

TEST(TeacherpFormTest, ManualAdjustmentClosesThisWindowAndOpensItsOwn)
{
    ProgramFixture fx;
    scheduleDemo(fx, true);
    TTeacherpForm* form = openTeachers(fx);
    ASSERT_NE(form, nullptr);
    auto* adjustment = fx.find<FormBase>(u"TiaozhenForm"_s);
    ASSERT_NE(adjustment, nullptr);
    // The spy is set up before the click, because the adjustment window is activated later, from
    // the event loop.
    QSignalSpy activated(adjustment, &FormBase::activated);
    control<QPushButton>(form, u"Button2"_s)->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fx.session->hints().windowStep(), WindowStepCode::LeftTeacherTimetables);
    // The hidden teacher window and the left-window step are checked first. The wait then gives
    // the queued activation up to three seconds.
    ASSERT_TRUE(activated.wait(3000));
    EXPECT_TRUE(adjustment->isVisible());
    // The adjustment window opens on the first teacher, 王芳, the name generated for stored row 1.
    EXPECT_EQ(adjustment->findChild<QLabel*>(u"Label81"_s)->text(), u"王芳"_s);
}

TEST(TeacherpFormTest, GridEditsAreUndoneAndRedone)
{
    ProgramFixture fx;
    scheduleDemo(fx, true);
    TTeacherpForm* form = openTeachers(fx);
    ASSERT_NE(form, nullptr);
    auto* undo = control<QAction>(form, u"ActionUndo"_s);
    auto* redo = control<QAction>(form, u"ActionRedo"_s);
    EXPECT_FALSE(undo->isEnabled());
    TableModel* model = control<TableGrid>(form, u"DBGrid1"_s)->tableModel();
    // Model row 1 is stored row 2, so the edited cell is read back from stored row 2 below.
    const QModelIndex cell = model->index(1, model->fieldIndex(u"星期三"_s));
    const QString before = model->data(cell).toString();
    ASSERT_TRUE(model->setData(cell, u"自习"_s));
    EXPECT_TRUE(undo->isEnabled());
    // The tooltip names the step, built from the grid-edit text and the table name.
    EXPECT_EQ(undo->toolTip(), texts::undoTip.arg(texts::gridEditStep.arg(u"老师课表"_s)));

    // Undo restores the stored value at once. The grid is reloaded only later, so its text is
    // polled rather than read straight away.
    undo->trigger();
    EXPECT_EQ(fieldValue(fx.session->db(), u"老师课表"_s, 2, u"星期三"_s).toString(), before);
    // The grid is read again once the history has done its work.
    const auto shown = [&] {
        return model->data(model->index(1, model->fieldIndex(u"星期三"_s))).toString();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown() == before; }, 3000));
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(redo->isEnabled());
    redo->trigger();
    EXPECT_EQ(fieldValue(fx.session->db(), u"老师课表"_s, 2, u"星期三"_s).toString(), u"自习"_s);
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
}

} // namespace
} // namespace corvex::test
