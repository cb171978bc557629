/*
 * The assignments window: it ties the widgets of the generated form to an EditTeacherFormModel
 * whose plan editor and rules editor each hold the box texts, pick lists and rows of one tab, and
 * it places a NamesPage and an ImportPage on two more tabs. Each user action on the plan and rules
 * tabs goes through act: every box of both tabs is copied into the model, the handler runs
 * guarded, then both tabs are written back from the model. Combo boxes remember their last text in
 * a property, so only a real change of text calls the model. The grid's pending edit is committed
 * before a page change, a tool, hiding and closing.
 */
#include "TEditTeacherForm.h"
#include "ui_TEditTeacherForm.h"

#include "ImportPage.h"
#include "NamesPage.h"

#include "texts/EntryTexts.h"
#include "widgets/ChoiceBox.h"
#include "widgets/TableGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QTableWidget>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Name of the combo box property that holds the text last set or handled; onChange compares the
// current text against it.
const char* const kLastText = "lastText";

/// Puts the pick list and the text into a box without it counting as a
/// change of the user.
void setCombo(QComboBox* box, const QStringList& items, const QString& text)
{
    // The stored last text is set to the text just written, so a following activated or
    // editingFinished with that same text calls nothing.
    QSignalBlocker block(box);
    setChoices(box, items);
    box->setEditText(text);
    box->setProperty(kLastText, text);
}

void setEdit(QLineEdit* edit, const QString& text)
{
    // Only a different text is written, because setText moves the cursor to the end and clears the
    // undo history of the edit.
    if (edit->text() != text)
        edit->setText(text);
}

/// Column widths of a list: at least `pixels`, and room for the title;
/// rows as high as a line of text.
void sizeColumns(QTableWidget* list, const std::vector<int>& pixels)
{
    list->verticalHeader()->setDefaultSectionSize(list->fontMetrics().height() + 8);
    const QFontMetrics fm(list->horizontalHeader()->font());
    for (int c = 0; c < list->columnCount(); ++c) {
        const QString title = list->horizontalHeaderItem(c)->text();
        // Columns past the end of `pixels` get only room for the title; for example, least 30 with
        // a title 40 pixels wide gives max(30, 64) = 64.
        const int least =
            c < static_cast<int>(pixels.size()) ? pixels[static_cast<std::size_t>(c)] : 0;
        list->setColumnWidth(c, std::max(least, fm.horizontalAdvance(title) + 24));
    }
}

/// Fills a list with rows of texts; the first column's item is the row's caption.
template <typename Row>
void fillList(QTableWidget* list, const std::vector<Row>& rows,
              const std::function<QStringList(const Row&)>& texts)
{
    // Signals are blocked while rows are replaced; selection and current item are cleared first,
    // so old selections don't point into new rows.
    QSignalBlocker block(list);
    list->clearSelection();
    list->setCurrentItem(nullptr);
    list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const QStringList values = texts(rows[static_cast<std::size_t>(r)]);
        for (int c = 0; c < values.size() && c < list->columnCount(); ++c) {
            // Existing items are reused and a new item is made only for an empty cell.
            QTableWidgetItem* item = list->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                list->setItem(r, c, item);
            }
            item->setText(values[c]);
        }
    }
}

} // namespace

