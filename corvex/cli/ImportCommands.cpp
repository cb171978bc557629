/*
 * Registers five import commands that differ only in the ImportKind they pass. importCommand
 * builds each spec around a lambda that captures the kind, and runImport hands the named file to
 * importWorkbook on the session. A result that is not done becomes CommandFailed carrying the
 * importer's message; otherwise a report of what was imported is printed.
 */
#include "CliRunner.h"
#include "texts/CliTexts.h"

#include "entry/Imports.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// Runs one import of the file named on the command line; a refused
/// import stops the command line (its box was printed first).
void runImport(CliRunner& r, const Invocation& inv, ImportKind kind)
{
    const QString& file = inv.args.value(0);
    const ImportResult result = importWorkbook(r.session(), kind, file);
    if (!result.done())
        throw CommandFailed{texts::importRefused.arg(file, result.message)};
    r.out() << texts::imported.arg(importReport(result), file) << Qt::endl;
}

CommandSpec importCommand(const QString& name, ImportKind kind, const QString& usage)
{
    // The kind is captured by value, so each command keeps its own kind after this call returns.
    return {.name = name,
            .positional = 1,
            .run = [kind](CliRunner& r, const Invocation& inv) { runImport(r, inv, kind); },
            .usage = usage};
}

} // namespace

// The imports of workbooks.
void addImportCommands(std::vector<CommandSpec>& list)
{
    // The registration order here is the order these commands appear in the usage text.
    list.push_back(importCommand(
        u"import-subjects"_s, ImportKind::Subjects,
        u"import-subjects 文件\n"
        u"                 采集科目：第1行从第3列起是科目名称，以“结束”结尾（.xlsx、.xls、.csv）"_s));
    list.push_back(importCommand(
        u"import-grades"_s, ImportKind::Grades,
        u"import-grades 文件\n"
        u"                 采集年级：第1列从第2行起是年级，每个空格子多一个班，以“结束”结尾"_s));
    list.push_back(importCommand(
        u"import-hours"_s, ImportKind::WeeklyHours,
        u"import-hours 文件\n"
        u"                 采每周课时：第2个工作表（.csv 即其唯一的表），行是年级，列是科目"_s));
    list.push_back(importCommand(
        u"import-assignments"_s, ImportKind::Assignments,
        u"import-assignments 文件\n"
        u"                 采集任课信息：第1行是科目，第1列年级，第2列班级，格子里是老师"_s));
    list.push_back(
        importCommand(u"import-names"_s, ImportKind::TeacherNames,
                      u"import-names 文件\n"
                      u"                 采集教师姓名：从第2行起，第1列是姓名，第2列是科目"_s));
}

} // namespace corvex
