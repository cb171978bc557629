#include "CliRun.h"
#include "TestSupport.h"

#include "store/Database.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::runCli;

QStringList tablesOf(const QString& path)
{
    ConnectionParams params;
    params.databaseName = path;
    Database db(params);
    return test::dumpTables(db);
}

/// SQLite's file change counter: it moves with every transaction written.
QByteArray changeCounter(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly) || !f.seek(24))
        return {};
    return f.read(4);
}

// An operation killed right after its first commit leaves the database as
// it was before or as it is after, never in between. `teacher-timetables`
// was two transactions: killed after the first, it left the teacher
// timetables wiped while `xinxi` still said they were built.
TEST(InterruptedOperationTest, TeacherTimetablesKilledAfterTheirFirstCommitLeaveBeforeOrAfter)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    // Teacher timetables built, then the class timetable changed under them.
    ASSERT_EQ(
        runCli(path, {u"init"_s, u"--demo"_s, u"schedule"_s, u"teacher-timetables"_s, u"adjust"_s})
            .status,
        0);
    const QString start = dir.filePath(u"start.db"_s);
    ASSERT_TRUE(QFile::copy(path, start));
    const QStringList before = tablesOf(path);
    ASSERT_EQ(runCli(path, {u"teacher-timetables"_s}).status, 0);
    const QStringList after = tablesOf(path);
    ASSERT_NE(before, after);

    for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(run);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(start, path));
        const QByteArray unchanged = changeCounter(path);
        QProcess cli;
        cli.start(QStringLiteral(CORVEX_CLI_PATH), {u"--db"_s, path, u"teacher-timetables"_s});
        ASSERT_TRUE(cli.waitForStarted());
        // Committed: the counter moved and the journal is gone.
        const QString journal = path + u"-journal"_s;
        while (cli.state() == QProcess::Running &&
               (changeCounter(path) == unchanged || QFile::exists(journal))) {
        }
        cli.kill();
        cli.waitForFinished();
        const QStringList now = tablesOf(path);
        EXPECT_TRUE(now == before || now == after);
    }
}

} // namespace
} // namespace corvex