TEditTeacherForm::TEditTeacherForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_ui(std::make_unique<Ui::TEditTeacherForm>()), m_model(session)
{
    m_ui->setupUi(this);
    Ui::TEditTeacherForm& ui = *m_ui;
    setWindowTitle(texts::assignmentsCaption);
    // Button14 is never shown.
    ui.Button14->hide();

    m_names = new NamesPage(session, ui.TabSheet3);
    ui.namesPage->addWidget(m_names);
    m_import = new ImportPage(session, ui.TabSheet4);
    ui.importPage->addWidget(m_import);
    // Each tab change goes to showPage, which commits the grid and loads the new tab.
    connect(ui.PageControl1, &QTabWidget::currentChanged, this, &TEditTeacherForm::showPage);

    // "编辑任课计划"
    sizeColumns(ui.ListView1, {30, 70, 40, 60, 60, 20, 60, 60, 60, 60});
    // Clicks on the list area are caught in eventFilter, so a click on an empty list is seen too.
    ui.ListView1->viewport()->installEventFilter(this);
    ui.RadioButton1->setChecked(true);
    connect(ui.Button1, &QPushButton::clicked, this,
            [this] { act([this] { m_model.plan().refresh(); }); });
    connect(ui.Button3, &QPushButton::clicked, this, &TEditTeacherForm::Button3Click);
    connect(ui.Button2, &QPushButton::clicked, this, &TEditTeacherForm::Button2Click);
    // The radios follow the order Add, Modify, Query, because refreshPlan checks radio i when the
    // mode's value equals i.
    const std::pair<QRadioButton*, EditMode> planModes[] = {
        {ui.RadioButton1, EditMode::Add},
        {ui.RadioButton2, EditMode::Modify},
        {ui.RadioButton3, EditMode::Query},
    };
    for (const auto& [radio, mode] : planModes)
        connect(radio, &QRadioButton::clicked, this,
                [this, m = mode] { act([this, m] { m_model.plan().setMode(m); }); });
    onChange(ui.ComboBox4, [this] { m_model.plan().chooseName(); });
    onChange(ui.ComboBox1, [this] { m_model.plan().chooseSubject(); });
    onChange(ui.ComboBox2, [this] { m_model.plan().chooseGrade(); });
    onChange(ui.ComboBox3, [this] { m_model.plan().chooseClass(); });

    // "检查和完成"
    bindGrid(ui.DBGrid1, m_model.planGrid());
    // The four grid tools run through runTool, which commits the grid edit first and scrolls to
    // the top afterwards.
    const std::pair<QPushButton*, void (EditTeacherFormModel::*)()> tools[] = {
        {ui.Button4, &EditTeacherFormModel::check},
        {ui.Button5, &EditTeacherFormModel::compact},
        {ui.Button7, &EditTeacherFormModel::numberClasses},
        {ui.Button6, &EditTeacherFormModel::fillCodes},
    };
    for (const auto& [button, tool] : tools)
        connect(button, &QPushButton::clicked, this, [this, t = tool] { runTool(t); });
    // generate is passed through the overload of runTool that takes a function.
    connect(ui.Button8, &QPushButton::clicked, this,
            [this] { runTool([](EditTeacherFormModel& m) { m.generate(); }); });

    // "细规则"
    sizeColumns(ui.ListView2, {30, 40, 60, 50, 50, 40, 70, 80, 80});
    // Column 0 (the key) keeps its alignment; the other titles are centred like their cells in
    // refreshRules.
    for (int c = 1; c < ui.ListView2->columnCount(); ++c)
        ui.ListView2->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignCenter);
    ui.ListView2->viewport()->installEventFilter(this);
    ui.RadioButton10->setChecked(true);
    connect(ui.Button11, &QPushButton::clicked, this,
            [this] { act([this] { m_model.rules().refresh(); }); });
    connect(ui.Button13, &QPushButton::clicked, this, &TEditTeacherForm::Button13Click);
    connect(ui.Button12, &QPushButton::clicked, this,
            [this] { act([this] { m_model.rules().confirm(); }); });
    const std::pair<QRadioButton*, EditMode> ruleModes[] = {
        {ui.RadioButton10, EditMode::Add},
        {ui.RadioButton11, EditMode::Modify},
        {ui.RadioButton12, EditMode::Query},
    };
    for (const auto& [radio, mode] : ruleModes)
        connect(radio, &QRadioButton::clicked, this,
                [this, m = mode] { act([this, m] { m_model.rules().setMode(m); }); });
    onChange(ui.ComboBox7, [this] { m_model.rules().chooseTeacher(); });
    onChange(ui.ComboBox8, [this] { m_model.rules().chooseSubject(); });
    onChange(ui.ComboBox9, [this] { m_model.rules().chooseGrade(); });
    onChange(ui.ComboBox10, [this] { m_model.rules().chooseClass(); });

    resize(1060, 660);
}

