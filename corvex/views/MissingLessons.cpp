/*
 * Stores and reads the missing lessons of 需补课 in place: writing blanks every row, refills the
 * existing rows in rowid order and inserts only the rows beyond them, and reading returns the rows
 * in that same order.
 */
#include "MissingLessons.h"

#include "store/Database.h"
#include "store/SqliteStatement.h"

namespace corvex {

using namespace Qt::StringLiterals;

void writeMissingLessons(Database& db, const std::vector<MissingLesson>& lessons)
{
    db.exec(u"update 需补课 set 姓名='', 科目='', 班级=0"_s);
    std::vector<qint64> rowids;
    {
        // The rowids are all collected, and this select closed in its own scope, before any row is
        // written.
        SqliteStatement q(db, u"select _rowid_ from 需补课 order by _rowid_"_s);
        while (q.step())
            rowids.push_back(q.integer(0));
    }
    SqliteStatement update(
        db, u"update 需补课 set 姓名=?, 科目=?, 班级=?, 年级=?, 班=? where _rowid_=?"_s);
    SqliteStatement insert(
        db, u"insert into 需补课 (姓名, 科目, 班级, 年级, 班) values (?, ?, ?, ?, ?)"_s);
    for (std::size_t i = 0; i < lessons.size(); ++i) {
        const MissingLesson& m = lessons[i];
        // With 3 rows and 5 lessons, lessons 0 to 2 update the rows and lessons 3 and 4 are
        // inserted; with 2 lessons the third row keeps the blanks written above.
        SqliteStatement& q = i < rowids.size() ? update : insert;
        q.bind(1, m.teacher);
        q.bind(2, m.subject);
        q.bind(3, static_cast<qint64>(m.classNumber));
        q.bind(4, m.grade);
        q.bind(5, m.classInGrade);
        if (i < rowids.size())
            q.bind(6, rowids[i]);
        q.exec();
    }
}

std::vector<MissingLesson> readMissingLessons(Database& db)
{
    std::vector<MissingLesson> rows;
    SqliteStatement q(db,
                      u"select 姓名, 科目, 班级, 年级, 班, 大和班 from 需补课 order by _rowid_"_s);
    while (q.step())
        rows.push_back({q.text(0), q.text(1), static_cast<int>(q.integer(2)), q.text(3),
                        q.integer(4), q.integer(5)});
    return rows;
}

} // namespace corvex
