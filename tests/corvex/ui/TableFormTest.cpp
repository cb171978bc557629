// "课表": the check and supplement buttons, the spreadsheet exports, the
// print preview, the help boxes and window step, and manual placement
// driven through the tab's grid of buttons.
#include "UiTestSupport.h"

#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "entry/FixedLessons.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableData.h"
#include "store/Table.h"
#include "texts/ViewTexts.h"
#include "views/ManualPlacement.h"
#include "views/MissingLessons.h"
#include "views/TTableForm.h"
#include "views/TeacherTimetables.h"
#include "views/TimetableCheck.h"
#include "widgets/TableGrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

// cell() and teacherCell() use this value to find rows. It only holds while the school keeps seven
// periods a day.
constexpr int kPeriods = 7; // the demo school's day

/// A cell of the week: class, period, day.
struct At {
    // The class, period and day each count from 1. removeLesson takes them in the order class,
    // day, period, unlike the order here.
    int c = 0;
    int p = 0;
    int d = 0;
};

/// Runs `work` on a session of its own over the program's database file,
/// before the program starts.
void withSession(Database& db, const std::function<void(Session&)>& work)
{
    // The setup's own messages go to this prompter and not to the fixture's, so tests start with
    // an empty prompter.
    RecordingPrompter quiet;
    ConnectionParams params;
    params.databaseName = db.filePath();
    // The program folder is the database file's directory with a trailing slash.
    Session session(params, quiet, QFileInfo(db.filePath()).path() + u'/');
    work(session);
}

/// The demo school as the buttons leave it: scheduled, adjusted, checked,
/// with its teacher timetables built.
void scheduleDemo(Session& s)
{
    // The steps run in the order the main window's buttons would take them. Teacher names are
    // generated before the teacher timetables are built from them.
    resetTimetable(s, ResetMode::Timetable);
    writeFixedLessons(s);
    schedule(s);
    adjustTeacherClashes(s);
    adjustTeacherClashes(s);
    adjustVenueClashes(s);
    checkTimetable(s);
    generateTeacherNames(s);
    buildTeacherTimetables(s);
}

/// The first cell of class c holding `lesson` that is neither part of a
/// double nor of a combined-class lesson.
std::optional<At> findOrdinary(Session& s, int c, const QString& lesson)
{
    // The day loop is the outer one, so the first match comes in day order and then in period
    // order. For example, with 语文 王芳 as a double at day 1, periods 2 and 3, and alone at day 2,
    // period 1, the result is {c, 1, 2}.
    TimetableData data(s.db(), s.params(), TimetableData::Grids);
    for (int d = 1; d <= s.params().DaysPerWeek; ++d)
        for (int p = 1; p <= s.params().PeriodsPerDay; ++p)
            if (const QString* cell = data.timetable.at(c, p, d); cell && *cell == lesson &&
                                                                  data.doubles.isFree(c, p, d) &&
                                                                  data.combined.isFree(c, p, d))
                return At{c, p, d};
    // No match leaves the optional empty, and callers assert on it.
    return std::nullopt;
}