TEditTeacherForm::~TEditTeacherForm() = default;

// Picking from the list and finishing typing go through the same check; choosing the name already
// shown does nothing. The box must be editable, since lineEdit() is null otherwise.
void TEditTeacherForm::onChange(QComboBox* box, const std::function<void()>& handler)
{
    const auto changed = [this, box, handler] {
        const QString text = box->currentText();
        if (text == box->property(kLastText).toString())
            return;
        box->setProperty(kLastText, text);
        act(handler);
    };
    connect(box, &QComboBox::activated, this, changed);
    connect(box->lineEdit(), &QLineEdit::editingFinished, this, changed);
}

void TEditTeacherForm::showEvent(QShowEvent* event)
{
    FormBase::showEvent(event);
    // Shown again after being hidden: the shown tab is shown anew, once
    // the window has become active.
    if (!event->spontaneous())
        m_showPending = true;
}

void TEditTeacherForm::hideEvent(QHideEvent* event)
{
    // A grid edit still open is committed before the window is hidden.
    m_ui->DBGrid1->commitPending();
    FormBase::hideEvent(event);
}

void TEditTeacherForm::formActivate()
{
    // The model is activated before either path, so the page or the reloaded choices read its
    // current state.
    m_model.activate();
    if (m_showPending) {
        m_showPending = false;
        showPage(m_ui->PageControl1->currentIndex());
        // A pending show gets the full showPage of the current tab instead of the reload below.
        return;
    }
    // Back from another window: what it may have changed is read again.
    act([this] {
        m_model.plan().reloadChoices();
        m_model.rules().reloadChoices();
        if (m_ui->PageControl1->currentIndex() == EditTeacherFormModel::PlanTools)
            m_model.showTools();
    });
}

void TEditTeacherForm::formClose()
{
    // The grid's pending edit is committed before the model closes.
    m_ui->DBGrid1->commitPending();
    m_model.close();
}

void TEditTeacherForm::showPage(int index)
{
    m_ui->DBGrid1->commitPending();
    QStringList lines;
    // When the read fails, `lines` stays empty; value(i) gives an empty string for each missing
    // line, so two lines leave Label17 and Label18 blank.
    guarded([this, index, &lines] { lines = m_model.readHelpLines(index); });
    QLabel* const help[] = {m_ui->Label15, m_ui->Label16, m_ui->Label17, m_ui->Label18};
    for (int i = 0; i < 4; ++i)
        help[i]->setText(lines.value(i));

    switch (index) {
    case EditTeacherFormModel::EditPlan:
        act([this] { m_model.plan().showTab(); });
        break;
    case EditTeacherFormModel::PlanTools:
        act([this] { m_model.showTools(); });
        m_ui->DBGrid1->scrollToTop();
        break;
    // The names and import pages update themselves; they are not refreshed through act.
    case EditTeacherFormModel::TeacherNames:
        m_names->pageShown();
        break;
    case EditTeacherFormModel::Import:
        m_import->pageShown();
        break;
    case EditTeacherFormModel::DetailedRules:
        act([this] { m_model.rules().showTab(); });
        break;
    default:
        break;
    }
}

void TEditTeacherForm::act(const std::function<void()>& handler)
{
    // Boxes are read first so the handler sees text typed but not yet handled; afterwards both
    // tabs are refreshed, whichever tab acted.
    readBoxes();
    guarded(handler);
    refresh();
}

void TEditTeacherForm::runTool(void (EditTeacherFormModel::*tool)())
{
    // A member function of the model is wrapped into the function form of runTool.
    runTool([tool](EditTeacherFormModel& m) { (m.*tool)(); });
}

void TEditTeacherForm::runTool(const std::function<void(EditTeacherFormModel&)>& tool)
{
    // The tool must see the grid's latest edit, so it is committed first.
    m_ui->DBGrid1->commitPending();
    guarded([this, &tool] { tool(m_model); });
    // The grid shows the plan from its first row again.
    m_ui->DBGrid1->scrollToTop();
}

