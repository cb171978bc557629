// The main window: its controls, the hints while windows are open, the
// automatic operations and the start-up order of the windows.
#include "UiTestSupport.h"

#include "texts/SchedulerTexts.h"
#include "widgets/FormBase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRawFont>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

// The text the hint engine shows before any script row replaces it; a frozen cycle keeps it in the
// status bar.
const QString kWelcome = u"  刚进入主程序窗口，欢迎使用本系统！"_s;

/// Calls back when a widget of the given name is shown.
class ShowWatcher : public QObject
{
public:
    // Filters the whole application, so it also sees Show events of top-level windows made later;
    // the destructor removes the filter so a watcher on the stack cannot call a callback that has
    // gone.
    ShowWatcher(const QString& name, std::function<void()> onShow)
        : m_name(name), m_onShow(std::move(onShow))
    {
        qApp->installEventFilter(this);
    }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Matches on object name alone, so any object of that name fires the callback; returning
        // false lets the event go on to the widget.
        if (event->type() == QEvent::Show && watched->objectName() == m_name)
            m_onShow();
        return false;
    }

private:
    QString m_name;
    std::function<void()> m_onShow;
};

TEST(MainFormTest, ButtonsCarryTheirCaptionsHintsAndTabs)
{
    ProgramFixture fx;
    struct Case {
        QString name;
        QString caption;
        QString hint;
        QString tab; // empty: below the tabs
    } cases[] = {
        {u"BitBtn1"_s, u"基本信息"_s, u"学校上课最基本的信息信息表"_s, u"信息录入"_s},
        {u"BitBtn3"_s, u" 固定课"_s, u"全校一周中固定的科目"_s, u"信息录入"_s},
        {u"BitBtn4"_s, u"科   目"_s, u"学校开设的科目和科目的基本要求"_s, u"信息录入"_s},
        {u"BitBtn9"_s, u" 年  级"_s, u"年级信息"_s, u"信息录入"_s},
        {u"BitBtn2"_s, u" 任  课"_s, u"所有班级计划科目上课的具体要求"_s, u"信息录入"_s},
        {u"BitBtn10"_s, u"场地限制"_s, u"设置有场地限制的科目对场地的要求"_s, u"信息录入"_s},
        {u"BitBtn5"_s, u" 排  课"_s, u"根据基础数据严格排课，比‘补排课’排课质量好"_s,
         u"排课操作"_s},
        {u"BitBtn6"_s, u" 调  课"_s, u"同一个老师同时上多节课，调整冲突"_s, u"排课操作"_s},
        {u"BitBtn7"_s, u"场地调课"_s, u"调整场地冲突"_s, u"排课操作"_s},
        {u"BitBtn8"_s, u"老师课表"_s, u"老师个人上课的课表"_s, u"排课操作"_s},
        {u"BitBtn12"_s, u"智能排课"_s,
         u"按全部硬性规则一次排出无冲突、无缺课的完整课表；可随时取消，保留已找到的最好结果"_s,
         u"排课操作"_s},
        {u"BitBtn13"_s, u"恢复备份"_s,
         u"把数据库恢复为某次批量操作（排课、调课、清空等）之前自动保存的样子"_s, u"排课操作"_s},
        {u"BitBtn11"_s, u" 课  表"_s, u"学校的总课表"_s, QString()},
    };
    // The tab of each button is found by ancestry, so a button outside every page, like BitBtn11,
    // gets an empty tab name.
    auto* tabs = fx.find<QTabWidget>(u"PageControl1"_s);
    ASSERT_NE(tabs, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QPushButton* b = fx.button(c.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), c.caption);
        EXPECT_EQ(b->toolTip(), c.hint);
        QString tab;
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->widget(i)->isAncestorOf(b))
                tab = tabs->tabText(i);
        EXPECT_EQ(tab, c.tab);
    }
    EXPECT_EQ(fx.main->windowTitle(), u"Corvex排课系统 6.60"_s);
    EXPECT_EQ(fx.main->size(), QSize(810, 536));
    // Button1 exists in the window but stays hidden.
    EXPECT_FALSE(fx.button(u"Button1"_s)->isVisible());
    // Timer1 fires every 2000 ms; each firing is one tick of the hint cycle.
    EXPECT_EQ(fx.find<QTimer>(u"Timer1"_s)->interval(), 2000);
}

