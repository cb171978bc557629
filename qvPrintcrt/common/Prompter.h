#pragma once

#include <QString>

#include <deque>
#include <vector>

namespace qvp {

/// One message box as the user sees it.
struct Message
{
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
    return QStringLiteral("提示");
}

/// The port through which the library shows message boxes. The windows show
/// real boxes; without windows the messages go to standard error; tests
/// record them. The core never shows a message itself: it returns failures
/// as values and its callers decide.
class Prompter
{
public:
    virtual ~Prompter() = default;

    /// Shows the message; for a question returns whether the answer was yes.
    virtual bool show(const Message& message) = 0;

    void error(const QString& text, const QString& title = PromptTitle())
    {
        show({Message::Kind::Error, title, text});
    }
    void info(const QString& text, const QString& title = PromptTitle())
    {
        show({Message::Kind::Info, title, text});
    }
    bool question(const QString& text, const QString& title = PromptTitle())
    {
        return show({Message::Kind::Question, title, text});
    }
};

/// Writes every message as one line "TITLE: TEXT" to standard error; questions
/// are answered no.
class StreamPrompter : public Prompter
{
public:
    bool show(const Message& message) override;
};

/// Records every message and answers questions from a queue (no when empty).
class RecordingPrompter : public Prompter
{
public:
    bool show(const Message& message) override
    {
        messages.push_back(message);
        if (message.kind != Message::Kind::Question || answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<Message> messages;
    std::deque<bool> answers;
};

} // namespace qvp
