/*
 * Runs the poppler command-line tools on a PDF file and turns their output into a page count and
 * size, the text of each page, or a rendered image. Every reader goes through Run, which hands
 * back empty text on any failure, so a failed tool shows up as PdfInfo's defaults, an empty list
 * or a null image.
 */
#include "PdfReadback.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace qvp {

namespace {

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that runs past 60 seconds, crashes or exits non-zero gives empty output, the same as
    // one that prints nothing.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

bool HavePdfTools()
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return false;
    return true;
}

PdfInfo ReadPdfInfo(const QString& pdf)
{
    PdfInfo info;
    const QString out = Run(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression size(QStringLiteral("^Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    for (const QString& line : out.split(QLatin1Char('\n'))) {
        // With empty output neither branch matches, so pages stays -1 and pageSize stays empty.
        if (line.startsWith(QLatin1String("Pages:")))
            info.pages = line.mid(6).trimmed().toInt();
        if (const QRegularExpressionMatch m = size.match(line); m.hasMatch())
            info.pageSize = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
    }
    return info;
}

QStringList ReadPdfPageTexts(const QString& pdf)
{
    // Empty output splits into one blank entry, and the trailing-blank check removes it, so the
    // result is an empty list.
    QStringList pages =
        Run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    // pdftotext ends the last page with a form feed too.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QImage RasterPdfPage(const QString& pdf, int page, int dpi)
{
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("page"));
    // With -singlefile, pdftoppm writes base plus .png with no page-number suffix. The image is
    // loaded before the temporary folder is removed on return.
    Run(QStringLiteral("pdftoppm"),
        {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"),
         QString::number(page), QStringLiteral("-l"), QString::number(page),
         QStringLiteral("-singlefile"), pdf, base});
    return QImage(base + QStringLiteral(".png"));
}

} // namespace qvp
