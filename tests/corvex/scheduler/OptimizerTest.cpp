#include "CliRun.h"
#include "OptimizerSchools.h"
#include "SchoolFixture.h"

#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"
#include "entry/FixedLessons.h"
#include "scheduler/Optimizer.h"
#include "scheduler/SchedulingOperations.h"
#include "scheduler/TimetableQuality.h"
#include "store/GlobalParams.h"
#include "store/SchoolGenerator.h"
#include "store/Seed.h"
#include "store/SoftRuleWeights.h"
#include "store/Table.h"
#include "texts/SchedulerTexts.h"
#include "views/TimetableCheck.h"

#include <QHash>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::GeneratedSchool;
using test::SchoolFixture;
using test::TestDb;

// ------------------------------------------------------------ the referee

/// Reads a timetable back from the database and lists every hard rule it
/// breaks, without any of the optimizer's own bookkeeping: what is in the
/// cells, what the plan asks for, and the rules between them.
class Referee
{
public:
    explicit Referee(Session& session) : m_db(session.db()), m_p(session.params())
    {
        readPlan();
        m_cells = grid(u"课表"_s);
        m_doubles = grid(u"大课表"_s);
        m_combined = grid(u"合班表"_s);
    }

    /// Every non-empty cell as "class|day|period" → text.
    using Grid = QHash<QString, QString>;
    static QString key(int c, int d, int p) { return u"%1|%2|%3"_s.arg(c).arg(d).arg(p); }
    const Grid& cells() const { return m_cells; }

    QStringList violations(bool expectComplete = true) const
    {
        QStringList out;
        const int days = m_p.DaysPerWeek, periods = m_p.PeriodsPerDay;
        // A teacher in one place at a time: a combined lesson is one place
        // for the two classes.
        for (int d = 1; d <= days; ++d)
            for (int p = 1; p <= periods; ++p) {
                QHash<QString, QSet<int>> places; // teacher → lessons
                QHash<QString, int> venue;
                for (int c = 1; c <= m_p.ClassCount; ++c) {
                    const QString cell = m_cells.value(key(c, d, p));
                    if (cell.isEmpty() || TimetableCell::isFixedActivity(cell))
                        continue;
                    const QString subject = TimetableCell::subjectOf(cell);
                    int place = c;
                    if (m_combined.contains(key(c, d, p)))
                        place =
                            std::min(c, m_partners.value(QString::number(c) + u'|' + subject, c));
                    places[TimetableCell::teacherOf(cell)].insert(place);
                    ++venue[subject];
                }
                for (auto it = places.constBegin(); it != places.constEnd(); ++it)
                    if (it.value().size() > 1)
                        out << u"老师%1在星期%2第%3节上%4个班"_s.arg(it.key()).arg(d).arg(p).arg(
                            it.value().size());
                for (auto it = m_venueMost.constBegin(); it != m_venueMost.constEnd(); ++it)
                    if (venue.value(it.key()) > it.value())
                        out << u"%1在星期%2第%3节有%4个班"_s.arg(it.key()).arg(d).arg(p).arg(
                            venue.value(it.key()));
            }

        for (const Plan& a : m_plan) {
            const QString who = u"%1班%2"_s.arg(a.classNumber).arg(a.text);
            int total = 0;
            std::vector<int> plain(8, 0), big(8, 0), joint(8, 0);
            for (int d = 1; d <= days; ++d)
                for (int p = 1; p <= periods; ++p) {
                    const QString k = key(a.classNumber, d, p);
                    if (m_cells.value(k) != a.text)
                        continue;
                    ++total;
                    const auto band = m_bands.value(TimetableCell::subjectOf(a.text));
                    if (p < band.first || p > band.second)
                        out << who + u"在课节上下限之外：第%1节"_s.arg(p);
                    if (m_doubles.contains(k)) {
                        ++big[d];
                        const bool pairBefore =
                            p > 1 && m_doubles.value(key(a.classNumber, d, p - 1)) == a.text;
                        const bool pairAfter =
                            m_doubles.value(key(a.classNumber, d, p + 1)) == a.text;
                        if (!pairBefore && !pairAfter)
                            out << who + u"的大课不是连续两节：星期%1第%2节"_s.arg(d).arg(p);
                    } else if (m_combined.contains(k)) {
                        ++joint[d];
                        const int partner = m_partners.value(QString::number(a.classNumber) + u'|' +
                                                             TimetableCell::subjectOf(a.text));
                        if (partner == 0 || !m_combined.contains(key(partner, d, p)))
                            out << who + u"的合班课没有和合作班级同时上：星期%1第%2节"_s.arg(d).arg(
                                             p);
                    } else {
                        ++plain[d];
                    }
                }
            if (expectComplete && total != a.split.weeklyPeriods())
                out << who + u"计划%1节，排了%2节"_s.arg(a.split.weeklyPeriods()).arg(total);
            if (total > a.split.weeklyPeriods())
                out << who + u"多排了"_s;
            const int sameDay = (a.split.ordinary > 0) + (a.split.single > 0);
            for (int d = 1; d <= days; ++d) {
                if (plain[d] > sameDay)
                    out << who + u"星期%1有%2节普通课或单课"_s.arg(d).arg(plain[d]);
                if ((big[d] > 0 || joint[d] > 0) && plain[d] > (a.split.single > 0 ? 1 : 0))
                    out << who + u"星期%1的普通课和大课或合班课在同一天"_s.arg(d);
                if (big[d] > 2)
                    out << who + u"星期%1有两节大课"_s.arg(d);
                if (joint[d] > 1)
                    out << who + u"星期%1有%2节合班课"_s.arg(d).arg(joint[d]);
                if (big[d] > 0 && joint[d] > 0)
                    out << who + u"星期%1的大课和合班课在同一天"_s.arg(d);
            }
        }
        return out;
    }

private:
    struct Plan {
        int classNumber;
        QString text;
        CodeSplit split;
    };

