#pragma once

#include "store/TableModel.h"

#include <QString>

#include <vector>

namespace corvex {

class Session;

/// What a click on a cell of manual placement came to.
enum class CellOutcome {
    Changed,        // the cell was written, and the teacher timetables kept in step
    Viewed,         // the lesson's teacher became the current teacher
    Unchanged,      // nothing to do: no edit mode, a cell outside the week, an empty cell
    Occupied,       // refused: the cell holds a lesson (or, to place a lesson, anything)
    TeacherBusy,    // refused: the teacher has a lesson then in 老师课表
    NoTeacherBlock, // refused: the teacher has no block in 老师课表
    NoLesson,       // refused: no lesson chosen
};

// The edits of manual placement. Class c is the school-wide class number
// (1 to ClassCount), d the day (1 to DaysPerWeek, Sunday included in a
// seven-day week) and p the period (1 to PeriodsPerDay); a cell outside the
// timetable is left alone. Each edit reads what it needs and writes 课表 and
// 老师课表 in one transaction, so an edit is stored whole or not at all,
// and is one step of the undo history (TimetableHistory); each refusal is shown in a box titled
// "提示" through the session's prompter and changes nothing.

/// "排课": puts the lesson (subject, one blank, teacher) into an empty cell
/// and enters it into the teacher's block of 老师课表: grade + class within
/// the grade + " " + subject, and the class number. The grade and class
/// come from the teacher's assignment of that subject in that class when
/// there is one, else from the grades table. Refused when the cell is not
/// empty, when the teacher has no block, and when the teacher's block has a
/// lesson at that time.
CellOutcome placeLesson(Session& session, int c, int d, int p, const QString& subject,
                        const QString& teacher);

/// "删除": empties the cell. When it held a lesson, its teacher's block
/// forgets it too, if the block has that class at that time (a block
/// showing another class then is left alone). `removed` receives the old
/// text.
CellOutcome removeLesson(Session& session, int c, int d, int p, QString* removed = nullptr);

/// "排固定课": writes a fixed activity ("班会", "卫生", "劳动") into a cell
/// that holds no lesson (an empty one, or another fixed activity).
CellOutcome placeFixedActivity(Session& session, int c, int d, int p, const QString& activity);

/// The tab "手动排课" without widgets: one class's week as a grid of cells,
/// a list to pick the lesson to place from (the teaching assignments of
/// 老师表 or the missing lessons of 需补课), the teacher timetables, and the
/// edit and navigation modes. The window forwards each click to the method
/// named after it and shows the state below again.
///
/// The grid has at least six days and nine periods, as the window always
/// had, and grows to seven days and to every period of a longer day; cells
/// outside the school's week are not `inside` and hold nothing. The
/// current lesson's cells are marked (`isCurrentLesson`): the window paints
/// them green. Methods that touch the database throw DbError.
class ManualPlacement
{
public:
    enum class EditMode {
        None,   // a click does nothing
        View,   // "查看": the lesson's teacher becomes current
        Place,  // "排课"
        Delete, // "删除"
        Fixed,  // "排固定课": 班会, 卫生, 劳动 in turn
    };
    enum class Navigation {
        None,         // not chosen yet
        ByAssignment, // "根据任课找课表": the assignments one by one
        ByClass,      // "根据当前课表找任课教师": the assignments of the current class
        ByMissing,    // "根据检查漏排为依据": the missing lessons of the check
    };
    struct Cell {
        QString text;
        bool inside = false;          // a cell of the school's week for a class of the school
        bool isCurrentLesson = false; // the current subject with the current teacher
    };

    explicit ManualPlacement(Session& session);

    TableModel& assignments() { return m_assignments; }
    TableModel& missing() { return m_missing; }
    TableModel& teacherTimetables() { return m_teacherTimetables; }
    /// The list the lessons are picked from: the assignments or the
    /// missing lessons.
    TableModel& list();
    /// The list's current row (from 0); -1 when the list is empty.
    int listRow() const { return m_row; }

    /// The tab is shown: the tables are read again, the first assignment
    /// becomes current, "排固定课" is let go and "根据任课找课表" chosen
    /// (acting as its click when it was not chosen before).
    void showTab();
    /// The window became active again: what is shown is read again, the
    /// modes and the current lesson stay.
    void reload();

    void chooseNavigation(Navigation navigation);
    void chooseEditMode(EditMode mode);
    /// "上一个" and "下一个": the previous or next lesson of the list, as
    /// the navigation mode says.
    void previous();
    void next();
    /// "上一个班" and "下一个班": from 0 (no class) to the last class.
    void previousClass();
    void nextClass();
    /// A click on a row of the list: that lesson becomes current.
    void selectRow(int row);
    /// A click on the cell of day d and period p.
    CellOutcome clickCell(int d, int p);

    Navigation navigation() const { return m_navigation; }
    EditMode editMode() const { return m_editMode; }
    int currentClass() const { return m_class; }
    /// The current class by grade ("初一1班"); empty for no class.
    const QString& currentClassName() const { return m_className; }
    const QString& currentTeacher() const { return m_teacher; }
    const QString& currentSubject() const { return m_subject; }
    /// The activity "排固定课" writes next.
    QString nextActivity() const;

    int gridDays() const { return m_days; }
    int gridPeriods() const { return m_periods; }
    /// Day d (1 to gridDays), period p (1 to gridPeriods).
    const Cell& cell(int d, int p) const;
    /// The days and periods of the school's week.
    int schoolDays() const;
    int schoolPeriods() const;

    /// "应排…节课", "已排…节课", "其中…节大课" (empty without double lessons).
    const QString& plannedText() const { return m_planned; }
    const QString& placedText() const { return m_placed; }
    const QString& doublesText() const { return m_doubles; }

    /// The rows (from 0) of the teacher timetables that show the current
    /// teacher's block: its header and its last period; -1 without a block.
    int teacherBlockTop() const { return m_blockTop; }
    int teacherBlockBottom() const { return m_blockBottom; }

private:
    struct Lesson {
        QString teacher;
        QString subject;
        int classNumber = 0;
    };
    Lesson lessonAt(TableModel& model, int row) const;
    void takeRow(int row);
    void showClass();
    void showStatistics();
    void showTeacher();
    void readShape();

    Session& m_session;
    TableModel m_assignments;
    TableModel m_missing;
    TableModel m_teacherTimetables;
    bool m_listIsMissing = false;
    int m_row = -1;
    Navigation m_navigation = Navigation::None;
    EditMode m_editMode = EditMode::None;
    int m_cycle = 0;
    QString m_teacher;
    QString m_subject;
    int m_class = 0;
    QString m_className;
    int m_days = 6;
    int m_periods = 9;
    std::vector<Cell> m_cells;
    QString m_planned, m_placed, m_doubles;
    int m_blockTop = -1;
    int m_blockBottom = -1;
};

} // namespace corvex
