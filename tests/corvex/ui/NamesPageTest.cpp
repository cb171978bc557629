// "编辑计划姓名", the names tab of the teaching-assignments window, on its
// own in a plain window: the controls, naming the plan row by row.
#include "UiTestSupport.h"

#include "entry/NamesPage.h"
#include "entry/TeacherNames.h"
#include "store/Query.h"
#include "widgets/TableGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

// The demo school's teachers of 语文, as its list holds them.
const QStringList kChinese = {u"王芳"_s, u"李静"_s, u"张丽"_s, u"刘洋"_s, u"陈红"_s, u"杨帆"_s};

// Each test gets a fresh program session with a NamesPage in a shown 1000x600 window. SetUp calls
// pageShown as showing the tab does, so every test starts on grid row 0 in semi-automatic mode.
class NamesPageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(1000, 600);
        page = new NamesPage(*fx.session, &host);
        host.show();
        page->pageShown();
    }
    // A missing control is reported by its name as a test failure, and null is returned to the
    // caller.
    template <typename T> T* control(const QString& name)
    {
        auto* c = page->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    void click(const QString& name) { control<QPushButton>(name)->click(); }
    QString planName(int row)
    {
        // Plan rows here count from 1 while gridRow counts from 0. On opening, grid row 0 is
        // planName(1), as the confirm test shows.
        return fieldValue(fx.session->db(), u"老师表"_s, row, u"姓名"_s).toString();
    }
    int gridRow() { return control<TableGrid>(u"DBGrid2"_s)->currentIndex().row(); }

    // Members are built in this order and destroyed in reverse. The page, a Qt child of host, is
    // deleted with host before fx and the session it refers to go.
    ProgramFixture fx;
    QWidget host;
    NamesPage* page = nullptr;
};

TEST_F(NamesPageTest, HasTheTabsControlsWithTheirCaptions)
{
    const std::pair<QString, QString> captions[] = {
        {u"RadioButton4"_s, u"半自动编辑"_s},
        {u"RadioButton5"_s, u"全自动编辑"_s},
        {u"RadioButton6"_s, u"从任课计划到教师姓名"_s},
        {u"RadioButton7"_s, u"从任课计划中查"_s},
        {u"SpeedButton1"_s, u"上一个"_s},
        {u"SpeedButton2"_s, u"下一个"_s},
        {u"SpeedButton3"_s, u"确  定"_s},
        {u"Button9"_s, u"为了显示"_s},
        {u"Button10"_s, u"为了写入"_s},
    };
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name.toStdString());
        auto* b = control<QAbstractButton>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), caption);
    }
    // Both buttons exist with their captions but stay hidden.
    EXPECT_FALSE(control<QPushButton>(u"Button9"_s)->isVisible());
    EXPECT_FALSE(control<QPushButton>(u"Button10"_s)->isVisible());
    EXPECT_NE(control<QComboBox>(u"ComboBox5"_s), nullptr);
    EXPECT_NE(control<QComboBox>(u"ComboBox6"_s), nullptr);
    // SpeedButton4 to SpeedButton38 are the 35 fixed name buttons.
    for (int n = 4; n <= 38; ++n)
        EXPECT_NE(control<QPushButton>(u"SpeedButton%1"_s.arg(n)), nullptr) << n;
}

TEST_F(NamesPageTest, ShowsTheFirstRowAndTheNameButtonsOfItsSubject)
{
    EXPECT_TRUE(control<QRadioButton>(u"RadioButton4"_s)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(u"RadioButton6"_s)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(u"RadioButton7"_s)->isChecked());
    EXPECT_EQ(gridRow(), 0);
    EXPECT_EQ(control<QComboBox>(u"ComboBox5"_s)->currentText(), u"语文"_s);
    EXPECT_EQ(control<QComboBox>(u"ComboBox6"_s)->currentText(), u"王芳"_s);
    // QStringList::value gives an empty string past the six 语文 names. So buttons 10 to 38 must be
    // blank and disabled.
    for (int i = 0; i < 35; ++i) {
        QPushButton* b = control<QPushButton>(u"SpeedButton%1"_s.arg(4 + i));
        EXPECT_EQ(b->text(), kChinese.value(i)) << i;
        EXPECT_EQ(b->isEnabled(), i < kChinese.size()) << "a blank button does nothing";
    }

    // Showing the tab again starts over.
    control<QRadioButton>(u"RadioButton5"_s)->click();
    control<QRadioButton>(u"RadioButton7"_s)->click();
    click(u"SpeedButton2"_s);
    // This runs after switching to fully automatic, checking RadioButton7 and moving one row on.
    // pageShown must still put back semi-automatic mode, clear RadioButton7 and return to row 0.
    page->pageShown();
    EXPECT_TRUE(control<QRadioButton>(u"RadioButton4"_s)->isChecked());
    EXPECT_FALSE(control<QRadioButton>(u"RadioButton7"_s)->isChecked());
    EXPECT_EQ(gridRow(), 0);
}

TEST_F(NamesPageTest, ConfirmBeforeChoosingAnythingWritesAnEmptyName)
{
    ASSERT_EQ(planName(1), u"王芳"_s);
    // Semi-automatic confirm writes the chosen name, here none, into the current row and leaves
    // the grid where it is.
    click(u"SpeedButton3"_s);
    EXPECT_EQ(planName(1), u""_s);
    EXPECT_EQ(gridRow(), 0);
    EXPECT_TRUE(fx.prompter.messages().empty());
}

