/*
 * Registers the commands that create the database file and read or repair the store: settings,
 * table dump, school summary, backups, integrity check and restore. Init works from the database
 * path and closes any open session first; every other command reaches the database through the
 * runner's session. Failures throw CommandFailed. The backups, integrity and restore entries are
 * the ones marked worksOnDamaged.
 */
#include "CliRunner.h"
#include "texts/CliTexts.h"

#include "store/Backups.h"
#include "store/DemoSchool.h"
#include "store/GlobalParams.h"
#include "store/Integrity.h"
#include "store/SchoolGenerator.h"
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
    // Init works from the path alone, never through a session, so any open session is closed
    // first.
    r.closeSession();
    const bool demo = inv.has(u"--demo"_s);
    const bool generated = inv.has(u"--classes"_s);
    // --demo and --classes exclude each other: a school is either the demo or a generated one.
    if (demo && generated)
        throw CommandFailed{texts::demoWithClasses};
    SchoolShape shape;
    // Each option left out keeps the SchoolShape default; the seed defaults to 1.
    shape.classes = inv.intOption(u"--classes"_s, shape.classes);
    shape.days = inv.intOption(u"--days"_s, shape.days);
    shape.periods = inv.intOption(u"--periods"_s, shape.periods);
    shape.seed = static_cast<quint64>(inv.intOption(u"--seed"_s, 1));
    shape.dense = inv.has(u"--dense"_s);
    // --dense only means something for a generated school.
    if (shape.dense && !generated)
        throw CommandFailed{texts::denseWithoutClasses};
    // The range checks apply only to a generated school: 1 to 255 classes, 5 to 7 days and 2 to 13
    // periods. For example, --classes 40 --days 8 is refused with the shape message. With --demo,
    // the shape values are read but never checked or used.
    if (generated && (shape.classes < 1 || shape.classes > 255))
        throw CommandFailed{texts::classCountRange};
    if (generated && (shape.days < 5 || shape.days > 7 || shape.periods < 2 || shape.periods > 13))
        throw CommandFailed{texts::shapeRange};
    // An existing file is never overwritten; the check comes after the option checks, so bad
    // options are reported first.
    if (QFileInfo::exists(r.dbPath()))
        throw CommandFailed{texts::databaseFileExists.arg(r.dbPath())};
    // Stays empty for a plain init, where neither --demo nor --classes was given.
    std::function<void(Database&)> populate;
    if (demo)
        populate = writeDemoSchool;
    else if (generated)
        populate = [shape](Database& db) { writeGeneratedSchool(db, shape); };
    createDatabaseFile(r.dbPath(), populate);
    // The message is chosen in the same order as populate: demo, then generated, then empty.
    r.out() << (demo        ? texts::createdDemo
                : generated ? texts::createdGenerated
                            : texts::createdEmpty)
                   .arg(r.dbPath())
            << Qt::endl;
}

void runSettings(CliRunner& r, const Invocation&)
{
    Session& s = r.session();
    GlobalParams& p = s.params();
    // The stage flags are read where their readers read them: in the table.
    p.JustScheduled =
        static_cast<quint8>(variantInteger(readSetting(s.db(), Setting::JustScheduled)));
    p.TeacherTimetableState =
        static_cast<quint8>(variantInteger(readSetting(s.db(), Setting::TeacherTimetableState)));
    // Every value prints as an int, one name and value per line separated by a tab; ProgramFolder
    // is printed apart because it is a string.
    const std::pair<const char*, int> values[] = {
        {"DaysPerWeek", p.DaysPerWeek},     {"PeriodsPerDay", p.PeriodsPerDay},
        {"ClassCount", p.ClassCount},       {"CombinedPlan", p.CombinedPlan},
        {"HelpHints", p.HelpHints},         {"TimetableReset", p.TimetableReset},
        {"JustScheduled", p.JustScheduled}, {"TeacherTimetableState", p.TeacherTimetableState},
    };
    for (const auto& [name, value] : values)
        r.out() << name << u'\t' << value << Qt::endl;
    r.out() << "ProgramFolder" << u'\t' << p.ProgramFolder << Qt::endl;
}

