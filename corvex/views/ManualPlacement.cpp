/*
 * Places lessons and fixed activities into the class timetable 课表 and keeps the teacher timetable
 * 老师课表 in step with it, then shows the result. The free functions placeLesson, removeLesson and
 * placeFixedActivity check one cell of one class, prompt when they refuse, and write both tables
 * inside one named TimetableStep that is committed only after every write. ManualPlacement holds
 * the models of 老师表, 需补课 and 老师课表 and the current row, teacher, subject, class and edit mode.
 * takeRow and the navigation methods pick these from a list row. clickCell hands a cell to the
 * free function chosen by the edit mode, then reloads the teacher timetables and rebuilds the
 * class grid and the teacher's block rows.
 */
#include "ManualPlacement.h"

#include "texts/ViewTexts.h"

#include "TeacherTimetables.h"
#include "TimetableHistory.h"

#include "common/Prompter.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/SchoolClasses.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"

#include <algorithm>
#include <optional>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// The grid the window has always had; a longer day or a seventh day adds to it.
constexpr int kGridDays = 6;
constexpr int kGridPeriods = 9;

// Clamped to 0..7 because the teacher timetable has column pairs for seven days at most. For
// example, 9 becomes 7, and a negative value becomes 0, so isInside then rejects every day.
int weekDays(const GlobalParams& params)
{
    return std::clamp<int>(params.DaysPerWeek, 0, 7);
}

// Class, day and period all count from 1. Callers return Unchanged without a prompt when this
// fails.
bool isInside(Session& session, int c, int d, int p)
{
    const GlobalParams& params = session.params();
    return c >= 1 && c <= params.ClassCount && d >= 1 && d <= weekDays(params) && p >= 1 &&
           p <= params.PeriodsPerDay;
}

/// The row id of row n (from 1) of a table in stored order.
std::optional<qint64> rowIdAt(Database& db, const QString& table, int n)
{
    // There is no row 0, and n-1 would give a negative offset.
    if (n < 1)
        return std::nullopt;
    // Counting by position in rowid order finds the nth stored row even when rowids have gaps. For
    // example, n=3 reads at offset 2. A table shorter than n gives nullopt.
    SqliteStatement q(db, u"select _rowid_ from %1 order by _rowid_ limit 1 offset ?"_s.arg(
                              Database::quoteName(table)));
    q.bind(1, static_cast<qint64>(n - 1));
    if (!q.step())
        return std::nullopt;
    return q.integer(0);
}

/// The 课表 cell of class c, period p, day d.
struct TimetableCellRef {
    qint64 rowid = 0;
    QString text;
};

std::optional<TimetableCellRef> timetableCell(Session& session, int c, int d, int p)
{
    Database& db = session.db();
    // RowOf picks the row for class and period, and the day picks the column. showClass reads one
    // class's periods as consecutive rows starting at RowOf(c, 1, …).
    const auto rowid = rowIdAt(db, u"课表"_s, RowOf(c, p, session.params().PeriodsPerDay));
    if (!rowid)
        return std::nullopt;
    SqliteStatement q(
        db, u"select %1 from 课表 where _rowid_=?"_s.arg(Database::quoteName(DayFieldName(d))));
    q.bind(1, *rowid);
    if (!q.step())
        return std::nullopt;
    // The rowid is kept so the later write hits the row that was read, without counting positions
    // again.
    return TimetableCellRef{*rowid, q.text(0)};
}

void writeTimetableCell(Database& db, qint64 rowid, int d, const QString& text)
{
    SqliteStatement q(
        db, u"update 课表 set %1=? where _rowid_=?"_s.arg(Database::quoteName(DayFieldName(d))));
    q.bind(1, text);
    q.bind(2, rowid);
    q.exec();
}

/// The cell of a teacher's block for period p and day d in 老师课表.
struct TeacherCellRef {
    qint64 rowid = 0;
    QString lesson;
    qint64 classNumber = 0;
};

