/*
 * Exports the class, teacher and master timetables to .xlsx and has another office suite turn each
 * workbook into a PDF, then reads the PDF's text back page by page to check that the printed page
 * count and the blocks on each page follow the export's page breaks. SetUp looks up soffice and
 * pdftotext and skips the test when either is missing. pdfPages runs the two tools one after the
 * other inside the fixture's temporary directory, which also holds the PDFs and the suite's
 * profile.
 */
#include "ExportSchool.h"

#include "views/ClassTimetableExport.h"
#include "views/TeacherTimetableExport.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::ExportSchool;
using test::sampleLesson;

// Another office suite opens the exported workbooks: each converts to PDF
// with the pages its breaks ask for. The suite is too large to install on
// every build machine; the test is skipped where it is missing.
class LibreOfficeRenderingTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // findExecutable gives an empty string when the program is not on the search path, which
        // is what the skip below tests for.
        m_office = QStandardPaths::findExecutable(u"soffice"_s);
        m_pdfText = QStandardPaths::findExecutable(u"pdftotext"_s);
        if (m_office.isEmpty() || m_pdfText.isEmpty())
            GTEST_SKIP() << "soffice or pdftotext not installed";
    }

    /// The PDF's text, page by page.
    QStringList pdfPages(const QString& workbook)
    {
        QProcess office;
        office.setWorkingDirectory(m_dir.path());
        // UserInstallation expects a URL, hence QUrl::fromLocalFile; it keeps the suite's profile
        // inside the temporary directory instead of the user's own.
        office.start(m_office, {u"-env:UserInstallation="_s +
                                    QUrl::fromLocalFile(m_dir.filePath(u"profile"_s)).toString(),
                                u"--headless"_s, u"--convert-to"_s, u"pdf"_s, u"--outdir"_s,
                                m_dir.path(), workbook});
        // On a timeout of three minutes the empty list makes the caller's page-count assertion
        // fail instead of the test waiting on.
        if (!office.waitForFinished(180000))
            return {};
        // The converter names its output after the input's base name, so "classes.xlsx" becomes
        // "classes.pdf" in the output folder.
        const QString pdf = m_dir.filePath(QFileInfo(workbook).completeBaseName() + u".pdf"_s);
        QProcess text;
        // "-" sends the text to standard output; -layout keeps the columns of each page side by
        // side.
        text.start(m_pdfText, {u"-layout"_s, pdf, u"-"_s});
        if (!text.waitForFinished(60000))
            return {};
        // pdftotext ends every page with a form feed, so the split leaves an empty last part,
        // dropped just below.
        QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(u'\f');
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    QTemporaryDir m_dir;
    QString m_office;
    QString m_pdfText;
};

// 4 + 5 = 9 classes three a page give three pages: classes 1–3, then 4–6 (class 4 is 初一4班), then
// 7–9 (class 9 is 初二3班).
TEST_F(LibreOfficeRenderingTest, ClassLayoutPrintsThreeClassesAPage)
{
    ExportSchool school(5, 7);
    school.grades({{u"初一"_s, 4}, {u"初二"_s, 5}});
    school.timetable(9, sampleLesson);
    const QString file = m_dir.filePath(u"classes.xlsx"_s);
    ASSERT_TRUE(exportClassTimetable(school.session(), file, 3, true));
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(u"1班级"_s) && pages[0].contains(u"3班级"_s));
    EXPECT_FALSE(pages[0].contains(u"4班级"_s));
    EXPECT_TRUE(pages[1].contains(u"4班级"_s) && pages[1].contains(u"初一4班"_s));
    EXPECT_TRUE(pages[2].contains(u"初二3班"_s));
}

// Seven teachers three a page make pages of 3, 3 and 1 teachers.
TEST_F(LibreOfficeRenderingTest, TeacherTimetablesPrintThreeTeachersAPage)
{
    ExportSchool school(5, 7);
    std::vector<ExportSchool::Teacher> teachers;
    for (int t = 1; t <= 7; ++t)
        teachers.push_back({u"老师%1"_s.arg(t), u"12"_s, u"14"_s, {{{1, 1}, u"初一1 语文"_s}}});
    school.teacherTimetables(teachers);
    const QString file = m_dir.filePath(u"teachers.xlsx"_s);
    ASSERT_TRUE(exportTeacherTimetables(school.session(), file, 3));
    const QStringList pages = pdfPages(file);
    ASSERT_EQ(pages.size(), 3);
    EXPECT_TRUE(pages[0].contains(u"老师3"_s));
    EXPECT_FALSE(pages[0].contains(u"老师4"_s));
    EXPECT_TRUE(pages[1].contains(u"老师4"_s) && pages[1].contains(u"老师6"_s));
    EXPECT_TRUE(pages[2].contains(u"老师7"_s));
}

// Only checks that the master layout converts and that Saturday's header is printed even in a
// five-day week.
TEST_F(LibreOfficeRenderingTest, MasterLayoutOpens)
{
    ExportSchool school(5, 7);
    school.timetable(12, sampleLesson);
    const QString file = m_dir.filePath(u"master.xlsx"_s);
    ASSERT_TRUE(exportMasterTimetable(school.session(), file));
    const QStringList pages = pdfPages(file);
    ASSERT_FALSE(pages.isEmpty());
    EXPECT_TRUE(pages.join(u'\n').contains(u"星期六"_s));
}

} // namespace
} // namespace corvex
