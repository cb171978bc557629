/*
 * Holds in-memory copies of the timetable tables and the other school tables an operation needs,
 * and moves them to and from the database. TimetableGrid stores rows of seven day columns, with a
 * per-row bitmask of changed days, and writes back only those days. LessonRecords stores the 大课/合班
 * record rows and reuses blank rows before appending new ones. TimetableData loads the parts named
 * in its bitmask, copying them from the session-wide LoadedTables cache when the change stamp and
 * timetable frame are unchanged. After a commit, keep moves its parts into that cache marked as
 * saved.
 */
#include "TimetableData.h"

#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"
#include "store/Table.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace corvex {

using namespace Qt::StringLiterals;

void TimetableGrid::load(Database& db, const QString& table, const GlobalParams& params)
{
    m_table = table;
    m_classes = params.ClassCount;
    m_periods = params.PeriodsPerDay;
    // The frame comes from the params, but all seven day columns are read whatever DaysPerWeek
    // says; isInside limits access to the configured days.
    m_days = params.DaysPerWeek;
    m_rowids.clear();
    m_cells.clear();

    QStringList columns;
    for (int d = 1; d <= 7; ++d)
        columns << Database::quoteName(DayFieldName(d));
    SqliteStatement q(db, u"select _rowid_, %1 from %2 order by _rowid_"_s.arg(
                              columns.join(u','), Database::quoteName(table)));
    // A lesson's text comes back week after week and class after class: each
    // is decoded once and shared.
    SharedTexts texts;
    while (q.step()) {
        m_rowids.push_back(q.integer(0));
        std::array<QString, 7> row;
        for (int d = 0; d < 7; ++d)
            row[static_cast<std::size_t>(d)] = texts.text(q, d + 1);
        m_cells.push_back(std::move(row));
    }
    // Every row starts clean; only setCellAtRow marks changes.
    m_dirty.assign(m_cells.size(), 0);
}

void TimetableGrid::save(Database& db) const
{
    // One prepared statement per combination of changed days.
    std::map<int, std::unique_ptr<SqliteStatement>> statements;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const int mask = m_dirty[i];
        if (mask == 0)
            continue;
        auto& q = statements[mask];
        if (!q) {
            QStringList sets;
            for (int d = 1; d <= 7; ++d)
                if (mask & (1 << (d - 1)))
                    sets << Database::quoteName(DayFieldName(d)) + u"=?"_s;
            q = std::make_unique<SqliteStatement>(
                db, u"update %1 set %2 where _rowid_=?"_s.arg(Database::quoteName(m_table),
                                                              sets.join(u',')));
        }
        int index = 0;
        for (int d = 1; d <= 7; ++d)
            if (mask & (1 << (d - 1)))
                q->bind(++index, m_cells[i][static_cast<std::size_t>(d - 1)]);
        q->bind(++index, m_rowids[i]);
        q->exec();
    }
}

bool TimetableGrid::isInside(int c, int p, int d) const
{
    // The d > 7 test guards the seven-column rows when DaysPerWeek exceeds 7. The rowOf test
    // rejects (class, period) pairs whose row the table lacks.
    if (c < 1 || c > m_classes || p < 1 || p > m_periods || d < 1 || d > m_days || d > 7)
        return false;
    return rowOf(c, p) <= rowCount();
}

const QString* TimetableGrid::at(int c, int p, int d) const
{
    if (!isInside(c, p, d))
        return nullptr;
    return &m_cells[static_cast<std::size_t>(rowOf(c, p) - 1)][static_cast<std::size_t>(d - 1)];
}

bool TimetableGrid::isFree(int c, int p, int d) const
{
    const QString* cell = at(c, p, d);
    // Gives false for cells outside the grid, and true only for an existing empty cell.
    return cell && cell->isEmpty();
}

void TimetableGrid::set(int c, int p, int d, const QString& text)
{
    // Writes outside the grid are dropped silently.
    if (!isInside(c, p, d))
        return;
    setCellAtRow(rowOf(c, p), d, text);
}

const QString& TimetableGrid::cellAtRow(int row, int d) const
{
    // Row and day are 1-based and unchecked here; callers must keep them inside the loaded rows
    // and columns 1..7.
    return m_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(d - 1)];
}

void TimetableGrid::setCellAtRow(int row, int d, const QString& text)
{
    QString& cell = m_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(d - 1)];
    // Writing the same text leaves the dirty bits alone, so save sends nothing for it.
    if (cell == text)
        return;
    cell = text;
    m_dirty[static_cast<std::size_t>(row - 1)] |= static_cast<quint8>(1 << (d - 1));
}