// Each test calls start, optionally with its own changes, and then open. All other helpers need
// both.
class TableFormTest : public ::testing::Test
{
protected:
    /// Starts the program on the scheduled demo school, `prepare` run on it
    /// first.
    void start(const std::function<void(Session&)>& prepare = {})
    {
        // `prepare` is held by reference, so it must be used before start returns.
        fx = std::make_unique<ProgramFixture>(TestDb::Content::Demo, [&prepare](Database& db) {
            withSession(db, [&prepare](Session& s) {
                scheduleDemo(s);
                if (prepare)
                    prepare(s);
            });
        });
    }
    void open()
    {
        // BitBtn11 is the main window's button for the timetable window.
        form = static_cast<TTableForm*>(fx->open(u"BitBtn11"_s, u"TableForm"_s));
        ASSERT_NE(form, nullptr);
    }
    template <typename T> T* find(const QString& name) const
    {
        T* child = form->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // QAbstractButton covers push buttons, check boxes and radio buttons alike.
    void click(const QString& name) { find<QAbstractButton>(name)->click(); }
    // The name is "SpeedButton", then the day, then the period: day 7, period 10 is
    // "SpeedButton710". A missing cell button comes back null without a recorded failure.
    QPushButton* cellButton(int d, int p) const
    {
        return form->findChild<QPushButton*>(u"SpeedButton%1%2"_s.arg(d).arg(p));
    }
    void showTab(int index) { find<QTabWidget>(u"PageControl1"_s)->setCurrentIndex(index); }
    Database& db() { return fx->session->db(); }
    QString cell(At at)
    {
        // RowOf maps class and period to a row of 课表 counted from 1, and DayFieldName maps the day
        // to its column.
        return fieldValue(db(), u"课表"_s, RowOf(at.c, at.p, kPeriods), DayFieldName(at.d))
            .toString();
    }
    /// The lesson teacher block `t` shows at period p, day d.
    QString teacherCell(int t, int p, int d)
    {
        return fieldValue(db(), u"老师课表"_s, TeacherRowOf(t, p, kPeriods), DayFieldName(d))
            .toString();
    }
    std::vector<QString> boxes(Message::Kind kind) const { return fx->texts(kind); }

    std::unique_ptr<ProgramFixture> fx;
    TTableForm* form = nullptr;
};

TEST_F(TableFormTest, ManualPlacementIsInFrontAtFirstAndClosingLeavesTheTimetableStep)
{
    start();
    open();
    auto* pages = find<QTabWidget>(u"PageControl1"_s);
    // Index 0 is the timetable grid and index 1 is manual placement. Opening selects index 1.
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(pages->tabText(0), u"课表"_s);
    EXPECT_EQ(pages->tabText(1), u"手动排课"_s);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(form->windowTitle(), u"课表"_s);
    EXPECT_EQ(fx->session->hints().windowStep(), WindowStepCode::InTimetable);
    // Help is on in the demo school: the three boxes of the window.
    EXPECT_EQ(boxes(Message::Kind::Help),
              std::vector<QString>(texts::timetableActivationHelp.begin(),
                                   texts::timetableActivationHelp.end()));
    fx->prompter.clear();
    fx->close(form);
    // Closing moves the window step on and gives one closing help box.
    EXPECT_EQ(fx->session->hints().windowStep(), WindowStepCode::LeftTimetable);
    EXPECT_EQ(boxes(Message::Kind::Help), std::vector<QString>{texts::timetableClosingHelp});
    // The hidden buttons are never the user's.
    for (const QString& hidden :
         {u"SpeedButton5"_s, u"SpeedButton7"_s, u"SpeedButton9"_s, u"SpeedButton3"_s})
        EXPECT_TRUE(find<QPushButton>(hidden)->isHidden()) << hidden.toStdString();
}

TEST_F(TableFormTest, TheTimetableTabFreesTheFirstMissingLessonAndClearsTheExportOptions)
{
    start([](Session& s) {
        Transaction tx(s.db());
        // The two rows go in within one transaction, before the program starts.
        writeMissingLessons(s.db(), {{u"王芳"_s, u"语文"_s, 1, u"初一"_s, 1, 0},
                                     {u"赵磊"_s, u"数学"_s, 1, u"初一"_s, 1, 0}});
        tx.commit();
    });
    open();
    showTab(1);
    // The export box sits on tab 0, but it can be ticked while tab 1 is in front.
    find<QCheckBox>(u"CheckBox3"_s)->click();
    showTab(0);
    // The prompter is cleared before the tab switches, so the help boxes checked below come from
    // showing tab 0 again.
    fx->prompter.clear();
    showTab(1);
    showTab(0);
    // Showing the tab blanks only the first missing lesson's name. Its subject and the second row
    // stay.
    EXPECT_EQ(fieldValue(db(), u"需补课"_s, 1, u"姓名"_s).toString(), QString());
    EXPECT_EQ(fieldValue(db(), u"需补课"_s, 1, u"科目"_s).toString(), u"语文"_s);
    EXPECT_EQ(fieldValue(db(), u"需补课"_s, 2, u"姓名"_s).toString(), u"赵磊"_s);
    auto* missing = find<TableGrid>(u"DBGrid2"_s)->tableModel();
    // The DBGrid2 grid over 需补课 shows 姓名 in column 1. The grid is refreshed, not just the table.
    EXPECT_EQ(missing->index(0, 1).data().toString(), QString());
    EXPECT_EQ(missing->index(1, 1).data().toString(), u"赵磊"_s);
    EXPECT_FALSE(find<QCheckBox>(u"CheckBox3"_s)->isChecked());
    EXPECT_FALSE(find<QCheckBox>(u"CheckBox1"_s)->isChecked());
    EXPECT_EQ(find<QComboBox>(u"ComboBox1"_s)->currentText(), QString());
    EXPECT_EQ(boxes(Message::Kind::Help),
              std::vector<QString>(texts::timetableActivationHelp.begin(),
                                   texts::timetableActivationHelp.end()));
    // The grid of 课表: its display widths, 星期日 only in a seven-day week.
    auto* grid = find<TableGrid>(u"DBGrid1"_s);
    EXPECT_EQ(grid->tableModel()->columnWidth(2), 5);
    EXPECT_EQ(grid->tableModel()->columnWidth(3), 12);
    // Column 9 is 星期日, which is hidden in a five-day week. Compare the seven-day test at the end.
    EXPECT_TRUE(grid->isColumnHidden(9));
}

TEST_F(TableFormTest, CheckRecordsAMissingLessonAndSupplementPlacesIt)
{
    // One of the two 历史 lessons of class 1 taken out: days without 历史
    // have room for it.
    const QString lesson = u"历史 于洁"_s;
    start([&lesson](Session& s) {
        const auto at = findOrdinary(s, 1, lesson);
        ASSERT_TRUE(at.has_value());
        // The removed lesson leaves the class one 历史 short, and the check must record that.
        removeLesson(s, at->c, at->d, at->p);
    });
    ASSERT_FALSE(lesson.isEmpty());
    open();
    showTab(0);
    // Button1 is the check and Button2 is the supplement.
    click(u"Button1"_s);
    auto* missing = find<TableGrid>(u"DBGrid2"_s)->tableModel();
    // The cell text is split into teacher and subject, to match the grid's columns 1 and 2.
    const QString teacher = TimetableCell::teacherOf(lesson);
    const QString subject = TimetableCell::subjectOf(lesson);
    bool recorded = false;
    for (int r = 0; r < missing->rowCount(); ++r)
        recorded = recorded || (missing->index(r, 1).data().toString() == teacher &&
                                missing->index(r, 2).data().toString() == subject &&
                                missing->index(r, 3).data().toInt() == 1);
    EXPECT_TRUE(recorded) << "the grid shows what the check wrote";

    // This counts class 1's cells that hold the lesson over the five days of the demo week.
    const auto placedCount = [this, &lesson] {
        int n = 0;
        for (int p = 1; p <= kPeriods; ++p)
            for (int d = 1; d <= 5; ++d)
                n += cell({1, p, d}) == lesson ? 1 : 0;
        return n;
    };
    const int before = placedCount();
    click(u"Button2"_s);
    EXPECT_EQ(placedCount(), before + 1);
    // The placed lesson blanks the name in its row of 需补课, in the table and in the grid.
    EXPECT_EQ(fieldValue(db(), u"需补课"_s, 1, u"姓名"_s).toString(), QString());
    // Placing the lesson changes the class timetables only, so the teacher-timetable flag is left
    // at 2.
    EXPECT_EQ(fieldValue(db(), u"xinxi"_s, 1, u"丙"_s).toInt(), 2) << "teacher timetables stale";
    EXPECT_EQ(missing->index(0, 1).data().toString(), QString());
}

TEST_F(TableFormTest, ExportsGoIntoTheChosenWorkbookAndOfferToOpenIt)
{
    // Each case pairs a button (class layout or master layout) with the state of the export box,
    // whether the file dialog gives a file, and the answer to "open it?".
    struct Case {
        const char* name;
        QString button;
        bool ticked;
        bool chooseFile;
        bool openIt;
    } cases[] = {
        {"class layout, opened", u"SpeedButton4"_s, true, true, true},
        {"class layout, not opened", u"SpeedButton4"_s, true, true, false},
        {"master layout, opened", u"Button3"_s, true, true, true},
        {"the dialog cancelled", u"Button3"_s, true, false, false},
        {"the export box not ticked", u"SpeedButton4"_s, false, true, true},
    };
    start();
    open();
    showTab(0);
    QTemporaryDir dir;
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fx->prompter.clear();
        fx->urls.opened.clear();
        // The path has no suffix. The export adds ".xlsx", and the checks below look for that
        // file.
        const QString file = dir.filePath(u"课表%1"_s.arg(++n)); // the suffix is added
        const bool written = c.ticked && c.chooseFile;
        // The file and the answer are queued before the click, because the dialog and the question
        // come during it.
        if (c.chooseFile)
            fx->files.queueFile(file);
        if (written)
            fx->prompter.queueAnswer(c.openIt);
        // The box is toggled only when its state differs from the case, since state carries over
        // from the previous case.
        if (find<QCheckBox>(u"CheckBox3"_s)->isChecked() != c.ticked)
            find<QCheckBox>(u"CheckBox3"_s)->click();
        // The count of dialog captions is taken before the click, so each case checks only its own
        // dialog.
        const std::size_t asked = fx->files.captions().size();
        click(c.button);

        EXPECT_EQ(QFileInfo::exists(file + u".xlsx"_s), written);
        // The file dialog is shown only when the export box is ticked.
        ASSERT_EQ(fx->files.captions().size(), asked + (c.ticked ? 1 : 0));
        if (c.ticked) {
            EXPECT_EQ(fx->files.captions().back(), c.button == u"Button3"_s
                                                       ? texts::exportMasterDialog
                                                       : texts::exportClassDialog);
        }
        EXPECT_EQ(fx->texts(Message::Kind::Question).size(), written ? 1u : 0u);
        // Opening goes through the fixture's URL opener with a file URL, so no program is really
        // started.
        const std::vector<QString> opened =
            written && c.openIt
                ? std::vector<QString>{QUrl::fromLocalFile(file + u".xlsx"_s).toString()}
                : std::vector<QString>{};
        EXPECT_EQ(fx->urls.opened, opened);
        // The queued file was never taken, so reading it back also empties the queue for the next
        // case.
        if (!c.ticked && c.chooseFile) {
            EXPECT_EQ(fx->files.openFile({}, {}), file) << "the dialog was never opened";
        }
    }
}

