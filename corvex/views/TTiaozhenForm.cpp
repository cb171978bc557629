/*
 * Drives the manual-adjustment window. On its first tab, buildWeek builds a week of checkable
 * buttons in code, one box per day and period holding a button and a coloured class label; after
 * every click through act, refresh fills them from ManualAdjustment. Its second tab shows two
 * RecordedTableModel grids over 老师课表 and 课表. Switching tabs carries edits across: entering the
 * grid tab reloads both tables, and leaving it commits the grids and refreshes the model. Undo and
 * redo from the history refresh the model and reload the grids.
 */
#include "TTiaozhenForm.h"
#include "ui_TTiaozhenForm.h"

#include "HistoryToolBar.h"
#include "TimetableHistory.h"

#include "common/TimetableLayout.h"
#include "texts/ViewTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The colours of the marks: background and text.
struct MarkColours {
    const char* background;
    const char* text;
};

// A mark without a colour entry yields two null pointers, which markStyle turns into a plain
// light-grey border.
MarkColours coloursOf(CellMark mark)
{
    switch (mark) {
    case CellMark::Blue:
        return {"#0000ff", "#ffffff"};
    case CellMark::Lime:
        return {"#00ff00", "#000000"};
    case CellMark::Red:
        return {"#ff0000", "#ffffff"};
    case CellMark::Yellow:
        return {"#ffff00", "#000000"};
    case CellMark::Maroon:
        return {"#800000", "#ffffff"};
    default:
        return {nullptr, nullptr};
    }
}

QString markStyle(CellMark mark)
{
    const MarkColours c = coloursOf(mark);
    if (!c.background)
        return u"QLabel { border: 1px solid #c8c8c8; }"_s;
    return u"QLabel { background-color: %1; color: %2; border: 1px solid #808080; }"_s.arg(
        QLatin1String(c.background), QLatin1String(c.text));
}

// Object names of the day headers in day order; buildWeek reads entry d − 1, so
// ManualAdjustment::days() must not exceed six.
const char* const kDayLabels[] = {"Label3", "Label5", "Label6", "Label7", "Label8", "Label9"};

} // namespace

TTiaozhenForm::TTiaozhenForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_ui(std::make_unique<Ui::TTiaozhenForm>()), m_model(session),
      m_teacherGrid(session, u"老师课表"_s), m_classGrid(session, u"课表"_s)
{
    m_ui->setupUi(this);
    Ui::TTiaozhenForm& ui = *m_ui;
    setWindowTitle(texts::manualAdjustmentCaption);

    m_history = new HistoryToolBar(session, this, [this] { commitGrids(); });
    ui.column->insertWidget(0, m_history);

    // The grids' widths; the seventh day is never part of the timetables.
    m_teacherGrid.setColumnWidth(0, 4);
    m_teacherGrid.setColumnWidth(1, 7);
    m_teacherGrid.setColumnWidth(2, 4);
    // The teacher grid has three leading columns and then a pair per day at 3 + 2d and 4 + 2d for
    // d from 0. Day one is columns 3 and 4, and the seventh day is columns 15 and 16, which are
    // hidden.
    for (int d = 0; d < 7; ++d) {
        m_teacherGrid.setColumnWidth(3 + 2 * d, 9);
        m_teacherGrid.setColumnWidth(4 + 2 * d, 4);
    }
    m_teacherGrid.setColumnHidden(15, true);
    m_teacherGrid.setColumnHidden(16, true);
    // The class grid has one column per day from 3 to 8; column 9 is hidden.
    m_classGrid.setColumnWidth(0, 4);
    m_classGrid.setColumnWidth(1, 4);
    m_classGrid.setColumnWidth(2, 4);
    for (int d = 3; d <= 8; ++d)
        m_classGrid.setColumnWidth(d, 9);
    m_classGrid.setColumnHidden(9, true);
    bindGrid(ui.DBGrid1, m_teacherGrid);
    bindGrid(ui.DBGrid2, m_classGrid);

    const std::pair<QLabel*, std::pair<CellMark, QString>> legend[] = {
        {ui.Label87, {CellMark::Blue, texts::legendBlue}},
        {ui.Label88, {CellMark::Lime, texts::legendLime}},
        {ui.Label89, {CellMark::Red, texts::legendRed}},
        {ui.Label90, {CellMark::Yellow, texts::legendYellow}},
        {ui.Label91, {CellMark::Maroon, texts::legendMaroon}},
    };
    // Each legend label gets its mark's colours plus padding, the same style the week's class
    // labels use for that mark.
    for (const auto& [label, entry] : legend) {
        label->setText(entry.second);
        label->setStyleSheet(markStyle(entry.first) + u" QLabel { padding: 2px 6px; }"_s);
    }

    connect(ui.Button9, &QPushButton::clicked, this,
            [this] { act([this] { m_model.previousTeacher(); }); });
    connect(ui.Button10, &QPushButton::clicked, this,
            [this] { act([this] { m_model.nextTeacher(); }); });
    connect(ui.ComboBox1, &QComboBox::activated, this, &TTiaozhenForm::ComboBox1Change);
    connect(ui.ComboBox2, &QComboBox::activated, this, &TTiaozhenForm::ComboBox2Change);
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, &TTiaozhenForm::PageControl1Change);

    // Undo and redo rewrite the tables under both tabs.
    connect(
        &TimetableHistory::of(session), &TimetableHistory::restored, this,
        [this] {
            // Skipped while hidden; the queued call sees the tables only after the restore is
            // done.
            if (!isVisible())
                return;
            act([this] { m_model.refresh(); });
            reloadGrids();
        },
        Qt::QueuedConnection);

    buildWeek();
    refresh();
    resize(1060, 720);
}

