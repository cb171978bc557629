#include "CommandLine.h"

#include "store/ConnectionParams.h"
#include "store/DbError.h"
#include "store/DemoSchool.h"
#include "store/GlobalParams.h"
#include "store/Schema.h"
#include "store/SchoolSummary.h"
#include "store/Seed.h"
#include "store/Session.h"
#include "store/Table.h"

#include <QFileInfo>
#include <QMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// Raised for a usage error found before anything runs.
struct UsageError {
    QString message;
};

/// Raised by a command that cannot do its job.
struct CommandFailed {
    QString message;
};

QString escapeField(QString text)
{
    text.replace(u'\\', u"\\\\"_s);
    text.replace(u'\t', u"\\t"_s);
    text.replace(u'\n', u"\\n"_s);
    text.replace(u'\r', u"\\r"_s);
    return text;
}

/// Prints every message box as one line on standard output.
class ConsolePrompter : public Prompter
{
public:
    ConsolePrompter(QTextStream& out, bool answerYes) : m_out(out), m_answerYes(answerYes) {}

    bool show(const Message& m) override
    {
        static const QMap<Message::Kind, QString> kinds = {
            {Message::Kind::Error, u"error"_s},
            {Message::Kind::Help, u"help"_s},
            {Message::Kind::Question, u"question"_s},
            {Message::Kind::Info, u"info"_s},
        };
        m_out << kinds.value(m.kind) << u'\t' << escapeField(m.title) << u'\t'
              << escapeField(m.text) << Qt::endl;
        return m.kind == Message::Kind::Question && m_answerYes;
    }

private:
    QTextStream& m_out;
    bool m_answerYes;
};

struct Invocation {
    QString name;
    QStringList args;
    QMap<QString, QString> options; // "--per-page" -> "3"; flags map to ""
};

class Runner;

struct CommandSpec {
    QString name;
    int positional = 0;
    QStringList flags;        // options without a value
    QStringList valueOptions; // options followed by a value
    std::function<void(Runner&, const Invocation&)> run;
};

class Runner
{
public:
    Runner(QTextStream& out, QString programFolder, QString dbPath, bool answerYes)
        : m_out(out), m_prompter(out, answerYes), m_programFolder(std::move(programFolder)),
          m_dbPath(std::move(dbPath))
    {
    }

    QTextStream& out() { return m_out; }
    const QString& dbPath() const { return m_dbPath; }

    Session& session()
    {
        if (!m_session) {
            if (!QFileInfo::exists(m_dbPath))
                throw CommandFailed{u"数据库文件不存在：%1（可以先用 init 命令创建）"_s.arg(m_dbPath)};
            ConnectionParams params;
            params.databaseName = m_dbPath;
            params.password = AppSettings::load(m_programFolder).databasePassword;
            m_session = std::make_unique<Session>(params, m_prompter, m_programFolder);
        }
        return *m_session;
    }

    void closeSession() { m_session.reset(); }

private:
    QTextStream& m_out;
    ConsolePrompter m_prompter;
    QString m_programFolder;
    QString m_dbPath;
    std::unique_ptr<Session> m_session;
};

void runInit(Runner& r, const Invocation& inv)
{
    r.closeSession();
    const bool demo = inv.options.contains(u"--demo"_s);
    if (QFileInfo::exists(r.dbPath()))
        throw CommandFailed{u"数据库文件已经存在，不能覆盖：%1"_s.arg(r.dbPath())};
    CreateDatabaseFile(r.dbPath(), demo ? std::function<void(Database&)>(WriteDemoSchool)
                                        : std::function<void(Database&)>());
    r.out() << (demo ? u"已创建示例学校数据库：%1"_s : u"已创建数据库：%1"_s).arg(r.dbPath())
            << Qt::endl;
}

void runSettings(Runner& r, const Invocation&)
{
    Session& s = r.session();
    GlobalParams& p = s.params();
    // The stage flags are read where their readers read them: in the table.
    p.JustScheduled = static_cast<quint8>(
        variantInteger(ReadSetting(s.db(), Setting::JustScheduled)));
    p.TeacherTimetableState = static_cast<quint8>(
        variantInteger(ReadSetting(s.db(), Setting::TeacherTimetableState)));
    const std::pair<const char*, int> values[] = {
        {"DaysPerWeek", p.DaysPerWeek},
        {"PeriodsPerDay", p.PeriodsPerDay},
        {"ClassCount", p.ClassCount},
        {"CombinedPlan", p.CombinedPlan},
        {"HelpHints", p.HelpHints},
        {"TimetableReset", p.TimetableReset},
        {"JustScheduled", p.JustScheduled},
        {"TeacherTimetableState", p.TeacherTimetableState},
    };
    for (const auto& [name, value] : values)
        r.out() << name << u'\t' << value << Qt::endl;
    r.out() << "ProgramFolder" << u'\t' << p.ProgramFolder << Qt::endl;
}

