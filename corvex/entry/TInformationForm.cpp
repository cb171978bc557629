/*
 * Builds the basic-information window from its .ui layout and wires every radio button, the period
 * box, the tick boxes, the reset frame and the confirm button to the matching InformationFormModel
 * call. Each handler goes through act, which runs the model call through guarded and then refresh.
 * refresh copies the model's state back into the widgets under QSignalBlocker, so showing the
 * state does not emit the widgets' signals. The five help labels are filled once, in the
 * constructor, from the model's help lines.
 */
#include "TInformationForm.h"
#include "ui_TInformationForm.h"

#include "texts/EntryTexts.h"
#include "widgets/Clickable.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace corvex {

TInformationForm::TInformationForm(Session& session, QWidget* parent)
    : FormBase(session, parent), m_ui(std::make_unique<Ui::TInformationForm>()), m_model(session)
{
    m_ui->setupUi(this);
    Ui::TInformationForm& ui = *m_ui;

    // Each day radio carries its day count. A click on RadioButton2, for example, calls
    // clickDays(6).
    const std::pair<QRadioButton*, int> days[] = {
        {ui.RadioButton1, 5}, {ui.RadioButton2, 6}, {ui.RadioButton3, 7}};
    for (const auto& [radio, count] : days)
        connect(radio, &QRadioButton::clicked, this,
                [this, n = count] { act([this, n] { m_model.clickDays(n); }); });

    ui.ComboBox1->addItems(InformationFormModel::periodChoices());
    // A pick from the list and a finished edit both reach ComboBox1Change. That method drops a
    // text equal to the model's current one, so a pick followed by leaving the edit calls
    // choosePeriods once.
    connect(ui.ComboBox1, &QComboBox::activated, this, &TInformationForm::ComboBox1Change);
    connect(ui.ComboBox1->lineEdit(), &QLineEdit::editingFinished, this,
            &TInformationForm::ComboBox1Change);

    // The make-up boxes store nothing, they only explain.
    connect(ui.CheckBox1, &QCheckBox::clicked, this,
            [this] { act([this] { m_model.clickEveningMakeUp(); }); });
    // The Saturday and Sunday boxes share one handler, which takes no argument.
    for (QCheckBox* weekend : {ui.CheckBox2, ui.CheckBox4})
        connect(weekend, &QCheckBox::clicked, this,
                [this] { act([this] { m_model.clickWeekendMakeUp(); }); });

    // Each tick box is paired with the model method that takes its new checked state. The loop
    // below connects every pair the same way.
    const std::pair<QCheckBox*, void (InformationFormModel::*)(bool)> ticks[] = {
        {ui.CheckBox7, &InformationFormModel::clickCombinedPlan},
        {ui.CheckBox8, &InformationFormModel::clickHelpHints},
        {ui.CheckBox3, &InformationFormModel::clickGeneratePlan},
        {ui.CheckBox9, &InformationFormModel::clickDeleteNames},
        {ui.CheckBox5, &InformationFormModel::clickResetTimetable},
        {ui.CheckBox6, &InformationFormModel::clickResetAll},
    };
    for (const auto& [box, click] : ticks)
        connect(box, &QCheckBox::clicked, this, [this, method = click](bool on) {
            act([this, method, on] { (m_model.*method)(on); });
        });

    // A click on the frame "重新设置" itself unlocks "课表清空".
    connect(ui.GroupBox4, &ClickableGroupBox::clicked, this,
            [this] { act([this] { m_model.clickResetFrame(); }); });
    connect(ui.Button1, &QPushButton::clicked, this, &TInformationForm::Button1Click);

    QStringList lines;
    // If readHelpLines throws, guarded leaves `lines` empty.
    guarded([this, &lines] { lines = m_model.readHelpLines(); });
    QLabel* const help[] = {ui.Label4, ui.Label5, ui.Label6, ui.Label7, ui.Label8};
    // lines.value(i) gives an empty string past the end of the list, so a label with no matching
    // help line is left blank.
    for (int i = 0; i < 5; ++i)
        help[i]->setText(lines.value(i));

    // Shows the model's initial state before the first click.
    refresh();
}

TInformationForm::~TInformationForm() = default;

void TInformationForm::act(const std::function<void()>& handler)
{
    guarded(handler);
    refresh();
}

void TInformationForm::refresh()
{
    Ui::TInformationForm& ui = *m_ui;
    QRadioButton* const days[] = {ui.RadioButton1, ui.RadioButton2, ui.RadioButton3};
    const int selected = m_model.selectedDays();
    for (int i = 0; i < 3; ++i) {
        QSignalBlocker block(days[i]);
        // Index i stands for 5 + i days, so a selection of 6 checks only RadioButton2.
        days[i]->setChecked(selected == 5 + i);
    }
    // Radio buttons cannot show "none" once one was checked; let it go.
    if (selected < 5 || selected > 7) {
        // With auto-exclusive on, the checked button of the group cannot be unchecked by
        // setChecked(false). It is switched off just long enough to clear the button.
        for (QRadioButton* r : days) {
            QSignalBlocker block(r);
            r->setAutoExclusive(false);
            r->setChecked(false);
            r->setAutoExclusive(true);
        }
    }
    {
        // Blocked so that setting the text from the model emits no signals from the box.
        QSignalBlocker block(ui.ComboBox1);
        ui.ComboBox1->setCurrentText(m_model.periodsText());
    }
    // The weekend make-up boxes can only be clicked while the model enables them.
    ui.CheckBox2->setEnabled(m_model.saturdayMakeUpEnabled());
    ui.CheckBox4->setEnabled(m_model.sundayMakeUpEnabled());
    const std::pair<QCheckBox*, bool> ticks[] = {
        {ui.CheckBox7, m_model.combinedPlanChecked()},
        {ui.CheckBox8, m_model.helpHintsChecked()},
        {ui.CheckBox3, m_model.generatePlanChecked()},
        {ui.CheckBox9, m_model.deleteNamesChecked()},
        {ui.CheckBox5, m_model.resetTimetableChecked()},
        {ui.CheckBox6, m_model.resetAllChecked()},
    };
    for (const auto& [box, on] : ticks) {
        QSignalBlocker block(box);
        box->setChecked(on);
    }
    // The enabled state is set after the checked state, so a box the model locks still shows
    // whether it is ticked.
    ui.CheckBox5->setEnabled(m_model.resetTimetableEnabled());
    ui.CheckBox6->setEnabled(m_model.resetAllEnabled());
    const QString version = m_model.versionLine();
    // An empty version line from the model falls back to the fixed label text.
    ui.Label3->setText(version.isEmpty() ? texts::versionLabel : version);
}

void TInformationForm::formActivate()
{
    // Activation goes through act, so the window shows whatever state activate leaves behind.
    act([this] { m_model.activate(); });
}

void TInformationForm::ComboBox1Change()
{
    const QString text = m_ui->ComboBox1->currentText();
    // An unchanged text returns here, so reselecting the same entry or leaving the edit untouched
    // does not call choosePeriods.
    if (text == m_model.periodsText())
        return;
    act([this, text] { m_model.choosePeriods(text); });
}

void TInformationForm::Button1Click()
{
    bool done = false;
    // The window closes only when guarded reports success and confirm returned true. A refused or
    // throwing confirm keeps it open, and refresh runs in every case.
    if (guarded([this, &done] { done = m_model.confirm(); }) && done)
        close();
    refresh();
}

} // namespace corvex