TEST(MainFormTest, EveryCaptionHasGlyphsInItsFont)
{
    // Missing Chinese fonts turn into empty boxes without any error.
    ProgramFixture fx;
    QList<QWidget*> widgets = fx.main->findChildren<QWidget*>();
    int checked = 0;
    for (QWidget* w : widgets) {
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(w))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(w))
            text = l->text();
        else if (auto* g = qobject_cast<QGroupBox*>(w))
            text = g->title();
        if (text.isEmpty())
            continue;
        // The raw font is resolved from the widget's own font; if it is not valid the whole test
        // stops there.
        const QRawFont raw = QRawFont::fromFont(w->font());
        ASSERT_TRUE(raw.isValid()) << w->font().family().toStdString();
        for (const QChar ch : text) {
            // Only characters above 0x7f are checked and counted, and checked > 100 makes sure the
            // loop did find the Chinese captions instead of passing over none.
            if (ch.unicode() > 0x7f) {
                EXPECT_TRUE(raw.supportsCharacter(ch))
                    << w->objectName().toStdString() << " " << QString(ch).toStdString() << " in "
                    << raw.familyName().toStdString();
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 100);
}

TEST(MainFormTest, WindowsAreCreatedOnceInStartUpOrder)
{
    ProgramFixture fx;
    QStringList windows;
    // forms() lists the windows in the order they were created.
    for (FormBase* f : fx.main->forms())
        windows << u"%1 %2 %3"_s.arg(QString::fromLatin1(f->metaObject()->className()),
                                     f->objectName(), f->windowTitle());
    // Windows still to come are shells with their names and captions.
    EXPECT_EQ(windows, (QStringList{u"corvex::TInformationForm InformationForm 信息表"_s,
                                    u"corvex::TOldForm OldForm 固定课"_s,
                                    u"corvex::TSubjectForm SubjectForm 年级表"_s,
                                    u"corvex::TLimitForm LimitForm 科目"_s,
                                    u"corvex::TTableForm TableForm 课表"_s,
                                    u"corvex::TTeacherpForm TeacherpForm 老师课表"_s,
                                    u"corvex::THomeForm HomeForm 场地限制"_s,
                                    u"corvex::TTiaozhenForm TiaozhenForm 手工调课"_s,
                                    u"corvex::TEditTeacherForm EditTeacherForm 任课信息"_s}));
    // None of the windows is shown at start-up.
    for (FormBase* f : fx.main->forms())
        EXPECT_FALSE(f->isVisible());
}

TEST(MainFormTest, OpeningAWindowFreezesTheHintsUntilItClosesWithAnOddCode)
{
    struct Case {
        QString button;
        QString form;
        WindowStepCode openStep;
        QString leftText;
    } cases[] = {
        {u"BitBtn1"_s, u"InformationForm"_s, WindowStepCode::InInformation,
         u"   刚从基本信息窗口退出!"_s},
        {u"BitBtn4"_s, u"LimitForm"_s, WindowStepCode::InSubjects, u"   刚从科目窗口退出!"_s},
        {u"BitBtn10"_s, u"HomeForm"_s, WindowStepCode::InVenueLimits,
         u"   刚从场地限制窗口退出!"_s},
        {u"BitBtn9"_s, u"SubjectForm"_s, WindowStepCode::InGrades, u"   刚从年级窗口退出!"_s},
        {u"BitBtn3"_s, u"OldForm"_s, WindowStepCode::InFixedLessons, u"   刚从固定课窗口退出!"_s},
        {u"BitBtn2"_s, u"EditTeacherForm"_s, WindowStepCode::InAssignments,
         u"   刚从任课窗口退出!"_s},
        {u"BitBtn11"_s, u"TableForm"_s, WindowStepCode::InTimetable, u"   刚从课表窗口退出!"_s},
        {u"BitBtn8"_s, u"TeacherpForm"_s, WindowStepCode::InTeacherTimetables,
         u"   刚从老师课表窗口退出!"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form.toStdString());
        ProgramFixture fx;
        // One tick puts the welcome in the status bar before any window opens.
        fx.tick();
        EXPECT_EQ(fx.statusText(), kWelcome);
        FormBase* form = fx.open(c.button, c.form);
        ASSERT_NE(form, nullptr);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(fx.session->hints().windowStep(), c.openStep);
        // Twelve ticks while the window is open leave hintTick at 1: the even step code set on
        // opening freezes the cycle, as HintEngineTest's EvenWindowStepFreezesTheCycle shows.
        fx.tick(12);
        EXPECT_EQ(fx.main->hintEngine().hintTick(), 1);
        EXPECT_EQ(fx.statusText(), kWelcome);

        fx.close(form);
        EXPECT_FALSE(form->isVisible()); // hidden, not destroyed
        // Still nine windows: closing hides the window and the next opening reuses it.
        EXPECT_EQ(fx.main->forms().size(), 9u);
        fx.tick(9); // ticks 1 to 8, then the next cycle's tick 0
        EXPECT_EQ(fx.statusText(), c.leftText);
    }
}

