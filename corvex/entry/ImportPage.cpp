#include "ImportPage.h"
#include "ui_ImportPage.h"

#include "store/Session.h"
#include "texts/EntryTexts.h"
#include "widgets/FormBase.h"
#include "widgets/TableGrid.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QProgressDialog>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// A dialog for imports that take longer than this; short ones never show it.
constexpr int kProgressDelayMs = 400;

} // namespace

ImportPage::ImportPage(Session& session, QWidget* parent)
    : QWidget(parent), m_session(session), m_ui(std::make_unique<Ui::ImportPage>()),
      m_model(session), m_openWorkbook([](const QString& path) {
          QDesktopServices::openUrl(QUrl::fromLocalFile(path));
      })
{
    m_ui->setupUi(this);
    Ui::ImportPage& ui = *m_ui;
    ui.DBGrid3->setTableModel(&m_model.names());
    // Queued: a box opened while the editor commits would take its focus.
    connect(
        &m_model.names(), &TableModel::editRejected, this,
        [this](const QString& message) { m_session.prompter().error(message); },
        Qt::QueuedConnection);

    const std::pair<QPushButton*, ImportKind> imports[] = {
        {ui.SpeedButton41, ImportKind::TeacherNames}, {ui.SpeedButton42, ImportKind::Subjects},
        {ui.SpeedButton43, ImportKind::Grades},       {ui.SpeedButton45, ImportKind::WeeklyHours},
        {ui.SpeedButton44, ImportKind::Assignments},
    };
    for (const auto& [button, kind] : imports)
        connect(button, &QPushButton::clicked, this, [this, k = kind] { runImport(k); });
}

ImportPage::~ImportPage() = default;

void ImportPage::pageShown()
{
    runGuarded(m_session, [this] { m_model.show(); });
    m_ui->DBGrid3->updateGeometry();
}

void ImportPage::runImport(ImportKind kind)
{
    m_ui->DBGrid3->commitPending();
    // Made once the workbook is chosen, so it never stands behind the file
    // dialog; it shows itself only when the import takes a while.
    std::unique_ptr<QProgressDialog> progress;
    int shown = -1; // the percentage shown; a long file reports many more steps
    const ImportProgress report = [&](int done, int total) {
        if (!progress) {
            progress = std::make_unique<QProgressDialog>(this);
            progress->setWindowTitle(importTitle(kind));
            progress->setLabelText(texts::importProgressText.arg(importTitle(kind)));
            progress->setCancelButton(nullptr);
            progress->setWindowModality(Qt::WindowModal);
            progress->setMinimumDuration(kProgressDelayMs);
            progress->setAutoReset(false);
            progress->setAutoClose(false);
            progress->setValue(0);
        }
        // Reading the file has no steps to count: the dialog shows it is busy.
        const int percent = total > 0 ? static_cast<int>(qint64{done} * 100 / total) : -1;
        if (percent == shown)
            return;
        shown = percent;
        const int maximum = percent < 0 ? 0 : 100;
        if (progress->maximum() != maximum)
            progress->setRange(0, maximum);
        progress->setValue(std::clamp(percent, 0, 100));
    };

    ImportResult result;
    runGuarded(m_session, [&] { result = m_model.runImport(kind, report); });
    progress.reset();
    if (result.done() && m_ui->CheckBox1->isChecked() && m_openWorkbook)
        m_openWorkbook(result.path);
}

} // namespace corvex
