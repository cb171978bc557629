/*
 * Tests the backup copies kept before bulk operations, both through the command line and through a
 * Session directly. runCli runs one invocation against a test database, and databaseText gives the
 * database as text for comparison. The tests check which commands keep a copy, the label each copy
 * gets, that restoring brings back the exact earlier state, how many copies are kept and in what
 * order, and that a bad restore changes nothing.
 */
#include "CliRun.h"
#include "TestSupport.h"

#include "cli/CommandLine.h"
#include "common/Prompter.h"
#include "store/Backups.h"
#include "store/DbError.h"
#include "store/Session.h"
#include "texts/CliTexts.h"
#include "texts/StoreTexts.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::databaseText;
using test::TestDb;

using test::CliRun;
using test::runCli;

// Path of the copy with this name in the database's backup folder, with the ".db" extension added.
QString backupFile(const QString& db, const QString& name)
{
    return QDir(backupFolder(db)).filePath(name + u".db"_s);
}

void clearBackups(const QString& db)
{
    QDir(backupFolder(db)).removeRecursively();
}

// Before every operation that rewrites many rows the database is copied as
// it was, and the copy brings that state back.
TEST(BackupTest, EachBulkOperationKeepsACopyThatRestoresTheStateBeforeIt)
{
    struct Case {
        const char* name;
        QStringList setUp;
        QStringList operation;
        QString label;
    };
    // Each case's setUp commands run first, in one invocation. Their copies are then cleared, so
    // the only copy left is the one made by the operation under test.
    const Case cases[] = {
        {"reset", {}, {u"reset"_s}, texts::backupOfReset},
        {"full reset", {}, {u"reset"_s, u"--all"_s}, texts::backupOfResetAll},
        {"fixed lessons", {u"reset"_s}, {u"fixed-lessons"_s}, texts::backupOfFixedLessons},
        {"schedule", {u"reset"_s, u"fixed-lessons"_s}, {u"schedule"_s}, texts::backupOfSchedule},
        {"adjust",
         {u"reset"_s, u"fixed-lessons"_s, u"schedule"_s},
         {u"adjust"_s},
         texts::backupOfAdjust},
        {"venue adjust",
         {u"reset"_s, u"fixed-lessons"_s, u"schedule"_s},
         {u"venue-adjust"_s},
         texts::backupOfVenueAdjust},
        {"optimize", {u"reset"_s, u"fixed-lessons"_s}, {u"optimize"_s}, texts::backupOfOptimize},
        {"supplement",
         {u"reset"_s, u"fixed-lessons"_s, u"schedule"_s, u"check"_s},
         {u"supplement"_s},
         texts::backupOfSupplement},
        {"teacher timetables",
         {u"reset"_s, u"fixed-lessons"_s, u"schedule"_s},
         {u"teacher-timetables"_s},
         texts::backupOfTeacherTimetables},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb db(TestDb::Content::Demo);
        if (!c.setUp.isEmpty()) {
            ASSERT_EQ(runCli(db.path(), c.setUp).status, 0);
        }
        clearBackups(db.path());
        const QString before = databaseText(db.path());

        const CliRun run = runCli(db.path(), c.operation);
        ASSERT_EQ(run.status, 0) << run.err.toStdString();
        const QString after = databaseText(db.path());
        ASSERT_NE(after, before) << "the operation changes the database";

        const std::vector<BackupInfo> list = listBackups(db.path());
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0].operation, c.label);
        // The copy must hold the state from before the operation, not after it.
        EXPECT_EQ(databaseText(backupFile(db.path(), list[0].name)), before);

        const CliRun restore = runCli(db.path(), {u"restore"_s, list[0].name});
        ASSERT_EQ(restore.status, 0) << restore.err.toStdString();
        EXPECT_EQ(databaseText(db.path()), before);
        // The restore kept the state it replaced, so it can be undone.
        const std::vector<BackupInfo> now = listBackups(db.path());
        // Listing is newest first, so now[0] is the copy that the restore made of the state it
        // replaced.
        ASSERT_EQ(now.size(), 2u);
        EXPECT_EQ(now[0].operation, texts::backupOfRestore);
        EXPECT_EQ(databaseText(backupFile(db.path(), now[0].name)), after);
    }
}