TEST(MainFormTest, ManualAdjustmentLeavesTheStepAsItIs)
{
    // Opened from the teacher timetables, which leave their own code as
    // they close; this window sets none.
    ProgramFixture fx;
    auto* form = fx.find<FormBase>(u"TiaozhenForm"_s);
    ASSERT_NE(form, nullptr);
    fx.session->hints().setWindowStep(WindowStepCode::LeftTeacherTimetables);
    // activated may come later through the event loop, so the spy waits for it, for at most three
    // seconds.
    QSignalSpy activated(form, &FormBase::activated);
    form->showForm();
    ASSERT_TRUE(activated.wait(3000));
    fx.close(form);
    EXPECT_EQ(fx.session->hints().windowStep(), WindowStepCode::LeftTeacherTimetables);
}

TEST(MainFormTest, WebPageIsOpenedOnlyWhenConfigured)
{
    {
        ProgramFixture fx;
        EXPECT_TRUE(fx.urls.opened.empty());
    }
    // With a web address set, the fixture's start-up opens it exactly once and Label2 shows it;
    // without one, nothing is opened.
    AppSettings settings;
    settings.webAddress = u"https://corvex.example/"_s;
    settings.downloadAddress = u"https://corvex.example/download"_s;
    ProgramFixture fx(TestDb::Content::Demo, settings);
    ASSERT_EQ(fx.urls.opened.size(), 1u);
    EXPECT_EQ(fx.urls.opened[0], settings.webAddress);
    EXPECT_EQ(fx.find<QLabel>(u"Label2"_s)->text(), settings.webAddress);
}

TEST(MainFormTest, ClosingWritesTheProgressBack)
{
    ProgramFixture fx;
    // mark with true sets both visited and passed, with false only visited; Subjects is written to
    // row 140 (group 2) and Grades to row 143 (group 3), groups of three from row 137.
    fx.session->hints().mark(ProgressEntry::Subjects, true);
    fx.session->hints().mark(ProgressEntry::Grades, false);
    fx.main->close();
    Database& d = fx.session->db();
    EXPECT_EQ(fieldValue(d, u"xinxi"_s, 140, u"乙"_s).toInt(), 1);
    EXPECT_EQ(fieldValue(d, u"xinxi"_s, 140, u"丙"_s).toInt(), 1);
    EXPECT_EQ(fieldValue(d, u"xinxi"_s, 143, u"乙"_s).toInt(), 1);
    EXPECT_EQ(fieldValue(d, u"xinxi"_s, 143, u"丙"_s).toInt(), 0);
}

TEST(MainFormTest, SchedulingButtonsRunTheEngineAndShowItsMessages)
{
    ProgramFixture fx;
    // The demo school is ready to be scheduled: reset, never scheduled.
    ASSERT_EQ(fieldValue(fx.session->db(), u"xinxi"_s, 1, u"乙"_s).toInt(), 1);
    // The first run moves xinxi row 1 乙 from 1 to 0, so the next run is refused.
    fx.button(u"BitBtn5"_s)->click();
    EXPECT_EQ(fieldValue(fx.session->db(), u"xinxi"_s, 1, u"乙"_s).toInt(), 0);
    EXPECT_FALSE(fx.prompter.messages().empty());
    fx.prompter.clear();

    // A second run is refused with the engine's own box.
    fx.button(u"BitBtn5"_s)->click();
    EXPECT_EQ(fx.prompter.messages().back().text,
              u"课表已经排好，用这种方法不能再排课，除非清空课表!"_s);

    // " 调  课" reports the clashes it found, or that it is done.
    fx.prompter.clear();
    fx.button(u"BitBtn6"_s)->click();
    ASSERT_FALSE(fx.prompter.messages().empty());
    const QString said = fx.prompter.messages().back().text;
    EXPECT_TRUE(said.startsWith(u"调课有冲突"_s) || said == u"调课结束！请查看场地调课。"_s)
        << said.toStdString();
}

