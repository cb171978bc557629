#pragma once

#include <QString>

#include <deque>
#include <vector>

namespace corvex {

/// One message box as the user sees it.
struct Message {
    enum class Kind {
        Error,    // a box with the error icon
        Help,     // a box titled "帮助提示"
        Question, // a yes/no question
        Info,     // any other box
    };
    /// For a question: the answer Enter gives.
    enum class Default {
        Yes,
        No, // what cannot be undone is asked with "no" as the default
    };
    Kind kind = Kind::Info;
    QString title;
    QString text;
    Default byDefault = Default::Yes;
    /// Whole lists the text shows cut short, to read and copy apart (a box
    /// offers them under a button); empty for most boxes.
    QString details = {};

    bool operator==(const Message&) const = default;
};

/// The title of every help box.
inline QString helpTitle()
{
    return QStringLiteral("帮助提示");
}

/// The port through which the core shows message boxes. The windows show
/// real boxes, the command line prints them, tests record them. Operations
/// decide themselves whether a help box is due (help boxes appear only while
/// `HelpHints` is 1); the prompter shows what it is given.
class Prompter
{
public:
    virtual ~Prompter() = default;

    /// Shows the message; for a question returns whether the answer was yes.
    virtual bool show(const Message& message) = 0;

    // Every box takes its text alone, or its title and then its text, as
    // the message boxes of the toolkit do.
    void error(const QString& text) { show({Message::Kind::Error, {}, text}); }
    void error(const QString& title, const QString& text)
    {
        show({Message::Kind::Error, title, text});
    }
    void help(const QString& text) { show({Message::Kind::Help, helpTitle(), text}); }
    void info(const QString& text) { show({Message::Kind::Info, {}, text}); }
    void info(const QString& title, const QString& text)
    {
        show({Message::Kind::Info, title, text});
    }
    void info(const QString& title, const QString& text, const QString& details)
    {
        show({Message::Kind::Info, title, text, Message::Default::Yes, details});
    }
    void error(const QString& title, const QString& text, const QString& details)
    {
        show({Message::Kind::Error, title, text, Message::Default::Yes, details});
    }
    bool question(const QString& title, const QString& text,
                  Message::Default byDefault = Message::Default::Yes)
    {
        return show({Message::Kind::Question, title, text, byDefault});
    }
};

/// Records every message and answers questions from a queue (no when empty).
class RecordingPrompter : public Prompter
{
public:
    bool show(const Message& message) override
    {
        m_messages.push_back(message);
        if (message.kind != Message::Kind::Question || m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    void queueAnswer(bool yes) { m_answers.push_back(yes); }
    const std::vector<Message>& messages() const { return m_messages; }
    std::vector<QString> texts() const
    {
        std::vector<QString> out;
        for (const auto& m : m_messages)
            out.push_back(m.text);
        return out;
    }
    void clear() { m_messages.clear(); }

private:
    std::vector<Message> m_messages;
    std::deque<bool> m_answers;
};

/// The port through which the core asks for a file to read or write.
/// An empty result means the user cancelled.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual QString openFile(const QString& caption, const QString& filter) = 0;
    virtual QString saveFile(const QString& caption, const QString& suggestedName,
                             const QString& filter) = 0;
};

/// Answers every question for a file with "cancelled"; what a session has
/// until the program gives it the desktop's dialogs.
class NoFileChooser : public FileChooser
{
public:
    QString openFile(const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
};

/// Answers the file dialogs from a queue (cancelled when it is empty) and
/// records their captions; for tests.
class QueuedFileChooser : public FileChooser
{
public:
    QString openFile(const QString& caption, const QString&) override { return next(caption); }
    QString saveFile(const QString& caption, const QString&, const QString&) override
    {
        return next(caption);
    }

    void queueFile(const QString& path) { m_files.push_back(path); }
    const std::vector<QString>& captions() const { return m_captions; }

private:
    QString next(const QString& caption)
    {
        m_captions.push_back(caption);
        if (m_files.empty())
            return {};
        QString path = m_files.front();
        m_files.pop_front();
        return path;
    }

    std::deque<QString> m_files;
    std::vector<QString> m_captions;
};

} // namespace corvex
