// The list of known teachers (教师姓名), names written into the plan and
// the tab "编辑计划姓名" without its widgets.
#include "SchoolFixture.h"

#include "entry/NamesPageModel.h"
#include "entry/TeacherNames.h"
#include "store/Backups.h"
#include "store/Query.h"
#include "store/Table.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::Assign;
using test::SchoolFixture;

using NameRows = std::vector<std::pair<QString, QString>>; // name, subject

/// Replaces the rows of 教师姓名; an empty name is a free row.
void setNames(Database& db, const NameRows& rows)
{
    // Deleting first leaves the table holding exactly the given rows, appended in order, so
    // expected vectors can compare whole tables, including where each free row sits.
    Query(db, u"delete from 教师姓名"_s).exec();
    Table t(db, u"教师姓名"_s);
    for (const auto& [name, subject] : rows) {
        t.append();
        t.setText(u"姓名"_s, name);
        t.setText(u"科目"_s, subject);
        t.post();
    }
}

// Every row in table order, free rows included; the addition tests compare this against the full
// expected table.
NameRows names(Database& db)
{
    NameRows rows;
    Table t(db, u"教师姓名"_s);
    for (t.first(); !t.eof(); t.next())
        rows.emplace_back(t.text(u"姓名"_s), t.text(u"科目"_s));
    return rows;
}

/// The named rows of the list, in order.
QStringList listedNames(Database& db)
{
    // Joining name and subject and skipping empty names means the position of free rows no longer
    // matters, only the order of the named rows.
    QStringList out;
    for (const auto& [name, subject] : names(db))
        if (!name.isEmpty())
            out << name + u':' + subject;
    return out;
}

