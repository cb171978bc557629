/*
 * Opens a fresh demo database for each test and loads its GlobalParams before the test body runs.
 * The tests check the settings and that each grade's weekly codes fit the week. They also check
 * the teaching plan against the subject list and the cell format, the numbered rows of the three
 * timetables with the Friday class meeting, and the single venue limit.
 */
#include "TestSupport.h"

#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"
#include "store/GlobalParams.h"
#include "store/Table.h"

#include <QMap>
#include <QSet>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::TestDb;

class DemoSchoolTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = file.open();
        loadGlobalParams(*db, params);
    }
    // Members are initialized in order, so file exists before SetUp opens db on it.
    TestDb file{TestDb::Content::Demo};
    std::unique_ptr<Database> db;
    GlobalParams params;
};

TEST_F(DemoSchoolTest, SettingsDescribeAResetFiveDaySevenPeriodSchool)
{
    EXPECT_EQ(params.DaysPerWeek, 5);
    EXPECT_EQ(params.PeriodsPerDay, 7);
    EXPECT_EQ(params.ClassCount, 12);
    EXPECT_EQ(params.CombinedPlan, 1);
    EXPECT_EQ(params.TimetableReset, 1);
}

TEST_F(DemoSchoolTest, GradesAddUpToTheClassCountAndKeepTheDayRule)
{
    Table grades(*db, u"科目"_s);
    const int subjects =
        static_cast<int>(test::columnTexts(*db, u"科目节限"_s, u"科目"_s).indexOf(QString()));
    EXPECT_EQ(subjects, 10);
    int classes = 0;
    int named = 0;
    for (grades.first(); !grades.eof(); grades.next()) {
        // Named grades stand together at the top, so the first empty 年级 ends the scan.
        if (grades.text(u"年级"_s).isEmpty())
            break;
        ++named;
        classes += static_cast<int>(grades.integer(u"班数"_s));
        int periods = 0;
        for (int i = 1; i <= subjects; ++i) {
            // Subject i's weekly code is read by column index i + 2, the layout
            // DatabaseCreationTest checks.
            const CodeSplit s = splitCode(grades.integer(i + 2));
            ASSERT_TRUE(s.valid);
            // Ordinary, double and combined lessons of a subject go on different days.
            EXPECT_LE(s.ordinary + s.doubles + s.combined, params.DaysPerWeek);
            periods += s.weeklyPeriods();
        }
        // Room for every lesson beside the class meeting.
        EXPECT_LE(periods, params.DaysPerWeek * params.PeriodsPerDay - 1);
    }
    EXPECT_EQ(named, 3);
    // The three named grades' 班数 must sum to ClassCount, which is 12.
    EXPECT_EQ(classes, params.ClassCount);
}

