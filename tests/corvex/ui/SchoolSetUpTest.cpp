// The whole course of data entry through the windows, from a new database to
// a school that schedules: basic information, subjects, grades and their
// weekly codes, the plan's tools and names, fixed lessons, venue limits,
// then " 排  课". The school entered is the demo school; what the windows
// leave must be what the demo holds and what the command line's imports of
// the sample workbooks make of the same school.
#include "UiTestSupport.h"

#include "SampleWorkbooks.h"

#include "cli/CommandLine.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Table.h"
#include "store/TableModel.h"
#include "widgets/FormBase.h"
#include "widgets/TableGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

/// The rows of one table in a dump of every table.
QStringList section(const QStringList& dump, const QString& table)
{
    QStringList rows;
    bool inside = false;
    for (const QString& line : dump) {
        if (line.startsWith(u"== "_s)) {
            inside = line == u"== "_s + table;
            continue;
        }
        if (inside)
            rows << line;
    }
    return rows;
}

/// Every row of the plan, an empty value (NULL, '' or 0) as empty.
QStringList planValues(Database& db)
{
    QStringList rows;
    Table t(db, u"老师表"_s);
    const QStringList fields = db.columns(u"老师表"_s);
    for (t.first(); !t.eof(); t.next()) {
        QStringList row;
        for (const QString& f : fields) {
            const QString v = t.text(f);
            row << (v == u"0"_s ? QString() : v);
        }
        rows << row.join(u'|');
    }
    return rows;
}

/// The values of some columns of a table, row by row.
std::vector<QStringList> columns(Database& db, const QString& table, const QStringList& fields)
{
    std::vector<QStringList> rows;
    Table t(db, table);
    for (t.first(); !t.eof(); t.next()) {
        QStringList row;
        for (const QString& f : fields)
            row << t.text(f);
        rows.push_back(row);
    }
    return rows;
}

int runCli(const QStringList& args, QString* output = nullptr)
{
    QString out;
    QString err;
    QTextStream o(&out);
    QTextStream e(&err);
    const int status = runCommandLine(args, o, e, u"/nonexistent/"_s);
    o.flush();
    e.flush();
    if (output)
        *output = out + err;
    return status;
}

/// Drives the windows of a program started on a new database.
class SchoolSetUp
{
public:
    explicit SchoolSetUp(ProgramFixture& fx) : m_fx(fx) {}

