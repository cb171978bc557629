#pragma once

#include "HintEngine.h"
#include "MainFormTable.h"

#include <QMainWindow>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class QPushButton;
class QTimer;

namespace corvex {

class FormBase;
class Session;
class UrlOpener;
struct AppSettings;

/// The program's main window and hub: one button per data window and per
/// automatic operation, and the status-bar hints.
///
/// Its buttons, the windows and the operations behind them come from one
/// table, MainFormTable.
///
/// Creating it is the program's start-up: with the session (connection and
/// global parameters) in hand it initialises the hint state, opens the
/// product's web page when one is configured, and then creates every other
/// window once, in the program's start-up order, as its own top-level
/// children; they are shown non-modally from the buttons and only hidden
/// when closed. `Timer1` drives the hints every two seconds while no window
/// opened from here is in use; closing the main window writes the hint state
/// back. Database failures of any handler become error boxes and the
/// program goes on.
class TMainForm : public QMainWindow
{
    Q_OBJECT
public:
    TMainForm(Session& session, UrlOpener& urls, const AppSettings& settings,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    Session& session() { return m_session; }
    /// Opens addresses and files with the desktop's programs.
    UrlOpener& urls() { return m_urls; }
    HintEngine& hintEngine() { return m_hints; }
    /// The other windows, in start-up order.
    const std::vector<FormBase*>& forms() const { return m_forms; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend const std::vector<MainFormEntry>& mainFormTable();

    QWidget* buildButtons();
    QPushButton* addButton(QWidget* page, const MainFormEntry& entry);
    void createForms();
    void openForm(FormBase* form, WindowStepCode windowStep);
    void runOperation(const std::function<void()>& operation);

    void Timer1Timer();
    void BitBtn5Click();
    void BitBtn6Click();
    void BitBtn7Click();
    void BitBtn12Click();
    void BitBtn13Click();
    void Label1Click();
    void Label2Click();

    Session& m_session;
    UrlOpener& m_urls;
    QString m_webAddress;
    QString m_downloadAddress;
    HintEngine m_hints;
    QTimer* m_timer = nullptr;
    /// The button of each line of the table (null for a line without one).
    std::vector<QPushButton*> m_buttons;
    std::vector<FormBase*> m_forms;
    bool m_inTick = false;
    QSet<QString> m_toldTickErrors;
};

} // namespace corvex
