#include "TMainForm.h"

#include "Artwork.h"
#include "TBackupForm.h"
#include "UrlOpener.h"

#include "scheduler/Optimizer.h"
#include "scheduler/SchedulingOperations.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "texts/AppTexts.h"
#include "texts/SchedulerTexts.h"
#include "widgets/Clickable.h"
#include "widgets/FormBase.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Outer frame of the window: a fixed dialog border around the client area.
constexpr int ClientWidth = 810;
constexpr int ClientHeight = 536;
constexpr int ButtonPanelWidth = 214;

const QColor kMaroon(0x80, 0x00, 0x00);

/// The right part of the window: the picture, the title over it and the
/// web address at its lower right.
class PictureArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_picture.size() != size())
            m_picture = schoolPicture(size());
        QPainter(this).drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

QFont kaiFont(int pixels, bool bold)
{
    QFont font(u"楷体_GB2312"_s);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

TMainForm::TMainForm(Session& session, UrlOpener& urls, const AppSettings& settings,
                     QWidget* parent)
    : QMainWindow(parent), m_session(session), m_urls(urls), m_webAddress(settings.webAddress),
      m_downloadAddress(settings.downloadAddress), m_hints(session)
{
    setObjectName(u"MainForm"_s);
    setWindowTitle(texts::mainCaption);
    setToolTip(texts::programName);
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(buildButtons());

    auto* picture = new PictureArea(central);
    picture->setObjectName(u"Image1"_s);
    auto* overlay = new QVBoxLayout(picture);
    overlay->setContentsMargins(16, 18, 22, 14);
    auto* title = new ClickableLabel(texts::programName, picture);
    title->setObjectName(u"Label1"_s);
    title->setFont(kaiFont(40, true));
    title->setStyleSheet(u"color: #0000ff;"_s);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    title->setCursor(Qt::PointingHandCursor);
    auto* address = new ClickableLabel(m_webAddress, picture);
    address->setObjectName(u"Label2"_s);
    address->setFont(kaiFont(24, true));
    address->setStyleSheet(u"color: #800000;"_s);
    address->setAlignment(Qt::AlignRight | Qt::AlignBottom);
    address->setCursor(Qt::PointingHandCursor);
    overlay->addWidget(title);
    overlay->addStretch();
    overlay->addWidget(address);
    row->addWidget(picture, 1);
    setCentralWidget(central);
    connect(title, &ClickableLabel::clicked, this, &TMainForm::Label1Click);
    connect(address, &ClickableLabel::clicked, this, &TMainForm::Label2Click);

    statusBar()->setObjectName(u"StatusBar1"_s);
    statusBar()->setSizeGripEnabled(false);

    // The hidden twin of the timer: one tick per click.
    auto* tickButton = new QPushButton(u"Button1"_s, central);
    tickButton->setObjectName(u"Button1"_s);
    tickButton->hide();
    connect(tickButton, &QPushButton::clicked, this, &TMainForm::Timer1Timer);

    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &TMainForm::Timer1Timer);

    setFixedSize(ClientWidth, ClientHeight);
    if (const QScreen* s = screen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(s->availableGeometry().center());
        move(frame.topLeft());
    }

    runGuarded(m_session, [this] { m_hints.initialise(); });
    if (!m_webAddress.isEmpty())
        m_urls.open(m_webAddress);
    m_timer->start();

    createForms();
}

TMainForm::~TMainForm() = default;

QPushButton* TMainForm::addButton(QWidget* page, const MainFormEntry& entry)
{
    auto* button = new QPushButton(buttonIcon(entry.art), entry.caption, page);
    button->setObjectName(entry.button);
    button->setToolTip(entry.hint);
    button->setFont(kaiFont(19, false));
    button->setIconSize(QSize(28, 28));
    button->setMinimumHeight(44);
    QPalette pal = button->palette();
    pal.setColor(QPalette::ButtonText, kMaroon);
    button->setPalette(pal);
    page->layout()->addWidget(button);
    return button;
}

