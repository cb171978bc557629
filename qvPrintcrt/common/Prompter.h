#pragma once

#include "common/Outcome.h"

#include "common/Texts.h"

#include <QString>

#include <cstdio>
#include <deque>
#include <vector>

namespace qvp {

/// One message box as the user sees it.
struct Message {
    enum class Kind {
        Error,    // error icon
        Info,     // information icon
        Question, // yes and no
    };
    Kind kind = Kind::Info;
    QString title;
    QString text;

    bool operator==(const Message&) const = default;
};

/// The title of the library's refusals and confirmations.
inline QString PromptTitle()
{
    return kPromptTitle;
}

/// "error", "info" or "question": how a message's kind is written as text.
QString KindName(Message::Kind kind);

/// The port through which the library shows message boxes. Windows get one
/// from whoever creates them; the exports pick one for the host (see
/// `HostPrompter`); tests record. The core never shows a message itself: it
/// returns failures as values and its callers decide.
class Prompter
{
public:
    virtual ~Prompter() = default;

    /// Shows the message; for a question returns whether the answer was yes.
    virtual bool Show(const Message& message) = 0;

    /// An error box titled "提示", or with the title given.
    void Error(const QString& text) { Error(PromptTitle(), text); }
    void Error(const QString& title, const QString& text)
    {
        Show({Message::Kind::Error, title, text});
    }
    /// A failure as an error box: the message and its detail.
    void Error(const Failure& failure) { Error(failure.Text()); }
    void Info(const QString& text) { Info(PromptTitle(), text); }
    void Info(const QString& title, const QString& text)
    {
        Show({Message::Kind::Info, title, text});
    }
    /// A yes/no question; true for yes.
    bool Question(const QString& text) { return Question(PromptTitle(), text); }
    bool Question(const QString& title, const QString& text)
    {
        return Show({Message::Kind::Question, title, text});
    }
};

/// Writes every message as one line "KIND<TAB>TITLE<TAB>TEXT" in UTF-8 to a
/// stream (backslash, tab and line breaks inside a field written as \\, \t,
/// \n, \r); questions are answered no.
class StreamPrompter : public Prompter
{
public:
    explicit StreamPrompter(std::FILE* stream) : m_stream(stream) {}
    bool Show(const Message& message) override;

private:
    std::FILE* m_stream;
};

/// Records every message and answers questions from a queue (no when empty).
class RecordingPrompter : public Prompter
{
public:
    bool Show(const Message& message) override
    {
        m_messages.push_back(message);
        if (message.kind != Message::Kind::Question || m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    /// Every message shown so far, in order.
    const std::vector<Message>& Messages() const { return m_messages; }
    /// The answer to the next question that has none queued before it.
    void QueueAnswer(bool yes) { m_answers.push_back(yes); }

private:
    std::vector<Message> m_messages;
    std::deque<bool> m_answers;
};

} // namespace qvp
