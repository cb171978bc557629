#pragma once

#include "common/HintState.h"

#include <QString>

namespace corvex {

class Session;
class Table;

/// The main window's status-bar commentary. A cycle of nine ticks names the
/// window the user has just left, walks the hint script in `xinxi` (groups
/// of three rows from `HintStartRow`: the step's state, then the texts for a
/// visited and for a completed step) to the first step with something to
/// say, shows one secondary ("自") hint of a step that was visited but not
/// completed, and writes the links and progress flags of the steps back into
/// the script.
///
/// The engine keeps its own positions (tick, walk row, secondary row); the
/// window step and the progress flags live in the session's HintState, where
/// every window sets them. While the window step is even (a window opened
/// from the main window is in use) ticks do nothing at all. Widget-free: the
/// main window's timer calls `tick` and shows `text`. Database failures
/// reach the caller as DbError; the tick counts as done even then, so a
/// broken table does not stop the cycle.
class HintEngine
{
public:
    explicit HintEngine(Session& session);

    /// Start-up: window step 1, a new cycle, the progress flags read from
    /// the rows A of the script (cleared first, so a short script leaves the
    /// missing steps not visited).
    void initialise();

    /// One tick of the cycle (every two seconds).
    void tick();

    /// Writes every step's links and flags into its rows, from the first
    /// group on, and stops before a row B or C numbered beyond 230 (rows
    /// from 231 on hold the secondary hints) or at the end of the table.
    void writeBack();

    /// The text the status bar shows (empty until the first one).
    const QString& text() const { return m_text; }

    /// Position in the cycle, 0 to 8 (9 right after the last tick of a cycle).
    int hintTick() const { return m_hintTick; }
    /// Row where the next main-hint walk starts.
    int hintRow() const { return m_hintRow; }
    /// Row where the next secondary-hint scan starts.
    int selfHintRow() const { return m_selfHintRow; }

    /// The window a closing code names ("基本信息" for LeftInformation,
    /// ...); empty for the other codes.
    static QString windowName(WindowStepCode code);

private:
    void show(const QString& text);
    void mainHintWalk();
    void secondaryHintScan();
    /// Shows the row's text when it has one and follows its link; returns
    /// whether the walk ends here.
    bool examine(const Table& row);

    Session& m_session;
    int m_hintTick = 0;
    int m_hintRow = 0;
    int m_selfHintRow = 0;
    QString m_text;
};

} // namespace corvex
