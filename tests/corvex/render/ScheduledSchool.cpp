/*
 * Runs the program's command line inside the test process and builds the scheduled demo school
 * that the rendering tests start from. The school's database comes from a chain of commands run
 * once per test program, and its bytes are kept in a static. Each ScheduledSchool writes its own
 * copy into a temporary directory, so tests can change their school without affecting one another.
 * cell reads one entry of 课表, and the pdf helpers run poppler's pdfinfo and pdftotext and pick
 * numbers or text out of their output.
 */
#include "ScheduledSchool.h"

#include "cli/CommandLine.h"
#include "common/TimetableLayout.h"
#include "store/Table.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include <gtest/gtest.h>

namespace corvex::test {

using namespace Qt::StringLiterals;

CliRun runCli(const QStringList& args)
{
    CliRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runCommandLine(args, out, err, u"/nonexistent/"_s);
    // QTextStream buffers its writes; without the flush, r.out and r.err could be missing their
    // last text.
    out.flush();
    err.flush();
    return r;
}

namespace {

/// The scheduled school of the test program, made on first use.
const QByteArray& scheduledSchoolBytes()
{
    // A function-local static is set up once, on first use, so the command chain runs once however
    // many schools are made; the temporary folder is removed when the lambda returns, after the
    // file is read.
    static const QByteArray bytes = [] {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"school.db"_s);
        const CliRun r =
            runCli({u"--db"_s, path, u"init"_s, u"--demo"_s, u"reset"_s, u"fixed-lessons"_s,
                    u"schedule"_s, u"adjust"_s, u"adjust"_s, u"venue-adjust"_s, u"check"_s,
                    u"teacher-timetables"_s, u"stats-placed"_s, u"stats-planned"_s});
        // The lambda returns the bytes, so failures are reported with EXPECT and the copy may then
        // be empty.
        EXPECT_EQ(r.status, 0) << r.err.toStdString();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }();
    return bytes;
}

QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // The outcome of the wait is not checked; whatever was written to standard output is returned.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// m_dir is declared before m_path, so it exists when m_path's initializer asks it for a file path.
ScheduledSchool::ScheduledSchool() : m_path(m_dir.filePath(u"school.db"_s))
{
    QFile f(m_path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(scheduledSchoolBytes());
}

std::unique_ptr<Database> ScheduledSchool::open() const
{
    ConnectionParams params;
    params.databaseName = m_path;
    return std::make_unique<Database>(params);
}

QString ScheduledSchool::cell(int c, int p, int d) const
{
    // A new connection on each call sees whatever the command line has written to the file since.
    auto db = open();
    Table t(*db, u"课表"_s);
    t.goToRow(RowOf(c, p, 7));
    return t.text(DayFieldName(d));
}

bool havePoppler()
{
    for (const char* tool : {"pdfinfo", "pdftotext"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

int pdfPages(const QString& pdf)
{
    // Gives -1 when pdfinfo's output has no page count, for example for a missing file.
    const auto match = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(run(u"pdfinfo"_s, {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

QString pdfPageSize(const QString& pdf)
{
    const auto match =
        QRegularExpression(u"Page size:\\s+(\\d+ x \\d+)"_s).match(run(u"pdfinfo"_s, {pdf}));
    return match.hasMatch() ? match.captured(1) : QString();
}

QString pdfText(const QString& pdf, int page)
{
    QStringList args;
    // A page above 0 sets it as both first and last page; 0 leaves pdftotext to read the whole
    // document.
    if (page > 0)
        args << u"-f"_s << QString::number(page) << u"-l"_s << QString::number(page);
    args << pdf << u"-"_s;
    return run(u"pdftotext"_s, args);
}

} // namespace corvex::test
