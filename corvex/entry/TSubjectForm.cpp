/*
 * Builds the grades window: a GridForm over SubjectFormModel with the TSubjectForm.ui editor below
 * it and buttons for tidying and applying columns. onChoice ties each combo box to one model
 * setter; four of the boxes go to changeCount, each with its own LessonKind. refresh then shows
 * the model's choices, counts, total, code and message. The window also limits its size hint to
 * the screen, moves back inside the screen on each activation, and recounts classes on every mouse
 * release.
 */
#include "TSubjectForm.h"
#include "ui_TSubjectForm.h"

#include "texts/EntryTexts.h"
#include "widgets/ChoiceBox.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

TSubjectForm::TSubjectForm(Session& session, QWidget* parent)
    : GridForm(session, parent, std::make_unique<SubjectFormModel>(session),
               {.objectName = u"SubjectForm"_s,
                .caption = texts::gradesCaption,
                .firstHelpLabel = 15,
                .size = QSize(760, 640)}),
      m_ui(std::make_unique<Ui::TSubjectForm>())
{
    auto* tools = new QWidget(this);
    m_ui->setupUi(tools);
    addTools(tools);

    Ui::TSubjectForm& ui = *m_ui;
    SubjectFormModel& m = model();
    onChoice(
        ui.ComboBox1, [&m] { return m.gradeText(); },
        [&m](const QString& text) { m.chooseGrade(text); });
    onChoice(
        ui.ComboBox2, [&m] { return m.subjectText(); },
        [&m](const QString& text) { m.chooseSubject(text); });
    // Each count box is bound to one lesson kind. The init-captures copy the kind, because this
    // array is local to the constructor.
    const std::pair<QComboBox*, LessonKind> counts[] = {
        {ui.ComboBox3, LessonKind::Single},
        {ui.ComboBox4, LessonKind::Double},
        {ui.ComboBox5, LessonKind::Combined},
        {ui.ComboBox6, LessonKind::Ordinary},
    };
    for (const auto& [box, kind] : counts)
        onChoice(
            box, [&m, k = kind] { return m.countText(k); },
            [&m, k = kind](const QString& text) { m.changeCount(k, text); });
    connect(ui.Button2, &QPushButton::clicked, this, &TSubjectForm::Button2Click);

    // "整  理" calls tidy on the model.
    addButton(u"Button1"_s, texts::gradesTidyButton, [this] { model().tidy(); });
    addButton(u"Button3"_s, u"Button3"_s, {})->hide();
    // Button4 is hidden but still wired to applyColumns.
    addButton(u"Button4"_s, u"Button4"_s, [this] { model().applyColumns(); })->hide();
    // keepOnScreen runs on every activated signal, not only the first.
    connect(this, &FormBase::activated, this, &TSubjectForm::keepOnScreen);
    refresh();
}

TSubjectForm::~TSubjectForm() = default;

void TSubjectForm::onChoice(QComboBox* box, const std::function<QString()>& held,
                            const std::function<void(const QString&)>& choose)
{
    connect(box, &QComboBox::textActivated, this,
            [this, choose](const QString& text) { runAction([&] { choose(text); }); });
    // Only editable boxes have a line edit; a box without one reacts to picks only.
    if (QLineEdit* edit = box->lineEdit())
        connect(edit, &QLineEdit::editingFinished, this, [this, box, held, choose] {
            const QString text = box->currentText();
            // held() is read when editing finishes, so the text is compared with the model's value
            // at that moment, not at connect time.
            if (text != held())
                runAction([&] { choose(text); });
        });
}

QSize TSubjectForm::sizeHint() const
{
    const QSize hint = GridForm::sizeHint();
    const QScreen* s = screen();
    if (!s)
        return hint;
    // Room for the window's frame within the screen's free area.
    const QSize room = s->availableGeometry().size() - QSize(40, 80);
    // expandedTo keeps the bound from falling below the minimum size hint, so a small screen never
    // yields a hint under the window's minimum.
    return hint.boundedTo(room.expandedTo(minimumSizeHint()));
}

void TSubjectForm::keepOnScreen()
{
    const QScreen* s = screen();
    if (!s)
        return;
    const QRect room = s->availableGeometry();
    const QRect frame = frameGeometry();
    // Clamps the left edge so the frame ends at the screen's right edge. With a screen from 0 to
    // 1919 and a frame 800 wide at 1500, min(1500, 1120) gives 1120. A frame wider than the screen
    // gets the screen's left edge, keeping its top-left visible.
    const int x = std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int y = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    // The window is moved only when a clamp changed its position.
    if (x != frame.left() || y != frame.top())
        move(x, y);
}

void TSubjectForm::refresh()
{
    Ui::TSubjectForm& ui = *m_ui;
    SubjectFormModel& m = model();
    showChoice(ui.ComboBox1, m.gradeChoices(), m.gradeText());
    // The subject box lists the model's SubjectNames.
    showChoice(ui.ComboBox2, m.SubjectNames(), m.subjectText());
    const std::pair<QComboBox*, LessonKind> counts[] = {
        {ui.ComboBox3, LessonKind::Single},
        {ui.ComboBox4, LessonKind::Double},
        {ui.ComboBox5, LessonKind::Combined},
        {ui.ComboBox6, LessonKind::Ordinary},
    };
    for (const auto& [box, kind] : counts)
        showChoice(box, SubjectFormModel::countChoices(), m.countText(kind));
    ui.Edit1->setText(m.totalText());
    ui.Edit2->setText(m.codeText());
    ui.Label1->setText(m.message());
}

void TSubjectForm::mouseReleaseEvent(QMouseEvent* event)
{
    // The base handler runs first; the recount follows through runAction.
    GridForm::mouseReleaseEvent(event);
    runAction([this] { model().recountClasses(); });
}

void TSubjectForm::Button2Click()
{
    runAction([this] { model().save(); });
}

} // namespace corvex