    Grid grid(const QString& table) const
    {
        Grid out;
        Table t(m_db, table);
        for (t.first(); !t.eof(); t.next()) {
            const int c = static_cast<int>(t.integer(u"班级"_s));
            const int p = static_cast<int>(t.integer(u"课节"_s));
            for (int d = 1; d <= 7; ++d)
                if (const QString text = t.text(DayFieldName(d)); !text.isEmpty())
                    out.insert(key(c, d, p), text);
        }
        return out;
    }

    void readPlan()
    {
        Table s(m_db, u"科目节限"_s);
        for (s.first(); !s.eof() && !s.text(u"科目"_s).isEmpty(); s.next())
            m_bands[s.text(u"科目"_s)] = {static_cast<int>(s.integer(u"课节上限"_s)),
                                          static_cast<int>(s.integer(u"课节下限"_s))};
        Table v(m_db, u"场地限制"_s);
        for (v.first(); !v.eof() && !v.text(u"科目"_s).trimmed().isEmpty(); v.next())
            m_venueMost[v.text(u"科目"_s).trimmed()] = static_cast<int>(v.integer(u"最大数"_s));
        Table plan(m_db, u"老师表"_s);
        for (plan.first(); !plan.eof(); plan.next()) {
            const QString teacher = plan.text(u"姓名"_s);
            const QString subject = plan.text(u"科目"_s);
            if (teacher.isEmpty() || subject.isEmpty())
                continue;
            const int c = static_cast<int>(plan.integer(u"班级"_s));
            m_plan.push_back({c, TimetableCell::compose(subject, teacher),
                              splitCode(plan.integer(u"每周信息"_s))});
            if (!plan.text(u"合作老师"_s).isEmpty()) {
                const int partner = static_cast<int>(plan.integer(u"合作班级"_s));
                m_partners[QString::number(c) + u'|' + subject] = partner;
                m_partners[QString::number(partner) + u'|' + subject] = c;
            }
        }
    }

    Database& m_db;
    const GlobalParams& m_p;
    std::vector<Plan> m_plan;
    QHash<QString, std::pair<int, int>> m_bands;
    QHash<QString, int> m_venueMost;
    QHash<QString, int> m_partners; // "class|subject" → the other class of a combined lesson
    Grid m_cells, m_doubles, m_combined;
};

QStringList dump(Database& db, const QString& table)
{
    QStringList out;
    Table t(db, table);
    for (t.first(); !t.eof(); t.next()) {
        QStringList row;
        for (int i = 0; i < t.fieldCount(); ++i)
            row << t.text(i);
        out << row.join(u'|');
    }
    return out;
}

// ------------------------------------------------------- generated schools

struct Shape {
    int classes;
    int days;
    int periods;
    quint64 seed;
    bool dense;
};

class OptimizedSchoolTest : public ::testing::TestWithParam<Shape>
{
};

TEST_P(OptimizedSchoolTest, EveryLessonPlacedAndEveryHardRuleKept)
{
    const Shape s = GetParam();
    SCOPED_TRACE(testing::Message() << "classes " << s.classes << " days " << s.days << " periods "
                                    << s.periods << " seed " << s.seed << " dense " << s.dense);
    GeneratedSchool school({s.classes, s.days, s.periods, s.seed, s.dense});
    const Referee::Grid fixedBefore = Referee(*school.session).cells();

    OptimizeOptions options;
    options.seed = s.seed;
    options.seconds = 60;
    const OptimizeResult r = optimize(*school.session, options);
    ASSERT_TRUE(r.ran);
    EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
    EXPECT_TRUE(r.unplaced.isEmpty()) << r.unplaced.join(u'\n').toStdString();
    EXPECT_EQ(r.placedPeriods, r.plannedPeriods);

    const Referee referee(*school.session);
    const QStringList broken = referee.violations();
    EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(u'\n').toStdString();
    // Fixed activities stay where they were.
    for (auto it = fixedBefore.constBegin(); it != fixedBefore.constEnd(); ++it)
        EXPECT_EQ(referee.cells().value(it.key()), it.value()) << it.key().toStdString();

    // The class timetable's check finds nothing missing or surplus.
    school.prompter.clear();
    const CheckOutcome check = checkTimetable(*school.session);
    EXPECT_EQ(check.messages, 0);
    EXPECT_EQ(check.recorded, 0);
    EXPECT_EQ(variantInteger(readSetting(school.session->db(), Setting::TimetableReset)), 0);
    EXPECT_EQ(variantInteger(readSetting(school.session->db(), Setting::JustScheduled)), 1);
}

INSTANTIATE_TEST_SUITE_P(Schools, OptimizedSchoolTest,
                         ::testing::Values(Shape{12, 6, 8, 1, false}, Shape{12, 6, 9, 4, true},
                                           Shape{36, 6, 8, 1, true}, Shape{36, 6, 8, 7, true},
                                           Shape{31, 6, 8, 3, false}, Shape{20, 7, 8, 2, true},
                                           Shape{60, 6, 9, 11, false}, Shape{255, 6, 8, 5, true}));

TEST(OptimizeTest, ARepairThatStallsStartsAfreshAroundTheLessonsLeftOut)
{
    // Main subjects held to periods 1-5 of a five-day week: a single repair
    // stalls with one or two lessons left out, though the plan can be met.
    for (const quint64 seed : {2, 3}) {
        SCOPED_TRACE(seed);
        GeneratedSchool school({12, 5, 8, seed, false});
        school.session->db().exec(
            u"update 科目节限 set 课节下限 = 5 where 科目 in ('语文', '数学', '英语')"_s);
        OptimizeOptions options;
        options.seconds = 30;
        const OptimizeResult r = optimize(*school.session, options);
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
        EXPECT_TRUE(r.unplaced.isEmpty()) << r.unplaced.join(u'\n').toStdString();
        EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
        const QStringList broken = Referee(*school.session).violations();
        EXPECT_TRUE(broken.isEmpty()) << broken.mid(0, 10).join(u'\n').toStdString();
    }
}

