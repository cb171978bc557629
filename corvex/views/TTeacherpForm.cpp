/*
 * Drives the teacher-timetable window. The constructor binds the grid to the model's table, wires
 * the buttons, the check box, the page-size list and the two print buttons, and starts a timer
 * that rotates the tips. Nearly every user action passes through act. It commits what is being
 * typed in the grid, runs the model call under guarded, puts the grid's current cell back, then
 * calls refresh to copy the model's flags, page size, stale note and tips into the widgets. Undo
 * and redo from the history reload the model through the same path.
 */
#include "TTeacherpForm.h"
#include "ui_TTeacherpForm.h"

#include "HistoryToolBar.h"
#include "TTiaozhenForm.h"
#include "TimetableHistory.h"
#include "TimetablePrinting.h"

#include "texts/ViewTexts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int kTipInterval = 10000; // ms

} // namespace

TTeacherpForm::TTeacherpForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_ui(std::make_unique<Ui::TTeacherpForm>()),
      m_model(session), m_printing{previewTeacherTimetables, previewMasterTimetable}
{
    m_ui->setupUi(this);
    Ui::TTeacherpForm& ui = *m_ui;
    setWindowTitle(texts::teacherTimetablesCaption);

    m_history = new HistoryToolBar(session, this, [this] { m_ui->DBGrid1->commitPending(); });
    ui.column->insertWidget(0, m_history);
    bindGrid(ui.DBGrid1, m_model.grid());
    ui.ProgressBar1->hide();

    // These four buttons call model operations that take no arguments, each wrapped in act so the
    // grid is committed before the call and the window redrawn after; for example Button5 runs
    // countPlaced.
    const std::pair<QPushButton*, void (TeacherpFormModel::*)()> operations[] = {
        {ui.Button1, &TeacherpFormModel::layOut},
        {ui.Button7, &TeacherpFormModel::generateNames},
        {ui.Button5, &TeacherpFormModel::countPlaced},
        {ui.Button6, &TeacherpFormModel::countPlanned},
    };
    for (const auto& [button, operation] : operations)
        connect(button, &QPushButton::clicked, this,
                [this, op = operation] { act([this, op] { (m_model.*op)(); }); });
    connect(ui.Button8, &QPushButton::clicked, this, &TTeacherpForm::Button8Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TTeacherpForm::Button2Click);
    connect(ui.CheckBox1, &QCheckBox::clicked, this, &TTeacherpForm::CheckBox1Click);
    connect(ui.ComboBox1, &QComboBox::activated, this, &TTeacherpForm::ComboBox1Change);
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &TTeacherpForm::SpeedButton1Click);
    connect(ui.Button11, &QPushButton::clicked, this, [this] {
        act([this] {
            if (m_printing.teachers)
                m_printing.teachers(m_model.session(), m_model.teachersPerPage(), this);
        });
    });
    connect(ui.Button12, &QPushButton::clicked, this, [this] {
        act([this] {
            if (m_printing.master)
                m_printing.master(m_model.session(), this);
        });
    });
    ui.ComboBox1->addItems(TeacherpFormModel::perPageChoices());

    // Undo and redo rewrite 老师课表 under the grid.
    connect(
        &TimetableHistory::of(session), &TimetableHistory::restored, this,
        [this] {
            // The queued call runs after the restore has finished, and a hidden window is not
            // reloaded here.
            if (isVisible())
                act([this] { m_model.reload(); });
        },
        Qt::QueuedConnection);

    m_timer = new QTimer(this);
    m_timer->setObjectName(u"Timer1"_s);
    m_timer->setInterval(kTipInterval);
    connect(m_timer, &QTimer::timeout, this, &TTeacherpForm::Timer1Timer);
    connect(ui.Button10, &QPushButton::clicked, this, &TTeacherpForm::Timer1Timer);
    m_timer->start();

    guarded([this] { m_model.showFirstTips(); });
    refresh();
    resize(1180, 720);
}

TTeacherpForm::~TTeacherpForm() = default;

