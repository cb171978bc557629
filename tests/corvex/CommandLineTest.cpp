/*
 * Runs the command line in this process through runCli, which captures the exit status and both
 * output streams, and checks the exit codes it returns: 0 on success, 1 when an operation fails or
 * refuses, 2 on a usage error. Commands after `--db FILE` run in order in one invocation. A
 * failure stops the commands after it, and a usage error anywhere stops every command. Two tests
 * instead start a copy of the built program from CORVEX_CLI_PATH as a separate process. They check
 * that its database is found beside the program and that a printout is handed over before anything
 * runs.
 */
#include "CliRun.h"
#include "TestSupport.h"

#include "cli/CommandLine.h"
#include "store/Table.h"
#include "texts/CliTexts.h"
#include "texts/StoreTexts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

using test::CliRun;
using test::runCli;

// The path lies in a subfolder "a" that does not exist yet, so init must create it along with a
// file whose name has Chinese characters.
TEST(CommandLineTest, InitCreatesAndRefusesToOverwrite)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"a/学校.db"_s);
    CliRun first = runCli({u"--db"_s, path, u"init"_s});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(path));

    // The second init runs against the existing file and exits with 1, and `--demo` does not
    // change that.
    CliRun second = runCli({u"--db"_s, path, u"init"_s, u"--demo"_s});
    EXPECT_EQ(second.status, 1);
    EXPECT_TRUE(second.err.contains(u"已经存在"_s)) << second.err.toStdString();
}

TEST(CommandLineTest, SettingsPrintsNameTabValueLines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    // The second argument is the program folder, which settings reports verbatim as ProgramFolder,
    // blank and Chinese characters included.
    CliRun r = runCli({u"--db"_s, path, u"init"_s, u"--demo"_s, u"settings"_s}, u"/程序 目录/"_s);
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    const QStringList want = {
        u"DaysPerWeek\t5"_s,
        u"PeriodsPerDay\t7"_s,
        u"ClassCount\t12"_s,
        u"CombinedPlan\t1"_s,
        u"HelpHints\t1"_s,
        u"TimetableReset\t1"_s,
        u"JustScheduled\t0"_s,
        u"TeacherTimetableState\t0"_s,
        u"ProgramFolder\t/程序 目录/"_s,
    };
    // Only the last nine lines are compared, so settings may print other lines before them: with N
    // lines, mid(N - 9) takes the final nine.
    EXPECT_EQ(lines.mid(lines.size() - want.size()), want);
}

TEST(CommandLineTest, DumpPrintsHeaderThenRowsInStoredOrder)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    ASSERT_EQ(runCli({u"--db"_s, path, u"init"_s, u"--demo"_s}).status, 0);
    CliRun r = runCli({u"--db"_s, path, u"dump"_s, u"科目节限"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
    EXPECT_EQ(lines.value(0), u"编号\t科目\t课节上限\t课节下限\t序号\t列号"_s);
    EXPECT_EQ(lines.value(1), u"1\t语文\t1\t6\t0\t0"_s);
    // The header plus one line per stored row: the new database holds 30 rows in 科目节限, numbered 1
    // to 30, so 1 + 30 = 31 lines.
    EXPECT_EQ(lines.size(), 31);
}

TEST(CommandLineTest, UsageErrorsRunNothing)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    struct Case {
        const char* name;
        QStringList args;
    };
    // Several cases put init before the fault, and the file must still not exist afterwards, so
    // the whole command line is checked before any command runs.
    const Case cases[] = {
        {"no command", {u"--db"_s, path}},
        {"unknown command", {u"--db"_s, path, u"init"_s, u"fly"_s}},
        {"missing argument", {u"--db"_s, path, u"init"_s, u"dump"_s}},
        {"unknown option", {u"--db"_s, path, u"init"_s, u"--fast"_s}},
        {"unknown global option", {u"--colour"_s, u"init"_s}},
        {"--db without a file", {u"--db"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CliRun r = runCli(c.args);
        // Status 2 keeps usage errors apart from operation failures, which end with 1.
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(r.err.contains(u"用法"_s));
        EXPECT_FALSE(QFileInfo::exists(path)) << "init must not have run";
    }
}

TEST(CommandLineTest, OperationFailuresExitWithOne)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    // A command other than init on a missing file exits with 1 and must not create the file.
    CliRun missing = runCli({u"--db"_s, path, u"settings"_s});
    EXPECT_EQ(missing.status, 1);
    EXPECT_TRUE(missing.err.contains(u"不存在"_s)) << missing.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));

    ASSERT_EQ(runCli({u"--db"_s, path, u"init"_s}).status, 0);
    // A table name carrying a statement separator and a second statement is reported as a table
    // that does not exist, and the settings command after it never prints.
    CliRun noTable =
        runCli({u"--db"_s, path, u"dump"_s, u"课表; drop table xinxi"_s, u"settings"_s});
    EXPECT_EQ(noTable.status, 1);
    EXPECT_TRUE(noTable.err.contains(u"没有表"_s));
    EXPECT_FALSE(noTable.out.contains(u"DaysPerWeek"_s)) << "later commands do not run";
}

