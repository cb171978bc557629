#pragma once

#include "WorkbookSource.h"
#include "ZipArchive.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace corvex {

/// A workbook in the zip-and-XML format (.xlsx), read with the project's
/// own small reader: the package relationships, the workbook's sheet list,
/// the shared strings and one worksheet's cells. Element names are matched
/// without their namespace, so both the transitional and the strict
/// flavour of the format read alike.
class XlsxBook : public WorkbookSource
{
public:
    /// Opens the package and reads the sheet list; nullptr with a reason
    /// when the file is not such a workbook.
    static std::unique_ptr<XlsxBook> open(const QString& path, QString& error);

    QStringList worksheetNames() const override;
    bool loadWorksheet(int index, SheetContent& out, QString& error) override;

private:
    struct Sheet {
        QString name;
        QString part;
    };
    XlsxBook() = default;
    bool readStructure(QString& error);
    bool loadSharedStrings(QString& error);

    ZipArchive m_zip;
    std::vector<Sheet> m_sheets;
    QString m_sharedStringsPart;
    bool m_sharedStringsLoaded = false;
    QStringList m_sharedStrings;
};

} // namespace corvex
