// The status-bar hint engine over hint scripts written by the tests: rows
// of `xinxi` numbered 1 to N, groups of three rows from row 137.
#include "UiTestSupport.h"

#include "app/HintEngine.h"
#include "common/HintLinks.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

namespace corvex::test {
namespace {

using namespace Qt::StringLiterals;

/// A session on a database whose `xinxi` holds `rows` blank rows numbered
/// 1 to `rows`, and the engine over it.
class HintEngineTest : public ::testing::Test
{
protected:
    void build(int rows)
    {
        session = std::make_unique<Session>(db.open(), prompter, db.folder() + u'/');
        QSqlQuery q(session->db().handle());
        q.exec(u"delete from xinxi"_s);
        q.prepare(u"insert into xinxi (编号, 窗口, 内部编号, 说明, 甲, 乙, 丙, 丁) "
                  "values (?, '', 0, '', 0, 0, 0, '')"_s);
        for (int i = 1; i <= rows; ++i) {
            q.addBindValue(i);
            q.exec();
        }
        engine = std::make_unique<HintEngine>(*session);
    }
    /// Sets a row of the script: kind (丁), link (甲), visited (乙), passed (丙), text.
    void row(int n, const QString& kind, int link, int visited, int passed, const QString& text)
    {
        Database& d = session->db();
        setField(d, u"xinxi"_s, n, u"丁"_s, kind);
        setField(d, u"xinxi"_s, n, u"甲"_s, link);
        setField(d, u"xinxi"_s, n, u"乙"_s, visited);
        setField(d, u"xinxi"_s, n, u"丙"_s, passed);
        setField(d, u"xinxi"_s, n, u"说明"_s, text);
    }
    /// A group of three rows: A carries the step's flags, B and C the texts.
    void group(int first, int visited, int passed, const QString& a, const QString& b,
               const QString& c)
    {
        row(first, u"主"_s, 0, visited, passed, a);
        row(first + 1, u""_s, 0, 0, 0, b);
        row(first + 2, u""_s, 0, 0, 0, c);
    }
    int field(int n, const QString& name)
    {
        return fieldValue(session->db(), u"xinxi"_s, n, name).toInt();
    }
    /// Ticks until the engine has acted on tick `last` of the cycle.
    void tickThrough(int last)
    {
        for (int i = 0; i <= last; ++i)
            engine->tick();
    }

