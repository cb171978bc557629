/*
 * Registers three commands that write timetables to .xlsx files: the class timetables, the master
 * timetable and the teacher timetables. Each run reads its file argument and calls the export
 * function on the runner's session, passing a detail string that receives the reason for a
 * failure. finish then turns a false result into CommandFailed or prints a confirmation. The class
 * and teacher exports share perPage for the --per-page option.
 */
#include "CliRunner.h"
#include "texts/CliTexts.h"

#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "views/ClassTimetableExport.h"
#include "views/TeacherTimetableExport.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The window offers 1 to 6 blocks a page and starts at 3; any count a
// school can fill is accepted here.
constexpr int kDefaultPerPage = 3;
constexpr int kMaxPerPage = 255;

// Without --per-page the count is 3; a value such as 0 or 256 is refused with a message giving the
// 255 limit and the value that was given.
int perPage(const Invocation& inv)
{
    const int n = inv.intOption(u"--per-page"_s, kDefaultPerPage);
    if (n < 1 || n > kMaxPerPage)
        throw CommandFailed{texts::perPageRange.arg(kMaxPerPage).arg(n)};
    return n;
}

// detail is shown only when writing failed; on success, what names the kind of timetable in the
// confirmation.
void finish(CliRunner& r, bool written, const QString& file, const QString& detail,
            const QString& what)
{
    if (!written)
        throw CommandFailed{texts::fileNotWritten.arg(file, detail)};
    r.out() << texts::exported.arg(what, file) << Qt::endl;
}

void runExportClass(CliRunner& r, const Invocation& inv)
{
    const int n = perPage(inv);
    const QString& file = inv.args.value(0);
    QString detail;
    // --subject-only is a flag, so only its presence matters.
    const bool ok =
        exportClassTimetable(r.session(), file, n, inv.has(u"--subject-only"_s), &detail);
    finish(r, ok, file, detail, texts::exportedClasses);
}

void runExportMaster(CliRunner& r, const Invocation& inv)
{
    const QString& file = inv.args.value(0);
    QString detail;
    const bool ok = exportMasterTimetable(r.session(), file, &detail);
    finish(r, ok, file, detail, texts::exportedMaster);
}

void runExportTeachers(CliRunner& r, const Invocation& inv)
{
    const int n = perPage(inv);
    // The session is opened before the state check, because the setting is read from its database.
    Session& s = r.session();
    // The window keeps "确 定" disabled while supplementary scheduling has
    // left the teacher timetables behind the class timetable.
    if (variantInteger(readSetting(s.db(), Setting::TeacherTimetableState)) == 2)
        throw CommandFailed{texts::teacherTimetablesStale};
    const QString& file = inv.args.value(0);
    QString detail;
    // Reached only when the state check passed; the per-page count was validated before the
    // session opened.
    const bool ok = exportTeacherTimetables(s, file, n, &detail);
    finish(r, ok, file, detail, texts::exportedTeachers);
}

} // namespace

void addExportCommands(std::vector<CommandSpec>& list)
{
    list.push_back({.name = u"export-class"_s,
                    .positional = 1,
                    .flags = {u"--subject-only"_s},
                    .valueOptions = {u"--per-page"_s},
                    .run = runExportClass,
                    .usage = u"export-class 文件 [--per-page N] [--subject-only]\n"
                             u"                 把班级课表导出为 .xlsx，每页 N 个班（默认 3）；\n"
                             u"                 --subject-only：只显示科目"_s});
    list.push_back({.name = u"export-master"_s,
                    .positional = 1,
                    .run = runExportMaster,
                    .usage = u"export-master 文件\n"
                             u"                 把总课表导出为 .xlsx"_s});
    list.push_back({.name = u"export-teachers"_s,
                    .positional = 1,
                    .valueOptions = {u"--per-page"_s},
                    .run = runExportTeachers,
                    .usage =
                        u"export-teachers 文件 [--per-page N]\n"
                        u"                 把老师课表导出为 .xlsx，每页 N 个老师（默认 3）"_s});
}

} // namespace corvex