TEST(OptimizeTest, TheSameSeedGivesTheSameTimetable)
{
    const auto run = [](quint64 seed) {
        GeneratedSchool school({24, 6, 8, 3, true});
        OptimizeOptions options;
        options.seed = seed;
        optimize(*school.session, options);
        return dump(school.session->db(), u"课表"_s) + dump(school.session->db(), u"大课"_s) +
               dump(school.session->db(), u"合班"_s);
    };
    const QStringList first = run(5);
    EXPECT_EQ(first, run(5));
    EXPECT_NE(first, run(6));
}

TEST(OptimizeTest, TheDemoSchoolIsCompletedAndRecordedAsARunRecordsIt)
{
    TestDb file(TestDb::Content::Demo);
    ConnectionParams params;
    params.databaseName = file.path();
    RecordingPrompter prompter;
    Session session(params, prompter, u"/"_s);
    resetTimetable(session, ResetMode::Timetable);
    writeFixedLessons(session);
    const OptimizeResult r = optimize(session, {});
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
    EXPECT_TRUE(Referee(session).violations().isEmpty());
    // Double lessons are recorded with their days, combined ones with the
    // pair of classes, as the automatic placement records them.
    int doubles = 0, combined = 0;
    {
        Table big(session.db(), u"大课"_s);
        for (big.first(); !big.eof(); big.next())
            doubles += !big.text(u"科目"_s).isEmpty();
        Table joint(session.db(), u"合班"_s);
        for (joint.first(); !joint.eof(); joint.next())
            combined += !joint.text(u"科目"_s).isEmpty();
    }
    EXPECT_GT(doubles, 0);
    EXPECT_GT(combined, 0);
    ASSERT_FALSE(prompter.messages().empty());
    EXPECT_TRUE(prompter.messages().back().text.contains(u"没有老师冲突和场地冲突"_s));
}

// ------------------------------------------------------ modes and refusals

TEST(OptimizeTest, RefusesATimetableThatWasNotResetAndChangesNothing)
{
    GeneratedSchool school({12, 6, 8, 1, false});
    ASSERT_TRUE(schedule(*school.session));
    const QStringList before = dump(school.session->db(), u"课表"_s);
    school.prompter.clear();
    const OptimizeResult r = optimize(*school.session, {});
    EXPECT_FALSE(r.ran);
    ASSERT_EQ(school.prompter.messages().size(), 1u);
    EXPECT_EQ(school.prompter.messages()[0].text,
              u"课表已经排好，用这种方法不能再排课，除非清空课表!"_s);
    EXPECT_EQ(dump(school.session->db(), u"课表"_s), before);
}

TEST(OptimizeTest, ImprovingKeepsEveryLessonPlacedWithoutConflict)
{
    GeneratedSchool school({36, 6, 8, 2, true});
    ASSERT_TRUE(schedule(*school.session)); // the automatic placement leaves clashes
    const Referee before(*school.session);
    const QStringList clashes = before.violations(false);
    ASSERT_FALSE(clashes.isEmpty()) << "the school should start with clashes to repair";

    // Lessons of a teacher never in two places at once keep their cells.
    QHash<QString, QSet<QString>> busy; // teacher → "day|period" taught more than once
    {
        QHash<QString, int> seen;
        const Referee::Grid& cells = before.cells();
        for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
            const QStringList k = it.key().split(u'|');
            ++seen[TimetableCell::teacherOf(it.value()) + u'|' + k[1] + u'|' + k[2]];
        }
        for (auto it = seen.constBegin(); it != seen.constEnd(); ++it)
            if (it.value() > 1) {
                const QStringList k = it.key().split(u'|');
                busy[k[0]].insert(k[1] + u'|' + k[2]);
            }
    }

    OptimizeOptions options;
    options.keepPlaced = true;
    const OptimizeResult r = optimize(*school.session, options);
    ASSERT_TRUE(r.ran);
    EXPECT_GT(r.kept, 0);
    // A kept lesson moves only to make room for the rest: a few do here,
    // where the automatic placement left dozens of lessons out.
    EXPECT_LE(r.moved * 10, r.kept) << "kept " << r.kept << " moved " << r.moved;
    EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
    const Referee after(*school.session);
    EXPECT_TRUE(after.violations().isEmpty())
        << after.violations().mid(0, 10).join(u'\n').toStdString();

    int kept = 0, moved = 0;
    const Referee::Grid& cells = before.cells();
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        const QStringList k = it.key().split(u'|');
        const QString teacher = TimetableCell::teacherOf(it.value());
        if (TimetableCell::isFixedActivity(it.value()) ||
            busy.value(teacher).contains(k[1] + u'|' + k[2]))
            continue;
        if (after.cells().value(it.key()) == it.value())
            ++kept;
        else
            ++moved;
    }
    // Lessons without a teacher clash may still give way for a venue or a
    // day rule they break, or to make room, but those are few.
    EXPECT_GT(kept, 0);
    EXPECT_LE(moved * 10, kept) << "kept " << kept << " moved " << moved;
}

