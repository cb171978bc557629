#pragma once

#include "cli/CommandLine.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace corvex::test {

/// One invocation of the command line, run in this process.
struct CliRun {
    int status = 0;
    QString out;
    QString err;
};

inline CliRun runCli(const QStringList& args,
                     const QString& programFolder = QStringLiteral("/nonexistent/"))
{
    CliRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.status = runCommandLine(args, out, err, programFolder);
    out.flush();
    err.flush();
    return r;
}

/// The same on one database: `--db FILE` before the commands.
inline CliRun runCli(const QString& db, const QStringList& commands)
{
    return runCli(QStringList{QStringLiteral("--db"), db} + commands);
}

} // namespace corvex::test
