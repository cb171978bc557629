/*
 * Edits a TprintScene's page layout: scheme name, paper size and margins in millimetres, and a
 * default-scheme flag. The constructor fills the boxes from the scene and picks the paper entry
 * matching its width and height. Editing the width or choosing a paper keeps the combo and the
 * size boxes in step. BtnOkClick parses every box, validates the layout with CheckPageLayout and
 * only then writes it to the scene and takes the flag, so Cancel leaves both untouched. An event
 * filter on the input widgets turns Enter and the arrow keys into moves between boxes.
 */
#include "dialogs/TFrmPageSetup.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "grid/NumberText.h"
#include "model/TprintScene.h"
#include "print/PageSetup.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvp {

namespace {

// Longest scheme name the name box accepts.
constexpr int kNameLength = 60;

// Every length shown in a box goes through FormatFixed with 2 decimals, so all boxes read alike.
QString Mm(double value)
{
    return FormatFixed(value, 2);
}

} // namespace

TFrmPageSetup::TFrmPageSetup(TprintScene& scene, bool nameEditable, bool defaultWay,
                             Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_scene(scene), m_prompter(prompter), m_nameEditable(nameEditable),
      m_defaultWay(defaultWay)
{
    setObjectName(QStringLiteral("FrmPageSetup"));
    setWindowTitle(kPageSetupCaption);

    EdtName = new QLineEdit(this);
    EdtName->setObjectName(QStringLiteral("EdtName"));
    EdtName->setMaxLength(kNameLength);
    CmbPaper = new QComboBox(this);
    CmbPaper->setObjectName(QStringLiteral("CmbPaper"));
    CmbPaper->addItems(PaperEntries());
    EdtPaperWidth = AddLengthBox("EdtPaperWidth");
    EdtPaperHeight = AddLengthBox("EdtPaperHeight");
    EdtLeftMargin = AddLengthBox("EdtLeftMargin");
    EdtRightMargin = AddLengthBox("EdtRightMargin");
    EdtTopMargin = AddLengthBox("EdtTopMargin");
    EdtBottomMargin = AddLengthBox("EdtBottomMargin");
    ChkDefaultWay = new QCheckBox(kDefaultWayLabel, this);
    ChkDefaultWay->setObjectName(QStringLiteral("ChkDefaultWay"));
    // Kept for the layout users know; it has no effect.
    ChkZeroPrint = new QCheckBox(kZeroPrintLabel, this);
    ChkZeroPrint->setObjectName(QStringLiteral("ChkZeroPrint"));
    BtnOk = new QPushButton(kButtonOk, this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(kButtonCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* grid = new QGridLayout;
    // Puts the label in `column`, the box in column+1 and the millimetre label in column+2; the
    // left boxes take columns 0–2, the right ones (column 4) take 4–6, and column 3 is the gap.
    auto addRow = [&](int row, const QString& label, QWidget* box, bool unit, int column = 0) {
        grid->addWidget(new QLabel(label, this), row, column);
        grid->addWidget(box, row, column + 1);
        if (unit)
            grid->addWidget(new QLabel(kMillimetres, this), row, column + 2);
    };
    grid->addWidget(new QLabel(kPageSchemeNameLabel, this), 0, 0);
    // Spanning six columns from column 1 lets the name box reach across both columns of boxes; the
    // paper combo below spans the same.
    grid->addWidget(EdtName, 0, 1, 1, 6);
    grid->addWidget(new QLabel(kPagePaperLabel, this), 1, 0);
    grid->addWidget(CmbPaper, 1, 1, 1, 6);
    // Room between the left and the right column of boxes.
    grid->setColumnMinimumWidth(3, 16);
    addRow(2, kPageWidthLabel, EdtPaperWidth, true);
    addRow(2, kPageHeightLabel, EdtPaperHeight, true, 4);
    addRow(3, kLeftMarginLabel, EdtLeftMargin, true);
    addRow(3, kRightMarginLabel, EdtRightMargin, true, 4);
    addRow(4, kTopMarginLabel, EdtTopMargin, true);
    addRow(4, kBottomMarginLabel, EdtBottomMargin, true, 4);
    auto* checks = new QHBoxLayout;
    checks->addWidget(ChkDefaultWay);
    checks->addWidget(ChkZeroPrint);
    checks->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addLayout(buttons);

    // Enter in a box moves on rather than closing the dialog; on a button
    // it presses the button.
    for (QWidget* box :
         {static_cast<QWidget*>(EdtName), static_cast<QWidget*>(CmbPaper),
          static_cast<QWidget*>(EdtPaperWidth), static_cast<QWidget*>(EdtPaperHeight),
          static_cast<QWidget*>(EdtLeftMargin), static_cast<QWidget*>(EdtRightMargin),
          static_cast<QWidget*>(EdtTopMargin), static_cast<QWidget*>(EdtBottomMargin),
          static_cast<QWidget*>(ChkDefaultWay), static_cast<QWidget*>(ChkZeroPrint)})
        box->installEventFilter(this);

    // What the page holds.
    EdtName->setText(scene.SchemeName());
    // A disabled name box is still read by BtnOkClick, and m_nameEditable tells CheckPageLayout
    // and ApplyPageLayout how to treat it.
    EdtName->setEnabled(nameEditable);
    EdtPaperWidth->setText(Mm(scene.PageWidth()));
    EdtPaperHeight->setText(Mm(scene.PageHeight()));
    EdtLeftMargin->setText(Mm(scene.LeftMargin()));
    EdtRightMargin->setText(Mm(scene.RightMargin()));
    EdtTopMargin->setText(Mm(scene.TopMargin()));
    EdtBottomMargin->setText(Mm(scene.BottomMargin()));
    // MatchPaper chooses the combo entry from the scene's width and height.
    CmbPaper->setCurrentIndex(MatchPaper(scene.PageWidth(), scene.PageHeight()));
    ChkDefaultWay->setChecked(defaultWay);

    // textEdited fires only on typing, not on setText, so filling the boxes from a chosen paper
    // does not re-match the combo; only the width box is watched.
    connect(EdtPaperWidth, &QLineEdit::textEdited, this, [this] { EdtPaperWidthChange(); });
    // activated fires only on a user's choice, not on setCurrentIndex from EdtPaperWidthChange, so
    // the combo and the width box never feed each other.
    connect(CmbPaper, &QComboBox::activated, this, [this](int index) { CmbPaperSelect(index); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* TFrmPageSetup::AddLengthBox(const char* name)
{
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromLatin1(name));
    box->setAlignment(Qt::AlignRight);
    return box;
}

int TFrmPageSetup::Execute()
{
    return exec() == QDialog::Accepted ? 1 : 0;
}

void TFrmPageSetup::EdtPaperWidthChange()
{
    // Both size boxes are parsed with SafeStrToFloat and matched against the paper list.
    CmbPaper->setCurrentIndex(
        MatchPaper(SafeStrToFloat(EdtPaperWidth->text()), SafeStrToFloat(EdtPaperHeight->text())));
}

void TFrmPageSetup::CmbPaperSelect(int index)
{
    PaperSize size;
    // When PaperOfEntry gives no size for the entry, the boxes keep what was typed.
    if (!PaperOfEntry(index, size))
        return;
    EdtPaperWidth->setText(Mm(size.width));
    EdtPaperHeight->setText(Mm(size.height));
}

void TFrmPageSetup::BtnOkClick()
{
    PageLayout layout;
    layout.schemeName = EdtName->text();
    layout.pageWidth = SafeStrToFloat(EdtPaperWidth->text());
    layout.pageHeight = SafeStrToFloat(EdtPaperHeight->text());
    layout.leftMargin = SafeStrToFloat(EdtLeftMargin->text());
    layout.rightMargin = SafeStrToFloat(EdtRightMargin->text());
    layout.topMargin = SafeStrToFloat(EdtTopMargin->text());
    layout.bottomMargin = SafeStrToFloat(EdtBottomMargin->text());
    // Nothing is written before the check passes; on failure the error is shown and the dialog
    // stays open with the scene unchanged.
    if (Outcome r = CheckPageLayout(layout, m_nameEditable); !r) {
        m_prompter.Error(r.Error());
        return;
    }
    ApplyPageLayout(m_scene, layout, m_nameEditable);
    // The flag changes only here, so after Cancel DefaultWay still returns the flag given to the
    // constructor.
    m_defaultWay = ChkDefaultWay->isChecked();
    accept();
}

bool TFrmPageSetup::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Any modifier other than the keypad one lets the key through untouched; keypad Enter and
    // keypad arrows are still handled.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return QDialog::eventFilter(watched, event);
    // Up and Down choose the paper in the paper list; elsewhere they move
    // between the boxes as Enter does.
    const bool inList = watched == CmbPaper;
    // Returning true consumes the key, so a handled Enter never reaches the dialog's
    // default-button handling.
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        focusNextChild();
        return true;
    case Qt::Key_Down:
        if (inList)
            break;
        focusNextChild();
        return true;
    case Qt::Key_Up:
        if (inList)
            break;
        focusPreviousChild();
        return true;
    default:
        break;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace qvp
