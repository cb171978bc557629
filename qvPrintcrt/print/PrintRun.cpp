#include "print/PrintRun.h"

#include "common/Texts.h"

#include "model/TprintScene.h"
#include "render/TextDrawing.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace qvp {

Outcome PrintOnPrinter(TprintScene& scene, RenderContext& context, const QString& printerName,
                       const PrintRange& range, int copies)
{
    QPrinterInfo info = QPrinterInfo::printerInfo(printerName);
    if (printerName.isEmpty() || info.isNull())
        info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return Failure{QStringLiteral("There is no default printer currently selected")};
    if (!(scene.PageWidth() > 0) || !(scene.PageHeight() > 0))
        return Failure{kPaperSizeInvalid};
    InstallFontSubstitutions();

    QPrinter printer(info, QPrinter::HighResolution);
    printer.setDocName(scene.SchemeName());
    printer.setCopyCount(std::max(copies, 1));
    // The paper is the scheme's size, in portrait; a standard size is matched
    // by the page-size lookup, any other becomes a custom size.
    printer.setPageSize(
        QPageSize(QSizeF(scene.PageWidth(), scene.PageHeight()), QPageSize::Millimeter));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return Failure{kPrintNotStarted, info.printerName()};
    const QRect pageRect(0, 0, printer.width(), printer.height());
    PrintPages(
        scene, context, painter, pageRect, [&printer] { return printer.newPage(); }, range);
    painter.end();
    return {};
}

} // namespace qvp
