// "年级表": the grid over the grades, the editor of one weekly code, the
// class count, the blanking of empty grades and "整  理".
#include "UiTestSupport.h"

#include "entry/TSubjectForm.h"
#include "store/TableModel.h"
#include "texts/EntryTexts.h"
#include "widgets/TableGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

/// Weekly codes of the demo school's first grade (初一), by subject.
const QString kChinese = u"周1"_s;
// The two names are fields of table 科目, not subjects. Field 周n is shown at grid column n + 2, so
// kChinese is column 3 (周语文) and kMaths is column 4.
const QString kMaths = u"周2"_s;

// Each test must call openForm, or build `fx` and `form` itself, before any helper runs, because
// every helper goes through `form` or `fx`.
class SubjectFormTest : public ::testing::Test
{
protected:
    /// Starts the program on the demo school, changed by `prepare` first,
    /// and opens the window.
    void openForm(const std::function<void(Database&)>& prepare = {})
    {
        // A new fixture replaces any earlier one, which is destroyed here. The program therefore
        // runs on a fresh database each time a test opens the window.
        fx = prepare ? std::make_unique<ProgramFixture>(TestDb::Content::Demo, prepare)
                     : std::make_unique<ProgramFixture>();
        // BitBtn9 is the main window's button for the grades window. The cast takes it for granted
        // that the form opened under that name is a TSubjectForm.
        form = static_cast<TSubjectForm*>(fx->open(u"BitBtn9"_s, u"SubjectForm"_s));
        ASSERT_NE(form, nullptr);
    }
    template <typename T> T* control(const QString& name)
    {
        // The lookup is by object name anywhere below the form. A missing control records a
        // failure and comes back null.
        auto* c = form->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    /// Types an entry into an editable box and presses Enter, as the user
    /// does (the text as an input method gives it).
    void type(const QString& box, const QString& text)
    {
        // The text is set straight into the line and then Enter is pressed, so the box's own Enter
        // handling reads it.
        QLineEdit* edit = control<QComboBox>(box)->lineEdit();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    QString label(const QString& name) { return control<QLabel>(name)->text(); }
    QVariant grades(int row, const QString& field)
    {
        // This reads the database, not the grid, so it shows only what was saved. Database rows
        // count from 1 while grid rows count from 0: grades(2, kMaths) is 初二's code, which the
        // grid shows at row 1.
        return fieldValue(fx->session->db(), u"科目"_s, row, field);
    }

    // The fixture is kept behind a pointer so that each test can pick the database content before
    // the program starts.
    std::unique_ptr<ProgramFixture> fx;
    TSubjectForm* form = nullptr;
};

TEST_F(SubjectFormTest, OpensWithTitledColumnsTheClassCountAndItsHelp)
{
    openForm();
    auto* grid = control<TableGrid>(u"DBGrid1"_s);
    TableModel* model = grid->tableModel();
    // Ten subjects: their codes at positions 3 to 12, then "注意" and the total.
    EXPECT_EQ(model->headerData(3, Qt::Horizontal).toString(), u"周语文"_s);
    EXPECT_EQ(model->headerData(12, Qt::Horizontal).toString(), u"周体育"_s);
    EXPECT_EQ(model->headerData(13, Qt::Horizontal).toString(), u"注意"_s);
    EXPECT_EQ(model->headerData(14, Qt::Horizontal).toString(), u"一周总课时"_s);
    // The fields after the total stay in the model but are hidden, up to column 72.
    EXPECT_FALSE(grid->isColumnHidden(14));
    EXPECT_TRUE(grid->isColumnHidden(15));
    EXPECT_TRUE(grid->isColumnHidden(72));
    // 初一: 104 and 102 are double lessons, two periods each.
    EXPECT_EQ(model->index(0, 14).data().toString(), u"28"_s);
    EXPECT_EQ(model->index(1, 14).data().toString(), u"31"_s);

    // Twelve is the demo school's class count before any edit.
    EXPECT_EQ(label(u"Label1"_s), u"全校班级总数是12个班！"_s);
    // The six help labels are Label15 to Label20, and each holds the help line of the same index.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(label(u"Label%1"_s.arg(15 + i)), texts::gradesHelpLines[i]) << i;
    // Help hints are on in the demo school: boxes 1 to 7, in order.
    EXPECT_EQ(fx->texts(Message::Kind::Help),
              std::vector<QString>(texts::gradesActivationHelp.begin(),
                                   texts::gradesActivationHelp.end()));
    EXPECT_TRUE(fx->texts(Message::Kind::Error).empty());

    // The grade box lists the three grades but starts with none chosen, so the editor shows no
    // code yet.
    auto* grade = control<QComboBox>(u"ComboBox1"_s);
    EXPECT_EQ(grade->count(), 3);
    EXPECT_EQ(grade->currentText(), QString());
    EXPECT_EQ(control<QComboBox>(u"ComboBox2"_s)->count(), 10);
    EXPECT_EQ(control<QComboBox>(u"ComboBox3"_s)->count(), 7); // "0" to "6"
    // Edit1 holds the lesson total and Edit2 the code itself. Both read "0" until a grade and a
    // subject are chosen.
    EXPECT_EQ(control<QLineEdit>(u"Edit1"_s)->text(), u"0"_s);
    EXPECT_EQ(control<QLineEdit>(u"Edit2"_s)->text(), u"0"_s);
    // Only Button1, the tidy-up, is offered. Button3 and Button4 start hidden.
    EXPECT_TRUE(control<QPushButton>(u"Button1"_s)->isVisible());
    EXPECT_FALSE(control<QPushButton>(u"Button3"_s)->isVisible());
    EXPECT_FALSE(control<QPushButton>(u"Button4"_s)->isVisible());
}

TEST_F(SubjectFormTest, TidyUpSuggestsASplitForTooManyDaysOnly)
{
    // Five days: 7 ordinary lessons need seven days; 1203 has its three
    // single lessons share days with the rest.
    openForm([](Database& d) {
        setField(d, u"科目"_s, 1, kChinese, 7);
        setField(d, u"科目"_s, 2, kMaths, 1203);
    });
    fx->prompter.clear();
    // Button1 is "整  理".
    form->findChild<QPushButton*>(u"Button1"_s)->click();

    EXPECT_EQ(
        fx->texts(Message::Kind::Error),
        std::vector<QString>{u"注意:“初一”年级输入的每周信息可能有点问题，建议将该年级的“每周1”"
                             u"信息  7 输入为  2005  !"_s});
    const HintState& hints = fx->session->hints();
    // The tidy-up counts as a visit to the grades step, but not as a pass while it still finds a
    // problem.
    EXPECT_EQ(hints.visited[static_cast<std::size_t>(ProgressEntry::Grades)], 1);
    EXPECT_EQ(hints.passed[static_cast<std::size_t>(ProgressEntry::Grades)], 0);
    // The tidy-up only suggests a value. The stored 7 is left as it was.
    EXPECT_EQ(fieldValue(fx->session->db(), u"科目"_s, 1, kChinese).toInt(), 7);

    // Corrected as suggested, the tidy-up passes.
    auto* grid = form->findChild<TableGrid*>(u"DBGrid1"_s);
    // Grid row 0, column 3 is 初一's 周1, the same field as row 1 of 科目 in the database.
    ASSERT_TRUE(grid->tableModel()->setData(grid->tableModel()->index(0, 3), u"2005"_s));
    fx->prompter.clear();
    form->findChild<QPushButton*>(u"Button1"_s)->click();
    EXPECT_TRUE(fx->texts(Message::Kind::Error).empty());
    EXPECT_EQ(hints.passed[static_cast<std::size_t>(ProgressEntry::Grades)], 1);
    EXPECT_EQ(hints.ProblemFound, 0);
}

TEST_F(SubjectFormTest, AnEmptyGradeIsBlankedWhenTheWindowBecomesActive)
{
    // A fourth grade of four periods and no classes, typed by mistake.
    openForm([](Database& d) {
        setField(d, u"科目"_s, 4, u"年级"_s, u"初四"_s);
        setField(d, u"科目"_s, 4, u"班数"_s, 0);
        setField(d, u"科目"_s, 4, kChinese, 4);
    });
    // The blanking happens while the window opens, so its messages are already recorded before the
    // test clears the prompter.
    ASSERT_FALSE(fx->prompter.messages().empty());
    // The error box comes before the help boxes.
    EXPECT_EQ(fx->prompter.messages().front().kind, Message::Kind::Error);
    EXPECT_EQ(fx->texts(Message::Kind::Error),
              std::vector<QString>{texts::gradeBlanked.arg(u"初四"_s)});
    // Only the grade's name is blanked. Its weekly code of 4 stays in the row.
    EXPECT_EQ(fieldValue(fx->session->db(), u"科目"_s, 4, u"年级"_s).toString(), QString());
    EXPECT_EQ(fieldValue(fx->session->db(), u"科目"_s, 4, kChinese).toInt(), 4);
    auto* grid = form->findChild<TableGrid*>(u"DBGrid1"_s);
    EXPECT_EQ(grid->tableModel()->index(3, 1).data().toString(), QString());
    // The blanked row adds no fourth grade to the box.
    EXPECT_EQ(form->findChild<QComboBox*>(u"ComboBox1"_s)->count(), 3);

    // A grade with the same periods and one class stays.
    fx->prompter.clear();
    setField(fx->session->db(), u"科目"_s, 4, u"年级"_s, u"初四"_s);
    setField(fx->session->db(), u"科目"_s, 4, u"班数"_s, 1);
    // The window is activated again, which repeats the check for empty grades. With one class the
    // row is no longer empty.
    fx->switchAwayAndBack(form);
    EXPECT_TRUE(fx->texts(Message::Kind::Error).empty());
    EXPECT_EQ(fieldValue(fx->session->db(), u"科目"_s, 4, u"年级"_s).toString(), u"初四"_s);
    // The demo's 12 classes plus the new grade's one give 13.
    EXPECT_EQ(form->findChild<QLabel*>(u"Label1"_s)->text(), u"全校班级总数是13个班！"_s);
}

TEST_F(SubjectFormTest, TheEditorShowsAndSavesOneCode)
{
    openForm();
    // With no grade chosen, the subject is refused and its box is emptied.
    type(u"ComboBox2"_s, u"数学"_s); // a subject before a grade
    EXPECT_EQ(label(u"Label1"_s), texts::gradesChooseGradeFirst);
    EXPECT_EQ(control<QComboBox>(u"ComboBox2"_s)->currentText(), QString());

    type(u"ComboBox1"_s, u"初二"_s);
    type(u"ComboBox2"_s, u"数学"_s);
    EXPECT_EQ(label(u"Label1"_s), u"每周数学表示 初二 年级对应科目每周课时安排情况。"_s);
    // 1005: one single and five ordinary lessons.
    EXPECT_EQ(control<QComboBox>(u"ComboBox3"_s)->currentText(), u"1"_s);
    EXPECT_EQ(control<QComboBox>(u"ComboBox4"_s)->currentText(), u"0"_s);
    EXPECT_EQ(control<QComboBox>(u"ComboBox5"_s)->currentText(), u"0"_s);
    EXPECT_EQ(control<QComboBox>(u"ComboBox6"_s)->currentText(), u"5"_s);
    EXPECT_EQ(control<QLineEdit>(u"Edit1"_s)->text(), u"6"_s);
    EXPECT_EQ(control<QLineEdit>(u"Edit2"_s)->text(), u"1005"_s);

    type(u"ComboBox3"_s, u"0"_s);
    EXPECT_EQ(label(u"Label1"_s), texts::singleLessonExplained);
    type(u"ComboBox4"_s, u"1"_s);
    EXPECT_EQ(label(u"Label1"_s), texts::doubleLessonExplained);
    type(u"ComboBox6"_s, u"3"_s);
    EXPECT_EQ(label(u"Label1"_s), texts::ordinaryLessonExplained);
    EXPECT_EQ(control<QLineEdit>(u"Edit1"_s)->text(), u"5"_s);
    EXPECT_EQ(control<QLineEdit>(u"Edit2"_s)->text(), u"0103"_s);
    fx->prompter.clear();
    control<QPushButton>(u"Button2"_s)->click();
    // The leading zero is lost when the code is stored as a number: "0103" becomes 103.
    EXPECT_EQ(grades(2, kMaths).toInt(), 103);
    EXPECT_EQ(grades(1, kMaths).toInt(), 1005) << "only the chosen grade";
    EXPECT_TRUE(fx->prompter.messages().empty());
    auto* grid = control<TableGrid>(u"DBGrid1"_s);
    // The grid shows the new value at once, in row 1 (初二) and column 4 (周2).
    EXPECT_EQ(grid->tableModel()->index(1, 4).data().toString(), u"103"_s);
}

TEST_F(SubjectFormTest, AGradeOrSubjectTypedThatIsNotThereIsNotSaved)
{
    openForm();
    const QStringList before = dumpTables(fx->session->db());
    type(u"ComboBox1"_s, u"初二"_s);
    // 音乐 is not one of the demo's ten subjects. Button2 keeps the warning and saves nothing.
    type(u"ComboBox2"_s, u"音乐"_s);
    EXPECT_EQ(label(u"Label1"_s), texts::gradesUnknownSubject.arg(u"音乐"_s));
    control<QPushButton>(u"Button2"_s)->click();
    EXPECT_EQ(label(u"Label1"_s), texts::gradesUnknownSubject.arg(u"音乐"_s));

    // The quote in the name must not break the lookup. The grade is simply unknown.
    type(u"ComboBox1"_s, u"高'三"_s);
    type(u"ComboBox2"_s, u"语文"_s);
    control<QPushButton>(u"Button2"_s)->click();
    EXPECT_EQ(label(u"Label1"_s), texts::gradesUnknownGrade.arg(u"高'三"_s));
    // A full dump of every table shows that neither refusal wrote anything.
    EXPECT_EQ(dumpTables(fx->session->db()), before);
    EXPECT_TRUE(fx->texts(Message::Kind::Error).empty());
}

TEST_F(SubjectFormTest, AClickIntoTheWindowCountsTheClassesAgain)
{
    openForm();
    auto* grid = control<TableGrid>(u"DBGrid1"_s);
    TableModel* model = grid->tableModel();
    // 初一's class count is raised by one through the grid, so the school total goes from 12 to 13.
    ASSERT_TRUE(model->setData(model->index(0, model->fieldIndex(u"班数"_s)), u"5"_s));
    QTest::mouseClick(control<QLabel>(u"Label1"_s), Qt::LeftButton);
    // After a recount the text has no "！", unlike the text shown on opening.
    EXPECT_EQ(label(u"Label1"_s), u"全校班级总数是13个班"_s);
    // Row 3, field 甲 of xinxi holds the stored class count.
    EXPECT_EQ(fieldValue(fx->session->db(), u"xinxi"_s, 3, u"甲"_s).toInt(), 13);
}

TEST_F(SubjectFormTest, ClosingClearsTheTotalsAndLeavesTheGradesStep)
{
    openForm();
    // 周12 sits at grid column 14, which is the "一周总课时" column. Field 周11 is "注意".
    ASSERT_EQ(grades(1, u"周12"_s).toInt(), 28); // "一周总课时" of ten subjects
    fx->prompter.clear();
    fx->close(form);
    // On closing, the note and total fields are reset to 0, while the subject codes before them
    // keep their values.
    EXPECT_EQ(grades(1, u"周11"_s).toInt(), 0);
    EXPECT_EQ(grades(1, u"周12"_s).toInt(), 0);
    EXPECT_EQ(grades(1, u"周10"_s).toInt(), 3) << "体育 stays";
    EXPECT_EQ(fx->texts(Message::Kind::Help), std::vector<QString>{texts::gradesClosingHelp});
    EXPECT_EQ(fx->session->hints().windowStep(), WindowStepCode::LeftGrades);
    // Closing does not recount: the stored class count stays at 12.
    EXPECT_EQ(fieldValue(fx->session->db(), u"xinxi"_s, 3, u"甲"_s).toInt(), 12);
}

TEST_F(SubjectFormTest, TheWindowStaysOnTheScreenAndKeepsItsSize)
{
    // Thirty subjects ask for a grid wider than the screen, and the window
    // opens centred on a main window near the right edge.
    fx = std::make_unique<ProgramFixture>(TestDb::Content::Demo, [](Database& d) {
        // Subjects 11 to 30 are named in 科目节限, which brings the count to 30 and adds twenty more
        // code columns.
        for (int i = 11; i <= 30; ++i)
            setField(d, u"科目节限"_s, i, u"科目"_s, u"科%1"_s.arg(i));
    });
    const QRect room = fx->main->screen()->availableGeometry();
    // The main window's left edge is put half its width before the right edge of the usable area.
    // Its centre, where the grades window would open, is then at that edge.
    fx->main->move(room.right() - fx->main->frameGeometry().width() / 2, room.top());
    form = static_cast<TSubjectForm*>(fx->open(u"BitBtn9"_s, u"SubjectForm"_s));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->model().subjectCount(), 30);
    // The whole frame, not just the client area, must fit inside the usable area of the screen.
    EXPECT_TRUE(room.contains(form->frameGeometry()))
        << form->frameGeometry().width() << " in " << room.width();
    const QSize first = form->size();
    // Each activation reruns the window's opening work, which must not grow or shrink the window.
    for (int i = 0; i < 3; ++i)
        fx->switchAwayAndBack(form);
    EXPECT_EQ(form->size(), first);
}

} // namespace
} // namespace corvex::test
