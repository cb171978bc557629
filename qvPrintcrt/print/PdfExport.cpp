#include "print/PdfExport.h"

#include "common/Texts.h"

#include "model/TprintScene.h"
#include "print/PdfFonts.h"
#include "render/PrintPages.h"
#include "render/RenderContext.h"
#include "render/TextDrawing.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace qvp {

Result<int> RenderToPdf(TprintScene& scene, RenderContext& context, const QString& path)
{
    if (!(scene.PageWidth() > 0) || !(scene.PageHeight() > 0))
        return Failure{kPaperSizeInvalid};
    InstallFontSubstitutions();
    // The pages are written in memory, their fonts corrected, and then go to
    // a scratch file beside the target, which replaces it only when
    // complete: a failure halfway leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{kFileNotWritten,
                       path + QStringLiteral("（") + file.errorString() + QStringLiteral("）")};
    QBuffer written;
    written.open(QIODevice::WriteOnly);
    QPdfWriter writer(&written);
    writer.setCreator(QStringLiteral("qvPrintcrt"));
    writer.setTitle(scene.SchemeName());
    writer.setResolution(600);
    // A page wider than high is a landscape sheet of the portrait size.
    // A sheet of labels holds the page several times.
    const bool landscape = scene.SheetWidth() > scene.SheetHeight();
    const QSizeF portrait = landscape ? QSizeF(scene.SheetHeight(), scene.SheetWidth())
                                      : QSizeF(scene.SheetWidth(), scene.SheetHeight());
    writer.setPageLayout(QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                                     landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    PrintedPages printed;
    {
        QPainter painter;
        if (!painter.begin(&writer))
            return Failure{kFileNotWritten, path};
        const QRect pageRect(0, 0, writer.width(), writer.height());
        printed = PrintPages(scene, context, painter, pageRect,
                             [&writer] { return writer.newPage(); }, {});
        if (!painter.end())
            return Failure{kFileNotWritten, path};
    }
    const QByteArray pdf = PolishPdfFonts(written.data());
    if (file.write(pdf) != pdf.size() || !file.commit())
        return Failure{kFileNotWritten,
                       path + QStringLiteral("（") + file.errorString() + QStringLiteral("）")};
    return static_cast<int>(printed.pages.size());
}

} // namespace qvp
