/*
 * Implements the core's prompt and file-choice interfaces with Qt message boxes and file dialogs,
 * each parented to whichever window is active at the call. show returns true only when a question
 * is answered Yes; every other message returns false.
 */
#include "MessageBoxPrompter.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

namespace corvex {

bool MessageBoxPrompter::show(const Message& m)
{
    // activeWindow is null when no window of the application is active, and the box is then shown
    // without an owner.
    QWidget* owner = QApplication::activeWindow();
    // Questions never take this branch, so details given with a question are not shown.
    if (!m.details.isEmpty() && m.kind != Message::Kind::Question) {
        // The whole lists under "Show Details...", where they can be
        // selected and copied.
        QMessageBox box(m.kind == Message::Kind::Error ? QMessageBox::Critical
                                                       : QMessageBox::Information,
                        m.title, m.text, QMessageBox::Ok, owner);
        box.setDetailedText(m.details);
        box.exec();
        return false;
    }
    switch (m.kind) {
    case Message::Kind::Error:
        QMessageBox::critical(owner, m.title, m.text);
        return false;
    case Message::Kind::Question:
        // Default::No makes No the default button; otherwise NoButton lets Qt choose. Any answer
        // other than Yes, including closing the box, counts as false.
        return QMessageBox::question(owner, m.title, m.text, QMessageBox::Yes | QMessageBox::No,
                                     m.byDefault == Message::Default::No
                                         ? QMessageBox::No
                                         : QMessageBox::NoButton) == QMessageBox::Yes;
    case Message::Kind::Help:
    case Message::Kind::Info:
        QMessageBox::information(owner, m.title, m.text);
        return false;
    }
    // This is reached only for a kind value outside the listed cases.
    return false;
}

QString MessageBoxPrompter::openFile(const QString& caption, const QString& filter)
{
    // The dialog returns an empty string when the user cancels.
    return QFileDialog::getOpenFileName(QApplication::activeWindow(), caption, {}, filter);
}

QString MessageBoxPrompter::saveFile(const QString& caption, const QString& suggestedName,
                                     const QString& filter)
{
    return QFileDialog::getSaveFileName(QApplication::activeWindow(), caption, suggestedName,
                                        filter);
}

} // namespace corvex
