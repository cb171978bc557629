// "固定课": the rows numbered on becoming active, the editor of one day and
// period, and "确定" writing the fixed lessons into the class timetable.
#include "UiTestSupport.h"

#include "common/TimetableLayout.h"
#include "entry/TOldForm.h"
#include "store/TableModel.h"
#include "texts/EntryTexts.h"
#include "widgets/TableGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

// Each test calls openForm itself. fx is a unique_ptr so that a prepare callback can change the
// demo database before the program and window start.
class OldFormTest : public ::testing::Test
{
protected:
    /// Starts the program on the demo school (five days of seven periods,
    /// three grades of four classes, 班会 on Friday's seventh period),
    /// changed by `prepare` first, and opens the window.
    void openForm(const std::function<void(Database&)>& prepare = {})
    {
        fx = prepare ? std::make_unique<ProgramFixture>(TestDb::Content::Demo, prepare)
                     : std::make_unique<ProgramFixture>();
        // The form is reached through the BitBtn3 button, and the window found is expected to be
        // named OldForm.
        form = static_cast<TOldForm*>(fx->open(u"BitBtn3"_s, u"OldForm"_s));
        ASSERT_NE(form, nullptr);
    }
    QComboBox* box(const QString& name)
    {
        auto* b = form->findChild<QComboBox*>(name);
        EXPECT_NE(b, nullptr) << name.toStdString();
        return b;
    }
    /// Picks an entry of a box from the keyboard, as the user does.
    void pick(const QString& name, const QString& text)
    {
        QComboBox* b = box(name);
        // findText is checked first, so a missing entry fails here instead of looping through the
        // box for nothing.
        ASSERT_GE(b->findText(text), 0) << text.toStdString();
        if (b->isEditable()) {
            b->lineEdit()->setText(text);
            QTest::keyClick(b->lineEdit(), Qt::Key_Return);
            return;
        }
        // Non-editable boxes are walked from Home with Down keys, at most count steps. This fires
        // the same signals a user's choice would, which setCurrentIndex alone need not do.
        QTest::keyClick(b, Qt::Key_Home);
        for (int i = 0; i < b->count() && b->currentText() != text; ++i)
            QTest::keyClick(b, Qt::Key_Down);
        ASSERT_EQ(b->currentText(), text);
    }
    /// Types a lesson into the lesson box and presses Enter.
    void typeLesson(const QString& text)
    {
        QLineEdit* edit = box(u"ComboBox3"_s)->lineEdit();
        edit->setText(text);
        QTest::keyClick(edit, Qt::Key_Return);
    }
    void confirm() { form->findChild<QPushButton*>(u"Button3"_s)->click(); }
    Database& db() { return fx->session->db(); }
    QString fixed(int row, const QString& day)
    {
        return fieldValue(db(), u"固定课"_s, row, day).toString();
    }
    /// The 课表 cell of class c, period p and day d (seven periods a day).
    QString cell(int c, int p, int d)
    {
        // RowOf maps class c and period p to a 课表 row with seven periods a day, and DayFieldName
        // picks the day's column. For example, cell(6, 7, 5) is class 6, seventh period, fifth
        // day.
        return fieldValue(db(), u"课表"_s, RowOf(c, p, 7), DayFieldName(d)).toString();
    }
    bool fixedLessonsDone() { return fx->session->hints().isDone(ProgressEntry::FixedLessons); }

    std::unique_ptr<ProgramFixture> fx;
    TOldForm* form = nullptr;
};

