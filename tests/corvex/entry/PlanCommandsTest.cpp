// The command line's plan tools and rules: what each prints, and the exit
// status of refusals and bad arguments.
#include "TestSupport.h"

#include "cli/CommandLine.h"
#include "store/Database.h"
#include "texts/CliTexts.h"
#include "texts/EntryTexts.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

// Everything one run of the command line leaves behind: its exit status and the full text of
// standard output and standard error.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

// Captures both streams into the strings of a CliRun; the flushes before returning make sure all
// buffered text has reached the strings. The folder passed last does not exist.
CliRun runCli(const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runCommandLine(args, out, err, u"/nonexistent/"_s);
    out.flush();
    err.flush();
    return r;
}

// Exit statuses checked here: 0 when every command succeeds, 1 when a rule or key is refused, 2
// when the command line itself is malformed, in which case standard error holds the usage text.
TEST(PlanCommandsTest, ToolsAndRulesOnTheDemoSchool)
{
    // Each case starts from a fresh demo database, runs `prepare` as SQL straight on it, then runs
    // all of `args` as one invocation.
    struct Case {
        const char* name;
        QStringList prepare; // statements run on the demo school first
        QStringList args;
        int status;
        QStringList outLines; // lines the output must hold, in this order
        QString err;          // what standard error must hold
    } cases[] = {
        {"generate and check",
         {},
         {u"plan-generate"_s, u"plan-check"_s},
         0,
         {texts::planGenerated.arg(100).arg(0), texts::planCheckPassed},
         {}},
        {"a named row far down, a class number and a code lost, then the tools",
         {u"update 老师表 set (姓名, 科目, 年级, 班, 每周信息) = (select 姓名, 科目, 年级, 班, 每周信息 "
          u"from 老师表 where 编号 = 3) where 编号 = 150"_s,
          u"update 老师表 set 姓名 = '', 科目 = '', 年级 = '' where 编号 = 3"_s,
          u"update 老师表 set 班级 = 0, 每周信息 = 0 where 编号 = 10"_s},
         {u"plan-compact"_s, u"plan-number"_s, u"plan-codes"_s, u"plan-check"_s},
         0,
         {texts::planCompacted.arg(100), texts::planNumbered.arg(100),
          texts::planCodesFilled.arg(100), texts::planCheckPassed},
         {}},
        {"rules added, listed and deleted",
         {},
         {u"rule-add"_s, u"--teacher"_s, u"王'芳"_s, u"--days"_s, u"1-3"_s, u"--periods"_s,
          u"１，３"_s, u"rule-add"_s, u"--grade"_s, u"初一"_s, u"--class"_s, u"2"_s, u"--soft"_s,
          u"rule-delete"_s, u"2"_s, u"rules"_s},
         0,
         {texts::ruleAdded.arg(1), texts::ruleAdded.arg(2), texts::ruleDeleted.arg(2),
          u"编号\t规则\t姓名\t科目\t年级\t班\t班级\t时间（天）\t时间（节）"_s,
          u"1\t是\t王'芳\t\t\t\t\t1-3\t1,3"_s},
         {}},
        {"a day outside the week stops the run",
         {},
         {u"rule-add"_s, u"--days"_s, u"6"_s, u"rules"_s},
         1,
         {},
         texts::ruleDaysInvalid.arg(u"6"_s).arg(5)},
        {"a period outside the day",
         {},
         {u"rule-add"_s, u"--teacher"_s, u"王芳"_s, u"--periods"_s, u"0-2"_s},
         1,
         {},
         texts::rulePeriodsInvalid.arg(u"0-2"_s).arg(7)},
        {"a rule of nothing", {}, {u"rule-add"_s, u"--soft"_s}, 1, {}, texts::ruleNothingGiven},
        {"deleting a rule that is not there",
         {},
         {u"rule-delete"_s, u"99"_s},
         1,
         {},
         texts::ruleNotFound.arg(99)},
        {"deleting by a key that is not a number",
         {},
         {u"rule-delete"_s, u"一"_s},
         1,
         {},
         texts::ruleKeyNotNumber.arg(u"一"_s)},
        {"an option without its value", {}, {u"rule-add"_s, u"--days"_s}, 2, {}, u"用法"_s},
        {"delete without a key", {}, {u"rule-delete"_s}, 2, {}, u"用法"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"d.db"_s);
        // An ASSERT inside the loop returns from the whole test, so a failed init stops the
        // remaining cases too.
        ASSERT_EQ(runCli({u"--db"_s, path, u"init"_s, u"--demo"_s}).status, 0);
        if (!c.prepare.isEmpty()) {
            ConnectionParams params;
            params.databaseName = path;
            // This connection is destroyed at the end of the block, before the command line opens
            // the same file.
            Database db(params);
            for (const QString& sql : c.prepare)
                db.exec(sql);
        }
        const CliRun r = runCli(QStringList{u"--db"_s, path} + c.args);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        // Each wanted line is searched from just past the previous match, so order is checked as
        // well as presence; after a miss `at` is -1 and the next search starts again from 0.
        const QStringList lines = r.out.split(u'\n', Qt::SkipEmptyParts);
        int from = 0;
        for (const QString& want : c.outLines) {
            const int at = static_cast<int>(lines.indexOf(want, from));
            EXPECT_GE(at, 0) << want.toStdString() << "\n" << r.out.toStdString();
            from = at + 1;
        }
        // An empty `c.err` is contained in any string, so only the cases that name an error
        // constrain standard error.
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        // The `rules` listing starts with this heading; its absence shows that the commands after
        // a refusal never ran.
        if (c.status == 1) {
            EXPECT_FALSE(r.out.contains(u"编号\t规则"_s)) << "nothing after the failure ran";
        }
    }
}

} // namespace
} // namespace corvex
