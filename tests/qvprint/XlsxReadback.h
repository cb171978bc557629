#pragma once

#include <QString>
#include <QStringList>

#include <map>
#include <vector>

namespace qvp {

/// A cell of a workbook read back: its text (a number's as the file holds
/// it), whether the file stores it as a number, and its number format.
struct XlsxCell {
    QString text;
    bool number = false;
    double value = 0;
    /// The number format's code ("0.00"); empty for the general format.
    QString format;
};

/// The first worksheet of a workbook (.xlsx) as the file holds it, read with
/// minizip and an XML reader of its own, independent of the writer.
struct XlsxSheet {
    /// Empty when read, else why not.
    QString error;
    QString name;
    /// Rows and columns from 0; only the cells the file holds.
    std::map<int, std::map<int, XlsxCell>> rows;
    /// The rows (from 0) a manual page break stands before.
    std::vector<int> pageBreaks;

    /// The texts of a row from column A to its last cell, "" for a cell
    /// the file does not hold; empty for a row without cells.
    QStringList RowTexts(int row) const;
    /// A cell, or nullptr.
    const XlsxCell* Cell(int row, int column) const;
    /// One past the last row holding a cell.
    int RowCount() const { return rows.empty() ? 0 : rows.rbegin()->first + 1; }
};

XlsxSheet ReadXlsxSheet(const QString& path);

} // namespace qvp
