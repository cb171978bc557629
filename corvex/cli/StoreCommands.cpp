#include "CliRunner.h"

#include "store/DemoSchool.h"
#include "store/GlobalParams.h"
#include "store/SchoolSummary.h"
#include "store/Seed.h"
#include "store/Session.h"
#include "store/Table.h"

#include <QFileInfo>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

void runInit(CliRunner& r, const Invocation& inv)
{
    r.closeSession();
    const bool demo = inv.has(u"--demo"_s);
    if (QFileInfo::exists(r.dbPath()))
        throw CommandFailed{u"数据库文件已经存在，不能覆盖：%1"_s.arg(r.dbPath())};
    CreateDatabaseFile(r.dbPath(), demo ? std::function<void(Database&)>(WriteDemoSchool)
                                        : std::function<void(Database&)>());
    r.out() << (demo ? u"已创建示例学校数据库：%1"_s : u"已创建数据库：%1"_s).arg(r.dbPath())
            << Qt::endl;
}

void runSettings(CliRunner& r, const Invocation&)
{
    Session& s = r.session();
    GlobalParams& p = s.params();
    // The stage flags are read where their readers read them: in the table.
    p.JustScheduled =
        static_cast<quint8>(variantInteger(ReadSetting(s.db(), Setting::JustScheduled)));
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

void runDump(CliRunner& r, const Invocation& inv)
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

void runSummary(CliRunner& r, const Invocation&)
{
    Session& s = r.session();
    for (const QString& line : DescribeSchool(s.db(), s.params()))
        r.out() << line << Qt::endl;
}

} // namespace

void AddStoreCommands(std::vector<CommandSpec>& list)
{
    list.push_back({u"init"_s, 0, {u"--demo"_s}, {}, runInit,
                    u"init [--demo]  创建新的数据库（--demo：带示例学校）；已有文件时拒绝覆盖"_s});
    list.push_back({u"settings"_s, 0, {}, {}, runSettings,
                    u"settings       列出全局参数，每行“名称<TAB>值”"_s});
    list.push_back({u"dump"_s, 1, {}, {}, runDump,
                    u"dump 表名      按存储顺序输出整张表，第一行是字段名"_s});
    list.push_back(
        {u"summary"_s, 0, {}, {}, runSummary, u"summary        输出学校概况"_s});
}

} // namespace corvex