// An operation that refuses (or fails) ends the invocation with status 1:
// the commands after it would otherwise work on a state the user did not
// ask for. Nothing is written by the refusal.
TEST(CommandLineTest, RefusedOperationsExitWithOneAndRunNothingAfter)
{
    // setUp runs after `init --demo` to reach the state, refused holds the command under test, and
    // reason is the text expected on stderr.
    struct Case {
        const char* name;
        QStringList setUp;
        QStringList refused;
        QString reason;
    };
    const Case cases[] = {
        {"schedule on a timetable not reset",
         {u"reset"_s, u"schedule"_s},
         {u"schedule"_s},
         texts::refusedNotReset},
        {"optimize without --keep on a timetable not reset",
         {u"reset"_s, u"schedule"_s},
         {u"optimize"_s},
         texts::refusedNotReset},
        {"optimize on a plan without lessons",
         {u"reset"_s, u"--all"_s},
         {u"optimize"_s},
         texts::refusedNothingToPlace},
        {"fixed lessons for a grade the school lacks",
         {},
         {u"fixed-lessons"_s, u"--grade"_s, u"初四"_s},
         texts::fixedLessonsNoGrade.arg(u"初四"_s)},
        {"fixed lessons for a class the grade lacks",
         {},
         {u"fixed-lessons"_s, u"--grade"_s, u"初一"_s, u"--class"_s, u"5"_s},
         texts::fixedLessonsNoClass.arg(u"初一"_s).arg(5)},
        {"teacher timetables exported while stale",
         {u"reset"_s, u"fixed-lessons"_s, u"schedule"_s, u"check"_s, u"supplement"_s},
         {u"export-teachers"_s, u"/nonexistent/t.xlsx"_s},
         texts::teacherTimetablesStale},
        {"restore of a copy that does not exist",
         {},
         {u"restore"_s, u"nope"_s},
         texts::backupNotFound.arg(u"nope"_s)},
        {"init over an existing file", {}, {u"init"_s}, u"已经存在"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"d.db"_s);
        ASSERT_EQ(runCli(QStringList{u"--db"_s, path, u"init"_s, u"--demo"_s} + c.setUp).status, 0);
        // The text of the database is taken before the refused command and compared afterwards to
        // show that the refusal wrote nothing.
        const QString before = test::databaseText(path);

        const CliRun r =
            runCli(QStringList{u"--db"_s, path} + c.refused + QStringList{u"outcome"_s});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(c.reason)) << r.err.toStdString();
        EXPECT_FALSE(r.out.contains(u"排课结果"_s)) << "the command after the refusal must not run";
        EXPECT_EQ(test::databaseText(path), before);
    }
}

TEST(CommandLineTest, SummaryDescribesTheDemoSchool)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    // The demo school is created and summarized in one run, and each expected phrase is checked on
    // its own.
    CliRun r = runCli({u"--db"_s, path, u"init"_s, u"--demo"_s, u"summary"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains(u"初一 4个班"_s)) << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(u"体育（第3-7节）"_s));
    EXPECT_TRUE(r.out.contains(u"任课100条"_s));
    EXPECT_TRUE(r.out.contains(u"星期五第7节 班会"_s));
    EXPECT_TRUE(r.out.contains(u"体育 同时最多3个班"_s));
}

// The real program, copied into a folder whose name has blanks and Chinese
// characters, finds and creates its database beside itself.
TEST(CommandLineTest, ProgramFolderWithBlanksAndChineseCharacters)
{
    QTemporaryDir dir;
    // No `--db` is given below, so the program must place its database at this folder plus
    // Data/crvdb.db.
    const QString folder = dir.path() + u"/排课 系统 v6/"_s;
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + u"corvex-cli"_s;
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(CORVEX_CLI_PATH), program));

    QProcess p;
    p.start(program, {u"init"_s, u"--demo"_s, u"settings"_s});
    // Waits up to 60 seconds for the separate process to finish.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString out = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(folder + u"Data/crvdb.db"_s));
    // The folder ends with a slash, and ProgramFolder is expected to carry it unchanged.
    EXPECT_TRUE(out.contains(u"ProgramFolder\t"_s + folder)) << out.toStdString();
    EXPECT_TRUE(out.contains(u"ClassCount\t12"_s));
}

// The program hands a command line with a printout over to its printing
// partner before anything runs; without the partner beside it, it says so
// and has done nothing, not even the commands before the printout.
TEST(CommandLineTest, APrintoutWithoutThePrintingProgramChangesNothing)
{
    QTemporaryDir dir;
    const QString program = dir.path() + u"/corvex-cli"_s;
    // The program is copied alone into an empty folder, so no corvex-cli-paint lies beside it.
    ASSERT_TRUE(QFile::copy(QString::fromUtf8(CORVEX_CLI_PATH), program));
    const QString db = dir.path() + u"/s.db"_s;
    const QString pdf = dir.path() + u"/c.pdf"_s;

    QProcess p;
    p.start(program, {u"--db"_s, db, u"init"_s, u"--demo"_s, u"print-class"_s, pdf});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_EQ(p.readAllStandardOutput(), QByteArray());
    const QString err = QString::fromUtf8(p.readAllStandardError());
    // The message names the printing program it looked for: the program's own folder plus
    // /corvex-cli-paint.
    EXPECT_TRUE(err.startsWith(u"无法启动打印程序 "_s + dir.path() + u"/corvex-cli-paint："_s))
        << err.toStdString();
    // Neither file exists, so even the init that came before print-class did not run.
    EXPECT_FALSE(QFileInfo::exists(db));
    EXPECT_FALSE(QFileInfo::exists(pdf));
}

} // namespace
} // namespace corvex
