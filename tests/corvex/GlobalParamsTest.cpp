#include "TestSupport.h"

#include "store/GlobalParams.h"
#include "store/Table.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::TestDb;

/// Replaces xinxi by rows of (甲, 乙, 丙).
void setSettingsRows(Database& db, const std::vector<std::array<qint64, 3>>& rows)
{
    db.exec(u"delete from xinxi"_s);
    Table t(db, u"xinxi"_s);
    int n = 0;
    for (const auto& r : rows) {
        t.append();
        t.setInteger(u"编号"_s, ++n);
        t.setInteger(u"甲"_s, r[0]);
        t.setInteger(u"乙"_s, r[1]);
        t.setInteger(u"丙"_s, r[2]);
        t.post();
    }
}

GlobalParams someParams()
{
    GlobalParams p;
    p.DaysPerWeek = 9;
    p.PeriodsPerDay = 9;
    p.ClassCount = 9;
    p.CombinedPlan = 9;
    p.HelpHints = 9;
    p.TimetableReset = 9;
    return p;
}

TEST(GlobalParamsTest, LoadsTheFourSettingsRows)
{
    TestDb file(TestDb::Content::Seeded);
    auto db = file.open();
    setSettingsRows(*db, {{1, 1, 2}, {6, 8, 0}, {30, 1, 0}, {1, 0, 0}, {5, 5, 5}});
    GlobalParams p;
    loadGlobalParams(*db, p);
    EXPECT_EQ(p.TimetableReset, 1);
    EXPECT_EQ(p.DaysPerWeek, 6);
    EXPECT_EQ(p.PeriodsPerDay, 8);
    EXPECT_EQ(p.ClassCount, 30);
    EXPECT_EQ(p.CombinedPlan, 1);
    EXPECT_EQ(p.HelpHints, 1);
    // The stage flags are left to their readers.
    EXPECT_EQ(p.JustScheduled, 0);
    EXPECT_EQ(p.TeacherTimetableState, 0);
}

TEST(GlobalParamsTest, ValuesAreCutToAByte)
{
    TestDb file(TestDb::Content::Seeded);
    auto db = file.open();
    setSettingsRows(*db, {{0, 257, 0}, {5, 7, 0}, {300, 0, 0}, {0, 0, 0}});
    GlobalParams p;
    loadGlobalParams(*db, p);
    EXPECT_EQ(p.TimetableReset, 1);
    EXPECT_EQ(p.ClassCount, 44);
}

TEST(GlobalParamsTest, EmptyAndShortSettingsTables)
{
    struct Case {
        const char* name;
        std::vector<std::array<qint64, 3>> rows;
        GlobalParams expected;
    };
    GlobalParams untouched = someParams();
    GlobalParams afterTwoRows = someParams();
    afterTwoRows.TimetableReset = 1;
    afterTwoRows.DaysPerWeek = 5;
    afterTwoRows.PeriodsPerDay = 6;
    GlobalParams afterOneRow = someParams();
    afterOneRow.TimetableReset = 0;
    const Case cases[] = {
        {"empty table changes nothing", {}, untouched},
        {"one row loads only TimetableReset", {{0, 0, 0}}, afterOneRow},
        {"two rows leave class count, plans and help as they were",
         {{0, 1, 0}, {5, 6, 0}},
         afterTwoRows},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestDb file(TestDb::Content::Seeded);
        auto db = file.open();
        setSettingsRows(*db, c.rows);
        GlobalParams p = someParams();
        loadGlobalParams(*db, p);
        EXPECT_EQ(p.TimetableReset, c.expected.TimetableReset);
        EXPECT_EQ(p.DaysPerWeek, c.expected.DaysPerWeek);
        EXPECT_EQ(p.PeriodsPerDay, c.expected.PeriodsPerDay);
        EXPECT_EQ(p.ClassCount, c.expected.ClassCount);
        EXPECT_EQ(p.CombinedPlan, c.expected.CombinedPlan);
        EXPECT_EQ(p.HelpHints, c.expected.HelpHints);
    }
    // A fresh run over an empty table keeps its zeros.
    TestDb file(TestDb::Content::Seeded);
    auto db = file.open();
    setSettingsRows(*db, {});
    GlobalParams fresh;
    loadGlobalParams(*db, fresh);
    EXPECT_EQ(fresh.DaysPerWeek, 0);
    EXPECT_EQ(fresh.PeriodsPerDay, 0);
}

TEST(GlobalParamsTest, WritesOneSettingIntoItsRowAndField)
{
    struct Case {
        Setting setting;
        int row;
        const char16_t* field;
    };
    const Case cases[] = {
        {Setting::JustScheduled, 1, u"甲"},         {Setting::TimetableReset, 1, u"乙"},
        {Setting::TeacherTimetableState, 1, u"丙"}, {Setting::DaysPerWeek, 2, u"甲"},
        {Setting::PeriodsPerDay, 2, u"乙"},         {Setting::ClassCount, 3, u"甲"},
        {Setting::CombinedPlan, 3, u"乙"},          {Setting::HelpHints, 4, u"甲"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        TestDb file(TestDb::Content::Seeded);
        auto db = file.open();
        writeSetting(*db, c.setting, 77);
        Table t(*db, u"xinxi"_s);
        int changed = 0;
        for (t.first(); !t.eof(); t.next())
            for (const auto& f : {u"甲"_s, u"乙"_s, u"丙"_s})
                if (t.integer(f) == 77) {
                    ++changed;
                    EXPECT_EQ(t.rowNumber(), c.row);
                    EXPECT_EQ(f, QString::fromUtf16(c.field));
                }
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(readSetting(*db, c.setting).toInt(), 77);
    }
}

TEST(GlobalParamsTest, WritingIntoAnEmptyOrShortSettingsTable)
{
    TestDb file(TestDb::Content::Seeded);
    auto db = file.open();
    setSettingsRows(*db, {});
    writeSetting(*db, Setting::DaysPerWeek, 6);
    EXPECT_EQ(Table(*db, u"xinxi"_s).recordCount(), 0);
    EXPECT_TRUE(readSetting(*db, Setting::DaysPerWeek).isNull());

    // A short table gets its missing settings rows; row 2 is not overwritten.
    setSettingsRows(*db, {{0, 1, 0}, {5, 7, 0}});
    writeSetting(*db, Setting::HelpHints, 1);
    Table t(*db, u"xinxi"_s);
    ASSERT_EQ(t.recordCount(), 4);
    t.goToRow(2);
    EXPECT_EQ(t.integer(u"甲"_s), 5);
    t.goToRow(4);
    EXPECT_EQ(t.integer(u"甲"_s), 1);
    EXPECT_EQ(t.integer(u"编号"_s), 4);
}

TEST(GlobalParamsTest, ProgramSettingsFileIsOptional)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + u"/"_s;
    AppSettings defaults = AppSettings::load(folder);
    EXPECT_EQ(defaults.databasePassword, u"908172"_s);
    EXPECT_TRUE(defaults.webAddress.isEmpty());

    QFile ini(folder + u"corvex.ini"_s);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Database]\nPassword=secret\n[Product]\nWebAddress=https://example.org/\n");
    ini.close();
    AppSettings s = AppSettings::load(folder);
    EXPECT_EQ(s.databasePassword, u"secret"_s);
    EXPECT_EQ(s.webAddress, u"https://example.org/"_s);
}

} // namespace
} // namespace corvex