void TEditTeacherForm::readBoxes()
{
    // Every box of both tabs is copied each time, so the model's box state always matches the
    // window when a handler starts.
    const Ui::TEditTeacherForm& ui = *m_ui;
    PlanBoxes& plan = m_model.plan().boxes();
    plan.key = ui.Edit2->text();
    plan.teacher = ui.ComboBox4->currentText();
    plan.subject = ui.ComboBox1->currentText();
    plan.grade = ui.ComboBox2->currentText();
    plan.classInGrade = ui.ComboBox3->currentText();
    plan.code = ui.Edit4->text();
    plan.partnerTeacher = ui.ComboBox11->currentText();
    plan.partnerClass = ui.ComboBox12->currentText();

    RuleBoxes& rule = m_model.rules().boxes();
    rule.key = ui.Edit1->text();
    rule.binding = ui.CheckBox2->isChecked();
    rule.teacher = ui.ComboBox7->currentText();
    rule.subject = ui.ComboBox8->currentText();
    rule.grade = ui.ComboBox9->currentText();
    rule.classInGrade = ui.ComboBox10->currentText();
    rule.schoolClass = ui.Edit3->text();
    rule.days = ui.Edit5->text();
    rule.periods = ui.Edit6->text();
}

void TEditTeacherForm::refresh()
{
    refreshPlan();
    refreshRules();
}

void TEditTeacherForm::refreshPlan()
{
    Ui::TEditTeacherForm& ui = *m_ui;
    PlanEditor& plan = m_model.plan();
    const PlanBoxes& b = plan.boxes();

    QRadioButton* const modes[] = {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3};
    for (int i = 0; i < 3; ++i) {
        QSignalBlocker block(modes[i]);
        // The blocker keeps the setChecked calls from emitting the radio's signals; the clicked
        // handler is for the user's clicks only.
        modes[i]->setChecked(static_cast<int>(plan.mode()) == i);
    }
    setEdit(ui.Edit2, b.key);
    ui.Edit2->setEnabled(plan.keyEnabled());
    setCombo(ui.ComboBox4, plan.names(), b.teacher);
    setCombo(ui.ComboBox1, plan.subjects(), b.subject);
    setCombo(ui.ComboBox2, plan.grades(), b.grade);
    setCombo(ui.ComboBox3, plan.classes(), b.classInGrade);
    setEdit(ui.Edit4, b.code);
    // The partner boxes share the teacher names and the class list of the main boxes.
    setCombo(ui.ComboBox11, plan.names(), b.partnerTeacher);
    setCombo(ui.ComboBox12, plan.classes(), b.partnerClass);

    // The list is refilled only when the model's rows differ from the copy last shown, so
    // selection and scrolling survive refreshes that change nothing.
    if (plan.rows() != m_shownPlan) {
        m_shownPlan = plan.rows();
        fillList<PlanListRow>(ui.ListView1, m_shownPlan, [](const PlanListRow& r) {
            return QStringList{r.key,         r.teacher,        r.classNumber,
                               r.subject,     r.grade,          r.classInGrade,
                               r.code,        r.partnerTeacher, r.partnerClassNumber,
                               r.partnerClass};
        });
        // Each row's gradeOrder is kept under Qt::UserRole of its first cell.
        for (int r = 0; r < static_cast<int>(m_shownPlan.size()); ++r)
            ui.ListView1->item(r, 0)->setData(Qt::UserRole,
                                              m_shownPlan[static_cast<std::size_t>(r)].gradeOrder);
    }
    // The shown row is taken from the model once; -1 or a row past the list's end moves nothing.
    if (const int shown = plan.takeShownRow(); shown >= 0 && shown < ui.ListView1->rowCount()) {
        ui.ListView1->setCurrentCell(shown, 0);
        ui.ListView1->scrollToItem(ui.ListView1->item(shown, 0));
    }
    // The focus request is taken once, so a later refresh does not move the focus again.
    switch (plan.takeFocus()) {
    case PlanEditor::Focus::SubjectBox:
        ui.ComboBox1->setFocus();
        break;
    case PlanEditor::Focus::ClassBox:
        ui.ComboBox3->setFocus();
        break;
    case PlanEditor::Focus::Unchanged:
        break;
    }
}