TEST(OptimizeTest, KeepModeOnItsOwnCompleteTimetableChangesNothing)
{
    // Generated schools with every kind of lesson: ordinary and single ones
    // of one assignment on the same day, double lessons and combined ones.
    // Matched to cells regardless of their kind, single lessons took the
    // cells of ordinary ones, which then met on one day and had to move.
    const Shape shapes[] = {{24, 6, 8, 3, false}, {36, 6, 8, 1, true}, {20, 5, 7, 2, true}};
    for (const Shape& s : shapes) {
        SCOPED_TRACE(testing::Message()
                     << "classes " << s.classes << " days " << s.days << " periods " << s.periods
                     << " seed " << s.seed << " dense " << s.dense);
        QTemporaryDir dir;
        const QString db = dir.filePath(u"school.db"_s);
        createDatabaseFile(db, [&](Database& d) {
            writeGeneratedSchool(d, {s.classes, s.days, s.periods, s.seed, s.dense});
        });
        for (const QStringList& command :
             {QStringList{u"reset"_s}, QStringList{u"fixed-lessons"_s},
              QStringList{u"optimize"_s, u"--seed"_s, QString::number(s.seed)}}) {
            const test::CliRun run = test::runCli(db, command);
            ASSERT_EQ(run.status, 0)
                << command.join(u' ').toStdString() << ": " << run.err.toStdString();
        }
        const QString before = test::databaseText(db);
        ASSERT_TRUE(before.contains(u"体育"_s));

        const test::CliRun keep =
            test::runCli(db, {u"optimize"_s, u"--keep"_s, u"--seed"_s, u"7"_s});
        ASSERT_EQ(keep.status, 0) << keep.err.toStdString();
        // Every row of every table as it was; the first rows that differ.
        const QStringList was = before.split(u'\n');
        const QStringList now = test::databaseText(db).split(u'\n');
        QStringList changed;
        for (qsizetype i = 0; i < std::max(was.size(), now.size()) && changed.size() < 6; ++i)
            if (was.value(i) != now.value(i))
                changed << u"- "_s + was.value(i) << u"+ "_s + now.value(i);
        EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
        const QString said = keep.out + keep.err;
        EXPECT_TRUE(said.contains(u"排课结束！全部"_s)) << said.toStdString();
        EXPECT_TRUE(said.contains(u"原来没有冲突的课保留了"_s)) << said.toStdString();
        EXPECT_FALSE(said.contains(u"移动了"_s)) << said.toStdString();
    }
}

TEST(OptimizeTest, ACancelledSearchWritesTheBestTimetableSoFarWithoutBreakingARule)
{
    GeneratedSchool school({36, 6, 8, 1, true});
    OptimizeOptions options;
    int calls = 0;
    options.progress = [&](const OptimizeProgress&) { return ++calls < 1; };
    const OptimizeResult r = optimize(*school.session, options);
    ASSERT_TRUE(r.ran);
    EXPECT_TRUE(r.cancelled);
    EXPECT_GE(calls, 1);
    // Whatever was left unplaced is listed; what is placed keeps the rules.
    EXPECT_EQ(r.plannedPeriods - r.placedPeriods > 0, !r.unplaced.isEmpty());
    EXPECT_TRUE(Referee(*school.session).violations(false).isEmpty());
    // The result says the search was cut short.
    EXPECT_FALSE(r.timedOut);
    EXPECT_TRUE(school.prompter.messages().back().text.endsWith(texts::optimizeCancelledNote));
}

TEST(OptimizeTest, ASearchOutOfTimeSaysSo)
{
    GeneratedSchool school({36, 6, 8, 1, true});
    OptimizeOptions options;
    options.seconds = 1e-9;
    const OptimizeResult r = optimize(*school.session, options);
    EXPECT_TRUE(r.timedOut);
    EXPECT_FALSE(r.cancelled);
    EXPECT_TRUE(school.prompter.messages().back().text.endsWith(
        texts::optimizeTimedOutNote.arg(options.seconds)));
    EXPECT_TRUE(Referee(*school.session).violations(false).isEmpty());
}

TEST(OptimizeTest, FixedDayLessonsLandOnTheirDays)
{
    // 10305: one lesson on Wednesday and one on Friday.
    SchoolFixture school(5, 6, 2);
    school.subjects({{u"语文"_s, 1, 6}, {u"音乐"_s, 2, 6}});
    school.grade(1, u"初一"_s, 2, {5, 10305});
    school.assignments({
        {u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5},
        {u"李强"_s, u"音乐"_s, u"初一"_s, 1, 1, 10305},
        {u"李强"_s, u"音乐"_s, u"初一"_s, 2, 2, 10305},
    });
    school.reset();
    const OptimizeResult r = optimize(school.session(), {});
    ASSERT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
    EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
    for (int c = 1; c <= 2; ++c)
        for (int d = 1; d <= 5; ++d) {
            int music = 0;
            for (int p = 1; p <= 6; ++p)
                music +=
                    school.cell(u"课表"_s, c, p, d) == TimetableCell::compose(u"音乐"_s, u"李强"_s);
            EXPECT_EQ(music, d == 3 || d == 5 ? 1 : 0) << "class " << c << " day " << d;
        }
    school.prompter().clear();
    EXPECT_EQ(checkTimetable(school.session()).messages, 0);
}

TEST(OptimizeTest, DoubleAndCombinedLessonsOfAnAssignmentTakeADayEach)
{
    // Three days of three periods. 初一1班 has a double 体育 lesson and two
    // combined ones with 初一2班: one of them a day is the only way. Putting
    // two of them on one day leaves fewer neighbouring days busy, which the
    // spread rule likes, so a search that lets them share a day does.
    const quint64 seeds[] = {1, 2, 3, 4, 5, 6};
    for (const quint64 seed : seeds) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SchoolFixture school(3, 3, 2);
        school.subjects({{u"语文"_s, 1, 3}, {u"体育"_s, 1, 3}});
        school.grade(1, u"初一"_s, 2, {3000, 120});
        school.assignments({
            {u"王芳"_s, u"体育"_s, u"初一"_s, 1, 1, 120, u"李强"_s, 2},
            {u"李强"_s, u"体育"_s, u"初一"_s, 2, 2, 3020},
            {u"赵敏"_s, u"语文"_s, u"初一"_s, 1, 1, 3000},
            {u"孙敏"_s, u"语文"_s, u"初一"_s, 2, 2, 3000},
        });
        school.reset();
        OptimizeOptions options;
        options.seed = seed;
        const OptimizeResult r = optimize(school.session(), options);
        ASSERT_TRUE(r.ran);
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
        EXPECT_EQ(r.placedPeriods, r.plannedPeriods) << r.unplaced.join(u'\n').toStdString();
        const QStringList broken = Referee(school.session()).violations();
        EXPECT_TRUE(broken.isEmpty()) << broken.join(u'\n').toStdString();
        // 体育 every day in both classes.
        for (int c = 1; c <= 2; ++c)
            for (int d = 1; d <= 3; ++d) {
                bool sport = false;
                for (int p = 1; p <= 3; ++p)
                    sport |= TimetableCell::subjectOf(school.cell(u"课表"_s, c, p, d)) == u"体育"_s;
                EXPECT_TRUE(sport) << "class " << c << " day " << d;
            }
    }
}

