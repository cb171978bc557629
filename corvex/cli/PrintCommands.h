#pragma once

namespace corvex {

class CliRunner;
struct Invocation;

// The printouts of the command line. They paint, so they need Qt's GUI
// module and the libraries below it, which every other command can do
// without: the program that runs the other commands alone (corvex-cli)
// has them absent and hands a command line with a printout over to the
// program with everything (corvex-cli-paint) before it runs anything.

/// "print-class 文件.pdf [--per-page N]"
void runPrintClasses(CliRunner& r, const Invocation& inv);
/// "print-teachers 文件.pdf [--per-page N]"
void runPrintTeachers(CliRunner& r, const Invocation& inv);
/// "print-master 文件.pdf"
void runPrintMaster(CliRunner& r, const Invocation& inv);

} // namespace corvex
