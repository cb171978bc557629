// "任课信息": its tabs and help lines, the plan editor, the plan tools and
// the detailed rules, driven through the window's controls.
#include "UiTestSupport.h"

#include "entry/ImportPage.h"
#include "entry/NamesPage.h"
#include "entry/TEditTeacherForm.h"
#include "scheduler/SchedulingOperations.h"
#include "store/Query.h"
#include "store/TableModel.h"
#include "texts/EntryTexts.h"
#include "widgets/TableGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

class EditTeacherFormTest : public ::testing::Test
{
protected:
    /// Opens the window from the main window and shows one of its tabs.
    void open(int tab = 0)
    {
        form = static_cast<TEditTeacherForm*>(fx.open(u"BitBtn2"_s, u"EditTeacherForm"_s));
        ASSERT_NE(form, nullptr);
        tabs()->setCurrentIndex(tab);
        fx.prompter.clear();
    }
    template <typename T> T* w(const QString& name) const
    {
        T* widget = form->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    QTabWidget* tabs() const { return w<QTabWidget>(u"PageControl1"_s); }
    void click(const QString& button) { w<QAbstractButton>(button)->click(); }
    /// Chooses an entry of a pick list (or types a text), as the user does.
    void choose(const QString& box, const QString& text)
    {
        auto* combo = w<QComboBox>(box);
        const int index = combo->findText(text);
        if (index >= 0)
            combo->setCurrentIndex(index);
        else
            combo->setEditText(text);
        Q_EMIT combo->activated(index);
    }
    /// Puts a text into a box without it counting as a choice.
    void type(const QString& box, const QString& text)
    {
        if (auto* combo = form->findChild<QComboBox*>(box))
            combo->setEditText(text);
        else
            w<QLineEdit>(box)->setText(text);
    }
    QTableWidget* list(const QString& name) const { return w<QTableWidget>(name); }
    /// Clicks a row of a list (-1: the empty space of an empty list).
    void clickRow(const QString& name, int row)
    {
        QTableWidget* l = list(name);
        const QPoint at =
            row >= 0 ? l->visualRect(l->model()->index(row, 1)).center() : QPoint(20, 20);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, at);
    }
    QString cell(const QString& name, int row, int column) const
    {
        const QTableWidgetItem* item = list(name)->item(row, column);
        return item ? item->text() : QString();
    }
    QStringList items(const QString& box) const
    {
        QStringList out;
        auto* combo = w<QComboBox>(box);
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    /// One value of a select on the program's database.
    QVariant scalar(const QString& sql) const
    {
        Query q(fx.session->db(), sql);
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0);
    }
    int count(const QString& sql) const { return scalar(sql).toInt(); }
    Database& db() const { return fx.session->db(); }

    ProgramFixture fx;
    TEditTeacherForm* form = nullptr;
};

TEST_F(EditTeacherFormTest, FiveTabsEachWithItsFourHelpLines)
{
    open();
    EXPECT_EQ(form->windowTitle(), texts::assignmentsCaption);
    const QStringList titles = {u"编辑任课计划"_s, u"检查和完成"_s, u"编辑计划姓名"_s,
                                u"采集信息"_s, u"细规则"_s};
    ASSERT_EQ(tabs()->count(), titles.size());
    for (int i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(tabs()->tabText(i), titles[i]);
        tabs()->setCurrentIndex(i);
        QStringList shown;
        for (const QString& label : {u"Label15"_s, u"Label16"_s, u"Label17"_s, u"Label18"_s})
            shown << w<QLabel>(label)->text();
        EXPECT_EQ(shown, texts::assignmentsHelpLines.mid(4 * i, 4));
    }
    // The pages of the names and of the imports are hosted in their tabs.
    EXPECT_TRUE(tabs()->widget(2)->isAncestorOf(form->findChild<NamesPage*>()));
    EXPECT_TRUE(tabs()->widget(3)->isAncestorOf(form->findChild<ImportPage*>()));
    EXPECT_FALSE(w<QPushButton>(u"Button14"_s)->isVisible());

    // Every control can be reached on a screen of 1280 x 800.
    EXPECT_LE(form->width(), 1280);
    EXPECT_LE(form->height(), 760);
    EXPECT_LE(form->sizeHint().height(), 760);

    fx.close(form);
    EXPECT_EQ(fx.session->hints().windowStep(), WindowStepCode::LeftAssignments);
    EXPECT_EQ(fx.texts(Message::Kind::Help), std::vector<QString>{texts::assignmentsClosingHelp});
}