// ---------------------------------------------------- impossible schools

TEST(OptimizeTest, ExplainsWhatMakesThePlanImpossibleAndPlacesTheRest)
{
    // Two classes, five days of four periods. 王芳 has 25 lessons for 20
    // periods; 初一1班 has six 体育 lessons for the five third periods.
    SchoolFixture school(5, 4, 2);
    school.subjects({{u"语文"_s, 1, 4}, {u"数学"_s, 1, 4}, {u"体育"_s, 3, 3}});
    school.grade(1, u"初一"_s, 2, {5005, 5, 1005});
    school.assignments({
        {u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5005},
        {u"王芳"_s, u"语文"_s, u"初一"_s, 2, 2, 5005},
        {u"王芳"_s, u"数学"_s, u"初一"_s, 2, 2, 5},
        {u"李强"_s, u"体育"_s, u"初一"_s, 1, 1, 1005},
        {u"赵敏"_s, u"数学"_s, u"初一"_s, 1, 1, 3},
    });
    school.reset();
    const OptimizeResult r = optimize(school.session(), {});
    ASSERT_TRUE(r.ran);
    const QString said = r.problems.join(u'\n');
    EXPECT_TRUE(said.contains(u"王芳老师每周要上25节课，但一周只有20节。"_s)) << said.toStdString();
    EXPECT_TRUE(said.contains(u"初一1班在第3节到第3节之间要上6节课，但这段时间只有5个空课节。"_s))
        << said.toStdString();
    // The explanation comes first, as an error box, before the search.
    const auto& messages = school.prompter().messages();
    ASSERT_GE(messages.size(), 2u);
    EXPECT_EQ(messages.front().kind, Message::Kind::Error);
    EXPECT_TRUE(messages.front().text.contains(u"王芳"_s));

    // The rest is placed: only what cannot fit is left out.
    EXPECT_EQ(r.plannedPeriods - r.placedPeriods, 5 + 1);
    EXPECT_EQ(r.unplaced.size(), 6);
    EXPECT_TRUE(Referee(school.session()).violations(false).isEmpty());
    EXPECT_TRUE(messages.back().text.contains(u"请手工安排"_s));
}

TEST(OptimizeTest, NamesEveryKindOfImpossibleLesson)
{
    struct Case {
        const char* what;
        std::vector<std::tuple<QString, int, int>> subjects;
        std::vector<Assign> plan;
        QString expected;
    };
    const std::vector<Case> cases = {
        {"band outside the day",
         {{u"语文"_s, 6, 8}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 2}},
         u"初一1班 语文（王芳）：科目的课节上限、下限不在每天的课节之内"_s},
        {"double lesson in a one-period band",
         {{u"语文"_s, 2, 2}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 100}},
         u"课节上限和下限之间只有一节，排不下连续两节的大课"_s},
        {"more ordinary lessons than days",
         {{u"语文"_s, 1, 4}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 7}},
         u"7节普通课、0节大课和0节合班课要排在不同的日子，但每周只有5天"_s},
        // Each pair would fit the five days; the three kinds together do not.
        {"ordinary, double and combined lessons together more than the days",
         {{u"体育"_s, 1, 4}},
         {{u"王芳"_s, u"体育"_s, u"初一"_s, 1, 1, 123, u"李强"_s, 2},
          {u"李强"_s, u"体育"_s, u"初一"_s, 2, 2, 20}},
         u"初一1班 体育（王芳）：3节普通课、1节大课和2节合班课要排在不同的日子，但每周只有5天。"_s},
        // Each class's three lessons fit its first periods; the teacher's six
        // do not.
        {"a teacher's lessons banded into fewer periods than they need",
         {{u"语文"_s, 1, 1}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 3}, {u"王芳"_s, u"语文"_s, u"初一"_s, 2, 2, 3}},
         u"王芳老师有6节课只能排在第1至1节（课节上限、下限），但一周这几节只有5个课节。"_s},
        {"partner class outside the school",
         {{u"体育"_s, 1, 4}},
         {{u"王芳"_s, u"体育"_s, u"初一"_s, 1, 1, 10, u"李强"_s, 9}},
         u"有合班课，但合作班级9不是本校的另一个班"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchoolFixture school(5, 4, 2);
        school.subjects(c.subjects);
        school.grade(1, u"初一"_s, 2, {1});
        school.assignments(c.plan);
        school.reset();
        const OptimizeResult r = optimize(school.session(), {});
        EXPECT_TRUE(r.problems.join(u'\n').contains(c.expected))
            << r.problems.join(u'\n').toStdString();
        EXPECT_TRUE(Referee(school.session()).violations(false).isEmpty());
    }
}

TEST(OptimizeTest, ADoubleLessonTheFixedCellsLeaveNoRoomIsNamed)
{
    // Two days of three periods; a class meeting in period 2 of both days
    // leaves no two free periods in a row.
    SchoolFixture school(2, 3, 1);
    school.subjects({{u"语文"_s, 1, 3}, {u"数学"_s, 1, 3}});
    school.grade(1, u"初一"_s, 1, {100, 2});
    school.assignments(
        {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 100}, {u"李强"_s, u"数学"_s, u"初一"_s, 1, 1, 2}});
    school.reset();
    for (int d = 1; d <= 2; ++d)
        school.setCell(u"课表"_s, 1, 2, d, u"班会"_s);
    const OptimizeResult r = optimize(school.session(), {});
    EXPECT_EQ(r.problems, QStringList{texts::planDoubleWithoutRoom.arg(u"初一1班 语文（王芳）"_s)});
    EXPECT_EQ(r.unplaced, QStringList{u"初一1班 语文（王芳） 的一节大课（连排两节）"_s});
    EXPECT_EQ(r.placedPeriods, 2); // the two 数学 lessons
}

