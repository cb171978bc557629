/*
 * Reads a comma-separated text file into memory as a single worksheet of text cells. open checks
 * the file's size and looks for NUL bytes, decode chooses UTF-8 or GB18030, and parse splits the
 * text into rows of fields once. loadWorksheet later copies the non-empty fields into a
 * SheetContent at 1-based positions.
 */
#include "CsvBook.h"

#include "CellReference.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace corvex {

using namespace Qt::StringLiterals;

std::unique_ptr<CsvBook> CsvBook::open(const QString& path, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = u"cannot open %1: %2"_s.arg(path, file.errorString());
        return nullptr;
    }
    // The size is checked before reading, so an oversize file is never loaded into memory.
    if (file.size() > kMaxContentPartBytes) {
        error = u"text file too large: %1 bytes"_s.arg(file.size());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    // A NUL byte marks the file as binary.
    if (bytes.contains('\0')) {
        error = u"not a text file: %1"_s.arg(path);
        return nullptr;
    }
    std::unique_ptr<CsvBook> book(new CsvBook);
    if (!parse(decode(bytes), book->m_rows, error))
        return nullptr;
    // Example: "week.data.csv" names the book "week.data".
    book->m_name = QFileInfo(path).completeBaseName();
    return book;
}

QString CsvBook::decode(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // Invalid UTF-8 is decoded again as GB18030; when that codec is unavailable, the UTF-8 text
    // with replacement characters is kept.
    if (utf8.hasError()) {
        QStringDecoder gb("GB18030");
        if (gb.isValid())
            text = gb.decode(bytes);
    }
    // A leading byte-order mark is dropped so that it does not join the first field.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

bool CsvBook::parse(const QString& text, std::vector<QStringList>& rows, QString& error)
{
    rows.clear();
    QStringList row;
    QString field;
    bool quoted = false;   // inside a quoted field
    bool lineOpen = false; // the current line has something (a field or a comma)
    int quoteLine = 0;     // where the open quote started, for the message
    int line = 1;
    const auto endField = [&] {
        row << field;
        field.clear();
    };
    // Every line break pushes a row, even an empty one, so entry r of the list is line r+1 of the
    // file and blank lines keep later rows in place.
    const auto endLine = [&] {
        if (lineOpen)
            endField();
        rows.push_back(row);
        row.clear();
        lineOpen = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                // A doubled quote inside a quoted field stands for one literal quote.
                if (i + 1 < text.size() && text[i + 1] == u'"') {
                    field += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n')
                    ++line;
                field += c;
            }
            continue;
        }
        // A quote opens a quoted field only at the start of a field; elsewhere it is kept as text.
        // Text after a closing quote joins the same field, so "ab"c reads as abc.
        if (c == u'"' && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
            lineOpen = true;
        } else if (c == u',') {
            endField();
            // A comma marks the line as open so that a trailing empty field is kept: "a," gives
            // the two fields "a" and "".
            lineOpen = true;
        } else if (c == u'\r' || c == u'\n') {
            // CRLF counts as one line break.
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            ++line;
            endLine();
        } else {
            field += c;
            lineOpen = true;
        }
        // The limit is checked after every character, so a file with too many lines stops early.
        if (rows.size() > static_cast<std::size_t>(kSheetMaxRows)) {
            error = u"more than %1 lines"_s.arg(kSheetMaxRows);
            return false;
        }
    }
    if (quoted) {
        error = u"a quoted field opened on line %1 is not closed"_s.arg(quoteLine);
        return false;
    }
    // A last line without a line break is still stored, and a final line break adds no empty row.
    if (lineOpen)
        endLine();
    return true;
}

bool CsvBook::loadWorksheet(int index, SheetContent& out, QString& error)
{
    if (index != 0) {
        error = u"a text file has one worksheet"_s;
        return false;
    }
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        const QStringList& fields = m_rows[r];
        for (qsizetype c = 0; c < fields.size(); ++c) {
            // Empty fields make no cell, and the fields after them keep their columns.
            if (fields[c].isEmpty())
                continue;
            SheetCell cell;
            cell.kind = SheetCell::Kind::Text;
            cell.text = cutCellText(fields[c]);
            if (!out.put(static_cast<int>(r) + 1, static_cast<int>(c) + 1, std::move(cell))) {
                error = u"more than %1 cells"_s.arg(kMaxSheetCells);
                return false;
            }
        }
    }
    return true;
}

} // namespace corvex