TEST_F(TableFormTest, ClassesAPageComeFromTheExportGroup)
{
    start();
    open();
    showTab(0);
    auto* box = find<QComboBox>(u"ComboBox1"_s);
    // Ticking the export box fills the box with six choices and a default of 3.
    find<QCheckBox>(u"CheckBox3"_s)->click();
    EXPECT_EQ(box->currentText(), u"3"_s);
    EXPECT_EQ(box->count(), 6);
    box->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the signal is sent by hand as a user's pick
    // would send it. Index 1 gives 2 classes a page.
    Q_EMIT box->activated(1);
    EXPECT_EQ(form->model().classesPerPage(), 2);

    fx->prompter.clear();
    // A non-numeric entry is refused with an error naming 255 and the text. Both the model's value
    // and the box's text go back to 2.
    box->lineEdit()->setText(u"十"_s);
    Q_EMIT box->lineEdit()->editingFinished();
    EXPECT_EQ(boxes(Message::Kind::Error),
              std::vector<QString>{texts::classesPerPageInvalid.arg(255).arg(u"十"_s)});
    EXPECT_EQ(form->model().classesPerPage(), 2);
    EXPECT_EQ(box->currentText(), u"2"_s);
}

TEST_F(TableFormTest, PrintButtonsOpenAPreviewOfTheirTimetables)
{
    start();
    open();
    showTab(0);
    const std::pair<QString, QString> buttons[] = {{u"Button4"_s, texts::printClassTitle},
                                                   {u"Button5"_s, texts::printMasterTitle}};
    for (const auto& [button, printout] : buttons) {
        SCOPED_TRACE(button.toStdString());
        QString title;
        QPageLayout::Orientation orientation = QPageLayout::Portrait;
        // A zero-delay timer runs inside the preview dialog's modal loop, once the click has
        // opened it. It reads the title and orientation and then rejects the dialog so the click
        // returns. If no dialog is up, `title` stays empty and the check fails.
        QTimer::singleShot(0, form, [&title, &orientation] {
            auto* dialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            title = dialog->windowTitle();
            orientation = dialog->printer()->pageLayout().orientation();
            dialog->reject();
        });
        click(button);
        EXPECT_EQ(title, texts::printPreviewTitle.arg(printout));
        // The master layout prints landscape and the class layout portrait.
        EXPECT_EQ(orientation,
                  button == u"Button5"_s ? QPageLayout::Landscape : QPageLayout::Portrait);
    }
    EXPECT_TRUE(boxes(Message::Kind::Error).empty());
}

