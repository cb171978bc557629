/*
 * Parses the command line into global options and a sequence of commands, then runs those commands
 * in order on one CliRunner. parse reads the global options first. It then repeatedly matches a
 * registered command name, takes exactly that command's positional count, and takes the "--"
 * options the command declares; any mismatch raises UsageError before anything runs.
 * runCommandLine maps a usage error to exit 2. The first CommandFailed or DbError maps to exit 1
 * and skips the remaining commands; success is 0. The runner opens the session lazily and keeps it
 * for the whole run.
 */
#include "CommandLine.h"

#include "CliRunner.h"
#include "texts/CliTexts.h"

#include "store/ConnectionParams.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Session.h"

#include <QFileInfo>

#include <optional>

namespace corvex {

using namespace Qt::StringLiterals;

// Backslashes are doubled first, so the backslashes added by the later escapes are not doubled
// again; a tab becomes backslash-t, and a real backslash followed by "t" becomes two backslashes
// and "t", so the two stay distinct.
QString escapeField(QString text)
{
    text.replace(u'\\', u"\\\\"_s);
    text.replace(u'\t', u"\\t"_s);
    text.replace(u'\n', u"\\n"_s);
    text.replace(u'\r', u"\\r"_s);
    return text;
}

bool ConsolePrompter::show(const Message& m)
{
    // QMap::value gives an empty string for a kind missing from this map, so such a message would
    // print with an empty first field.
    static const QMap<Message::Kind, QString> kinds = {
        {Message::Kind::Error, u"error"_s},
        {Message::Kind::Help, u"help"_s},
        {Message::Kind::Question, u"question"_s},
        {Message::Kind::Info, u"info"_s},
    };
    m_out << kinds.value(m.kind) << u'\t' << escapeField(m.title) << u'\t' << escapeField(m.text)
          << Qt::endl;
    // Only a question can be answered yes, and only when --yes was given; errors, help and info
    // always return false.
    return m.kind == Message::Kind::Question && m_answerYes;
}

int Invocation::intOption(const QString& option, int fallback) const
{
    // An absent option yields the fallback; a present one must parse fully as an integer, so
    // "--per-page 3x" stops the command.
    if (!options.contains(option))
        return fallback;
    bool ok = false;
    const int value = options.value(option).toInt(&ok);
    if (!ok)
        throw CommandFailed{texts::optionNotInteger.arg(option, options.value(option))};
    return value;
}

CliRunner::CliRunner(QTextStream& out, QTextStream& err, QString programFolder, QString dbPath,
                     bool answerYes)
    : m_out(out), m_err(err), m_prompter(out, answerYes), m_programFolder(std::move(programFolder)),
      m_dbPath(std::move(dbPath))
{
}

CliRunner::~CliRunner()
{
    closeSession();
}

// The session and its UserAction are created on the first call and reused by every later command.
// The damage check runs on every call, because the allowance is reset before each command.
Session& CliRunner::session()
{
    if (!m_session) {
        if (!QFileInfo::exists(m_dbPath))
            throw CommandFailed{texts::databaseFileMissing.arg(m_dbPath)};
        ConnectionParams params;
        params.databaseName = m_dbPath;
        params.password = AppSettings::load(m_programFolder).databasePassword;
        m_session = std::make_unique<Session>(params, m_prompter, m_programFolder);
        m_action = std::make_unique<UserAction>(*m_session);
    }
    if (!m_damageAllowed && !m_session->damage().isEmpty())
        throw CommandFailed{m_session->damageMessage()};
    return *m_session;
}

void CliRunner::closeSession()
{
    // The action is reset first so it never outlives the session it was built on.
    m_action.reset();
    m_session.reset();
}

namespace {

/// Raised for a usage error found before anything runs.
struct UsageError {
    QString message;
};

const std::vector<CommandSpec>& commands()
{
    // The lambda runs once, on first use; the order of the add calls fixes the order of the usage
    // text.
    static const std::vector<CommandSpec> list = [] {
        std::vector<CommandSpec> all;
        addStoreCommands(all);
        addSchedulerCommands(all);
        addViewCommands(all);
        addExportCommands(all);
        addPlanCommands(all);
        addImportCommands(all);
        addTimetableCommands(all);
        addAdjustmentCommands(all);
        return all;
    }();
    return list;
}

const CommandSpec* findCommand(const QString& name)
{
    // Names are compared exactly, and the first match is returned.
    for (const auto& c : commands())
        if (c.name == name)
            return &c;
    return nullptr;
}

struct Parsed {
    std::optional<QString> db;
    bool yes = false;
    bool help = false;
    std::vector<std::pair<const CommandSpec*, Invocation>> steps;
};

Parsed parse(const QStringList& args)
{
    Parsed p;
    int i = 0;
    // Global options come before the first command.
    while (i < args.size() && args[i].startsWith(u"-"_s)) {
        const QString& a = args[i];
        if (a == u"--db"_s) {
            if (i + 1 >= args.size())
                throw UsageError{texts::dbNeedsFile};
            p.db = args[i + 1];
            i += 2;
        } else if (a == u"--yes"_s) {
            p.yes = true;
            ++i;
        } else if (a == u"--help"_s || a == u"-h"_s) {
            p.help = true;
            ++i;
        } else {
            throw UsageError{texts::unknownOption.arg(a)};
        }
    }
    // With --help, parsing stops here, so no command is required and anything after the options is
    // ignored.
    if (p.help)
        return p;
    if (i >= args.size())
        throw UsageError{texts::noCommand};
    while (i < args.size()) {
        const CommandSpec* command = findCommand(args[i]);
        if (!command)
            throw UsageError{texts::unknownCommand.arg(args[i])};
        Invocation inv;
        inv.name = command->name;
        ++i;
        // Positional arguments are taken as they stand, even when they begin with dashes.
        for (int k = 0; k < command->positional; ++k, ++i) {
            if (i >= args.size())
                throw UsageError{texts::missingArgument.arg(command->name)};
            inv.args << args[i];
        }
        // Options are taken until the first argument without "--", which must be the next command
        // name. Repeating an option overwrites it, so the last value wins.
        while (i < args.size() && args[i].startsWith(u"--"_s)) {
            const QString& opt = args[i];
            if (command->flags.contains(opt)) {
                inv.options.insert(opt, {});
                ++i;
            } else if (command->valueOptions.contains(opt)) {
                if (i + 1 >= args.size())
                    throw UsageError{texts::optionNeedsValue.arg(opt)};
                inv.options.insert(opt, args[i + 1]);
                i += 2;
            } else {
                throw UsageError{texts::commandHasNoOption.arg(command->name, opt)};
            }
        }
        p.steps.emplace_back(command, inv);
    }
    return p;
}

} // namespace

QString commandLineUsage()
{
    QString text = u"用法：corvex-cli [--db 文件] [--yes] 命令 [参数] [命令 ...]\n"
                   u"\n"
                   u"  --db 文件      数据库文件（默认：程序文件夹/Data/crvdb.db）\n"
                   u"  --yes          对操作提出的问题一律回答“是”（默认回答“否”）\n"
                   u"\n"
                   u"命令（按顺序在同一次运行中执行）：\n"_s;
    for (const auto& c : commands())
        text += u"  "_s + c.usage + u'\n';
    text += u"\n操作弹出的每个对话框输出为一行：类别<TAB>标题<TAB>内容；\n"
            u"类别为 error、help、question 或 info。\n"
            u"退出码：0 成功，2 用法错误，1 操作失败。\n"_s;
    return text;
}

bool commandLinePaints(const QStringList& arguments)
{
    for (const QString& a : arguments)
        if (const CommandSpec* command = findCommand(a); command && command->paints)
            return true;
    return false;
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programFolder)
{
    Parsed parsed;
    try {
        parsed = parse(arguments);
    } catch (const UsageError& e) {
        err << texts::usageErrorPrefix << e.message << Qt::endl << Qt::endl << commandLineUsage();
        err.flush();
        return 2;
    }
    if (parsed.help) {
        out << commandLineUsage();
        out.flush();
        return 0;
    }

    // Without --db, the database path is derived from the program folder.
    const QString dbPath = parsed.db.value_or(ConnectionParams::defaultDatabasePath(programFolder));
    CliRunner runner(out, err, programFolder, dbPath, parsed.yes);
    for (const auto& [command, inv] : parsed.steps) {
        try {
            // The allowance is set before every command, so one command that tolerates damage does
            // not pass that allowance to the next.
            runner.setDamageAllowed(command->worksOnDamaged);
            command->run(runner, inv);
        } catch (const CommandFailed& e) {
            // Output from earlier commands is flushed before the failure line, so it is not lost
            // on the early return.
            out.flush();
            err << texts::commandFailedPrefix.arg(command->name) << e.message << Qt::endl;
            return 1;
        } catch (const DbError& e) {
            out.flush();
            err << texts::commandFailedPrefix.arg(command->name) << e.message() << Qt::endl;
            return 1;
        }
    }
    out.flush();
    return 0;
}

} // namespace corvex