TEST_F(DemoSchoolTest, PlanIsCompleteAndFitsTheCells)
{
    QSet<QString> subjects;
    Table s(*db, u"科目节限"_s);
    for (s.first(); !s.eof() && !s.text(u"科目"_s).isEmpty(); s.next()) {
        const QString name = s.text(u"科目"_s);
        EXPECT_EQ(gb2312Length(name), 4) << name.toStdString();
        EXPECT_GE(s.integer(u"课节上限"_s), 1);
        // The 课节上限 value lies between 1 and 课节下限, which is at most PeriodsPerDay.
        EXPECT_LE(s.integer(u"课节上限"_s), s.integer(u"课节下限"_s));
        EXPECT_LE(s.integer(u"课节下限"_s), params.PeriodsPerDay);
        subjects.insert(name);
    }

    // Exactly one assignment per class and planned subject.
    QMap<QPair<int, QString>, int> perClassSubject;
    QMap<QString, QSet<int>> classesOfTeacher;
    int partners = 0;
    bool freeRowSeen = false;
    Table plan(*db, u"老师表"_s);
    for (plan.first(); !plan.eof(); plan.next()) {
        const QString teacher = plan.text(u"姓名"_s);
        if (teacher.isEmpty()) {
            freeRowSeen = true;
            continue;
        }
        // Once a free row has been seen, no named row may follow it.
        ASSERT_FALSE(freeRowSeen) << "assignments stand together at the top";
        const QString subject = plan.text(u"科目"_s);
        const int c = static_cast<int>(plan.integer(u"班级"_s));
        EXPECT_TRUE(subjects.contains(subject));
        EXPECT_LE(gb2312Length(teacher), 6) << teacher.toStdString();
        // The cell cut gives back subject and teacher whole.
        const QString cell = TimetableCell::compose(subject, teacher);
        EXPECT_EQ(TimetableCell::subjectOf(cell), subject);
        EXPECT_EQ(TimetableCell::teacherOf(cell), teacher);
        EXPECT_GE(c, 1);
        EXPECT_LE(c, params.ClassCount);
        // Classes run in blocks of four, and 班 is the place within the block: for class 6, (6 - 1)
        // / 4 * 4 = 4, and 4 + 2 = 6.
        EXPECT_EQ(c, (c - 1) / 4 * 4 + static_cast<int>(plan.integer(u"班"_s)));
        ++perClassSubject[{c, subject}];
        classesOfTeacher[teacher].insert(c);
        if (!plan.text(u"合作老师"_s).isEmpty()) {
            ++partners;
            EXPECT_EQ(subject, u"体育"_s);
            // The one partnered assignment is for 体育, with one combined lesson and 2 in 合作班级.
            EXPECT_EQ(decodeForCheck(plan.integer(u"每周信息"_s)).combinedCount, 1);
            EXPECT_EQ(plan.integer(u"合作班级"_s), 2);
        }
    }
    EXPECT_EQ(partners, 1);
    for (auto it = perClassSubject.begin(); it != perClassSubject.end(); ++it)
        EXPECT_EQ(it.value(), 1) << it.key().first << it.key().second.toStdString();
    // The 100 distinct pairs of class and subject match the 任课100条 that summary reports.
    EXPECT_EQ(perClassSubject.size(), 100);
    for (auto it = classesOfTeacher.begin(); it != classesOfTeacher.end(); ++it) {
        EXPECT_GE(it.value().size(), 1);
        EXPECT_LE(it.value().size(), 3) << it.key().toStdString();
    }
}

TEST_F(DemoSchoolTest, TimetablesAreNumberedAndHoldTheClassMeeting)
{
    for (const auto& name : {u"课表"_s, u"大课表"_s, u"合班表"_s}) {
        SCOPED_TRACE(name.toStdString());
        Table t(*db, name);
        // There is one row per class and period, 12 × 7 = 84.
        ASSERT_EQ(t.recordCount(), params.ClassCount * params.PeriodsPerDay);
        for (int c = 1; c <= params.ClassCount; ++c) {
            for (int p = 1; p <= params.PeriodsPerDay; ++p) {
                t.goToRow(RowOf(c, p, params.PeriodsPerDay));
                ASSERT_EQ(t.integer(u"班级"_s), c);
                ASSERT_EQ(t.integer(u"课节"_s), p);
                for (int d = 1; d <= 6; ++d) {
                    // Only 课表 holds the meeting, on day 5 at period 7. Days 1 to 6 are all
                    // checked, so the sixth day's column must stay empty too.
                    const bool meeting = name == u"课表"_s && d == 5 && p == 7;
                    ASSERT_EQ(t.text(DayFieldName(d)), meeting ? u"班会"_s : QString());
                }
            }
        }
    }
    Table fixed(*db, u"固定课"_s);
    // Row 7 of 固定课 is period 7, the row that carries the fixed class meeting.
    fixed.goToRow(7);
    EXPECT_EQ(fixed.text(u"星期五"_s), u"班会"_s);
}

TEST_F(DemoSchoolTest, VenueLimitForPhysicalEducation)
{
    Table v(*db, u"场地限制"_s);
    v.first();
    EXPECT_EQ(v.integer(u"编号"_s), 1);
    EXPECT_EQ(v.text(u"科目"_s), u"体育"_s);
    EXPECT_EQ(v.integer(u"最大数"_s), 3);
    v.next();
    // The second row is already free, so 体育 is the only venue limit.
    EXPECT_TRUE(v.text(u"科目"_s).isEmpty());
}

} // namespace
} // namespace corvex
