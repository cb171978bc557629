/*
 * Turns each message into one tab-separated UTF-8 line on the stream, giving the kind's name, then
 * the title and text escaped, so a line never breaks or gains a field; a question is always
 * answered no.
 */
#include "common/Prompter.h"

namespace qvp {

namespace {

// A field of a one-line message: backslashes, tabs and line breaks escaped.
QString EscapeField(QString text)
{
    // Backslashes go first; otherwise the backslash added for a tab, "\t", would be doubled to
    // "\\t" and read back as a backslash and a "t".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('\t'), QStringLiteral("\\t"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\r"));
    return text;
}

} // namespace

QString KindName(Message::Kind kind)
{
    switch (kind) {
    case Message::Kind::Error:
        return QStringLiteral("error");
    case Message::Kind::Info:
        return QStringLiteral("info");
    case Message::Kind::Question:
        return QStringLiteral("question");
    }
    // Reached only for a value outside the three kinds, which gets an empty name.
    return {};
}

bool StreamPrompter::Show(const Message& message)
{
    const QByteArray line =
        (KindName(message.kind) + QLatin1Char('\t') + EscapeField(message.title) +
         QLatin1Char('\t') + EscapeField(message.text))
            .toUtf8();
    std::fprintf(m_stream, "%s\n", line.constData());
    // Flushing puts the line on the stream at once, even if the process ends before the stream is
    // flushed by itself.
    std::fflush(m_stream);
    return false;
}

} // namespace qvp