TEST_F(TableFormTest, NothingToPrintIsSaidInsteadOfAnEmptyPreview)
{
    start([](Session& s) {
        // reloadParams makes the session see the class count of 0 that was just written.
        writeSetting(s.db(), Setting::ClassCount, 0);
        s.reloadParams();
    });
    open();
    showTab(0);
    fx->prompter.clear();
    bool previewed = false;
    // The timer closes any modal window, so `previewed` stays false only if no preview was opened.
    QTimer::singleShot(0, form, [&previewed] {
        if (auto* dialog = QApplication::activeModalWidget()) {
            previewed = true;
            dialog->close();
        }
    });
    click(u"Button4"_s);
    EXPECT_FALSE(previewed);
    EXPECT_EQ(boxes(Message::Kind::Info), std::vector<QString>{texts::printNoClasses});
}

// ---- manual placement through the grid of buttons

TEST_F(TableFormTest, PlacingFromTheGridWritesBothTablesAndMarksTheCell)
{
    At at;
    start([&at](Session& s) {
        // The first assignment is 王芳's 语文 in class 1: one of its
        // ordinary lessons is taken out, so the cell and the teacher are free.
        const auto found = findOrdinary(s, 1, u"语文 王芳"_s);
        ASSERT_TRUE(found.has_value());
        at = *found;
        // Removing the lesson frees both the class cell and 王芳 at that time, so placing there is
        // allowed.
        removeLesson(s, at.c, at.d, at.p);
    });
    open();
    const QString placedBefore = find<QLabel>(u"Label21"_s)->text();
    // Label23 names the current assignment's class. Label20 and Label22 give its lesson count and
    // its combined lessons.
    EXPECT_TRUE(find<QLabel>(u"Label23"_s)->text().contains(u"初一1班"_s));
    EXPECT_EQ(find<QLabel>(u"Label20"_s)->text(), u"应排6节课"_s);
    EXPECT_EQ(find<QLabel>(u"Label22"_s)->text(), u"其中1节大课"_s);
    // RadioButton2 is the placing mode. RadioButton1 deletes, RadioButton6 places fixed activities
    // and RadioButton5 views.
    click(u"RadioButton2"_s);
    QPushButton* button = cellButton(at.d, at.p);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QString());
    button->click();

    EXPECT_EQ(cell(at), u"语文 王芳"_s);
    // 王芳 is teacher block 1, and her table holds the class and the subject.
    EXPECT_EQ(teacherCell(1, at.p, at.d), u"初一1 语文"_s);
    EXPECT_EQ(button->text(), u"语文\n王芳"_s);
    EXPECT_TRUE(button->styleSheet().contains(u"#006400"_s)) << "green";
    // The count is back to the six that Label20 asks for.
    EXPECT_EQ(find<QLabel>(u"Label21"_s)->text(), u"已排6节课"_s);
    EXPECT_NE(placedBefore, find<QLabel>(u"Label21"_s)->text());
    EXPECT_TRUE(boxes(Message::Kind::Info).empty());
    // The teacher timetables show the block of the current teacher.
    auto* teachers = find<TableGrid>(u"DBGrid4"_s);
    // The current row is the zero-based row of block 1's last period.
    EXPECT_EQ(teachers->currentIndex().row(), TeacherRowOf(1, kPeriods, kPeriods) - 1);
    // The teacher grid holds day d in column 3 + 2 × (d − 1) and period p at row p. For example,
    // day 3, period 2 is at row 2, column 7.
    EXPECT_EQ(teachers->tableModel()->index(at.p, 3 + 2 * (at.d - 1)).data().toString(),
              u"初一1 语文"_s);
}

