#pragma once

#include "BackupsModel.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class TBackupForm;
}

namespace corvex {

class Session;

/// "恢复备份": the kept copies of the database, newest first, and "恢复",
/// which puts the chosen one back after a question (BackupsModel). A modal
/// window of the main window, laid out by TBackupForm.ui. `beforeRestore`
/// runs once the user said yes, just before the database is replaced.
class TBackupForm : public QDialog
{
    Q_OBJECT
public:
    TBackupForm(Session& session, QWidget* parent, std::function<void()> beforeRestore = {});
    ~TBackupForm() override;

    BackupsModel& model() { return m_model; }
    /// Whether a copy was put back while the window was open.
    bool restored() const { return m_restored; }

private:
    void Button1Click();
    void refresh();

    Session& m_session;
    std::unique_ptr<Ui::TBackupForm> m_ui;
    BackupsModel m_model;
    std::function<void()> m_beforeRestore;
    bool m_restored = false;
};

} // namespace corvex