std::optional<TeacherCellRef> teacherCell(Session& session, const QString& teacher, int d, int p)
{
    if (teacher.isEmpty())
        return std::nullopt;
    // indexOf gives -1 when no block has this name, so t is 0 here, and blocks are numbered from
    // 1.
    const int t = static_cast<int>(BlockNames(session).indexOf(teacher)) + 1;
    if (t == 0)
        return std::nullopt;
    Database& db = session.db();
    const auto rowid =
        rowIdAt(db, u"老师课表"_s, TeacherRowOf(t, p, session.params().PeriodsPerDay));
    if (!rowid)
        return std::nullopt;
    SqliteStatement q(
        db, u"select %1, %2 from 老师课表 where _rowid_=?"_s.arg(
                Database::quoteName(DayFieldName(d)), Database::quoteName(DayClassFieldName(d))));
    q.bind(1, *rowid);
    if (!q.step())
        return std::nullopt;
    return TeacherCellRef{*rowid, q.text(0), q.integer(1)};
}

void writeTeacherCell(Database& db, qint64 rowid, int d, const QString& lesson, qint64 classNumber)
{
    SqliteStatement q(
        db, u"update 老师课表 set %1=?, %2=? where _rowid_=?"_s.arg(
                Database::quoteName(DayFieldName(d)), Database::quoteName(DayClassFieldName(d))));
    q.bind(1, lesson);
    q.bind(2, classNumber);
    q.bind(3, rowid);
    q.exec();
}

/// A class by its place among the grades ("初一2"), or by its number when
/// it lies beyond every grade.
QString gradeLabel(Session& session, int c)
{
    // An empty grade means the class lies beyond every grade, so the label falls back to the
    // numbered block title.
    const SchoolClasses::Place place = SchoolClasses(session.db()).placeOf(c);
    if (place.grade.isEmpty())
        return texts::classBlockTitle.arg(c);
    return place.grade + QString::number(place.inGrade);
}

/// How the teacher timetables name a class: the grade and class of the
/// teacher's assignment of the subject in that class, else the class's
/// place among the grades.
QString classLabel(Session& session, int c, const QString& subject, const QString& teacher)
{
    // The first matching assignment in table order gives the label, for example grade 初一 and class
    // 2 give "初一2".
    SqliteStatement q(session.db(), u"select 年级, 班 from 老师表 where 姓名=? and 科目=? and "
                                    u"班级=? order by _rowid_ limit 1"_s);
    q.bind(1, teacher);
    q.bind(2, subject);
    q.bind(3, static_cast<qint64>(c));
    if (q.step())
        return q.text(0) + QString::number(q.integer(1));
    return gradeLabel(session, c);
}

/// The name of an edit in the undo history: the class, the cell and the
/// lesson or activity.
QString stepName(Session& session, const QString& pattern, int c, int d, int p, const QString& text)
{
    // The first arg fills the class label and day, and the next two fill the period and the text,
    // in that order.
    return pattern.arg(gradeLabel(session, c), DayFieldName(d)).arg(p).arg(text);
}

// The prompt is shown, then the outcome is returned, so a caller can refuse in one statement.
CellOutcome refuse(Session& session, const QString& text, CellOutcome outcome)
{
    session.prompter().info(texts::timetablePromptTitle, text);
    return outcome;
}

bool isLesson(const QString& cell)
{
    // Any non-empty cell that is not a fixed activity counts as a lesson, so a lesson always names
    // a teacher.
    return !cell.isEmpty() && !TimetableCell::isFixedActivity(cell);
}

QString fieldText(TableModel& model, int row, const QString& field)
{
    const int column = model.fieldIndex(field);
    // A model without the field yields an empty string, or 0 below, so lessonAt returns empty
    // fields instead of failing.
    return column < 0 ? QString() : model.value(row, column).toString();
}

qint64 fieldInteger(TableModel& model, int row, const QString& field)
{
    const int column = model.fieldIndex(field);
    return column < 0 ? 0 : model.value(row, column).toLongLong();
}

} // namespace

