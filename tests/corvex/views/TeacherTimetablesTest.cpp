#include "SchoolFixture.h"

#include "common/TimetableLayout.h"
#include "scheduler/TimetableData.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/Table.h"
#include "views/TeacherTimetables.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

class TeacherTimetablesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        school.subjects({{u"语文"_s, 1, 3}, {u"体育"_s, 1, 3}});
        school.reset();
        // A teaches two classes; one assignment names B as partner, and B
        // has no assignment of her own.
        school.assignments({
            {u"甲老师"_s, u"语文"_s, u"初一"_s, 1, 1, 3},
            {u"甲老师"_s, u"语文"_s, u"初二"_s, 5, 2, 1021},
            {u"甲老师"_s, u"体育"_s, u"初一"_s, 1, 1, 10, u"乙老师"_s, 2},
        });
    }

    Table block(int t, int p)
    {
        Table table(school.db(), u"老师课表"_s);
        table.goToRow(TeacherRowOf(t, p, 3));
        return table;
    }

    SchoolFixture school{6, 3, 5};
};

TEST_F(TeacherTimetablesTest, APartnerTeacherGetsABlockToo)
{
    const auto plan =
        TimetableData(school.db(), school.session().params(), TimetableData::Assignments)
            .assignments;
    EXPECT_EQ(DistinctTeachers(plan), (QStringList{u"甲老师"_s, u"乙老师"_s}));
    generateTeacherNames(school.session());
    EXPECT_EQ(BlockNames(school.session()), (QStringList{u"甲老师"_s, u"乙老师"_s}));
    Table t(school.db(), u"老师课表"_s);
    EXPECT_EQ(t.recordCount(), 3 * 4) << "two teachers and an empty block";
    for (int row = 1; row <= 12; ++row) {
        t.goToRow(row);
        EXPECT_EQ(t.integer(u"课节"_s), (row - 1) % 4);
    }
    EXPECT_TRUE(school.session().hints().isDone(ProgressEntry::TeacherNames));
}

TEST_F(TeacherTimetablesTest, LayingOutEmptiesRowsBeyondTheBlocks)
{
    {
        Table t(school.db(), u"老师课表"_s);
        for (int i = 0; i < 20; ++i) {
            t.append();
            t.setText(u"姓名"_s, u"旧"_s);
            t.setText(u"星期三"_s, u"初一1 语文"_s);
            t.setInteger(u"三班"_s, 1);
            t.setInteger(u"课节"_s, 9);
            t.post();
        }
    }
    layOutTeacherBlocks(school.session());
    Table t(school.db(), u"老师课表"_s);
    EXPECT_EQ(t.recordCount(), 20) << "no row is deleted";
    for (t.first(); !t.eof(); t.next()) {
        EXPECT_EQ(t.text(u"姓名"_s), QString());
        EXPECT_EQ(t.text(u"星期三"_s), QString());
        EXPECT_EQ(t.integer(u"三班"_s), 0);
        EXPECT_EQ(t.integer(u"课节"_s), t.rowNumber() <= 12 ? (t.rowNumber() - 1) % 4 : 0);
    }
}

TEST_F(TeacherTimetablesTest, BuildingFillsTheBlocksFromTheClassTimetable)
{
    school.setCell(u"课表"_s, 5, 2, 6, u"语文 甲老师"_s); // class 5, Saturday, period 2
    school.setCell(u"课表"_s, 1, 1, 1, u"语文 甲老师"_s);
    school.setCell(u"课表"_s, 2, 1, 1, u"体育 乙老师"_s); // partner cell: no row of B's own
    school.setCell(u"课表"_s, 1, 3, 2, u"语文 丙老师"_s); // another teacher's lesson
    generateTeacherNames(school.session());
    school.setSetting(1, u"丙"_s, 2);
    EXPECT_EQ(buildTeacherTimetables(school.session()), 2);
    Table saturday = block(1, 2);
    EXPECT_EQ(saturday.text(u"星期六"_s), u"初二2 语文"_s);
    EXPECT_EQ(saturday.integer(u"六班"_s), 5);
    Table monday = block(1, 1);
    EXPECT_EQ(monday.text(u"星期一"_s), u"初一1 语文"_s);
    Table partner = block(2, 1);
    EXPECT_EQ(partner.text(u"星期一"_s), QString());
    EXPECT_EQ(readSetting(school.db(), Setting::TeacherTimetableState).toInt(), 1);
    EXPECT_TRUE(school.session().hints().isDone(ProgressEntry::TeacherTimetables));
}

TEST_F(TeacherTimetablesTest, PlacedAndPlannedCounts)
{
    school.setCell(u"课表"_s, 1, 1, 1, u"语文 甲老师"_s);
    school.setCell(u"课表"_s, 1, 2, 3, u"语文 甲老师"_s);
    generateTeacherNames(school.session());
    buildTeacherTimetables(school.session());
    countPlacedLessons(school.session());
    countPlannedLessons(school.session());
    EXPECT_EQ(block(1, 2).text(u"姓名"_s), u"2"_s);
    // 3 + 4 (code 1021) + 1 (code 10); the partner assignment adds nothing to B.
    EXPECT_EQ(block(1, 3).text(u"姓名"_s), u"8"_s);
    EXPECT_EQ(block(2, 2).text(u"姓名"_s), u"0"_s);
    EXPECT_EQ(block(2, 3).text(u"姓名"_s), u"0"_s);
    EXPECT_EQ(block(3, 3).text(u"姓名"_s), u"0"_s) << "the empty block counts free rows";
    // Rebuilding keeps the counts: it never touches the names.
    buildTeacherTimetables(school.session());
    EXPECT_EQ(block(1, 3).text(u"姓名"_s), u"8"_s);
}

