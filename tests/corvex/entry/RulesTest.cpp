// The detailed rules: what days and periods a rule may name, how they are
// stored for the scheduler to read, and adding, changing, finding and
// deleting rules.
#include "SchoolFixture.h"

#include "entry/Rules.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

// parseRuleTimes for a five-day week: blank input stores null, one value stores as an integer,
// anything else as text with the values sorted and duplicates dropped, so '5,3,1,3' stores '1,3,5'
// and '2-2' stores 2. Full-width digits and punctuation are read like ASCII ones.
TEST(RuleTimesTest, NumbersRangesAndListsWithinTheWeek)
{
    struct Case {
        QString typed;
        bool ok;
        QVariant stored; // what the column keeps
        std::vector<int> values;
    } cases[] = {
        {u""_s, true, QVariant(), {}},
        {u"  "_s, true, QVariant(), {}},
        {u"3"_s, true, qint64(3), {3}},
        {u"1-5"_s, true, u"1-5"_s, {1, 2, 3, 4, 5}},
        {u"1,3,5"_s, true, u"1,3,5"_s, {1, 3, 5}},
        {u"5,3,1,3"_s, true, u"1,3,5"_s, {1, 3, 5}},
        {u"1-3,5"_s, true, u"1-3,5"_s, {1, 2, 3, 5}},
        {u"1,2"_s, true, u"1,2"_s, {1, 2}},
        {u"2-2"_s, true, qint64(2), {2}},
        {u"１－３"_s, true, u"1-3"_s, {1, 2, 3}}, // full-width, as Chinese input gives it
        {u" 2 ， 4 "_s, true, u"2,4"_s, {2, 4}},
        {u"0"_s, false, {}, {}},
        {u"6"_s, false, {}, {}}, // a five-day week
        {u"4-6"_s, false, {}, {}},
        {u"3-1"_s, false, {}, {}},
        {u"1--3"_s, false, {}, {}},
        {u"1-"_s, false, {}, {}},
        {u"1,,2"_s, false, {}, {}},
        {u"周一"_s, false, {}, {}},
        {u"-1"_s, false, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // The 5 is the week's length: 0, 6 and a range reaching 6 fail, as do reversed ranges and
        // empty parts.
        const RuleTimes t = parseRuleTimes(c.typed, 5);
        EXPECT_EQ(t.ok, c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(t.values, c.values);
        // Null is compared on its own because a null QVariant and an empty string give the same
        // toString().
        EXPECT_EQ(t.stored.isNull(), c.stored.isNull());
        EXPECT_EQ(t.stored.toString(), c.stored.toString());
        // What is stored reads back as the same times ("every" for none).
        const std::vector<int> back = ruleTimes(t.stored, 5);
        const std::vector<int> every = {1, 2, 3, 4, 5};
        EXPECT_EQ(back, c.values.empty() ? every : c.values);
    }
}

// checkRule returns values exactly when it leaves `message` empty; each refusal names the rejected
// text and, for days, periods and school classes, the limit taken from GlobalParams.
TEST(CheckRuleTest, RefusesWhatTheSchoolCannotHaveWithAMessage)
{
    GlobalParams params;
    params.DaysPerWeek = 5;
    params.PeriodsPerDay = 7;
    params.ClassCount = 12;
    struct Case {
        const char* name;
        RuleInput input;
        QString message; // empty: accepted
    } cases[] = {
        {"a teacher on Monday mornings", {true, u" 王芳 "_s, {}, {}, {}, {}, u"1"_s, u"1-4"_s}, {}},
        {"day 6 of a five-day week",
         {true, {}, {}, {}, {}, {}, u"6"_s, {}},
         texts::ruleDaysInvalid.arg(u"6"_s).arg(5)},
        {"period 8 of seven",
         {true, {}, {}, {}, {}, {}, {}, u"7,8"_s},
         texts::rulePeriodsInvalid.arg(u"7,8"_s).arg(7)},
        {"a class that is not a number",
         {true, {}, {}, u"初一"_s, u"一"_s, {}, {}, {}},
         texts::ruleClassInvalid.arg(u"一"_s)},
        {"class 0",
         {true, {}, {}, u"初一"_s, u"0"_s, {}, {}, {}},
         texts::ruleClassInvalid.arg(u"0"_s)},
        {"school class 13 of twelve",
         {true, {}, {}, {}, {}, u"13"_s, {}, {}},
         texts::ruleSchoolClassInvalid.arg(u"13"_s).arg(12)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        const auto values = checkRule(c.input, params, message);
        EXPECT_EQ(message, c.message);
        EXPECT_EQ(values.has_value(), c.message.isEmpty());
    }
    // An accepted rule with every field: the teacher is trimmed, class numbers and the single day
    // become integers, the period range stays text, and the false first field of the input is
    // stored as 0 in the last column.
    QString message;
    const auto values =
        checkRule({false, u" 王芳 "_s, u"数学"_s, u"初一"_s, u"2"_s, u"3"_s, u"1"_s, u"1-4"_s},
                  params, message);
    ASSERT_TRUE(values);
    const std::array<QVariant, 8> want = {u"王芳"_s, u"数学"_s, u"初一"_s, qint64(2),
                                          qint64(3), qint64(1), u"1-4"_s,  qint64(0)};
    EXPECT_EQ(values->columns, want);
}

// The returned optional is dereferenced unchecked, so callers must pass a rule that a five-day,
// seven-period week accepts.
RuleValues rule(const QString& teacher, const QString& days, const QString& subject = {})
{
    GlobalParams params;
    params.DaysPerWeek = 5;
    params.PeriodsPerDay = 7;
    QString message;
    return *checkRule({true, teacher, subject, {}, {}, {}, days, {}}, params, message);
}

// addRule reuses the last free row when there is one and otherwise appends; appendRule adds a row
// even to an empty table.
TEST(RulesTableTest, AddingUsesTheLastFreeRowAndAppendsOtherwiseEvenIntoAnEmptyTable)
{
    SchoolFixture school(5, 7, 3);
    Database& db = school.db();
    // A new database has one free row.
    const auto seeded = lastFreeRule(db);
    ASSERT_TRUE(seeded);
    // The first rule takes over the seeded free row, keeping its key, and leaves no free row
    // behind.
    EXPECT_EQ(addRule(school.session(), rule(u"王芳"_s, u"1"_s)), *seeded);
    EXPECT_FALSE(lastFreeRule(db));
    const qint64 second = addRule(school.session(), rule(u"李'静"_s, u"2-4"_s));
    // With nothing free, the second rule is appended under a larger key.
    EXPECT_GT(second, *seeded);

    db.exec(u"delete from 规则"_s);
    const qint64 first = appendRule(school.session(), rule(u"赵磊"_s, {}));
    const auto rows = listRules(db);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].key, first);
    EXPECT_EQ(rows[0].teacher, u"赵磊"_s);
    // binding reads back true because `rule` always passes true as the first input field.
    EXPECT_TRUE(rows[0].binding);

    // Of two free rows, the last one is handed out.
    db.exec(u"insert into 规则 (姓名) values ('')"_s);
    db.exec(u"insert into 规则 (姓名, 班) values ('', null)"_s);
    const auto last = lastFreeRule(db);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, listRules(db).back().key);
}

