// "信息表": settings written at once, the reset boxes and the reset.
#include "UiTestSupport.h"

#include "entry/InformationFormModel.h"
#include "entry/TInformationForm.h"
#include "store/Backups.h"
#include "texts/EntryTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

// Drives the information window opened from the main window's BitBtn1, with helpers for its boxes,
// its reset frame, its model's reset mode and the xinxi fields it writes.
class InformationFormTest : public ::testing::Test
{
protected:
    void openForm()
    {
        // fx.open hands back a FormBase; the cast relies on InformationForm being a
        // TInformationForm, as the start-up order test in MainFormTest shows.
        form = static_cast<TInformationForm*>(fx.open(u"BitBtn1"_s, u"InformationForm"_s));
        ASSERT_NE(form, nullptr);
    }
    QCheckBox* box(const QString& name) { return fx.find<QCheckBox>(name); }
    // A click on the GroupBox4 frame itself, not on a box inside it, is what enables CheckBox5
    // ("课表清空").
    void clickResetFrame()
    {
        auto* frame = fx.find<QGroupBox>(u"GroupBox4"_s);
        // The frame's lower right corner, away from the boxes inside it.
        QTest::mouseClick(frame, Qt::LeftButton, {},
                          QPoint(frame->width() - 4, frame->height() - 4));
    }
    // The mode is read from the form's model, not from the boxes, so tests check what the confirm
    // button would act on.
    ResetMode mode() { return form->model().resetMode(); }
    // Reads a xinxi field as an int; row 2 holds the day count (甲) and the periods per day (乙),
    // row 3 乙 the combined-plan flag and row 4 甲 the help-hint flag, as EachSettingIsWrittenAtOnce
    // shows.
    int xinxi(int row, const QString& field)
    {
        return fieldValue(fx.session->db(), u"xinxi"_s, row, field).toInt();
    }

    ProgramFixture fx;
    TInformationForm* form = nullptr;
};

TEST_F(InformationFormTest, ResetBoxesUnlockOneAfterTheOther)
{
    openForm();
    QCheckBox* timetable = box(u"CheckBox5"_s);
    QCheckBox* all = box(u"CheckBox6"_s);
    EXPECT_FALSE(timetable->isEnabled());
    EXPECT_FALSE(all->isEnabled());
    // While disabled the click is swallowed, so the box stays unticked and the mode stays None.
    timetable->click(); // disabled: nothing happens
    EXPECT_FALSE(timetable->isChecked());

    clickResetFrame();
    EXPECT_TRUE(timetable->isEnabled());
    EXPECT_FALSE(all->isEnabled());
    EXPECT_EQ(mode(), ResetMode::None);

    // The mode follows the boxes: None, then Timetable with CheckBox5, then Everything once
    // CheckBox6 is ticked as well.
    timetable->click();
    EXPECT_TRUE(all->isEnabled());
    EXPECT_EQ(mode(), ResetMode::Timetable);
    all->click();
    EXPECT_EQ(mode(), ResetMode::Everything);
    all->click(); // unticked while "课表清空" stays ticked
    EXPECT_EQ(mode(), ResetMode::Timetable);

    all->click();
    timetable->click(); // unticking "课表清空" withdraws everything
    EXPECT_FALSE(all->isChecked());
    EXPECT_FALSE(all->isEnabled());
    EXPECT_EQ(mode(), ResetMode::None);

    // Help hints are on in the demo school: the frame and "课表清空" explain.
    const auto help = fx.texts(Message::Kind::Help);
    EXPECT_EQ(std::count(help.begin(), help.end(), texts::resetHelp), 3);
}