TEST_F(TableFormTest, PlacementsAndGridEditsAreUndoneAndRedoneFromTheToolBar)
{
    At at;
    start([&at](Session& s) {
        const auto found = findOrdinary(s, 1, u"语文 王芳"_s);
        ASSERT_TRUE(found.has_value());
        at = *found;
        removeLesson(s, at.c, at.d, at.p);
    });
    open();
    auto* undo = find<QAction>(u"ActionUndo"_s);
    auto* redo = find<QAction>(u"ActionRedo"_s);
    // There is nothing to undo when the window opens, so the first step is the placement.
    EXPECT_FALSE(undo->isEnabled());
    const QStringList before = dumpTables(db());
    click(u"RadioButton2"_s);
    QPushButton* button = cellButton(at.d, at.p);
    ASSERT_NE(button, nullptr);
    button->click();
    ASSERT_EQ(cell(at), u"语文 王芳"_s);
    const QStringList placed = dumpTables(db());
    ASSERT_TRUE(undo->isEnabled());

    undo->trigger();
    // Undo must bring back every table exactly, not just the placed cell.
    EXPECT_EQ(dumpTables(db()), before);
    // The cell buttons are waited for, up to three seconds, rather than read at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->text().isEmpty(); }, 3000))
        << "the grid of buttons shows the cell freed again";
    redo->trigger();
    EXPECT_EQ(dumpTables(db()), placed);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->text() == u"语文\n王芳"_s; }, 3000));

    // An edit in the grid over 课表 is a step too (showing the tab frees a
    // row of 需补课, which is no step).
    showTab(0);
    // The snapshot is taken after tab 0 is shown, so the freed row of 需补课 is already in it.
    const QStringList shown = dumpTables(db());
    TableModel* grid = find<TableGrid>(u"DBGrid1"_s)->tableModel();
    // Grid rows count from 0 and RowOf from 1, hence the −1.
    const QModelIndex index =
        grid->index(RowOf(at.c, at.p, kPeriods) - 1, grid->fieldIndex(DayFieldName(at.d)));
    ASSERT_TRUE(grid->setData(index, u"自习"_s));
    EXPECT_EQ(cell(at), u"自习"_s);
    undo->trigger();
    EXPECT_EQ(dumpTables(db()), shown);
    // The same index is read again after the undo, so the grid shows the old lesson without a
    // reset of the model.
    EXPECT_TRUE(QTest::qWaitFor([&] { return index.data().toString() == u"语文 王芳"_s; }, 3000));
    EXPECT_TRUE(boxes(Message::Kind::Info).empty());
}