// The checks run in order: outside the school gives Unchanged with no prompt; then a missing
// subject or teacher; then an unreadable cell; then an occupied cell; then a teacher with no
// block; then a busy teacher. Only after all of these does it write.
CellOutcome placeLesson(Session& session, int c, int d, int p, const QString& subject,
                        const QString& teacher)
{
    if (!isInside(session, c, d, p))
        return CellOutcome::Unchanged;
    if (subject.isEmpty() || teacher.isEmpty())
        return refuse(session, texts::manualNoLesson, CellOutcome::NoLesson);
    const auto cell = timetableCell(session, c, d, p);
    if (!cell)
        return CellOutcome::Unchanged;
    // Any text refuses a placement, a fixed activity included. placeFixedActivity, by contrast,
    // may replace an activity.
    if (!cell->text.isEmpty())
        return refuse(session, texts::manualPlaceOccupied, CellOutcome::Occupied);
    const auto busy = teacherCell(session, teacher, d, p);
    if (!busy)
        return refuse(session, texts::manualNoTeacherBlock.arg(teacher),
                      CellOutcome::NoTeacherBlock);
    if (!busy->lesson.isEmpty())
        return refuse(session, texts::manualTeacherBusy, CellOutcome::TeacherBusy);

    // The teacher's week stores "class label, space, subject" with the class number, while 课表
    // stores the composed subject-and-teacher text.
    const QString label = classLabel(session, c, subject, teacher) + u' ' + subject;
    const QString lesson = TimetableCell::compose(subject, teacher);
    Database& db = session.db();
    // Both writes form one named step of the history, and commit is reached only after both have
    // run.
    TimetableStep step(session, stepName(session, texts::placeStep, c, d, p, lesson));
    writeTeacherCell(db, busy->rowid, d, label, c);
    writeTimetableCell(db, cell->rowid, d, lesson);
    step.commit();
    return CellOutcome::Changed;
}

CellOutcome removeLesson(Session& session, int c, int d, int p, QString* removed)
{
    if (!isInside(session, c, d, p))
        return CellOutcome::Unchanged;
    const auto cell = timetableCell(session, c, d, p);
    if (!cell || cell->text.isEmpty())
        return CellOutcome::Unchanged;
    // The caller may pass null when it does not need the removed text.
    if (removed)
        *removed = cell->text;
    std::optional<TeacherCellRef> entry;
    // A fixed activity names no teacher, so there is no teacher cell to clear.
    if (isLesson(cell->text))
        entry = teacherCell(session, TimetableCell::teacherOf(cell->text), d, p);
    Database& db = session.db();
    TimetableStep step(session, stepName(session, texts::removeStep, c, d, p, cell->text));
    writeTimetableCell(db, cell->rowid, d, QString());
    // The teacher cell is cleared only when it records this very class. If the teacher's cell at
    // d, p holds class 5 while class 3 is being cleared, only 课表 changes.
    if (entry && entry->classNumber == c)
        writeTeacherCell(db, entry->rowid, d, QString(), 0);
    step.commit();
    return CellOutcome::Changed;
}

CellOutcome placeFixedActivity(Session& session, int c, int d, int p, const QString& activity)
{
    if (!isInside(session, c, d, p))
        return CellOutcome::Unchanged;
    const auto cell = timetableCell(session, c, d, p);
    if (!cell)
        return CellOutcome::Unchanged;
    // An empty cell or another activity may be overwritten, but never a lesson. 老师课表 is left
    // untouched.
    if (isLesson(cell->text))
        return refuse(session, texts::manualFixedOccupied, CellOutcome::Occupied);
    Database& db = session.db();
    TimetableStep step(session, stepName(session, texts::fixedActivityStep, c, d, p, activity));
    writeTimetableCell(db, cell->rowid, d, activity);
    step.commit();
    return CellOutcome::Changed;
}

ManualPlacement::ManualPlacement(Session& session)
    : m_session(session), m_assignments(session.db(), u"老师表"_s),
      m_missing(session.db(), u"需补课"_s), m_teacherTimetables(session.db(), u"老师课表"_s)
{
    // The teacher timetables without their numbering and class columns.
    m_teacherTimetables.setColumnHidden(0, true);
    m_teacherTimetables.setColumnLabel(2, texts::manualPeriodColumn);
    m_teacherTimetables.setColumnWidth(1, 6);
    m_teacherTimetables.setColumnWidth(2, 2);
    // Day d occupies columns 1+2d (lesson) and 2+2d (class number, hidden). Day 1, for example,
    // uses columns 3 and 4.
    for (int d = 1; d <= 7; ++d) {
        m_teacherTimetables.setColumnWidth(1 + 2 * d, 9);
        m_teacherTimetables.setColumnHidden(2 + 2 * d, true);
    }
    // These widths apply, in column order, to the first eleven columns of 老师表. The list below sets
    // seven columns of 需补课.
    const int assignmentWidths[] = {4, 5, 4, 4, 4, 3, 6, 6, 6, 5, 5};
    for (int c = 0; c < static_cast<int>(std::size(assignmentWidths)); ++c)
        m_assignments.setColumnWidth(c, assignmentWidths[c]);
    m_assignments.setColumnHidden(10, true); // 年级序: shown nowhere, written by nobody
    const int missingWidths[] = {3, 6, 5, 5, 6, 3, 3};
    for (int c = 0; c < static_cast<int>(std::size(missingWidths)); ++c)
        m_missing.setColumnWidth(c, missingWidths[c]);
    // The grid starts at the size given by the member defaults, and readShape replaces it once the
    // school's shape is read.
    m_cells.resize(static_cast<std::size_t>(m_days * m_periods));
}

