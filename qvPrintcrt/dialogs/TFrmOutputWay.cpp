/*
 * Exports ticked schemes of one module from the connected database into a scheme file. The
 * constructor lists every stored scheme name unticked, and Select All ticks them all. OK gathers
 * the ticked names in list order, asks for a save path with the module name proposed, and passes
 * them to ExportSchemes. OK never closes the dialog, so several exports can follow one another;
 * only Cancel ends exec.
 */
#include "dialogs/TFrmOutputWay.h"

#include "common/FileChooser.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "store/SchemeFile.h"
#include "store/SchemeStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvp {

TFrmOutputWay::TFrmOutputWay(PrintConnection connection, const QString& module, Prompter& prompter,
                             FileChooser& files, QWidget* parent)
    : QDialog(parent), m_connection(std::move(connection)), m_module(module), m_prompter(prompter),
      m_files(files)
{
    setObjectName(QStringLiteral("FrmOutputWay"));
    setWindowTitle(kOutputWayCaption);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    BtnSelectAll = new QPushButton(kButtonSelectAll, this);
    BtnSelectAll->setObjectName(QStringLiteral("BtnSelectAll"));
    BtnOk = new QPushButton(kButtonOk, this);
    BtnOk->setObjectName(QStringLiteral("BtnOk"));
    BtnCancel = new QPushButton(kButtonCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BtnSelectAll);
    buttons->addStretch();
    buttons->addWidget(BtnOk);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kSchemeListLabel, this));
    layout->addWidget(CheckListBox1);
    layout->addLayout(buttons);

    connect(BtnSelectAll, &QPushButton::clicked, this, [this] { BtnSelectAllClick(); });
    BtnOk->setDefault(true);
    connect(BtnOk, &QPushButton::clicked, this, [this] { BtnOkClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Names are read after the buttons are wired; on a read error the list stays empty and OK only
    // asks for a tick.
    const Result<QStringList> names = ListSchemes(m_connection.Database(), m_module);
    if (!names.Ok()) {
        m_prompter.Error(names.Error());
        return;
    }
    for (const QString& name : names.Value()) {
        auto* item = new QListWidgetItem(name, CheckListBox1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // Unlike the import list, export starts with nothing ticked.
        item->setCheckState(Qt::Unchecked);
    }
}

void TFrmOutputWay::Execute()
{
    exec();
}

// Collects the texts of the checked rows in the list's order.
QStringList TFrmOutputWay::TickedNames() const
{
    QStringList names;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            names << CheckListBox1->item(i)->text();
    return names;
}

void TFrmOutputWay::BtnSelectAllClick()
{
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Checked);
}

void TFrmOutputWay::BtnOkClick()
{
    const QStringList names = TickedNames();
    // With nothing ticked no file is asked for.
    if (names.isEmpty()) {
        m_prompter.Info(kTickAScheme);
        return;
    }
    const QString chosen = m_files.SaveFile(kOutputWayCaption, m_module, kExportFileFilter);
    // An empty path means the save was cancelled; the dialog stays open without a message.
    if (chosen.isEmpty())
        return;
    // OK is disabled for the length of the export and enabled again whether it succeeded or
    // failed.
    BtnOk->setEnabled(false);
    const Outcome written =
        ExportSchemes(m_connection.Database(), m_module, names, SchemeFileName(chosen));
    BtnOk->setEnabled(true);
    // Outcome tests false on failure; the error is shown and the ticks stay as they were.
    if (!written) {
        m_prompter.Error(written.Error());
        return;
    }
    // Success is reported without accept(), leaving the dialog open for another export.
    m_prompter.Info(kExportSucceeded);
}

} // namespace qvp