TEST_F(TableFormTest, EachRefusalShowsItsMessageAndChangesNothing)
{
    At free;
    At busy;
    start([&free, &busy](Session& s) {
        // A free cell of class 1 at a time 王芳 teaches class 2.
        const auto other = findOrdinary(s, 2, u"语文 王芳"_s);
        ASSERT_TRUE(other.has_value());
        busy = {1, other->p, other->d};
        removeLesson(s, 1, busy.d, busy.p);
        // `free` is still an occupied cell of 语文 王芳 in class 1, which the first and third cases
        // rely on.
        free = *findOrdinary(s, 1, u"语文 王芳"_s);
    });
    open();
    struct Case {
        const char* name;
        QString mode;
        At at;
        QString message;
    } cases[] = {
        {"a lesson in the cell", u"RadioButton2"_s, free, texts::manualPlaceOccupied},
        {"the teacher busy then", u"RadioButton2"_s, busy, texts::manualTeacherBusy},
        {"a fixed activity over a lesson", u"RadioButton6"_s, free, texts::manualFixedOccupied},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        click(c.mode);
        fx->prompter.clear();
        const QStringList before = dumpTables(db());
        cellButton(c.at.d, c.at.p)->click();
        // A refused click must leave every table as it was.
        EXPECT_EQ(dumpTables(db()), before);
        // Exactly one box is shown, titled 提示.
        ASSERT_EQ(fx->prompter.messages().size(), 1u);
        EXPECT_EQ(fx->prompter.messages()[0].title, u"提示"_s);
        EXPECT_EQ(fx->prompter.messages()[0].text, c.message);
    }
}

