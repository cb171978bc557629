#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qvp {

class Prompter;
class TprintScene;

/// "页面设置": a scheme's name, paper size and margins, and whether it is the
/// module's default scheme. OK writes the boxes to the page when they hold a
/// printable layout and says what is wrong otherwise; Cancel changes nothing.
class TFrmPageSetup : public QDialog
{
    Q_OBJECT

public:
    /// `nameEditable`: the name box may be edited (the designer's case);
    /// `defaultWay`: the designer's default-scheme flag the check box starts
    /// with.
    TFrmPageSetup(TprintScene& scene, bool nameEditable, bool defaultWay, Prompter& prompter,
                  QWidget* parent = nullptr);

    /// Shows the dialog modally: 1 after OK, 0 after Cancel.
    int Execute();
    /// The default-scheme choice after OK (the flag given before).
    bool DefaultWay() const { return m_defaultWay; }

    /// OK: checks the boxes, writes them to the page and closes.
    void BtnOkClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void EdtPaperWidthChange();
    void CmbPaperSelect(int index);
    QLineEdit* AddLengthBox(const char* name);

    TprintScene& m_scene;
    Prompter& m_prompter;
    bool m_nameEditable;
    bool m_defaultWay;
    QLineEdit* EdtName = nullptr;
    QComboBox* CmbPaper = nullptr;
    QLineEdit* EdtPaperWidth = nullptr;
    QLineEdit* EdtPaperHeight = nullptr;
    QLineEdit* EdtLeftMargin = nullptr;
    QLineEdit* EdtRightMargin = nullptr;
    QLineEdit* EdtTopMargin = nullptr;
    QLineEdit* EdtBottomMargin = nullptr;
    QCheckBox* ChkDefaultWay = nullptr;
    QCheckBox* ChkZeroPrint = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace qvp
