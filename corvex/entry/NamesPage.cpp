/*
 * Shows the plan-name tab and sends every user action to NamesPageModel through act. act first
 * commits any grid edit in progress, runs the handler under runGuarded, and then redraws the page
 * from the model. refresh sets m_refreshing while it updates the radios, combo boxes, grid
 * selection and name buttons, so handlers that check the flag ignore the signals those updates
 * fire. Name buttons are created on demand by nameButton and laid out five to a column, and never
 * fewer than NameButtonCount are shown.
 */
#include "NamesPage.h"
#include "ui_NamesPage.h"

#include "store/Session.h"
#include "widgets/ChoiceBox.h"
#include "widgets/FormBase.h"
#include "widgets/TableGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Five buttons per column and seven columns fix the visible size of the button panel; further
// columns scroll.
constexpr int kButtonsPerColumn = 5;
constexpr int kButtonColumns = 7;

/// Shows a list and a text in an editable box without reporting a change.
void showBox(QComboBox* box, const QStringList& items, const QString& text)
{
    // The blocker stops setChoices and setEditText from calling ComboBox5Change or ComboBox6Change
    // back.
    const QSignalBlocker block(box);
    setChoices(box, items);
    if (box->currentText() != text)
        box->setEditText(text);
}

/// A radio button that can be shown unselected, its group then too.
void showRadio(QRadioButton* radio, bool on)
{
    const QSignalBlocker block(radio);
    // Checking a button, or unchecking one that is already unchecked, can be done directly. A
    // checked auto-exclusive radio ignores setChecked(false), so exclusivity is switched off for
    // that one call, which leaves its whole group with nothing selected.
    if (on || !radio->isChecked()) {
        radio->setChecked(on);
        return;
    }
    radio->setAutoExclusive(false);
    radio->setChecked(false);
    radio->setAutoExclusive(true);
}

} // namespace

NamesPage::NamesPage(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_ui(std::make_unique<Ui::NamesPage>()), m_model(session)
{
    m_ui->setupUi(this);
    Ui::NamesPage& ui = *m_ui;
    // Both buttons stay connected below but are never shown.
    ui.Button9->hide();
    ui.Button10->hide();

    ui.DBGrid2->setTableModel(&m_model.plan());
    // Queued: a box opened while the editor commits would take its focus.
    connect(
        &m_model.plan(), &TableModel::editRejected, this,
        [this](const QString& message) { m_session.prompter().error(message); },
        Qt::QueuedConnection);
    // A move of the grid's current cell becomes goToRow. An invalid index, meaning no current
    // cell, is ignored.
    connect(ui.DBGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid())
                    planRowChosen(current.row());
            });

    connect(ui.RadioButton4, &QRadioButton::clicked, this, &NamesPage::RadioButton4Click);
    connect(ui.RadioButton5, &QRadioButton::clicked, this, &NamesPage::RadioButton5Click);
    // toggled also fires when refresh sets the button, so the m_refreshing check keeps redraws
    // from turning the copy flag on or off. RadioButton4 and 5 use clicked, which setChecked never
    // emits.
    connect(ui.RadioButton6, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_refreshing)
            act([this, on] { m_model.setCopyPlanToList(on); });
    });
    connect(ui.SpeedButton1, &QPushButton::clicked, this, &NamesPage::SpeedButton1Click);
    connect(ui.SpeedButton2, &QPushButton::clicked, this, &NamesPage::SpeedButton2Click);
    // The subject is applied when an item is picked or when typing in the box ends.
    connect(ui.ComboBox5, &QComboBox::activated, this, &NamesPage::ComboBox5Change);
    connect(ui.ComboBox5->lineEdit(), &QLineEdit::editingFinished, this,
            &NamesPage::ComboBox5Change);
    // The name reaches typeName on every keystroke as well as on a pick from the list, and each
    // call marks the typed text as the one to write.
    connect(ui.ComboBox6, &QComboBox::textActivated, this, &NamesPage::ComboBox6Change);
    connect(ui.ComboBox6->lineEdit(), &QLineEdit::textEdited, this, &NamesPage::ComboBox6Change);
    connect(ui.SpeedButton3, &QPushButton::clicked, this, &NamesPage::SpeedButton3Click);
    connect(ui.Button9, &QPushButton::clicked, this, &NamesPage::Button9Click);
    connect(ui.Button10, &QPushButton::clicked, this, &NamesPage::Button10Click);

    // The first NameButtonCount buttons exist before the panel size is measured from the first of
    // them.
    for (int i = 0; i < NamesPageModel::NameButtonCount; ++i)
        nameButton(NamesPageModel::FirstNameButton + i);
    // The panel shows seven columns of five buttons and scrolls sideways
    // when a subject has more names than that; room is kept for the bar.
    const QPushButton* first = m_nameButtons.front();
    const int spacing = ui.nameButtonGrid->spacing();
    // The width is seven button widths plus six spacings. The height is five button heights, four
    // spacings, the horizontal scroll bar's height and one more spacing.
    ui.nameButtonArea->setMinimumSize(
        kButtonColumns * first->minimumWidth() + (kButtonColumns - 1) * spacing,
        kButtonsPerColumn * first->sizeHint().height() + (kButtonsPerColumn - 1) * spacing +
            ui.nameButtonArea->horizontalScrollBar()->sizeHint().height() + spacing);
    refresh();
}

