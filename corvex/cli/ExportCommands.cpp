#include "CliRunner.h"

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

int perPage(const Invocation& inv)
{
    const int n = inv.intOption(u"--per-page"_s, kDefaultPerPage);
    if (n < 1 || n > kMaxPerPage)
        throw CommandFailed{
            u"选项 --per-page 的值必须在 1 到 %1 之间：%2"_s.arg(kMaxPerPage).arg(n)};
    return n;
}

void finish(CliRunner& r, bool written, const QString& file, const QString& detail,
            const QString& what)
{
    if (!written)
        throw CommandFailed{u"未能写出文件 %1：%2"_s.arg(file, detail)};
    r.out() << u"已导出%1：%2"_s.arg(what, file) << Qt::endl;
}

void runExportClass(CliRunner& r, const Invocation& inv)
{
    const int n = perPage(inv);
    const QString& file = inv.args.value(0);
    QString detail;
    const bool ok = ExportClassTimetable(r.session(), file, n, inv.has(u"--subject-only"_s), &detail);
    finish(r, ok, file, detail, u"班级课表"_s);
}

void runExportMaster(CliRunner& r, const Invocation& inv)
{
    const QString& file = inv.args.value(0);
    QString detail;
    const bool ok = ExportMasterTimetable(r.session(), file, &detail);
    finish(r, ok, file, detail, u"总课表"_s);
}

void runExportTeachers(CliRunner& r, const Invocation& inv)
{
    const int n = perPage(inv);
    Session& s = r.session();
    // The window keeps "确 定" disabled while supplementary scheduling has
    // left the teacher timetables behind the class timetable.
    if (variantInteger(ReadSetting(s.db(), Setting::TeacherTimetableState)) == 2)
        throw CommandFailed{u"补排课之后老师课表已过期，请先重新生成老师课表再导出"_s};
    const QString& file = inv.args.value(0);
    QString detail;
    const bool ok = ExportTeacherTimetables(s, file, n, &detail);
    finish(r, ok, file, detail, u"老师课表"_s);
}

} // namespace

void AddExportCommands(std::vector<CommandSpec>& list)
{
    list.push_back({u"export-class"_s, 1, {u"--subject-only"_s}, {u"--per-page"_s}, runExportClass,
                    u"export-class 文件 [--per-page N] [--subject-only]\n"
                    u"                 把班级课表导出为 .xlsx，每页 N 个班（默认 3）；\n"
                    u"                 --subject-only：只显示科目"_s});
    list.push_back({u"export-master"_s, 1, {}, {}, runExportMaster,
                    u"export-master 文件\n"
                    u"                 把总课表导出为 .xlsx"_s});
    list.push_back({u"export-teachers"_s, 1, {}, {u"--per-page"_s}, runExportTeachers,
                    u"export-teachers 文件 [--per-page N]\n"
                    u"                 把老师课表导出为 .xlsx，每页 N 个老师（默认 3）"_s});
}

} // namespace corvex