TableModel& ManualPlacement::list()
{
    return m_listIsMissing ? m_missing : m_assignments;
}

int ManualPlacement::schoolDays() const
{
    return weekDays(m_session.params());
}

int ManualPlacement::schoolPeriods() const
{
    return m_session.params().PeriodsPerDay;
}

const ManualPlacement::Cell& ManualPlacement::cell(int d, int p) const
{
    // Cells are stored period-major. In a 6-day grid, d=2, p=3 is index 2×6+1=13.
    return m_cells[static_cast<std::size_t>((p - 1) * m_days + (d - 1))];
}

QString ManualPlacement::nextActivity() const
{
    return texts::manualFixedActivities.value(m_cycle);
}

ManualPlacement::Lesson ManualPlacement::lessonAt(TableModel& model, int row) const
{
    // An out-of-range row, including -1 for an empty list, gives a default Lesson.
    if (row < 0 || row >= model.rowCount())
        return {};
    return {fieldText(model, row, u"姓名"_s), fieldText(model, row, u"科目"_s),
            static_cast<int>(fieldInteger(model, row, u"班级"_s))};
}

void ManualPlacement::readShape()
{
    // Only the school's days of the teacher timetables.
    for (int d = 1; d <= 7; ++d)
        m_teacherTimetables.setColumnHidden(1 + 2 * d, d > schoolDays());
    // The grid is never smaller than 6×9. For example, 5 days of 8 periods gives 6×9, and 7 days
    // of 10 periods gives 7×10. Cells are reset only when the shape changes.
    const int days = std::max(kGridDays, schoolDays());
    const int periods = std::max(kGridPeriods, schoolPeriods());
    if (days != m_days || periods != m_periods) {
        m_days = days;
        m_periods = periods;
        m_cells.assign(static_cast<std::size_t>(m_days * m_periods), {});
    }
}

void ManualPlacement::showTab()
{
    readShape();
    m_assignments.reload();
    m_missing.reload();
    m_teacherTimetables.reload();
    m_listIsMissing = false;
    m_row = m_assignments.rowCount() > 0 ? 0 : -1;
    const Lesson first = lessonAt(m_assignments, m_row);
    m_teacher = first.teacher;
    m_subject = first.subject;
    showStatistics();
    // chooseNavigation below may override this class with the first assignment's class when
    // another navigation was active.
    m_class = 1;
    if (m_editMode == EditMode::Fixed)
        m_editMode = EditMode::None;
    if (m_navigation != Navigation::ByAssignment)
        chooseNavigation(Navigation::ByAssignment);
    showClass();
    showTeacher();
}

void ManualPlacement::reload()
{
    readShape();
    m_assignments.reload();
    m_missing.reload();
    m_teacherTimetables.reload();
    // The row is pulled back inside a list that shrank, and becomes -1 when the list is empty. A
    // list that gained rows while the row was -1 starts at 0.
    m_row = std::min(m_row, list().rowCount() - 1);
    if (m_row < 0 && list().rowCount() > 0)
        m_row = 0;
    showClass();
    showTeacher();
}