// Every case adds with subject 数学, so an added name appears paired with 数学, and a false result
// leaves the table exactly as it was. The third case shows the whole list is searched before a
// free row is taken: 赵磊, listed after the free row, is found and not stored again.
TEST(TeacherNameListTest, AddsEachNameOnceIntoTheFirstFreeRowOrANewOne)
{
    struct Case {
        const char* name;
        NameRows before;
        QString added;
        bool expectAdded;
        NameRows after;
    } cases[] = {
        {"the first free row is taken",
         {{u"王芳"_s, u"语文"_s}, {u""_s, u""_s}, {u""_s, u""_s}},
         u"赵磊"_s,
         true,
         {{u"王芳"_s, u"语文"_s}, {u"赵磊"_s, u"数学"_s}, {u""_s, u""_s}}},
        {"a listed name stays with its first subject",
         {{u"王芳"_s, u"语文"_s}, {u""_s, u""_s}},
         u"王芳"_s,
         false,
         {{u"王芳"_s, u"语文"_s}, {u""_s, u""_s}}},
        {"a name listed after a free row is not stored twice",
         {{u""_s, u""_s}, {u"赵磊"_s, u"语文"_s}},
         u"赵磊"_s,
         false,
         {{u""_s, u""_s}, {u"赵磊"_s, u"语文"_s}}},
        {"an empty name is never added",
         {{u"王芳"_s, u"语文"_s}},
         u""_s,
         false,
         {{u"王芳"_s, u"语文"_s}}},
        // The list has no fixed size: a name finds room even in a full list.
        {"no free row: a row is appended",
         {{u"王芳"_s, u"语文"_s}},
         u"赵磊"_s,
         true,
         {{u"王芳"_s, u"语文"_s}, {u"赵磊"_s, u"数学"_s}}},
        {"an empty list gets its first row", {}, u"赵磊"_s, true, {{u"赵磊"_s, u"数学"_s}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case, so no case sees rows that another case added.
        SchoolFixture school(5, 7, 1);
        setNames(school.db(), c.before);
        EXPECT_EQ(addTeacherName(school.session(), c.added, u"数学"_s), c.expectAdded);
        EXPECT_EQ(names(school.db()), c.after);
    }
}

// Clearing empties the names but keeps the row count: the two rows come back as one named row and
// one free row, and the cleared 赵磊 is accepted again with the new subject 体育.
TEST(TeacherNameListTest, ClearedListTakesNamesFromItsFirstRow)
{
    SchoolFixture school(5, 7, 1);
    setNames(school.db(), {{u"王芳"_s, u"语文"_s}, {u"赵磊"_s, u"数学"_s}});
    // The list is loaded, changed and stored inside one transaction, and the table is read only
    // after the commit.
    Transaction tx(school.db());
    TeacherNameList list(school.db());
    list.clear();
    EXPECT_TRUE(list.add(u"赵磊"_s, u"体育"_s)) << "cleared names can come back";
    list.store(school.db());
    tx.commit();
    EXPECT_EQ(names(school.db()), (NameRows{{u"赵磊"_s, u"体育"_s}, {u""_s, u""_s}}));
}

// For 语文 the table holds 王芳, a free row, 李静 and 王芳 again. The result 王芳, 李静 shows that free rows
// and repeats are dropped and first-seen order is kept. A subject with no rows gives an empty
// list.
TEST(TeacherNamesOfTest, ListsASubjectsNamesOnceInTableOrder)
{
    SchoolFixture school(5, 7, 1);
    NameRows rows = {{u"王芳"_s, u"语文"_s},
                     {u"赵磊"_s, u"数学"_s},
                     {u""_s, u"语文"_s},
                     {u"李静"_s, u"语文"_s},
                     {u"王芳"_s, u"语文"_s}};
    // More names than the old list had room for: every one of them counts.
    for (int i = 1; i <= 160; ++i)
        rows.emplace_back(u"体育%1"_s.arg(i), u"体育"_s);
    setNames(school.db(), rows);
    EXPECT_EQ(teacherNamesOf(school.db(), u"语文"_s), (QStringList{u"王芳"_s, u"李静"_s}));
    const QStringList sport = teacherNamesOf(school.db(), u"体育"_s);
    ASSERT_EQ(sport.size(), 160);
    EXPECT_EQ(sport.last(), u"体育160"_s);
    EXPECT_TRUE(teacherNamesOf(school.db(), u"化学"_s).isEmpty());
}

// A last argument of true lists the name under the plan row's subject (数学, from the second
// assignment); false writes the row but leaves the list alone. A row id that no longer exists
// makes the call return false and list nothing.
TEST(WritePlanNameTest, WritesTheRowAndListsATypedNameWithTheRowsSubject)
{
    SchoolFixture school(5, 7, 2);
    school.assignments(
        {{u""_s, u"语文"_s, u"初一"_s, 1, 1, 5}, {u""_s, u"数学"_s, u"初一"_s, 2, 2, 5}});
    setNames(school.db(), {{u""_s, u""_s}});
    Table plan(school.db(), u"老师表"_s);
    plan.goToRow(2);
    // The id is kept so that, once the row is deleted below, the same id points at a missing row.
    const qint64 second = plan.rowId();

    EXPECT_TRUE(writePlanName(school.session(), second, u"赵磊"_s, true));
    EXPECT_EQ(test::columnTexts(school.db(), u"老师表"_s, u"姓名"_s).mid(0, 2),
              (QStringList{u""_s, u"赵磊"_s}));
    EXPECT_EQ(listedNames(school.db()), QStringList{u"赵磊:数学"_s});

    // A name from a button is not listed again.
    EXPECT_TRUE(writePlanName(school.session(), second, u"王芳"_s, false));
    EXPECT_EQ(listedNames(school.db()), QStringList{u"赵磊:数学"_s});

    Query(school.db(), u"delete from 老师表 where rowid = %1"_s.arg(second)).exec();
    EXPECT_FALSE(writePlanName(school.session(), second, u"李静"_s, true));
    EXPECT_EQ(listedNames(school.db()), QStringList{u"赵磊:数学"_s});
}

// The plan names 王芳 twice (语文, then 道法) and has one nameless row. When the list is emptied first,
// only 王芳:语文 and 赵磊:数学 remain, so a name keeps its first subject. Without emptying, 王芳 keeps its
// listed 英语 and 赵磊 fills the free second row.
TEST(CopyPlanNamesTest, DeletingTheNamesFirstLeavesExactlyThePlansNames)
{
    const std::vector<Assign> plan = {{u"王芳"_s, u"语文"_s, u"初一"_s, 1, 1, 5},
                                      {u""_s, u"语文"_s, u"初一"_s, 2, 2, 5},
                                      {u"赵磊"_s, u"数学"_s, u"初一"_s, 1, 1, 5},
                                      {u"王芳"_s, u"道法"_s, u"初一"_s, 2, 2, 2}};
    struct Case {
        const char* name;
        bool emptyFirst;
        QStringList listed;
    } cases[] = {
        {"PlanMode 2: the old names go", true, {u"王芳:语文"_s, u"赵磊:数学"_s}},
        {"otherwise the plan's new names join the list, in its free rows",
         false,
         {u"陈红:历史"_s, u"赵磊:数学"_s, u"王芳:英语"_s}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SchoolFixture school(5, 7, 2);
        school.assignments(plan);
        setNames(school.db(), {{u"陈红"_s, u"历史"_s}, {u""_s, u""_s}, {u"王芳"_s, u"英语"_s}});
        // Counted before the copy, so each mode is checked to make exactly one backup.
        const auto backupsBefore = listBackups(school.session()).size();
        copyPlanNamesToList(school.session(), c.emptyFirst);
        EXPECT_EQ(listedNames(school.db()), c.listed);
        EXPECT_EQ(listBackups(school.session()).size(), backupsBefore + 1);
    }
}

// ---- the tab's model

class NamesPageModelTest : public ::testing::Test
{
protected:
    // The plan is cut to three rows: 语文 unnamed, 语文 named 旧名, and 数学 unnamed. The list keeps a
    // free fourth row for a typed name to land in.
    void SetUp() override
    {
        school.assignments({{u""_s, u"语文"_s, u"初一"_s, 1, 1, 5},
                            {u"旧名"_s, u"语文"_s, u"初一"_s, 2, 2, 5},
                            {u""_s, u"数学"_s, u"初一"_s, 1, 1, 5}});
        // A plan of these three rows only.
        Query(school.db(), u"delete from 老师表 where 编号 > 3"_s).exec();
        setNames(school.db(), {{u"王芳"_s, u"语文"_s},
                               {u"李静"_s, u"语文"_s},
                               {u"赵磊"_s, u"数学"_s},
                               {u""_s, u""_s}});
        model.show();
    }
    QStringList planNames()
    {
        return test::columnTexts(school.db(), u"老师表"_s, u"姓名"_s).mid(0, 3);
    }

    // Members are built in declaration order, so school exists when model takes school.session().
    // Swapping these two lines would hand the model an unbuilt session.
    SchoolFixture school{5, 7, 2};
    NamesPageModel model{school.session()};
};

TEST_F(NamesPageModelTest, ShowingStartsOnTheFirstRowWithItsSubjectsNames)
{
    EXPECT_EQ(model.currentRow(), 0);
    EXPECT_EQ(model.editMode(), NamesPageModel::EditMode::SemiAutomatic);
    EXPECT_EQ(model.subjectText(), u"语文"_s);
    EXPECT_EQ(model.buttonNames(), (QStringList{u"王芳"_s, u"李静"_s}));
    EXPECT_EQ(model.pick(), 0);
}

// 旧名 is overwritten with an empty name because neither a button nor a typed name has been chosen.
TEST_F(NamesPageModelTest, ConfirmBeforeChoosingAnythingWritesAnEmptyName)
{
    model.goToRow(1); // "旧名"
    model.confirm();
    EXPECT_EQ(planNames(), (QStringList{u""_s, u""_s, u""_s}));
    EXPECT_EQ(model.currentRow(), 1) << "semi-automatic: the row stays";
}

// Each press writes the name and moves one row down: 李静 goes into row 0, 王芳 into row 1, then 赵磊,
// the only 数学 name, into row 2.
TEST_F(NamesPageModelTest, FullyAutomaticNamingMovesToTheNextRow)
{
    model.setEditMode(NamesPageModel::EditMode::FullyAutomatic);
    model.pressNameButton(NamesPageModel::FirstNameButton + 1); // 李静
    EXPECT_EQ(model.currentRow(), 1);
    model.pressNameButton(NamesPageModel::FirstNameButton); // 王芳
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_EQ(model.buttonNames(), QStringList{u"赵磊"_s}) << "the buttons follow the row";
    model.pressNameButton(NamesPageModel::FirstNameButton);
    EXPECT_EQ(model.currentRow(), 2) << "the last row stays current";
    EXPECT_EQ(planNames(), (QStringList{u"李静"_s, u"王芳"_s, u"赵磊"_s}));
}

TEST_F(NamesPageModelTest, ATypedNameIsWrittenOnceAndListedWithTheRowsSubject)
{
    model.goToRow(2); // 数学
    // Surrounding spaces are trimmed before the name is written and listed. The list's free fourth
    // row takes 孙浩 under the row's subject 数学.
    model.typeName(u" 孙浩 "_s);
    model.confirm();
    EXPECT_EQ(planNames()[2], u"孙浩"_s);
    EXPECT_EQ(model.pick(), 0);
    EXPECT_EQ(listedNames(school.db()),
              (QStringList{u"王芳:语文"_s, u"李静:语文"_s, u"赵磊:数学"_s, u"孙浩:数学"_s}));
    // The next "确  定" writes the last button's name (none yet): empty.
    model.confirm();
    EXPECT_EQ(planNames()[2], u""_s);
}

// Pressing a button here also copies the plan into the emptied list. The plan now names 旧名 and 赵磊,
// so 王芳 and 李静 drop out.
TEST_F(NamesPageModelTest, CopyingThePlanWithDeleteRequestKeepsOnlyThePlansNames)
{
    school.session().hints().PlanMode = 2;
    model.setCopyPlanToList(true);
    model.goToRow(2);
    model.pressNameButton(NamesPageModel::FirstNameButton); // 赵磊 into row 3
    EXPECT_EQ(listedNames(school.db()), (QStringList{u"旧名:语文"_s, u"赵磊:数学"_s}));
    EXPECT_EQ(model.currentRow(), 0) << "both tables go to their first row";
    EXPECT_EQ(school.session().hints().PlanMode, 2) << "the request stays";
}

// previous() at row 0 and the third next() at the last row change nothing. The 数学 choices are its
// one listed name followed by an empty entry.
TEST_F(NamesPageModelTest, MovingStopsAtBothEnds)
{
    model.previous();
    EXPECT_EQ(model.currentRow(), 0);
    model.next();
    model.next();
    model.next();
    EXPECT_EQ(model.currentRow(), 2);
    EXPECT_EQ(model.subjectText(), u"数学"_s);
    EXPECT_EQ(model.nameChoices(), (QStringList{u"赵磊"_s, u""_s}));
}

} // namespace
} // namespace corvex
