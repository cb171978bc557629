#pragma once

#include <QString>

namespace corvex {

class Session;
class WorkbookWriter;

/// Saves the sheet of an export into `file`. When the workbook cannot be
/// written the user gets the spreadsheet failure message in a plain
/// message box through the session's prompter, and false comes back, with
/// the technical reason in `detail` when given.
bool saveExportedSheet(Session& session, const WorkbookWriter& sheet, const QString& file,
                       QString* detail = nullptr);

} // namespace corvex
