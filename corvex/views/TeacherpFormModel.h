#pragma once

#include "RecordedTableModel.h"
#include "TeacherTimetables.h"

#include <QString>
#include <QStringList>

#include <array>

namespace corvex {

class Session;

/// What the teacher-timetable window ("老师课表") does and shows, without
/// widgets: the operations of its buttons on 老师课表 (TeacherTimetables.h),
/// whether "手动调课", "确 定" and "打印老师课表" may be used, the export
/// options, the tips it shows in turn, and the editable grid over
/// 老师课表 (each edit a step of the timetable history).
///
/// While supplementary scheduling has left the teacher timetables behind
/// the class timetable (`TeacherTimetableState` 2), the teacher timetables
/// cannot be adjusted, exported or printed until " 课表生成" builds them
/// again. Methods that touch the database throw DbError.
class TeacherpFormModel
{
public:
    explicit TeacherpFormModel(Session& session);

    Session& session() { return m_session; }
    TableModel& grid() { return m_grid; }

    /// Every time the window becomes active: the state is read again, the
    /// grid too, and the export options start over (three teachers a page).
    void activate();

    /// Reads the state and the grid again (after an undo or redo).
    void reload();

    /// "初始化", "姓名生成", " 课表生成" (with its progress), "本表统计" and
    /// "原始统计"; each reads the grid again afterwards.
    void layOut();
    void generateNames();
    void build(const BuildProgress& progress = {});
    void countPlaced();
    void countPlanned();

    /// The teacher timetables are behind the class timetable.
    bool isStale() const { return m_stale; }
    bool manualAdjustmentEnabled() const { return !m_stale; }
    bool exportEnabled() const { return !m_stale; }

    /// "课表导出为EXCEL格式" and the number of teachers a page.
    void setExportChecked(bool checked);
    bool exportChecked() const { return m_exportChecked; }
    static QStringList perPageChoices();
    void setTeachersPerPage(int count);
    int teachersPerPage() const { return m_perPage; }

    /// "确 定": when the export is ticked, asks where to save the workbook,
    /// writes it and asks whether to open it. Returns the file to open;
    /// empty when nothing is to be opened (not ticked, cancelled, failed
    /// with its box, or the answer was no).
    QString exportWorkbook();

    /// The three tips shown at the bottom of the window.
    const std::array<QString, 3>& tips() const { return m_tips; }
    /// Shows the tips numbered 1 to 3 (the window is being made).
    void showFirstTips();
    /// One tick of the tips' timer: while the user is in this window the
    /// next three tips come up (after the last ones, the first again); a
    /// tip that is missing leaves its place as it was.
    void rotateTips();

private:
    void readState();
    void reloadGrid();
    void showTips(int first);

    Session& m_session;
    RecordedTableModel m_grid;
    bool m_stale = false;
    bool m_exportChecked = false;
    int m_perPage = 3;
    std::array<QString, 3> m_tips;
};

} // namespace corvex