void TimetableGrid::markSaved()
{
    m_dirty.assign(m_dirty.size(), 0);
}

bool TimetableGrid::isChanged() const
{
    for (quint8 m : m_dirty)
        if (m)
            return true;
    return false;
}

void LessonRecords::load(Database& db, const QString& table)
{
    m_table = table;
    m_rows.clear();
    SqliteStatement q(db, u"select _rowid_, 科目, 班级, 信息 from %1 order by _rowid_"_s.arg(
                              Database::quoteName(table)));
    // Loaded rows start unchanged; only store and clearAll mark them.
    while (q.step())
        m_rows.push_back(Row{q.integer(0), q.text(1), q.integer(2), q.integer(3), false});
}

void LessonRecords::store(const QString& subject, qint64 classCode, qint64 info)
{
    // The first row whose subject is blank after trimming is reused. Only when none exists is a
    // row appended, with rowid 0, so save inserts it.
    for (Row& row : m_rows) {
        if (TrimBlanks(row.subject).isEmpty()) {
            row.subject = subject;
            row.classCode = classCode;
            row.info = info;
            row.changed = true;
            return;
        }
    }
    m_rows.push_back(Row{0, subject, classCode, info, true});
}

void LessonRecords::clearAll()
{
    for (Row& row : m_rows) {
        // Only the subject is emptied; class code and info stay. Rows whose subject is already
        // empty are left unmarked.
        if (!row.subject.isEmpty()) {
            row.subject.clear();
            row.changed = true;
        }
    }
}

std::vector<CellCut> cutClassCells(const TimetableGrid& grid, int c, int periods, int days)
{
    std::vector<CellCut> cells;
    if (periods < 1 || days < 1)
        return cells;
    // Cells are laid out period by period, then day by day. With 5 days, period 2, day 3 sits at
    // index (2-1)*5+3-1 = 7. Positions outside the grid keep a default cut with inside false.
    cells.reserve(static_cast<std::size_t>(periods) * static_cast<std::size_t>(days));
    for (int p = 1; p <= periods; ++p)
        for (int d = 1; d <= days; ++d) {
            CellCut& cut = cells.emplace_back();
            if (const QString* cell = grid.at(c, p, d)) {
                cut.inside = true;
                cut.lesson = gb2312Length(*cell) > 4;
                cut.subject = TimetableCell::subjectOf(*cell);
                cut.teacher = TimetableCell::teacherOf(*cell);
            }
        }
    return cells;
}

bool LessonRecords::markSaved()
{
    for (Row& row : m_rows) {
        // Rows that were inserted still carry rowid 0, because their new rowids are never read
        // back. Reaching one returns false, and rows before it have already been cleared; keep
        // then drops the whole kept copy.
        if (row.rowid == 0)
            return false;
        row.changed = false;
    }
    return true;
}

void LessonRecords::save(Database& db) const
{
    SqliteStatement update(db, u"update %1 set 科目=?, 班级=?, 信息=? where _rowid_=?"_s.arg(
                                   Database::quoteName(m_table)));
    SqliteStatement insert(db, u"insert into %1 (科目, 班级, 信息) values (?, ?, ?)"_s.arg(
                                   Database::quoteName(m_table)));
    for (const Row& row : m_rows) {
        if (!row.changed)
            continue;
        // A nonzero rowid means update in place; rowid 0 means insert.
        SqliteStatement& q = row.rowid != 0 ? update : insert;
        q.bind(1, row.subject);
        q.bind(2, row.classCode);
        q.bind(3, row.info);
        if (row.rowid != 0)
            q.bind(4, row.rowid);
        q.exec();
    }
}

/// The parts the operations of a session last read or stored, with where
/// the database stood then; a part not read yet is empty.
struct LoadedTables {
    // Created through session.attachment, which passes the session; nothing is taken from it.
    explicit LoadedTables(Session&) {}

    ChangeStamp stamp;
    int classes = 0, periods = 0, days = 0;
    std::optional<TimetableGrid> timetable, doubles, combined;
    std::optional<LessonRecords> doubleRecords, combinedRecords;
    std::optional<std::vector<SubjectRow>> subjects;
    std::optional<std::vector<AssignmentRow>> assignments;
    std::optional<std::vector<GradeRow>> grades;
    std::optional<std::vector<VenueLimitRow>> venueLimits;

