#pragma once

#include "common/Outcome.h"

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
/// missing and keeping every other line of the file.
Outcome WriteDefaultWay(const QString& programFolder, const QString& module, const QString& scheme);

} // namespace qvp
