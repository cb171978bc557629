#pragma once

#include "common/HintState.h"

#include <QWidget>

#include <functional>

namespace corvex {

class Session;
class TableGrid;
class TableModel;

/// Runs one handler of a window as one action of the user: the operations
/// inside it keep at most one copy of the database between them (a
/// UserAction), and a database failure becomes an error box with its
/// message and the program goes on. Returns whether the handler ran to its
/// end. Every slot that reaches the database goes through it.
bool runGuarded(Session& session, const std::function<void()>& handler);

/// The base of every window the main window opens. The window is created
/// once at start-up as a child window of the main window, shown
/// non-modally and hidden, not destroyed, when closed.
///
/// "Becoming active" follows the program's windows only: `formActivate`
/// runs when this window becomes the active one after another window of
/// the program (or after being hidden), not when a message box or file
/// dialog it opened goes away. It runs just after the activation event, so
/// the help boxes it may show are owned by this window. `formClose` runs
/// when the user closes the window, before it hides. Both run guarded.
/// Closing leaves the window's closing step in the hint state first (the
/// main window sets it from its table of windows).
class FormBase : public QWidget
{
    Q_OBJECT
public:
    FormBase(Session& session, QWidget* parent);

    Session& session() { return m_session; }

    /// The window step left on closing; None leaves the step as it is.
    void setClosingStep(WindowStepCode step) { m_closingStep = step; }
    WindowStepCode closingStep() const { return m_closingStep; }

    /// Shows the window (centred on the main window the first time), brings
    /// it to the front and makes it the active window.
    void showForm();

    /// Runs a handler guarded, as one action of the user (RunGuarded).
    bool guarded(const std::function<void()>& handler);

    /// Tells the activation tracking that a window of the program became
    /// active; returns whether it was another one than before. The main
    /// window calls it too, so leaving for it and coming back counts.
    static bool noteActivated(QWidget* window);

Q_SIGNALS:
    /// The window's activation handler has run.
    void activated();
    /// The window was closed by the user.
    void closed();

protected:
    virtual void formActivate() {}
    virtual void formClose() {}

    /// Shows the grid's model in the grid and turns the edits it refuses
    /// into error boxes (after the editor has closed).
    void bindGrid(TableGrid* grid, TableModel& model);

    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void runActivation();

    Session& m_session;
    WindowStepCode m_closingStep = WindowStepCode::None;
    bool m_placed = false;
};

} // namespace corvex
