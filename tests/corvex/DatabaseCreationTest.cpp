/*
 * Checks the database that a TestDb opens and that createDatabaseFile writes. The checks cover the
 * exact set of tables and the order of their columns, the settings rows of xinxi, the numbered
 * help lines of each window, the linking of the hint script, and the count of free rows per table.
 * Other tests cover failure handling: creation refuses an existing file and leaves no file when
 * its fill-in callback throws. Paths with blanks and Chinese characters work, and opening a
 * missing or non-database file throws DbError.
 */
#include "TestSupport.h"

#include "common/HintLinks.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Schema.h"
#include "store/Seed.h"
#include "store/SeedData.h"
#include "store/Table.h"
#include "texts/AppTexts.h"

#include <QFileInfo>
#include <QMap>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::TestDb;

TEST(DatabaseCreationTest, EveryTableHasItsColumnsInOrder)
{
    TestDb file;
    auto db = file.open();
    // 课表, 大课表 and 合班表 share these ten columns, a class and period followed by one column per
    // weekday.
    const QStringList timetable = {u"编号"_s,   u"班级"_s,   u"课节"_s,   u"星期一"_s, u"星期二"_s,
                                   u"星期三"_s, u"星期四"_s, u"星期五"_s, u"星期六"_s, u"星期日"_s};
    const QMap<QString, QStringList> expected = {
        {u"xinxi"_s,
         {u"编号"_s, u"窗口"_s, u"内部编号"_s, u"说明"_s, u"甲"_s, u"乙"_s, u"丙"_s, u"丁"_s}},
        {u"课表"_s, timetable},
        {u"大课表"_s, timetable},
        {u"合班表"_s, timetable},
        {u"大课"_s, {u"编号"_s, u"科目"_s, u"班级"_s, u"信息"_s}},
        {u"合班"_s, {u"科目"_s, u"班级"_s, u"信息"_s}},
        {u"科目节限"_s, {u"编号"_s, u"科目"_s, u"课节上限"_s, u"课节下限"_s, u"序号"_s, u"列号"_s}},
        {u"老师表"_s,
         {u"编号"_s, u"姓名"_s, u"班级"_s, u"科目"_s, u"年级"_s, u"班"_s, u"每周信息"_s,
          u"合作老师"_s, u"合作班级"_s, u"合作班"_s, u"年级序"_s}},
        {u"老师课表"_s,
         {u"编号"_s, u"姓名"_s, u"课节"_s, u"星期一"_s, u"一班"_s, u"星期二"_s, u"二班"_s,
          u"星期三"_s, u"三班"_s, u"星期四"_s, u"四班"_s, u"星期五"_s, u"五班"_s, u"星期六"_s,
          u"六班"_s, u"星期日"_s, u"日班"_s}},
        {u"需补课"_s,
         {u"编号"_s, u"姓名"_s, u"科目"_s, u"班级"_s, u"年级"_s, u"班"_s, u"大和班"_s}},
        {u"固定课"_s,
         {u"编号"_s, u"课节"_s, u"星期一"_s, u"星期二"_s, u"星期三"_s, u"星期四"_s, u"星期五"_s,
          u"星期六"_s}},
        {u"场地限制"_s, {u"编号"_s, u"科目"_s, u"最大数"_s, u"集中程度"_s}},
        {u"教师姓名"_s, {u"姓名"_s, u"科目"_s}},
        {u"规则"_s,
         {u"编号"_s, u"姓名"_s, u"科目"_s, u"年级"_s, u"班"_s, u"班级"_s, u"时间（天）"_s,
          u"时间（节）"_s, u"规则"_s}},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(db->columns(it.key()), it.value());
    }

    // The grades table: three leading columns, then integer columns up to
    // position 72, subject i's code at position i + 2.
    const QStringList grades = db->columns(u"科目"_s);
    // There are 3 leading columns plus 70 weekly columns, so subject 1 sits at index 3 (周1) and
    // subject 70 at index 72 (周70).
    ASSERT_EQ(grades.size(), 73);
    EXPECT_EQ(grades.mid(0, 3), (QStringList{u"编号"_s, u"年级"_s, u"班数"_s}));
    EXPECT_EQ(grades[3], u"周1"_s);
    EXPECT_EQ(grades[72], u"周70"_s);
    // No other tables but SQLite's own counter of assigned keys.
    QStringList tables = db->tables();
    // SQLite adds this table on its own, so it is removed before comparing against the program's
    // tables.
    tables.removeAll(u"sqlite_sequence"_s);
    QStringList want = expected.keys();
    want << u"科目"_s;
    tables.sort();
    want.sort();
    EXPECT_EQ(tables, want);
}

