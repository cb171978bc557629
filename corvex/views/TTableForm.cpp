/*
 * Drives the timetable window's two tabs: the first binds the timetable and missing-lesson grids
 * and runs check, supplement, export and preview, the second shows ManualPlacement as lists, radio
 * buttons and a grid of cell buttons. Every user action goes through act, which stores any open
 * cell edit in the two timetable grids, runs the handler through guarded, and then refresh redraws
 * all widgets from the model. Widgets are set under signal blockers so the redraw does not call
 * the handlers again. The cell buttons are rebuilt only when the manual grid's days or periods
 * change.
 */
#include "TTableForm.h"
#include "ui_TTableForm.h"

#include "texts/ViewTexts.h"

#include "HistoryToolBar.h"
#include "TimetableHistory.h"
#include "TimetablePrinting.h"

#include "common/TimetableLayout.h"
#include "widgets/TableGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHideEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The pages of PageControl1 in their order: the timetable tab first, manual placement second.
constexpr int kTimetableTab = 0;
constexpr int kManualTab = 1;

/// Checks one of a group of radio buttons, or none of them.
void checkOnly(const std::vector<QRadioButton*>& group, QRadioButton* checked)
{
    // Blocking each button's signals keeps these changes from reaching the handlers connected to
    // it.
    for (QRadioButton* r : group) {
        QSignalBlocker block(r);
        if (r == checked)
            continue;
        // Radio buttons cannot show "none" once one was checked; let it go.
        r->setAutoExclusive(false);
        r->setChecked(false);
        r->setAutoExclusive(true);
    }
    // A null checked leaves the whole group unchecked, which is what the modes' None values need.
    if (checked) {
        QSignalBlocker block(checked);
        checked->setChecked(true);
    }
}

// The current lesson in green, every other lesson in maroon.
const QString kCurrentLessonStyle =
    u"QPushButton { color: #006400; background-color: #d6f0cc; font-weight: bold; }"_s;
const QString kLessonStyle = u"QPushButton { color: #800000; }"_s;

} // namespace

