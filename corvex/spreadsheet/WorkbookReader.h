#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace corvex {

class WorkbookSource;
class SheetContent;

/// One cell as read from a workbook.
struct SheetCell {
    enum class Kind { Empty, Text, Number, Boolean, Error };
    Kind kind = Kind::Empty;
    /// The cell in its own form ("3" for the number 3, "TRUE", "#N/A"), cut
    /// to 255 GB2312 bytes.
    QString text;
    /// The value of a number cell (1 or 0 for a boolean one).
    double number = 0;

    bool operator==(const SheetCell&) const = default;
};

/// Reads the cells of a workbook file: .xlsx (and the other zip-based
/// workbooks of the same format) and legacy .xls, told apart by their
/// content, not their name; a file that is neither and is named ".csv" is
/// read as comma-separated text, one worksheet (see CsvBook). Open a file, select a worksheet by
/// its number (from 1, counting worksheets only, as the spreadsheet application does), then read
/// cells by row and column, both from 1.
///
/// Reading is lenient where real files are sloppy (a wrong stated sheet
/// size, missing or absolute package references, cells without their
/// address) and strict where a file is damaged: anything that cannot be
/// read makes `open` or `selectWorksheet` return false, and the caller
/// shows `spreadsheetFailureMessage()`. Nothing in a file can make the
/// reader run away with memory or its stack: every part, string, nesting
/// depth and cell count is bounded, and a file past a bound is refused as
/// damaged. A cell address that names no place in the sheet is damage too.
class WorkbookReader
{
public:
    WorkbookReader();
    ~WorkbookReader();
    WorkbookReader(const WorkbookReader&) = delete;
    WorkbookReader& operator=(const WorkbookReader&) = delete;

    /// Opens the file and reads its list of worksheets; false when it is
    /// missing, not a workbook, or damaged. No worksheet is selected yet.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return m_source != nullptr; }
    /// Whether the open file is comma-separated text (one worksheet).
    bool isCsv() const { return m_csv; }

    int worksheetCount() const;
    /// The name of worksheet n (from 1); empty when there is none.
    QString worksheetName(int n) const;

    /// Reads worksheet n (from 1) and makes it the one cells come from;
    /// false when there is no such worksheet or it is damaged (then no
    /// worksheet is selected).
    bool selectWorksheet(int n);
    /// The selected worksheet's number, 0 when none is.
    int selectedWorksheet() const { return m_selected; }

    /// The cell at (row, column) as text, cut to 255 GB2312 bytes; "" for an
    /// empty cell, a cell outside the sheet, or when no worksheet is selected.
    QString text(int row, int column) const;
    SheetCell cell(int row, int column) const;
    /// The whole number the cell holds: a number cell without a fraction,
    /// or a text cell that reads as one ("12", " 3 "); nullopt otherwise.
    std::optional<qint64> wholeNumber(int row, int column) const;

    /// The last row and column holding a value (0 on an empty sheet).
    int lastRow() const;
    int lastColumn() const;

    /// Why the last `open` or `selectWorksheet` failed, in technical terms,
    /// for logs and tests; users see `spreadsheetFailureMessage()`.
    const QString& errorDetail() const { return m_error; }

private:
    std::unique_ptr<WorkbookSource> m_source;
    std::unique_ptr<SheetContent> m_sheet;
    int m_selected = 0;
    bool m_csv = false;
    QString m_error;
};

} // namespace corvex
