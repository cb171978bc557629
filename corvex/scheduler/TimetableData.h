#pragma once

#include "store/Database.h"

#include <QString>

#include <array>
#include <vector>

namespace corvex {

struct GlobalParams;
struct LoadedTables;
class Session;

/// One timetable table (课表, 大课表 or 合班表) held in memory: every stored
/// row with its seven day cells, in stored order. Cells are addressed by
/// class, period and day; a cell of a class outside 1..ClassCount, a period
/// outside 1..PeriodsPerDay, a day outside 1..DaysPerWeek, or a row the
/// table does not have lies outside the timetable: it reads as occupied by
/// a fixed activity and is never written, so a bad band or class number can
/// never spill into another class's rows.
class TimetableGrid
{
public:
    void load(Database& db, const QString& table, const GlobalParams& params);
    /// Writes the changed cells back, row by row (call inside a transaction).
    void save(Database& db) const;

    const QString& table() const { return m_table; }
    int rowCount() const { return static_cast<int>(m_cells.size()); }
    int classes() const { return m_classes; }
    int periods() const { return m_periods; }
    int days() const { return m_days; }

    int rowOf(int c, int p) const { return (c - 1) * m_periods + p; }
    bool isInside(int c, int p, int d) const;
    /// The cell, or nullptr when it lies outside the timetable.
    const QString* at(int c, int p, int d) const;
    /// Free: inside the timetable and empty.
    bool isFree(int c, int p, int d) const;
    /// Writes a cell inside the timetable; a cell outside is left alone.
    void set(int c, int p, int d, const QString& text);

    /// Cells by row (from 1) and day (1..7), for whole-table passes.
    const QString& cellAtRow(int row, int d) const;
    void setCellAtRow(int row, int d, const QString& text);

    bool isChanged() const;
    /// The changes are stored: the cells are what the table holds.
    void markSaved();

private:
    QString m_table;
    int m_classes = 0;
    int m_periods = 0;
    int m_days = 0;
    std::vector<qint64> m_rowids;
    std::vector<std::array<QString, 7>> m_cells;
    std::vector<quint8> m_dirty; // one bit per day
};

/// A cell's subject and teacher, cut once for passes that look at a class's
/// cells many times.
struct CellCut {
    bool inside = false; // the cell lies inside the timetable
    bool lesson = false; // inside, and long enough to name a teacher
    QString subject;
    QString teacher;
};

/// The cuts of class c's cells in a grid, days 1..days of period 1, then
/// of period 2, and so on up to `periods`.
std::vector<CellCut> cutClassCells(const TimetableGrid& grid, int c, int periods, int days);

/// The rows of 大课 or 合班: one per assignment with double or
/// combined-class lessons. A row whose subject is blank is free and is
/// reused before a row is appended.
class LessonRecords
{
public:
    struct Row {
        qint64 rowid = 0; // 0: appended in memory, not stored yet
        QString subject;
        qint64 classCode = 0;
        qint64 info = 0;
        bool changed = false;
    };

    void load(Database& db, const QString& table);
    void save(Database& db) const;

    const std::vector<Row>& rows() const { return m_rows; }
    /// Stores a record in the first free row, appending one when none is free.
    void store(const QString& subject, qint64 classCode, qint64 info);
    /// Empties the subject of every row.
    void clearAll();
    /// The changes are stored. False when rows were appended: their places
    /// in the table are not known here.
    bool markSaved();

private:
    QString m_table;
    std::vector<Row> m_rows;
};

/// A subject row of 科目节限 (the whole table, blank rows included).
struct SubjectRow {
    QString name;
    qint64 first = 0; // 课节上限: the first period the subject may use
    qint64 last = 0;  // 课节下限: the last period it may use
};

/// A teaching assignment of 老师表, as the scheduler reads it.
struct AssignmentRow {
    QString teacher;         // 姓名
    QString subject;         // 科目
    QString grade;           // 年级
    qint64 classNumber = 0;  // 班级
    qint64 classInGrade = 0; // 班
    qint64 code = 0;         // 每周信息
    QString partnerTeacher;  // 合作老师
    qint64 partnerClass = 0; // 合作班级
};

/// A grade row of 科目: its name and every column by position.
struct GradeRow {
    QString name;
    std::vector<qint64> columns;

    qint64 column(int position) const
    {
        return position >= 0 && position < static_cast<int>(columns.size())
                   ? columns[static_cast<std::size_t>(position)]
                   : 0;
    }
};

/// A row of 场地限制.
struct VenueLimitRow {
    qint64 number = 0; // 编号
    QString subject;
    qint64 most = 0; // 最大数
};

/// The tables an operation works on, copied into memory when it starts and
/// written back in one transaction when it ends, so an operation either
/// changes the database completely or not at all.
class TimetableData
{
public:
    enum Part {
        Grids = 1,        // 课表, 大课表, 合班表
        Records = 2,      // 大课, 合班
        Subjects = 4,     // 科目节限
        Assignments = 8,  // 老师表
        Grades = 16,      // 科目
        VenueLimits = 32, // 场地限制
        // 课表 alone, checked as Grids checks it; 大课表 and 合班表 are
        // only counted for the same checks of their rows.
        ClassTimetable = 64,
    };

    TimetableData(Database& db, const GlobalParams& params, int parts);
    /// The parts as the session's operations last read or stored them
    /// (see `keep`) while nothing else has written the database since, the
    /// rest from the database: the commands of one invocation read each
    /// table once.
    TimetableData(Session& session, int parts);

    /// Writes every change back (call inside a transaction).
    void save(Database& db) const;
    /// Once the transaction that saved this copy has committed, and when
    /// everything written to these parts' tables since they were read
    /// went through `save` (no other operation ran in between): the
    /// session's next operations take these parts over from here (the copy
    /// is left empty).
    void keep(Session& session) &&;

    TimetableGrid timetable;       // 课表
    TimetableGrid doubles;         // 大课表
    TimetableGrid combined;        // 合班表
    LessonRecords doubleRecords;   // 大课
    LessonRecords combinedRecords; // 合班
    std::vector<SubjectRow> subjects;
    std::vector<AssignmentRow> assignments;
    std::vector<GradeRow> grades;
    std::vector<VenueLimitRow> venueLimits;

private:
    void load(Database& db, const GlobalParams& params, LoadedTables* kept);

    int m_parts;
    ChangeStamp m_loadedAt; // the database as it stood when the parts were read
};

} // namespace corvex
