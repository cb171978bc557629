#pragma once

#include <QToolBar>

#include <functional>

class QAction;

namespace corvex {

class Session;

/// The undo and redo buttons of a window that edits the timetables by
/// hand: "撤销" (Ctrl+Z) and "重做" (Ctrl+Y) over the session's timetable
/// history (TimetableHistory), enabled while there is something to take
/// back or do again, their tips naming the step. Both act guarded, after
/// `beforeStep` (a window stores what is being typed in its grids); the
/// window reads its tables again on the history's `restored`.
class HistoryToolBar : public QToolBar
{
    Q_OBJECT
public:
    HistoryToolBar(Session& session, QWidget* parent, std::function<void()> beforeStep = {});

    QAction* undoAction() const { return m_undo; }
    QAction* redoAction() const { return m_redo; }

private:
    void act(bool undo);
    void update();

    Session& m_session;
    std::function<void()> m_beforeStep;
    QAction* m_undo = nullptr;
    QAction* m_redo = nullptr;
};

} // namespace corvex