    /// Forgets every part unless the database and the timetable's frame
    /// stand as they did when the parts were read.
    void holdTo(const ChangeStamp& now, const GlobalParams& params)
    {
        // An unknown stamp never matches. Any change to the stamp, ClassCount, PeriodsPerDay or
        // DaysPerWeek drops every part at once, for example a cache read with 10 classes once
        // ClassCount becomes 12.
        if (stamp.known && stamp == now && classes == params.ClassCount &&
            periods == params.PeriodsPerDay && days == params.DaysPerWeek)
            return;
        timetable.reset();
        doubles.reset();
        combined.reset();
        doubleRecords.reset();
        combinedRecords.reset();
        subjects.reset();
        assignments.reset();
        grades.reset();
        venueLimits.reset();
        stamp = now;
        classes = params.ClassCount;
        periods = params.PeriodsPerDay;
        days = params.DaysPerWeek;
    }
};

namespace {

/// Copies a kept part into `into`, or reads it with `read`.
template <typename T, typename Read>
void fetch(const LoadedTables* kept, std::optional<T> LoadedTables::*part, T& into, Read read)
{
    // The kept part is copied, not moved, so the cache still holds it for the next operation.
    if (kept && kept->*part)
        into = *(kept->*part);
    else
        read();
}

} // namespace

TimetableData::TimetableData(Database& db, const GlobalParams& params, int parts) : m_parts(parts)
{
    // The stamp is taken before anything is read, so it describes the state the copy was read
    // from.
    m_loadedAt = db.changeStamp();
    load(db, params, nullptr);
}

TimetableData::TimetableData(Session& session, int parts) : m_parts(parts)
{
    m_loadedAt = session.db().changeStamp();
    LoadedTables* kept = nullptr;
    // The cache is used only when the database can report a known stamp; holdTo drops stale parts
    // before load consults them.
    if (m_loadedAt.known) {
        kept = &session.attachment<LoadedTables>();
        kept->holdTo(m_loadedAt, session.params());
    }
    load(session.db(), session.params(), kept);
}

void TimetableData::keep(Session& session) &&
{
    Database& db = session.db();
    const ChangeStamp now = db.changeStamp();
    if (!now.known)
        return;
    LoadedTables& kept = session.attachment<LoadedTables>();
    // Inside a transaction that may still roll back, nothing is kept: the
    // stamp would not show the rollback.
    if (db.transactionDepth() > 0) {
        kept.holdTo(ChangeStamp{}, session.params());
        return;
    }
    // Parts kept from before this copy was read may have changed since.
    kept.holdTo(m_loadedAt, session.params());
    const auto keepGrid = [](std::optional<TimetableGrid>& part, TimetableGrid& grid) {
        part = std::move(grid);
        // The data has just been written, so the cached grid starts with no dirty days.
        part->markSaved();
    };
    const auto keepRecords = [](std::optional<LessonRecords>& part, LessonRecords& records) {
        part = std::move(records);
        if (!part->markSaved())
            part.reset();
    };
    // Grids takes precedence over ClassTimetable, mirroring load and save.
    if (m_parts & Grids) {
        keepGrid(kept.timetable, timetable);
        keepGrid(kept.doubles, doubles);
        keepGrid(kept.combined, combined);
    } else if (m_parts & ClassTimetable) {
        keepGrid(kept.timetable, timetable);
    }
    if (m_parts & Records) {
        keepRecords(kept.doubleRecords, doubleRecords);
        keepRecords(kept.combinedRecords, combinedRecords);
    }
    if (m_parts & Subjects)
        kept.subjects = std::move(subjects);
    if (m_parts & Assignments)
        kept.assignments = std::move(assignments);
    if (m_parts & Grades)
        kept.grades = std::move(grades);
    if (m_parts & VenueLimits)
        kept.venueLimits = std::move(venueLimits);
    // The cache is stamped with the state after this operation's own writes, so the next
    // TimetableData built from the session can reuse it.
    kept.stamp = now;
}

