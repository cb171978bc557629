#pragma once

#include <QString>

namespace qvp {

/// The folder of the running program, with a trailing "/": the library's own
/// scheme file and its settings live beside the host program.
QString ProgramFolder();

/// `parameter/printcfg.ini` under a program folder.
QString PrintConfigPath(const QString& programFolder);

/// The module's default scheme: key `defaultway` of the section named by the
/// module; empty when there is none.
QString ReadDefaultWay(const QString& programFolder, const QString& module);

/// Records the module's default scheme, creating the folder and the file when
/// missing and keeping every other line of the file. Returns an empty text on
/// success, else the reason.
QString WriteDefaultWay(const QString& programFolder, const QString& module,
                        const QString& scheme);

} // namespace qvp
