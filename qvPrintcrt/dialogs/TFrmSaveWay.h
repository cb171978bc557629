#pragma once

#include "store/PrintConnection.h"

#include <QDialog>
#include <QString>

#include <optional>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace qvp {

class Prompter;

/// "保存方案": confirms the name a scheme is saved under (asking before a
/// stored scheme is replaced) and deletes stored schemes of the module.
class TFrmSaveWay : public QDialog
{
    Q_OBJECT

public:
    TFrmSaveWay(PrintConnection connection, const QString& module, const QString& currentName,
                Prompter& prompter, QWidget* parent = nullptr);

    /// Shows the dialog modally; the confirmed name, or nothing when
    /// cancelled. The caller saves the scheme under it.
    std::optional<QString> Execute();
    /// The name confirmed by "保存" (empty before).
    const QString& ConfirmedName() const { return m_confirmed; }

    /// "保存": a new name closes the dialog; a listed one (compared exactly)
    /// only after "方案已经存在，是否覆盖？" is answered yes.
    void BtnSaveClick();
    /// "删除": deletes the selected scheme after the question.
    void BtnDeleteClick();

private:
    void FillList();

    PrintConnection m_connection;
    QString m_module;
    Prompter& m_prompter;
    QString m_confirmed;
    QLineEdit* EdtFanan = nullptr;
    QListWidget* ListBox1 = nullptr;
    QPushButton* BtnSave = nullptr;
    QPushButton* BtnDelete = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace qvp