TEST_F(EditTeacherFormTest, AddingAfterAResetReusesFreeRowsAndAppendsOnlyWhenNoneIsLeft)
{
    resetTimetable(*fx.session, ResetMode::Everything);
    const int rows = count(u"select count(*) from 老师表"_s);
    open();
    click(u"Button1"_s); // the list is empty: no row has a subject
    EXPECT_EQ(list(u"ListView1"_s)->rowCount(), 0);
    ASSERT_TRUE(w<QRadioButton>(u"RadioButton1"_s)->isChecked());
    type(u"ComboBox4"_s, u"王芳"_s);
    type(u"ComboBox1"_s, u"语文"_s);
    type(u"ComboBox2"_s, u"初一"_s);
    type(u"ComboBox3"_s, u"1"_s);
    type(u"Edit4"_s, u"5"_s);
    click(u"Button2"_s);
    EXPECT_EQ(w<QLineEdit>(u"Edit2"_s)->text(), u"1"_s);
    type(u"ComboBox3"_s, u"2"_s);
    click(u"Button2"_s);
    EXPECT_EQ(w<QLineEdit>(u"Edit2"_s)->text(), u"2"_s);
    EXPECT_TRUE(fx.prompter.messages().empty());
    EXPECT_EQ(scalar(u"select 班 from 老师表 where 编号 = 2"_s).toInt(), 2);
    EXPECT_EQ(scalar(u"select 姓名 from 老师表 where 编号 = 1"_s).toString(), u"王芳"_s);
    // The list had no rows: each add shows at its end.
    ASSERT_EQ(list(u"ListView1"_s)->rowCount(), 2);
    EXPECT_EQ(cell(u"ListView1"_s, 1, 0), u"2"_s);
    EXPECT_EQ(cell(u"ListView1"_s, 1, 5), u"2"_s);

    db().exec(u"update 老师表 set 姓名 = '李静' where 姓名 = ''"_s);
    type(u"ComboBox3"_s, u"3"_s);
    click(u"Button2"_s);
    EXPECT_EQ(w<QLineEdit>(u"Edit2"_s)->text(), QString::number(rows + 1));
    EXPECT_EQ(count(u"select count(*) from 老师表"_s), rows + 1);
}

TEST_F(EditTeacherFormTest, AddsShowInTheListsRowsInTurnAndBadNumbersAreRefused)
{
    open();
    click(u"Button1"_s);
    QTableWidget* plan = list(u"ListView1"_s);
    ASSERT_EQ(plan->rowCount(), 100);
    type(u"ComboBox4"_s, u"新老师"_s);
    type(u"ComboBox1"_s, u"音乐"_s);
    type(u"ComboBox2"_s, u"初二"_s);
    type(u"ComboBox3"_s, u"3"_s);
    type(u"Edit4"_s, u"1"_s);
    click(u"Button2"_s);
    // The first add since "刷新" shows in the first row, the next in the second.
    EXPECT_EQ(cell(u"ListView1"_s, 0, 1), u"新老师"_s);
    EXPECT_EQ(cell(u"ListView1"_s, 0, 0), u"101"_s);
    EXPECT_EQ(plan->currentRow(), 0);
    type(u"ComboBox3"_s, u"4"_s);
    click(u"Button2"_s);
    EXPECT_EQ(cell(u"ListView1"_s, 1, 0), u"102"_s);
    EXPECT_EQ(plan->rowCount(), 100);

    struct Case {
        const char* name;
        QString box;
        QString text;
        QString why;
    } cases[] = {
        {"class beyond the grade", u"ComboBox3"_s, u"5"_s,
         texts::planClassOutOfRange.arg(u"5"_s).arg(4)},
        {"class not a number", u"ComboBox3"_s, u"三"_s,
         texts::planClassOutOfRange.arg(u"三"_s).arg(4)},
        {"code not a number", u"Edit4"_s, u"12a"_s, texts::planCodeNotNumber.arg(u"12a"_s)},
        {"partner beyond the grade", u"ComboBox12"_s, u"9"_s,
         texts::planPartnerOutOfRange.arg(u"9"_s).arg(4)},
    };
    const int before = count(u"select count(*) from 老师表 where 姓名 = '新老师'"_s);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        type(u"ComboBox3"_s, u"1"_s);
        type(u"Edit4"_s, u"1"_s);
        type(u"ComboBox12"_s, u"0"_s);
        type(c.box, c.text);
        fx.prompter.clear();
        click(u"Button2"_s);
        EXPECT_EQ(fx.texts(Message::Kind::Error),
                  std::vector<QString>{texts::planAddFailed.arg(u"新老师"_s) + u'\n' + c.why});
    }
    EXPECT_EQ(count(u"select count(*) from 老师表 where 姓名 = '新老师'"_s), before);

    // An empty weekly code is told whether help is on or not.
    fx.session->params().HelpHints = 0;
    fx.prompter.clear();
    type(u"Edit4"_s, QString());
    click(u"Button2"_s);
    EXPECT_EQ(fx.texts(Message::Kind::Help), std::vector<QString>{texts::planCodeEmpty});
}

