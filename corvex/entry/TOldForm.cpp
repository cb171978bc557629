/*
 * Builds the fixed-lessons window: a GridForm over OldFormModel with the TOldForm.ui tools added
 * below the grid. Each combo box hands its chosen text to a model setter through runAction.
 * refresh shows the model's day, period, lesson, grade and class. Day and lesson lists come from
 * static functions; period, grade and class lists are asked of the model on each refresh.
 */
#include "TOldForm.h"
#include "ui_TOldForm.h"

#include "texts/EntryTexts.h"
#include "widgets/ChoiceBox.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace corvex {

using namespace Qt::StringLiterals;

TOldForm::TOldForm(Session& session, QWidget* parent)
    : GridForm(session, parent, std::make_unique<OldFormModel>(session),
               {.objectName = u"OldForm"_s,
                .caption = texts::fixedLessonsCaption,
                .size = QSize(640, 520)}),
      m_ui(std::make_unique<Ui::TOldForm>())
{
    // The tools widget is parented to the form and filled by the .ui setup before addTools places
    // it.
    auto* tools = new QWidget(this);
    m_ui->setupUi(tools);
    addTools(tools);

    Ui::TOldForm& ui = *m_ui;
    // The fixed lists are filled once here; showChoice in refresh then selects the model's current
    // text.
    ui.ComboBox1->addItems(OldFormModel::dayChoices());
    ui.ComboBox3->addItems(OldFormModel::lessonChoices());
    connect(ui.ComboBox1, &QComboBox::textActivated, this,
            [this](const QString& text) { runAction([&] { model().chooseDay(text); }); });
    connect(ui.ComboBox2, &QComboBox::textActivated, this,
            [this](const QString& text) { runAction([&] { model().choosePeriod(text); }); });
    connect(ui.ComboBox3, &QComboBox::textActivated, this, &TOldForm::ComboBox3Change);
    // A lesson typed in: written once the typing is done. One of the list's
    // entries typed in comes as a choice of that entry.
    connect(ui.ComboBox3->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        const QString text = m_ui->ComboBox3->currentText();
        // Typed text is passed on only when it is non-empty, not already an entry of the list, and
        // not the lesson the model already holds. Leaving the box unchanged therefore writes
        // nothing.
        if (!text.isEmpty() && m_ui->ComboBox3->findText(text) < 0 && text != model().lessonText())
            ComboBox3Change(text);
    });
    connect(ui.ComboBox4, &QComboBox::textActivated, this,
            [this](const QString& text) { runAction([&] { model().chooseGrade(text); }); });
    connect(ui.ComboBox5, &QComboBox::textActivated, this,
            [this](const QString& text) { runAction([&] { model().chooseClass(text); }); });
    connect(ui.Button3, &QPushButton::clicked, this, &TOldForm::Button3Click);
    // Shows the model's initial choices once all boxes are wired.
    refresh();
}

TOldForm::~TOldForm() = default;

void TOldForm::refresh()
{
    Ui::TOldForm& ui = *m_ui;
    OldFormModel& m = model();
    showChoice(ui.ComboBox1, OldFormModel::dayChoices(), m.dayText());
    showChoice(ui.ComboBox2, m.periodChoices(), m.periodText());
    showChoice(ui.ComboBox3, OldFormModel::lessonChoices(), m.lessonText());
    showChoice(ui.ComboBox4, m.gradeChoices(), m.gradeText());
    showChoice(ui.ComboBox5, m.classChoices(), m.classText());
}

void TOldForm::ComboBox3Change(const QString& text)
{
    runAction([&] { model().chooseLesson(text); });
}

void TOldForm::Button3Click()
{
    runAction([this] { model().confirm(); });
}

} // namespace corvex