TEST(DatabaseCreationTest, SettingsRowsOfANewDatabase)
{
    TestDb file;
    auto db = file.open();
    Table x(*db, u"xinxi"_s);
    EXPECT_EQ(x.recordCount(), SettingsRowCount);
    // Each row's 编号 equals its row number, so the settings rows are stored in key order starting
    // at 1.
    for (x.first(); !x.eof(); x.next())
        ASSERT_EQ(x.integer(u"编号"_s), x.rowNumber());
    EXPECT_EQ(readSetting(*db, Setting::Version).toString(), u"7.1"_s);
    GlobalParams p;
    loadGlobalParams(*db, p);
    EXPECT_EQ(p.DaysPerWeek, 5);
    EXPECT_EQ(p.PeriodsPerDay, 7);
    // A new database has no classes and an unreset timetable, unlike the demo school's 12 and 1.
    EXPECT_EQ(p.ClassCount, 0);
    EXPECT_EQ(p.TimetableReset, 0);
    EXPECT_EQ(p.HelpHints, 1);
}

TEST(DatabaseCreationTest, HelpLinesOfEveryWindowAreNumberedFromOne)
{
    TestDb file;
    auto db = file.open();
    const QMap<QString, int> counts = {{u"基本信息"_s, 5}, {u"年级"_s, 6},     {u"科目"_s, 4},
                                       {u"固定课"_s, 3},   {u"场地限制"_s, 4}, {u"任课"_s, 20},
                                       {u"老师课表"_s, 9}};
    QMap<QString, QList<int>> numbers;
    Table x(*db, u"xinxi"_s);
    for (x.first(); !x.eof(); x.next()) {
        const QString window = x.text(u"窗口"_s);
        // Rows with an empty 窗口 are not help lines and are skipped.
        if (window.isEmpty())
            continue;
        EXPECT_FALSE(x.text(u"说明"_s).trimmed().isEmpty()) << window.toStdString();
        // Numbers are collected in stored order, so comparing them with 1..n checks both the
        // numbering and the order.
        numbers[window] << static_cast<int>(x.integer(u"内部编号"_s));
    }
    // Equal key lists mean no window has help lines beyond the seven expected.
    EXPECT_EQ(numbers.keys(), counts.keys());
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        QList<int> want;
        for (int i = 1; i <= it.value(); ++i)
            want << i;
        EXPECT_EQ(numbers.value(it.key()), want) << it.key().toStdString();
    }
}

TEST(DatabaseCreationTest, HintScriptCarriesTheLinksAndKinds)
{
    TestDb file;
    auto db = file.open();
    Table x(*db, u"xinxi"_s);
    // Groups of three "主" rows from row 137, linked as the program links them.
    for (int row = HintStartRow; row <= 230; ++row) {
        x.goToRow(row);
        SCOPED_TRACE(row);
        // Rows form groups of three from HintStartRow: for example, 140 gives group 2 with which
        // 0, and 142 gives group 2 with which 2.
        const int group = (row - HintStartRow) / 3 + 1;
        const int which = (row - HintStartRow) % 3;
        EXPECT_EQ(x.text(u"丁"_s), u"主"_s);
        EXPECT_EQ(x.integer(u"甲"_s), hintLink(group, which));
        // Only the first row of a group may carry 乙 and 丙, and the other two rows hold zero there.
        if (which != 0) {
            EXPECT_EQ(x.integer(u"乙"_s), 0);
            EXPECT_EQ(x.integer(u"丙"_s), 0);
        }
    }
    // Secondary rows lie beyond the rows the program writes back, each
    // pointing at the row A of a step.
    int secondary = 0;
    for (x.first(); !x.eof(); x.next()) {
        if (x.text(u"丁"_s) != u"自"_s)
            continue;
        ++secondary;
        const int row = x.rowNumber();
        EXPECT_GT(row, 230);
        EXPECT_LE(row, 254);
        const int target = static_cast<int>(x.integer(u"甲"_s));
        EXPECT_EQ((target - HintStartRow) % 3, 0) << row;
        // A second cursor reads the target row so that x keeps its place in the scan.
        Table t(*db, u"xinxi"_s);
        t.goToRow(target);
        EXPECT_EQ(t.text(u"丁"_s), u"主"_s);
        EXPECT_FALSE(x.text(u"说明"_s).isEmpty());
    }
    // Every secondary hint text has exactly one 自 row.
    EXPECT_EQ(secondary, static_cast<int>(texts::secondaryHints.size()));
}

