/*
 * Reads the first worksheet of an .xlsx package back into an XlsxSheet. ReadXlsxSheet opens the
 * zip with minizip, reads the workbook, first worksheet, shared strings and styles parts whole
 * into memory, and closes the archive before any parsing. Shared strings and cellXfs number
 * formats become lists, indexed by a cell's t="s" value and by its s attribute. Each cell
 * reference is split into a row and column from 0, which key the sheet's nested row map. Failures
 * are reported through the sheet's error text, not thrown.
 */
#include "XlsxReadback.h"

#include <QFile>
#include <QXmlStreamReader>

#include <unzip.h>

#include <optional>

namespace qvp {

namespace {

// One part of the package, or nothing when it is not there.
std::optional<QByteArray> ReadPart(unzFile zip, const char* name)
{
    // The last argument asks for a case-sensitive name match; a part that is missing or won't open
    // gives nullopt, so shared strings and styles may be absent.
    if (unzLocateFile(zip, name, 1) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
        return std::nullopt;
    QByteArray data;
    char buffer[16384];
    int n = 0;
    while ((n = unzReadCurrentFile(zip, buffer, sizeof buffer)) > 0)
        data.append(buffer, n);
    // unzReadCurrentFile returns 0 at the end of the part and a negative code on failure, so only
    // a loop that ends at 0 counts as a full read.
    const bool complete = n == 0;
    if (unzCloseCurrentFile(zip) != UNZ_OK || !complete)
        return std::nullopt;
    return data;
}

// The shared strings in order; a rich text's runs joined.
QStringList SharedStrings(const QByteArray& xml)
{
    QStringList strings;
    QString text;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        // Appending every <t> between <si> and </si> joins the runs of a rich text into one
        // string.
        if (reader.isStartElement() && reader.name() == QLatin1String("si"))
            text.clear();
        else if (reader.isStartElement() && reader.name() == QLatin1String("t"))
            text += reader.readElementText();
        else if (reader.isEndElement() && reader.name() == QLatin1String("si"))
            strings << text;
    }
    return strings;
}

// The number format of every cell style, by the style's index.
QStringList StyleFormats(const QByteArray& xml)
{
    // The built-in formats a writer refers to by number.
    std::map<int, QString> codes = {{0, QString()},
                                    {1, QStringLiteral("0")},
                                    {2, QStringLiteral("0.00")},
                                    {3, QStringLiteral("#,##0")},
                                    {4, QStringLiteral("#,##0.00")}};
    QStringList formats;
    // Only xf elements under cellXfs are the styles a cell's s attribute indexes, so this flag
    // keeps xf elements elsewhere out of the list.
    bool inCellXfs = false;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto a = reader.attributes();
            // An xf with numFmtId 2 gets "0.00"; one with 164, after <numFmt numFmtId="164"
            // formatCode="0.0%"/>, gets "0.0%"; an id never defined gets "" from operator[], the
            // general format.
            if (reader.name() == QLatin1String("numFmt"))
                codes[a.value(QLatin1String("numFmtId")).toInt()] =
                    a.value(QLatin1String("formatCode")).toString();
            else if (reader.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (inCellXfs && reader.name() == QLatin1String("xf"))
                formats << codes[a.value(QLatin1String("numFmtId")).toInt()];
        } else if (reader.isEndElement() && reader.name() == QLatin1String("cellXfs")) {
            inCellXfs = false;
        }
    }
    return formats;
}

// "AB12" as row 11, column 27 (from 0).
bool ParseReference(const QString& reference, int& row, int& column)
{
    column = 0;
    qsizetype i = 0;
    // For "AB12": A gives 1, then B gives 1*26+2 = 28, and the later decrement makes 27. Only
    // uppercase letters count, so with no letters i stays 0 and the reference fails.
    for (; i < reference.size() && reference.at(i).isUpper(); ++i)
        column = column * 26 + (reference.at(i).unicode() - 'A' + 1);
    bool ok = false;
    row = reference.mid(i).toInt(&ok) - 1;
    // Letters count from A = 1, so the column is lowered once here to start from 0.
    --column;
    return ok && i > 0 && row >= 0;
}

} // namespace

