/*
 * Tests that resetting the timetable renumbers rows by class and period and clears lesson text.
 * Each test fills the fixture's tables with scrambled rows through fillRows, runs school.reset()
 * or resetTimetable, and reads the tables back through Table or the fixture's dump and cell
 * helpers. The mode test compares Timetable with Everything, and the None mode must leave both the
 * data and the reset flag untouched.
 */
#include "SchoolFixture.h"

#include "common/TimetableLayout.h"
#include "scheduler/SchedulingOperations.h"
#include "store/GlobalParams.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

// The three timetable tables that reset must renumber; most tests loop over all of them.
const QStringList kTimetables = {u"课表"_s, u"大课表"_s, u"合班表"_s};

/// Fills every day cell of n rows with text, classes and periods scrambled.
void fillRows(Database& db, const QString& table, int n)
{
    Table t(db, table);
    for (int i = 1; i <= n; ++i) {
        t.append();
        // 99 and 98 lie outside the 2 classes and 3 periods the tests use, so a row that reset
        // fails to renumber keeps a value no assertion accepts.
        t.setInteger(u"班级"_s, 99);
        t.setInteger(u"课节"_s, 98);
        for (int d = 1; d <= 7; ++d)
            t.setText(DayFieldName(d), u"语文 王芳"_s);
        t.post();
    }
}

TEST(ResetTest, NumbersRowsClassByClassAndAppendsMissingRows)
{
    SchoolFixture school(5, 3, 2);
    // Only 课表 gets rows here, so the other two tables reach 6 rows only through rows that reset
    // appends.
    fillRows(school.db(), u"课表"_s, 4); // fewer rows than 2 × 3
    school.reset();
    for (const QString& table : kTimetables) {
        SCOPED_TRACE(table.toStdString());
        Table t(school.db(), table);
        // 2 classes × 3 periods gives 6 rows; for example, class 2, period 1 is found with
        // RowOf(2, 1, 3).
        ASSERT_EQ(t.recordCount(), 6);
        for (int c = 1; c <= 2; ++c)
            for (int p = 1; p <= 3; ++p) {
                t.goToRow(RowOf(c, p, 3));
                EXPECT_EQ(t.integer(u"班级"_s), c);
                EXPECT_EQ(t.integer(u"课节"_s), p);
                // Day 7 is left out here; WhatEachModeClears shows that it is cleared only in 课表.
                for (int d = 1; d <= 6; ++d)
                    EXPECT_EQ(t.text(DayFieldName(d)), QString());
            }
    }
    // The reset is recorded both in the session's params and in the stored setting.
    EXPECT_EQ(school.session().params().TimetableReset, 1);
    EXPECT_EQ(readSetting(school.db(), Setting::TimetableReset).toInt(), 1);
}

TEST(ResetTest, ExtraRowsEndWithClassAndPeriodZero)
{
    SchoolFixture school(5, 3, 2);
    for (const QString& table : kTimetables)
        fillRows(school.db(), table, 9);
    school.reset();
    for (const QString& table : kTimetables) {
        SCOPED_TRACE(table.toStdString());
        Table t(school.db(), table);
        // The three rows beyond the 6 needed stay in place and are blanked rather than removed.
        ASSERT_EQ(t.recordCount(), 9) << "rows are never deleted";
        for (int row = 7; row <= 9; ++row) {
            t.goToRow(row);
            EXPECT_EQ(t.integer(u"班级"_s), 0);
            EXPECT_EQ(t.integer(u"课节"_s), 0);
            EXPECT_EQ(t.text(u"星期三"_s), QString());
        }
    }
}

TEST(ResetTest, NoClassesEmptiesTheTablesAndNumbersNoRow)
{
    // With zero classes no row gets a class, so every existing row is zeroed.
    SchoolFixture school(5, 7, 0);
    fillRows(school.db(), u"课表"_s, 3);
    school.reset();
    // Each dumped row must end with class 0, period 0 and seven empty day cells.
    for (const QString& row : school.dump(u"课表"_s))
        EXPECT_TRUE(row.endsWith(u"|0|0|||||||"_s)) << row.toStdString();
}

