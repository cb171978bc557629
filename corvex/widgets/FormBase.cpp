#include "FormBase.h"

#include "TableGrid.h"

#include "common/Prompter.h"
#include "store/DbError.h"
#include "store/Session.h"
#include "store/TableModel.h"
#include "texts/WidgetTexts.h"

#include <QCloseEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The window of the program that is active in the sense of the windows'
// activation handlers: message boxes and file dialogs never take its place.
QPointer<QWidget>& currentWindow()
{
    static QPointer<QWidget> current;
    return current;
}

} // namespace

bool runGuarded(Session& session, const std::function<void()>& handler)
{
    try {
        UserAction action(session);
        handler();
        return true;
    } catch (const DbError& e) {
        session.prompter().error(e.message());
    } catch (const std::exception& e) {
        session.prompter().error(texts::handlerFailed.arg(QString::fromLocal8Bit(e.what())));
    }
    return false;
}

FormBase::FormBase(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Window), m_session(session)
{
}

bool FormBase::guarded(const std::function<void()>& handler)
{
    return runGuarded(m_session, handler);
}

bool FormBase::noteActivated(QWidget* window)
{
    if (currentWindow() == window)
        return false;
    currentWindow() = window;
    return true;
}

void FormBase::showForm()
{
    if (!m_placed) {
        m_placed = true;
        // A window that chose its size keeps it, grown to what its
        // contents need; the others take their contents' size.
        if (testAttribute(Qt::WA_Resized))
            resize(size().expandedTo(sizeHint()));
        else
            adjustSize();
        const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
        const QRect area = owner && owner->isVisible() ? owner->frameGeometry()
                           : screen()                  ? screen()->availableGeometry()
                                                       : QRect();
        if (area.isValid()) {
            QRect r(QPoint(), size());
            r.moveCenter(area.center());
            move(r.topLeft());
        }
    }
    show();
    raise();
    activateWindow();
}

void FormBase::bindGrid(TableGrid* grid, TableModel& model)
{
    grid->setTableModel(&model);
    // Queued: a box opened while the editor commits would take its focus
    // and have the same text committed (and refused) a second time.
    connect(
        &model, &TableModel::editRejected, this,
        [this](const QString& message) { m_session.prompter().error(message); },
        Qt::QueuedConnection);
}

void FormBase::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && noteActivated(this)) {
        QMetaObject::invokeMethod(this, &FormBase::runActivation, Qt::QueuedConnection);
    }
}

void FormBase::runActivation()
{
    if (!isVisible())
        return;
    guarded([this] { formActivate(); });
    // What was read may need more room than the window had (the grid's
    // columns are known only once its table is read).
    if (layout())
        layout()->activate();
    const QSize needed = size().expandedTo(sizeHint());
    if (needed != size())
        resize(needed);
    Q_EMIT activated();
}

void FormBase::closeEvent(QCloseEvent* event)
{
    // Set before the window's own closing handler, as the windows always
    // did: its help box comes with the window already left.
    if (m_closingStep != WindowStepCode::None)
        m_session.hints().setWindowStep(m_closingStep);
    guarded([this] { formClose(); });
    event->accept();
    Q_EMIT closed();
}

void FormBase::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (currentWindow() == this)
        currentWindow() = nullptr;
}

} // namespace corvex
