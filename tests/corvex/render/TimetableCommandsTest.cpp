// The command line's manual placement (place, unplace) and printing
// (print-class, print-teachers, print-master) on the scheduled demo school.
#include "ScheduledSchool.h"

#include "cli/CommandLine.h"

#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"
#include "store/Table.h"
#include "texts/CliTexts.h"
#include "texts/ViewTexts.h"

#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <functional>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::CliRun;
using test::runCli;
using test::ScheduledSchool;

/// The lesson of teacher block `teacher` at period p, day d in 老师课表.
QString teacherEntry(const ScheduledSchool& school, const QString& teacher, int p, int d)
{
    // Steps block by block through each block's name line (period 0) and stops at the end of the
    // table or at an empty name, returning a marker that cannot be mistaken for an empty cell.
    auto db = school.open();
    Table t(*db, u"老师课表"_s);
    for (int block = 1;; ++block) {
        t.goToRow(TeacherRowOf(block, 0, 7));
        if (t.eof() || t.text(u"姓名"_s).isEmpty())
            return u"(no block)"_s;
        if (t.text(u"姓名"_s) == teacher) {
            t.goToRow(TeacherRowOf(block, p, 7));
            return t.text(DayFieldName(d));
        }
    }
}

TEST(TimetableCommandsTest, PlaceAndUnplaceKeepTheTeacherTimetablesInStep)
{
    ScheduledSchool school;
    // Class 1's first lesson on Monday, and class 2's at the same time.
    const QString mine = school.cell(1, 1, 1);
    const QString other = school.cell(2, 1, 1);
    ASSERT_FALSE(mine.isEmpty());
    ASSERT_FALSE(other.isEmpty());
    const QString teacher = mine.section(u' ', 1);
    const QString otherTeacher = other.section(u' ', 1);
    // The busy-teacher case puts class 2's lesson into class 1, so it needs a teacher who is then
    // teaching class 2.
    ASSERT_NE(teacher, otherTeacher);

    struct Case {
        const char* name;
        QStringList commands;
        int status;
        QString out;          // a line the output holds
        QString err;          // a line standard error holds; empty: none
        QString cellAfter;    // class 1, period 1, Monday
        QString teacherAfter; // the block of the lesson's teacher then
    } cases[] = {
        {"unplace empties both",
         {u"unplace"_s, u"1"_s, u"1"_s, u"1"_s},
         0,
         texts::lessonRemoved.arg(1).arg(u"星期一"_s).arg(1).arg(mine),
         {},
         {},
         {}},
        {"unplace an empty cell says so",
         {u"unplace"_s, u"1"_s, u"1"_s, u"1"_s, u"unplace"_s, u"1"_s, u"1"_s, u"1"_s},
         0,
         texts::cellAlreadyEmpty.arg(1).arg(u"星期一"_s).arg(1),
         {},
         {},
         {}},
        {"place it back",
         {u"unplace"_s, u"1"_s, u"1"_s, u"1"_s, u"place"_s, u"1"_s, u"1"_s, u"1"_s, mine},
         0,
         texts::lessonPlaced.arg(1).arg(u"星期一"_s).arg(1).arg(mine),
         {},
         mine,
         u"初一1 "_s},
        {"a lesson where one is",
         {u"place"_s, u"1"_s, u"1"_s, u"1"_s, other},
         1,
         u"info\t提示\t"_s + texts::manualPlaceOccupied,
         texts::cellRefused.arg(texts::manualPlaceOccupied),
         mine,
         u"初一1 "_s},
        {"a teacher teaching another class then",
         {u"unplace"_s, u"1"_s, u"1"_s, u"1"_s, u"place"_s, u"1"_s, u"1"_s, u"1"_s, other},
         1,
         u"info\t提示\t"_s + texts::manualTeacherBusy,
         texts::cellRefused.arg(texts::manualTeacherBusy),
         {},
         {}},
        {"a teacher without a block",
         {u"unplace"_s, u"1"_s, u"1"_s, u"1"_s, u"place"_s, u"1"_s, u"1"_s, u"1"_s,
          u"语文 无名氏"_s},
         1,
         u"info\t提示\t"_s + texts::manualNoTeacherBlock.arg(u"无名氏"_s),
         texts::cellRefused.arg(texts::manualNoTeacherBlock.arg(u"无名氏"_s)),
         {},
         {}},
        {"a fixed activity over a lesson",
         {u"place"_s, u"1"_s, u"1"_s, u"1"_s, u"班会"_s},
         1,
         u"info\t提示\t"_s + texts::manualFixedOccupied,
         texts::cellRefused.arg(texts::manualFixedOccupied),
         mine,
         u"初一1 "_s},
        {"a fixed activity into a free period",
         {u"unplace"_s, u"1"_s, u"1"_s, u"1"_s, u"place"_s, u"1"_s, u"1"_s, u"1"_s, u"卫生"_s},
         0,
         texts::lessonPlaced.arg(1).arg(u"星期一"_s).arg(1).arg(u"卫生"_s),
         {},
         u"卫生"_s,
         {}},
    };
    // Every case gets a fresh copy, so cells left empty or filled by one case do not carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScheduledSchool fresh;
        const CliRun r = runCli(QStringList{u"--db"_s, fresh.path()} + c.commands);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        EXPECT_TRUE(r.out.contains(c.out)) << r.out.toStdString();
        // Refused placements answer on both streams, with a 提示 message on standard output and the
        // reason on standard error; accepted ones leave standard error empty.
        if (c.err.isEmpty())
            EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
        else
            EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        EXPECT_EQ(fresh.cell(1, 1, 1), c.cellAfter);
        const QString entry = teacherEntry(fresh, teacher, 1, 1);
        // An empty expectation means the teacher's Monday period 1 must be free, as after
        // unplacing or after a fixed activity with no teacher.
        if (c.teacherAfter.isEmpty())
            EXPECT_EQ(entry, QString());
        else
            EXPECT_TRUE(entry.startsWith(c.teacherAfter)) << entry.toStdString();
    }
}