void runDump(CliRunner& r, const Invocation& inv)
{
    Session& s = r.session();
    const QString& name = inv.args.value(0);
    // An unknown table name is refused before a Table is opened on it.
    if (!s.db().hasTable(name))
        throw CommandFailed{texts::noSuchTable.arg(name)};
    Table t(s.db(), name);
    QStringList header;
    // Header names go through escapeField just like every cell below, so the header and the rows
    // are escaped alike.
    for (const QString& f : t.fieldNames())
        header << escapeField(f);
    r.out() << header.join(u'\t') << Qt::endl;
    // Walks the rows in stored order, from first until eof, printing one tab-joined line per row.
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
    for (const QString& line : describeSchool(s.db(), s.params()))
        r.out() << line << Qt::endl;
}

void runBackups(CliRunner& r, const Invocation&)
{
    const std::vector<BackupInfo> list = listBackups(r.session());
    // An empty list prints the noBackups line; otherwise each backup prints its name, time to the
    // second, operation and byte count, separated by tabs.
    if (list.empty())
        r.out() << texts::noBackups << Qt::endl;
    for (const BackupInfo& b : list)
        r.out() << b.name << u'\t' << b.time.toString(u"yyyy-MM-dd HH:mm:ss"_s) << u'\t'
                << b.operation << u'\t' << b.bytes << Qt::endl;
}

void runIntegrity(CliRunner& r, const Invocation&)
{
    const QStringList problems = integrityProblems(r.session().db());
    if (problems.isEmpty()) {
        r.out() << texts::integrityOk << Qt::endl;
        return;
    }
    for (const QString& line : problems)
        r.out() << escapeField(line) << Qt::endl;
    // The problems are printed first; the throw then makes the command fail, with the count in the
    // message.
    throw CommandFailed{texts::integrityFound.arg(problems.size())};
}

void runRestore(CliRunner& r, const Invocation& inv)
{
    const QString& name = inv.args.value(0);
    // The string restoreBackup returns is reported together with the backup's name.
    const QString before = restoreBackup(r.session(), name);
    r.out() << texts::restored.arg(name, before) << Qt::endl;
}

} // namespace

void addStoreCommands(std::vector<CommandSpec>& list)
{
    list.push_back({.name = u"init"_s,
                    .flags = {u"--demo"_s, u"--dense"_s},
                    .valueOptions = {u"--classes"_s, u"--days"_s, u"--periods"_s, u"--seed"_s},
                    .run = runInit,
                    .usage =
                        u"init [--demo]  创建新的数据库（--demo：带示例学校）；已有文件时拒绝覆盖\n"
                        u"  init --classes N [--days D] [--periods P] [--seed S] [--dense]\n"
                        u"                 创建一所生成的学校（N个班，默认每周6天、每天8节；\n"
                        u"                 --dense：每四个班有一个班排满，老师兼教几门课）"_s});
    list.push_back({.name = u"settings"_s,
                    .run = runSettings,
                    .usage = u"settings       列出全局参数，每行“名称<TAB>值”"_s});
    list.push_back({.name = u"dump"_s,
                    .positional = 1,
                    .run = runDump,
                    .usage = u"dump 表名      按存储顺序输出整张表，第一行是字段名"_s});
    list.push_back(
        {.name = u"summary"_s, .run = runSummary, .usage = u"summary        输出学校概况"_s});
    list.push_back(
        {.name = u"backups"_s,
         .run = runBackups,
         .usage =
             u"backups        列出数据库的备份（最新的在前）：名称<TAB>时间<TAB>操作<TAB>字节数\n"
             u"                 每次运行在第一个改写大量数据的操作之前备份一次，保留最近20份"_s,
         .worksOnDamaged = true});
    list.push_back(
        {.name = u"integrity"_s,
         .run = runIntegrity,
         .usage = u"integrity      检查数据库文件是否完好，列出发现的问题（有问题时退出码为1）"_s,
         .worksOnDamaged = true});
    list.push_back({.name = u"restore"_s,
                    .positional = 1,
                    .run = runRestore,
                    .usage = u"restore 名称   用备份恢复数据库（恢复之前先备份当前的数据库）"_s,
                    .worksOnDamaged = true});
}

} // namespace corvex
