#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace corvex {

/// The command line: `corvex-cli [--db FILE] [--yes] COMMAND [ARG ...] ...`.
/// Commands run in order in one process, on one session, so they share the
/// run's random generator as the buttons of one program run do. Every
/// message box an operation shows is printed to `out` as
/// "KIND<TAB>TITLE<TAB>TEXT". Returns the exit status: 0 success, 2 usage
/// error (nothing was run), 1 an operation failed (message on `err`).
int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   const QString& programFolder);

/// The usage text.
QString commandLineUsage();

/// Whether one of the commands named in the arguments paints, and so needs
/// a graphical application (QGuiApplication) for its fonts.
bool commandLinePaints(const QStringList& arguments);

} // namespace corvex