TEST(DatabaseCreationTest, HintWalkOfANewDatabaseReachesTheFirstOpenStep)
{
    // Steps that no window marks are stored as done with an empty closing
    // text, so following the links from group 1 ends at the first step the
    // user has to do: the subjects (group 2, row 140).
    TestDb file;
    auto db = file.open();
    Table x(*db, u"xinxi"_s);
    int row = HintStartRow;
    QList<int> visited;
    // The guard of 40 steps ends the walk if the links ever form a cycle.
    for (int guard = 0; guard < 40; ++guard) {
        visited << row;
        x.goToRow(row);
        ASSERT_EQ(x.text(u"丁"_s), u"主"_s);
        // A zero 乙 marks a step that is still open, and the walk stops there.
        if (x.integer(u"乙"_s) == 0)
            break;
        // The closing row is two rows on when 丙 is 1 and one row on otherwise, and it must hold an
        // empty text.
        const int closing = row + (x.integer(u"丙"_s) == 1 ? 2 : 1);
        x.goToRow(closing);
        ASSERT_TRUE(x.text(u"说明"_s).trimmed().isEmpty()) << closing;
        row = static_cast<int>(x.integer(u"甲"_s));
        ASSERT_NE(row, 0);
    }
    EXPECT_EQ(visited, (QList<int>{137, 209, 212, 215, 218, 206, 140}));
    // After the break x still stands on the last visited row, 140.
    EXPECT_TRUE(x.text(u"说明"_s).contains(u"科目"_s));
}

TEST(DatabaseCreationTest, FreeRowsForTheWindowsThatFillExistingRows)
{
    TestDb file;
    auto db = file.open();
    struct Case {
        const char16_t* table;
        int rows;
    };
    // Each table that windows fill in place starts with its seed capacity of empty rows, while the
    // timetables and grouping tables start empty.
    const Case cases[] = {
        {u"科目节限", SeedCapacity::Subjects},
        {u"科目", SeedCapacity::Grades},
        {u"老师表", SeedCapacity::Assignments},
        {u"教师姓名", SeedCapacity::TeacherNames},
        {u"场地限制", SeedCapacity::VenueLimits},
        {u"规则", SeedCapacity::Rules},
        {u"需补课", SeedCapacity::MissingLessons},
        {u"固定课", SeedCapacity::FixedPeriods},
        {u"课表", 0},
        {u"大课表", 0},
        {u"合班表", 0},
        {u"大课", 0},
        {u"合班", 0},
        {u"老师课表", 0},
    };
    for (const auto& c : cases) {
        const QString name = QString::fromUtf16(c.table);
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(Table(*db, name).recordCount(), c.rows);
    }
    EXPECT_EQ(test::columnTexts(*db, u"科目节限"_s, u"编号"_s).first(), u"1"_s);
    EXPECT_EQ(test::columnTexts(*db, u"科目节限"_s, u"编号"_s).last(), u"30"_s);
    EXPECT_EQ(test::columnTexts(*db, u"固定课"_s, u"课节"_s).last(), u"7"_s);
    // Every 老师表 row of a new database is a free row without a teacher.
    for (const QString& name : test::columnTexts(*db, u"老师表"_s, u"姓名"_s))
        ASSERT_TRUE(name.isEmpty());
}

TEST(DatabaseCreationTest, RefusesToOverwriteAndLeavesNothingOnFailure)
{
    TestDb file;
    // Creating over an existing file throws, and the file keeps all its settings rows.
    EXPECT_THROW(createDatabaseFile(file.path()), DbError);
    EXPECT_EQ(Table(*file.open(), u"xinxi"_s).recordCount(), SettingsRowCount);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"新 文件夹/Data/crvdb.db"_s);
    // The fill-in callback throws after the folders "新 文件夹/Data" had to be made, yet no database
    // file is left behind.
    EXPECT_THROW(createDatabaseFile(path, [](Database&) { throw DbError(u"失败"_s); }), DbError);
    EXPECT_FALSE(QFileInfo::exists(path));
}

TEST(DatabaseCreationTest, WorksInAFolderWithBlanksAndChineseCharacters)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/我的 学校 2026/"_s;
    // The default path is the given folder plus Data/crvdb.db.
    const QString path = ConnectionParams::defaultDatabasePath(folder);
    EXPECT_EQ(path, folder + u"Data/crvdb.db"_s);
    createDatabaseFile(path);
    ConnectionParams params;
    params.databaseName = path;
    Database db(params);
    EXPECT_TRUE(db.hasTable(u"课表"_s));
}

TEST(DatabaseCreationTest, OpeningAMissingOrForeignFileFails)
{
    QTemporaryDir dir;
    ConnectionParams params;
    params.databaseName = dir.filePath(u"无.db"_s);
    // Opening a missing file throws and must not create an empty file.
    EXPECT_THROW(Database db(params), DbError);
    EXPECT_FALSE(QFileInfo::exists(params.databaseName)) << "no empty file left behind";

    QFile junk(dir.filePath(u"junk.db"_s));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("this is not a database, just some text that is long enough");
    junk.close();
    params.databaseName = junk.fileName();
    // A plain text file is rejected as well, not opened as a database.
    EXPECT_THROW(Database db(params), DbError);
}

} // namespace
} // namespace corvex
