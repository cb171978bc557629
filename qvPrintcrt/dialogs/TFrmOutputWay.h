#pragma once

#include "store/PrintConnection.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;

namespace qvp {

class FileChooser;
class Prompter;

/// "导出方案": writes ticked schemes of the module to a scheme file (.qvp).
/// The dialog stays open after an export, for another one.
class TFrmOutputWay : public QDialog
{
    Q_OBJECT

public:
    TFrmOutputWay(PrintConnection connection, const QString& module, Prompter& prompter,
                  FileChooser& files, QWidget* parent = nullptr);

    /// Shows the dialog modally until "取消(&C)".
    void Execute();

    /// "全选(&A)": ticks every scheme.
    void BtnSelectAllClick();
    /// "确定(&O)": asks for the file (the module's name proposed) and writes
    /// the ticked schemes to it, adding ".qvp" when the name lacks it.
    void BtnOkClick();

private:
    QStringList TickedNames() const;

    PrintConnection m_connection;
    QString m_module;
    Prompter& m_prompter;
    FileChooser& m_files;
    QListWidget* CheckListBox1 = nullptr;
    QPushButton* BtnSelectAll = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace qvp
