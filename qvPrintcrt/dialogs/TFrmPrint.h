#pragma once

#include "store/PrintConnection.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace qvp {

class Prompter;

/// What the print dialog is given before it is shown.
struct PrintDialogSetup {
    /// Shows the scheme panel `PnlWay` with the module's schemes.
    bool schemeChoice = false;
    /// Where the schemes are listed.
    PrintConnection connection;
    QString module;
    /// The current scheme, preselected in the scheme list.
    QString schemeName;
    int pageCount = 1;
    int currentPage = 1;
    /// The printers to choose from, and the one preselected.
    QStringList printers;
    QString currentPrinter;
};

/// What the user chose, read after OK.
struct PrintChoice {
    int firstPage = 1;
    int lastPage = 1;
    int copies = 1;
    /// 0 every page of the range, 1 odd pages, 2 even pages.
    int pagesKind = 0;
    /// Percent, 10 to 500.
    double scale = 100;
    QString printerName;
    /// The scheme chosen in the list (empty without the scheme panel).
    QString scheme;

    bool operator==(const PrintChoice&) const = default;
};

/// "打印": the printer, optionally the scheme, the pages (all, the current
/// one, or a range), odd or even pages, copies and scale. OK checks the
/// choice and says what is wrong through the prompter; the dialog then stays.
class TFrmPrint : public QDialog
{
    Q_OBJECT

public:
    TFrmPrint(const PrintDialogSetup& setup, Prompter& prompter, QWidget* parent = nullptr);

    /// Shows the dialog modally, centred on the screen's work area: 1 after
    /// OK, 0 after Cancel.
    int Execute();
    /// 1 after OK, 0 otherwise.
    int ModalResult() const { return m_result; }
    const PrintChoice& Choice() const { return m_choice; }

    // The handlers, named as the window's controls.
    void BtnOkClick();
    void RbRangeClick();
    void CmbWayChange();

private:
    void FillSchemes();

    PrintDialogSetup m_setup;
    Prompter& m_prompter;
    PrintChoice m_choice;
    int m_result = 0;

    QGroupBox* PnlWay = nullptr;
    QComboBox* CmbWay = nullptr;
    QComboBox* CmbPrintName = nullptr;
    QRadioButton* RbAll = nullptr;
    QRadioButton* RbCurrent = nullptr;
    QRadioButton* RbRange = nullptr;
    QLineEdit* EdtFrom = nullptr;
    QLineEdit* EdtTo = nullptr;
    QComboBox* CmbPageKind = nullptr;
    QSpinBox* SpnCopies = nullptr;
    QSpinBox* SpnScale = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace qvp