TEST_F(OldFormTest, RowsAreNumberedUpToThePeriodsOfADay)
{
    // Six periods a day: rows 7 and 8 of eight are left as they are; of
    // four rows, two are appended.
    struct Case {
        const char* name;
        int rows;
        int rowsAfter;
    } cases[] = {{"eight rows", 8, 8}, {"four rows", 4, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openForm([&c](Database& d) {
            // Sets the periods of a day to six before the program starts.
            setField(d, u"xinxi"_s, 2, u"乙"_s, 6);
            QSqlQuery q(d.handle());
            ASSERT_TRUE(q.exec(u"delete from 固定课"_s));
            for (int r = 1; r <= c.rows; ++r)
                ASSERT_TRUE(q.exec(u"insert into 固定课 (课节, 星期一) values (%1, '第%2行')"_s.arg(
                    QString::number(r == 7 ? 70 : 0), QString::number(r))));
        });
        EXPECT_EQ(columnTexts(db(), u"固定课"_s, u"星期一"_s).size(), c.rowsAfter);
        const QStringList periods = columnTexts(db(), u"固定课"_s, u"课节"_s);
        for (int p = 1; p <= 6; ++p)
            EXPECT_EQ(periods.value(p - 1), QString::number(p)) << p;
        if (c.rows == 8) {
            EXPECT_EQ(periods.value(6), u"70"_s);
            EXPECT_EQ(periods.value(7), u"0"_s);
            EXPECT_EQ(fixed(8, u"星期一"_s), u"第8行"_s);
        }
        EXPECT_EQ(fixed(2, u"星期一"_s), u"第2行"_s) << "contents stay";
        auto* grid = form->findChild<TableGrid*>(u"DBGrid1"_s);
        EXPECT_EQ(grid->tableModel()->rowCount(), c.rowsAfter);
        // The 固定课 grid shows its first two columns three wide.
        EXPECT_EQ(grid->tableModel()->columnWidth(0), 3);
        EXPECT_EQ(grid->tableModel()->columnWidth(1), 3);
        // The period box follows the six periods a day set above.
        EXPECT_EQ(box(u"ComboBox2"_s)->count(), 6);
    }
}

TEST_F(OldFormTest, OpensWithEmptyBoxesItsListsAndItsHelp)
{
    openForm();
    for (const QString& name :
         {u"ComboBox1"_s, u"ComboBox2"_s, u"ComboBox3"_s, u"ComboBox4"_s, u"ComboBox5"_s})
        EXPECT_EQ(box(name)->currentText(), QString()) << name.toStdString();
    // The day box always lists six days up to 星期六, though the demo school has five, while the
    // period box has the demo's seven.
    EXPECT_EQ(box(u"ComboBox1"_s)->count(), 6);
    EXPECT_EQ(box(u"ComboBox1"_s)->itemText(5), u"星期六"_s);
    EXPECT_EQ(box(u"ComboBox2"_s)->count(), 7);
    QStringList lessons;
    for (int i = 0; i < box(u"ComboBox3"_s)->count(); ++i)
        lessons << box(u"ComboBox3"_s)->itemText(i);
    // The lesson list starts with an empty entry, used later to clear a cell.
    EXPECT_EQ(lessons, (QStringList{QString(), u"班会"_s, u"卫生"_s, u"劳动"_s}));
    QStringList grades;
    for (int i = 0; i < box(u"ComboBox4"_s)->count(); ++i)
        grades << box(u"ComboBox4"_s)->itemText(i);
    EXPECT_EQ(grades, (QStringList{u"全校"_s, u"初一"_s, u"初二"_s, u"初三"_s}));
    // The class box fills only once a grade is picked.
    EXPECT_EQ(box(u"ComboBox5"_s)->count(), 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(form->findChild<QLabel*>(u"Label%1"_s.arg(i + 1))->text(),
                  texts::fixedLessonsHelpLines[i]);
    EXPECT_EQ(fx->texts(Message::Kind::Help),
              std::vector<QString>{texts::fixedLessonsActivationHelp});

    // Clearing first leaves only what closing the window adds.
    fx->prompter.clear();
    fx->close(form);
    EXPECT_EQ(fx->texts(Message::Kind::Help), std::vector<QString>{texts::fixedLessonsClosingHelp});
    EXPECT_EQ(fx->session->hints().windowStep(), WindowStepCode::LeftFixedLessons);
}

TEST_F(OldFormTest, ALessonGoesIntoTheChosenDayAndPeriod)
{
    openForm();
    pick(u"ComboBox1"_s, u"星期三"_s);
    pick(u"ComboBox2"_s, u"2"_s);
    pick(u"ComboBox3"_s, u"卫生"_s);
    // With day and period chosen, picking a lesson writes it straight into 固定课 at row = period and
    // column = day, and the grid shows it.
    EXPECT_EQ(fixed(2, u"星期三"_s), u"卫生"_s);
    EXPECT_EQ(box(u"ComboBox3"_s)->currentText(), QString()) << "the lesson box is emptied";
    auto* grid = form->findChild<TableGrid*>(u"DBGrid1"_s);
    TableModel* model = grid->tableModel();
    EXPECT_EQ(model->index(1, model->fieldIndex(u"星期三"_s)).data().toString(), u"卫生"_s);

    // Any text may be typed in; the empty entry clears the cell.
    pick(u"ComboBox2"_s, u"1"_s);
    typeLesson(u" 升旗 "_s);
    // Typed text is kept with its spaces at this step. Trimming happens only on confirm, as the
    // class test shows.
    EXPECT_EQ(fixed(1, u"星期三"_s), u" 升旗 "_s);
    pick(u"ComboBox2"_s, u"2"_s);
    box(u"ComboBox3"_s)->setCurrentIndex(0);
    // setCurrentIndex does not emit textActivated, which Qt sends only for user choices, so the
    // signal is emitted by hand to act as picking the empty entry.
    Q_EMIT box(u"ComboBox3"_s)->textActivated(QString()); // the list's empty entry
    EXPECT_EQ(fixed(2, u"星期三"_s), QString());
    EXPECT_TRUE(fx->texts(Message::Kind::Error).empty());
}

TEST_F(OldFormTest, ALessonWithoutItsDayAndPeriodIsRefusedOnce)
{
    openForm();
    const QStringList before = dumpTables(db());
    fx->prompter.clear();
    pick(u"ComboBox3"_s, u"班会"_s);
    // Each refused attempt shows the error once. A day alone without a period is still refused.
    EXPECT_EQ(fx->texts(Message::Kind::Error), std::vector<QString>{texts::fixedLessonsChooseSlot});
    pick(u"ComboBox1"_s, u"星期一"_s);
    fx->prompter.clear();
    typeLesson(u"升旗"_s);
    EXPECT_EQ(fx->texts(Message::Kind::Error), std::vector<QString>{texts::fixedLessonsChooseSlot});
    EXPECT_EQ(dumpTables(db()), before);
}

TEST_F(OldFormTest, WritingForOneClassOfAGradeChangesOnlyThatClass)
{
    openForm();
    pick(u"ComboBox1"_s, u"星期一"_s);
    pick(u"ComboBox2"_s, u"1"_s);
    typeLesson(u"  升旗 "_s);
    // The snapshot is taken after the lesson is kept in 固定课 but before confirm touches 课表.
    const QStringList before = columnTexts(db(), u"课表"_s, u"星期一"_s);

    pick(u"ComboBox4"_s, u"初二"_s);
    QStringList classes;
    for (int i = 0; i < box(u"ComboBox5"_s)->count(); ++i)
        classes << box(u"ComboBox5"_s)->itemText(i);
    // A grade's class box starts with an empty entry, then its class numbers.
    EXPECT_EQ(classes, (QStringList{QString(), u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    pick(u"ComboBox5"_s, u"2"_s);
    ASSERT_FALSE(fixedLessonsDone());
    confirm();

    // 初二 follows the four classes of 初一: its class 2 is class 6.
    const QStringList after = columnTexts(db(), u"课表"_s, u"星期一"_s);
    ASSERT_EQ(after.size(), before.size());
    for (int row = 1; row <= after.size(); ++row) {
        // Class 2 of 初二 is class 4 + 2 = 6, so only class 6's Monday first period changes.
        const bool written = row == RowOf(6, 1, 7);
        EXPECT_EQ(after[row - 1], written ? u"升旗"_s : before[row - 1]) << row;
    }
    // Confirm leaves other 课表 cells alone, such as the demo's 班会 of class 6 on Friday's seventh
    // period.
    EXPECT_EQ(cell(6, 7, 5), u"班会"_s);
    EXPECT_EQ(fixed(1, u"星期一"_s), u"升旗"_s) << "trimmed where it is kept too";
    EXPECT_TRUE(fixedLessonsDone());
    EXPECT_TRUE(fx->texts(Message::Kind::Error).empty());
}

TEST_F(OldFormTest, WritingForTheWholeSchoolOrAWholeGrade)
{
    // The prepare callback puts 劳动 into period 3, Tuesday, before the program starts, so confirm
    // has something to write.
    openForm([](Database& d) { setField(d, u"固定课"_s, 3, u"星期二"_s, u"劳动"_s); });
    pick(u"ComboBox4"_s, u"初三"_s);
    confirm();
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(cell(c, 3, 2), c >= 9 ? u"劳动"_s : QString()) << c;

    pick(u"ComboBox4"_s, u"全校"_s);
    // 全校 lists no classes, and its confirm writes all twelve.
    EXPECT_EQ(box(u"ComboBox5"_s)->count(), 0);
    confirm();
    for (int c = 1; c <= 12; ++c)
        EXPECT_EQ(cell(c, 3, 2), u"劳动"_s) << c;
}

TEST_F(OldFormTest, ConfirmingWithoutAGradeChangesNothing)
{
    openForm();
    const QStringList before = dumpTables(db());
    fx->prompter.clear();
    confirm();
    EXPECT_EQ(fx->texts(Message::Kind::Error),
              std::vector<QString>{texts::fixedLessonsChooseGrade});
    EXPECT_EQ(dumpTables(db()), before);
    EXPECT_FALSE(fixedLessonsDone());
}

TEST_F(OldFormTest, AGradeOrClassGoneSinceItWasChosenIsRefused)
{
    openForm();
    pick(u"ComboBox4"_s, u"初三"_s);
    pick(u"ComboBox5"_s, u"4"_s);
    const QStringList before = dumpTables(db());
    // Another window removes classes meanwhile.
    setField(db(), u"科目"_s, 3, u"班数"_s, 3);
    fx->prompter.clear();
    confirm();
    EXPECT_EQ(fx->texts(Message::Kind::Error),
              std::vector<QString>{texts::fixedLessonsClassMissing.arg(u"初三"_s, u"4"_s)});
    // Renaming the grade makes 初三 itself disappear, which gives a different error.
    setField(db(), u"科目"_s, 3, u"年级"_s, u"高一"_s);
    fx->prompter.clear();
    confirm();
    EXPECT_EQ(fx->texts(Message::Kind::Error),
              std::vector<QString>{texts::fixedLessonsGradeMissing.arg(u"初三"_s)});
    setField(db(), u"科目"_s, 3, u"年级"_s, u"初三"_s);
    setField(db(), u"科目"_s, 3, u"班数"_s, 4);
    // The grade and count are restored before comparing, so equal tables show that neither refused
    // confirm wrote anything.
    EXPECT_EQ(dumpTables(db()), before);
    EXPECT_FALSE(fixedLessonsDone());
}

} // namespace
} // namespace corvex::test
