#include "CliRun.h"
#include "TestSupport.h"

#include "texts/StoreTexts.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::runCli;

void setStored(const QString& path, int row, const QString& field, int value)
{
    ConnectionParams params;
    params.databaseName = path;
    Database db(params);
    db.exec(u"update xinxi set %1 = %2 where _rowid_ = %3"_s.arg(Database::quoteName(field))
                .arg(value)
                .arg(row));
}

// A frame no timetable can have was taken as an empty or a full week:
// `schedule` said it had finished with nothing placed, exports dropped the
// lessons of day 8. Every operation on the timetables refuses it, names the
// setting and changes nothing.
TEST(FrameCheckTest, OperationsRefuseAFrameOutsideItsLimits)
{
    struct Setting {
        const char* name;
        int row;
        QString field;
        int value;
        QString message;
        bool exports = true; // exports refuse it too (an empty school exports nothing)
    };
    const Setting settings[] = {
        {"no day", 2, u"甲"_s, 0, texts::frameDays.arg(0)},
        {"eight days", 2, u"甲"_s, 8, texts::frameDays.arg(8)},
        {"255 days", 2, u"甲"_s, 255, texts::frameDays.arg(255)},
        {"no period", 2, u"乙"_s, 0, texts::framePeriods.arg(0)},
        {"no class", 3, u"甲"_s, 0, texts::frameClasses.arg(0), false},
        {"more periods than the tables have rows", 2, u"乙"_s, 40,
         texts::frameRows.arg(u"课表"_s).arg(84).arg(12).arg(40).arg(480)},
    };
    const QStringList commands[] = {
        {u"schedule"_s},
        {u"optimize"_s},
        {u"adjust"_s},
        {u"venue-adjust"_s},
        {u"check"_s},
        {u"supplement"_s},
        {u"outcome"_s},
        {u"fixed-lessons"_s},
        {u"teacher-timetables"_s},
        {u"export-class"_s, u"OUT"_s},
        {u"export-master"_s, u"OUT"_s},
    };
    QTemporaryDir dir;
    const QString demo = dir.filePath(u"demo.db"_s);
    ASSERT_EQ(runCli(demo, {u"init"_s, u"--demo"_s, u"reset"_s}).status, 0);
    const QString out = dir.filePath(u"out.xlsx"_s);
    for (const Setting& s : settings) {
        SCOPED_TRACE(s.name);
        const QString path = dir.filePath(u"d.db"_s);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(demo, path));
        setStored(path, s.row, s.field, s.value);
        const QString before = test::databaseText(path);
        for (QStringList command : commands) {
            SCOPED_TRACE(command.first().toStdString());
            if (!s.exports && command.first().startsWith(u"export"_s))
                continue;
            command.replaceInStrings(u"OUT"_s, out);
            const test::CliRun r = runCli(path, command);
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.err.contains(s.message)) << r.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(out));
        }
        EXPECT_EQ(test::databaseText(path), before);
    }
}

TEST(FrameCheckTest, ResetNumbersTheRowsOfALongerDayAndThenEverythingRuns)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"d.db"_s);
    ASSERT_EQ(runCli(path, {u"init"_s, u"--demo"_s}).status, 0);
    setStored(path, 2, u"乙"_s, 9);
    const test::CliRun r =
        runCli(path, {u"reset"_s, u"fixed-lessons"_s, u"schedule"_s, u"check"_s, u"outcome"_s});
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
}

// A table without one of its columns was tolerated by some operations and
// not by others: scheduling took a missing day as full while reset and the
// exports failed. Every command refuses the database and says what is
// missing; checking it and restoring a copy still work.
TEST(FrameCheckTest, ATableWithoutOneOfItsColumnsIsRefusedByEveryCommand)
{
    struct Case {
        QString table;
        QString column;
    };
    const Case cases[] = {
        {u"课表"_s, u"星期三"_s},
        {u"老师表"_s, u"每周信息"_s},
        {u"科目节限"_s, u"课节上限"_s},
    };
    QTemporaryDir dir;
    const QString demo = dir.filePath(u"demo.db"_s);
    ASSERT_EQ(runCli(demo, {u"init"_s, u"--demo"_s, u"schedule"_s}).status, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column.toStdString());
        const QString path = dir.filePath(u"d.db"_s);
        QFile::remove(path);
        ASSERT_TRUE(QFile::copy(demo, path));
        {
            ConnectionParams params;
            params.databaseName = path;
            Database db(params);
            db.exec(u"alter table %1 drop column %2"_s.arg(Database::quoteName(c.table),
                                                           Database::quoteName(c.column)));
        }
        const QString before = test::databaseText(path);
        for (const QString& command : {u"summary"_s, u"reset"_s, u"schedule"_s, u"check"_s}) {
            SCOPED_TRACE(command.toStdString());
            const test::CliRun r = runCli(path, {command});
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.err.contains(texts::columnMissing.arg(c.table, c.column)))
                << r.err.toStdString();
        }
        EXPECT_EQ(test::databaseText(path), before);
        EXPECT_EQ(runCli(path, {u"integrity"_s}).status, 0);
    }
}

} // namespace
} // namespace corvex