TEST(RulesTableTest, StoredValuesListFilterChangeAndDelete)
{
    SchoolFixture school(5, 7, 3);
    Database& db = school.db();
    db.exec(u"delete from 规则"_s);
    const qint64 a = appendRule(school.session(), rule(u"李'静"_s, u"1,3,5"_s, u"数学"_s));
    const qint64 b = appendRule(school.session(), rule(u"王芳"_s, u"2"_s, u"语文"_s));

    // Days as a number or as the text of the list, quotes kept as typed.
    Table t(db, u"规则"_s);
    EXPECT_EQ(t.value(u"时间（天）"_s).toString(), u"1,3,5"_s);
    EXPECT_EQ(t.text(u"姓名"_s), u"李'静"_s);
    // Periods were never given, so the column stays null.
    EXPECT_TRUE(t.value(u"时间（节）"_s).isNull());
    t.next();
    EXPECT_EQ(t.value(u"时间（天）"_s).typeId(), QMetaType::LongLong);

    EXPECT_EQ(listRules(db, {.subject = u"语文"_s}).size(), 1u);
    EXPECT_EQ(listRules(db, {.teacher = u"李'静"_s}).front().key, a);
    // Neither rule names a grade, so the grade filter finds nothing.
    EXPECT_TRUE(listRules(db, {.grade = u"初一"_s}).empty());
    const auto byName = listRules(db, {.byTeacherName = true});
    ASSERT_EQ(byName.size(), 2u);

    // storeRule rewrites rule b in place; a key that does not exist is refused with false.
    EXPECT_TRUE(storeRule(school.session(), b, rule(u"王芳"_s, u"4"_s)));
    EXPECT_EQ(listRules(db, {.teacher = u"王芳"_s}).front().days, u"4"_s);
    EXPECT_FALSE(storeRule(school.session(), 999, rule(u"王芳"_s, u"4"_s))) << "no such rule";

    EXPECT_TRUE(deleteRule(school.session(), a));
    // A second delete of the same key finds no row and returns false, leaving only rule b.
    EXPECT_FALSE(deleteRule(school.session(), a));
    EXPECT_EQ(listRules(db).size(), 1u);
}

} // namespace
} // namespace corvex
