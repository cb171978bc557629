/*
 * Collects print settings into a PrintChoice: an optional scheme, the printer, a page range (all,
 * current page, or from–to), the pages kind, copies and scale. The constructor builds the groups,
 * sets the starting values from PrintDialogSetup and connects the signals last, so setting those
 * values runs no handler. BtnOkClick validates the range and the spin boxes, stores m_choice and
 * sets m_result to 1 before accepting. Execute centres the dialog on its screen, runs it modally
 * and returns m_result.
 */
#include "dialogs/TFrmPrint.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "store/SchemeStore.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScreen>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qvp {

namespace {

// Copies run from 1 to this.
constexpr int kMaxCopies = 9999;
// Scale is a percentage from 10 to 500 and starts at 100.
constexpr int kMinScale = 10;
constexpr int kMaxScale = 500;

} // namespace

TFrmPrint::TFrmPrint(const PrintDialogSetup& setup, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_setup(setup), m_prompter(prompter)
{
    setObjectName(QStringLiteral("FrmPrint"));

    PnlWay = new QGroupBox(kPrintSchemePanel, this);
    PnlWay->setObjectName(QStringLiteral("PnlWay"));
    CmbWay = new QComboBox(PnlWay);
    CmbWay->setObjectName(QStringLiteral("CmbWay"));
    CmbWay->setMinimumContentsLength(24);
    auto* wayLayout = new QHBoxLayout(PnlWay);
    wayLayout->addWidget(CmbWay);

    auto* printerBox = new QGroupBox(kPrintPrinterGroup, this);
    CmbPrintName = new QComboBox(printerBox);
    CmbPrintName->setObjectName(QStringLiteral("CmbPrintName"));
    CmbPrintName->setMinimumContentsLength(24);
    auto* printerLabel = new QLabel(kPrintPrinterLabel, printerBox);
    printerLabel->setBuddy(CmbPrintName);
    auto* printerLayout = new QHBoxLayout(printerBox);
    printerLayout->addWidget(printerLabel);
    printerLayout->addWidget(CmbPrintName, 1);

    auto* rangeBox = new QGroupBox(kPrintRangeGroup, this);
    RbAll = new QRadioButton(kPrintRangeAll, rangeBox);
    RbAll->setObjectName(QStringLiteral("RbAll"));
    RbCurrent = new QRadioButton(kPrintRangeCurrent, rangeBox);
    RbCurrent->setObjectName(QStringLiteral("RbCurrent"));
    RbRange = new QRadioButton(kPrintRangePages, rangeBox);
    RbRange->setObjectName(QStringLiteral("RbRange"));
    // Page numbers: digits only.
    auto* digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    auto pageBox = [&](const char* name) {
        auto* box = new QLineEdit(rangeBox);
        box->setObjectName(QString::fromLatin1(name));
        box->setValidator(digits);
        // Six digits is the longest page number the range boxes take.
        box->setMaxLength(6);
        box->setMaximumWidth(64);
        return box;
    };
    EdtFrom = pageBox("EdtFrom");
    EdtTo = pageBox("EdtTo");
    auto* rangeLayout = new QGridLayout(rangeBox);
    // Spanning five columns keeps the first two radio buttons from widening the From/To columns
    // below them.
    rangeLayout->addWidget(RbAll, 0, 0, 1, 5);
    rangeLayout->addWidget(RbCurrent, 1, 0, 1, 5);
    rangeLayout->addWidget(RbRange, 2, 0);
    rangeLayout->addWidget(new QLabel(kPrintFromLabel, rangeBox), 2, 1);
    rangeLayout->addWidget(EdtFrom, 2, 2);
    rangeLayout->addWidget(new QLabel(kPrintToLabel, rangeBox), 2, 3);
    rangeLayout->addWidget(EdtTo, 2, 4);
    // The stretch column at the right keeps the page boxes packed at the left.
    rangeLayout->setColumnStretch(5, 1);
    CmbPageKind = new QComboBox(rangeBox);
    CmbPageKind->setObjectName(QStringLiteral("CmbPageKind"));
    CmbPageKind->addItems(kPrintPagesKinds);
    auto* kindLabel = new QLabel(kPrintPagesKindLabel, rangeBox);
    kindLabel->setBuddy(CmbPageKind);
    rangeLayout->addWidget(kindLabel, 3, 0);
    rangeLayout->addWidget(CmbPageKind, 3, 1, 1, 4);

    auto* copiesBox = new QGroupBox(kPrintCopiesGroup, this);
    SpnCopies = new QSpinBox(copiesBox);
    SpnCopies->setObjectName(QStringLiteral("SpnCopies"));
    SpnCopies->setRange(1, kMaxCopies);
    SpnScale = new QSpinBox(copiesBox);
    SpnScale->setObjectName(QStringLiteral("SpnScale"));
    SpnScale->setRange(kMinScale, kMaxScale);
    auto* copiesLabel = new QLabel(kPrintCopiesLabel, copiesBox);
    copiesLabel->setBuddy(SpnCopies);
    auto* scaleLabel = new QLabel(kPrintScaleLabel, copiesBox);
    scaleLabel->setBuddy(SpnScale);
    auto* copiesLayout = new QGridLayout(copiesBox);
    copiesLayout->addWidget(copiesLabel, 0, 0);
    copiesLayout->addWidget(SpnCopies, 0, 1);
    copiesLayout->addWidget(scaleLabel, 1, 0);
    copiesLayout->addWidget(SpnScale, 1, 1);
    copiesLayout->addWidget(new QLabel(kPrintScaleUnit, copiesBox), 1, 2);
    copiesLayout->setRowStretch(2, 1);

    BtnOk = new QPushButton(kButtonOk, this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnOk->setDefault(true);
    BtnCancel = new QPushButton(kButtonCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* middle = new QHBoxLayout;
    // The range group gets three parts of the width for every two of the copies group.
    middle->addWidget(rangeBox, 3);
    middle->addWidget(copiesBox, 2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PnlWay);
    layout->addWidget(printerBox);
    layout->addLayout(middle);
    layout->addLayout(buttons);

    // What the dialog starts with.
    SpnScale->setValue(100);
    // The scheme list is read only when the panel is shown; a hidden panel means no scheme is
    // chosen here.
    PnlWay->setVisible(setup.schemeChoice);
    if (setup.schemeChoice)
        FillSchemes();
    setWindowTitle(kPrintCaption.arg(setup.module, setup.schemeName));
    EdtFrom->setText(QStringLiteral("1"));
    // The To box starts at the last page, so switching to a range starts with all pages.
    EdtTo->setText(QString::number(setup.pageCount));
    CmbPageKind->setCurrentIndex(0);
    RbAll->setChecked(true);
    SpnCopies->setValue(1);
    CmbPrintName->addItems(setup.printers);
    // A current printer not among the printers gives index -1, leaving no printer selected and an
    // empty printer name.
    CmbPrintName->setCurrentIndex(static_cast<int>(setup.printers.indexOf(setup.currentPrinter)));
    // Called directly because the toggled signals are connected only below.
    RbRangeClick();
    adjustSize();

    // Connected after FillSchemes, so only the user's change of scheme switches the title to the
    // chosen-scheme caption.
    connect(CmbWay, &QComboBox::currentIndexChanged, this, [this] { CmbWayChange(); });
    connect(RbAll, &QRadioButton::toggled, this, [this] { RbRangeClick(); });
    // RbCurrent needs no connection: the radio buttons share a parent, so checking it unchecks
    // RbAll or RbRange, whose toggled signal fires.
    connect(RbRange, &QRadioButton::toggled, this, [this] { RbRangeClick(); });
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFrmPrint::FillSchemes()
{
    const Result<QStringList> names = ListSchemes(m_setup.connection.Database(), m_setup.module);
    if (!names) {
        m_prompter.Error(names.Error());
        return;
    }
    CmbWay->addItems(names.Value());
    CmbWay->setCurrentIndex(static_cast<int>(names.Value().indexOf(m_setup.schemeName)));
    // A scheme name not in the list gives index -1, so the first scheme is taken instead.
    if (CmbWay->count() > 0 && CmbWay->currentIndex() < 0)
        CmbWay->setCurrentIndex(0);
}

int TFrmPrint::Execute()
{
    // The dialog is centred on the available area of its screen when there is one; without a
    // screen it stays where it is.
    if (const QScreen* screen = this->screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
    exec();
    return m_result;
}

void TFrmPrint::RbRangeClick()
{
    const bool range = RbRange->isChecked();
    EdtFrom->setEnabled(range);
    EdtTo->setEnabled(range);
}

void TFrmPrint::CmbWayChange()
{
    setWindowTitle(kPrintCaptionChosen.arg(CmbWay->currentText()));
}

void TFrmPrint::BtnOkClick()
{
    // isVisibleTo tests the panel's own visibility set from schemeChoice, so the check skips the
    // scheme when there is no panel.
    if (PnlWay->isVisibleTo(this) && CmbWay->currentIndex() < 0) {
        m_prompter.Info(kChooseAScheme);
        return;
    }
    PrintChoice choice;
    if (RbRange->isChecked()) {
        // Empty boxes read as 0 and are refused with the range.
        const int from = EdtFrom->text().toInt();
        const int to = EdtTo->text().toInt();
        // With 10 pages, 2–10 passes, while 0–5, 3–12 and 5–4 are refused with the page-count
        // message.
        if (from <= 0 || to > m_setup.pageCount || to < from) {
            m_prompter.Info(PageRangeMessage(m_setup.pageCount));
            return;
        }
        choice.firstPage = from;
        choice.lastPage = to;
    } else if (RbCurrent->isChecked()) {
        // The current page alone forms the range.
        choice.firstPage = m_setup.currentPage;
        choice.lastPage = m_setup.currentPage;
    } else {
        choice.firstPage = 1;
        choice.lastPage = m_setup.pageCount;
    }
    // A box left empty or below its least value holds no number yet.
    if (!SpnCopies->hasAcceptableInput()) {
        m_prompter.Info(kCopiesNotANumber);
        return;
    }
    if (!SpnScale->hasAcceptableInput()) {
        m_prompter.Info(kScaleNotANumber);
        return;
    }
    choice.copies = SpnCopies->value();
    choice.scale = SpnScale->value();
    // pagesKind is the row in kPrintPagesKinds, 0 when nothing else was chosen.
    choice.pagesKind = CmbPageKind->currentIndex();
    choice.printerName = CmbPrintName->currentText();
    // An empty scheme means the panel was hidden and the caller's scheme stands.
    choice.scheme = PnlWay->isVisibleTo(this) ? CmbWay->currentText() : QString();
    m_choice = choice;
    // m_result is set before accept() so Execute can return it once exec ends.
    m_result = 1;
    accept();
}

} // namespace qvp