TEST(BackupTest, OneInvocationKeepsOneCopyBeforeItsFirstBulkOperation)
{
    TestDb db(TestDb::Content::Demo);
    const QString before = databaseText(db.path());
    // Only one copy is expected, labelled reset, because "summary" only reads and reset is the
    // first command that rewrites rows; later bulk commands in the same invocation add none.
    const CliRun run = runCli(db.path(), {u"summary"_s, u"reset"_s, u"fixed-lessons"_s,
                                          u"schedule"_s, u"adjust"_s, u"teacher-timetables"_s});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const std::vector<BackupInfo> list = listBackups(db.path());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].operation, texts::backupOfReset);
    EXPECT_EQ(databaseText(backupFile(db.path(), list[0].name)), before);
}

TEST(BackupTest, ReadingCommandsAndRefusedOperationsKeepNoCopy)
{
    TestDb db(TestDb::Content::Demo);
    // After this setup, running schedule and optimize again exits with status 1; a refused
    // operation must keep no copy, just as reading commands keep none.
    ASSERT_EQ(runCli(db.path(), {u"reset"_s, u"schedule"_s}).status, 0);
    clearBackups(db.path());
    EXPECT_EQ(runCli(db.path(), {u"summary"_s, u"timetable"_s, u"outcome"_s, u"backups"_s}).status,
              0);
    EXPECT_EQ(runCli(db.path(), {u"schedule"_s}).status, 1);
    EXPECT_EQ(runCli(db.path(), {u"optimize"_s}).status, 1);
    EXPECT_TRUE(listBackups(db.path()).empty());
}

TEST(BackupTest, WithinAUserActionOnlyTheFirstBulkOperationKeepsACopy)
{
    TestDb db(TestDb::Content::Demo);
    RecordingPrompter prompter;
    Session session(db.open(), prompter, u"/nonexistent/"_s);
    {
        UserAction action(session);
        // keepBackup returns the copy's name, or an empty string when no copy was kept.
        EXPECT_FALSE(session.keepBackup(BackupReason::Reset).isEmpty());
        EXPECT_TRUE(session.keepBackup(BackupReason::Schedule).isEmpty());
        {
            UserAction nested(session);
            EXPECT_TRUE(session.keepBackup(BackupReason::Adjust).isEmpty());
        }
        EXPECT_TRUE(session.keepBackup(BackupReason::Adjust).isEmpty());
        // A restore keeps the state it replaces in any case.
        EXPECT_FALSE(session.keepBackup(BackupReason::Restore, true).isEmpty());
    }
    // Outside of an action every call is an action of its own.
    EXPECT_FALSE(session.keepBackup(BackupReason::Supplement).isEmpty());
    EXPECT_FALSE(session.keepBackup(BackupReason::Supplement).isEmpty());
    // Four copies: the first of the action, the forced restore, and one for each Supplement call
    // made outside the action.
    EXPECT_EQ(listBackups(session).size(), 4u);
}

