// "科目" (the subjects and their bands) and "场地限制" (venue limits): their
// grids, the subjects check and the help boxes.
#include "UiTestSupport.h"

#include "store/TableModel.h"
#include "texts/EntryTexts.h"
#include "widgets/FormBase.h"
#include "widgets/TableGrid.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

// Each expected error text is built as "严重错误:‘" plus the subject name plus one of these endings,
// so each constant only has to match the tail of the message the check reports.
const QString kBelowMinimum = u"’科目的‘课节上限’小于‘最小值’"_s;
const QString kLastAbovePeriods = u"’科目的‘课节下限’大于‘每天课节数’"_s;
const QString kFirstAbovePeriods = u"’科目的‘课节上限’大于‘每天课节数’"_s;
const QString kFirstAboveLast = u"’科目的‘课节上限’大于‘课节下限’"_s;

/// Types a value into a cell of a window's grid, as the user does.
bool edit(ProgramFixture& fx, int row, const QString& column, const QString& text)
{
    // Several windows each have a grid named DBGrid1, so the lookup starts with the first one
    // found and then takes any visible one. This points the edit at the window that is currently
    // shown.
    auto* grid = fx.find<TableGrid>(u"DBGrid1"_s);
    for (auto* g : fx.main->findChildren<TableGrid*>(u"DBGrid1"_s))
        if (g->isVisible())
            grid = g;
    TableModel* model = grid->tableModel();
    // The column is found by field name, not by position. The model's setData result is passed
    // back, so a value the model refuses, such as text in a number column, reaches the caller as
    // false.
    return model->setData(model->index(row, model->fieldIndex(column)), text);
}

// Each case writes a band for the first subject into grid row 0, runs the check, and compares the
// reported errors, in the order given, with the case's endings.
TEST(SubjectsCheckTest, BandsAreCheckedWithSevenPeriods)
{
    struct Case {
        const char* name;
        QString first;
        QString last;
        std::vector<QString> endings;
        bool passed;
    } cases[] = {
        {"band 0 to 0", u"0"_s, u"0"_s, {kBelowMinimum, kBelowMinimum}, false},
        {"band 3 to 2", u"3"_s, u"2"_s, {kFirstAboveLast}, false},
        {"band 6 to 9", u"6"_s, u"9"_s, {kLastAbovePeriods}, false},
        {"band 9 to 9", u"9"_s, u"9"_s, {kLastAbovePeriods, kFirstAbovePeriods}, false},
        {"band 2 to 6", u"2"_s, u"6"_s, {}, true},
    };
    // Every case gets a fresh fixture, so the visited, passed and ProblemFound counts below start
    // from the database's state and not from the previous case.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProgramFixture fx;
        // The cases rely on seven periods a day. For example, 9 is above seven and gives
        // kLastAbovePeriods, while 6 is not and passes.
        ASSERT_EQ(fx.session->params().PeriodsPerDay, 7);
        FormBase* form = fx.open(u"BitBtn4"_s, u"LimitForm"_s);
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(edit(fx, 0, u"科目"_s, u"语文"_s));
        ASSERT_TRUE(edit(fx, 0, u"课节上限"_s, c.first));
        ASSERT_TRUE(edit(fx, 0, u"课节下限"_s, c.last));
        // Clearing the prompter drops any boxes raised while opening the window and editing the
        // cells, so only the check's own messages are compared.
        fx.prompter.clear();
        form->findChild<QPushButton*>(u"Button1"_s)->click();

        std::vector<QString> expected;
        for (const QString& ending : c.endings)
            expected.push_back(u"严重错误:‘语文"_s + ending);
        EXPECT_EQ(fx.texts(Message::Kind::Error), expected);
        // The check marks the subjects step visited even when it fails. It marks it passed only
        // when no error is reported, and any error sets ProblemFound to 1.
        EXPECT_EQ(fx.session->hints().visited[2], 1); // ProgressEntry::Subjects
        EXPECT_EQ(fx.session->hints().passed[2], c.passed ? 1 : 0);
        EXPECT_EQ(fx.session->hints().ProblemFound, c.passed ? 0 : 1);
        // The check never changes a band.
        EXPECT_EQ(fieldValue(fx.session->db(), u"科目节限"_s, 1, u"课节上限"_s).toString(),
                  c.first);
    }
}

