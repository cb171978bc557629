#pragma once

#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

namespace qvp {

/// Whether pdfinfo, pdftotext and pdftoppm (poppler-utils) are installed.
bool HavePdfTools();

/// A PDF file's page count and the size of its first page in points, as
/// pdfinfo reads them; a page count of -1 when the file cannot be read.
struct PdfInfo {
    int pages = -1;
    QSizeF pageSize;
};
PdfInfo ReadPdfInfo(const QString& pdf);

/// The text of every page, as pdftotext reads it (one entry a page).
QStringList ReadPdfPageTexts(const QString& pdf);

/// One page rendered by pdftoppm at `dpi` (a null image on failure).
QImage RasterPdfPage(const QString& pdf, int page, int dpi);

} // namespace qvp