// Each case builds its own fixture `run`, and fx's main window is reset so that only run's program
// is on screen.
TEST_F(InformationFormTest, ConfirmRunsTheResetAndClosesTheWindow)
{
    struct Case {
        const char* name;
        bool all;
    } cases[] = {{"课表清空", false}, {"全部清空", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture run;
        fx.main.reset(); // only one program on screen at a time
        Database& d = run.session->db();
        // Scheduling first gives 课表 a lesson in row 1 and leaves xinxi row 1 乙 at 0, so the reset
        // has something to undo.
        run.button(u"BitBtn5"_s)->click(); // fill the timetable first
        ASSERT_FALSE(fieldValue(d, u"课表"_s, 1, u"星期一"_s).toString().isEmpty());
        ASSERT_EQ(fieldValue(d, u"xinxi"_s, 1, u"乙"_s).toInt(), 0);
        // A wrong class number in row 1, so the reset can be seen writing the 班级 column again.
        setField(d, u"课表"_s, 1, u"班级"_s, 99);

        auto* info = static_cast<TInformationForm*>(run.open(u"BitBtn1"_s, u"InformationForm"_s));
        ASSERT_NE(info, nullptr);
        auto* frame = run.find<QGroupBox>(u"GroupBox4"_s);
        QTest::mouseClick(frame, Qt::LeftButton, {},
                          QPoint(frame->width() - 4, frame->height() - 4));
        run.find<QCheckBox>(u"CheckBox5"_s)->click();
        if (c.all) {
            run.find<QCheckBox>(u"CheckBox6"_s)->click();
            // The yes answer is only queued for clearing everything, the one reset that asks.
            run.prompter.queueAnswer(true);
        }
        run.prompter.clear();
        info->findChild<QPushButton*>(u"Button1"_s)->click();
        // Only clearing everything asks first.
        EXPECT_EQ(run.texts(Message::Kind::Question).size(), c.all ? 1u : 0u);

        EXPECT_FALSE(info->isVisible());
        EXPECT_EQ(run.session->hints().windowStep(), WindowStepCode::LeftInformation);
        // 乙 of xinxi row 1 goes back to 1, the state MainFormTest checks before the demo school's
        // first scheduling.
        EXPECT_EQ(fieldValue(d, u"xinxi"_s, 1, u"乙"_s).toInt(), 1);
        EXPECT_EQ(run.session->params().TimetableReset, 1);
        EXPECT_EQ(fieldValue(d, u"课表"_s, 1, u"星期一"_s).toString(), QString());
        // The reset lays the rows out class by class, PeriodsPerDay rows each: row 1 is class 1
        // period 1, so row periods + 2 is class 2 period 2; with 7 periods that is row 9.
        EXPECT_EQ(fieldValue(d, u"课表"_s, 1, u"班级"_s).toInt(), 1);
        const int periods = run.session->params().PeriodsPerDay;
        EXPECT_EQ(fieldValue(d, u"课表"_s, periods + 2, u"班级"_s).toInt(), 2);
        EXPECT_EQ(fieldValue(d, u"课表"_s, periods + 2, u"课节"_s).toInt(), 2);
        // Subjects and teacher names are emptied only by the everything reset; the timetable reset
        // keeps them.
        EXPECT_EQ(fieldValue(d, u"科目节限"_s, 1, u"科目"_s).toString().isEmpty(), c.all);
        EXPECT_EQ(fieldValue(d, u"老师表"_s, 1, u"姓名"_s).toString().isEmpty(), c.all);
        // The grades keep their names and class counts.
        EXPECT_FALSE(fieldValue(d, u"科目"_s, 1, u"年级"_s).toString().isEmpty());
    }
}

TEST_F(InformationFormTest, ClearingEverythingAsksFirstAndNoChangesNothing)
{
    // Scheduling first, so a wrong answer would lose a real timetable and the unchanged dump means
    // something.
    fx.button(u"BitBtn5"_s)->click(); // a scheduled timetable to lose
    openForm();
    clickResetFrame();
    box(u"CheckBox5"_s)->click();
    box(u"CheckBox6"_s)->click();
    ASSERT_EQ(mode(), ResetMode::Everything);
    const QStringList before = dumpTables(fx.session->db());
    // Backup count before the click, to show the refused reset made no copy.
    const std::size_t copies = listBackups(*fx.session).size();
    fx.prompter.clear();

    form->findChild<QPushButton*>(u"Button1"_s)->click(); // no answer queued: "no"

    ASSERT_EQ(fx.prompter.messages().size(), 1u);
    const Message& asked = fx.prompter.messages().front();
    EXPECT_EQ(asked.kind, Message::Kind::Question);
    EXPECT_EQ(asked.title, texts::resetAllTitle);
    EXPECT_EQ(asked.text, texts::resetAllQuestion);
    // The question defaults to No, so pressing Enter on it keeps the data.
    EXPECT_EQ(asked.byDefault, Message::Default::No);
    EXPECT_EQ(dumpTables(fx.session->db()), before);
    EXPECT_EQ(listBackups(*fx.session).size(), copies); // not even a copy
    // TimetableReset stays 0, while a reset that runs sets it to 1.
    EXPECT_EQ(fx.session->params().TimetableReset, 0);
    // The window stays open with the boxes as they were, to think again.
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(mode(), ResetMode::Everything);
}

TEST_F(InformationFormTest, ConfirmWithoutResetOnlyCloses)
{
    fx.button(u"BitBtn5"_s)->click();
    const QString cell = fieldValue(fx.session->db(), u"课表"_s, 1, u"星期一"_s).toString();
    openForm();
    form->findChild<QPushButton*>(u"Button1"_s)->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(fieldValue(fx.session->db(), u"课表"_s, 1, u"星期一"_s).toString(), cell);
    EXPECT_EQ(xinxi(1, u"乙"_s), 0);
}

TEST_F(InformationFormTest, SwitchingAwayClearsTheResetBoxesAndThePlanRequest)
{
    openForm();
    // CheckBox3 requests plan mode 1 and CheckBox9 plan mode 2; the latest tick sets PlanMode.
    box(u"CheckBox3"_s)->click();
    EXPECT_EQ(fx.session->hints().PlanMode, 1);
    box(u"CheckBox9"_s)->click();
    EXPECT_EQ(fx.session->hints().PlanMode, 2);
    box(u"CheckBox3"_s)->click(); // unticking either withdraws the request
    EXPECT_EQ(fx.session->hints().PlanMode, 0);
    box(u"CheckBox9"_s)->click();
    clickResetFrame();
    box(u"CheckBox5"_s)->click();
    ASSERT_EQ(mode(), ResetMode::Timetable);

    // Switching away and back undoes the pending work: the plan request goes to 0 and the reset
    // boxes are unticked and locked again, with the mode back to None.
    fx.switchAwayAndBack(form);
    EXPECT_EQ(fx.session->hints().PlanMode, 0);
    EXPECT_FALSE(box(u"CheckBox9"_s)->isChecked());
    EXPECT_FALSE(box(u"CheckBox5"_s)->isChecked());
    EXPECT_FALSE(box(u"CheckBox5"_s)->isEnabled());
    EXPECT_EQ(mode(), ResetMode::None);

    // Closing keeps the request for the teaching-assignments window.
    box(u"CheckBox9"_s)->click();
    // Closing, unlike switching away, keeps PlanMode at 2.
    fx.close(form);
    EXPECT_EQ(fx.session->hints().PlanMode, 2);
}

TEST_F(InformationFormTest, EachSettingIsWrittenAtOnce)
{
    openForm();
    struct Case {
        QString radio;
        int days;
        bool saturday;
        bool sunday;
    } cases[] = {
        {u"RadioButton2"_s, 6, false, true},
        {u"RadioButton3"_s, 7, false, false},
        {u"RadioButton1"_s, 5, true, true},
    };
    // Five days enables both the Saturday box (CheckBox2) and the Sunday box (CheckBox4), six
    // enables only the Sunday box, seven neither; each click writes xinxi row 2 甲 and DaysPerWeek
    // at once.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.days);
        fx.find<QRadioButton>(c.radio)->click();
        EXPECT_EQ(xinxi(2, u"甲"_s), c.days);
        EXPECT_EQ(fx.session->params().DaysPerWeek, c.days);
        EXPECT_EQ(box(u"CheckBox2"_s)->isEnabled(), c.saturday);
        EXPECT_EQ(box(u"CheckBox4"_s)->isEnabled(), c.sunday);
    }

    auto* periods = fx.find<QComboBox>(u"ComboBox1"_s);
    // The periods combo offers 13 entries, but takes typed text, committed with Return.
    EXPECT_EQ(periods->count(), 13);
    // selectAll makes the typed "9" replace the text instead of adding to it.
    periods->lineEdit()->selectAll();
    QTest::keyClicks(periods->lineEdit(), u"9"_s);
    QTest::keyClick(periods->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(xinxi(2, u"乙"_s), 9);
    EXPECT_EQ(fx.session->params().PeriodsPerDay, 9);

    fx.prompter.clear();
    // setText stands in for input-method typing, with no key events; text that is not a number
    // gives one error box and leaves the stored and shown value at 9.
    periods->lineEdit()->setText(u"九节"_s); // typed through an input method
    QTest::keyClick(periods->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(fx.texts(Message::Kind::Error).size(), 1u);
    EXPECT_EQ(xinxi(2, u"乙"_s), 9);
    EXPECT_EQ(periods->currentText(), u"9"_s);

    // The combined-plan help comes first, then the flag is stored.
    fx.prompter.clear();
    QCheckBox* combined = box(u"CheckBox7"_s);
    ASSERT_TRUE(combined->isChecked()); // the demo school has such plans
    combined->click();
    EXPECT_EQ(xinxi(3, u"乙"_s), 0);
    EXPECT_EQ(fx.texts(Message::Kind::Help), std::vector<QString>{texts::combinedPlanHelp});
    // CheckBox8 turns help hints off, writing 0 to xinxi row 4 甲 and to HelpHints, so the next
    // click on the combined-plan box shows no help.
    box(u"CheckBox8"_s)->click();
    EXPECT_EQ(xinxi(4, u"甲"_s), 0);
    EXPECT_EQ(fx.session->params().HelpHints, 0);
    fx.prompter.clear();
    combined->click(); // help is off now
    EXPECT_EQ(xinxi(3, u"乙"_s), 1);
    EXPECT_TRUE(fx.prompter.messages().empty());
}

TEST_F(InformationFormTest, ShowsTheDatabaseVersionAndTheHelpLines)
{
    openForm();
    EXPECT_EQ(fx.find<QLabel>(u"Label3"_s)->text(),
              u"提示：本程序需要7.1版本的数据库，当前数据库版本 7.1！"_s);
    for (int i = 4; i <= 8; ++i)
        EXPECT_FALSE(fx.find<QLabel>(u"Label%1"_s.arg(i))->text().isEmpty()) << i;
    EXPECT_TRUE(fx.find<QRadioButton>(u"RadioButton1"_s)->isChecked());
    // The demo school stores five days a week and seven periods a day.
    EXPECT_EQ(fx.find<QComboBox>(u"ComboBox1"_s)->currentText(), u"7"_s);
}

TEST_F(InformationFormTest, StoredDayCountOutsideFiveToSevenSelectsNoRadioButton)
{
    openForm();
    ASSERT_TRUE(fx.find<QRadioButton>(u"RadioButton1"_s)->isChecked());
    // Written straight to the table, past the form, and seen only after the form reloads on
    // switching back.
    setField(fx.session->db(), u"xinxi"_s, 2, u"甲"_s, 4);
    fx.switchAwayAndBack(form);
    for (const QString& name : {u"RadioButton1"_s, u"RadioButton2"_s, u"RadioButton3"_s})
        EXPECT_FALSE(fx.find<QRadioButton>(name)->isChecked()) << name.toStdString();
    EXPECT_EQ(xinxi(2, u"甲"_s), 4); // nothing written back
}

} // namespace
} // namespace corvex::test
