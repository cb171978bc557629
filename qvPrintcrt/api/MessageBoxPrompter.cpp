/*
 * Shows each message as a modal QMessageBox of the matching kind, owned by the stored window.
 */
#include "api/MessageBoxPrompter.h"

#include <QMessageBox>

namespace qvp {

MessageBoxPrompter::MessageBoxPrompter(QWidget* owner) : m_owner(owner) {}

bool MessageBoxPrompter::Show(const Message& message)
{
    switch (message.kind) {
    case Message::Kind::Error:
        QMessageBox::critical(m_owner, message.title, message.text);
        return false;
    case Message::Kind::Info:
        QMessageBox::information(m_owner, message.title, message.text);
        return false;
    case Message::Kind::Question:
        // True only when the user picks Yes. No, or closing the box, gives false.
        return QMessageBox::question(m_owner, message.title, message.text) == QMessageBox::Yes;
    }
    return false;
}

} // namespace qvp
