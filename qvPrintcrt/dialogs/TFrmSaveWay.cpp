/*
 * Lets the user confirm the name a scheme of one module is saved under, and delete stored schemes
 * of that module. The constructor builds the controls, puts the current name into the name box and
 * fills the list from ListSchemes. Clicking a list entry copies its name into the box. "保存" checks
 * the name, asks before reusing a listed one, stores it in m_confirmed and accepts. Execute hands
 * that name back only after an accept. "删除" removes a scheme from the store first and from the
 * list only after that succeeds, so the list keeps matching the store.
 */
#include "dialogs/TFrmSaveWay.h"

#include "common/Prompter.h"
#include "common/Texts.h"
#include "store/SchemeStore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvp {

namespace {

// The name box refuses typing past this many characters.
constexpr int kNameLength = 60;

} // namespace

TFrmSaveWay::TFrmSaveWay(PrintConnection connection, const QString& module,
                         const QString& currentName, Prompter& prompter, QWidget* parent)
    : QDialog(parent), m_connection(std::move(connection)), m_module(module), m_prompter(prompter)
{
    setObjectName(QStringLiteral("FrmSaveWay"));
    setWindowTitle(kSaveWayCaption);
    EdtFanan = new QLineEdit(this);
    EdtFanan->setObjectName(QStringLiteral("EdtFanan"));
    EdtFanan->setMaxLength(kNameLength);
    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    BtnSave = new QPushButton(kButtonSave, this);
    BtnSave->setObjectName(QStringLiteral("BtnSave"));
    BtnDelete = new QPushButton(kButtonDelete, this);
    BtnDelete->setObjectName(QStringLiteral("BtnDelete"));
    BtnCancel = new QPushButton(kOpenSchemeCancel, this);
    BtnCancel->setObjectName(QStringLiteral("BtnCancel"));

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(BtnSave);
    buttons->addWidget(BtnDelete);
    buttons->addWidget(BtnCancel);
    buttons->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(kPageSchemeNameLabel, this));
    left->addWidget(EdtFanan);
    left->addWidget(new QLabel(kSchemeListLabel, this));
    left->addWidget(ListBox1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addLayout(buttons);

    BtnSave->setDefault(true);
    connect(BtnSave, &QPushButton::clicked, this, [this] { BtnSaveClick(); });
    connect(BtnDelete, &QPushButton::clicked, this, [this] { BtnDeleteClick(); });
    connect(BtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Copying the clicked name into the box means "保存" then targets that stored scheme, so the
    // overwrite question is asked.
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](const QListWidgetItem* item) { EdtFanan->setText(item->text()); });

    EdtFanan->setText(currentName);
    // With the preset name selected, the first keystroke replaces it.
    EdtFanan->selectAll();
    EdtFanan->setFocus();
    FillList();
}

void TFrmSaveWay::FillList()
{
    const Result<QStringList> names = ListSchemes(m_connection.Database(), m_module);
    // When listing fails, the error is shown and the list stays empty. The dialog still works, but
    // no typed name can then match a listed one, so no overwrite question is asked.
    if (!names.Ok()) {
        m_prompter.Error(names.Error());
        return;
    }
    ListBox1->addItems(names.Value());
}

std::optional<QString> TFrmSaveWay::Execute()
{
    // Cancel, closing the window or any other reject gives nothing. m_confirmed is only set right
    // before accept().
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return m_confirmed;
}

void TFrmSaveWay::BtnSaveClick()
{
    const QString name = EdtFanan->text();
    // A name of spaces only is refused. An accepted name is kept exactly as typed, surrounding
    // spaces included.
    if (name.trimmed().isEmpty()) {
        m_prompter.Error(kSchemeNameEmpty);
        return;
    }
    // The match is exact and case-sensitive: with "Plan" listed, "plan" counts as a new name and
    // is saved without the question.
    if (!ListBox1->findItems(name, Qt::MatchExactly | Qt::MatchCaseSensitive).isEmpty() &&
        !m_prompter.Question(kSchemeExistsOverwrite))
        return;
    m_confirmed = name;
    accept();
}

void TFrmSaveWay::BtnDeleteClick()
{
    QListWidgetItem* item = ListBox1->currentItem();
    // A current item can exist without being selected, for example after the selection was
    // cleared. Only a selected entry is deleted.
    if (!item || !item->isSelected())
        return;
    const QString name = item->text();
    if (!m_prompter.Question(DeleteSchemeQuestion(name)))
        return;
    // The stored scheme is deleted first. On failure the error is shown and the entry stays in the
    // list.
    if (Outcome r = DeleteScheme(m_connection.Database(), m_module, name); !r) {
        m_prompter.Error(r.Error());
        return;
    }
    // takeItem hands the item back to the caller, so it is deleted here to free it.
    delete ListBox1->takeItem(ListBox1->row(item));
}

} // namespace qvp
