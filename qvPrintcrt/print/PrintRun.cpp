/*
 * Prints a report scene either on a system printer or into a PDF file, and remembers the printer
 * each printer run used so that later runs with no printer named go back to it while it stays
 * installed. PrintOnPrinter first settles the printer and checks the scene's page size, then picks
 * a paper form: from the printer's supported sizes, or from the standard forms for a file. It sets
 * up a high-resolution QPrinter and leaves the drawing to PrintPages, with a callback that moves
 * to the next page. A PDF output is rewritten by PolishPdfFile only after the painter has ended.
 */
#include "print/PrintRun.h"

#include "common/Texts.h"

#include "model/TprintScene.h"
#include "print/PaperForms.h"
#include "print/PdfFonts.h"
#include "render/TextDrawing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace qvp {

namespace {

// The printer the last run was given, for the runs after it.
QString& ChosenPrinter()
{
    // Shared by every run in the process; it stays empty until a run on a printer sets it.
    static QString name;
    return name;
}

} // namespace

QStringList PrinterNames()
{
    return QPrinterInfo::availablePrinterNames();
}

QString CurrentPrinterName()
{
    const QString& chosen = ChosenPrinter();
    // A remembered printer that has since been removed is skipped, so the result falls back to the
    // system default, which may be empty.
    if (!chosen.isEmpty() && !QPrinterInfo::printerInfo(chosen).isNull())
        return chosen;
    return QPrinterInfo::defaultPrinterName();
}

Result<PrintedPages> PrintOnPrinter(TprintScene& scene, RenderContext& context, const PrintJob& job)
{
    // A file run never looks up a printer and never changes the remembered one.
    const bool toFile = !job.outputFile.isEmpty();
    QPrinterInfo info;
    if (!toFile) {
        if (!job.printerName.isEmpty())
            info = QPrinterInfo::printerInfo(job.printerName);
        if (info.isNull())
            info = QPrinterInfo::printerInfo(CurrentPrinterName());
        if (info.isNull())
            return Failure{kNoDefaultPrinter};
        ChosenPrinter() = info.printerName();
    }
    // The comparisons are negated so that a NaN size fails as well as zero or a negative one.
    if (!(scene.PageWidth() > 0) || !(scene.PageHeight() > 0))
        return Failure{kPaperSizeInvalid};
    InstallFontSubstitutions();

    QPrinter printer(QPrinter::HighResolution);
    const PaperChoice paper =
        MatchPaperForm(toFile ? StandardPaperForms() : info.supportedPageSizes(),
                       scene.SheetWidth(), scene.SheetHeight());
    if (toFile) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(job.outputFile);
        // A file has no unprintable edge.
        printer.setPageLayout(QPageLayout(paper.form, paper.orientation, QMarginsF()));
    } else {
        printer.setPrinterName(info.printerName());
        printer.setPageSize(paper.form);
        printer.setPageOrientation(paper.orientation);
    }
    printer.setDocName(scene.SchemeName());
    // A copy count of zero or below still prints once.
    printer.setCopyCount(std::max(job.copies, 1));

    const QString where = toFile ? job.outputFile : info.printerName();
    QPainter painter;
    if (!painter.begin(&printer))
        return Failure{kPrintNotStarted, where};
    // The printer's origin is the printable area's top-left corner.
    const QRect pageRect(0, 0, printer.width(), printer.height());
    const PrintedPages printed = PrintPages(
        scene, context, painter, pageRect,
        [&] {
            if (job.betweenPages)
                job.betweenPages();
            // This runs only before the second page and every page after it, so betweenPages never
            // runs before the first page; newPage's result tells PrintPages whether to go on.
            return printer.newPage();
        },
        job.range);
    // The painter is ended even for an interrupted run, so the document is closed before the
    // failure is reported.
    const bool ended = painter.end();
    if (printed.interrupted || !ended || printer.printerState() == QPrinter::Error)
        return Failure{kPrintFailed, where};
    // Polishing needs the finished file, so it runs only after end() and only when printing
    // succeeded.
    if (toFile && !PolishPdfFile(job.outputFile))
        return Failure{kPrintFailed, where};
    return printed;
}

} // namespace qvp
