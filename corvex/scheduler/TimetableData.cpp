#include "TimetableData.h"

#include "common/TextUtil.h"
#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/Table.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

void execOrThrow(QSqlQuery& q, const QString& table)
{
    if (!q.exec())
        throw DbError(u"无法保存表“%1”：%2"_s.arg(table, q.lastError().text()));
}

} // namespace

void TimetableGrid::load(Database& db, const QString& table, const GlobalParams& params)
{
    m_table = table;
    m_classes = params.ClassCount;
    m_periods = params.PeriodsPerDay;
    m_days = params.DaysPerWeek;
    m_rowids.clear();
    m_cells.clear();

    Table t(db, table);
    int dayPos[7];
    for (int d = 1; d <= 7; ++d)
        dayPos[d - 1] = t.fieldIndex(DayFieldName(d));
    m_rowids.reserve(static_cast<std::size_t>(t.recordCount()));
    m_cells.reserve(static_cast<std::size_t>(t.recordCount()));
    for (t.first(); !t.eof(); t.next()) {
        m_rowids.push_back(t.rowid());
        std::array<QString, 7> row;
        for (int d = 0; d < 7; ++d)
            row[static_cast<std::size_t>(d)] = t.text(dayPos[d]);
        m_cells.push_back(std::move(row));
    }
    m_dirty.assign(m_cells.size(), 0);
}

void TimetableGrid::save(Database& db) const
{
    // One prepared statement per combination of changed days.
    QHash<int, QSqlQuery> statements;
    for (std::size_t i = 0; i < m_cells.size(); ++i) {
        const int mask = m_dirty[i];
        if (mask == 0)
            continue;
        auto it = statements.find(mask);
        if (it == statements.end()) {
            QStringList sets;
            for (int d = 1; d <= 7; ++d)
                if (mask & (1 << (d - 1)))
                    sets << Database::quoteName(DayFieldName(d)) + u"=?"_s;
            QSqlQuery q(db.handle());
            q.prepare(u"update %1 set %2 where _rowid_=?"_s.arg(Database::quoteName(m_table),
                                                                sets.join(u',')));
            it = statements.insert(mask, q);
        }
        QSqlQuery& q = it.value();
        for (int d = 1; d <= 7; ++d)
            if (mask & (1 << (d - 1)))
                q.addBindValue(m_cells[i][static_cast<std::size_t>(d - 1)]);
        q.addBindValue(m_rowids[i]);
        execOrThrow(q, m_table);
    }
}

bool TimetableGrid::isInside(int c, int p, int d) const
{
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
    return cell && cell->isEmpty();
}

void TimetableGrid::set(int c, int p, int d, const QString& text)
{
    if (!isInside(c, p, d))
        return;
    setCellAtRow(rowOf(c, p), d, text);
}

const QString& TimetableGrid::cellAtRow(int row, int d) const
{
    return m_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(d - 1)];
}

void TimetableGrid::setCellAtRow(int row, int d, const QString& text)
{
    QString& cell = m_cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(d - 1)];
    if (cell == text)
        return;
    cell = text;
    m_dirty[static_cast<std::size_t>(row - 1)] |= static_cast<quint8>(1 << (d - 1));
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
    Table t(db, table);
    for (t.first(); !t.eof(); t.next())
        m_rows.push_back(Row{t.rowid(), t.text(u"科目"_s), t.integer(u"班级"_s),
                             t.integer(u"信息"_s), false});
}

void LessonRecords::store(const QString& subject, qint64 classCode, qint64 info)
{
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
        if (!row.subject.isEmpty()) {
            row.subject.clear();
            row.changed = true;
        }
    }
}

void LessonRecords::save(Database& db) const
{
    QSqlQuery update(db.handle());
    update.prepare(u"update %1 set 科目=?, 班级=?, 信息=? where _rowid_=?"_s.arg(
        Database::quoteName(m_table)));
    QSqlQuery insert(db.handle());
    insert.prepare(
        u"insert into %1 (科目, 班级, 信息) values (?, ?, ?)"_s.arg(Database::quoteName(m_table)));
    for (const Row& row : m_rows) {
        if (!row.changed)
            continue;
        QSqlQuery& q = row.rowid != 0 ? update : insert;
        q.addBindValue(row.subject);
        q.addBindValue(row.classCode);
        q.addBindValue(row.info);
        if (row.rowid != 0)
            q.addBindValue(row.rowid);
        execOrThrow(q, m_table);
    }
}

TimetableData::TimetableData(Database& db, const GlobalParams& params, int parts)
    : m_parts(parts)
{
    if (parts & Grids) {
        timetable.load(db, u"课表"_s, params);
        doubles.load(db, u"大课表"_s, params);
        combined.load(db, u"合班表"_s, params);
    }
    if (parts & Records) {
        doubleRecords.load(db, u"大课"_s);
        combinedRecords.load(db, u"合班"_s);
    }
    if (parts & Subjects) {
        Table t(db, u"科目节限"_s);
        for (t.first(); !t.eof(); t.next())
            subjects.push_back(
                {t.text(u"科目"_s), t.integer(u"课节上限"_s), t.integer(u"课节下限"_s)});
    }
    if (parts & Assignments) {
        Table t(db, u"老师表"_s);
        for (t.first(); !t.eof(); t.next()) {
            AssignmentRow a;
            a.teacher = t.text(u"姓名"_s);
            a.subject = t.text(u"科目"_s);
            a.grade = t.text(u"年级"_s);
            a.classNumber = t.integer(u"班级"_s);
            a.classInGrade = t.integer(u"班"_s);
            a.code = t.integer(u"每周信息"_s);
            a.partnerTeacher = t.text(u"合作老师"_s);
            a.partnerClass = t.integer(u"合作班级"_s);
            assignments.push_back(std::move(a));
        }
    }
    if (parts & Grades) {
        Table t(db, u"科目"_s);
        for (t.first(); !t.eof(); t.next()) {
            GradeRow g;
            g.name = t.text(u"年级"_s);
            g.columns.reserve(static_cast<std::size_t>(t.fieldCount()));
            for (int i = 0; i < t.fieldCount(); ++i)
                g.columns.push_back(t.integer(i));
            grades.push_back(std::move(g));
        }
    }
    if (parts & VenueLimits) {
        Table t(db, u"场地限制"_s);
        for (t.first(); !t.eof(); t.next())
            venueLimits.push_back(
                {t.integer(u"编号"_s), t.text(u"科目"_s), t.integer(u"最大数"_s)});
    }
}

void TimetableData::save(Database& db) const
{
    if (m_parts & Grids) {
        timetable.save(db);
        doubles.save(db);
        combined.save(db);
    }
    if (m_parts & Records) {
        doubleRecords.save(db);
        combinedRecords.save(db);
    }
}

} // namespace corvex
