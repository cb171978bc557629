#include "OptimizerSchools.h"
#include "SchoolFixture.h"

#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "entry/FixedLessons.h"
#include "scheduler/Optimizer.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableQuality.h"
#include "store/SchoolGenerator.h"
#include "store/SchoolSummary.h"
#include "store/Seed.h"
#include "store/Table.h"

#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

struct Shape {
    int classes;
    int days;
    int periods;
    quint64 seed;
};

class GeneratedSchoolTest : public ::testing::TestWithParam<Shape>
{
};

// Whatever the school, the automatic operations keep these: every lesson
// in a cell is one its class plans, inside its subject's band, never more
// often than planned; the class meetings stay; double lessons are whole.
TEST_P(GeneratedSchoolTest, InvariantsHoldAfterThePipeline)
{
    const Shape shape = GetParam();
    SCOPED_TRACE(testing::Message() << "classes " << shape.classes << " seed " << shape.seed);
    test::GeneratedSchool school({shape.classes, shape.days, shape.periods, shape.seed});
    Session& session = *school.session;
    ASSERT_TRUE(schedule(session));
    adjustTeacherClashes(session);
    adjustTeacherClashes(session);
    adjustVenueClashes(session);

    const GlobalParams& p = session.params();
    QHash<QString, std::pair<qint64, qint64>> bands;
    {
        Table s(session.db(), u"科目节限"_s);
        for (s.first(); !s.eof() && !s.text(u"科目"_s).isEmpty(); s.next())
            bands[s.text(u"科目"_s)] = {s.integer(u"课节上限"_s), s.integer(u"课节下限"_s)};
    }
    QSet<QString> planned; // "class|subject teacher"
    {
        Table plan(session.db(), u"老师表"_s);
        for (plan.first(); !plan.eof(); plan.next()) {
            if (plan.text(u"姓名"_s).isEmpty())
                continue;
            planned.insert(QString::number(plan.integer(u"班级"_s)) + u'|' +
                           TimetableCell::compose(plan.text(u"科目"_s), plan.text(u"姓名"_s)));
            if (!plan.text(u"合作老师"_s).isEmpty())
                planned.insert(
                    QString::number(plan.integer(u"合作班级"_s)) + u'|' +
                    TimetableCell::compose(plan.text(u"科目"_s), plan.text(u"合作老师"_s)));
        }
    }
    Table t(session.db(), u"课表"_s);
    Table big(session.db(), u"大课表"_s);
    const int meetingDay = std::min(5, shape.days);
    for (int c = 1; c <= p.ClassCount; ++c) {
        for (int k = 1; k <= p.PeriodsPerDay; ++k) {
            const int row = RowOf(c, k, p.PeriodsPerDay);
            t.goToRow(row);
            big.goToRow(row);
            for (int d = 1; d <= 7; ++d) {
                const QString cell = t.text(DayFieldName(d));
                if (k == p.PeriodsPerDay && d == meetingDay) {
                    ASSERT_EQ(cell, u"班会"_s);
                    continue;
                }
                if (cell.isEmpty())
                    continue;
                ASSERT_LE(d, p.DaysPerWeek) << "a lesson on a day without school";
                ASSERT_TRUE(planned.contains(QString::number(c) + u'|' + cell))
                    << "class " << c << " " << cell.toStdString();
                const auto band = bands.value(TimetableCell::subjectOf(cell));
                ASSERT_GE(k, band.first) << cell.toStdString();
                ASSERT_LE(k, band.second) << cell.toStdString();
                if (const QString mark = big.text(DayFieldName(d)); !mark.isEmpty()) {
                    ASSERT_EQ(mark, cell) << "a double lesson was broken apart";
                }
            }
        }
    }
    const TimetableQuality q = evaluateTimetable(session.db(), p);
    EXPECT_EQ(q.surplusPeriods, 0);
    EXPECT_EQ(q.outsideBand, 0);
}

INSTANTIATE_TEST_SUITE_P(Schools, GeneratedSchoolTest,
                         ::testing::Values(Shape{12, 6, 8, 1}, Shape{12, 6, 8, 7},
                                           Shape{31, 6, 8, 3}, Shape{60, 6, 9, 11},
                                           Shape{255, 6, 8, 5}, Shape{20, 7, 8, 2}));

// Whatever the week, a generated plan fits it: the optimizer finds nothing
// that stops it and places every lesson; the summary names the class
// meeting's real period.
TEST(GeneratedShapeTest, EveryWeekGetsAPlanThatCanBeMetInFull)
{
    const Shape shapes[] = {{12, 5, 7, 1}, {30, 5, 8, 2}, {12, 5, 4, 3}, {12, 5, 2, 4},
                            {24, 6, 6, 5}, {12, 7, 5, 6}, {20, 5, 13, 7}};
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.classes << " classes, " << shape.days
                                        << " days of " << shape.periods << " periods");
        test::GeneratedSchool school({shape.classes, shape.days, shape.periods, shape.seed});
        Session& session = *school.session;
        EXPECT_TRUE(describeSchool(session.db(), session.params())
                        .join(u'\n')
                        .contains(u"第%1节 班会"_s.arg(shape.periods)));
        const OptimizeResult r = optimize(session, {});
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
        EXPECT_GT(r.plannedPeriods, 0);
        EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
    }
}

TEST(CapacityTest, ClashCountsAboveAByteAreShownInFull)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"g.db"_s);
    createDatabaseFile(path, [](Database& db) { writeGeneratedSchool(db, {60, 6, 8, 1}); });
    RecordingPrompter prompter;
    ConnectionParams params;
    params.databaseName = path;
    Session session(params, prompter, u"/"_s);
    resetTimetable(session, ResetMode::Timetable);
    writeFixedLessons(session);
    ASSERT_TRUE(schedule(session));
    prompter.clear();
    adjustTeacherClashes(session);
    ASSERT_EQ(prompter.messages().size(), 1u);
    const QString text = prompter.messages()[0].text;
    ASSERT_TRUE(text.startsWith(u"调课有冲突"_s) && text.endsWith(u"个"_s)) << text.toStdString();
    EXPECT_GT(text.mid(5, text.size() - 6).toInt(), 255) << text.toStdString();
}

TEST(CapacityTest, MoreSubjectsThanTheOldListsHeld)
{
    // 45 subjects of one lesson each in one class of a nine-period week:
    // the subjects beyond the 30th and the 40th are placed like the others.
    SchoolFixture school(5, 9, 1);
    std::vector<std::tuple<QString, int, int>> subjects;
    std::vector<qint64> codes;
    std::vector<Assign> plan;
    for (int i = 1; i <= 45; ++i) {
        const QString name = u"科"_s + QChar(0x4E00 + i); // two characters each
        subjects.emplace_back(name, 1, 9);
        codes.push_back(1);
        plan.push_back({u"王芳"_s, name, u"初一"_s, 1, 1, 1});
    }
    school.subjects(subjects);
    school.grade(1, u"初一"_s, 1, codes);
    school.assignments(plan);
    school.reset();
    ASSERT_TRUE(schedule(school.session()));
    const TimetableQuality q = evaluateTimetable(school.db(), school.session().params());
    EXPECT_EQ(q.plannedPeriods, 45);
    EXPECT_EQ(q.missingPeriods, 0);
}

} // namespace
} // namespace corvex