TEST_F(TableFormTest, DeletingAndTheFixedActivityCycle)
{
    At at;
    start([&at](Session& s) { at = *findOrdinary(s, 1, u"语文 王芳"_s); });
    open();
    // RadioButton1 is the deleting mode. The lesson goes from 课表, from 王芳's table and from the
    // button.
    click(u"RadioButton1"_s);
    cellButton(at.d, at.p)->click();
    EXPECT_EQ(cell(at), QString());
    EXPECT_EQ(teacherCell(1, at.p, at.d), QString());
    EXPECT_EQ(cellButton(at.d, at.p)->text(), QString());

    // Four free periods of class 1 take 班会, 卫生, 劳动 and 班会 again.
    std::vector<At> frees;
    // The first four empty cells of class 1 are taken day by day. The cell just deleted may be
    // among them.
    for (int d = 1; d <= 5 && frees.size() < 4; ++d)
        for (int p = 1; p <= kPeriods && frees.size() < 4; ++p)
            if (cell({1, p, d}).isEmpty())
                frees.push_back({1, p, d});
    ASSERT_EQ(frees.size(), 4u);
    // In fixed-activity mode each click writes the next activity of the cycle 班会, 卫生, 劳动, and the
    // fourth click starts the cycle again with 班会.
    click(u"RadioButton6"_s);
    for (const At& f : frees)
        cellButton(f.d, f.p)->click();
    const QStringList written = {cell(frees[0]), cell(frees[1]), cell(frees[2]), cell(frees[3])};
    EXPECT_EQ(written, (QStringList{u"班会"_s, u"卫生"_s, u"劳动"_s, u"班会"_s}));
    EXPECT_TRUE(boxes(Message::Kind::Info).empty());
}

