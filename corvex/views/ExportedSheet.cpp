/*
 * Saves an export's workbook; when writing fails, the caller gets the technical reason and the
 * user the spreadsheet failure message.
 */
#include "ExportedSheet.h"

#include "spreadsheet/CellText.h"
#include "spreadsheet/WorkbookWriter.h"
#include "store/Session.h"

namespace corvex {

bool saveExportedSheet(Session& session, const WorkbookWriter& sheet, const QString& file,
                       QString* detail)
{
    QString why;
    if (sheet.save(file, &why))
        return true;
    if (detail)
        *detail = why;
    session.prompter().info(spreadsheetFailureMessage());
    return false;
}

} // namespace corvex