TTableForm::TTableForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_ui(std::make_unique<Ui::TTableForm>()), m_model(session)
{
    m_ui->setupUi(this);
    Ui::TTableForm& ui = *m_ui;
    setWindowTitle(texts::timetableCaption);

    // The toolbar is given a callback that stores any cell edit still open in the two timetable
    // grids.
    m_history = new HistoryToolBar(session, this, [this] {
        m_ui->DBGrid1->commitPending();
        m_ui->DBGrid2->commitPending();
    });
    // The toolbar goes first in the layout column.
    ui.column->insertWidget(0, m_history);

    // The tab "课表".
    bindGrid(ui.DBGrid1, m_model.timetable());
    bindGrid(ui.DBGrid2, m_model.missing());
    connect(ui.Button1, &QPushButton::clicked, this, &TTableForm::Button1Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TTableForm::Button2Click);
    connect(ui.Button3, &QPushButton::clicked, this, &TTableForm::Button3Click);
    connect(ui.Button4, &QPushButton::clicked, this, &TTableForm::Button4Click);
    connect(ui.Button5, &QPushButton::clicked, this, &TTableForm::Button5Click);
    connect(ui.SpeedButton4, &QPushButton::clicked, this, &TTableForm::SpeedButton4Click);
    connect(ui.CheckBox3, &QCheckBox::clicked, this, &TTableForm::CheckBox3Click);
    // Through act like every other handler, so the widgets are redrawn afterwards.
    connect(ui.CheckBox1, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { m_model.setSubjectOnly(on); }); });
    // The edit text starts empty; refresh puts the model's current choice into it.
    ui.ComboBox1->addItems(TableFormModel::perPageChoices());
    ui.ComboBox1->setEditText(QString());
    // Both picking an item and finishing typing reach ComboBox1Change, which ignores text equal to
    // the current choice.
    connect(ui.ComboBox1, &QComboBox::activated, this, &TTableForm::ComboBox1Change);
    connect(ui.ComboBox1->lineEdit(), &QLineEdit::editingFinished, this,
            &TTableForm::ComboBox1Change);

    // The tab "手动排课": the lists only show, the grid's buttons edit.
    ManualPlacement& manual = m_model.manual();
    for (TableGrid* g : {ui.DBGrid3, ui.DBGrid4}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
    }
    ui.DBGrid3->setTableModel(&manual.list());
    ui.DBGrid4->setTableModel(&manual.teacherTimetables());
    // Both a click and an activation of a row make that row's lesson current.
    for (auto signal : {&QAbstractItemView::clicked, &QAbstractItemView::activated})
        connect(ui.DBGrid3, signal, this, [this](const QModelIndex& index) {
            act([this, row = index.row()] { m_model.manual().selectRow(row); });
        });
    using Navigation = ManualPlacement::Navigation;
    // Each mode is copied into its lambda, so the array may go out of scope once the connections
    // are made.
    const std::pair<QRadioButton*, Navigation> navigation[] = {
        {ui.RadioButton3, Navigation::ByAssignment},
        {ui.RadioButton4, Navigation::ByClass},
        {ui.RadioButton7, Navigation::ByMissing}};
    for (const auto& [radio, mode] : navigation)
        connect(radio, &QRadioButton::clicked, this,
                [this, m = mode] { act([this, m] { m_model.manual().chooseNavigation(m); }); });
    using EditMode = ManualPlacement::EditMode;
    const std::pair<QRadioButton*, EditMode> editing[] = {{ui.RadioButton5, EditMode::View},
                                                          {ui.RadioButton2, EditMode::Place},
                                                          {ui.RadioButton1, EditMode::Delete},
                                                          {ui.RadioButton6, EditMode::Fixed}};
    for (const auto& [radio, mode] : editing)
        connect(radio, &QRadioButton::clicked, this,
                [this, m = mode] { act([this, m] { m_model.manual().chooseEditMode(m); }); });
    // Pointers to the ManualPlacement members each navigation button calls.
    const std::pair<QPushButton*, void (ManualPlacement::*)()> moves[] = {
        {ui.SpeedButton1, &ManualPlacement::previous},
        {ui.SpeedButton2, &ManualPlacement::next},
        {ui.SpeedButton60, &ManualPlacement::previousClass},
        {ui.SpeedButton50, &ManualPlacement::nextClass}};
    for (const auto& [button, move] : moves)
        connect(button, &QPushButton::clicked, this,
                [this, m = move] { act([this, m] { (m_model.manual().*m)(); }); });
    // Buttons the window runs from code only, never the user.
    for (QPushButton* hidden : {ui.SpeedButton5, ui.SpeedButton7, ui.SpeedButton9, ui.SpeedButton3})
        hidden->hide();
    // Label22 shows the doubles text and keeps its width when that text is empty.
    ui.Label22->setMinimumWidth(120);
    // The lists at the left show a teacher's week at full width.
    ui.GroupBox7->setMinimumWidth(520);

    connect(ui.PageControl1, &QTabWidget::currentChanged, this, &TTableForm::PageControl1Change);

    // Undo and redo rewrite 课表 and 老师课表 under both tabs.
    connect(
        &TimetableHistory::of(session), &TimetableHistory::restored, this,
        [this] {
            // Queued, so the reload runs after the undo or redo has finished; a hidden window
            // skips it.
            if (isVisible())
                act([this] { m_model.reload(); });
        },
        Qt::QueuedConnection);

    // Built for the manual grid's starting shape; refreshManual rebuilds when the shape changes.
    buildCells();
    resize(1240, 760);
}

TTableForm::~TTableForm() = default;

void TTableForm::act(const std::function<void()>& handler)
{
    // Open cell edits are stored first, so the handler works on what the grids show.
    m_ui->DBGrid1->commitPending();
    m_ui->DBGrid2->commitPending();
    guarded(handler);
    // Whatever the handler changed, the widgets are then redrawn from the model.
    refresh();
}

void TTableForm::formActivate()
{
    // Only the first activation moves to the manual tab, with the tab widget's signals blocked so
    // PageControl1Change does not run showTab as well; showTab then runs once inside act.
    const bool first = !m_shownBefore;
    m_shownBefore = true;
    if (first && m_ui->PageControl1->currentIndex() != kManualTab) {
        QSignalBlocker block(m_ui->PageControl1);
        m_ui->PageControl1->setCurrentIndex(kManualTab);
    }
    act([this, first] {
        // The tab in front the first time is shown with the window.
        if (first)
            m_model.manual().showTab();
        m_model.activate();
    });
}

void TTableForm::formClose()
{
    // Open edits are stored before the model closes.
    m_ui->DBGrid1->commitPending();
    m_ui->DBGrid2->commitPending();
    m_model.close();
}

void TTableForm::hideEvent(QHideEvent* event)
{
    // Open edits are stored before the window hides.
    m_ui->DBGrid1->commitPending();
    m_ui->DBGrid2->commitPending();
    FormBase::hideEvent(event);
}

