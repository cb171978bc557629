#pragma once

#include "Artwork.h"

#include "common/HintState.h"

#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace corvex {

class FormBase;
class Session;
class TMainForm;

/// Where a button of the main window sits.
enum class ButtonPlace {
    EntryTab,      // the tab "信息录入"
    OperationsTab, // the tab "排课操作"
    BelowTabs,
};

/// Makes a window as a child window of the main window.
using FormFactory = std::function<FormBase*(Session& session, QWidget* mainWindow)>;

/// The factory of a finished window class.
template <typename Form> FormFactory makeForm()
{
    return [](Session& session, QWidget* mainWindow) -> FormBase* {
        return new Form(session, mainWindow);
    };
}

/// One line of the main window's table: a button and what it does, opening
/// a window or running an operation, or a window without a button of the
/// main window (opened from another window).
struct MainFormEntry {
    /// The button's object name; empty: no button.
    QString button{};
    ButtonPlace place = ButtonPlace::EntryTab;
    QString caption{};
    QString hint{};
    ButtonArt art = ButtonArt::Information;

    /// The window, created once at start-up; empty for an operation.
    FormFactory form{};
    /// Its place in the start-up order, from 1.
    int startUp = 0;
    /// The step set as the button opens the window, and the one the window
    /// leaves as it closes (None: the step stays as it is).
    WindowStepCode opening = WindowStepCode::None;
    WindowStepCode closing = WindowStepCode::None;

    /// The operation the button runs instead.
    void (TMainForm::*operation)() = nullptr;
};

/// Every button of the main window in the order it shows them, with the
/// window or operation behind it, and the windows without a button.
const std::vector<MainFormEntry>& mainFormTable();

} // namespace corvex
