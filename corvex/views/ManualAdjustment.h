#pragma once

#include "TeacherTable.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace corvex {

class Session;

/// The colour of a cell of a teacher's week while a lesson is chosen.
enum class CellMark : quint8 {
    None = 0,   // not marked
    Blue = 1,   // target: exchange with another teacher's lesson of the same class
    Lime = 2,   // target: the class and the teacher are both free
    Red = 3,    // not possible
    Yellow = 4, // outside the subject's periods
    Maroon = 5, // the same lesson
};

/// The rule of the colour test that decided a cell's colour, in the order
/// the rules are tried (R1 to R11), and the two that lock the chosen lesson
/// itself.
enum class MarkRule : quint8 {
    None,
    OutsideBand,    // R1: outside the subject's periods (yellow)
    SameLesson,     // R2: the teacher has this very lesson there (maroon)
    TeacherBusy,    // R3: the teacher has another lesson there (red, or no mark)
    LessonOnDay,    // R4: the lesson already falls on that day (red)
    ClassFree,      // R5: the class is free there (lime, or red when the day has the lesson)
    FixedActivity,  // R6: the class has 班会, 卫生 or 劳动 there (red)
    PartnerBand,    // R7: the class's lesson there may not go to the chosen period (red)
    PartnerOnDay,   // R8: the exchange would repeat a lesson on a day of the class (red)
    PartnerNoBlock, // the class's teacher there has no teacher timetable (no mark)
    PartnerBusy,    // R9: that teacher is busy at the chosen period (red)
    PartnerLocked,  // R10: the class's lesson there is a double or combined lesson (red)
    Exchange,       // R11: exchange with the other teacher (blue)
    SourceLocked,   // the chosen lesson is a double or combined lesson (red)
    SourceNoClass,  // the chosen lesson names no class of the school (red)
};

/// "R1" … "R11" for the rules that have a number; empty otherwise.
QString ruleCode(MarkRule rule);

/// One cell of the teacher's week as the window shows it.
struct WeekCell {
    QString lesson; // 年级 + 班 + " " + 科目, empty when free
    qint64 classNumber = 0;
    CellMark mark = CellMark::None;
    MarkRule rule = MarkRule::None;
    bool target = false; // a second click here exchanges
    /// Why the cell has its colour, in a sentence; empty when unmarked.
    QString reason;
};

/// The header of a teacher's block as the window shows it.
struct TeacherHeader {
    QString name;
    QString conflict;       // 课节 of the header row
    QString secondConflict; // 日班 of the header row
    QString placed;         // "本表统计", the name column of period row 2
    QString planned;        // "原始统计", the name column of period row 3
    int conflictDay = 0;    // a day (1 to 6) marked by a conflict code, else 0
    int conflictPeriod = 0; // a period marked by it, else 0
};

/// Manual adjustment ("手工调课") without widgets: one teacher's week from
/// 老师课表 at a time, the colour test of a chosen lesson, and the exchange
/// of two periods in 老师课表 and 课表 (and in the week of the other teacher
/// when a lesson of the same class comes back in exchange).
///
/// Days run 1 to 6 and periods 1 to `periods()` (at least ten, the window's
/// rows, and every period of the school beyond). A click outside the
/// school's days and periods does nothing. The first click on a lesson
/// chooses it and colours the week; a second click on a blue or lime cell
/// exchanges, one transaction and one step of the timetable history, and
/// says "调课交换成功。"; any second click ends the choice. While the
/// teacher timetables are stale (supplementary scheduling changed 课表
/// since they were built) nothing can be chosen.
///
/// The tables are read again at every refresh (a teacher chosen, a choice
/// ended, `activate`), and once more inside the exchange, whose target is
/// checked again against what is stored then. Methods that read or write
/// the database throw DbError.
class ManualAdjustment
{
public:
    explicit ManualAdjustment(Session& session);
    ~ManualAdjustment();

    /// Every time the window becomes active: the subjects' periods and the
    /// teachers are read again; the first teacher, nothing chosen.
    void activate();
    /// Reads the tables again and ends the choice.
    void refresh();

    bool isStale() const { return m_stale; }
    /// The teachers with a block in 老师课表, in block order.
    const QStringList& teachers() const { return m_teachers; }
    /// The teacher shown, from 1 (1 also when there is none).
    int currentTeacher() const { return m_teacher; }
    /// Shows teacher t (kept within the teachers there are).
    void setCurrentTeacher(int t);
    void nextTeacher() { setCurrentTeacher(m_teacher + 1); }
    void previousTeacher() { setCurrentTeacher(m_teacher - 1); }
    /// Shows the first teacher of that name; false (nothing changes) when
    /// none has a block.
    bool selectTeacher(const QString& name);

    /// The subjects of 科目节限 up to the first empty one.
    QStringList subjects() const;
    /// The teachers of a subject in 老师表, each once, in table order.
    QStringList teachersOf(const QString& subject) const;

    TeacherHeader header() const;
    static constexpr int days() { return TeacherTable::kDays; }
    int periods() const;
    /// Days and periods the school has (a click elsewhere does nothing).
    int schoolDays() const;
    int schoolPeriods() const;
    WeekCell cell(int d, int p) const;

    enum class Click {
        Ignored,   // outside the week, or stale timetables
        Chosen,    // a lesson (or a free period) chosen; the week coloured
        Ended,     // the choice ended without an exchange
        Exchanged, // the lessons were exchanged
    };
    Click click(int d, int p);
    bool hasChoice() const { return m_chosen.has_value(); }
    std::pair<int, int> choice() const { return m_chosen.value_or(std::pair{0, 0}); }
    /// The cells a second click exchanges with, in the order they were found.
    const std::vector<std::pair<int, int>>& targets() const { return m_targets; }

    /// Why an exchange asked for by name did not happen.
    enum class Refusal {
        None,        // exchanged
        Stale,       // the teacher timetables are stale
        NoTeacher,   // no block of that name
        OutsideWeek, // a day or period the school does not have
        FreePeriod,  // nothing to move at the first cell
        SameCell,    // both cells are the same
        NotOffered,  // the colour test does not offer the second cell
    };
    struct Outcome {
        Refusal refusal = Refusal::None;
        WeekCell source; // the first cell, coloured
        WeekCell target; // the second cell, coloured
    };
    /// The exchange of the command line: teacher `name`'s lesson at
    /// (d1, p1) goes to (d2, p2) when the colour test offers that cell.
    Outcome exchange(const QString& name, int d1, int p1, int d2, int p2);

private:
    struct Data;

    void load();
    WeekCell& mark(int d, int p);
    bool isTarget(int d, int p) const;
    void colour(int d1, int p1);
    /// Exchanges the current teacher's lesson at (d1, p1) with (d2, p2) in
    /// one step; false when the stored tables no longer offer that cell.
    bool exchangeWith(int d1, int p1, int d2, int p2);

    Session& m_session;
    std::unique_ptr<Data> m_data;
    QStringList m_teachers;
    bool m_stale = false;
    int m_teacher = 1;
    std::optional<std::pair<int, int>> m_chosen;
    std::vector<std::pair<int, int>> m_targets;
    std::vector<WeekCell> m_marks; // days() × periods(), day-major
};

} // namespace corvex
