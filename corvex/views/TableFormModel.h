#pragma once

#include "ManualPlacement.h"
#include "RecordedTableModel.h"
#include "Supplement.h"
#include "TimetableCheck.h"

#include "store/TableModel.h"

#include <QString>
#include <QStringList>

namespace corvex {

class Session;

/// The class-timetable window ("课表") without widgets. Its tab "课表":
/// the editable grid over 课表 and the grid over 需补课, "检  查" and
/// "补排课", the export group "高级" and its options, and the help boxes;
/// its tab "手动排课" is `manual()`.
///
/// The window forwards each event to the method named after it and shows
/// the state below again. Methods that touch the database throw DbError;
/// help boxes go through the session's prompter while `HelpHints` is 1.
/// The window step left on closing comes from the main window's table.
class TableFormModel
{
public:
    explicit TableFormModel(Session& session);

    Session& session() { return m_session; }
    /// The grid over 课表: each stored edit is a step of the undo history.
    TableModel& timetable() { return m_timetable; }
    TableModel& missing() { return m_missing; }
    ManualPlacement& manual() { return m_manual; }

    /// The window becomes active: both grids are read again (the grid of
    /// 课表 with its display widths), the manual placement shows what is
    /// stored now, then the three help boxes.
    void activate();
    /// The tab "课表" is shown: the grids are read again, the first row of
    /// 需补课 is freed (so "补排课" waits for the next check), the export
    /// options are cleared, then the three help boxes.
    void showTimetableTab();
    /// The window closes: its help box.
    void close();

    /// "检  查", then both grids read again.
    CheckOutcome check();
    /// "补排课", then both grids read again.
    SupplementOutcome supplement();
    /// Undo or redo wrote the timetables: the grids and the manual
    /// placement show what is stored now.
    void reload();

    /// The choices of "每页 … 个班".
    static QStringList perPageChoices();
    /// "课表导出为EXCEL格式" clicked (ticked or not): the exports run only
    /// while it is ticked; every click proposes 3 classes a page.
    void clickExportBox(bool checked);
    bool exportEnabled() const { return m_exportEnabled; }
    /// The text of "每页 … 个班", empty until a click proposes a count.
    const QString& perPageText() const { return m_perPageText; }
    /// A count typed or chosen: false, with an error box and the count as
    /// it was, unless it is a whole number from 1 to 255 (an empty text is
    /// let pass without a change).
    bool choosePerPage(const QString& text);
    int classesPerPage() const { return m_perPage; }
    /// "只显示科目".
    void setSubjectOnly(bool on) { m_subjectOnly = on; }
    bool subjectOnly() const { return m_subjectOnly; }

    /// "导出课表" and "导出总课表": nothing unless the export box is ticked;
    /// otherwise asks for the file (a .xlsx, through the session's file
    /// chooser), writes the workbook and asks whether to open it. Returns
    /// the file to open with the desktop's application, empty when there is
    /// none (cancelled, failed with the spreadsheet failure message, or the
    /// answer was no).
    QString exportClassTimetable();
    QString exportMasterTimetable();

private:
    void readGrids(int periodWidth);
    QString askForWorkbook(const QString& caption, const QString& name);
    QString offerToOpen(bool written, const QString& file);

    Session& m_session;
    RecordedTableModel m_timetable;
    TableModel m_missing;
    ManualPlacement m_manual;
    bool m_exportEnabled = false;
    QString m_perPageText;
    int m_perPage = 3;
    bool m_subjectOnly = false;
};

} // namespace corvex