TEST(OptimizeTest, NamesOverloadedTeachersInTheOrderOfThePlan)
{
    // Ten periods a week; each of the three teachers has fifteen lessons.
    SchoolFixture school(5, 2, 3);
    school.subjects({{u"语文"_s, 1, 2}, {u"数学"_s, 1, 2}, {u"英语"_s, 1, 2}});
    school.grade(1, u"初一"_s, 3, {1004, 1004, 1004});
    std::vector<Assign> plan;
    const std::pair<QString, QString> teachers[] = {
        {u"赵敏"_s, u"语文"_s}, {u"王芳"_s, u"数学"_s}, {u"李强"_s, u"英语"_s}};
    for (const auto& [teacher, subject] : teachers)
        for (int c = 1; c <= 3; ++c)
            plan.push_back({teacher, subject, u"初一"_s, c, c, 1004});
    school.assignments(plan);
    school.reset();
    const OptimizeResult r = optimize(school.session(), {});
    QStringList overloaded;
    for (const QString& line : r.problems)
        if (line.contains(u"老师每周要上"_s))
            overloaded << line;
    EXPECT_EQ(overloaded, (QStringList{u"赵敏老师每周要上15节课，但一周只有10节。"_s,
                                       u"王芳老师每周要上15节课，但一周只有10节。"_s,
                                       u"李强老师每周要上15节课，但一周只有10节。"_s}));
}

// ------------------------------------------------------- the result message

TEST(OptimizeTest, APlanWithoutLessonsSaysSoAndChangesNothing)
{
    // Without a lesson to place, a run must not mark the timetable as
    // scheduled (the next run would be refused); in keep mode the lessons
    // in the timetable, no longer in the plan, stay as they are.
    for (const bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "keep mode on a scheduled timetable" : "a reset timetable");
        GeneratedSchool school({12, 6, 8, 1, false});
        if (keep) {
            ASSERT_TRUE(schedule(*school.session));
        }
        Database& db = school.session->db();
        db.exec(u"update 老师表 set 姓名 = ''"_s);
        const QStringList tables = {u"课表"_s, u"大课表"_s, u"合班表"_s,
                                    u"大课"_s, u"合班"_s,   u"xinxi"_s};
        QStringList before;
        for (const QString& t : tables)
            before << dump(db, t);
        school.prompter.clear();

        OptimizeOptions options;
        options.keepPlaced = keep;
        const OptimizeResult r = optimize(*school.session, options);
        EXPECT_FALSE(r.ran);
        EXPECT_EQ(r.plannedPeriods, 0);
        ASSERT_FALSE(school.prompter.messages().empty());
        const Message& said = school.prompter.messages().back();
        EXPECT_EQ(said.title, u"智能排课"_s);
        EXPECT_EQ(said.text,
                  u"没有要排的课：“任课”中还没有一节要上的课。请先在“年级”中填好各科每周的课时，"
                  u"在“任课”中给每个班的每门课填上任课老师，再来智能排课。课表没有改动。"_s);
        QStringList after;
        for (const QString& t : tables)
            after << dump(db, t);
        EXPECT_EQ(after, before);
    }
}

/// The result and its message count what is left out as the timetable's
/// outcome counts it: `lessons` lines, `periods` periods.
void expectLeftOutCountedInPeriods(Session& session, const RecordingPrompter& prompter,
                                   const OptimizeResult& r, int lessons, int periods)
{
    const TimetableQuality q = evaluateTimetable(session.db(), session.params());
    EXPECT_EQ(r.plannedPeriods, q.plannedPeriods);
    EXPECT_EQ(r.placedPeriods, q.placedPeriods);
    EXPECT_EQ(q.missingPeriods, periods);
    EXPECT_EQ(r.unplaced.size(), lessons);
    ASSERT_FALSE(prompter.messages().empty());
    const QStringList said = prompter.messages().back().text.split(u'\n');
    EXPECT_EQ(
        said.front(),
        u"排课结束！排好%1节课，没有老师冲突和场地冲突；下面%2项共%3节课没有排上，请手工安排："_s
            .arg(q.placedPeriods)
            .arg(lessons)
            .arg(periods));
    ASSERT_EQ(r.whyUnplaced.size(), r.unplaced.size());
    QStringList lines;
    for (qsizetype i = 0; i < r.unplaced.size(); ++i)
        lines << r.unplaced[i] + r.whyUnplaced[i];
    EXPECT_EQ(said.mid(1, lines.size()), lines);
    // Then the figures of the soft rules, and nothing else.
    ASSERT_EQ(said.size(), lines.size() + 2);
    EXPECT_TRUE(said.back().startsWith(u"排得怎样"_s)) << said.back().toStdString();
}

