#pragma once

#include "store/PrintConnection.h"

#include <QDialog>
#include <QString>

#include <optional>

class QListWidget;
class QPushButton;

namespace qvp {

class Prompter;

/// "打印方案": picks one of the module's stored schemes to open. The current
/// scheme is selected when it is listed, the first one otherwise.
class TFrmOpenWay : public QDialog
{
    Q_OBJECT

public:
    TFrmOpenWay(PrintConnection connection, const QString& module, const QString& currentName,
                Prompter& prompter, QWidget* parent = nullptr);

    /// Shows the dialog modally; the picked name, or nothing when cancelled.
    std::optional<QString> Execute();
    /// The name picked by "打开" (empty before).
    const QString& PickedName() const { return m_picked; }

    /// "打开": with a scheme selected, picks it and closes; without, nothing.
    void BtnOpenClick();

private:
    void FillList(const QString& currentName);

    PrintConnection m_connection;
    QString m_module;
    Prompter& m_prompter;
    QString m_picked;
    QListWidget* LstWay = nullptr;
    QPushButton* BtnOpen = nullptr;
    QPushButton* BtnCancel = nullptr;
};

} // namespace qvp