void TTeacherpForm::act(const std::function<void()>& handler)
{
    // Committing first lets the model operation see the cell the user is still editing.
    m_ui->DBGrid1->commitPending();
    // If the handler reloads the table and the grid loses its current cell, the old column comes
    // back at the old row clamped to the last row: row 7 in a table now of 5 rows becomes row 4.
    const QModelIndex current = m_ui->DBGrid1->currentIndex();
    guarded(handler);
    // Reading the table again keeps the place the user was at.
    if (current.isValid() && !m_ui->DBGrid1->currentIndex().isValid())
        m_ui->DBGrid1->setCurrentIndex(m_model.grid().index(
            std::min(current.row(), m_model.grid().rowCount() - 1), current.column()));
    refresh();
}

void TTeacherpForm::refresh()
{
    Ui::TTeacherpForm& ui = *m_ui;
    ui.Button2->setEnabled(m_model.manualAdjustmentEnabled());
    ui.SpeedButton1->setEnabled(m_model.exportEnabled());
    ui.Button11->setEnabled(m_model.exportEnabled());
    {
        QSignalBlocker block(ui.CheckBox1);
        ui.CheckBox1->setChecked(m_model.exportChecked());
    }
    {
        QSignalBlocker block(ui.ComboBox1);
        ui.ComboBox1->setCurrentText(QString::number(m_model.teachersPerPage()));
    }
    ui.Label6->setText(m_model.isStale() ? texts::teacherTimetablesStaleNote : QString());
    ui.Label6->setVisible(m_model.isStale());
    // tips() must hold at least three texts; Label3, Label4 and Label5 take the first three in
    // order.
    QLabel* const tips[] = {ui.Label3, ui.Label4, ui.Label5};
    for (std::size_t i = 0; i < 3; ++i)
        tips[i]->setText(m_model.tips()[i]);
}

void TTeacherpForm::formActivate()
{
    m_ui->ProgressBar1->hide();
    act([this] { m_model.activate(); });
}

void TTeacherpForm::hideEvent(QHideEvent* event)
{
    m_ui->DBGrid1->commitPending();
    FormBase::hideEvent(event);
}

void TTeacherpForm::Button2Click()
{
    // The empty action only commits the grid and refreshes, so manualAdjustmentEnabled is read
    // after any pending edit.
    act([] {});
    if (!m_model.manualAdjustmentEnabled())
        return;
    // The adjustment window is looked up among the parent's children before this window closes;
    // without a parent or such a child, the window only closes.
    auto* adjustment = parentWidget() ? parentWidget()->findChild<TTiaozhenForm*>() : nullptr;
    close();
    if (adjustment)
        adjustment->showForm();
}

void TTeacherpForm::Button8Click()
{
    // The bar is reset and shown before the build and hidden again once act returns; a progress
    // report of (30, 120) sets the maximum to 120 and the value to 30.
    QProgressBar* bar = m_ui->ProgressBar1;
    bar->setValue(0);
    bar->show();
    act([this, bar] {
        m_model.build([bar](int done, int total) {
            bar->setMaximum(total);
            bar->setValue(done);
        });
    });
    bar->hide();
}

void TTeacherpForm::CheckBox1Click(bool checked)
{
    act([this, checked] { m_model.setExportChecked(checked); });
}

void TTeacherpForm::ComboBox1Change(int index)
{
    // The item's text is read as a number and becomes the page size.
    const int count = m_ui->ComboBox1->itemText(index).toInt();
    act([this, count] { m_model.setTeachersPerPage(count); });
}

void TTeacherpForm::SpeedButton1Click()
{
    QString file;
    // An empty file name means nothing was written, so no open is requested.
    act([this, &file] { file = m_model.exportWorkbook(); });
    if (!file.isEmpty())
        Q_EMIT openRequested(file);
}

void TTeacherpForm::Timer1Timer()
{
    // Rotating the tips does not go through act, so the grid's pending edit and current cell are
    // left alone.
    guarded([this] { m_model.rotateTips(); });
    refresh();
}

} // namespace corvex