// The rows of 老师课表 that were written (updated or inserted) since the
// log was started, by row id; a trigger of the connection's own records them.
class WriteLog
{
public:
    explicit WriteLog(Database& db) : m_db(db)
    {
        db.exec(u"create temp table written (row integer)"_s);
        db.exec(u"create temp trigger written_update after update on main.老师课表 "
                u"begin insert into written values (new._rowid_); end"_s);
        db.exec(u"create temp trigger written_insert after insert on main.老师课表 "
                u"begin insert into written values (new._rowid_); end"_s);
    }
    QList<qint64> rows()
    {
        QList<qint64> list;
        for (const QString& line : readColumn(u"select row from written order by row"_s))
            list << line.toLongLong();
        return list;
    }
    void clear() { m_db.exec(u"delete from written"_s); }
    QStringList readColumn(const QString& sql)
    {
        QStringList values;
        QSqlQuery q(m_db.handle());
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        while (q.next())
            values << q.value(0).toString();
        return values;
    }

private:
    Database& m_db;
};

TEST_F(TeacherTimetablesTest, RebuildingWritesOnlyTheRowsThatChange)
{
    school.setCell(u"课表"_s, 1, 1, 1, u"语文 甲老师"_s);
    school.setCell(u"课表"_s, 5, 2, 6, u"语文 甲老师"_s);
    generateTeacherTimetables(school.session());
    const QStringList built = school.dump(u"老师课表"_s);
    WriteLog log(school.db());

    generateTeacherTimetables(school.session());
    EXPECT_EQ(log.rows(), QList<qint64>{}) << "the same timetable writes no row";
    EXPECT_EQ(school.dump(u"老师课表"_s), built);
    buildTeacherTimetables(school.session());
    EXPECT_EQ(log.rows(), QList<qint64>{}) << "nor does the build on its own";

    // A lesson moves from Monday period 1 to Tuesday period 3: the two
    // period rows of A's block change, nothing else.
    school.setCell(u"课表"_s, 1, 1, 1, QString());
    school.setCell(u"课表"_s, 1, 3, 2, u"语文 甲老师"_s);
    generateTeacherTimetables(school.session());
    EXPECT_EQ(log.rows(), (QList<qint64>{TeacherRowOf(1, 1, 3), TeacherRowOf(1, 3, 3)}));
    Table moved = block(1, 3);
    EXPECT_EQ(moved.text(u"星期二"_s), u"初一1 语文"_s);
    EXPECT_EQ(block(1, 1).text(u"星期一"_s), QString());

    // Named again, the blocks lose their lessons; built again, they get
    // them back: the rows are written each time, as they change.
    log.clear();
    generateTeacherNames(school.session());
    EXPECT_EQ(log.rows(), (QList<qint64>{TeacherRowOf(1, 2, 3), TeacherRowOf(1, 3, 3)}));
}

TEST_F(TeacherTimetablesTest, ValuesStoredOtherwiseAreRewrittenAsBefore)
{
    generateTeacherTimetables(school.session());
    // The same values as the build makes, stored another way: NULL for an
    // empty text or a zero, a text that reads as zero, an empty blob.
    // (A whole real or a number as text in a number column is stored as
    // an integer by the column itself.)
    const struct {
        const char* column;
        const char* value;
        const char* typeAfter;
    } cases[] = {
        {"星期一", "NULL", "text"}, {"一班", "NULL", "integer"}, {"一班", "'-'", "integer"},
        {"姓名", "NULL", "text"},   {"星期六", "x''", "text"},   {"六班", "x''", "integer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        const QString column = QString::fromUtf8(c.column);
        const qint64 row = TeacherRowOf(2, 1, 3); // a period row of B's, empty
        school.db().exec(u"update 老师课表 set %1 = %2 where _rowid_ = %3"_s.arg(
            column, QString::fromUtf8(c.value), QString::number(row)));
        WriteLog log(school.db());
        generateTeacherTimetables(school.session());
        EXPECT_EQ(log.rows(), QList<qint64>{row});
        EXPECT_EQ(log.readColumn(u"select typeof(%1) from 老师课表 where _rowid_ = %2"_s.arg(
                      column, QString::number(row))),
                  QStringList{QString::fromUtf8(c.typeAfter)});
        school.db().exec(u"drop trigger written_update"_s);
        school.db().exec(u"drop trigger written_insert"_s);
        school.db().exec(u"drop table written"_s);
    }
}

TEST(TeacherTimetableCountsTest, TooFewPeriodsForTheCountRows)
{
    SchoolFixture school(5, 2, 1);
    school.subjects({{u"语文"_s, 1, 2}});
    school.reset();
    school.assignments({{u"甲老师"_s, u"语文"_s, u"初一"_s, 1, 1, 3}});
    generateTeacherNames(school.session());
    const QStringList before = school.dump(u"老师课表"_s);
    countPlannedLessons(school.session()); // row 3 would be the next block's header
    EXPECT_EQ(school.dump(u"老师课表"_s), before);
    countPlacedLessons(school.session()); // row 2 still belongs to the block
    EXPECT_NE(school.dump(u"老师课表"_s), before);
}

} // namespace
} // namespace corvex