void TimetableData::load(Database& db, const GlobalParams& params, LoadedTables* kept)
{
    const int parts = m_parts;
    const auto grid = [&](std::optional<TimetableGrid> LoadedTables::*part, TimetableGrid& into,
                          const QString& table) {
        fetch(kept, part, into, [&] { into.load(db, table, params); });
    };
    // The frame and class checks run before any grid is read; the row-count checks run after all
    // three grids are present.
    if (parts & Grids) {
        checkFrame(params);
        checkClasses(params);
        grid(&LoadedTables::timetable, timetable, u"课表"_s);
        grid(&LoadedTables::doubles, doubles, u"大课表"_s);
        grid(&LoadedTables::combined, combined, u"合班表"_s);
        checkFrameRows(u"课表"_s, timetable.rowCount(), params);
        checkFrameRows(u"大课表"_s, doubles.rowCount(), params);
        checkFrameRows(u"合班表"_s, combined.rowCount(), params);
    } else if (parts & ClassTimetable) {
        checkFrame(params);
        checkClasses(params);
        grid(&LoadedTables::timetable, timetable, u"课表"_s);
        // For the class timetable alone, the other two tables are only counted, from the cache
        // when held, otherwise with count(*); an empty result counts 0.
        const auto countRows = [&](std::optional<TimetableGrid> LoadedTables::*part,
                                   const QString& table) {
            if (kept && kept->*part)
                return (kept->*part)->rowCount();
            SqliteStatement q(db, u"select count(*) from %1"_s.arg(Database::quoteName(table)));
            return q.step() ? static_cast<int>(q.integer(0)) : 0;
        };
        const int doubleRows = countRows(&LoadedTables::doubles, u"大课表"_s);
        const int combinedRows = countRows(&LoadedTables::combined, u"合班表"_s);
        checkFrameRows(u"课表"_s, timetable.rowCount(), params);
        checkFrameRows(u"大课表"_s, doubleRows, params);
        checkFrameRows(u"合班表"_s, combinedRows, params);
    }
    if (parts & Records) {
        fetch(kept, &LoadedTables::doubleRecords, doubleRecords,
              [&] { doubleRecords.load(db, u"大课"_s); });
        fetch(kept, &LoadedTables::combinedRecords, combinedRecords,
              [&] { combinedRecords.load(db, u"合班"_s); });
    }
    if (parts & Subjects) {
        fetch(kept, &LoadedTables::subjects, subjects, [&] {
            SqliteStatement q(db,
                              u"select 科目, 课节上限, 课节下限 from 科目节限 order by _rowid_"_s);
            while (q.step())
                subjects.push_back({q.text(0), q.integer(1), q.integer(2)});
        });
    }
    if (parts & Assignments) {
        fetch(kept, &LoadedTables::assignments, assignments, [&] {
            SqliteStatement q(db,
                              u"select 姓名, 科目, 年级, 班级, 班, 每周信息, 合作老师, 合作班级 "
                              u"from 老师表 order by _rowid_"_s);
            while (q.step()) {
                AssignmentRow a;
                a.teacher = q.text(0);
                a.subject = q.text(1);
                a.grade = q.text(2);
                a.classNumber = q.integer(3);
                a.classInGrade = q.integer(4);
                a.code = q.integer(5);
                a.partnerTeacher = q.text(6);
                a.partnerClass = q.integer(7);
                assignments.push_back(std::move(a));
            }
        });
    }
    if (parts & Grades) {
        fetch(kept, &LoadedTables::grades, grades, [&] {
            // The weekly codes are read by position; 年级 by name.
            const int namePos = static_cast<int>(db.columns(u"科目"_s).indexOf(u"年级"_s));
            SqliteStatement q(db, u"select * from 科目 order by _rowid_"_s);
            while (q.step()) {
                GradeRow g;
                g.name = namePos >= 0 ? q.text(namePos) : QString();
                g.columns.reserve(static_cast<std::size_t>(q.columnCount()));
                // Every column, the name column included, is read as an integer, so positions
                // match the table's column order.
                for (int i = 0; i < q.columnCount(); ++i)
                    g.columns.push_back(q.integer(i));
                grades.push_back(std::move(g));
            }
        });
    }
    if (parts & VenueLimits) {
        fetch(kept, &LoadedTables::venueLimits, venueLimits, [&] {
            SqliteStatement q(db, u"select 编号, 科目, 最大数 from 场地限制 order by _rowid_"_s);
            while (q.step())
                venueLimits.push_back({q.integer(0), q.text(1), q.integer(2)});
        });
    }
}

void TimetableData::save(Database& db) const
{
    // Only grids and lesson records are written back; subjects, assignments, grades and venue
    // limits are read-only here. Each grid writes only its dirty days.
    if (m_parts & Grids) {
        timetable.save(db);
        doubles.save(db);
        combined.save(db);
    } else if (m_parts & ClassTimetable) {
        timetable.save(db);
    }
    if (m_parts & Records) {
        doubleRecords.save(db);
        combinedRecords.save(db);
    }
}

} // namespace corvex
