#pragma once

#include "Imports.h"

#include "store/TableModel.h"

namespace corvex {

class Session;

/// What the tab "采集信息" of the teaching-assignments window does and
/// shows, without widgets: the list of known teachers `教师姓名` for the
/// grid `DBGrid3`, and the five imports behind its buttons (see Imports.h).
/// An import asks for its workbook through the session's file chooser;
/// a finished one is reported in a box titled "提示", a refused one in an
/// error box. Methods that touch the database throw DbError.
class ImportPageModel
{
public:
    explicit ImportPageModel(Session& session);

    /// The list of known teachers, for the grid `DBGrid3`.
    TableModel& names() { return m_names; }

    /// The tab is shown: the list is read again.
    void show();
    /// One import: asks for the workbook, reads and writes it, reports
    /// what it did, and reads the list again.
    ImportResult runImport(ImportKind kind, const ImportProgress& progress = {});

private:
    Session& m_session;
    TableModel m_names;
};

} // namespace corvex
