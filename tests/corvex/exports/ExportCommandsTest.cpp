/*
 * Drives runCommandLine as a user would, with in-memory output and error streams, against a demo
 * database created afresh for each test in its own temporary folder. export-class, export-master
 * and export-teachers must write their workbooks without touching the database. They must also
 * refuse a bad --per-page before writing, report an unwritable target, and refuse stale teacher
 * timetables.
 */
#include "SheetTestSupport.h"

#include "cli/CommandLine.h"
#include "spreadsheet/CellText.h"
#include "spreadsheet/WorkbookReader.h"
#include "store/Database.h"
#include "store/GlobalParams.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

// The streams are flushed before returning so both strings hold everything the run wrote.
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

class ExportCommandsTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(runCli({u"--db"_s, db, u"init"_s, u"--demo"_s}).status, 0); }
    QString file(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    // dir is declared first and built first, so dir.filePath already has its folder.
    QString db = dir.filePath(u"school.db"_s);
};

TEST_F(ExportCommandsTest, EachCommandWritesItsWorkbookAndLeavesTheDatabaseAlone)
{
    const QByteArray before = test::readFileBytes(db);
    // One run chains three commands, and each command's options follow its own file name.
    const CliRun r = runCli({u"--db"_s, db, u"export-class"_s, file(u"c.xlsx"_s), u"--per-page"_s,
                             u"2"_s, u"--subject-only"_s, u"export-master"_s, file(u"m.xlsx"_s),
                             u"export-teachers"_s, file(u"t.xlsx"_s), u"--per-page"_s, u"1"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_EQ(test::readFileBytes(db), before);
    EXPECT_TRUE(r.out.contains(file(u"c.xlsx"_s)));

    // In the class sheet, class 1 spans rows 2 to 9, so row 9 is period 7 and column 7 is Friday.
    // In the master sheet, class 12 sits on row 15, and with seven periods day d, period p is
    // column 2 + (d − 1)·7 + p. Friday period 7 is therefore 37, written as 3 + 4·7 + 6.
    struct Case {
        const char* file;
        QString sheet;
        int row;
        int column;
        QString text;
    };
    // The demo school has a class meeting on Fridays in period 7.
    const Case cases[] = {
        {"c.xlsx", u"课表"_s, 2, 1, u"1班级"_s},
        {"c.xlsx", u"课表"_s, 9, 7, u"班会"_s},
        {"m.xlsx", u"课表"_s, 15, 1, u"12"_s},
        {"m.xlsx", u"课表"_s, 15, 3 + 4 * 7 + 6, u"班会"_s},
        {"t.xlsx", u"老师课表"_s, 1, 1, u"姓名"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WorkbookReader reader;
        ASSERT_TRUE(reader.open(file(QString::fromLatin1(c.file))));
        EXPECT_EQ(reader.worksheetName(1), c.sheet);
        ASSERT_TRUE(reader.selectWorksheet(1));
        EXPECT_EQ(reader.text(c.row, c.column), c.text);
    }
    // Two classes a page: the third class's block starts a page.
    EXPECT_EQ(test::inspectXlsx(file(u"c.xlsx"_s)).pageBreaks.front(), 20);
}

TEST_F(ExportCommandsTest, PerPageOutsideOneTo255IsRefusedBeforeWriting)
{
    for (const QString& value : {u"0"_s, u"256"_s, u"-1"_s, u"abc"_s}) {
        SCOPED_TRACE(value.toStdString());
        for (const QString& command : {u"export-class"_s, u"export-teachers"_s}) {
            const CliRun r =
                runCli({u"--db"_s, db, command, file(u"x.xlsx"_s), u"--per-page"_s, value});
            // Every out-of-range or non-numeric value fails with status 1 and names the option,
            // for both commands that take it.
            EXPECT_EQ(r.status, 1);
            EXPECT_TRUE(r.err.contains(u"--per-page"_s)) << r.err.toStdString();
            EXPECT_FALSE(QFileInfo::exists(file(u"x.xlsx"_s)));
        }
    }
}

TEST_F(ExportCommandsTest, UnwritableFileShowsTheSpreadsheetMessageAndFails)
{
    const QString target = file(u"no/such/folder/课表.xlsx"_s);
    for (const QString& command : {u"export-class"_s, u"export-master"_s, u"export-teachers"_s}) {
        SCOPED_TRACE(command.toStdString());
        const CliRun r = runCli({u"--db"_s, db, command, target});
        EXPECT_EQ(r.status, 1);
        // The failure message reaches the output as its kind, an empty title and its text,
        // separated by tabs.
        EXPECT_TRUE(r.out.contains(u"info\t\t"_s + spreadsheetFailureMessage()))
            << r.out.toStdString();
        EXPECT_TRUE(r.err.contains(u"未能写出文件"_s)) << r.err.toStdString();
    }
}

TEST_F(ExportCommandsTest, StaleTeacherTimetablesAreNotExported)
{
    {
        // The setting is written through a separate connection whose block ends before the command
        // line opens the file.
        ConnectionParams params;
        params.databaseName = db;
        Database database(params);
        writeSetting(database, Setting::TeacherTimetableState, 2);
    }
    const CliRun r = runCli({u"--db"_s, db, u"export-teachers"_s, file(u"t.xlsx"_s)});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(u"老师课表"_s)) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file(u"t.xlsx"_s)));
}

} // namespace
} // namespace corvex
