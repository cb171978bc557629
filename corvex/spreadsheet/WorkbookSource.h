#pragma once

#include "WorkbookReader.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace corvex {

// Bounds on what a workbook may make the reader hold. Real school workbooks
// are a few hundred cells; these leave room for very large ones while
// keeping a hostile file from exhausting memory. A part is read as it is
// unpacked and never held whole: its bound caps the time a file that
// unpacks to gigabytes costs (a fraction of a second), and a sheet of a
// million cells fits in it.
inline constexpr qint64 kMaxPackagePartBytes = 4 * 1024 * 1024;  // rels, workbook
inline constexpr qint64 kMaxContentPartBytes = 64 * 1024 * 1024; // sheets, strings
inline constexpr int kMaxSheetCells = 1'000'000;
inline constexpr int kMaxSharedStrings = 1'000'000;
/// The most characters a cell's value or a string may hold: as many as the
/// spreadsheet applications let a cell hold. A file with more is damaged.
inline constexpr int kMaxCellChars = 32767;

/// The cells of one worksheet, stored sparsely: only cells with a value.
class SheetContent
{
public:
    /// Stores a cell; false when the sheet would exceed `kMaxSheetCells`.
    /// Positions outside the sheet's limits are ignored.
    bool put(int row, int column, SheetCell cell);
    const SheetCell* find(int row, int column) const;
    int lastRow() const { return m_lastRow; }
    int lastColumn() const { return m_lastColumn; }

private:
    static quint64 key(int row, int column)
    {
        return static_cast<quint64>(row) << 16 | static_cast<quint64>(column);
    }
    QHash<quint64, SheetCell> m_cells;
    int m_lastRow = 0;
    int m_lastColumn = 0;
};

/// One workbook format behind `WorkbookReader`.
class WorkbookSource
{
public:
    virtual ~WorkbookSource() = default;
    /// Names of the worksheets in workbook order.
    virtual QStringList worksheetNames() const = 0;
    /// Reads worksheet `index` (from 0); false with a reason on failure.
    virtual bool loadWorksheet(int index, SheetContent& out, QString& error) = 0;
};

/// Cuts a cell's text as every caller reads it.
QString cutCellText(const QString& text);

} // namespace corvex
