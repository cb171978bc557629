#pragma once

#include "CellReference.h"

#include <QString>

#include <functional>
#include <map>
#include <set>
#include <vector>

struct lxw_format;
struct lxw_worksheet;

namespace corvex {

/// The four edges of a cell, numbered as the old automation interface
/// numbered them (`Borders(2)` is the right edge of every cell of a range,
/// `Borders(3)` the top edge), so callers can keep those numbers.
enum class CellEdge { Left = 1, Right = 2, Top = 3, Bottom = 4 };

/// Line weights in the same numbering (3 is a medium line).
enum class BorderWeight { None = 0, Hairline = 1, Thin = 2, Medium = 3, Thick = 4 };

/// The borders one cell carries, by edge.
struct CellBorders {
    BorderWeight left = BorderWeight::None;
    BorderWeight right = BorderWeight::None;
    BorderWeight top = BorderWeight::None;
    BorderWeight bottom = BorderWeight::None;

    bool isEmpty() const
    {
        return left == BorderWeight::None && right == BorderWeight::None &&
               top == BorderWeight::None && bottom == BorderWeight::None;
    }
    bool operator==(const CellBorders&) const = default;
};

/// A new workbook of one sheet, filled in memory and written as an .xlsx
/// file by `save` (several writers make a workbook of several sheets with
/// `saveWorkbook`). Cells hold text or numbers; a later write to a cell
/// replaces its value but keeps its borders, as in the spreadsheet
/// application. Writing an empty text clears the cell's value.
///
/// Every bordered cell is written with a format of its own that names its
/// edges explicitly (some office suites draw borders that are only implied
/// by a neighbour as dashed lines), so an empty cell inside a bordered range
/// is written as a formatted blank.
class WorkbookWriter
{
public:
    WorkbookWriter();

    void setSheetName(const QString& name) { m_sheetName = name; }
    const QString& sheetName() const { return m_sheetName; }

    void setText(int row, int column, const QString& text);
    void setNumber(int row, int column, double value);
    /// A manual page break above the row (the row starts a new page).
    void setPageBreakAbove(int row);
    /// Sets one edge of every cell of the range; false (nothing changed)
    /// when the text is not an "A1" or "A1:H8" range.
    bool setBorders(const QString& range, CellEdge edge, BorderWeight weight);
    void setBorders(const CellRange& range, CellEdge edge, BorderWeight weight);

    // What has been written so far, for callers that check a layout
    // before saving it.
    QString text(int row, int column) const;
    bool isNumber(int row, int column) const;
    CellBorders borders(int row, int column) const;
    /// Rows that start a new page, in ascending order.
    std::vector<int> pageBreaks() const { return {m_pageBreaks.begin(), m_pageBreaks.end()}; }
    int lastRow() const;
    /// False once anything was addressed outside the sheet's limits; such a
    /// workbook is not saved.
    bool isValid() const { return m_valid; }

    /// Writes the workbook to `path`, replacing an existing file only once
    /// the new one is complete. Returns false when the file cannot be
    /// written; `error`, when given, then receives the reason, as the
    /// operating system gave it. A symbolic link is written through; scratch
    /// files that a killed export left in the folder are removed.
    bool save(const QString& path, QString* error = nullptr) const;
    /// Writes a workbook of several sheets, one writer each, in order (the
    /// first is worksheet 1); as `save` otherwise.
    static bool saveWorkbook(const QString& path, const std::vector<const WorkbookWriter*>& sheets,
                             QString* error = nullptr);

private:
    struct Cell {
        enum class Kind { Empty, Text, Number };
        Kind kind = Kind::Empty;
        QString text;
        double number = 0;
        CellBorders borders;
    };
    using Key = std::pair<int, int>;

    /// Writes the cells and page breaks into a sheet of a workbook being
    /// built; the library's status (0 when all went well).
    int writeSheet(lxw_worksheet* sheet,
                   const std::function<lxw_format*(const CellBorders&)>& formatFor) const;
    Cell* cellAt(int row, int column);
    const Cell* findCell(int row, int column) const;

    QString m_sheetName;
    std::map<Key, Cell> m_cells; // ordered by row, then column
    std::set<int> m_pageBreaks;
    bool m_valid = true;
};

} // namespace corvex
