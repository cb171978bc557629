#include "print/PdfExport.h"

#include "common/Texts.h"

#include "model/TprintScene.h"
#include "print/PdfFonts.h"
#include "render/PrintPages.h"
#include "render/RenderContext.h"
#include "render/TextDrawing.h"

#include <QIODevice>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace qvp {

namespace {

// Where the PDF writer's bytes go: straight on to the file while the pages
// are written, and into memory from the moment the last page is drawn, so
// that the end of the file (the fonts, the cross-reference table) can be
// corrected before it is written. A long report never lies in memory whole.
class PdfSink : public QIODevice
{
public:
    explicit PdfSink(QIODevice& file) : m_file(file)
    {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    // Keeps everything written from now on.
    void KeepTheRest()
    {
        m_keeping = true;
        m_base = m_written;
    }
    qint64 Base() const { return m_base; }
    const QByteArray& Kept() const { return m_kept; }
    bool Failed() const { return m_failed; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override
    {
        if (m_keeping) {
            m_kept.append(data, size);
            return size;
        }
        if (m_failed || m_file.write(data, size) != size) {
            m_failed = true;
            return -1;
        }
        m_written += size;
        return size;
    }

private:
    QIODevice& m_file;
    bool m_keeping = false;
    bool m_failed = false;
    qint64 m_written = 0;
    qint64 m_base = 0;
    QByteArray m_kept;
};

} // namespace

Result<int> RenderToPdf(TprintScene& scene, RenderContext& context, const QString& path)
{
    if (!(scene.PageWidth() > 0) || !(scene.PageHeight() > 0))
        return Failure{kPaperSizeInvalid};
    InstallFontSubstitutions();
    // The pages go to a scratch file beside the target, which replaces it
    // only when complete: a failure halfway leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return Failure{kFileNotWritten,
                       path + QStringLiteral("（") + file.errorString() + QStringLiteral("）")};
    auto notWritten = [&file, &path] {
        return Failure{kFileNotWritten,
                       path + QStringLiteral("（") + file.errorString() + QStringLiteral("）")};
    };
    PdfSink sink(file);
    QPdfWriter writer(&sink);
    writer.setCreator(QStringLiteral("qvPrintcrt"));
    writer.setTitle(scene.SchemeName());
    writer.setResolution(600);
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
        // The last page and the fonts come with the end.
        sink.KeepTheRest();
        if (!painter.end())
            return Failure{kFileNotWritten, path};
    }
    if (sink.Failed())
        return notWritten();
    const QByteArray tail = PolishPdfTail(sink.Kept(), sink.Base());
    if (file.write(tail) != tail.size() || !file.commit())
        return notWritten();
    return static_cast<int>(printed.pages.size());
}

} // namespace qvp