QWidget* TMainForm::buildButtons()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(u"Panel1"_s);
    panel->setFixedWidth(ButtonPanelWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(10, 10, 8, 10);
    column->setSpacing(10);

    auto* tabs = new QTabWidget(panel);
    tabs->setObjectName(u"PageControl1"_s);
    tabs->setDocumentMode(false);
    tabs->tabBar()->setExpanding(true);
    tabs->setStyleSheet(
        u"QTabBar::tab { font-family: \"楷体_GB2312\"; font-size: 17px; padding: 6px 8px; "
        "margin-right: 2px; border: 1px solid #b9c4d3; border-radius: 4px; background: #eef2f7; }"
        "QTabBar::tab:selected { background: #3a6eb5; color: white; border-color: #2f5a95; }"_s);

    auto makePage = [tabs](const QString& name, const QString& caption) {
        auto* page = new QWidget;
        page->setObjectName(name);
        auto* layout = new QVBoxLayout(page);
        layout->setContentsMargins(4, 10, 4, 4);
        layout->setSpacing(8);
        tabs->addTab(page, caption);
        return page;
    };
    QWidget* entryPage = makePage(u"TabSheet1"_s, texts::entryTab);
    QWidget* operationsPage = makePage(u"TabSheet2"_s, texts::operationsTab);
    auto* belowTabs = new QWidget(panel);
    belowTabs->setLayout(new QVBoxLayout);
    belowTabs->layout()->setContentsMargins(4, 0, 4, 0);

    const std::vector<MainFormEntry>& table = mainFormTable();
    m_buttons.assign(table.size(), nullptr);
    for (std::size_t i = 0; i < table.size(); ++i) {
        const MainFormEntry& entry = table[i];
        if (entry.button.isEmpty())
            continue;
        QWidget* page = entry.place == ButtonPlace::EntryTab        ? entryPage
                        : entry.place == ButtonPlace::OperationsTab ? operationsPage
                                                                    : belowTabs;
        m_buttons[i] = addButton(page, entry);
        if (entry.operation)
            connect(m_buttons[i], &QPushButton::clicked, this, entry.operation);
    }
    static_cast<QVBoxLayout*>(entryPage->layout())->addStretch();
    static_cast<QVBoxLayout*>(operationsPage->layout())->addStretch();

    column->addWidget(tabs);
    column->addWidget(belowTabs);
    return panel;
}

void TMainForm::createForms()
{
    // The program's start-up order; each window reads its help lines as it
    // is created.
    const std::vector<MainFormEntry>& table = mainFormTable();
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].form)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(), [&table](std::size_t a, std::size_t b) {
        return table[a].startUp < table[b].startUp;
    });
    for (const std::size_t i : order) {
        const MainFormEntry& entry = table[i];
        FormBase* form = entry.form(m_session, this);
        form->setClosingStep(entry.closing);
        m_forms.push_back(form);
        if (QPushButton* button = m_buttons[i]) {
            const WindowStepCode opening = entry.opening;
            connect(button, &QPushButton::clicked, this,
                    [this, form, opening] { openForm(form, opening); });
        }
    }
}

void TMainForm::openForm(FormBase* form, WindowStepCode windowStep)
{
    m_session.hints().setWindowStep(windowStep);
    form->showForm();
}

void TMainForm::runOperation(const std::function<void()>& operation)
{
    runGuarded(m_session, operation);
}

void TMainForm::BitBtn5Click()
{
    runOperation([this] { schedule(m_session); });
}

void TMainForm::BitBtn6Click()
{
    runOperation([this] { adjustTeacherClashes(m_session); });
}

void TMainForm::BitBtn7Click()
{
    runOperation([this] { adjustVenueClashes(m_session); });
}