NamesPage::~NamesPage() = default;

QPushButton* NamesPage::nameButton(int number)
{
    // Button number n sits at index n − FirstNameButton. Asking for a number beyond the last
    // button creates every button up to it.
    const auto index = static_cast<std::size_t>(number - NamesPageModel::FirstNameButton);
    while (m_nameButtons.size() <= index) {
        const int i = static_cast<int>(m_nameButtons.size());
        const int n = NamesPageModel::FirstNameButton + i;
        // The panel owns each button, so m_nameButtons holds pointers that are not deleted by this
        // class.
        auto* button = new QPushButton(m_ui->nameButtonPanel);
        // The first 35 keep the names the tab has always had; the numbers
        // after them belong to other controls of the window.
        button->setObjectName(i < NamesPageModel::NameButtonCount ? u"SpeedButton%1"_s.arg(n)
                                                                  : u"NameButton%1"_s.arg(n));
        // The button is polished first so fontMetrics reflects its styled font before the width is
        // measured.
        button->ensurePolished();
        // Wide enough for a name of four Chinese characters, all of one size.
        const QString fourCharacters(4, QChar(0x6C49));
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(fourCharacters) + 16);
        button->setAutoDefault(false);
        // n is captured by value, so each button reports its own number.
        connect(button, &QPushButton::clicked, this, [this, n] { NameButtonClick(n); });
        // Index i goes to row i % 5 and column i / 5; for example, index 12 lands in row 2 of the
        // third column.
        m_ui->nameButtonGrid->addWidget(button, i % kButtonsPerColumn, i / kButtonsPerColumn);
        m_nameButtons.push_back(button);
    }
    return m_nameButtons[index];
}

void NamesPage::pageShown()
{
    // show returns the model to the plan's first row, semi-automatic mode, and the copy box
    // unticked.
    act([this] { m_model.show(); });
    // "从任课计划中查" does nothing but is shown unselected again too.
    showRadio(m_ui->RadioButton7, false);
    // The grid's columns are known now: the window may make room for them.
    m_ui->DBGrid2->updateGeometry();
}

void NamesPage::act(const std::function<void()>& handler)
{
    // The grid's pending edit is committed first, so the model reads or reloads the table with
    // that edit in it.
    m_ui->DBGrid2->commitPending();
    runGuarded(m_session, handler);
    // refresh runs once runGuarded returns, so the page redraws from the model after every action.
    refresh();
}