TEST_F(NamesPageTest, FullyAutomaticNamingMovesToTheNextRow)
{
    control<QRadioButton>(u"RadioButton5"_s)->click();
    // In fully automatic mode a name click writes at once and moves on. SpeedButton5 is name index
    // 1, 李静, written to planName(1), and the grid goes from row 0 to 1. SpeedButton8 is index 4.
    click(u"SpeedButton5"_s); // 李静
    EXPECT_EQ(planName(1), u"李静"_s);
    EXPECT_EQ(gridRow(), 1);
    click(u"SpeedButton8"_s); // 陈红
    EXPECT_EQ(planName(2), u"陈红"_s);
    EXPECT_EQ(gridRow(), 2);
    // Semi-automatic again: the row stays.
    control<QRadioButton>(u"RadioButton4"_s)->click();
    // In semi-automatic mode the click writes into the current row, grid row 2, which is
    // planName(3), and the row stays 2.
    click(u"SpeedButton4"_s);
    EXPECT_EQ(planName(3), u"王芳"_s);
    EXPECT_EQ(gridRow(), 2);
}

TEST_F(NamesPageTest, MovingAndChoosingARowShowItsSubjectAndNames)
{
    // The demo plan: 语文 of 初一's four classes, then 数学.
    for (int i = 0; i < 4; ++i)
        click(u"SpeedButton2"_s);
    // Four steps from row 0 land on row 4, the first 数学 row. The name buttons switch to that
    // subject's teachers, 赵磊 first.
    EXPECT_EQ(gridRow(), 4);
    EXPECT_EQ(control<QComboBox>(u"ComboBox5"_s)->currentText(), u"数学"_s);
    EXPECT_EQ(control<QPushButton>(u"SpeedButton4"_s)->text(), u"赵磊"_s);
    click(u"SpeedButton1"_s);
    EXPECT_EQ(control<QComboBox>(u"ComboBox5"_s)->currentText(), u"语文"_s);

    auto* grid = control<TableGrid>(u"DBGrid2"_s);
    // Choosing a row in the grid directly updates the subject box and buttons like the step
    // buttons do. ComboBox6 then shows the subject's first name.
    grid->setCurrentIndex(grid->model()->index(8, 1)); // 英语 of 初一 1班
    EXPECT_EQ(control<QComboBox>(u"ComboBox5"_s)->currentText(), u"英语"_s);
    EXPECT_EQ(control<QPushButton>(u"SpeedButton4"_s)->text(), u"胡婷"_s);
    EXPECT_EQ(control<QComboBox>(u"ComboBox6"_s)->currentText(), u"胡婷"_s);
}

TEST_F(NamesPageTest, ATypedNameIsWrittenAndJoinsTheList)
{
    auto* box = control<QComboBox>(u"ComboBox6"_s);
    box->lineEdit()->clear();
    // Typed as an input method hands over Chinese text: one key event.
    QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"欧阳"_s);
    QApplication::sendEvent(box->lineEdit(), &typed);
    click(u"SpeedButton3"_s);
    EXPECT_EQ(planName(1), u"欧阳"_s);
    EXPECT_TRUE(teacherNamesOf(fx.session->db(), u"语文"_s).contains(u"欧阳"_s));
    // Six names already fill SpeedButton4 to SpeedButton9, so the seventh name lands on
    // SpeedButton10.
    EXPECT_EQ(control<QPushButton>(u"SpeedButton10"_s)->text(), u"欧阳"_s)
        << "the buttons show the new name";
}

TEST_F(NamesPageTest, MoreNamesThanButtonsGetMoreButtons)
{
    for (int i = 1; i <= 34; ++i)
        addTeacherName(*fx.session, u"语%1"_s.arg(i), u"语文"_s);
    // Adding 34 names to the six makes 40. The 35 fixed buttons take the first 35, ending with 语29
    // on SpeedButton38. The other five get NameButton39 to NameButton43, so 语34, index 39, is on
    // NameButton43.
    page->pageShown(); // 40 names
    QPushButton* extra = page->findChild<QPushButton*>(u"NameButton43"_s);
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(extra->text(), u"语34"_s);
    EXPECT_TRUE(extra->isVisibleTo(page));
    EXPECT_EQ(control<QPushButton>(u"SpeedButton38"_s)->text(), u"语29"_s);
    extra->click();
    EXPECT_EQ(planName(1), u"语34"_s);

    // Back to a subject with few names: the extra buttons go.
    control<QRadioButton>(u"RadioButton5"_s)->click();
    for (int i = 0; i < 4; ++i)
        click(u"SpeedButton2"_s);
    // Row 4 is 数学, whose few names fit the fixed buttons, so the extra buttons are hidden.
    EXPECT_FALSE(extra->isVisibleTo(page));
}

TEST_F(NamesPageTest, CopyingThePlanWithTheDeleteRequestLeavesThePlansNames)
{
    // Renames the first 教师姓名 entry to a name no plan row uses, then rebuilds the 语文 list from the
    // plan with PlanMode 2.
    Query(fx.session->db(), u"update 教师姓名 set 姓名 = '离职' where rowid = 1"_s).exec();
    fx.session->hints().PlanMode = 2;
    control<QRadioButton>(u"RadioButton6"_s)->click();
    click(u"SpeedButton3"_s);
    const QStringList listed = teacherNamesOf(fx.session->db(), u"语文"_s);
    EXPECT_FALSE(listed.contains(u"离职"_s));
    // The rebuilt list drops the unused name and keeps exactly the six, because 王芳 is still in the
    // plan.
    EXPECT_EQ(listed, kChinese) << "王芳 still teaches 初一 2班";
    // Confirm also writes the empty pick into the current plan row.
    EXPECT_EQ(planName(1), u""_s) << "nothing was picked";
    EXPECT_EQ(gridRow(), 0);
}

} // namespace
} // namespace corvex::test
