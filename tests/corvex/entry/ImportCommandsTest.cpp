// The imports on the command line, and the sample workbooks of samples/:
// made from the demo school, they rebuild it in an empty database.
#include "SampleWorkbooks.h"
#include "TestSupport.h"

#include "cli/CommandLine.h"
#include "spreadsheet/WorkbookReader.h"
#include "store/DemoSchool.h"
#include "store/GlobalParams.h"
#include "store/Seed.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTextStream>

#include <gtest/gtest.h>

#include <algorithm>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::planRows;
using test::SampleWorkbooks;

// What one run of the command line left behind: its exit status and everything it wrote to each
// stream.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

// Runs the command line with both streams captured in strings; the flushes push any text still
// buffered in the QTextStreams into r.out and r.err before r is returned, so the last lines are
// not lost.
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

// Path of a committed sample workbook, under the directory fixed at build time by
// CORVEX_SAMPLES_DIR.
QString sample(const QString& name)
{
    return QDir(QStringLiteral(CORVEX_SAMPLES_DIR)).filePath(name);
}

/// Every cell of every worksheet, as "sheet!A1=text" lines.
QStringList workbookCells(const QString& path)
{
    QStringList cells;
    WorkbookReader reader;
    // A file that cannot be opened, or a sheet that cannot be selected, yields a one-line list
    // naming the failure, so a comparison fails showing that text instead of stopping the test.
    if (!reader.open(path))
        return {u"unreadable: "_s + reader.errorDetail()};
    for (int s = 1; s <= reader.worksheetCount(); ++s) {
        if (!reader.selectWorksheet(s))
            return {u"damaged sheet: "_s + reader.errorDetail()};
        // Rows and columns are numbered from 1, the lines hold row and column numbers, and empty
        // cells are left out.
        for (int r = 1; r <= reader.lastRow(); ++r)
            for (int c = 1; c <= reader.lastColumn(); ++c)
                if (reader.cell(r, c).kind != SheetCell::Kind::Empty)
                    cells << u"%1!%2,%3=%4"_s.arg(reader.worksheetName(s))
                                 .arg(r)
                                 .arg(c)
                                 .arg(reader.text(r, c));
    }
    return cells;
}

TEST(SampleWorkbooksTest, TheCommittedSamplesAreTheDemoSchool)
{
    QTemporaryDir dir;
    test::TestDb demo(test::TestDb::Content::Demo);
    auto db = demo.open();
    QString error;
    ASSERT_TRUE(SampleWorkbooks::write(*db, dir.path(), &error)) << error.toStdString();
    for (const QString& name : SampleWorkbooks::fileNames()) {
        SCOPED_TRACE(name.toStdString());
        const QStringList made = workbookCells(QDir(dir.path()).filePath(name));
        // More than two lines rules out the one-line failure lists and an almost empty workbook,
        // so the comparison below is meaningful.
        EXPECT_GT(made.size(), 2);
        EXPECT_EQ(workbookCells(sample(name)), made)
            << "run corvex-make-samples samples/ after changing the demo school";
    }
}

TEST(ImportCommandsTest, TheSamplesRebuildTheDemoSchoolInAnEmptyDatabase)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"school.db"_s);
    ASSERT_EQ(runCli({u"--db"_s, db, u"init"_s}).status, 0);
    // The demo's frame is a new database's: five days of seven periods.
    const CliRun settings = runCli({u"--db"_s, db, u"settings"_s});
    ASSERT_TRUE(settings.out.contains(u"DaysPerWeek\t5"_s));
    ASSERT_TRUE(settings.out.contains(u"PeriodsPerDay\t7"_s));

    // All five imports run in one call, in this order, each reading its committed sample workbook.
    const CliRun r =
        runCli({u"--db"_s, db, u"import-subjects"_s, sample(SampleWorkbooks::subjects()),
                u"import-grades"_s, sample(SampleWorkbooks::grades()), u"import-hours"_s,
                sample(SampleWorkbooks::weeklyHours()), u"import-assignments"_s,
                sample(SampleWorkbooks::assignments()), u"import-names"_s,
                sample(SampleWorkbooks::teacherNames())});
    ASSERT_EQ(r.status, 0) << r.err.toStdString() << r.out.toStdString();
    EXPECT_TRUE(r.out.contains(texts::importedSubjects.arg(10))) << r.out.toStdString();
    // The demo school has 10 subjects and 100 assignments, so both counts must appear in the
    // report.
    EXPECT_TRUE(r.out.contains(texts::importedAssignments.arg(100))) << r.out.toStdString();

    test::TestDb demo(test::TestDb::Content::Demo);
    auto expected = demo.open();
    ConnectionParams params;
    params.databaseName = db;
    Database imported(params);
    EXPECT_EQ(test::columnTexts(imported, u"科目节限"_s, u"科目"_s),
              test::columnTexts(*expected, u"科目节限"_s, u"科目"_s));
    // Grades, classes and every weekly code, and the class count.
    for (const QString& field : imported.columns(u"科目"_s)) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(test::columnTexts(imported, u"科目"_s, field),
                  test::columnTexts(*expected, u"科目"_s, field));
    }
    // The class count setting must come out as 12, the demo school's total.
    EXPECT_EQ(readSetting(imported, Setting::ClassCount).toInt(), 12);
    EXPECT_EQ(planRows(imported), planRows(*expected));
    EXPECT_EQ(planRows(imported).size(), 100);
    for (const QString& field : {u"姓名"_s, u"科目"_s}) {
        SCOPED_TRACE(field.toStdString());
        EXPECT_EQ(test::columnTexts(imported, u"教师姓名"_s, field),
                  test::columnTexts(*expected, u"教师姓名"_s, field));
    }
}

// The first command is refused, so the run stops with status 1. The reason appears on standard
// output after the error tag and two tabs, and again on standard error. The database text is
// unchanged, which also shows that the subjects import after it never ran.
TEST(ImportCommandsTest, ARefusedImportStopsWithStatusOneAndChangesNothing)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"school.db"_s);
    ASSERT_EQ(runCli({u"--db"_s, db, u"init"_s}).status, 0);
    const QString before = test::databaseText(db);
    // The subjects' workbook has no grades list in column 1.
    const CliRun r = runCli({u"--db"_s, db, u"import-grades"_s, sample(SampleWorkbooks::subjects()),
                             u"import-subjects"_s, sample(SampleWorkbooks::subjects())});
    EXPECT_EQ(r.status, 1);
    const QString why = texts::importNoGrades.arg(u"科目"_s);
    EXPECT_TRUE(r.out.contains(u"error\t\t"_s + why)) << r.out.toStdString();
    EXPECT_TRUE(r.err.contains(why)) << r.err.toStdString();
    EXPECT_EQ(test::databaseText(db), before) << "the command after it did not run either";
}

TEST(ImportCommandsTest, AMissingFileIsRefused)
{
    QTemporaryDir dir;
    const QString db = dir.filePath(u"school.db"_s);
    ASSERT_EQ(runCli({u"--db"_s, db, u"init"_s}).status, 0);
    // The file is never created in the temporary directory, so the import must refuse it and name
    // the path in its message.
    const QString missing = dir.filePath(u"nowhere.xlsx"_s);
    const CliRun r = runCli({u"--db"_s, db, u"import-names"_s, missing});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(texts::importFileMissing.arg(missing))) << r.err.toStdString();
}

} // namespace
} // namespace corvex