void ManualPlacement::chooseNavigation(Navigation navigation)
{
    m_navigation = navigation;
    switch (navigation) {
    case Navigation::None:
        return;
    case Navigation::ByAssignment:
    case Navigation::ByMissing: {
        m_listIsMissing = navigation == Navigation::ByMissing;
        TableModel& model = list();
        m_row = model.rowCount() > 0 ? 0 : -1;
        const Lesson first = lessonAt(model, m_row);
        m_teacher = first.teacher;
        m_subject = first.subject;
        m_class = first.classNumber;
        // When the first row gives class 0 (an empty list or no 班级 field), the grid is not rebuilt
        // and keeps what it showed.
        if (m_class != 0)
            showClass();
        showStatistics();
        showTeacher();
        return;
    }
    case Navigation::ByClass:
        // The assignments of the current class are walked in 老师表.
        if (m_listIsMissing) {
            m_listIsMissing = false;
            m_row = m_assignments.rowCount() > 0 ? 0 : -1;
        }
        return;
    }
}

void ManualPlacement::chooseEditMode(EditMode mode)
{
    m_editMode = mode;
    // Entering fixed mode restarts the activity cycle at its first activity.
    if (mode == EditMode::Fixed)
        m_cycle = 0;
}

void ManualPlacement::takeRow(int row)
{
    m_row = row;
    const Lesson lesson = lessonAt(list(), row);
    m_teacher = lesson.teacher;
    m_subject = lesson.subject;
    // An empty row of the missing lessons ends the list: nothing more to show.
    if (m_listIsMissing && lesson.teacher.isEmpty()) {
        showStatistics();
        return;
    }
    m_class = lesson.classNumber;
    if (m_class != 0)
        showClass();
    showStatistics();
    showTeacher();
}

void ManualPlacement::previous()
{
    if (m_row <= 0)
        return;
    // Walking backwards, the previous row with the same class is found; if there is none, the row
    // stays.
    if (m_navigation == Navigation::ByClass) {
        for (int r = m_row - 1; r >= 0; --r) {
            if (lessonAt(list(), r).classNumber == m_class) {
                takeRow(r);
                return;
            }
        }
        return; // no earlier assignment of this class: stay
    }
    takeRow(m_row - 1);
}

void ManualPlacement::next()
{
    const int last = list().rowCount() - 1;
    // An empty list (row -1) or the last row has nothing after it.
    if (m_row < 0 || m_row >= last)
        return;
    if (m_navigation == Navigation::ByClass) {
        for (int r = m_row + 1; r <= last; ++r) {
            if (lessonAt(list(), r).classNumber == m_class) {
                takeRow(r);
                return;
            }
        }
        return; // no later assignment of this class: stay
    }
    takeRow(m_row + 1);
}

void ManualPlacement::previousClass()
{
    // Class 0 is allowed, and showClass then shows an empty grid. nextClass stops at ClassCount.
    m_class = std::max(m_class - 1, 0);
    showClass();
}

void ManualPlacement::nextClass()
{
    m_class = std::min(m_class + 1, static_cast<int>(m_session.params().ClassCount));
    showClass();
}

void ManualPlacement::selectRow(int row)
{
    if (row < 0 || row >= list().rowCount())
        return;
    takeRow(row);
}

CellOutcome ManualPlacement::clickCell(int d, int p)
{
    // The check uses the current class, so with class 0 every click is ignored.
    if (!isInside(m_session, m_class, d, p))
        return CellOutcome::Unchanged;
    CellOutcome outcome = CellOutcome::Unchanged;
    switch (m_editMode) {
    case EditMode::None:
        return CellOutcome::Unchanged;
    case EditMode::View: {
        const QString& text = cell(d, p).text;
        if (!isLesson(text))
            return CellOutcome::Unchanged;
        // Only the teacher changes; the subject stays, so the highlight then compares against that
        // teacher with the old subject.
        m_teacher = TimetableCell::teacherOf(text);
        showTeacher();
        showClass();
        return CellOutcome::Viewed;
    }
    case EditMode::Place:
        outcome = placeLesson(m_session, m_class, d, p, m_subject, m_teacher);
        break;
    case EditMode::Delete:
        outcome = removeLesson(m_session, m_class, d, p);
        break;
    case EditMode::Fixed:
        outcome = placeFixedActivity(m_session, m_class, d, p, nextActivity());
        // The cycle advances only after a successful write, so a refused click offers the same
        // activity again, and it wraps after the last.
        if (outcome == CellOutcome::Changed)
            m_cycle = (m_cycle + 1) % static_cast<int>(texts::manualFixedActivities.size());
        break;
    }
    // Both tables may have been written, so the teacher timetable model is reloaded before the
    // class grid and block are redrawn.
    if (outcome == CellOutcome::Changed) {
        m_teacherTimetables.reload();
        showClass();
        showTeacher();
    }
    return outcome;
}

