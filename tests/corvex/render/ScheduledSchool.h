#pragma once

#include "TestSupport.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace corvex::test {

/// What a run of the command line wrote and returned.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

/// Runs the command line in this process.
CliRun runCli(const QStringList& args);

/// The demo school scheduled as the main window's buttons do it, checked,
/// with its teacher timetables built and counted: made once per test
/// program, each test gets a copy of its own.
class ScheduledSchool
{
public:
    ScheduledSchool();

    const QString& path() const { return m_path; }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    std::unique_ptr<Database> open() const;

    /// A cell of 课表: class c, period p, day d.
    QString cell(int c, int p, int d) const;

private:
    QTemporaryDir m_dir;
    QString m_path;
};

/// poppler's tools, when installed: pages of a PDF, its page size in
/// points ("595 x 842"), and the text of one page (from 1) or of all.
bool havePoppler();
int pdfPages(const QString& pdf);
QString pdfPageSize(const QString& pdf);
QString pdfText(const QString& pdf, int page = 0);

} // namespace corvex::test