    FormBase* open(const QString& button, const QString& form)
    {
        FormBase* f = m_fx.open(button, form);
        EXPECT_NE(f, nullptr) << form.toStdString();
        return f;
    }
    template <typename T> T* control(FormBase* form, const QString& name)
    {
        T* c = form->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    /// Types a value into the cell of a window's grid `DBGrid1`, by row
    /// (from 0) and field.
    void edit(FormBase* form, int row, const QString& field, const QString& text)
    {
        TableModel* model = control<TableGrid>(form, u"DBGrid1"_s)->tableModel();
        const int column = model->fieldIndex(field);
        ASSERT_GE(column, 0) << field.toStdString();
        while (model->rowCount() <= row)
            model->appendRow();
        ASSERT_TRUE(model->setData(model->index(row, column), text))
            << field.toStdString() << " " << text.toStdString();
    }
    /// Replaces the text of a line as an input method enters Chinese text.
    void enter(QLineEdit* edit, const QString& text)
    {
        edit->selectAll();
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(edit, &event);
    }
    /// Types a text into an editable box as the user does, then Enter.
    void type(QComboBox* box, const QString& text)
    {
        enter(box->lineEdit(), text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

private:
    ProgramFixture& m_fx;
};

TEST(SchoolSetUpTest, TheWindowsTakeANewDatabaseToAPlanThatSchedules)
{
    test::TestDb demoFile(TestDb::Content::Demo);
    const auto demo = demoFile.open();
    const QStringList expected = dumpTables(*demo);

    ProgramFixture fx(TestDb::Content::Seeded);
    Database& db = fx.session->db();
    SchoolSetUp ui(fx);

    // 信息表: five days of seven periods, double and combined lessons.
    FormBase* info = ui.open(u"BitBtn1"_s, u"InformationForm"_s);
    ui.control<QRadioButton>(info, u"RadioButton1"_s)->click();
    ui.type(ui.control<QComboBox>(info, u"ComboBox1"_s), u"7"_s);
    auto* combined = ui.control<QCheckBox>(info, u"CheckBox7"_s);
    ASSERT_FALSE(combined->isChecked());
    combined->click();
    fx.close(info);

    // 科目: each subject with its band, then "检  查".
    FormBase* subjects = ui.open(u"BitBtn4"_s, u"LimitForm"_s);
    const auto bands = columns(*demo, u"科目节限"_s, {u"科目"_s, u"课节上限"_s, u"课节下限"_s});
    int subjectCount = 0;
    for (const QStringList& band : bands) {
        if (band[0].isEmpty())
            break;
        ui.edit(subjects, subjectCount, u"科目"_s, band[0]);
        ui.edit(subjects, subjectCount, u"课节上限"_s, band[1]);
        ui.edit(subjects, subjectCount, u"课节下限"_s, band[2]);
        ++subjectCount;
    }
    ASSERT_EQ(subjectCount, 10);
    fx.prompter.clear();
    ui.control<QPushButton>(subjects, u"Button1"_s)->click();
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
    fx.close(subjects);

    // 年级表: the grades, their classes and weekly codes.
    FormBase* grades = ui.open(u"BitBtn9"_s, u"SubjectForm"_s);
    QStringList gradeFields = {u"年级"_s, u"班数"_s};
    for (int s = 1; s <= subjectCount; ++s)
        gradeFields << u"周%1"_s.arg(s);
    const auto gradeRows = columns(*demo, u"科目"_s, gradeFields);
    for (int g = 0; g < 3; ++g)
        for (int f = 0; f < gradeFields.size(); ++f)
            if (gradeRows[g][f] != u"0"_s)
                ui.edit(grades, g, gradeFields[f], gradeRows[g][f]);
    // A click into the window counts the classes again.
    QTest::mouseClick(ui.control<QLabel>(grades, u"Label1"_s), Qt::LeftButton);
    fx.close(grades);
    EXPECT_EQ(variantInteger(readSetting(db, Setting::ClassCount)), 12);

    // 信息表 again: "课表清空" lays the timetables out for the twelve
    // classes, and "生成任课计划" asks for the plan.
    info = ui.open(u"BitBtn1"_s, u"InformationForm"_s);
    EXPECT_EQ(fx.session->params().ClassCount, 12);
    ui.control<QCheckBox>(info, u"CheckBox3"_s)->click();
    auto* frame = ui.control<QGroupBox>(info, u"GroupBox4"_s);
    QTest::mouseClick(frame, Qt::LeftButton, {}, QPoint(frame->width() - 4, frame->height() - 4));
    ui.control<QCheckBox>(info, u"CheckBox5"_s)->click();
    ui.control<QPushButton>(info, u"Button1"_s)->click();
    EXPECT_FALSE(info->isVisible());
    EXPECT_EQ(fx.session->params().TimetableReset, 1);

    // 任课信息: "计划生成", a name for every row, "班级生成", "信息生成".
    FormBase* plan = ui.open(u"BitBtn2"_s, u"EditTeacherForm"_s);
    auto* tabs = ui.control<QTabWidget>(plan, u"PageControl1"_s);
    tabs->setCurrentIndex(1);
    fx.prompter.clear();
    ui.control<QPushButton>(plan, u"Button8"_s)->click();
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
    tabs->setCurrentIndex(2);
    ui.control<QRadioButton>(plan, u"RadioButton5"_s)->click(); // 全自动编辑
    auto* nameBox = ui.control<QComboBox>(plan, u"ComboBox6"_s);
    auto* confirm = ui.control<QPushButton>(plan, u"SpeedButton3"_s);
    const auto names = columns(*demo, u"老师表"_s, {u"姓名"_s});
    int named = 0;
    for (const QStringList& name : names) {
        if (name[0].isEmpty())
            break;
        ui.enter(nameBox->lineEdit(), name[0]);
        confirm->click();
        ++named;
    }
    ASSERT_EQ(named, 100);
    tabs->setCurrentIndex(1);
    fx.prompter.clear();
    for (const QString& tool : {u"Button7"_s, u"Button6"_s, u"Button4"_s})
        ui.control<QPushButton>(plan, tool)->click();
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
    // 体育 of 初一's first two classes is one combined lesson and two
    // ordinary ones a week: the two rows are modified in "编辑任课计划",
    // then "班级生成" numbers the partner class.
    tabs->setCurrentIndex(0);
    ui.control<QPushButton>(plan, u"Button1"_s)->click(); // 刷新
    auto* rows = ui.control<QTableWidget>(plan, u"ListView1"_s);
    const auto modify = [&](const QString& key, const QString& code, const QString& partner,
                            const QString& partnerClass) {
        int row = -1;
        for (int r = 0; r < rows->rowCount(); ++r)
            if (rows->item(r, 0) && rows->item(r, 0)->text() == key)
                row = r;
        ASSERT_GE(row, 0) << key.toStdString();
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualRect(rows->model()->index(row, 1)).center());
        ASSERT_EQ(ui.control<QLineEdit>(plan, u"Edit2"_s)->text(), key);
        ui.control<QLineEdit>(plan, u"Edit4"_s)->setText(code);
        ui.control<QComboBox>(plan, u"ComboBox11"_s)->setEditText(partner);
        ui.control<QComboBox>(plan, u"ComboBox12"_s)->setEditText(partnerClass);
        ui.control<QPushButton>(plan, u"Button2"_s)->click();
    };
    fx.prompter.clear();
    modify(u"29"_s, u"12"_s, u"吕晨"_s, u"2"_s);
    modify(u"30"_s, u"12"_s, QString(), u"0"_s);
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
    tabs->setCurrentIndex(1);
    ui.control<QPushButton>(plan, u"Button7"_s)->click();
    fx.close(plan);

    // 固定课: 班会 on Friday's last period for the whole school.
    FormBase* fixed = ui.open(u"BitBtn3"_s, u"OldForm"_s);
    ui.edit(fixed, 6, u"星期五"_s, u"班会"_s);
    auto* scope = ui.control<QComboBox>(fixed, u"ComboBox4"_s);
    ASSERT_GE(scope->findText(u"全校"_s), 0);
    if (scope->isEditable()) {
        ui.type(scope, u"全校"_s);
    } else {
        QTest::keyClick(scope, Qt::Key_Home);
        for (int i = 0; i < scope->count() && scope->currentText() != u"全校"_s; ++i)
            QTest::keyClick(scope, Qt::Key_Down);
    }
    ASSERT_EQ(scope->currentText(), u"全校"_s);
    ui.control<QPushButton>(fixed, u"Button3"_s)->click();
    fx.close(fixed);

    // 场地限制: no more than three classes at 体育 at once.
    FormBase* venues = ui.open(u"BitBtn10"_s, u"HomeForm"_s);
    const auto venue = columns(*demo, u"场地限制"_s, {u"科目"_s, u"最大数"_s, u"集中程度"_s})[0];
    ui.edit(venues, 0, u"科目"_s, venue[0]);
    ui.edit(venues, 0, u"最大数"_s, venue[1]);
    ui.edit(venues, 0, u"集中程度"_s, venue[2]);
    fx.close(venues);

    // What the windows left is the demo school, row by row.
    const QStringList entered = dumpTables(db);
    for (const QString& table :
         {u"科目节限"_s, u"科目"_s, u"教师姓名"_s, u"固定课"_s, u"场地限制"_s, u"课表"_s,
          u"大课表"_s, u"合班表"_s, u"合班"_s, u"大课"_s, u"规则"_s}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(section(entered, table), section(expected, table));
    }
    // The plan's tools write empty texts and zeros where the demo has
    // NULLs, which read alike.
    EXPECT_EQ(planValues(db), planValues(*demo));
    EXPECT_EQ(fx.session->params().DaysPerWeek, 5);
    EXPECT_EQ(fx.session->params().PeriodsPerDay, 7);
    EXPECT_EQ(fx.session->params().CombinedPlan, 1);

    // The command line's imports of the sample workbooks make the same
    // school (the imported plan goes class by class, the generated one
    // subject by subject).
    QTemporaryDir dir;
    const QString imported = dir.filePath(u"imported.db"_s);
    const auto sample = [](const QString& name) {
        return QDir(QStringLiteral(CORVEX_SAMPLES_DIR)).filePath(name);
    };
    QString said;
    ASSERT_EQ(runCli({u"--db"_s, imported, u"init"_s, u"import-subjects"_s,
                      sample(SampleWorkbooks::subjects()), u"import-grades"_s,
                      sample(SampleWorkbooks::grades()), u"import-hours"_s,
                      sample(SampleWorkbooks::weeklyHours()), u"import-assignments"_s,
                      sample(SampleWorkbooks::assignments()), u"import-names"_s,
                      sample(SampleWorkbooks::teacherNames())},
                     &said),
              0)
        << said.toStdString();
    {
        ConnectionParams params;
        params.databaseName = imported;
        Database other(params);
        EXPECT_EQ(columnTexts(db, u"科目节限"_s, u"科目"_s),
                  columnTexts(other, u"科目节限"_s, u"科目"_s));
        EXPECT_EQ(section(entered, u"科目"_s), section(dumpTables(other), u"科目"_s));
        EXPECT_EQ(planRows(db), planRows(other));
        QStringList ours = columnTexts(db, u"教师姓名"_s, u"姓名"_s);
        QStringList theirs = columnTexts(other, u"教师姓名"_s, u"姓名"_s);
        ours.sort();
        theirs.sort();
        EXPECT_EQ(ours, theirs);
    }

    // " 排  课" in the window schedules it as the command line schedules
    // the demo school.
    fx.prompter.clear();
    fx.button(u"BitBtn5"_s)->click();
    const QStringList scheduled = dumpTables(db);
    ASSERT_NE(section(scheduled, u"课表"_s), section(entered, u"课表"_s));
    const QString demoCopy = dir.filePath(u"demo.db"_s);
    ASSERT_TRUE(QFile::copy(demoFile.path(), demoCopy));
    ASSERT_EQ(runCli({u"--db"_s, demoCopy, u"schedule"_s}, &said), 0) << said.toStdString();
    ConnectionParams params;
    params.databaseName = demoCopy;
    Database cli(params);
    const QStringList byCommand = dumpTables(cli);
    for (const QString& table : {u"课表"_s, u"大课表"_s, u"合班表"_s, u"需补课"_s}) {
        SCOPED_TRACE(table.toStdString());
        EXPECT_EQ(section(scheduled, table), section(byCommand, table));
    }
}

} // namespace
} // namespace corvex::test