void TEditTeacherForm::refreshRules()
{
    Ui::TEditTeacherForm& ui = *m_ui;
    RulesEditor& rules = m_model.rules();
    const RuleBoxes& b = rules.boxes();

    QRadioButton* const modes[] = {ui.RadioButton10, ui.RadioButton11, ui.RadioButton12};
    for (int i = 0; i < 3; ++i) {
        QSignalBlocker block(modes[i]);
        modes[i]->setChecked(static_cast<int>(rules.mode()) == i);
    }
    setEdit(ui.Edit1, b.key);
    ui.CheckBox2->setChecked(b.binding);
    setCombo(ui.ComboBox7, rules.teachers(), b.teacher);
    setCombo(ui.ComboBox8, rules.subjects(), b.subject);
    setCombo(ui.ComboBox9, rules.grades(), b.grade);
    setCombo(ui.ComboBox10, rules.classes(), b.classInGrade);
    setEdit(ui.Edit3, b.schoolClass);
    setEdit(ui.Edit5, b.days);
    setEdit(ui.Edit6, b.periods);

    // Refilled only when the rule rows change; the key is shown as a number and the binding flag
    // as its text.
    if (rules.rows() != m_shownRules) {
        m_shownRules = rules.rows();
        fillList<RuleRow>(ui.ListView2, m_shownRules, [](const RuleRow& r) {
            return QStringList{QString::number(r.key),
                               r.binding ? texts::ruleBinding : texts::ruleWish,
                               r.teacher,
                               r.subject,
                               r.grade,
                               r.classInGrade,
                               r.schoolClass,
                               r.days,
                               r.periods};
        });
        // Data cells from column 1 are centred like their titles.
        for (int r = 0; r < ui.ListView2->rowCount(); ++r)
            for (int c = 1; c < ui.ListView2->columnCount(); ++c)
                ui.ListView2->item(r, c)->setTextAlignment(Qt::AlignCenter);
    }
}

bool TEditTeacherForm::eventFilter(QObject* watched, QEvent* event)
{
    // A click anywhere on a list, an empty one too, as the lists always took it.
    if (event->type() == QEvent::MouseButtonRelease) {
        // On a button release over a viewport, the row current at that moment is loaded.
        if (watched == m_ui->ListView1->viewport())
            ListView1Click();
        else if (watched == m_ui->ListView2->viewport())
            ListView2Click();
    }
    return FormBase::eventFilter(watched, event);
}

void TEditTeacherForm::ListView1Click()
{
    // currentRow is -1 when the list has no current row; loadRow gets that value as it is.
    const int row = m_ui->ListView1->currentRow();
    act([this, row] { m_model.plan().loadRow(row); });
}

void TEditTeacherForm::ListView2Click()
{
    const int row = m_ui->ListView2->currentRow();
    act([this, row] { m_model.rules().loadRow(row); });
}

void TEditTeacherForm::Button2Click()
{
    act([this] { m_model.plan().confirm(); });
}

void TEditTeacherForm::Button3Click()
{
    const QTableWidgetItem* focused = m_ui->ListView1->currentItem();
    // The row counts only when the current item is also selected; after a refill cleared the
    // selection it is -1.
    const int row = focused && focused->isSelected() ? focused->row() : -1;
    act([this, row] { m_model.plan().deleteRow(row); });
}

void TEditTeacherForm::Button13Click()
{
    std::vector<int> rows;
    // Every selected row of the rules list is passed, in the order the selection model gives them.
    for (const QModelIndex& index : m_ui->ListView2->selectionModel()->selectedRows())
        rows.push_back(index.row());
    act([this, rows] { m_model.rules().deleteRows(rows); });
}

} // namespace corvex
