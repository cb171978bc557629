#include "TBackupForm.h"
#include "ui_TBackupForm.h"

#include "store/Backups.h"
#include "texts/AppTexts.h"
#include "widgets/FormBase.h"

#include <QHeaderView>
#include <QItemSelectionModel>

namespace corvex {

TBackupForm::TBackupForm(Session& session, QWidget* parent, std::function<void()> beforeRestore)
    : QDialog(parent), m_session(session), m_ui(std::make_unique<Ui::TBackupForm>()),
      m_model(session), m_beforeRestore(std::move(beforeRestore))
{
    m_ui->setupUi(this);
    setWindowTitle(texts::restoreCaption);
    m_ui->Label1->setText(texts::restoreExplanation.arg(kKeptBackups));
    m_ui->Button1->setText(texts::restoreRestoreButton);
    m_ui->Button2->setText(texts::restoreCloseButton);
    m_ui->ListView1->setModel(&m_model);
    m_ui->ListView1->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    connect(m_ui->Button1, &QPushButton::clicked, this, &TBackupForm::Button1Click);
    connect(m_ui->Button2, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_ui->ListView1->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TBackupForm::refresh);
    runGuarded(m_session, [this] { m_model.reload(); });
    refresh();
}

TBackupForm::~TBackupForm() = default;

void TBackupForm::refresh()
{
    const bool any = m_model.rowCount() > 0;
    if (any && !m_ui->ListView1->selectionModel()->hasSelection())
        m_ui->ListView1->selectRow(0);
    m_ui->Label2->setText(any ? QString() : texts::restoreNoBackups);
    m_ui->Label2->setVisible(!any);
    m_ui->Button1->setEnabled(m_ui->ListView1->selectionModel()->hasSelection());
}

void TBackupForm::Button1Click()
{
    const QModelIndexList rows = m_ui->ListView1->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return;
    const int row = rows.front().row();
    runGuarded(m_session, [this, row] {
        if (m_model.restore(row, m_beforeRestore))
            m_restored = true;
    });
    refresh();
}

} // namespace corvex