void TTableForm::PageControl1Change(int index)
{
    // Other indexes do nothing.
    if (index == kTimetableTab)
        act([this] { m_model.showTimetableTab(); });
    else if (index == kManualTab)
        act([this] { m_model.manual().showTab(); });
}

void TTableForm::Button1Click()
{
    act([this] { m_model.check(); });
}

void TTableForm::Button2Click()
{
    act([this] { m_model.supplement(); });
}

void TTableForm::SpeedButton4Click()
{
    QString file;
    // The exported file's name comes back through the reference; an empty name opens nothing, and
    // neither does an unset m_openFile.
    act([this, &file] { file = m_model.exportClassTimetable(); });
    if (!file.isEmpty() && m_openFile)
        m_openFile(file);
}

void TTableForm::Button3Click()
{
    QString file;
    act([this, &file] { file = m_model.exportMasterTimetable(); });
    if (!file.isEmpty() && m_openFile)
        m_openFile(file);
}

void TTableForm::Button4Click()
{
    act([this] { previewClassTimetables(session(), m_model.classesPerPage(), this); });
}

void TTableForm::Button5Click()
{
    act([this] { previewMasterTimetable(session(), this); });
}

void TTableForm::CheckBox3Click(bool checked)
{
    act([this, checked] { m_model.clickExportBox(checked); });
}

void TTableForm::ComboBox1Change()
{
    const QString text = m_ui->ComboBox1->currentText();
    // Skipping unchanged text keeps the two combo signals from choosing twice and leaves the model
    // alone when nothing changed.
    if (text == m_model.perPageText())
        return;
    act([this, text] { m_model.choosePerPage(text); });
}

void TTableForm::CellClick(int day, int period)
{
    // The outcome is not used here; refresh shows what the click did.
    act([this, day, period] { m_model.manual().clickCell(day, period); });
}

void TTableForm::refresh()
{
    Ui::TTableForm& ui = *m_ui;
    {
        // Each widget is set with its signals blocked so the redraw does not feed back into its
        // handler.
        QSignalBlocker block(ui.CheckBox3);
        ui.CheckBox3->setChecked(m_model.exportEnabled());
    }
    {
        QSignalBlocker block(ui.CheckBox1);
        ui.CheckBox1->setChecked(m_model.subjectOnly());
    }
    {
        QSignalBlocker block(ui.ComboBox1);
        ui.ComboBox1->setEditText(m_model.perPageText());
    }
    refreshManual();
}

