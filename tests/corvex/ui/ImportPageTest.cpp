// "采集信息", the imports tab of the teaching-assignments window, on its
// own in a plain window: the controls, imports through the file dialog.
#include "UiTestSupport.h"

#include "entry/ImportPage.h"
#include "store/Backups.h"
#include "store/TableModel.h"
#include "texts/EntryTexts.h"
#include "widgets/TableGrid.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

QString sample(const QString& name)
{
    return QDir(QStringLiteral(CORVEX_SAMPLES_DIR)).filePath(name);
}

class ImportPageTest : public ::testing::Test
{
protected:
    explicit ImportPageTest(TestDb::Content content = TestDb::Content::Seeded) : fx(content)
    {
        host.resize(900, 600);
        page = new ImportPage(*fx.session, &host);
        // Each path the page asks to open is recorded instead of opening the workbook, so tests
        // can see whether "打开外部数据" led to an opening and which file it was.
        page->setWorkbookOpener([this](const QString& path) { opened.push_back(path); });
        host.show();
        // pageShown is called by hand after show, as when the tab is entered, so the checks below
        // see the page in the state its tab gets on being shown.
        page->pageShown();
    }
    // Looks a control up by object name. A missing control fails the running test through
    // EXPECT_NE but still returns null, so a caller that dereferences the result asserts first, as
    // the captions loop does.
    template <typename T> T* control(const QString& name)
    {
        auto* c = page->findChild<T*>(name);
        EXPECT_NE(c, nullptr) << name.toStdString();
        return c;
    }
    void click(const QString& name) { control<QPushButton>(name)->click(); }
    // The names grid, DBGrid3; its model is what the names import refills.
    TableModel* names() { return control<TableGrid>(u"DBGrid3"_s)->tableModel(); }

    ProgramFixture fx;
    QWidget host;
    ImportPage* page = nullptr;
    // Paths handed to the workbook opener, in the order the page asked for them.
    std::vector<QString> opened;
};

TEST_F(ImportPageTest, HasTheTabsControlsWithTheirCaptions)
{
    // CheckBox1 sits among the buttons because QCheckBox derives from QAbstractButton, so one
    // lookup type covers every caption in the table.
    const std::pair<QString, QString> captions[] = {
        {u"SpeedButton41"_s, u"确  定"_s},       {u"SpeedButton42"_s, u"采集科目"_s},
        {u"SpeedButton43"_s, u"采集年级"_s},     {u"SpeedButton45"_s, u"采每周课时"_s},
        {u"SpeedButton44"_s, u"采集任课信息"_s}, {u"CheckBox1"_s, u"打开外部数据"_s},
    };
    for (const auto& [name, caption] : captions) {
        SCOPED_TRACE(name.toStdString());
        auto* b = control<QAbstractButton>(name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), caption);
    }
    EXPECT_EQ(control<QLabel>(u"Label3"_s)->text(),
              u"提示：数据格式是EXCEL表格，第一列是姓名，第二列是对应的科目。"_s);
    EXPECT_EQ(control<QLabel>(u"Label4"_s)->text(),
              u"提示：数据格式是EXCEL表格，采集之后查看是否正确。"_s);
    EXPECT_FALSE(control<QCheckBox>(u"CheckBox1"_s)->isChecked());
    EXPECT_EQ(names()->columnWidth(0), 2);
}

