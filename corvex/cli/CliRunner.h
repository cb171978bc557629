#pragma once

#include "common/Prompter.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <memory>
#include <vector>

namespace corvex {

class Session;
class UserAction;

/// Raised by a command that cannot do its job; the command line prints the
/// message and exits with status 1.
struct CommandFailed {
    QString message;
};

/// Escapes backslashes, tabs and line breaks so a field stays on its line.
QString escapeField(QString text);

/// Prints every message box as one line on standard output:
/// "KIND<TAB>TITLE<TAB>TEXT".
class ConsolePrompter : public Prompter
{
public:
    ConsolePrompter(QTextStream& out, bool answerYes) : m_out(out), m_answerYes(answerYes) {}
    bool show(const Message& m) override;

private:
    QTextStream& m_out;
    bool m_answerYes;
};

/// One command as written on the command line.
struct Invocation {
    QString name;
    QStringList args;
    QMap<QString, QString> options; // "--per-page" -> "3"; flags map to ""

    bool has(const QString& option) const { return options.contains(option); }
    /// The whole-number value of an option; CommandFailed when it is not one.
    int intOption(const QString& option, int fallback) const;
};

/// What the commands of one invocation share: the output, the database
/// path and the session, opened by the first command that needs it.
class CliRunner
{
public:
    CliRunner(QTextStream& out, QTextStream& err, QString programFolder, QString dbPath,
              bool answerYes);
    ~CliRunner();

    QTextStream& out() { return m_out; }
    /// Progress and diagnostics that are not the command's result.
    QTextStream& err() { return m_err; }
    const QString& dbPath() const { return m_dbPath; }
    const QString& programFolder() const { return m_programFolder; }
    Prompter& prompter() { return m_prompter; }

    /// The session on the database; CommandFailed when the file is missing.
    /// The whole invocation is one user action: its commands keep one copy
    /// of the database between them.
    Session& session();
    void closeSession();
    /// Whether the command running may use a database found damaged.
    void setDamageAllowed(bool allowed) { m_damageAllowed = allowed; }

private:
    QTextStream& m_out;
    QTextStream& m_err;
    ConsolePrompter m_prompter;
    QString m_programFolder;
    QString m_dbPath;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<UserAction> m_action;
    bool m_damageAllowed = false;
};

struct CommandSpec {
    QString name{};
    int positional = 0;         // arguments that follow the name
    QStringList flags{};        // options without a value
    QStringList valueOptions{}; // options followed by a value
    std::function<void(CliRunner&, const Invocation&)> run{};
    QString usage{}; // one line for the usage text
    /// The command paints (a printout): it needs fonts, so the program runs
    /// as a graphical application (without a screen).
    bool paints = false;
    /// The command works on a damaged database (checking it, restoring a
    /// copy over it); every other command refuses one.
    bool worksOnDamaged = false;
};

// Each part of the program adds its commands to the list, in the order
// they appear in the usage text.
void addStoreCommands(std::vector<CommandSpec>& list);
void addSchedulerCommands(std::vector<CommandSpec>& list);
void addViewCommands(std::vector<CommandSpec>& list);
void addExportCommands(std::vector<CommandSpec>& list);
void addPlanCommands(std::vector<CommandSpec>& list);
void addImportCommands(std::vector<CommandSpec>& list);
void addTimetableCommands(std::vector<CommandSpec>& list);
void addAdjustmentCommands(std::vector<CommandSpec>& list);

} // namespace corvex
