/*
 * Builds a printout of the class, teacher or master timetables from the session's database and
 * parameters, and shows it in a print preview dialog. Each public function picks its sheets and
 * kind of printout, then hands them to one shared preview routine with its own message for an
 * empty printout.
 */
#include "TimetablePrinting.h"

#include "texts/AppTexts.h"
#include "texts/ViewTexts.h"

#include "render/TimetablePrintout.h"
#include "render/TimetableSheets.h"
#include "store/Session.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace corvex {

namespace {

void preview(Session& session, const TimetablePrintout& printout, const QString& nothingToPrint,
             QWidget* parent)
{
    // An empty printout only gets an info box and never opens the dialog.
    if (printout.isEmpty()) {
        session.prompter().info(texts::timetablePromptTitle, nothingToPrint);
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageLayout(printout.defaultPageLayout());
    printer.setDocName(printout.title());
    printer.setCreator(texts::programName);
    // The printer and the dialog are locals, and the paint lambda holds the printout by reference;
    // this works because exec blocks until the dialog closes.
    QPrintPreviewDialog dialog(&printer, parent);
    dialog.setObjectName(QStringLiteral("PrintPreview"));
    dialog.setWindowTitle(texts::printPreviewTitle.arg(printout.title()));
    // Every paint follows the printer's page as the user has set it up.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&printout](QPrinter* target) { printout.print(*target); });
    dialog.resize(900, 760);
    dialog.exec();
}

} // namespace

void previewClassTimetables(Session& session, int perPage, QWidget* parent)
{
    preview(
        session,
        TimetablePrintout::classes(classTimetableSheets(session.db(), session.params()), perPage),
        texts::printNoClasses, parent);
}

void previewTeacherTimetables(Session& session, int perPage, QWidget* parent)
{
    preview(session,
            TimetablePrintout::teachers(teacherTimetableSheets(session.db(), session.params()),
                                        perPage),
            texts::printNoTeachers, parent);
}

void previewMasterTimetable(Session& session, QWidget* parent)
{
    // The master timetable uses the classes' message when there is nothing to print, since it is
    // built from the class sheets.
    preview(session,
            TimetablePrintout::master(masterTimetableSheet(session.db(), session.params())),
            texts::printNoClasses, parent);
}

} // namespace corvex