TEST(OptimizeTest, EveryLessonLeftOutSaysWhatBlocksItAtEachPlace)
{
    struct Case {
        const char* what;
        int days, periods, classes;
        std::vector<std::tuple<QString, int, int>> subjects;
        std::vector<Assign> plan;
        std::vector<std::pair<QString, int>> venues;
        QString rule; // a hard day rule of 王芳's, "" for none
        QString why;  // every lesson left out says this
    };
    const std::vector<Case> cases = {
        {"the class is full",
         5,
         2,
         1,
         {{u"语文"_s, 1, 2}, {u"数学"_s, 1, 2}, {u"英语"_s, 1, 2}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5},
          {u"李强"_s, u"数学"_s, u"初一"_s, 1, 1, 5},
          {u"赵敏"_s, u"英语"_s, u"初一"_s, 1, 1, 1}},
         {},
         {},
         u"：10个时间都不行（班级这时已有课10个）"_s},
        {"the teacher is busy elsewhere",
         5,
         2,
         2,
         {{u"语文"_s, 1, 2}, {u"英语"_s, 1, 2}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5},
          {u"王芳"_s, u"语文"_s, u"初一"_s, 2, 2, 5},
          {u"王芳"_s, u"英语"_s, u"初一"_s, 1, 1, 1}},
         {},
         {},
         u"老师这时有别的课"_s},
        {"the venue is full",
         5,
         1,
         2,
         {{u"体育"_s, 1, 1}},
         {{u"王芳"_s, u"体育"_s, u"初一"_s, 1, 1, 5}, {u"李强"_s, u"体育"_s, u"初一"_s, 2, 2, 5}},
         {{u"体育"_s, 1}},
         {},
         u"场地已满"_s},
        {"a time rule and the day rule",
         5,
         2,
         1,
         {{u"语文"_s, 1, 2}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5}},
         {},
         u"1-2"_s,
         u"：10个时间都不行（细规则不许4个，班级这时已有课3个，这天已有这门课3个）"_s},
        {"the plan rules it out",
         5,
         2,
         1,
         {{u"语文"_s, 2, 2}},
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 100}},
         {},
         {},
         u"：原因见排课前列出的说明"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SchoolFixture school(c.days, c.periods, c.classes);
        school.subjects(c.subjects);
        school.grade(1, u"初一"_s, c.classes, {1});
        school.assignments(c.plan);
        if (!c.venues.empty())
            school.venueLimits(c.venues);
        if (!c.rule.isEmpty())
            school.db().exec(
                u"insert into 规则 (姓名, \"时间（天）\", 规则) values ('王芳', '%1', 1)"_s.arg(
                    c.rule));
        school.reset();
        OptimizeOptions options;
        options.seconds = 2;
        const OptimizeResult r = optimize(school.session(), options);
        ASSERT_FALSE(r.unplaced.isEmpty());
        ASSERT_EQ(r.whyUnplaced.size(), r.unplaced.size());
        for (const QString& why : r.whyUnplaced)
            EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
        EXPECT_TRUE(Referee(school.session()).violations(false).isEmpty());
    }
}

TEST(OptimizeTest, LessonsLeftOutAreCountedInPeriodsAsTheOutcomeCountsThem)
{
    {
        // The venue of 体育 holds one class at a time, so the lesson the
        // two classes take together cannot be placed: one lesson left out,
        // a period missing in each class.
        SCOPED_TRACE("a combined lesson the venue cannot hold: one lesson of two periods");
        SchoolFixture school(5, 4, 2);
        school.subjects({{u"体育"_s, 1, 4}});
        school.grade(1, u"初一"_s, 2, {11});
        school.assignments({{u"王芳"_s, u"体育"_s, u"初一"_s, 1, 1, 11, u"李静"_s, 2},
                            {u"李静"_s, u"体育"_s, u"初一"_s, 2, 2, 11}});
        school.venueLimits({{u"体育"_s, 1}});
        school.reset();
        const OptimizeResult r = optimize(school.session(), {});
        expectLeftOutCountedInPeriods(school.session(), school.prompter(), r, 1, 2);
        ASSERT_EQ(r.unplaced.size(), 1);
        EXPECT_TRUE(r.unplaced[0].endsWith(u"两个班各算一节）"_s)) << r.unplaced[0].toStdString();
        // Said before the search, which does not chase it.
        EXPECT_EQ(r.problems, QStringList{texts::planCombinedVenueTooSmall.arg(
                                  u"初一1班 体育（王芳）"_s, u"体育"_s, u"1"_s)});
        EXPECT_EQ(r.whyUnplaced, QStringList{texts::whyImpossible});
    }
    {
        SCOPED_TRACE("a double lesson in a one-period band: one lesson of two periods");
        SchoolFixture school(5, 4, 1);
        school.subjects({{u"语文"_s, 2, 2}});
        school.grade(1, u"初一"_s, 1, {102});
        school.assignments({{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 102}});
        school.reset();
        const OptimizeResult r = optimize(school.session(), {});
        expectLeftOutCountedInPeriods(school.session(), school.prompter(), r, 1, 2);
        EXPECT_EQ(r.unplaced, QStringList{u"初一1班 语文（王芳） 的一节大课（连排两节）"_s});
    }
    // Names that do not fit a cell: the lessons are placed, but the check
    // will not recognise them, so they are not counted as placed. A subject
    // of four characters was blamed on the teacher and the run reported
    // every lesson placed while the check then counted them missing.
    struct NameCase {
        const char* what;
        QString teacher;
        QString subject;
        QString blamed;
        QString notBlamed;
    };
    const NameCase names[] = {
        {"a subject of four characters", u"王芳"_s, u"体育健康"_s,
         texts::planSubjectNameNotTwo.arg(u"初一1班 体育健康（王芳）"_s, u"体育健康"_s),
         texts::planTeacherNameTooLong.arg(u"初一1班 体育健康（王芳）"_s)},
        {"a teacher's name of four characters", u"欧阳明华"_s, u"语文"_s,
         texts::planTeacherNameTooLong.arg(u"初一1班 语文（欧阳明华）"_s),
         texts::planSubjectNameNotTwo.arg(u"初一1班 语文（欧阳明华）"_s, u"语文"_s)},
    };
    for (const NameCase& c : names) {
        SCOPED_TRACE(c.what);
        SchoolFixture school(5, 4, 1);
        school.subjects({{c.subject, 1, 4}});
        school.grade(1, u"初一"_s, 1, {2});
        school.assignments({{c.teacher, c.subject, u"初一"_s, 1, 1, 2}});
        school.reset();
        const OptimizeResult r = optimize(school.session(), {});
        // Said apart from what stops a lesson.
        EXPECT_TRUE(r.warnings.contains(c.blamed)) << r.warnings.join(u'\n').toStdString();
        EXPECT_FALSE(r.warnings.contains(c.notBlamed));
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
        expectLeftOutCountedInPeriods(school.session(), school.prompter(), r, 2, 2);
        ASSERT_EQ(r.unplaced.size(), 2);
        EXPECT_TRUE(r.unplaced[0].endsWith(texts::optimizeUnrecognised));
    }
}