TEST(SubjectsCheckTest, NamesAreTrimmedAlsoAfterTheEndOfTheList)
{
    // fieldValue counts stored rows from 1, while model rows start at 0. Grid row 2 is therefore
    // stored row 3.
    ProgramFixture fx;
    Database& d = fx.session->db();
    FormBase* form = fx.open(u"BitBtn4"_s, u"LimitForm"_s);
    ASSERT_TRUE(edit(fx, 0, u"科目"_s, u"  语文 "_s));
    // An empty name ends the list. The name in row 2 is still trimmed, but no band check runs past
    // the end, so its 课节上限 of 0 raises no error.
    ASSERT_TRUE(edit(fx, 1, u"科目"_s, u""_s)); // the list ends here
    ASSERT_TRUE(edit(fx, 2, u"科目"_s, u" 英语  "_s));
    ASSERT_TRUE(edit(fx, 2, u"课节上限"_s, u"0"_s)); // not tested: after the end
    fx.prompter.clear();
    form->findChild<QPushButton*>(u"Button1"_s)->click();
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
    EXPECT_EQ(fieldValue(d, u"科目节限"_s, 1, u"科目"_s).toString(), u"语文"_s);
    EXPECT_EQ(fieldValue(d, u"科目节限"_s, 3, u"科目"_s).toString(), u"英语"_s);
    // The grid shows what is stored.
    auto* grid = form->findChild<TableGrid*>(u"DBGrid1"_s);
    // The grid's model must show the trimmed name that was stored, read here by position in column
    // 1.
    EXPECT_EQ(grid->tableModel()->index(0, 1).data().toString(), u"语文"_s);
}

TEST(SubjectsGridTest, ShowsTheTableWithItsHiddenColumnsAndRefusesTextInNumbers)
{
    ProgramFixture fx;
    FormBase* form = fx.open(u"BitBtn4"_s, u"LimitForm"_s);
    auto* grid = form->findChild<TableGrid*>(u"DBGrid1"_s);
    TableModel* model = grid->tableModel();
    // The subjects table has six columns. The last two are hidden in the grid but still present in
    // the model.
    ASSERT_EQ(model->columnCount(), 6);
    EXPECT_FALSE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(4));
    EXPECT_TRUE(grid->isColumnHidden(5));
    EXPECT_EQ(model->columnWidth(0), 5);
    EXPECT_GT(model->rowCount(), 0);
    const QString before = fieldValue(fx.session->db(), u"科目节限"_s, 1, u"课节上限"_s).toString();

    fx.prompter.clear();
    // A non-numeric value in an integer column is refused, so setData returns false.
    EXPECT_FALSE(edit(fx, 0, u"课节上限"_s, u"第二节"_s));
    // The error box is posted and appears only after the editor has closed. Pending events must be
    // processed before its text can be read.
    QApplication::processEvents(); // the box comes after the editor has closed
    ASSERT_EQ(fx.texts(Message::Kind::Error).size(), 1u);
    EXPECT_TRUE(fx.texts(Message::Kind::Error)[0].contains(u"整数"_s));
    // A refused value leaves the stored cell as it was before the edit.
    EXPECT_EQ(fieldValue(fx.session->db(), u"科目节限"_s, 1, u"课节上限"_s).toString(), before);
}

TEST(TableFormsTest, HelpBoxesOnlyWithHelpHints)
{
    // The test runs once with help hints off (0) and once with them on (1). The value is written
    // into the demo database before the fixture starts the program.
    for (int helpHints : {0, 1}) {
        SCOPED_TRACE(helpHints);
        ProgramFixture fx(TestDb::Content::Demo, [helpHints](Database& d) {
            setField(d, u"xinxi"_s, 4, u"甲"_s, helpHints);
        });
        FormBase* venues = fx.open(u"BitBtn10"_s, u"HomeForm"_s);
        ASSERT_NE(venues, nullptr);
        // The venue window is opened and closed first, then the subjects window with its check.
        // The help boxes must come in that order: activation, example and closing for venues, then
        // activation, check and closing for subjects.
        fx.close(venues);
        FormBase* subjects = fx.open(u"BitBtn4"_s, u"LimitForm"_s);
        ASSERT_NE(subjects, nullptr);
        subjects->findChild<QPushButton*>(u"Button1"_s)->click();
        fx.close(subjects);

        const std::vector<QString> expected =
            helpHints == 1 ? std::vector<QString>{texts::venueLimitsActivationHelp,
                                                  texts::venueLimitsExampleHelp,
                                                  texts::venueLimitsClosingHelp,
                                                  texts::subjectsActivationHelp,
                                                  texts::subjectsCheckHelp,
                                                  texts::subjectsClosingHelp}
                           : std::vector<QString>{};
        EXPECT_EQ(fx.texts(Message::Kind::Help), expected);
        for (const Message& m : fx.prompter.messages()) {
            if (m.kind == Message::Kind::Help) {
                EXPECT_EQ(m.title, u"帮助提示"_s);
            }
        }
        // The window step records the window left last, which is the subjects window closed
        // second.
        EXPECT_EQ(fx.session->hints().windowStep(), WindowStepCode::LeftSubjects);
    }
}

