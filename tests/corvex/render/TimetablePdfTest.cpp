// The printouts of the scheduled demo school as PDF files, read back with
// poppler's tools: their pages, their page size, and their text, which
// must hold every class's and every teacher's lessons as written.
#include "ScheduledSchool.h"

#include "render/TimetablePrintout.h"
#include "render/TimetableSheets.h"
#include "store/GlobalParams.h"
#include "texts/ViewTexts.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <map>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::ScheduledSchool;

class TimetablePdfTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::havePoppler())
            GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are needed";
        db = school.open();
        loadGlobalParams(*db, params);
    }

    QString write(const TimetablePrintout& printout, const QString& name)
    {
        const QString pdf = school.file(name);
        int pages = 0;
        QString why;
        EXPECT_TRUE(writePdf(printout, pdf, &pages, &why)) << why.toStdString();
        EXPECT_EQ(test::pdfPages(pdf), pages);
        return pdf;
    }

    /// Every week's title and lessons are on the page the week is printed on.
    void expectSheetsOnTheirPages(const QString& pdf, const std::vector<TimetableSheet>& sheets,
                                  int perPage)
    {
        std::map<int, QString> pages;
        for (std::size_t i = 0; i < sheets.size(); ++i) {
            const TimetableSheet& s = sheets[i];
            SCOPED_TRACE(s.title.toStdString());
            const int page = static_cast<int>(i) / perPage + 1;
            if (!pages.contains(page))
                pages[page] = test::pdfText(pdf, page);
            const QString& text = pages[page];
            EXPECT_TRUE(text.contains(s.title));
            for (const QString& note : s.notes)
                EXPECT_TRUE(text.contains(note)) << note.toStdString();
            int lessons = 0;
            for (const QStringList& line : s.cells) {
                for (const QString& cell : line) {
                    for (const QString& part : cell.split(u' ', Qt::SkipEmptyParts)) {
                        EXPECT_TRUE(text.contains(part)) << part.toStdString();
                        ++lessons;
                    }
                }
            }
            EXPECT_GT(lessons, 0);
        }
    }

    ScheduledSchool school;
    std::unique_ptr<Database> db;
    GlobalParams params;
};

TEST_F(TimetablePdfTest, ClassTimetablesPerPageAsChosen)
{
    const std::vector<TimetableSheet> sheets = classTimetableSheets(*db, params);
    ASSERT_EQ(sheets.size(), 12u);
    EXPECT_EQ(sheets[6].title, u"初二3班"_s);
    for (int perPage : {1, 3, 4, 5}) {
        SCOPED_TRACE(perPage);
        const QString pdf = write(TimetablePrintout::classes(sheets, perPage), u"classes.pdf"_s);
        EXPECT_EQ(test::pdfPages(pdf), (12 + perPage - 1) / perPage);
        EXPECT_EQ(test::pdfPageSize(pdf), u"595 x 842"_s) << "A4 portrait";
        if (perPage == 3)
            expectSheetsOnTheirPages(pdf, sheets, perPage);
    }
}

TEST_F(TimetablePdfTest, TeacherTimetablesWithTheirCounts)
{
    const std::vector<TimetableSheet> sheets = teacherTimetableSheets(*db, params);
    ASSERT_EQ(sheets.size(), 41u);
    EXPECT_EQ(sheets[0].title, u"王芳"_s);
    EXPECT_EQ(sheets[0].notes.size(), 2) << "本表统计 and 原始统计 were counted";
    const QString pdf = write(TimetablePrintout::teachers(sheets, 3), u"teachers.pdf"_s);
    EXPECT_EQ(test::pdfPages(pdf), 14);
    expectSheetsOnTheirPages(pdf, sheets, 3);
}

TEST_F(TimetablePdfTest, MasterTimetableOnALandscapeA3Page)
{
    const MasterSheet sheet = masterTimetableSheet(*db, params);
    ASSERT_EQ(sheet.lines.size(), 12u);
    const QString pdf = write(TimetablePrintout::master(sheet), u"master.pdf"_s);
    EXPECT_EQ(test::pdfPages(pdf), 1);
    EXPECT_EQ(test::pdfPageSize(pdf), u"1191 x 842"_s) << "A3 landscape";
    const QString text = test::pdfText(pdf);
    for (const MasterSheet::Line& line : sheet.lines) {
        EXPECT_TRUE(text.contains(line.name)) << line.name.toStdString();
        for (const QString& cell : line.cells)
            for (const QString& part : cell.split(u' ', Qt::SkipEmptyParts))
                EXPECT_TRUE(text.contains(part)) << part.toStdString();
    }
}

