/*
 * Test helpers that build zip packages by hand, read and write whole files, and read layout facts
 * back out of a saved .xlsx. inspectXlsx reads two members of the archive. From the styles part it
 * builds a table of border definitions and a map from each cell format to its border. It then
 * walks the first worksheet, follows each cell's style index through that map to record its
 * borders, and collects the row breaks. Problems opening or reading the archive are returned in
 * XlsxLayout.error, while writeZip and writeFileBytes throw std::runtime_error.
 */
#include "SheetTestSupport.h"

#include "spreadsheet/CellReference.h"
#include "spreadsheet/ZipArchive.h"

#include <QFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <stdexcept>

namespace corvex::test {

using namespace Qt::StringLiterals;

// Members are opened, written and closed one at a time in the order given. On any failure the
// archive is closed before the exception is thrown. With stored set, method 0 and level 0 are
// passed; otherwise deflate at level 6 is used. Each member's size is cast to unsigned for the
// write call.
void writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& members,
              bool stored)
{
    // APPEND_STATUS_CREATE makes a new archive at path, and QFile::encodeName turns the path into
    // the local byte form that minizip takes.
    zipFile zf = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    if (!zf)
        throw std::runtime_error("cannot create zip");
    for (const auto& [name, data] : members) {
        // A zero-filled info leaves each member's timestamp and attributes at zero.
        zip_fileinfo info{};
        const QByteArray n = name.toUtf8();
        if (zipOpenNewFileInZip64(zf, n.constData(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  stored ? 0 : Z_DEFLATED, stored ? 0 : 6, 0) != ZIP_OK ||
            zipWriteInFileInZip(zf, data.constData(), static_cast<unsigned>(data.size())) !=
                ZIP_OK ||
            zipCloseFileInZip(zf) != ZIP_OK) {
            zipClose(zf, nullptr);
            throw std::runtime_error("cannot write zip member");
        }
    }
    zipClose(zf, nullptr);
}

namespace {

// Any style other than the four named, including an absent attribute, counts as no border.
BorderWeight weightOf(QStringView style)
{
    if (style == u"hair")
        return BorderWeight::Hairline;
    if (style == u"thin")
        return BorderWeight::Thin;
    if (style == u"medium")
        return BorderWeight::Medium;
    if (style == u"thick")
        return BorderWeight::Thick;
    return BorderWeight::None;
}

} // namespace

XlsxLayout inspectXlsx(const QString& path)
{
    XlsxLayout layout;
    ZipArchive zip;
    QString error;
    // A failed open returns with ok still false and the archive's message in error.
    if (!zip.open(path, &error)) {
        layout.error = error;
        return layout;
    }
    const auto styles = zip.read(u"xl/styles.xml"_s, 1 << 24, &error);
    const auto sheet = zip.read(u"xl/worksheets/sheet1.xml"_s, 1 << 26, &error);
    // Both parts must be present; if either read fails, the function returns early with ok false.
    if (!styles || !sheet) {
        layout.error = error;
        return layout;
    }

    // borderList gets one entry per <border> element in document order, so its index is the
    // borderId that xf entries name. xfBorder gets one borderId per <xf> inside <cellXfs>, so its
    // index is the value of a cell's s attribute.
    std::vector<CellBorders> borderList;
    std::vector<int> xfBorder;
    {
        QXmlStreamReader x(*styles);
        bool inCellXfs = false;
        while (!x.atEnd()) {
            x.readNext();
            if (x.isStartElement()) {
                if (x.name() == u"border") {
                    borderList.emplace_back();
                } else if (x.name() == u"left" || x.name() == u"right" || x.name() == u"top" ||
                           x.name() == u"bottom") {
                    // Edge elements are assigned to the most recently opened <border>.
                    const BorderWeight w = weightOf(x.attributes().value(u"style"_s));
                    CellBorders& b = borderList.back();
                    (x.name() == u"left"    ? b.left
                     : x.name() == u"right" ? b.right
                     : x.name() == u"top"   ? b.top
                                            : b.bottom) = w;
                } else if (x.name() == u"cellXfs") {
                    // The flag limits collection to <xf> under <cellXfs>, because <xf> elements
                    // also appear under <cellStyleXfs> and would shift the indexes.
                    inCellXfs = true;
                } else if (inCellXfs && x.name() == u"xf") {
                    // A missing borderId reads as 0.
                    xfBorder.push_back(x.attributes().value(u"borderId"_s).toInt());
                }
            } else if (x.isEndElement() && x.name() == u"cellXfs") {
                inCellXfs = false;
            }
        }
    }

    QXmlStreamReader x(*sheet);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement())
            continue;
        if (x.name() == u"c") {
            const auto pos = parseCellName(x.attributes().value(u"r"_s));
            // A missing s attribute reads as 0.
            const int style = x.attributes().value(u"s"_s).toInt();
            // Style 0 is skipped along with out-of-range indexes, so a cell with the default
            // format never gets an entry. For example, s="3" with four xf entries looks up
            // xfBorder[3].
            if (pos && style > 0 && style < static_cast<int>(xfBorder.size())) {
                const int b = xfBorder[static_cast<size_t>(style)];
                // Borders that report isEmpty are left out, so bordersAt returns a default
                // CellBorders for those cells.
                if (b >= 0 && b < static_cast<int>(borderList.size()) &&
                    !borderList[static_cast<size_t>(b)].isEmpty())
                    layout.borders.insert({pos->row, pos->column},
                                          borderList[static_cast<size_t>(b)]);
            }
        } else if (x.name() == u"brk") {
            // A break with id n lies between rows n and n + 1.
            layout.pageBreaks.push_back(x.attributes().value(u"id"_s).toInt() + 1);
        }
    }
    // ok reflects only the worksheet parse; errors in the styles part are not checked.
    layout.ok = !x.hasError();
    if (x.hasError())
        layout.error = x.errorString();
    return layout;
}

QByteArray readFileBytes(const QString& path)
{
    QFile f(path);
    // A missing or unreadable file yields an empty array, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void writeFileBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    // Truncate drops any earlier contents, and a short write counts as a failure just like a
    // failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write test file");
}

QString sheetDataDir()
{
    // CORVEX_SHEET_TEST_DATA is a macro that the build must define as a string literal.
    return QStringLiteral(CORVEX_SHEET_TEST_DATA);
}

} // namespace corvex::test
