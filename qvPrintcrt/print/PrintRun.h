#pragma once

#include "common/Outcome.h"
#include "render/PrintPages.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace qvp {

class TprintScene;
struct RenderContext;

/// One print run: on which printer, which pages, how many copies.
struct PrintJob {
    /// A printer of the system; empty or not installed: the current printer.
    QString printerName;
    PrintRange range;
    int copies = 1;
    /// When set, the pages go into this PDF file instead of a printer; the
    /// paper forms are then the standard sizes.
    QString outputFile;
    /// Called before every page but the first (the window repaints meanwhile).
    std::function<void()> betweenPages;
};

/// The printers of the system, by name.
QStringList PrinterNames();

/// The printer a run given no printer uses: the last one chosen for a run in
/// this process while it is installed, else the system's default printer;
/// empty when there is none.
QString CurrentPrinterName();

/// Prints a report. The printer named in the job becomes the current printer
/// when it is installed; the paper is the first of the printer's forms with
/// the scheme's size in whole millimetres, or a custom size; the pages are
/// drawn from the printable area's top-left corner at the job's scale.
/// Fails with "There is no default printer currently selected" when no
/// printer is given or current, with "无法开始打印" when the printer cannot
/// start, and with "打印失败" when it fails on the way (the document is then
/// ended).
Result<PrintedPages> PrintOnPrinter(TprintScene& scene, RenderContext& context,
                                    const PrintJob& job);

} // namespace qvp
