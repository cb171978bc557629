/*
 * Implements the three PDF printout commands. Each builds a TimetablePrintout from the session's
 * sheets and passes it to print. print refuses an empty printout with a message specific to the
 * command, writes the PDF, and reports the title, page count and file. The class and teacher
 * printouts take --per-page with the same 1 to 255 bounds as the exports.
 */
#include "PrintCommands.h"

#include "CliRunner.h"
#include "texts/CliTexts.h"
#include "texts/ViewTexts.h"

#include "render/TimetablePrintout.h"
#include "render/TimetableSheets.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Any count of timetables a page a school can fill is accepted, as for
// the exports.
constexpr int kDefaultPerPage = 3;
constexpr int kMaxPerPage = 255;

int perPage(const Invocation& inv)
{
    const int n = inv.intOption(u"--per-page"_s, kDefaultPerPage);
    if (n < 1 || n > kMaxPerPage)
        throw CommandFailed{texts::perPageRange.arg(kMaxPerPage).arg(n)};
    return n;
}

void print(CliRunner& r, const TimetablePrintout& printout, const QString& file,
           const QString& nothing)
{
    // An empty printout fails with the caller's message before any file is written.
    if (printout.isEmpty())
        throw CommandFailed{nothing};
    int pages = 0;
    QString why;
    if (!writePdf(printout, file, &pages, &why))
        throw CommandFailed{texts::fileNotWritten.arg(file, why)};
    // pages is filled in by writePdf and is used only after that call succeeds.
    r.out() << texts::printedPdf.arg(printout.title()).arg(pages).arg(file) << Qt::endl;
}

} // namespace

void runPrintClasses(CliRunner& r, const Invocation& inv)
{
    const int n = perPage(inv);
    Session& s = r.session();
    print(r, TimetablePrintout::classes(classTimetableSheets(s.db(), s.params()), n),
          inv.args.value(0), texts::printNoClasses);
}

void runPrintTeachers(CliRunner& r, const Invocation& inv)
{
    const int n = perPage(inv);
    Session& s = r.session();
    // As for the teacher export, this state stops the printout before any sheets are built.
    if (variantInteger(readSetting(s.db(), Setting::TeacherTimetableState)) == 2)
        throw CommandFailed{texts::teacherTimetablesStaleForPrinting};
    print(r, TimetablePrintout::teachers(teacherTimetableSheets(s.db(), s.params()), n),
          inv.args.value(0), texts::printNoTeachers);
}

void runPrintMaster(CliRunner& r, const Invocation& inv)
{
    Session& s = r.session();
    // The master printout uses the no-classes message when it has nothing to print.
    print(r, TimetablePrintout::master(masterTimetableSheet(s.db(), s.params())), inv.args.value(0),
          texts::printNoClasses);
}

} // namespace corvex