void TMainForm::BitBtn12Click()
{
    // One click, one action of the user, whatever runs inside it.
    UserAction action(m_session);
    // On a timetable already scheduled the user may keep what is placed
    // without conflict and have the rest completed; "no" leaves the
    // refusal a scheduled timetable gets.
    OptimizeOptions options;
    bool scheduled = false;
    if (!runGuarded(m_session, [&] {
            scheduled = variantInteger(readSetting(m_session.db(), Setting::TimetableReset)) == 0;
        }))
        return;
    if (scheduled)
        options.keepPlaced =
            m_session.prompter().question(texts::optimizeTitle, texts::optimizeKeepQuestion);

    // The search lets the window breathe to show its progress; no hint tick
    // runs meanwhile, as during the other operations. The progress window
    // comes with the search's first report and goes with its last, so it
    // never covers the boxes shown before and after the search.
    const bool ticking = m_timer->isActive();
    m_timer->stop();
    std::unique_ptr<QProgressDialog> progress;
    options.progress = [this, &progress, &options](const OptimizeProgress& p) {
        if (p.finished) {
            progress.reset();
            return true;
        }
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(
                texts::optimizeProgressStart, texts::optimizeProgressCancel, 0, 100, this);
            progress->setObjectName(u"OptimizeProgress"_s);
            progress->setWindowTitle(texts::optimizeTitle);
            progress->setWindowModality(Qt::WindowModal);
            progress->setAutoClose(false);
            progress->setAutoReset(false);
            progress->setMinimumDuration(0);
            progress->show();
        }
        progress->setLabelText(
            texts::optimizeProgressStatus.arg(p.conflicts).arg(p.seconds, 0, 'f', 1));
        progress->setValue(std::min(99, static_cast<int>(p.seconds * 100 / options.seconds)));
        QCoreApplication::processEvents();
        return !progress->wasCanceled();
    };
    runOperation([this, &options] { optimize(m_session, options); });
    progress.reset(); // the search failed before its last report
    if (ticking)
        m_timer->start();
}

void TMainForm::BitBtn13Click()
{
    // No hint tick writes the progress flags back while the database may be
    // replaced under them.
    const bool ticking = m_timer->isActive();
    m_timer->stop();
    // The other windows go before the database is replaced, storing what
    // is being typed in them; they read everything again when they next
    // become active.
    TBackupForm dialog(m_session, this, [this] {
        for (FormBase* form : m_forms)
            form->hide();
    });
    dialog.exec();
    // The commentary starts over on the restored database and its progress.
    if (dialog.restored())
        runGuarded(m_session, [this] { m_hints.initialise(); });
    if (ticking)
        m_timer->start();
}

void TMainForm::Label1Click()
{
    if (!m_downloadAddress.isEmpty())
        m_urls.open(m_downloadAddress);
}

void TMainForm::Label2Click()
{
    if (!m_webAddress.isEmpty())
        m_urls.open(m_webAddress);
}

void TMainForm::Timer1Timer()
{
    // An error box below runs its own event loop, in which the timer fires
    // again; one tick at a time.
    if (m_inTick)
        return;
    m_inTick = true;
    QString failure;
    try {
        m_hints.tick();
    } catch (const DbError& e) {
        failure = e.message();
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    }
    // A broken script would otherwise raise the same box every two seconds:
    // each failure is told once.
    if (!failure.isEmpty() && !m_toldTickErrors.contains(failure)) {
        m_toldTickErrors.insert(failure);
        m_session.prompter().error(failure);
    }
    statusBar()->showMessage(m_hints.text());
    m_inTick = false;
}

void TMainForm::closeEvent(QCloseEvent* event)
{
    m_timer->stop();
    runGuarded(m_session, [this] { m_hints.writeBack(); });
    QMainWindow::closeEvent(event);
}

void TMainForm::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // Coming back here counts as leaving the data window, so returning to
    // it runs its activation again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormBase::noteActivated(this);
}

} // namespace corvex
