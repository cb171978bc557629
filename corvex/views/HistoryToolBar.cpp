/*
 * Builds the undo and redo buttons of a timetable-editing window and keeps them in step with the
 * session's TimetableHistory. The constructor sets the keys and connects each trigger to act(),
 * which runs the window's beforeStep hook and then one history step inside runGuarded. The
 * history's changed signal drives update(), which enables each button and names the step in its
 * tip.
 */
#include "HistoryToolBar.h"

#include "TimetableHistory.h"

#include "texts/ViewTexts.h"
#include "widgets/FormBase.h"

#include <QAction>
#include <QStyle>

namespace corvex {

using namespace Qt::StringLiterals;

HistoryToolBar::HistoryToolBar(Session& session, QWidget* parent, std::function<void()> beforeStep)
    : QToolBar(parent), m_session(session), m_beforeStep(std::move(beforeStep))
{
    setObjectName(u"ToolBar1"_s);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    setMovable(false);

    m_undo = addAction(style()->standardIcon(QStyle::SP_ArrowBack), texts::undoAction);
    m_undo->setObjectName(u"ActionUndo"_s);
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = addAction(style()->standardIcon(QStyle::SP_ArrowForward), texts::redoAction);
    m_redo->setObjectName(u"ActionRedo"_s);
    // Ctrl+Y, and the desktop's own redo keys besides (each once: a key
    // given twice is ambiguous and does nothing).
    QList<QKeySequence> redoKeys = {QKeySequence(Qt::CTRL | Qt::Key_Y)};
    for (const QKeySequence& key : QKeySequence::keyBindings(QKeySequence::Redo))
        if (!redoKeys.contains(key))
            redoKeys << key;
    m_redo->setShortcuts(redoKeys);
    // With the window context the keys act wherever focus is in the window that holds the bar, not
    // only on the bar itself.
    for (QAction* a : {m_undo, m_redo})
        a->setShortcutContext(Qt::WindowShortcut);
    connect(m_undo, &QAction::triggered, this, [this] { act(true); });
    connect(m_redo, &QAction::triggered, this, [this] { act(false); });

    connect(&TimetableHistory::of(m_session), &TimetableHistory::changed, this,
            &HistoryToolBar::update);
    // Called once here so the buttons match a history that already holds steps when the window
    // opens.
    update();
}

void HistoryToolBar::act(bool undo)
{
    runGuarded(m_session, [this, undo] {
        // The hook runs first, inside the guard, so text still being typed into a grid is stored
        // before the history moves past it.
        if (m_beforeStep)
            m_beforeStep();
        TimetableHistory& history = TimetableHistory::of(m_session);
        if (undo)
            history.undo();
        else
            history.redo();
    });
}

void HistoryToolBar::update()
{
    const TimetableHistory& history = TimetableHistory::of(m_session);
    m_undo->setEnabled(history.canUndo());
    m_redo->setEnabled(history.canRedo());
    m_undo->setToolTip(history.canUndo() ? texts::undoTip.arg(history.undoName())
                                         : texts::nothingToUndo);
    m_redo->setToolTip(history.canRedo() ? texts::redoTip.arg(history.redoName())
                                         : texts::nothingToRedo);
}

} // namespace corvex