TTiaozhenForm::~TTiaozhenForm() = default;

int TTiaozhenForm::cellNumber(int d, int p)
{
    // Periods up to ten take one digit place after the day and later periods two: day 2 period 3
    // is 23, day 2 period 12 is 212.
    return p <= 10 ? 10 * d + p : 100 * d + p;
}

void TTiaozhenForm::act(const std::function<void()>& handler)
{
    // No grid is committed here; callers that need that call commitGrids first.
    guarded(handler);
    refresh();
}

void TTiaozhenForm::buildWeek()
{
    const int periods = m_model.periods();
    // The week is rebuilt only when the period count changes; m_builtPeriods starts at 0, so the
    // first call with any periods builds it.
    if (periods == m_builtPeriods)
        return;
    QGridLayout* grid = m_ui->weekGrid;
    for (Cell& c : m_cells) {
        // Deleting the box that parents each button also deletes its label and layout.
        delete c.button->parentWidget();
    }
    qDeleteAll(m_dayLabels);
    qDeleteAll(m_periodLabels);
    m_cells.clear();
    m_dayLabels.clear();
    m_periodLabels.clear();

    QWidget* frame = m_ui->GroupBox1;
    for (int d = 1; d <= ManualAdjustment::days(); ++d) {
        auto* day = new QLabel(DayFieldName(d), frame);
        day->setObjectName(QString::fromLatin1(kDayLabels[d - 1]));
        day->setAlignment(Qt::AlignCenter);
        grid->addWidget(day, 0, d);
        m_dayLabels.push_back(day);
    }
    for (int p = 1; p <= periods; ++p) {
        auto* period = new QLabel(QString::number(p), frame);
        // The first ten periods get Label71 to Label80, and later periods 700 + p, so period 11 is
        // Label711.
        period->setObjectName(u"Label%1"_s.arg(p <= 10 ? 70 + p : 700 + p));
        period->setAlignment(Qt::AlignCenter);
        period->setMinimumWidth(24);
        grid->addWidget(period, p, 0);
        m_periodLabels.push_back(period);
    }
    for (int d = 1; d <= ManualAdjustment::days(); ++d) {
        for (int p = 1; p <= periods; ++p) {
            auto* box = new QWidget(frame);
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            auto* button = new QPushButton(box);
            button->setObjectName(u"Button%1"_s.arg(cellNumber(d, p)));
            button->setCheckable(true);
            button->setMinimumSize(112, 24);
            auto* label = new QLabel(box);
            label->setObjectName(u"Label%1"_s.arg(cellNumber(d, p)));
            label->setAlignment(Qt::AlignCenter);
            label->setFixedHeight(16);
            column->addWidget(button);
            column->addWidget(label);
            grid->addWidget(box, p, d);
            // Each button carries its own day and period in the lambda, so a click needs no
            // lookup.
            connect(button, &QPushButton::clicked, this, [this, d, p] { cellClick(d, p); });
            m_cells.push_back({button, label});
        }
    }
    grid->setColumnStretch(0, 0);
    for (int d = 1; d <= ManualAdjustment::days(); ++d)
        grid->setColumnStretch(d, 1);
    m_builtPeriods = periods;
}