void ManualPlacement::showClass()
{
    readShape();
    // Cells beyond the school's days or periods stay with inside false and empty text.
    for (Cell& c : m_cells)
        c = {};
    int marked = 0;
    m_className.clear();
    const GlobalParams& params = m_session.params();
    const int days = schoolDays();
    const int periods = schoolPeriods();
    if (m_class >= 1 && m_class <= params.ClassCount && periods >= 1) {
        m_className = SchoolClasses(m_session.db()).nameOf(m_class);
        QStringList columns;
        for (int d = 1; d <= days; ++d)
            columns << Database::quoteName(DayFieldName(d));
        // One query reads the class's periods rows from offset RowOf(class, 1)-1. If that row were
        // 17 with 8 periods, rows 17 to 24 would be read, one column per school day.
        SqliteStatement q(
            m_session.db(),
            u"select %1 from 课表 order by _rowid_ limit ? offset ?"_s.arg(columns.join(u',')));
        q.bind(1, static_cast<qint64>(periods));
        q.bind(2, static_cast<qint64>(RowOf(m_class, 1, periods) - 1));
        const QString current = TimetableCell::compose(m_subject, m_teacher);
        for (int p = 1; p <= periods && q.step(); ++p) {
            for (int d = 1; d <= days; ++d) {
                Cell& c = m_cells[static_cast<std::size_t>((p - 1) * m_days + (d - 1))];
                c.inside = true;
                c.text = q.text(d - 1);
                // Cells are highlighted only when a teacher is set. The count of matches becomes
                // the "placed" statistic.
                c.isCurrentLesson = !m_teacher.isEmpty() && c.text == current;
                marked += c.isCurrentLesson ? 1 : 0;
            }
        }
    }
    m_placed = texts::manualPlaced.arg(marked);
}

void ManualPlacement::showStatistics()
{
    // The planned periods come from the assignment of 老师表; a missing
    // lesson of the check takes them from its assignment.
    int row = -1;
    // A row of the missing list is matched to the first assignment with the same teacher, subject
    // and class.
    if (!m_listIsMissing) {
        row = m_row;
    } else if (const Lesson lesson = lessonAt(m_missing, m_row); !lesson.teacher.isEmpty()) {
        for (int r = 0; r < m_assignments.rowCount() && row < 0; ++r) {
            const Lesson a = lessonAt(m_assignments, r);
            if (a.teacher == lesson.teacher && a.subject == lesson.subject &&
                a.classNumber == lesson.classNumber)
                row = r;
        }
    }
    if (row < 0 || lessonAt(m_assignments, row).teacher.isEmpty()) {
        m_planned.clear();
        m_doubles.clear();
        return;
    }
    const qint64 code = fieldInteger(m_assignments, row, u"每周信息"_s);
    m_planned = texts::manualPlanned.arg(ExpectedTotal(code));
    // Double periods are counted in periods, so 4 double periods give 2 doubles. The text is empty
    // when there are none.
    const int doubles = decodeForCheck(code).doublePeriods / 2;
    m_doubles = doubles > 0 ? texts::manualDoubles.arg(doubles) : QString();
}

void ManualPlacement::showTeacher()
{
    // Both -1 means there is no block to show.
    m_blockTop = m_blockBottom = -1;
    if (m_teacher.isEmpty())
        return;
    const int t = static_cast<int>(BlockNames(m_session).indexOf(m_teacher)) + 1;
    if (t == 0)
        return;
    const int periods = schoolPeriods();
    // The block runs from the row of period 0, just before period 1, to the last period's row, as
    // zero-based model rows. The bottom is cut at the model's last row.
    m_blockTop = TeacherRowOf(t, 0, periods) - 1;
    m_blockBottom = std::min(TeacherRowOf(t, periods, periods), m_teacherTimetables.rowCount()) - 1;
}

} // namespace corvex