TEST_F(EditTeacherFormTest, RefreshHidesRowsWithoutASubjectAndQueriesShowThem)
{
    db().exec(u"update 老师表 set 科目 = '', 姓名 = '' where 编号 = 5"_s);
    open();
    const int all = count(u"select count(*) from 老师表"_s);
    click(u"Button1"_s);
    EXPECT_EQ(list(u"ListView1"_s)->rowCount(), 99);

    click(u"RadioButton3"_s); // the whole plan by name, free rows first
    EXPECT_EQ(list(u"ListView1"_s)->rowCount(), all);
    EXPECT_EQ(cell(u"ListView1"_s, 0, 1), QString());
    EXPECT_EQ(cell(u"ListView1"_s, all - 1, 1).isEmpty(), false);

    struct Case {
        const char* name;
        QString box;
        QString text;
        QString where;
    } cases[] = {
        {"a subject", u"ComboBox1"_s, u"语文"_s, u"科目 = '语文'"_s},
        {"a grade", u"ComboBox2"_s, u"初二"_s, u"年级 = '初二'"_s},
        {"a class of the grade", u"ComboBox3"_s, u"3"_s, u"年级 = '初二' and 班 = 3"_s},
        {"a teacher", u"ComboBox4"_s, u"王芳"_s, u"姓名 = '王芳'"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.box, c.text);
        const int want = count(u"select count(*) from 老师表 where "_s + c.where);
        ASSERT_GT(want, 0);
        EXPECT_EQ(list(u"ListView1"_s)->rowCount(), want);
    }
    EXPECT_TRUE(fx.prompter.messages().empty());
}