void TTiaozhenForm::refresh()
{
    // Building first keeps m_cells in step with the model's current period count before refresh
    // indexes it.
    buildWeek();
    Ui::TTiaozhenForm& ui = *m_ui;
    const TeacherHeader header = m_model.header();
    ui.Label81->setText(header.name);
    ui.Label4->setText(header.conflict);
    ui.Label86->setText(header.secondConflict);
    ui.Label84->setText(header.placed);
    ui.Label85->setText(header.planned);
    // The headers of the conflict's day and period turn red; a conflictDay or conflictPeriod
    // outside the grid marks none.
    for (int d = 1; d <= static_cast<int>(m_dayLabels.size()); ++d)
        m_dayLabels[static_cast<std::size_t>(d - 1)]->setStyleSheet(
            d == header.conflictDay ? u"color: #ff0000; font-weight: bold;"_s
                                    : u"font-weight: bold;"_s);
    for (int p = 1; p <= static_cast<int>(m_periodLabels.size()); ++p)
        m_periodLabels[static_cast<std::size_t>(p - 1)]->setStyleSheet(
            p == header.conflictPeriod ? u"color: #ff0000; font-weight: bold;"_s
                                       : u"font-weight: bold;"_s);

    const int periods = m_model.periods();
    const auto [chosenDay, chosenPeriod] = m_model.choice();
    for (int d = 1; d <= ManualAdjustment::days(); ++d) {
        for (int p = 1; p <= periods; ++p) {
            // Day-major index: with 8 periods, day 2 period 3 is cell (2 − 1) × 8 + 3 − 1 = 10.
            const Cell& c = m_cells[static_cast<std::size_t>((d - 1) * periods + p - 1)];
            const WeekCell cell = m_model.cell(d, p);
            // The grid can have more periods than the school; cells past schoolPeriods show no
            // class and cannot be pressed.
            const bool inWeek = p <= m_model.schoolPeriods();
            // Days and periods the school does not have cannot be chosen.
            c.button->setEnabled(inWeek && d <= m_model.schoolDays());
            c.button->setText(cell.lesson);
            // Only the chosen source of an exchange stays pressed; the toggle a click makes on any
            // other button is reset here.
            c.button->setChecked(m_model.hasChoice() && d == chosenDay && p == chosenPeriod);
            c.label->setText(inWeek ? texts::weekCellClass.arg(cell.classNumber) : QString());
            c.label->setStyleSheet(markStyle(cell.mark));
            c.label->setToolTip(cell.reason);
            c.button->setToolTip(cell.reason);
        }
    }

    const bool none = m_model.teachers().isEmpty();
    // currentTeacher counts from 1: previous is enabled from the second teacher on, and next until
    // the last.
    ui.Button9->setEnabled(m_model.currentTeacher() > 1);
    ui.Button10->setEnabled(m_model.currentTeacher() < m_model.teachers().size());
    QString note;
    QString colour = u"#000080"_s;
    // The stale note takes precedence over missing teachers, which take precedence over a chosen
    // source; those first two show in red, the others in navy.
    if (m_model.isStale()) {
        note = texts::manualAdjustmentStaleNote;
        colour = u"#c00000"_s;
    } else if (none) {
        note = texts::noTeacherTimetables;
        colour = u"#c00000"_s;
    } else if (m_model.hasChoice()) {
        note = texts::exchangeSourceNote.arg(DayFieldName(chosenDay)).arg(chosenPeriod);
    } else {
        note = texts::exchangeIdleNote;
    }
    ui.Label92->setText(note);
    ui.Label92->setStyleSheet(u"color: %1;"_s.arg(colour));
}

void TTiaozhenForm::fillSubjects()
{
    // With signals blocked, refilling is not taken as a user choice; no subject is selected and
    // the teacher list stays empty until one is picked.
    QSignalBlocker blockSubjects(m_ui->ComboBox1);
    QSignalBlocker blockTeachers(m_ui->ComboBox2);
    m_ui->ComboBox1->clear();
    m_ui->ComboBox1->addItems(m_model.subjects());
    m_ui->ComboBox1->setCurrentIndex(-1);
    m_ui->ComboBox2->clear();
}

void TTiaozhenForm::reloadGrids()
{
    guarded([this] {
        m_teacherGrid.reload();
        m_classGrid.reload();
    });
}

void TTiaozhenForm::commitGrids()
{
    m_ui->DBGrid1->commitPending();
    m_ui->DBGrid2->commitPending();
}

void TTiaozhenForm::formActivate()
{
    commitGrids();
    act([this] { m_model.activate(); });
    fillSubjects();
    // The grids are read again only when their tab is the one showing.
    if (m_ui->PageControl1->currentWidget() == m_ui->TabSheet2)
        reloadGrids();
}

void TTiaozhenForm::hideEvent(QHideEvent* event)
{
    commitGrids();
    FormBase::hideEvent(event);
}

void TTiaozhenForm::cellClick(int d, int p)
{
    act([this, d, p] { m_model.click(d, p); });
}

void TTiaozhenForm::ComboBox1Change(int index)
{
    const QString subject = m_ui->ComboBox1->itemText(index);
    QStringList names;
    // The names are read under guarded and written with ComboBox2's signals blocked, leaving no
    // teacher selected.
    guarded([this, &subject, &names] { names = m_model.teachersOf(subject); });
    QSignalBlocker block(m_ui->ComboBox2);
    m_ui->ComboBox2->clear();
    m_ui->ComboBox2->addItems(names);
    m_ui->ComboBox2->setCurrentIndex(-1);
}

void TTiaozhenForm::ComboBox2Change(int index)
{
    const QString name = m_ui->ComboBox2->itemText(index);
    // Choosing a teacher goes through act, so the week is redrawn for that teacher.
    act([this, name] { m_model.selectTeacher(name); });
}

void TTiaozhenForm::PageControl1Change(int index)
{
    // Entering the grid tab reloads both tables so exchanges made in the week show there.
    if (m_ui->PageControl1->widget(index) == m_ui->TabSheet2) {
        reloadGrids();
    } else {
        // What was edited in the grids shows in the week.
        commitGrids();
        act([this] { m_model.refresh(); });
        fillSubjects();
    }
}

} // namespace corvex
