/*
 * Imports schemes from a scheme file into the connected database's scheme store for one module.
 * Execute asks for a file, and OpenFile checks it, opens it read-only and lists the module's
 * scheme names in it, all ticked; only then does the dialog run modally. The open file lives in
 * m_file from OpenFile until Execute drops it after the dialog closes. BtnImportClick copies the
 * ticked names from that file with ImportSchemes and keeps the names they were stored under.
 */
#include "dialogs/TFrmInputWay.h"

#include "common/FileChooser.h"
#include "common/Prompter.h"
#include "common/Texts.h"
#include "store/SchemeFile.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvp {

TFrmInputWay::TFrmInputWay(PrintConnection connection, const QString& module, Prompter& prompter,
                           FileChooser& files, QWidget* parent)
    : QDialog(parent), m_connection(std::move(connection)), m_module(module), m_prompter(prompter),
      m_files(files)
{
    setObjectName(QStringLiteral("FrmInputWay"));
    setWindowTitle(kInputWayCaption);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    BtnImport = new QPushButton(kButtonImport, this);
    BtnImport->setObjectName(QStringLiteral("BtnImport"));
    BtnCancel = new QPushButton(kButtonCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BtnImport);
    buttons->addWidget(BtnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(kSchemeListLabel, this));
    layout->addWidget(CheckListBox1);
    layout->addLayout(buttons);

    // As the default button, Enter in the list runs the import.
    BtnImport->setDefault(true);
    connect(BtnImport, &QPushButton::clicked, this, [this] { BtnImportClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TFrmInputWay::~TFrmInputWay() = default;

bool TFrmInputWay::Execute()
{
    const QString path = m_files.OpenFile(kInputWayCaption, kImportFileFilter);
    // An empty path means nothing was chosen and ends here without a message; OpenFile shows its
    // own refusals.
    if (path.isEmpty() || !OpenFile(path))
        return false;
    const bool imported = exec() == QDialog::Accepted;
    // The file connection is released whether the dialog was accepted or not, so nothing stays
    // attached to the file once Execute returns.
    m_file.reset();
    return imported;
}

bool TFrmInputWay::OpenFile(const QString& path)
{
    // Clearing both first means a refused file leaves no names or connection from an earlier file
    // for BtnImportClick to use.
    CheckListBox1->clear();
    m_file.reset();
    if (!IsSchemeFileName(path)) {
        m_prompter.Info(kNotASchemeFile);
        return false;
    }
    auto file = std::make_unique<SchemeFileConnection>(path, SchemeFileConnection::Mode::Read);
    // A file with the right name that cannot be opened gets the same message as a wrongly named
    // one.
    if (!file->IsOpen()) {
        m_prompter.Info(kNotASchemeFile);
        return false;
    }
    const Result<QStringList> names = ReadSchemeFileNames(file->Db(), m_module);
    if (!names.Ok()) {
        // The user reads what is wrong with the file, not the database's words.
        m_prompter.Info(names.Error().message);
        return false;
    }
    for (const QString& name : names.Value()) {
        auto* item = new QListWidgetItem(name, CheckListBox1);
        // User-checkable items carry their own tick boxes; every scheme starts ticked.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // m_file is set only after the names are listed, so a non-null m_file always matches the list
    // shown.
    m_file = std::move(file);
    return true;
}

void TFrmInputWay::BtnImportClick()
{
    QStringList names;
    for (int i = 0; i < CheckListBox1->count(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            names << CheckListBox1->item(i)->text();
    // The missing-file case shares the empty-list message, so the dialog stays open in both.
    if (names.isEmpty() || !m_file) {
        m_prompter.Info(kTickAScheme);
        return;
    }
    const Result<QStringList> stored =
        ImportSchemes(m_file->Db(), m_connection.Database(), m_connection.kind, m_module, names);
    if (!stored.Ok()) {
        m_prompter.Error(stored.Error());
        // A failed import closes the dialog as rejected, so Execute returns false after the error
        // is shown.
        reject();
        return;
    }
    // These names can differ from the ticked ones; ImportedNames hands them out.
    m_imported = stored.Value();
    m_prompter.Info(kImportSucceeded);
    accept();
}

} // namespace qvp