TEST(TimetableCommandsTest, ArgumentsOutsideTheWeekAreRefusedBeforeAnythingChanges)
{
    ScheduledSchool school;
    const QString day = texts::cellArgumentDay;
    struct Case {
        const char* name;
        QStringList args;
        int status;
        QString err;
    } cases[] = {
        {"class 0",
         {u"place"_s, u"0"_s, u"1"_s, u"1"_s, u"语文 王芳"_s},
         1,
         texts::cellArgumentRange.arg(texts::cellArgumentClass).arg(12).arg(u"0"_s)},
        {"class 13 of 12",
         {u"unplace"_s, u"13"_s, u"1"_s, u"1"_s},
         1,
         texts::cellArgumentRange.arg(texts::cellArgumentClass).arg(12).arg(u"13"_s)},
        {"a sixth day in a five-day week",
         {u"place"_s, u"1"_s, u"6"_s, u"1"_s, u"语文 王芳"_s},
         1,
         texts::cellArgumentRange.arg(day).arg(5).arg(u"6"_s)},
        {"period 8 of 7",
         {u"unplace"_s, u"1"_s, u"1"_s, u"8"_s},
         1,
         texts::cellArgumentRange.arg(texts::cellArgumentPeriod).arg(7).arg(u"8"_s)},
        {"a day that is no number",
         {u"unplace"_s, u"1"_s, u"周一"_s, u"1"_s},
         1,
         texts::cellArgumentRange.arg(day).arg(5).arg(u"周一"_s)},
        {"a lesson without a teacher",
         {u"place"_s, u"1"_s, u"1"_s, u"1"_s, u"语文"_s},
         1,
         texts::lessonArgument.arg(u"语文"_s)},
        {"a lesson of three words",
         {u"place"_s, u"1"_s, u"1"_s, u"1"_s, u"语文 王 芳"_s},
         1,
         texts::lessonArgument.arg(u"语文 王 芳"_s)},
        {"a lesson missing",
         {u"place"_s, u"1"_s, u"1"_s, u"1"_s},
         2,
         texts::missingArgument.arg(u"place"_s)},
        {"per page 0",
         {u"print-class"_s, school.file(u"c.pdf"_s), u"--per-page"_s, u"0"_s},
         1,
         texts::perPageRange.arg(255).arg(0)},
        {"a folder that is not there",
         {u"print-master"_s, school.file(u"no/m.pdf"_s)},
         1,
         u"未能写出文件"_s},
    };
    // All cases share one copy; the snapshot of every table taken here must still match after each
    // run, so a refused command may change nothing.
    auto db = school.open();
    // The demo school has 12 classes, 5 days and 7 periods, the limits the range messages quote; a
    // day that is not a number gets the same range message, and a missing argument returns 2
    // instead of 1.
    const QStringList before = test::dumpTables(*db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CliRun r = runCli(QStringList{u"--db"_s, school.path()} + c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_TRUE(r.err.contains(c.err)) << r.err.toStdString();
        EXPECT_EQ(test::dumpTables(*db), before);
    }
}

TEST(TimetableCommandsTest, PrintCommandsWriteTheirPdfs)
{
    if (!test::havePoppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed";
    ScheduledSchool school;
    struct Case {
        QStringList args;
        QString title;
        int pages;
    } cases[] = {
        {{u"print-class"_s, school.file(u"c.pdf"_s)}, texts::printClassTitle, 4},
        {{u"print-class"_s, school.file(u"c.pdf"_s), u"--per-page"_s, u"2"_s},
         texts::printClassTitle,
         6},
        {{u"print-teachers"_s, school.file(u"t.pdf"_s), u"--per-page"_s, u"4"_s},
         texts::printTeacherTitle,
         11},
        {{u"print-master"_s, school.file(u"m.pdf"_s)}, texts::printMasterTitle, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = runCli(QStringList{u"--db"_s, school.path()} + c.args);
        ASSERT_EQ(r.status, 0) << r.err.toStdString();
        // The success line names the printout's title, its page count and the path given as the
        // first argument.
        EXPECT_TRUE(r.out.contains(texts::printedPdf.arg(c.title).arg(c.pages).arg(c.args[1])))
            << r.out.toStdString();
        EXPECT_EQ(test::pdfPages(c.args[1]), c.pages);
        EXPECT_TRUE(test::pdfText(c.args[1]).contains(c.title));
    }
}

// supplement leaves the teacher timetables out of date, so print-teachers fails with status 1 and
// writes no file; building them again with teacher-timetables first lets the same print succeed.
TEST(TimetableCommandsTest, TeacherTimetablesLeftBehindBySupplementAreNotPrinted)
{
    ScheduledSchool school;
    const QString pdf = school.file(u"t.pdf"_s);
    const CliRun r = runCli({u"--db"_s, school.path(), u"supplement"_s, u"print-teachers"_s, pdf});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains(texts::teacherTimetablesStaleForPrinting)) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    // Built again, they print.
    const CliRun again =
        runCli({u"--db"_s, school.path(), u"teacher-timetables"_s, u"print-teachers"_s, pdf});
    EXPECT_EQ(again.status, 0) << again.err.toStdString();
    EXPECT_TRUE(QFileInfo::exists(pdf));
}

TEST(TimetableCommandsTest, OnlyPrintingMakesTheProgramGraphical)
{
    struct Case {
        QStringList args;
        bool paints;
    } cases[] = {
        {{u"--db"_s, u"a.db"_s, u"print-class"_s, u"c.pdf"_s}, true},
        {{u"check"_s, u"print-master"_s, u"m.pdf"_s}, true},
        {{u"print-teachers"_s, u"t.pdf"_s, u"--per-page"_s, u"2"_s}, true},
        {{u"place"_s, u"1"_s, u"1"_s, u"1"_s, u"语文 王芳"_s, u"unplace"_s}, false},
        {{u"export-class"_s, u"c.xlsx"_s}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        // commandLinePaints decides from the arguments alone: any print command, wherever it
        // stands and whatever comes before it, makes it true; no arguments give false.
        EXPECT_EQ(commandLinePaints(c.args), c.paints);
    }
}

/// Runs the program as a user starts it: no screen, no platform chosen.
void startCli(QProcess& cli, const QStringList& args)
{
    // Removing the platform choice and the display variables starts the child without a screen.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& name :
         {u"QT_QPA_PLATFORM"_s, u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"XDG_RUNTIME_DIR"_s})
        env.remove(name);
    cli.setProcessEnvironment(env);
    // CORVEX_CLI_PATH is a macro holding the path of the program under test as UTF-8.
    cli.start(QString::fromUtf8(CORVEX_CLI_PATH), args);
    EXPECT_TRUE(cli.waitForFinished(60000));
}

TEST(TimetableCommandsTest, TheOtherCommandsWriteNothingButTheirOwnLines)
{
    ScheduledSchool school;
    QProcess cli;
    // Run in its own process without a screen, a command that does not print must write nothing to
    // standard error.
    startCli(cli, {u"--db"_s, school.path(), u"unplace"_s, u"1"_s, u"1"_s, u"1"_s});
    EXPECT_EQ(cli.exitCode(), 0);
    EXPECT_EQ(cli.readAllStandardError(), QByteArray());
}

TEST(TimetableCommandsTest, TheProgramPrintsWithoutAScreen)
{
    if (!test::havePoppler())
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed";
    ScheduledSchool school;
    const QString pdf = school.file(u"c.pdf"_s);
    QProcess cli;
    // Twelve classes six a page give the two pages checked below.
    startCli(cli, {u"--db"_s, school.path(), u"print-class"_s, pdf, u"--per-page"_s, u"6"_s});
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_EQ(test::pdfPages(pdf), 2);
    EXPECT_TRUE(test::pdfText(pdf).contains(u"语文"_s));
}

} // namespace
} // namespace corvex