TEST(TableFormsTest, VenueGridEditsAreStoredAtOnce)
{
    ProgramFixture fx;
    FormBase* venues = fx.open(u"BitBtn10"_s, u"HomeForm"_s);
    ASSERT_NE(venues, nullptr);
    auto* grid = venues->findChild<TableGrid*>(u"DBGrid1"_s);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->tableModel()->columnWidth(0), 5);
    // An edit through the model is written to the database at once, with no save step. Model
    // column 2 is stored field 最大数 of row 1.
    ASSERT_TRUE(grid->tableModel()->setData(grid->tableModel()->index(0, 2), u"4"_s));
    EXPECT_EQ(fieldValue(fx.session->db(), u"场地限制"_s, 1, u"最大数"_s).toInt(), 4);
    fx.close(venues);
    EXPECT_EQ(fx.session->hints().windowStep(), WindowStepCode::LeftVenueLimits);
}

TEST(TableFormsTest, MovingDownFromTheLastRowAddsANumberedRow)
{
    ProgramFixture fx;
    FormBase* venues = fx.open(u"BitBtn10"_s, u"HomeForm"_s);
    ASSERT_NE(venues, nullptr);
    auto* grid = venues->findChild<TableGrid*>(u"DBGrid1"_s);
    TableModel* model = grid->tableModel();
    // The row count is taken before the key presses, so the new row's model index equals rows.
    const int rows = model->rowCount();
    grid->setCurrentIndex(model->index(rows - 1, 1));
    QTest::keyClick(grid, Qt::Key_Down);
    ASSERT_EQ(model->rowCount(), rows + 1);
    // A second Down on the still-empty new row adds nothing and leaves the cursor on it.
    QTest::keyClick(grid, Qt::Key_Down); // an empty new row is not doubled
    ASSERT_EQ(model->rowCount(), rows + 1);
    EXPECT_EQ(grid->currentIndex().row(), rows);

    // Stored with its first cell, numbered by its position.
    ASSERT_TRUE(model->setData(model->index(rows, 1), u"音乐"_s));
    // The new row is stored only once its first cell has a value, and its 编号 is its one-based
    // position. For example, with 5 rows the new one is stored as row 6 with 编号 6.
    Database& d = fx.session->db();
    EXPECT_EQ(fieldValue(d, u"场地限制"_s, rows + 1, u"科目"_s).toString(), u"音乐"_s);
    EXPECT_EQ(fieldValue(d, u"场地限制"_s, rows + 1, u"编号"_s).toInt(), rows + 1);

    // Reopening the window shows what is stored.
    fx.close(venues);
    fx.open(u"BitBtn10"_s, u"HomeForm"_s);
    // The model pointer taken before closing is read again after reopening. The window therefore
    // keeps one model and reloads it from the database.
    EXPECT_EQ(model->rowCount(), rows + 1);
    EXPECT_EQ(model->index(rows, 1).data().toString(), u"音乐"_s);
}

TEST(TableFormsTest, WindowKeepsItsWidthWhenActivatedAgain)
{
    struct Case {
        QString button;
        QString form;
    } cases[] = {
        {u"BitBtn4"_s, u"LimitForm"_s},
        {u"BitBtn10"_s, u"HomeForm"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        ProgramFixture fx;
        FormBase* form = fx.open(c.button, c.form);
        ASSERT_NE(form, nullptr);
        const QSize first = form->size();
        // i runs from 2 to 10, so the window is left and activated again nine times. A size change
        // on each activation would add up and be caught here.
        for (int i = 2; i <= 10; ++i)
            fx.switchAwayAndBack(form);
        EXPECT_EQ(form->size(), first);
        // Closing and opening again starts no growth either.
        fx.close(form);
        fx.open(c.button, c.form);
        EXPECT_EQ(form->size(), first);
    }
}

} // namespace
} // namespace corvex::test