TEST_F(TableFormTest, NavigationWalksTheAssignmentsTheClassesAndTheMissingLessons)
{
    start([](Session& s) {
        Transaction tx(s.db());
        // The missing lesson names 赵磊, 数学 and class 2. The missing-lessons list below takes its
        // teacher and class from it.
        writeMissingLessons(s.db(), {{u"赵磊"_s, u"数学"_s, 2, u"初一"_s, 2, 0}});
        tx.commit();
    });
    open();
    auto* list = find<TableGrid>(u"DBGrid3"_s);
    auto* line = find<QLabel>(u"Label23"_s);
    // The list of assignments is in front at first, with its first row current.
    EXPECT_TRUE(find<QRadioButton>(u"RadioButton3"_s)->isChecked());
    EXPECT_EQ(list->currentIndex().row(), 0);
    click(u"SpeedButton2"_s); // "下一个"
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_TRUE(line->text().startsWith(u"初一2班（第2班级）"_s)) << line->text().toStdString();
    click(u"SpeedButton1"_s); // "上一个"
    EXPECT_TRUE(line->text().startsWith(u"初一1班"_s));

    // Two steps back from class 1 end at 0 and do not wrap to the last class.
    click(u"SpeedButton60"_s); // "上一个班"
    click(u"SpeedButton60"_s);
    EXPECT_EQ(form->model().manual().currentClass(), 0);
    // With class 0 every cell button is disabled.
    EXPECT_FALSE(cellButton(1, 1)->isEnabled()) << "no class shows nothing";
    click(u"SpeedButton50"_s); // "下一个班"
    EXPECT_EQ(form->model().manual().currentClass(), 1);
    EXPECT_TRUE(cellButton(1, 1)->isEnabled());
    // Cell buttons exist beyond the school's week and day, but they are disabled there.
    EXPECT_FALSE(cellButton(6, 1)->isEnabled()) << "a five-day week";
    EXPECT_FALSE(cellButton(1, 8)->isEnabled()) << "seven periods";

    // "查看" makes the teacher of a lesson current and shows the block.
    click(u"RadioButton5"_s);
    const QString lesson = cell({1, 1, 1});
    ASSERT_FALSE(lesson.isEmpty());
    cellButton(1, 1)->click();
    const QString teacher = TimetableCell::teacherOf(lesson);
    EXPECT_EQ(form->model().manual().currentTeacher(), teacher);
    EXPECT_TRUE(line->text().contains(teacher));
    // A teacher's block number is the teacher's position in BlockNames plus 1.
    const int block = static_cast<int>(BlockNames(*fx->session).indexOf(teacher)) + 1;
    EXPECT_EQ(find<TableGrid>(u"DBGrid4"_s)->currentIndex().row(),
              TeacherRowOf(block, kPeriods, kPeriods) - 1);

    // RadioButton7 swaps the list's model for the missing lessons and takes the teacher and class
    // of its first row.
    click(u"RadioButton7"_s); // the missing lessons of the check
    EXPECT_EQ(list->tableModel(), &form->model().manual().missing());
    EXPECT_EQ(form->model().manual().currentTeacher(), u"赵磊"_s);
    EXPECT_EQ(form->model().manual().currentClass(), 2);
    click(u"RadioButton3"_s);
    EXPECT_EQ(list->tableModel(), &form->model().manual().assignments());
    // A click on a row takes its lesson.
    const QModelIndex third = list->tableModel()->index(2, 1);
    // The clicked signal is sent by hand. Row 2 of the assignments belongs to class 3.
    Q_EMIT list->clicked(third);
    EXPECT_EQ(form->model().manual().listRow(), 2);
    EXPECT_EQ(form->model().manual().currentClass(), 3);
}

TEST_F(TableFormTest, ASeventhDayAndALongerDayGrowTheGrid)
{
    start([](Session& s) {
        writeSetting(s.db(), Setting::DaysPerWeek, 7);
        writeSetting(s.db(), Setting::PeriodsPerDay, 10);
        s.reloadParams();
        // The timetable is laid out again for seven days of ten periods, so the new cells have
        // rows.
        resetTimetable(s, ResetMode::Timetable);
    });
    open();
    // Reading the names as day then period, they stand for day 1 period 1, day 6 period 9, day 7
    // period 1, day 1 period 10 and day 7 period 10.
    for (const QString& name : {u"SpeedButton11"_s, u"SpeedButton69"_s, u"SpeedButton71"_s,
                                u"SpeedButton110"_s, u"SpeedButton710"_s})
        EXPECT_NE(form->findChild<QPushButton*>(name), nullptr) << name.toStdString();
    EXPECT_TRUE(cellButton(7, 10)->isEnabled());
    EXPECT_EQ(find<QLabel>(u"DayLabel7"_s)->text(), u"星期日"_s);
    // With seven days, 星期日's column 9 is shown.
    EXPECT_FALSE(find<TableGrid>(u"DBGrid1"_s)->isColumnHidden(9));
}

} // namespace
} // namespace corvex::test