void TTableForm::buildCells()
{
    const ManualPlacement& manual = m_model.manual();
    const int days = manual.gridDays();
    const int periods = manual.gridPeriods();
    // The same shape keeps the buttons and labels already built.
    if (days == m_cellDays && periods == m_cellPeriods)
        return;
    QGridLayout* grid = m_ui->cellGrid;
    // Every item is taken out and its widget deleted: day and period labels as well as cell
    // buttons.
    while (QLayoutItem* item = grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    m_cells.clear();
    m_cellDays = days;
    m_cellPeriods = periods;

    QWidget* box = m_ui->GroupBox4;
    for (int d = 1; d <= days; ++d) {
        auto* head = new QLabel(DayFieldName(d), box);
        head->setObjectName(u"DayLabel%1"_s.arg(d));
        head->setAlignment(Qt::AlignCenter);
        // Grid columns: 0 holds the morning and afternoon labels, 1 the period numbers, d + 1 day
        // d; row 0 holds the day headers, row p period p.
        grid->addWidget(head, 0, d + 1);
        grid->setColumnStretch(d + 1, 1);
    }
    // The morning takes the first half of the day, the afternoon the rest.
    const int morning = (std::max(manual.schoolPeriods(), 1) + 1) / 2;
    auto* am = new QLabel(texts::manualMorning, box);
    am->setObjectName(u"MorningLabel"_s);
    grid->addWidget(am, 1, 0, morning, 1, Qt::AlignCenter);
    auto* pm = new QLabel(texts::manualAfternoon, box);
    pm->setObjectName(u"AfternoonLabel"_s);
    grid->addWidget(pm, 1 + morning, 0, std::max(periods - morning, 1), 1, Qt::AlignCenter);
    for (int p = 1; p <= periods; ++p) {
        auto* number = new QLabel(QString::number(p), box);
        number->setObjectName(u"PeriodLabel%1"_s.arg(p));
        number->setAlignment(Qt::AlignCenter);
        number->setMinimumWidth(22);
        grid->addWidget(number, p, 1);
        for (int d = 1; d <= days; ++d) {
            auto* button = new QPushButton(box);
            // SpeedButton11 … SpeedButton69 as the grid always had, and for
            // a seventh day or a period after the ninth the same pattern:
            // the day's number followed by the period's.
            button->setObjectName(u"SpeedButton%1%2"_s.arg(d).arg(p));
            button->setMinimumSize(76, 40);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            // d and p are copied into the lambda, so each button reports its own cell.
            connect(button, &QPushButton::clicked, this, [this, d, p] { CellClick(d, p); });
            grid->addWidget(button, p, d + 1);
            // m_cells is period-major: day d of period p sits at (p - 1) * days + d - 1, so with 6
            // days day 3 of period 2 is index 8.
            m_cells.push_back(button);
        }
    }
}

void TTableForm::refreshManual()
{
    Ui::TTableForm& ui = *m_ui;
    ManualPlacement& manual = m_model.manual();

    // list() can return either the assignments or the missing lessons, so the grid is rebound
    // whenever the table it returns differs.
    if (ui.DBGrid3->tableModel() != &manual.list())
        ui.DBGrid3->setTableModel(&manual.list());
    // A row out of range, such as -1 for an empty list, selects nothing.
    if (const int row = manual.listRow(); row >= 0 && row < manual.list().rowCount()) {
        const QModelIndex index = manual.list().index(row, 1);
        ui.DBGrid3->setCurrentIndex(index);
        ui.DBGrid3->scrollTo(index);
    }

    using Navigation = ManualPlacement::Navigation;
    QRadioButton* navigation = nullptr;
    switch (manual.navigation()) {
    case Navigation::ByAssignment:
        navigation = ui.RadioButton3;
        break;
    case Navigation::ByClass:
        navigation = ui.RadioButton4;
        break;
    case Navigation::ByMissing:
        navigation = ui.RadioButton7;
        break;
    case Navigation::None:
        break;
    }
    checkOnly({ui.RadioButton3, ui.RadioButton4, ui.RadioButton7}, navigation);
    using EditMode = ManualPlacement::EditMode;
    QRadioButton* editing = nullptr;
    switch (manual.editMode()) {
    case EditMode::View:
        editing = ui.RadioButton5;
        break;
    case EditMode::Place:
        editing = ui.RadioButton2;
        break;
    case EditMode::Delete:
        editing = ui.RadioButton1;
        break;
    case EditMode::Fixed:
        editing = ui.RadioButton6;
        break;
    case EditMode::None:
        break;
    }
    checkOnly({ui.RadioButton5, ui.RadioButton2, ui.RadioButton1, ui.RadioButton6}, editing);

    buildCells();
    // The buttons are filled from the model's cells after buildCells has matched their number to
    // the grid's shape.
    for (int p = 1; p <= m_cellPeriods; ++p) {
        for (int d = 1; d <= m_cellDays; ++d) {
            QPushButton* button = m_cells[static_cast<std::size_t>((p - 1) * m_cellDays + d - 1)];
            const ManualPlacement::Cell& cell = manual.cell(d, p);
            QString text = cell.text;
            // Subject and teacher on two lines.
            if (const qsizetype blank = text.indexOf(u' '); blank > 0)
                text[blank] = u'\n';
            button->setText(text);
            // Cells outside the school's week are disabled, so they cannot be clicked.
            button->setEnabled(cell.inside);
            button->setStyleSheet(cell.isCurrentLesson ? kCurrentLessonStyle : kLessonStyle);
        }
    }

    QString line;
    // The class part appears only for a class from 1 up, the lesson part only with a current
    // teacher, joined by four spaces.
    if (manual.currentClass() >= 1)
        line = texts::manualClassLine.arg(manual.currentClassName()).arg(manual.currentClass());
    if (!manual.currentTeacher().isEmpty())
        line += u"    "_s +
                texts::manualLessonLine.arg(manual.currentSubject(), manual.currentTeacher());
    ui.Label23->setText(line);
    ui.Label20->setText(manual.plannedText());
    ui.Label21->setText(manual.placedText());
    ui.Label22->setText(manual.doublesText());

    // The current row goes to the block's last period and the view scrolls its header to the top,
    // so the whole block comes into view when it fits.
    if (manual.teacherBlockTop() >= 0) {
        TableModel& teachers = manual.teacherTimetables();
        ui.DBGrid4->setCurrentIndex(teachers.index(manual.teacherBlockBottom(), 1));
        ui.DBGrid4->scrollTo(teachers.index(manual.teacherBlockTop(), 1),
                             QAbstractItemView::PositionAtTop);
    }
}

} // namespace corvex
