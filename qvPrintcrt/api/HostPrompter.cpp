/*
 * Routes each message to exactly one outlet, checked in order: a registered host callback, then a
 * message box from the box factory, then the fallback stream. A message box is used when a host
 * window is set, or when CanShowWindows finds a GUI application on a platform other than offscreen
 * or minimal.
 */
#include "api/HostPrompter.h"

#include <QGuiApplication>

namespace qvp {

namespace {

// Maps the message kind to the C header's constants. The final return covers a value outside the
// three enumerators, which is reported as an error.
int32_t KindCode(Message::Kind kind)
{
    switch (kind) {
    case Message::Kind::Error:
        return QVP_MESSAGE_ERROR;
    case Message::Kind::Info:
        return QVP_MESSAGE_INFO;
    case Message::Kind::Question:
        return QVP_MESSAGE_QUESTION;
    }
    return QVP_MESSAGE_ERROR;
}

} // namespace

bool CanShowWindows()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return false;
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

HostPrompter::HostPrompter(BoxPrompters boxes, std::FILE* fallback)
    : m_boxes(std::move(boxes)), m_fallback(fallback)
{
}

void HostPrompter::SetCallback(QvpMessageCallback callback, void* context)
{
    m_callback = callback;
    // The context is kept only together with a callback, so a cleared callback leaves no stale
    // context behind.
    m_context = callback ? context : nullptr;
}

bool HostPrompter::Show(const Message& message)
{
    if (m_callback) {
        const QByteArray title = message.title.toUtf8();
        const QByteArray text = message.text.toUtf8();
        const int32_t answer =
            m_callback(KindCode(message.kind), title.constData(), text.constData(), m_context);
        // Only a question can come back as yes. For an error or info message the callback's answer
        // is ignored, and the result is false.
        return message.kind == Message::Kind::Question && answer != 0;
    }
    // With a host window set, boxes are used even when CanShowWindows would say no.
    if (m_boxes && (m_window || CanShowWindows()))
        return m_boxes(m_window)->Show(message);
    return m_fallback.Show(message);
}

} // namespace qvp
