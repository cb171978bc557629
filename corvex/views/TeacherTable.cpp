/*
 * Keeps 老师课表 in memory and writes back only what changed. The constructor reads every row in
 * row-id order, noting whether each value was stored with the type save would use. assign compares
 * new contents against those rows and marks only the ones that differ. save then updates the
 * changed stored rows by row id and inserts the appended ones in batches. blockNames walks the
 * header rows through TeacherRowOf.
 */
#include "TeacherTable.h"

#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/SqliteStatement.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

TeacherTable::TeacherTable(Database& db) : m_db(db)
{
    // The column order fixes the indices read below: 0 is the row id, 1 the name, 2 the period,
    // then day d (from 0) has its text at 3 + 2d and its class at 4 + 2d, and the seventh day's
    // class comes last at 3 + 2·6 = 15.
    QStringList columns = {u"_rowid_"_s, u"姓名"_s, u"课节"_s};
    for (int d = 1; d <= kDays; ++d)
        columns << Database::quoteName(DayFieldName(d))
                << Database::quoteName(DayClassFieldName(d));
    columns << Database::quoteName(DayClassFieldName(7));
    {
        // The count only sizes the reservation: a negative count or a failed step reserves
        // nothing.
        SqliteStatement count(db, u"select count(*) from 老师课表"_s);
        if (count.step())
            m_rows.reserve(static_cast<std::size_t>(std::max<qint64>(count.integer(0), 0)));
    }
    // Ordering by row id makes the in-memory order the stored order, which row(n) indexes from 1.
    SqliteStatement q(db, u"select %1 from 老师课表 order by _rowid_"_s.arg(columns.join(u',')));
    // Names and lessons repeat from row to row: each is decoded once.
    SharedTexts texts;
    while (q.step()) {
        Row& row = m_rows.emplace_back();
        // A column's type is asked before its value is read (reading may
        // convert it): `holdsInteger` before `integer`, and the shared
        // text says at once whether it was stored as that text.
        bool held = false;
        row.rowid = q.integer(0);
        row.name = texts.text(q, 1, &held);
        // One text that was not stored as text, or one number that was not stored as an integer,
        // clears this flag, and assign then rewrites the row even when its values compare equal.
        bool exact = held && q.holdsInteger(2);
        row.period = q.integer(2);
        for (int d = 0; d < kDays; ++d) {
            row.lessons[static_cast<std::size_t>(d)] = texts.text(q, 3 + 2 * d, &held);
            exact = exact && held && q.holdsInteger(4 + 2 * d);
            row.classes[static_cast<std::size_t>(d)] = q.integer(4 + 2 * d);
        }
        row.storedExactly = exact;
        // This value is read but never compared or written here: assign and save leave the stored
        // value alone.
        row.seventhClass = q.integer(3 + 2 * kDays);
    }
}

namespace {

const QString& textOf(const QString* text)
{
    // A null text pointer compares and copies as this empty string.
    static const QString empty;
    return text ? *text : empty;
}

bool storedAs(const TeacherTable::Row& r, const TeacherTable::Contents& c)
{
    // Only the name, the period and the six day pairs are compared; rowid and seventhClass play no
    // part.
    if (!r.storedExactly || r.period != c.period || r.name != textOf(c.name))
        return false;
    for (std::size_t d = 0; d < TeacherTable::kDays; ++d)
        if (r.classes[d] != c.classes[d] || r.lessons[d] != textOf(c.lessons[d]))
            return false;
    return true;
}

void take(TeacherTable::Row& r, const TeacherTable::Contents& c)
{
    r.name = textOf(c.name);
    r.period = c.period;
    for (std::size_t d = 0; d < TeacherTable::kDays; ++d) {
        r.lessons[d] = textOf(c.lessons[d]);
        r.classes[d] = c.classes[d];
    }
    // A taken row is marked changed even when its values match the stored ones, for example when
    // storedExactly was false.
    r.changed = true;
}

} // namespace

