#pragma once

#include "WorkbookSource.h"

#include <memory>

namespace corvex {

/// A comma-separated text file read as a workbook of one worksheet (named
/// after the file). Fields may be quoted ("a, b", "say ""hi"""), quoted
/// fields may span lines, and lines end in LF, CR LF or CR. The text is
/// UTF-8, with or without a byte-order mark; a file that is not valid UTF-8
/// is read as GB18030 (which covers GBK and GB2312), as Chinese spreadsheet
/// programs save it. Every cell is a text cell, cut as every cell is.
class CsvBook : public WorkbookSource
{
public:
    static std::unique_ptr<CsvBook> open(const QString& path, QString& error);

    QStringList worksheetNames() const override { return {m_name}; }
    bool loadWorksheet(int index, SheetContent& out, QString& error) override;

    /// Splits CSV text into rows of fields; false when a quoted field is
    /// not closed. Exposed for tests.
    static bool parse(const QString& text, std::vector<QStringList>& rows, QString& error);
    /// The file's bytes as text: UTF-8 (a byte-order mark dropped), or
    /// GB18030 when they are not valid UTF-8.
    static QString decode(const QByteArray& bytes);

private:
    CsvBook() = default;
    QString m_name;
    std::vector<QStringList> m_rows;
};

} // namespace corvex
