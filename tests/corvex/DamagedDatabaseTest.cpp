#include "CliRun.h"
#include "TestSupport.h"

#include "texts/CliTexts.h"
#include "texts/StoreTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::runCli;

const QString kDamaged = u"数据库文件已损坏"_s;

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

/// The last leaf page of a table: zeroing it leaves the table's first rows
/// readable, so a reader that does not check its fetch loop comes out short.
int lastLeafPage(const QString& path, const QString& table)
{
    test::TestDb scratch(test::TestDb::Content::SchemaOnly); // a connection name of its own
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"pages"_s);
    db.setDatabaseName(path);
    int page = 0;
    if (db.open()) {
        QSqlQuery q(db);
        q.prepare(u"select max(pageno) from dbstat where name = ? and pagetype = 'leaf'"_s);
        q.addBindValue(table);
        if (q.exec() && q.next())
            page = q.value(0).toInt();
    }
    db = {};
    QSqlDatabase::removeDatabase(u"pages"_s);
    return page;
}

void zeroPage(const QString& path, int page)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(page - 1) * 4096));
    ASSERT_EQ(f.write(QByteArray(4096, '\0')), 4096);
}

/// A scheduled demo school whose 课表 lost its last page.
struct DamagedSchool {
    QTemporaryDir dir;
    QString path = dir.filePath(u"d.db"_s);
    QString sound = dir.filePath(u"sound.db"_s);

    DamagedSchool()
    {
        EXPECT_EQ(
            runCli(path, {u"init"_s, u"--demo"_s, u"schedule"_s, u"teacher-timetables"_s}).status,
            0);
        QFile::copy(path, sound);
        const int page = lastLeafPage(path, u"课表"_s);
        EXPECT_GT(page, 3) << "课表 spans several pages";
        zeroPage(path, page);
    }
};

// Before, a read ended at the damaged page as at the last row: `dump` printed
// 31 of 85 lines, exports wrote part of the timetable and `check` wrote into
// the database from what it had read, all with status 0.
TEST(DamagedDatabaseTest, ReadsOfADamagedTableFailInsteadOfComingOutShort)
{
    const QStringList commands[] = {
        {u"dump"_s, u"课表"_s},
        {u"timetable"_s},
        {u"outcome"_s},
        {u"check"_s},
        {u"adjust"_s},
        {u"teacher-timetables"_s},
        {u"export-class"_s, u"OUT"_s},
        {u"export-master"_s, u"OUT"_s},
    };
    DamagedSchool school;
    const QByteArray before = fileBytes(school.path);
    for (QStringList command : commands) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const QString out = school.dir.filePath(u"out.xlsx"_s);
        command.replaceInStrings(u"OUT"_s, out);
        const test::CliRun r = runCli(school.path, command);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(kDamaged)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u"malformed"_s)) << "SQLite's reason is given";
        EXPECT_FALSE(QFileInfo::exists(out));
        EXPECT_EQ(fileBytes(school.path), before) << "nothing is written";
    }
}

TEST(DamagedDatabaseTest, IntegrityCommandSaysWhatItFound)
{
    DamagedSchool school;
    const test::CliRun sound = runCli(school.sound, {u"integrity"_s});
    EXPECT_EQ(sound.status, 0);
    EXPECT_TRUE(sound.out.contains(texts::integrityOk));

    const test::CliRun damaged = runCli(school.path, {u"integrity"_s});
    EXPECT_EQ(damaged.status, 1);
    EXPECT_TRUE(damaged.out.contains(u"Page"_s)) << damaged.out.toStdString();
    EXPECT_TRUE(damaged.err.contains(u"完整性检查发现"_s)) << damaged.err.toStdString();
}

// A file cut short inside its last page (a copy broken off, a full disk) read
// the missing end as zeros: `dump 老师课表` printed other rows with status 0.
TEST(DamagedDatabaseTest, AFileCutShortIsRefusedAtEveryStartAndNamedByTheCheck)
{
    DamagedSchool school;
    const QString cut = school.dir.filePath(u"cut.db"_s);
    ASSERT_TRUE(QFile::copy(school.sound, cut));
    const qint64 size = QFileInfo(cut).size();
    ASSERT_TRUE(QFile::resize(cut, size - 1500));
    const QByteArray before = fileBytes(cut);

    for (const QStringList& command : {QStringList{u"dump"_s, u"老师课表"_s},
                                       QStringList{u"summary"_s}, QStringList{u"check"_s}}) {
        SCOPED_TRACE(command.join(u' ').toStdString());
        const test::CliRun r = runCli(cut, command);
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(kDamaged)) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(u"文件不完整"_s)) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty());
        EXPECT_EQ(fileBytes(cut), before) << "nothing is written";
    }
    const test::CliRun check = runCli(cut, {u"integrity"_s});
    EXPECT_EQ(check.status, 1);
    EXPECT_TRUE(check.out.contains(u"文件只有%1字节"_s.arg(size - 1500)))
        << check.out.toStdString();
    EXPECT_EQ(runCli(school.sound, {u"summary"_s}).status, 0) << "a whole file opens as ever";
}

// A run that ends without closing the database (killed, crashed) leaves its
// marker beside the file; the next run checks the file before using it.
TEST(DamagedDatabaseTest, AfterAnUncleanExitADamagedFileIsRefusedUntilACopyIsRestored)
{
    DamagedSchool school;
    const QString stale = school.dir.filePath(u".d.db.open-999999999"_s);
    QFile(stale).open(QIODevice::WriteOnly);

    // `summary` reads no damaged page: only the check finds the damage.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        const test::CliRun r = runCli(school.path, {u"summary"_s});
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(r.err.contains(u"上次运行没有正常结束"_s)) << r.err.toStdString();
        EXPECT_TRUE(QFileInfo::exists(stale)) << "every run checks again until it is mended";
    }
    const test::CliRun list = runCli(school.path, {u"backups"_s});
    ASSERT_EQ(list.status, 0) << "listing and restoring copies work on a damaged file";
    const QString newest = list.out.section(u'\t', 0, 0);
    ASSERT_FALSE(newest.isEmpty());

    const test::CliRun restored = runCli(school.path, {u"restore"_s, newest, u"summary"_s});
    EXPECT_EQ(restored.status, 0) << restored.err.toStdString();
    EXPECT_TRUE(restored.out.contains(u"学校概况"_s));
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_EQ(runCli(school.path, {u"integrity"_s}).status, 0);
}

TEST(DamagedDatabaseTest, MarkersOfRunsThatEndedOrStillRun)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    ASSERT_EQ(runCli(path, {u"init"_s, u"--demo"_s}).status, 0);
    const QString stale = dir.filePath(u".d.db.open-999999999"_s);
    const QString running = dir.filePath(u".d.db.open-1"_s); // init always runs
    QFile(stale).open(QIODevice::WriteOnly);
    QFile(running).open(QIODevice::WriteOnly);

    const test::CliRun r = runCli(path, {u"summary"_s});
    EXPECT_EQ(r.status, 0) << "a sound file passes the check";
    EXPECT_FALSE(QFileInfo::exists(stale));
    EXPECT_TRUE(QFileInfo::exists(running)) << "another run's marker is its own";
    const QString own = dir.filePath(u".d.db.open-%1"_s.arg(QCoreApplication::applicationPid()));
    EXPECT_FALSE(QFileInfo::exists(own)) << "a run that closes the file removes its marker";
}

} // namespace
} // namespace corvex
