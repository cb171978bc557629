#pragma once

#include <QString>

#include <deque>
#include <vector>

namespace qvp {

/// The port through which the library's windows ask the user for a file to
/// read or write, so that tests can answer. An empty answer means the user
/// cancelled.
class FileChooser
{
public:
    virtual ~FileChooser() = default;
    virtual QString OpenFile(const QString& caption, const QString& filter) = 0;
    virtual QString SaveFile(const QString& caption, const QString& proposedName,
                             const QString& filter) = 0;
};

/// One question for a file as a test sees it.
struct FileQuestion {
    bool save = false;
    QString caption;
    QString proposedName;
    QString filter;
};

/// Answers the file questions from a queue (cancelled when it is empty) and
/// records them; for tests.
class QueuedFileChooser : public FileChooser
{
public:
    QString OpenFile(const QString& caption, const QString& filter) override
    {
        return Next({false, caption, {}, filter});
    }
    QString SaveFile(const QString& caption, const QString& proposedName,
                     const QString& filter) override
    {
        return Next({true, caption, proposedName, filter});
    }

    void QueueFile(const QString& path) { m_files.push_back(path); }
    const std::vector<FileQuestion>& Questions() const { return m_questions; }

private:
    QString Next(FileQuestion question)
    {
        m_questions.push_back(std::move(question));
        if (m_files.empty())
            return {};
        QString path = m_files.front();
        m_files.pop_front();
        return path;
    }

    std::deque<QString> m_files;
    std::vector<FileQuestion> m_questions;
};

} // namespace qvp