TEST_F(TimetablePdfTest, TextReadsBackAsTheCharactersWritten)
{
    // Fonts that share a glyph between a common ideograph and a Kangxi
    // radical write the radical into the PDF's text (文 as ⽂, 一 as ⼀).
    // A seven-day week brings 星期日 (日 is one of them too).
    const QString weekPath = school.file(u"week.db"_s);
    const test::CliRun r =
        test::runCli({u"--db"_s, weekPath, u"init"_s, u"--classes"_s, u"2"_s, u"--days"_s, u"7"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ConnectionParams connection;
    connection.databaseName = weekPath;
    Database week(connection);
    GlobalParams weekParams;
    loadGlobalParams(week, weekParams);

    const std::pair<QString, QStringList> pdfs[] = {
        {write(TimetablePrintout::classes(classTimetableSheets(*db, params), 3), u"c.pdf"_s),
         {u"语文"_s, u"初一"_s, u"星期一"_s, u"第1页"_s}},
        {write(TimetablePrintout::teachers(teacherTimetableSheets(*db, params), 3), u"t.pdf"_s),
         {u"初一1"_s, u"星期二"_s, u"本表统计"_s}},
        {write(TimetablePrintout::master(masterTimetableSheet(*db, params)), u"m.pdf"_s),
         {u"语文"_s, u"初三4班"_s, u"总课表"_s}},
        {write(TimetablePrintout::classes(classTimetableSheets(week, weekParams), 2),
               u"week.pdf"_s),
         {u"星期日"_s, u"星期六"_s}},
    };
    for (const auto& [pdf, words] : pdfs) {
        SCOPED_TRACE(QFileInfo(pdf).fileName().toStdString());
        const QString text = test::pdfText(pdf);
        for (const QString& word : words)
            EXPECT_TRUE(text.contains(word)) << word.toStdString();
        for (const QChar ch : text)
            EXPECT_FALSE(ch.unicode() >= 0x2E80 && ch.unicode() <= 0x2FDF)
                << "radical U+" << std::hex << static_cast<int>(ch.unicode());
    }
}

TEST_F(TimetablePdfTest, ALargeSchoolsMasterTimetableGoesOnAsManyPagesAsItNeeds)
{
    const QString path = school.file(u"large.db"_s);
    const test::CliRun r = test::runCli({u"--db"_s, path, u"init"_s, u"--classes"_s, u"60"_s});
    ASSERT_EQ(r.status, 0) << r.err.toStdString();
    ConnectionParams connection;
    connection.databaseName = path;
    Database large(connection);
    GlobalParams p;
    loadGlobalParams(large, p);
    const MasterSheet sheet = masterTimetableSheet(large, p);
    ASSERT_EQ(sheet.lines.size(), 60u);
    const QString pdf = write(TimetablePrintout::master(sheet), u"large-master.pdf"_s);
    const int pages = test::pdfPages(pdf);
    EXPECT_GT(pages, 1);
    // Every class once, on one of the pages, with the heads on every page.
    QString all;
    for (int page = 1; page <= pages; ++page) {
        const QString text = test::pdfText(pdf, page);
        EXPECT_TRUE(text.contains(texts::printClassHeading));
        EXPECT_TRUE(text.contains(u"星期六"_s));
        all += text;
    }
    for (const MasterSheet::Line& line : sheet.lines)
        EXPECT_EQ(all.count(line.name), 1) << line.name.toStdString();
    const QString classes =
        write(TimetablePrintout::classes(classTimetableSheets(large, p), 4), u"large.pdf"_s);
    EXPECT_EQ(test::pdfPages(classes), 15);
}

TEST_F(TimetablePdfTest, AFileThatCannotBeWrittenIsReportedAndNothingIsLeft)
{
    const TimetablePrintout printout =
        TimetablePrintout::classes(classTimetableSheets(*db, params), 3);
    const QString missingFolder = school.file(u"no/such/folder/c.pdf"_s);
    QString why;
    EXPECT_FALSE(writePdf(printout, missingFolder, nullptr, &why));
    EXPECT_FALSE(why.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missingFolder));

    // Nothing to print: a file already there stays as it was.
    const QString kept = school.file(u"kept.pdf"_s);
    {
        QFile f(kept);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    EXPECT_FALSE(writePdf(TimetablePrintout::classes({}, 3), kept, nullptr, &why));
    EXPECT_EQ(why, texts::printNothing);
    QFile f(kept);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("old"));
}

} // namespace
} // namespace corvex