void NamesPage::refresh()
{
    m_refreshing = true;
    Ui::NamesPage& ui = *m_ui;
    showRadio(ui.RadioButton4, m_model.editMode() == NamesPageModel::EditMode::SemiAutomatic);
    showRadio(ui.RadioButton5, m_model.editMode() == NamesPageModel::EditMode::FullyAutomatic);
    showRadio(ui.RadioButton6, m_model.copyPlanToList());
    showBox(ui.ComboBox5, m_model.subjects(), m_model.subjectText());
    showBox(ui.ComboBox6, m_model.nameChoices(), m_model.nameText());

    const int row = m_model.currentRow();
    QItemSelectionModel* selection = ui.DBGrid2->selectionModel();
    // The selection moves only when its row differs from the model's, because setCurrentIndex
    // emits currentChanged.
    if (row >= 0 &&
        (!selection->currentIndex().isValid() || selection->currentIndex().row() != row)) {
        // The cursor lands on the 姓名 column of the model's row.
        const QModelIndex at = m_model.plan().index(row, m_model.plan().fieldIndex(u"姓名"_s));
        selection->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect);
    }
    // With no rows the model's row is −1, and the grid is left as it is.
    if (row >= 0)
        ui.DBGrid2->scrollTo(selection->currentIndex());
    refreshNameButtons();
    m_refreshing = false;
}

void NamesPage::refreshNameButtons()
{
    const QStringList& names = m_model.buttonNames();
    // Names are rounded up to whole columns of five. With 38 names, (38 + 4) / 5 × 5 = 40 buttons,
    // used when that exceeds NameButtonCount; shorter lists show NameButtonCount buttons.
    const int shown = std::max(NamesPageModel::NameButtonCount,
                               // whole columns of five
                               (static_cast<int>(names.size()) + kButtonsPerColumn - 1) /
                                   kButtonsPerColumn * kButtonsPerColumn);
    for (int i = 0; i < shown; ++i)
        nameButton(NamesPageModel::FirstNameButton + i);
    // The loop covers every button ever created, including those made for an earlier, longer list.
    // Those beyond `shown` are hidden, and names.value gives them empty text.
    for (std::size_t i = 0; i < m_nameButtons.size(); ++i) {
        QPushButton* b = m_nameButtons[i];
        const QString name = names.value(static_cast<qsizetype>(i));
        b->setText(name);
        // A blank button stands for no name: it cannot wipe out a row's.
        b->setEnabled(!name.isEmpty());
        b->setVisible(static_cast<int>(i) < shown);
    }
}

void NamesPage::planRowChosen(int row)
{
    // Moves caused by refresh, and moves onto the row that is already current, do not reach the
    // model.
    if (m_refreshing || row == m_model.currentRow())
        return;
    act([this, row] { m_model.goToRow(row); });
}

void NamesPage::RadioButton4Click()
{
    act([this] { m_model.setEditMode(NamesPageModel::EditMode::SemiAutomatic); });
}

void NamesPage::RadioButton5Click()
{
    act([this] { m_model.setEditMode(NamesPageModel::EditMode::FullyAutomatic); });
}

void NamesPage::SpeedButton1Click()
{
    act([this] { m_model.previous(); });
}

void NamesPage::SpeedButton2Click()
{
    act([this] { m_model.next(); });
}

// The text is read from the box, because activated passes an index and editingFinished passes
// nothing.
void NamesPage::ComboBox5Change()
{
    if (m_refreshing)
        return;
    const QString subject = m_ui->ComboBox5->currentText();
    act([this, subject] { m_model.chooseSubject(subject); });
}

void NamesPage::ComboBox6Change(const QString& text)
{
    if (m_refreshing)
        return;
    act([this, text] { m_model.typeName(text); });
}

void NamesPage::SpeedButton3Click()
{
    act([this] { m_model.confirm(); });
}

void NamesPage::NameButtonClick(int number)
{
    act([this, number] { m_model.pressNameButton(number); });
}

void NamesPage::Button9Click()
{
    act([this] { m_model.fillNameButtons(); });
}

void NamesPage::Button10Click()
{
    // A pick at or above FirstNameButton means the last choice came from a name button, so that
    // button is pressed again for the current row. Otherwise confirm writes the typed or picked
    // name.
    act([this] {
        if (m_model.pick() >= NamesPageModel::FirstNameButton)
            m_model.pressNameButton(m_model.pick());
        else
            m_model.confirm();
    });
}

} // namespace corvex