TEST(BackupTest, KeepsTheNewestTwentyCopiesNewestFirst)
{
    TestDb db(TestDb::Content::Seeded);
    RecordingPrompter prompter;
    Session session(db.open(), prompter, u"/nonexistent/"_s);
    QDateTime time(QDate(2026, 9, 1), QTime(8, 0));
    // The injected clock makes the copies' times known. Call i keeps a copy at 8:00 plus i+1
    // minutes, so after pruning to the newest kKeptBackups, the five oldest (8:01 to 8:05) are
    // gone and 8:06 is the oldest left.
    session.setClock([&time] { return time; });
    for (int i = 0; i < kKeptBackups + 5; ++i) {
        time = time.addSecs(60);
        session.keepBackup(BackupReason::Schedule);
    }
    const std::vector<BackupInfo> list = listBackups(session);
    ASSERT_EQ(list.size(), static_cast<std::size_t>(kKeptBackups));
    EXPECT_EQ(list.front().time, time);
    EXPECT_EQ(list.back().time, QDateTime(QDate(2026, 9, 1), QTime(8, 6)));
    EXPECT_EQ(list.front().operation, texts::backupOfSchedule);
    EXPECT_GT(list.front().bytes, 0);
    // Two copies in the same millisecond get names of their own.
    session.keepBackup(BackupReason::Schedule);
    EXPECT_EQ(listBackups(session).front().name, list.front().name + u"-2"_s);
}

TEST(BackupTest, RestoreRefusesMissingForeignAndDamagedCopiesAndChangesNothing)
{
    TestDb db(TestDb::Content::Demo);
    ASSERT_EQ(runCli(db.path(), {u"reset"_s}).status, 0);
    const QString good = listBackups(db.path()).at(0).name;
    QFile damaged(backupFile(db.path(), u"20260101-000000-000-schedule"_s));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // A file named like a backup but holding 4096 bytes of 'x', which restore must report as
    // damaged.
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    // A valid copy placed outside the backup folder; "../../other" tries to reach it by a relative
    // name and must be treated as not found.
    QFile foreign(db.folder() + u"/other.db"_s);
    ASSERT_TRUE(QFile::copy(backupFile(db.path(), good), foreign.fileName()));

    const QString before = databaseText(db.path());
    const struct {
        const char* name;
        QString copy;
        QString message;
    } cases[] = {
        {"unknown", u"20990101-000000-000-reset"_s,
         texts::backupNotFound.arg(u"20990101-000000-000-reset"_s)},
        {"outside the backup folder", u"../../other"_s,
         texts::backupNotFound.arg(u"../../other"_s)},
        {"damaged", u"20260101-000000-000-schedule"_s,
         texts::backupDamaged.arg(u"20260101-000000-000-schedule"_s)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // "summary" follows the restore to show that a refused restore stops the remaining
        // commands.
        const CliRun run = runCli(db.path(), {u"restore"_s, c.copy, u"summary"_s});
        EXPECT_EQ(run.status, 1);
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_FALSE(run.out.contains(u"学校概况"_s)) << "later commands do not run";
        EXPECT_EQ(databaseText(db.path()), before);
        // Two entries: reset's copy and the damaged file. A refused restore must not add one of
        // its own.
        EXPECT_EQ(listBackups(db.path()).size(), 2u) << "no copy is kept for a refused restore";
    }
}

TEST(BackupTest, BackupsListsTheCopiesNewestFirst)
{
    TestDb db(TestDb::Content::Demo);
    CliRun none = runCli(db.path(), {u"backups"_s});
    ASSERT_EQ(none.status, 0);
    EXPECT_EQ(none.out.trimmed(), texts::noBackups);

    ASSERT_EQ(runCli(db.path(), {u"reset"_s}).status, 0);
    ASSERT_EQ(runCli(db.path(), {u"schedule"_s}).status, 0);
    const CliRun run = runCli(db.path(), {u"backups"_s});
    ASSERT_EQ(run.status, 0);
    // Each listed line is tab-separated: the first field is the copy's name, the third its
    // operation label, and lines are newest first.
    const QStringList lines = run.out.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].section(u'\t', 0, 0).endsWith(u"-schedule"_s)) << lines[0].toStdString();
    EXPECT_EQ(lines[0].section(u'\t', 2, 2), texts::backupOfSchedule);
    EXPECT_EQ(lines[1].section(u'\t', 2, 2), texts::backupOfReset);
}

} // namespace
} // namespace corvex