    TestDb db{TestDb::Content::SchemaOnly};
    RecordingPrompter prompter;
    std::unique_ptr<Session> session;
    std::unique_ptr<HintEngine> engine;
};

TEST_F(HintEngineTest, WelcomeOnTheFirstTickThenTheFirstStepNotVisited)
{
    build(240);
    group(137, 0, 0, u"第一步：基本信息"_s, u"乙"_s, u"丙"_s);
    engine->initialise();
    engine->tick();
    EXPECT_EQ(engine->text(), u"  刚进入主程序窗口，欢迎使用本系统！"_s);
    EXPECT_EQ(engine->hintTick(), 1);
    engine->tick();
    engine->tick(); // tick 2: the main-hint walk
    EXPECT_EQ(engine->text(), u"第一步：基本信息"_s);
}

TEST_F(HintEngineTest, VisitedStepShowsRowBAndCompletedStepRowC)
{
    struct Case {
        const char* name;
        int visited;
        int passed;
        QString shown;
    } cases[] = {
        {"not visited", 0, 0, u"去做"_s},
        {"visited with problems", 1, 0, u"有问题"_s},
        {"completed", 1, 1, u"做好了"_s},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(240);
        group(137, c.visited, c.passed, u"去做"_s, u"有问题"_s, u"做好了"_s);
        engine->initialise();
        tickThrough(2);
        EXPECT_EQ(engine->text(), c.shown);
    }
}

TEST_F(HintEngineTest, EmptyTextFollowsTheLinkToTheNextStep)
{
    build(240);
    group(137, 1, 1, u"一"_s, u""_s, u""_s);
    setField(session->db(), u"xinxi"_s, 139, u"甲"_s, 143); // C of group 1 links to group 3
    group(140, 0, 0, u"二"_s, u""_s, u""_s);
    group(143, 0, 0, u"三"_s, u""_s, u""_s);
    engine->initialise();
    tickThrough(2);
    EXPECT_EQ(engine->text(), u"三"_s);
}

TEST_F(HintEngineTest, LinksThatLoopEndTheWalk)
{
    build(240);
    group(137, 1, 1, u"一"_s, u""_s, u""_s);
    group(140, 1, 1, u"二"_s, u""_s, u""_s);
    setField(session->db(), u"xinxi"_s, 139, u"甲"_s, 140);
    setField(session->db(), u"xinxi"_s, 142, u"甲"_s, 137);
    engine->initialise();
    tickThrough(2);
    EXPECT_EQ(engine->text(), u"  刚进入主程序窗口，欢迎使用本系统！"_s);
}

TEST_F(HintEngineTest, SecondaryHintOnlyWhileItsStepIsVisitedAndNotCompleted)
{
    struct Case {
        const char* name;
        int visited;
        int passed;
        bool shown;
    } cases[] = {
        {"not visited", 0, 0, false},
        {"visited with problems", 1, 0, true},
        {"completed", 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(240);
        group(137, c.visited, c.passed, u"A"_s, u"B"_s, u"C"_s);
        row(235, u"自"_s, 137, 0, 0, u"再检查一次"_s);
        engine->initialise();
        tickThrough(5);
        EXPECT_EQ(engine->text() == u"再检查一次"_s, c.shown) << engine->text().toStdString();
        // Every row looked at moves the scan on: past the hint when shown,
        // past the end of the table otherwise.
        EXPECT_EQ(engine->selfHintRow(), c.shown ? 236 : 241);
    }
}

TEST_F(HintEngineTest, SecondaryScanWrapsAfterRow254)
{
    build(260);
    group(137, 1, 0, u"A"_s, u"B"_s, u"C"_s);
    row(240, u"自"_s, 137, 0, 0, u"S240"_s);
    row(250, u"自"_s, 137, 0, 0, u"S250"_s);
    engine->initialise();
    const std::pair<int, QString> scans[] = {
        {241, u"S240"_s}, {251, u"S250"_s}, {261, u"B"_s}, {241, u"S240"_s}};
    for (const auto& [next, shown] : scans) {
        tickThrough(8); // one whole cycle: walk at 2, scan at 5
        EXPECT_EQ(engine->selfHintRow(), next);
        EXPECT_EQ(engine->text(), shown);
    }
}

TEST_F(HintEngineTest, ShortTableStopsTheSecondaryHintsForGood)
{
    build(245);
    group(137, 1, 0, u"A"_s, u"B"_s, u"C"_s);
    row(240, u"自"_s, 137, 0, 0, u"S240"_s);
    engine->initialise();
    tickThrough(8);
    EXPECT_EQ(engine->text(), u"S240"_s);
    for (int cycle = 0; cycle < 3; ++cycle) {
        tickThrough(8);
        EXPECT_EQ(engine->selfHintRow(), 246); // past the last row, below the wrap row
        EXPECT_EQ(engine->text(), u"B"_s);
    }
}

TEST_F(HintEngineTest, WriteBackStopsBeforeRowsBOrCBeyond230)
{
    build(240);
    for (int n = 137; n <= 240; ++n)
        setField(session->db(), u"xinxi"_s, n, u"甲"_s, 77);
    HintState& hints = session->hints();
    engine->initialise();
    hints.mark(ProgressEntry::Start, true);
    hints.visited[32] = 1; // group 32 starts at row 230
    hints.passed[32] = 0;
    engine->writeBack();

    EXPECT_EQ(field(137, u"乙"_s), 1);
    EXPECT_EQ(field(137, u"丙"_s), 1);
    EXPECT_EQ(field(137, u"甲"_s), 0);
    EXPECT_EQ(field(138, u"甲"_s), 209);
    EXPECT_EQ(field(139, u"甲"_s), 209);
    EXPECT_EQ(field(211, u"甲"_s), hintLink(25, 2)); // row C of group 25
    EXPECT_EQ(field(230, u"乙"_s), 1);               // a row A is written whatever its number
    EXPECT_EQ(field(230, u"甲"_s), 0);
    for (int n = 231; n <= 240; ++n)
        EXPECT_EQ(field(n, u"甲"_s), 77) << n;
}

TEST_F(HintEngineTest, WriteBackGoesByTheRowsNumbersNotTheirPositions)
{
    build(240);
    setField(session->db(), u"xinxi"_s, 140, u"编号"_s, 500); // row A of group 2
    setField(session->db(), u"xinxi"_s, 144, u"编号"_s, 231); // row B of group 3
    setField(session->db(), u"xinxi"_s, 144, u"甲"_s, 77);
    setField(session->db(), u"xinxi"_s, 145, u"甲"_s, 77);
    engine->initialise();
    session->hints().mark(ProgressEntry::Subjects, true);
    session->hints().mark(ProgressEntry::Grades, true);
    engine->writeBack();
    EXPECT_EQ(field(140, u"乙"_s), 1);
    EXPECT_EQ(field(143, u"乙"_s), 1);
    EXPECT_EQ(field(144, u"甲"_s), 77);
    EXPECT_EQ(field(145, u"甲"_s), 77);
}

TEST_F(HintEngineTest, EmptySettingsTableShowsOnlyTheWelcome)
{
    build(0);
    engine->initialise();
    for (int i = 0; i < 18; ++i)
        engine->tick();
    EXPECT_EQ(engine->text(), u"  刚进入主程序窗口，欢迎使用本系统！"_s);
    engine->writeBack();
    EXPECT_TRUE(session->db().hasTable(u"xinxi"_s));
}

TEST_F(HintEngineTest, EvenWindowStepFreezesTheCycle)
{
    build(240);
    group(137, 0, 0, u"A"_s, u"B"_s, u"C"_s);
    engine->initialise();
    engine->tick();
    session->hints().setWindowStep(WindowStepCode::InInformation);
    for (int i = 0; i < 5; ++i)
        engine->tick();
    EXPECT_EQ(engine->hintTick(), 1);
    session->hints().setWindowStep(WindowStepCode::LeftSubjects);
    engine->tick();
    EXPECT_EQ(engine->hintTick(), 2);
    EXPECT_EQ(engine->text(), u"  刚进入主程序窗口，欢迎使用本系统！"_s);
    // Ticks 2 to 8, then a new cycle begins with tick 0.
    for (int i = 0; i < 8; ++i)
        engine->tick();
    EXPECT_EQ(engine->text(), u"   刚从科目窗口退出!"_s);
}

} // namespace
} // namespace corvex::test