// ------------------------------------------------------------ soft rules

struct SoftRuleCase {
    const char* name;
    int periods;
    int classes;
    std::vector<Assign> plan;
    std::vector<int> closedDays; // days every class spends on 班会
    int maxInARow;
    // What is left of the soft rules: the best the week allows.
    int spread;
    int overloadedDays;
    int longRuns;
};

std::vector<Assign> oneTeacherInClasses(int classes, qint64 code)
{
    std::vector<Assign> plan;
    for (int c = 1; c <= classes; ++c)
        plan.push_back({u"王芳"_s, u"语文"_s, u"初一"_s, c, c, code});
    return plan;
}

TEST(OptimizeTest, LeavesAsLittleOfTheSoftRulesAsTheWeekAllows)
{
    // Five days a week throughout.
    const SoftRuleCase cases[] = {
        {"one teacher, one class: three subjects spread over the week, two a day at most",
         4,
         1,
         {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 3},
          {u"王芳"_s, u"数学"_s, u"初一"_s, 1, 1, 2},
          {u"王芳"_s, u"英语"_s, u"初一"_s, 1, 1, 2}},
         {},
         4,
         0,
         0,
         0},
        // Monday and Tuesday are the only days: two lessons a week cannot be
        // two days apart.
        {"two lessons on the only two days",
         2,
         1,
         oneTeacherInClasses(1, 2),
         {3, 4, 5},
         4,
         1,
         0,
         0},
        // Six lessons on two days: three a day where an even share is two,
        // and every class's pair of lessons on neighbouring days.
        {"three classes on two days", 4, 3, oneTeacherInClasses(3, 2), {3, 4, 5}, 4, 3, 2, 0},
        {"three classes over the week, two a day", 4, 3, oneTeacherInClasses(3, 2), {}, 4, 0, 0, 0},
        // Four lessons a day in five periods: two, a free period, two. Left
        // as the first placement finds it, a run of three is common.
        {"four lessons a day, runs of two allowed",
         5,
         4,
         oneTeacherInClasses(4, 5),
         {},
         2,
         0,
         0,
         0},
        // Four lessons a day in six periods cannot all stand apart: one
        // lesson a day beyond the limit, and not more.
        {"four lessons a day, no two in a row", 6, 4, oneTeacherInClasses(4, 5), {}, 1, 0, 0, 5},
    };
    for (const SoftRuleCase& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture school(5, c.periods, c.classes);
        school.subjects(
            {{u"语文"_s, 1, c.periods}, {u"数学"_s, 1, c.periods}, {u"英语"_s, 1, c.periods}});
        school.grade(1, u"初一"_s, c.classes, {});
        school.assignments(c.plan);
        school.reset();
        // The rules of days and runs alone: a free period between two runs
        // is what keeps them short.
        ASSERT_FALSE(writeSoftRuleWeight(school.db(), u"老师空节"_s, u"0"_s));
        ASSERT_FALSE(writeSoftRuleWeight(school.db(), u"班级空节"_s, u"0"_s));
        for (int d : c.closedDays)
            for (int k = 1; k <= c.classes; ++k)
                for (int p = 1; p <= c.periods; ++p)
                    school.setCell(u"课表"_s, k, p, d, u"班会"_s);
        OptimizeOptions options;
        options.maxInARow = c.maxInARow;
        const OptimizeResult r = optimize(school.session(), options);
        EXPECT_TRUE(r.problems.isEmpty()) << r.problems.join(u'\n').toStdString();
        EXPECT_EQ(r.placedPeriods, r.plannedPeriods);
        EXPECT_TRUE(Referee(school.session()).violations().isEmpty());
        EXPECT_EQ(r.spreadViolations, c.spread);
        EXPECT_EQ(r.overloadedDays, c.overloadedDays);
        EXPECT_EQ(r.longRuns, c.longRuns);
    }
}

TEST(OptimizeTest, ListsCutShortInABoxAreWholeInItsDetails)
{
    // One teacher in 32 classes, one lesson each, ten periods a week: 22
    // lessons are left out, more than a box lists.
    SchoolFixture school(5, 2, 32);
    school.subjects({{u"语文"_s, 1, 2}});
    school.grade(1, u"初一"_s, 32, {});
    std::vector<Assign> plan;
    for (int c = 1; c <= 32; ++c)
        plan.push_back({u"王芳"_s, u"语文"_s, u"初一"_s, c, c, 1});
    school.assignments(plan);
    school.reset();
    const OptimizeResult r = optimize(school.session(), {});
    ASSERT_EQ(r.unplaced.size(), 22);
    const Message& done = school.prompter().messages().back();
    EXPECT_TRUE(done.text.contains(u"……共22项。"_s)) << done.text.toStdString();
    QStringList lines;
    for (qsizetype i = 0; i < r.unplaced.size(); ++i)
        lines << r.unplaced[i] + r.whyUnplaced[i];
    EXPECT_EQ(done.details, lines.join(u'\n'));

    // A list the box shows whole has no details.
    SchoolFixture small(5, 2, 2);
    small.subjects({{u"语文"_s, 1, 2}});
    small.grade(1, u"初一"_s, 2, {});
    small.assignments(
        {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 1}, {u"王芳"_s, u"语文"_s, u"初一"_s, 2, 2, 1}});
    small.reset();
    optimize(small.session(), {});
    EXPECT_TRUE(small.prompter().messages().back().details.isEmpty());
}

} // namespace
} // namespace corvex