QStringList XlsxSheet::RowTexts(int row) const
{
    QStringList texts;
    const auto at = rows.find(row);
    if (at == rows.end())
        return texts;
    for (const auto& [column, cell] : at->second) {
        // The map iterates columns in ascending order, so padding keeps the position equal to the
        // column: cells at columns 0 and 3 give ["a", "", "", "d"].
        while (texts.size() < column)
            texts << QString();
        texts << cell.text;
    }
    return texts;
}

const XlsxCell* XlsxSheet::Cell(int row, int column) const
{
    const auto r = rows.find(row);
    if (r == rows.end())
        return nullptr;
    const auto c = r->second.find(column);
    return c == r->second.end() ? nullptr : &c->second;
}

XlsxSheet ReadXlsxSheet(const QString& path)
{
    XlsxSheet sheet;
    // encodeName turns the path into the local 8-bit encoding that minizip's char path expects.
    unzFile zip = unzOpen64(QFile::encodeName(path).constData());
    if (!zip) {
        sheet.error = QStringLiteral("not a zip package");
        return sheet;
    }
    const std::optional<QByteArray> workbook = ReadPart(zip, "xl/workbook.xml");
    const std::optional<QByteArray> worksheet = ReadPart(zip, "xl/worksheets/sheet1.xml");
    const std::optional<QByteArray> strings = ReadPart(zip, "xl/sharedStrings.xml");
    const std::optional<QByteArray> styles = ReadPart(zip, "xl/styles.xml");
    unzClose(zip);
    if (!workbook || !worksheet) {
        sheet.error = QStringLiteral("no workbook or no first worksheet");
        return sheet;
    }
    const QStringList shared = strings ? SharedStrings(*strings) : QStringList();
    const QStringList formats = styles ? StyleFormats(*styles) : QStringList();

    QXmlStreamReader names(*workbook);
    // Stops at the first <sheet> element, so the name is that of the first sheet the workbook
    // lists.
    while (!names.atEnd() && sheet.name.isEmpty())
        if (names.readNext() == QXmlStreamReader::StartElement &&
            names.name() == QLatin1String("sheet"))
            sheet.name = names.attributes().value(QLatin1String("name")).toString();

    QXmlStreamReader reader(*worksheet);
    while (!reader.atEnd()) {
        reader.readNext();
        if (!reader.isStartElement())
            continue;
        const auto a = reader.attributes();
        if (reader.name() == QLatin1String("brk")) {
            sheet.pageBreaks.push_back(a.value(QLatin1String("id")).toInt());
            continue;
        }
        if (reader.name() != QLatin1String("c"))
            continue;
        int row = 0;
        int column = 0;
        // One bad reference aborts the read, returning the cells gathered so far with the error
        // set.
        if (!ParseReference(a.value(QLatin1String("r")).toString(), row, column)) {
            sheet.error = QStringLiteral("a cell without a reference");
            return sheet;
        }
        const QString type = a.value(QLatin1String("t")).toString();
        const int style = a.value(QLatin1String("s")).toInt();
        XlsxCell cell;
        // A cell with no t attribute is a number by default.
        cell.number = type.isEmpty() || type == QLatin1String("n");
        // A missing s reads as 0, the first cellXfs entry.
        cell.format = style < formats.size() ? formats.at(style) : QString();
        // The value: <v> or, for an inline string, <is><t>.
        while (!reader.atEnd() && !(reader.isEndElement() && reader.name() == QLatin1String("c"))) {
            reader.readNext();
            if (reader.isStartElement() &&
                (reader.name() == QLatin1String("v") || reader.name() == QLatin1String("t")))
                cell.text = reader.readElementText();
        }
        if (type == QLatin1String("s")) {
            const int index = cell.text.toInt();
            // An index outside the shared strings gives an empty text.
            cell.text = index >= 0 && index < shared.size() ? shared.at(index) : QString();
        }
        // A text that isn't a number gives 0.
        if (cell.number)
            cell.value = cell.text.toDouble();
        sheet.rows[row][column] = cell;
    }
    // A malformed worksheet keeps the cells read before the error.
    if (reader.hasError())
        sheet.error = reader.errorString();
    return sheet;
}

} // namespace qvp