TEST(MainFormTest, OneClickSchedulingFillsTheTimetable)
{
    ProgramFixture fx;
    fx.button(u"BitBtn12"_s)->click();
    EXPECT_FALSE(fieldValue(fx.session->db(), u"课表"_s, 1, u"星期一"_s).toString().isEmpty());
    EXPECT_EQ(fieldValue(fx.session->db(), u"xinxi"_s, 1, u"乙"_s).toInt(), 0);
    ASSERT_FALSE(fx.prompter.messages().empty());
    EXPECT_EQ(fx.prompter.messages().back().title, u"智能排课结束"_s);
    EXPECT_TRUE(fx.texts(Message::Kind::Error).empty());
}

TEST(MainFormTest, OneClickSchedulingShowsItsProgressOnlyWhileTheSearchRuns)
{
    // A box runs the event loop while it is open, so a progress window that
    // is visible, or has a timer pending to show itself, would cover it.
    ProgramFixture fx;
    // The progress window counts as up while visible or while one of its timers is active, since
    // such a timer could still show it.
    const auto progressWindowUp = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() != u"OptimizeProgress"_s)
                continue;
            if (w->isVisible())
                return true;
            for (const QTimer* t : w->findChildren<QTimer*>())
                if (t->isActive())
                    return true;
        }
        return false;
    };
    std::vector<std::pair<Message, bool>> seen;
    // The observer notes, for each message as it is shown, whether the progress window was up at
    // that moment.
    fx.prompter.observer = [&](const Message& m) { seen.emplace_back(m, progressWindowUp()); };
    // The window does show, as the search runs.
    bool shown = false;
    ShowWatcher watcher(u"OptimizeProgress"_s, [&] { shown = true; });

    fx.button(u"BitBtn12"_s)->click();

    // At least the help box at the start and the closing box at the end.
    ASSERT_GE(seen.size(), 2u);
    EXPECT_EQ(seen.front().first.kind, Message::Kind::Help); // the demo school shows help
    EXPECT_EQ(seen.back().first.title, texts::optimizeDoneTitle);
    for (const auto& [message, covered] : seen)
        EXPECT_FALSE(covered) << message.text.toStdString();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(progressWindowUp());
}

TEST(MainFormTest, OneClickSchedulingOfAScheduledTimetableAsksWhetherToKeepIt)
{
    // "Yes" keeps the lessons placed without conflict and completes the
    // rest; "no" gets the refusal of a scheduled timetable.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep ? "keep" : "refuse");
        ProgramFixture fx;
        // Scheduling first, so the one-click run finds a scheduled timetable and asks before
        // anything else.
        fx.button(u"BitBtn5"_s)->click(); // the automatic placement
        fx.prompter.clear();
        fx.prompter.queueAnswer(keep);
        fx.button(u"BitBtn12"_s)->click();
        ASSERT_FALSE(fx.prompter.messages().empty());
        EXPECT_EQ(fx.prompter.messages().front().kind, Message::Kind::Question);
        const Message& last = fx.prompter.messages().back();
        if (keep) {
            EXPECT_EQ(last.title, u"智能排课结束"_s);
            EXPECT_TRUE(last.text.contains(u"原来没有冲突的课保留了"_s)) << last.text.toStdString();
        } else {
            EXPECT_EQ(last.text, u"课表已经排好，用这种方法不能再排课，除非清空课表!"_s);
        }
    }
}

TEST(MainFormTest, DatabaseErrorGivesAnErrorBoxAndTheProgramGoesOn)
{
    ProgramFixture fx;
    // With 课表 dropped, scheduling fails inside the engine, and the failure comes back as one error
    // box that names the table.
    fx.session->db().exec(u"drop table 课表"_s);
    fx.button(u"BitBtn5"_s)->click();
    ASSERT_EQ(fx.texts(Message::Kind::Error).size(), 1u);
    EXPECT_TRUE(fx.texts(Message::Kind::Error)[0].contains(u"课表"_s))
        << fx.texts(Message::Kind::Error)[0].toStdString();

    // A broken hint script is told once, not every two seconds.
    fx.prompter.clear();
    fx.session->db().exec(u"drop table xinxi"_s);
    // Thirty ticks are about a minute of the two-second timer, and the missing script still gives
    // only one error box.
    fx.tick(30);
    EXPECT_EQ(fx.texts(Message::Kind::Error).size(), 1u);
    // Windows still open after both errors.
    FormBase* form = fx.open(u"BitBtn4"_s, u"LimitForm"_s);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
}

} // namespace
} // namespace corvex::test
