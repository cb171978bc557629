#pragma once

#include "spreadsheet/WorkbookWriter.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <utility>
#include <vector>

namespace corvex::test {

/// Builds a zip file member by member, for workbooks made by hand.
/// Members are stored deflated unless `stored` is set.
void writeZip(const QString& path, const std::vector<std::pair<QString, QByteArray>>& members,
              bool stored = false);

/// What an .xlsx file says about its first worksheet, read straight from
/// its XML: the manual page breaks (as rows that start a page) and the
/// borders each cell's format gives it.
struct XlsxLayout {
    std::vector<int> pageBreaks;
    QMap<std::pair<int, int>, CellBorders> borders; // (row, column) -> edges
    bool ok = false;
    QString error;

    CellBorders bordersAt(int row, int column) const { return borders.value({row, column}); }
};
XlsxLayout inspectXlsx(const QString& path);

QByteArray readFileBytes(const QString& path);
void writeFileBytes(const QString& path, const QByteArray& bytes);

/// Folder of the committed sample workbooks.
QString sheetDataDir();

} // namespace corvex::test