TEST(ResetTest, WhatEachModeClears)
{
    struct Case {
        const char* name;
        ResetMode mode;
        bool clearsEntry; // fixed lessons, subjects, weekly codes, assignments
    };
    const Case cases[] = {
        {"课表清空", ResetMode::Timetable, false},
        {"全部清空", ResetMode::Everything, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture school(5, 2, 1);
        school.subjects({{u"语文"_s, 1, 2}});
        // 24 codes of value 3 fill positions 3 through 26 of the grade row.
        std::vector<qint64> codes(24, 3); // positions 3 to 26
        school.grade(1, u"初一"_s, 1, codes);
        school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5, u"李静"_s, 1}});
        for (const QString& table : kTimetables)
            fillRows(school.db(), table, 2);
        {
            Table fixed(school.db(), u"固定课"_s);
            fixed.goToRow(1);
            fixed.setText(u"星期一"_s, u"班会"_s);
            fixed.post();
            Table rec(school.db(), u"大课"_s);
            rec.append();
            rec.setText(u"科目"_s, u"语文"_s);
            rec.setInteger(u"信息"_s, 25);
            rec.post();
        }
        // Both modes clear the 课表 cells and the 大课 subject; clearsEntry marks what only Everything
        // clears.
        resetTimetable(school.session(), c.mode);

        // The Sunday column: cleared in 课表, kept in the other two.
        EXPECT_EQ(school.cell(u"课表"_s, 1, 1, 7), QString());
        EXPECT_EQ(school.cell(u"大课表"_s, 1, 1, 7), u"语文 王芳"_s);
        EXPECT_EQ(school.cell(u"合班表"_s, 1, 1, 7), u"语文 王芳"_s);
        Table rec(school.db(), u"大课"_s);
        EXPECT_EQ(rec.text(u"科目"_s), QString());
        EXPECT_EQ(rec.integer(u"信息"_s), 25) << "only the subject frees a record";

        Table fixed(school.db(), u"固定课"_s);
        EXPECT_EQ(fixed.text(u"星期一"_s), c.clearsEntry ? QString() : u"班会"_s);
        Table subjects(school.db(), u"科目节限"_s);
        EXPECT_EQ(subjects.text(u"科目"_s), c.clearsEntry ? QString() : u"语文"_s);
        EXPECT_EQ(subjects.integer(u"课节下限"_s), c.clearsEntry ? 0 : 2);
        EXPECT_EQ(subjects.integer(u"编号"_s), 1);
        Table grades(school.db(), u"科目"_s);
        EXPECT_EQ(grades.text(u"年级"_s), u"初一"_s) << "grade names stay";
        EXPECT_EQ(grades.integer(u"班数"_s), 1) << "class counts stay";
        // Positions 3 and 25 are zeroed under Everything, but position 26 keeps its code, so the
        // cleared range ends at 25.
        EXPECT_EQ(grades.integer(3), c.clearsEntry ? 0 : 3);
        EXPECT_EQ(grades.integer(25), c.clearsEntry ? 0 : 3);
        EXPECT_EQ(grades.integer(26), 3) << "position 26 is beyond the cleared codes";
        Table plan(school.db(), u"老师表"_s);
        EXPECT_EQ(plan.text(u"姓名"_s), c.clearsEntry ? QString() : u"王芳"_s);
        EXPECT_EQ(plan.text(u"合作老师"_s), c.clearsEntry ? QString() : u"李静"_s);
        EXPECT_EQ(plan.integer(u"班"_s), c.clearsEntry ? 0 : 1);
        // Under Everything, assignment rows lose 姓名, 合作老师 and 班, while 每周信息 and 班级 keep their
        // values in both modes.
        EXPECT_EQ(plan.integer(u"每周信息"_s), 5) << "the weekly code of a row stays";
        EXPECT_EQ(plan.integer(u"班级"_s), 1);
    }
}

TEST(ResetTest, ModeNoneChangesNothing)
{
    SchoolFixture school(5, 2, 1);
    fillRows(school.db(), u"课表"_s, 2);
    const QStringList before = school.dump(u"课表"_s);
    // ResetMode::None must leave 课表 identical, row for row, to the dump taken before.
    resetTimetable(school.session(), ResetMode::None);
    EXPECT_EQ(school.dump(u"课表"_s), before);
    // With nothing reset, the TimetableReset flag stays at 0.
    EXPECT_EQ(school.session().params().TimetableReset, 0);
}

} // namespace
} // namespace corvex
