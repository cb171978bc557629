/*
 * Lets the user pick one of a module's stored schemes to open. The constructor builds the list and
 * buttons, then FillList reads the names from the connection's database and selects the current
 * scheme. BtnOpenClick, reached through the Open button or a double-click, copies the selected
 * name into m_picked and accepts. Execute returns that name only when the dialog was accepted.
 */
#include "dialogs/TFrmOpenWay.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "store/SchemeStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qvp {

TFrmOpenWay::TFrmOpenWay(PrintConnection connection, const QString& module,
                         const QString& currentName, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_connection(std::move(connection)), m_module(module), m_prompter(prompter)
{
    setObjectName(QStringLiteral("FrmOpenWay"));
    setWindowTitle(kOpenSchemeCaption);
    LstWay = new QListWidget(this);
    LstWay->setObjectName(QStringLiteral("LstWay"));
    BtnOpen = new QPushButton(kOpenSchemeOpen, this);
    BtnOpen->setObjectName(QStringLiteral("BtnOpen"));
    BtnCancel = new QPushButton(kOpenSchemeCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnOpen);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(LstWay);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kSchemeListLabel, this));
    layout->addLayout(row);

    BtnOpen->setDefault(true);
    connect(BtnOpen, &QPushButton::clicked, this, [this] { BtnOpenClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click on a row acts like the Open button.
    connect(LstWay, &QListWidget::itemDoubleClicked, this, [this] { BtnOpenClick(); });
    FillList(currentName);
}

void TFrmOpenWay::FillList(const QString& currentName)
{
    const Result<QStringList> names = ListSchemes(m_connection.Database(), m_module);
    if (!names.Ok()) {
        // On a read error the list stays empty, but the dialog still shows; Open then does
        // nothing.
        m_prompter.Error(names.Error());
        return;
    }
    LstWay->addItems(names.Value());
    if (LstWay->count() > 0)
        LstWay->setCurrentRow(std::max(0, static_cast<int>(names.Value().indexOf(currentName))));
}

std::optional<QString> TFrmOpenWay::Execute()
{
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_picked;
}

void TFrmOpenWay::BtnOpenClick()
{
    const QListWidgetItem* item = LstWay->currentItem();
    // A current item may exist without being selected, so both are checked before anything is
    // picked.
    if (!item || !item->isSelected())
        return;
    m_picked = item->text();
    accept();
}

} // namespace qvp