void TeacherTable::assign(const std::vector<Contents>& contents)
{
    const std::size_t stored = std::min(contents.size(), m_rows.size());
    for (std::size_t i = 0; i < stored; ++i)
        if (m_rows[i].changed || !storedAs(m_rows[i], contents[i]))
            take(m_rows[i], contents[i]);
    // Only now may the rows move: the texts above may be their own.
    m_rows.reserve(contents.size());
    // Appended rows keep rowid 0, which makes save insert them.
    for (std::size_t i = m_rows.size(); i < contents.size(); ++i)
        take(m_rows.emplace_back(), contents[i]);
}

void TeacherTable::clearCells(Row& r)
{
    // Only lessons and classes are emptied; name, period and the changed flag stay, and save
    // writes the row only if it is marked changed.
    for (int d = 0; d < kDays; ++d) {
        r.lessons[static_cast<std::size_t>(d)].clear();
        r.classes[static_cast<std::size_t>(d)] = 0;
    }
}

void TeacherTable::save()
{
    QStringList sets = {u"姓名=?"_s, u"课节=?"_s};
    QStringList names = {u"姓名"_s, u"课节"_s};
    for (int d = 1; d <= kDays; ++d) {
        sets << Database::quoteName(DayFieldName(d)) + u"=?"_s
             << Database::quoteName(DayClassFieldName(d)) + u"=?"_s;
        names << Database::quoteName(DayFieldName(d)) << Database::quoteName(DayClassFieldName(d));
    }
    // Binds in the order of sets and names, 14 values per row; i carries on across calls, so
    // several rows can fill one statement.
    const auto bindRow = [](SqliteStatement& q, int& i, const Row& r) {
        q.bind(++i, r.name);
        q.bind(++i, r.period);
        for (int d = 0; d < kDays; ++d) {
            q.bind(++i, r.lessons[static_cast<std::size_t>(d)]);
            q.bind(++i, r.classes[static_cast<std::size_t>(d)]);
        }
    };

    // One prepared update serves every changed stored row, and its 15th parameter is the row id.
    SqliteStatement update(m_db, u"update 老师课表 set %1 where _rowid_=?"_s.arg(sets.join(u',')));
    std::vector<const Row*> appended;
    for (const Row& r : m_rows) {
        if (!r.changed)
            continue;
        // Rows not stored yet are collected in table order for the inserts below.
        if (r.rowid == 0) {
            appended.push_back(&r);
            continue;
        }
        int i = 0;
        bindRow(update, i, r);
        update.bind(++i, r.rowid);
        update.exec();
    }

    // New rows go in by batches, in their order: one statement of many rows
    // costs much less than as many statements of one.
    constexpr std::size_t batch = 64;
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << u"?"_s;
    const QString oneRow = u"("_s + marks.join(u',') + u")"_s;
    // Builds an insert with one placeholder group per row; 3 rows give three groups of 14 marks
    // each.
    const auto insertFor = [&](std::size_t rows) {
        QStringList values;
        for (std::size_t n = 0; n < rows; ++n)
            values << oneRow;
        return std::make_unique<SqliteStatement>(m_db, u"insert into 老师课表 (%1) values %2"_s.arg(
                                                           names.join(u','), values.join(u',')));
    };
    // The 64-row statement is prepared on the first full batch and reused; only a shorter last
    // batch gets its own statement.
    std::unique_ptr<SqliteStatement> full;
    for (std::size_t first = 0; first < appended.size(); first += batch) {
        // With 150 appended rows the batches are 64, 64 and 22, and the last one uses a statement
        // of 22 groups.
        const std::size_t rows = std::min(batch, appended.size() - first);
        std::unique_ptr<SqliteStatement> rest;
        SqliteStatement* q = nullptr;
        if (rows == batch) {
            if (!full)
                full = insertFor(batch);
            q = full.get();
        } else {
            rest = insertFor(rows);
            q = rest.get();
        }
        int i = 0;
        for (std::size_t n = 0; n < rows; ++n)
            bindRow(*q, i, *appended[first + n]);
        q->exec();
    }
}

QStringList TeacherTable::blockNames(int periods) const
{
    QStringList names;
    for (int t = 1;; ++t) {
        // The walk stops at the first header past the table's end or with an empty name, so any
        // names after that gap are not listed.
        const Row* header = row(TeacherRowOf(t, 0, periods));
        if (!header || header->name.isEmpty())
            break;
        names << header->name;
    }
    return names;
}

} // namespace corvex