TEST_F(EditTeacherFormTest, NameListsNeverRepeatAndEndWithAnEmptyEntry)
{
    // A second row of a teacher and a free row of the subject.
    db().exec(u"update 老师表 set 姓名 = '', 科目 = '语文' where 编号 = 150"_s);
    open();
    choose(u"ComboBox1"_s, u"语文"_s);
    QStringList want;
    Query q(db(), u"select 姓名 from 老师表 where 科目 = '语文' order by 编号"_s);
    q.open();
    for (q.first(); !q.eof(); q.next())
        if (!q.text(0).isEmpty() && !want.contains(q.text(0)))
            want << q.text(0);
    ASSERT_LT(want.size(), count(u"select count(*) from 老师表 where 科目 = '语文'"_s));
    want << QString();
    EXPECT_EQ(items(u"ComboBox4"_s), want);
    EXPECT_EQ(items(u"ComboBox11"_s), want);
    choose(u"ComboBox2"_s, u"初三"_s);
    EXPECT_EQ(items(u"ComboBox3"_s), (QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(items(u"ComboBox12"_s), items(u"ComboBox3"_s));
}

TEST_F(EditTeacherFormTest, AClickLoadsARowForModifyAndDeleteRemovesIt)
{
    fx.session->params().HelpHints = 0;
    open();
    clickRow(u"ListView1"_s, -1);
    EXPECT_EQ(fx.texts(Message::Kind::Help), std::vector<QString>{texts::pickAfterRefresh});

    click(u"Button1"_s);
    clickRow(u"ListView1"_s, 2);
    EXPECT_TRUE(w<QRadioButton>(u"RadioButton2"_s)->isChecked());
    EXPECT_EQ(w<QLineEdit>(u"Edit2"_s)->text(), cell(u"ListView1"_s, 2, 0));
    EXPECT_FALSE(w<QLineEdit>(u"Edit2"_s)->isEnabled());
    EXPECT_EQ(w<QComboBox>(u"ComboBox4"_s)->currentText(), cell(u"ListView1"_s, 2, 1));
    EXPECT_EQ(w<QLineEdit>(u"Edit4"_s)->text(), cell(u"ListView1"_s, 2, 6));
    const QString key = cell(u"ListView1"_s, 2, 0);

    fx.prompter.clear();
    type(u"ComboBox4"_s, QString());
    click(u"Button2"_s);
    EXPECT_EQ(fx.texts(Message::Kind::Error), std::vector<QString>{texts::planNameInvalid});

    type(u"ComboBox4"_s, u"O'Neil"_s); // a quote is a name like any other
    type(u"ComboBox11"_s, u"李静"_s);
    click(u"Button2"_s);
    EXPECT_EQ(scalar(u"select 姓名 from 老师表 where 编号 = "_s + key).toString(), u"O'Neil"_s);
    EXPECT_EQ(cell(u"ListView1"_s, 2, 1), u"O'Neil"_s);
    EXPECT_EQ(cell(u"ListView1"_s, 2, 7), u"李静"_s);
    // The boxes are emptied for the next one.
    EXPECT_EQ(w<QLineEdit>(u"Edit2"_s)->text(), QString());
    EXPECT_EQ(w<QLineEdit>(u"Edit4"_s)->text(), u"0"_s);
    EXPECT_EQ(w<QComboBox>(u"ComboBox3"_s)->currentText(), u"0"_s);

    clickRow(u"ListView1"_s, 2);
    click(u"Button3"_s);
    EXPECT_EQ(list(u"ListView1"_s)->rowCount(), 99);
    EXPECT_EQ(count(u"select count(*) from 老师表 where 编号 = "_s + key), 0);
    EXPECT_NE(cell(u"ListView1"_s, 2, 0), key);
}

TEST_F(EditTeacherFormTest, FailuresOfTheListsHaveTheirOwnBoxes)
{
    open();
    click(u"Button1"_s);
    clickRow(u"ListView1"_s, 2);
    const QString key = cell(u"ListView1"_s, 2, 0);
    db().exec(u"alter table 老师表 rename to 老师表旧"_s);
    db().exec(u"alter table 规则 rename to 规则旧"_s);
    fx.prompter.clear();

    click(u"Button3"_s);
    EXPECT_EQ(list(u"ListView1"_s)->rowCount(), 100) << "the row stays in the list";
    click(u"RadioButton3"_s);
    choose(u"ComboBox2"_s, u"初二"_s);
    click(u"Button1"_s);
    EXPECT_EQ(list(u"ListView1"_s)->rowCount(), 0);
    tabs()->setCurrentIndex(4);
    click(u"Button11"_s);
    EXPECT_EQ(fx.texts(Message::Kind::Error),
              (std::vector<QString>{texts::rowDeleteFailed.arg(key), texts::listRefreshFailed,
                                    texts::planQueryFailed, texts::listRefreshFailed,
                                    texts::listRefreshFailed}));
}

TEST_F(EditTeacherFormTest, GenerationNeedsTheRequestOfTheBasicInformationOnce)
{
    fx.session->params().HelpHints = 0;
    open(1);
    const int named = count(u"select count(*) from 老师表 where 姓名 <> ''"_s);
    click(u"Button8"_s);
    // Refused: the help box says what generation does, help on or not.
    EXPECT_EQ(fx.texts(Message::Kind::Help), std::vector<QString>{texts::planGenerateHelp});
    EXPECT_EQ(count(u"select count(*) from 老师表 where 姓名 <> ''"_s), named);

    fx.session->hints().PlanMode = 1;
    fx.prompter.clear();
    click(u"Button8"_s);
    EXPECT_TRUE(fx.prompter.messages().empty());
    EXPECT_EQ(fx.session->hints().PlanMode, 0);
    EXPECT_EQ(count(u"select count(*) from 老师表 where 姓名 <> ''"_s), 0);
    auto* grid = w<TableGrid>(u"DBGrid1"_s);
    EXPECT_EQ(grid->tableModel()->index(0, 1).data().toString(), QString());

    click(u"Button8"_s); // the request is used up
    EXPECT_EQ(fx.texts(Message::Kind::Help), std::vector<QString>{texts::planGenerateHelp});
}

TEST_F(EditTeacherFormTest, ToolsShowTheirBoxesAndMarkProgress)
{
    open(1);
    struct Case {
        QString button;
        std::vector<QString> help;
        std::optional<ProgressEntry> entry;
    } cases[] = {
        {u"Button4"_s, {texts::planCheckHelp}, ProgressEntry::AssignmentsCheck},
        {u"Button5"_s, {texts::planCompactHelp}, std::nullopt},
        {u"Button7"_s,
         {texts::planCompactHelp, texts::planNumberHelp},
         ProgressEntry::ClassNumbers},
        {u"Button6"_s,
         {texts::planCodesHelp, texts::planCodesWarningHelp},
         ProgressEntry::AssignmentInfo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        fx.prompter.clear();
        click(c.button);
        EXPECT_EQ(fx.texts(Message::Kind::Help), c.help);
        EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
        if (c.entry) {
            EXPECT_TRUE(fx.session->hints().isDone(*c.entry));
        }
    }

    // A class without its row: the check says so and the step is not passed.
    db().exec(u"update 老师表 set 科目 = '' where 编号 = 1"_s);
    fx.prompter.clear();
    click(u"Button4"_s);
    const auto errors = fx.texts(Message::Kind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].endsWith(u"  （科目）计划任课老师少安排"_s)) << errors[0].toStdString();
    EXPECT_EQ(fx.session->hints().visited[4], 1);
    EXPECT_EQ(fx.session->hints().passed[4], 0);
    EXPECT_EQ(fx.session->hints().ProblemFound, 1);
    // The grid shows the plan as stored.
    auto* grid = w<TableGrid>(u"DBGrid1"_s);
    EXPECT_EQ(grid->tableModel()->rowCount(), count(u"select count(*) from 老师表"_s));
    EXPECT_EQ(grid->tableModel()->index(0, 3).data().toString(), QString());
}

TEST_F(EditTeacherFormTest, RulesAreAddedEvenIntoAnEmptyTableAndFreeRowsHandedOut)
{
    db().exec(u"delete from 规则"_s);
    open(4);
    click(u"Button11"_s);
    EXPECT_EQ(list(u"ListView2"_s)->rowCount(), 0);
    ASSERT_TRUE(w<QRadioButton>(u"RadioButton10"_s)->isChecked());
    choose(u"ComboBox8"_s, u"数学"_s); // the teachers of the subject to choose from
    EXPECT_TRUE(items(u"ComboBox7"_s).contains(u"赵磊"_s));
    EXPECT_TRUE(items(u"ComboBox7"_s).last().isEmpty());
    choose(u"ComboBox7"_s, u"赵磊"_s);
    w<QCheckBox>(u"CheckBox2"_s)->setChecked(true);
    type(u"Edit5"_s, u"1,2,3"_s);
    type(u"Edit6"_s, u"5"_s);
    click(u"Button12"_s);
    ASSERT_EQ(list(u"ListView2"_s)->rowCount(), 1);
    EXPECT_EQ(cell(u"ListView2"_s, 0, 1), texts::ruleBinding);
    EXPECT_EQ(cell(u"ListView2"_s, 0, 2), u"赵磊"_s);
    EXPECT_EQ(cell(u"ListView2"_s, 0, 7), u"1-3"_s);
    EXPECT_EQ(scalar(u"select 时间（节） from 规则"_s).toInt(), 5);

    // A free row is handed out for "修改" rather than written.
    db().exec(u"insert into 规则 (姓名) values ('')"_s);
    const int freeKey = scalar(u"select max(编号) from 规则"_s).toInt();
    type(u"Edit5"_s, u"4"_s);
    click(u"Button12"_s);
    EXPECT_EQ(w<QLineEdit>(u"Edit1"_s)->text(), QString::number(freeKey));
    EXPECT_EQ(count(u"select count(*) from 规则 where 时间（天） = 4"_s), 0);
    click(u"RadioButton11"_s);
    click(u"Button12"_s);
    EXPECT_EQ(count(u"select count(*) from 规则 where 时间（天） = 4 and 编号 = "_s +
                    QString::number(freeKey)),
              1);
    EXPECT_EQ(list(u"ListView2"_s)->rowCount(), 2);
    EXPECT_TRUE(fx.prompter.messages().empty());
}

TEST_F(EditTeacherFormTest, RulesOutsideTheWeekAreRefusedAndQueriesAndDeletesWork)
{
    db().exec(u"delete from 规则"_s);
    db().exec(u"insert into 规则 (姓名, 科目, 年级, 班) values ('赵磊', '数学', '初一', 2), "
              u"('王芳', '语文', '初一', 1), ('李静', '语文', '初二', 2)"_s);
    open(4);
    click(u"Button11"_s);
    ASSERT_EQ(list(u"ListView2"_s)->rowCount(), 3);

    struct Case {
        QString box;
        QString text;
        QString message;
    } bad[] = {
        {u"Edit5"_s, u"6"_s, texts::ruleDaysInvalid.arg(u"6"_s).arg(5)},
        {u"Edit6"_s, u"0-3"_s, texts::rulePeriodsInvalid.arg(u"0-3"_s).arg(7)},
        {u"Edit3"_s, u"13"_s, texts::ruleSchoolClassInvalid.arg(u"13"_s).arg(12)},
    };
    for (const Case& c : bad) {
        SCOPED_TRACE(c.text.toStdString());
        type(u"Edit5"_s, {});
        type(u"Edit6"_s, {});
        type(u"Edit3"_s, {});
        type(u"ComboBox7"_s, u"钱"_s);
        type(c.box, c.text);
        fx.prompter.clear();
        click(u"Button12"_s);
        EXPECT_EQ(fx.texts(Message::Kind::Error), std::vector<QString>{c.message});
        EXPECT_EQ(count(u"select count(*) from 规则"_s), 3);
    }

    click(u"RadioButton12"_s); // every rule, by teacher
    EXPECT_EQ(list(u"ListView2"_s)->rowCount(), 3);
    choose(u"ComboBox8"_s, u"语文"_s);
    EXPECT_EQ(list(u"ListView2"_s)->rowCount(), 2);
    choose(u"ComboBox9"_s, u"初一"_s);
    EXPECT_EQ(list(u"ListView2"_s)->rowCount(), 2);
    choose(u"ComboBox10"_s, u"1"_s);
    ASSERT_EQ(list(u"ListView2"_s)->rowCount(), 1);
    EXPECT_EQ(cell(u"ListView2"_s, 0, 2), u"王芳"_s);
    choose(u"ComboBox7"_s, u"李静"_s);
    ASSERT_EQ(list(u"ListView2"_s)->rowCount(), 1);
    EXPECT_EQ(cell(u"ListView2"_s, 0, 4), u"初二"_s);

    // Deleting takes every selected rule.
    click(u"Button11"_s);
    QTableWidget* rules = list(u"ListView2"_s);
    rules->selectRow(0);
    rules->selectionModel()->select(rules->model()->index(2, 0),
                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    click(u"Button13"_s);
    ASSERT_EQ(rules->rowCount(), 1);
    EXPECT_EQ(cell(u"ListView2"_s, 0, 2), u"王芳"_s);
    EXPECT_EQ(count(u"select count(*) from 规则"_s), 1);
}

} // namespace
} // namespace corvex::test
