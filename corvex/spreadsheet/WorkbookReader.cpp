/*
 * Opens a workbook by choosing a format source from the file's first bytes (or a .csv name), then
 * loads one worksheet at a time into a sparse `SheetContent`. Calls must come in order: `open`
 * makes the source, `selectWorksheet` fills the sheet, and the cell readers use only that sheet,
 * returning empty values before it. `close` and a new `open` drop everything.
 */
#include "WorkbookReader.h"

#include "CellReference.h"
#include "CellText.h"
#include "CsvBook.h"
#include "WorkbookSource.h"
#include "XlsBook.h"
#include "XlsxBook.h"

#include "common/TextUtil.h"

#include <QFile>

#include <cmath>

namespace corvex {

using namespace Qt::StringLiterals;

QString cutCellText(const QString& text)
{
    // Text within kCellTextBytes, measured in GB2312 bytes, comes back unchanged; longer text is
    // cut to its left part that fits.
    return gb2312Length(text) <= kCellTextBytes ? text : gb2312Left(text, kCellTextBytes);
}

bool SheetContent::put(int row, int column, SheetCell cell)
{
    // Out-of-range positions are dropped, but success is still returned; only the cell cap fails.
    if (row < 1 || row > kSheetMaxRows || column < 1 || column > kSheetMaxColumns)
        return true;
    auto it = m_cells.find(key(row, column));
    // A rewrite replaces the value in place and does not count toward the cap, so a full sheet
    // still accepts rewrites.
    if (it != m_cells.end()) {
        *it = std::move(cell);
        return true;
    }
    if (m_cells.size() >= kMaxSheetCells)
        return false;
    m_cells.insert(key(row, column), std::move(cell));
    // The last row and column only grow; rewriting a cell never lowers them.
    m_lastRow = std::max(m_lastRow, row);
    m_lastColumn = std::max(m_lastColumn, column);
    return true;
}

const SheetCell* SheetContent::find(int row, int column) const
{
    if (row < 1 || row > kSheetMaxRows || column < 1 || column > kSheetMaxColumns)
        return nullptr;
    const auto it = m_cells.constFind(key(row, column));
    return it == m_cells.constEnd() ? nullptr : &*it;
}

WorkbookReader::WorkbookReader() = default;
WorkbookReader::~WorkbookReader() = default;

bool WorkbookReader::open(const QString& path)
{
    // Closing first clears the previous source, sheet and error, so a failed open leaves nothing
    // open.
    close();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = u"cannot open %1: %2"_s.arg(path, file.errorString());
        return false;
    }
    // The content decides the format: a file saved under the other
    // extension still reads.
    const QByteArray magic = file.read(8);
    file.close();
    if (magic.startsWith("PK\x03\x04")) {
        m_source = XlsxBook::open(path, m_error);
    } else if (magic == QByteArray::fromHex("d0cf11e0a1b11ae1")) {
        m_source = XlsBook::open(path, m_error);
    } else if (path.endsWith(u".csv"_s, Qt::CaseInsensitive)) {
        // Text has no signature: a comma-separated file is known by its name.
        m_source = CsvBook::open(path, m_error);
        // Marked as text only once the source opened.
        m_csv = m_source != nullptr;
    } else {
        m_error = u"not a workbook: %1"_s.arg(path);
    }
    return m_source != nullptr;
}

void WorkbookReader::close()
{
    m_sheet.reset();
    m_source.reset();
    m_selected = 0;
    m_csv = false;
    m_error.clear();
}

int WorkbookReader::worksheetCount() const
{
    return m_source ? static_cast<int>(m_source->worksheetNames().size()) : 0;
}

QString WorkbookReader::worksheetName(int n) const
{
    // Out-of-range numbers, including 0 (index −1), give an empty name.
    return m_source ? m_source->worksheetNames().value(n - 1) : QString();
}

bool WorkbookReader::selectWorksheet(int n)
{
    // The previous selection is dropped before any check, so every failure leaves no worksheet
    // selected.
    m_sheet.reset();
    m_selected = 0;
    if (!m_source) {
        m_error = u"no workbook is open"_s;
        return false;
    }
    if (n < 1 || n > worksheetCount()) {
        m_error = u"the workbook has no worksheet %1"_s.arg(n);
        return false;
    }
    auto sheet = std::make_unique<SheetContent>();
    // The sheet is filled separately and kept only on success, so a partly read sheet is never
    // visible.
    if (!m_source->loadWorksheet(n - 1, *sheet, m_error))
        return false;
    m_sheet = std::move(sheet);
    m_selected = n;
    return true;
}

SheetCell WorkbookReader::cell(int row, int column) const
{
    if (!m_sheet)
        return {};
    const SheetCell* c = m_sheet->find(row, column);
    return c ? *c : SheetCell{};
}

QString WorkbookReader::text(int row, int column) const
{
    if (!m_sheet)
        return {};
    const SheetCell* c = m_sheet->find(row, column);
    return c ? c->text : QString();
}

std::optional<qint64> WorkbookReader::wholeNumber(int row, int column) const
{
    const SheetCell c = cell(row, column);
    if (c.kind == SheetCell::Kind::Number) {
        // The fraction test rejects 12.5 and NaN. The 9e15 bound stays under 2^53, where doubles
        // hold every integer exactly and the cast is defined. So 12.0 gives 12, while 1e16 gives
        // nullopt.
        if (c.number == std::trunc(c.number) && std::fabs(c.number) < 9e15)
            return static_cast<qint64>(c.number);
        return std::nullopt;
    }
    if (c.kind == SheetCell::Kind::Text) {
        bool ok = false;
        // Surrounding spaces are trimmed, so " 3 " gives 3; "12.0" does not parse as an integer
        // and gives nullopt.
        const qint64 v = c.text.trimmed().toLongLong(&ok);
        if (ok)
            return v;
    }
    return std::nullopt;
}

int WorkbookReader::lastRow() const
{
    return m_sheet ? m_sheet->lastRow() : 0;
}

int WorkbookReader::lastColumn() const
{
    return m_sheet ? m_sheet->lastColumn() : 0;
}

} // namespace corvex