void runDump(Runner& r, const Invocation& inv)
{
    Session& s = r.session();
    const QString& name = inv.args.value(0);
    if (!s.db().hasTable(name))
        throw CommandFailed{u"数据库中没有表“%1”"_s.arg(name)};
    Table t(s.db(), name);
    QStringList header;
    for (const QString& f : t.fieldNames())
        header << escapeField(f);
    r.out() << header.join(u'\t') << Qt::endl;
    for (t.first(); !t.eof(); t.next()) {
        QStringList cells;
        for (int i = 0; i < t.fieldCount(); ++i)
            cells << escapeField(t.text(i));
        r.out() << cells.join(u'\t') << Qt::endl;
    }
}

void runSummary(Runner& r, const Invocation&)
{
    Session& s = r.session();
    for (const QString& line : DescribeSchool(s.db(), s.params()))
        r.out() << line << Qt::endl;
}

const std::vector<CommandSpec>& commands()
{
    static const std::vector<CommandSpec> list = {
        {u"init"_s, 0, {u"--demo"_s}, {}, runInit},
        {u"settings"_s, 0, {}, {}, runSettings},
        {u"dump"_s, 1, {}, {}, runDump},
        {u"summary"_s, 0, {}, {}, runSummary},
    };
    return list;
}

const CommandSpec* findCommand(const QString& name)
{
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
                throw UsageError{u"--db 后面要跟数据库文件名"_s};
            p.db = args[i + 1];
            i += 2;
        } else if (a == u"--yes"_s) {
            p.yes = true;
            ++i;
        } else if (a == u"--help"_s || a == u"-h"_s) {
            p.help = true;
            ++i;
        } else {
            throw UsageError{u"未知的选项：%1"_s.arg(a)};
        }
    }
    if (p.help)
        return p;
    if (i >= args.size())
        throw UsageError{u"没有给出命令"_s};
    while (i < args.size()) {
        const CommandSpec* spec = findCommand(args[i]);
        if (!spec)
            throw UsageError{u"未知的命令：%1"_s.arg(args[i])};
        Invocation inv;
        inv.name = spec->name;
        ++i;
        for (int k = 0; k < spec->positional; ++k, ++i) {
            if (i >= args.size())
                throw UsageError{u"命令 %1 缺少参数"_s.arg(spec->name)};
            inv.args << args[i];
        }
        while (i < args.size() && args[i].startsWith(u"--"_s)) {
            const QString& opt = args[i];
            if (spec->flags.contains(opt)) {
                inv.options.insert(opt, {});
                ++i;
            } else if (spec->valueOptions.contains(opt)) {
                if (i + 1 >= args.size())
                    throw UsageError{u"选项 %1 后面要跟一个值"_s.arg(opt)};
                inv.options.insert(opt, args[i + 1]);
                i += 2;
            } else {
                throw UsageError{u"命令 %1 没有选项 %2"_s.arg(spec->name, opt)};
            }
        }
        p.steps.emplace_back(spec, inv);
    }
    return p;
}

} // namespace

QString CommandLineUsage()
{
    return u"用法：corvex-cli [--db 文件] [--yes] 命令 [参数] [命令 ...]\n"
           u"\n"
           u"  --db 文件      数据库文件（默认：程序文件夹/Data/crvdb.db）\n"
           u"  --yes          对操作提出的问题一律回答“是”（默认回答“否”）\n"
           u"\n"
           u"命令（按顺序在同一次运行中执行）：\n"
           u"  init [--demo]  创建新的数据库（--demo：带示例学校）；已有文件时拒绝覆盖\n"
           u"  settings       列出全局参数，每行“名称<TAB>值”\n"
           u"  dump 表名      按存储顺序输出整张表，第一行是字段名\n"
           u"  summary        输出学校概况\n"
           u"\n"
           u"操作弹出的每个对话框输出为一行：类别<TAB>标题<TAB>内容；\n"
           u"类别为 error、help、question 或 info。\n"
           u"退出码：0 成功，2 用法错误，1 操作失败。\n"_s;
}

int RunCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programFolder)
{
    Parsed parsed;
    try {
        parsed = parse(arguments);
    } catch (const UsageError& e) {
        err << u"用法错误："_s << e.message << Qt::endl << Qt::endl << CommandLineUsage();
        err.flush();
        return 2;
    }
    if (parsed.help) {
        out << CommandLineUsage();
        out.flush();
        return 0;
    }

    const QString dbPath =
        parsed.db.value_or(ConnectionParams::defaultDatabasePath(programFolder));
    Runner runner(out, programFolder, dbPath, parsed.yes);
    for (const auto& [spec, inv] : parsed.steps) {
        try {
            spec->run(runner, inv);
        } catch (const CommandFailed& e) {
            out.flush();
            err << u"错误（%1）："_s.arg(spec->name) << e.message << Qt::endl;
            return 1;
        } catch (const DbError& e) {
            out.flush();
            err << u"错误（%1）："_s.arg(spec->name) << e.message() << Qt::endl;
            return 1;
        }
    }
    out.flush();
    return 0;
}

} // namespace corvex