TEST_F(ImportPageTest, EachButtonImportsTheWorkbookChosenInTheDialog)
{
    struct Case {
        const char* button;
        QString file;
        QString caption;
        ProgressEntry entry;
    } cases[] = {
        {"SpeedButton42", u"subjects.xlsx"_s,
         texts::importDialogCaption.arg(texts::importSubjectsTitle), ProgressEntry::SubjectsImport},
        {"SpeedButton43", u"grades.xlsx"_s,
         texts::importDialogCaption.arg(texts::importGradesTitle), ProgressEntry::GradesImport},
        {"SpeedButton45", u"weekly-hours.xlsx"_s,
         texts::importDialogCaption.arg(texts::importHoursTitle), ProgressEntry::WeeklyHoursImport},
        {"SpeedButton44", u"assignments.xlsx"_s,
         texts::importDialogCaption.arg(texts::importAssignmentsTitle),
         ProgressEntry::AssignmentsImport},
    };
    // Each case clears the recorded messages and queues exactly one sample, so the file dialog
    // opened by the click answers with that workbook and one info box is expected per import.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        fx.prompter.clear();
        fx.files.queueFile(sample(c.file));
        click(QString::fromLatin1(c.button));
        // captions().back() is the caption of the dialog this click opened; captions from earlier
        // cases are not cleared.
        EXPECT_EQ(fx.files.captions().back(), c.caption);
        ASSERT_EQ(fx.prompter.messages().size(), 1u);
        EXPECT_EQ(fx.prompter.messages()[0].kind, Message::Kind::Info);
        EXPECT_EQ(fx.prompter.messages()[0].title, texts::importDoneTitle);
        // Each import that succeeds marks its own progress entry in the session's hints.
        EXPECT_TRUE(fx.session->hints().isDone(c.entry));
    }
    // After all four imports, one cell is checked from each table they fill: 科目节限, 科目 (grade name
    // and weekly hours) and 老师表.
    EXPECT_EQ(fieldValue(fx.session->db(), u"科目节限"_s, 10, u"科目"_s).toString(), u"体育"_s);
    EXPECT_EQ(fieldValue(fx.session->db(), u"科目"_s, 3, u"年级"_s).toString(), u"初三"_s);
    EXPECT_EQ(fieldValue(fx.session->db(), u"科目"_s, 1, u"周1"_s).toInt(), 104);
    EXPECT_EQ(fieldValue(fx.session->db(), u"老师表"_s, 1, u"姓名"_s).toString(), u"王芳"_s);
    EXPECT_TRUE(opened.empty()) << "\"打开外部数据\" is not ticked";
    // Four imports give four backups, one for each.
    EXPECT_EQ(listBackups(*fx.session).size(), 4u);
}

TEST_F(ImportPageTest, TheNamesImportFillsTheGridAndTheWorkbookOpensWhenAsked)
{
    ASSERT_EQ(names()->value(0, 0).toString(), u""_s);
    // A copy of the visited marks from before the import, compared at the end.
    const auto marks = fx.session->hints().visited;
    control<QCheckBox>(u"CheckBox1"_s)->click();
    fx.files.queueFile(sample(u"teacher-names.xlsx"_s));
    click(u"SpeedButton41"_s);
    EXPECT_EQ(names()->value(0, 0).toString(), u"王芳"_s) << "the grid shows the list again";
    EXPECT_EQ(names()->value(0, 1).toString(), u"语文"_s);
    // The report gets the count 41 twice, once for each placeholder, from the names sample.
    EXPECT_EQ(fx.prompter.texts(), std::vector<QString>{texts::importedNames.arg(41).arg(41)});
    EXPECT_EQ(opened, std::vector<QString>{sample(u"teacher-names.xlsx"_s)});
    EXPECT_EQ(fx.session->hints().visited, marks) << "the names mark nothing";
}

// No file is queued, so every dialog the buttons open comes back cancelled.
TEST_F(ImportPageTest, ACancelledDialogChangesNothing)
{
    control<QCheckBox>(u"CheckBox1"_s)->click();
    const QStringList before = dumpTables(fx.session->db());
    const auto marks = fx.session->hints().visited;
    for (const QString& button : {u"SpeedButton41"_s, u"SpeedButton42"_s, u"SpeedButton43"_s,
                                  u"SpeedButton44"_s, u"SpeedButton45"_s})
        click(button);
    // Five captions show that each of the five buttons did open the dialog before the cancel.
    EXPECT_EQ(fx.files.captions().size(), 5u);
    EXPECT_EQ(dumpTables(fx.session->db()), before);
    EXPECT_TRUE(fx.prompter.messages().empty());
    EXPECT_EQ(fx.session->hints().visited, marks) << "nothing is marked";
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(listBackups(*fx.session).empty());
}

TEST_F(ImportPageTest, AWrongWorkbookIsRefusedInAnErrorBox)
{
    control<QCheckBox>(u"CheckBox1"_s)->click();
    // Snapshot of every table, so the refused import can be shown to have written nothing.
    const QStringList before = dumpTables(fx.session->db());
    // The names workbook read as grades: names in column 1, and no "结束"
    // to count the last one's classes by.
    fx.files.queueFile(sample(u"teacher-names.xlsx"_s));
    click(u"SpeedButton43"_s);
    // The error quotes "教师姓名", the header the names workbook has where the grades import looks for
    // its data.
    EXPECT_EQ(fx.texts(Message::Kind::Error),
              std::vector<QString>{texts::importGradesNoEnd.arg(u"教师姓名"_s)});
    EXPECT_EQ(dumpTables(fx.session->db()), before);
    EXPECT_TRUE(opened.empty());
}

} // namespace
} // namespace corvex::test
