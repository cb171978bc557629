// The grades window's logic: the day rule and its suggestions, the weekly
// totals and the blanking of empty grades, the class count, the tidy-up and
// the editor of one code.
#include "SchoolFixture.h"

#include "common/WeeklyCode.h"
#include "entry/SubjectFormModel.h"
#include "store/GlobalParams.h"
#include "store/Table.h"
#include "texts/EntryTexts.h"

#include <gtest/gtest.h>

#include <ostream>

namespace corvex {

/// Verdicts show as their names.
inline void PrintTo(const CodeAdvice& advice, std::ostream* os)
{
    // googletest uses PrintTo to show a CodeAdvice in failure messages; the array is indexed by
    // the verdict's integer value, so it follows the order of the enumerators, and only Suggest
    // adds its code.
    static const char* const names[] = {"Fine", "TooLong", "Negative", "Suggest", "TooMany"};
    *os << names[static_cast<int>(advice.verdict)];
    if (advice.verdict == CodeAdvice::Verdict::Suggest)
        *os << ' ' << advice.suggestion;
}

namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;
using Verdict = CodeAdvice::Verdict;

// A code's digits are, from the left, single, double, combined-class and ordinary lessons (1021
// shows as 1, 0, 2, 1 further down); ordinary, double and combined lessons each need a day of
// their own, singles do not. The excess over the days becomes singles: 330 in five days has one
// lesson too many, so one combined lesson goes and 1320 is suggested.
TEST(AdviseCodeTest, DayRuleAndSuggestions)
{
    struct Case {
        const char* name;
        qint64 code;
        int days;
        CodeAdvice expected;
    } cases[] = {
        {"seven ordinary in five days", 7, 5, {Verdict::Suggest, 2005}},
        {"single lessons may share a day", 1203, 5, {Verdict::Fine}},
        {"zero", 0, 5, {Verdict::Fine}},
        {"exactly the days", 5, 5, {Verdict::Fine}},
        {"six ordinary in six days", 6, 6, {Verdict::Fine}},
        {"seven ordinary in six days", 7, 6, {Verdict::Suggest, 1006}},
        // The ordinary lesson goes first, then one combined-class lesson.
        {"fewer ordinary than the excess", 61, 5, {Verdict::Suggest, 2050}},
        {"combined-class lessons before double ones", 330, 5, {Verdict::Suggest, 1320}},
        // A double lesson becomes two single lessons.
        {"double lessons last", 900, 5, {Verdict::Suggest, 8500}},
        {"existing singles are kept", 3106, 5, {Verdict::Suggest, 5104}},
        {"more than nine singles needed", 6009, 5, {Verdict::TooMany}},
        {"nine singles at most", 5009, 5, {Verdict::Suggest, 9005}},
        {"too many doubles and combined", 990, 5, {Verdict::TooMany}},
        {"five digits", 12345, 5, {Verdict::TooLong}},
        {"above sixteen bits", 70000, 5, {Verdict::TooLong}},
        {"negative", -3, 5, {Verdict::Negative}},
    };
    // 990 needs thirteen lessons moved: nine combined and four doubles make seventeen singles,
    // more than one digit holds, hence TooMany.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(adviseCode(c.code, c.days), c.expected);
    }
}

// Over every four-digit code and weeks of five to seven days: Fine exactly when the day rule
// holds, and every suggestion fits four digits, keeps the weekly periods, has exactly `days`
// day-bound lessons and never loses a single.
TEST(AdviseCodeTest, EverySuggestionKeepsTheWeekAndMeetsTheDayRule)
{
    for (const int days : {5, 6, 7}) {
        for (qint64 code = 0; code <= 9999; ++code) {
            const CodeAdvice advice = adviseCode(code, days);
            const CodeSplit before = splitCode(code);
            const int spread = before.ordinary + before.doubles + before.combined;
            ASSERT_EQ(advice.verdict == Verdict::Fine, spread <= days) << code << " " << days;
            if (advice.verdict != Verdict::Suggest)
                continue;
            ASSERT_LE(advice.suggestion, 9999) << code;
            const CodeSplit after = splitCode(advice.suggestion);
            EXPECT_EQ(after.weeklyPeriods(), before.weeklyPeriods()) << code << " " << days;
            EXPECT_EQ(after.ordinary + after.doubles + after.combined, days) << code;
            EXPECT_GE(after.single, before.single) << code;
        }
    }
}

// A code adds its weekly periods, a double counting two: 104 gives 6 and 1005 gives 6, so the
// first list sums to 28; 12345 and -4 add nothing, leaving 4 + 3 = 7.
TEST(GradeWeeklyPeriodsTest, InvalidCodesAddNothing)
{
    EXPECT_EQ(gradeWeeklyPeriods({104, 1005, 5, 0, 0, 2, 2, 2, 2, 3}), 28);
    EXPECT_EQ(gradeWeeklyPeriods({1021, 12345, -4, 3}), 7);
    EXPECT_EQ(gradeWeeklyPeriods({}), 0);
}

/// A school of three subjects and five days; help boxes off.
class SubjectFormModelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        school.subjects({{u"语文"_s, 1, 7}, {u"数学"_s, 1, 7}, {u"体育"_s, 3, 7}});
    }

    Table grades() { return Table(school.db(), u"科目"_s); }
    // Reads a grade row's integer by column position: with three subjects positions 3 to 5 hold
    // the codes, 6 the "注意" column and 7 the weekly total.
    qint64 gradeValue(int row, int position)
    {
        Table t = grades();
        t.goToRow(row);
        return t.integer(position);
    }
    QString gradeName(int row)
    {
        Table t = grades();
        t.goToRow(row);
        return t.text(u"年级"_s);
    }
    std::vector<QString> errors()
    {
        std::vector<QString> out;
        for (const Message& m : school.prompter().messages())
            if (m.kind == Message::Kind::Error)
                out.push_back(m.text);
        return out;
    }

    SchoolFixture school{5, 7, 0};
    // Members are built in declaration order, so the model gets the session of an already built
    // `school`.
    SubjectFormModel model{school.session()};
};

// Totals are written only down to the first row without a name, row 5, so row 6 keeps 0 while its
// name survives; the class count instead adds every row, 4 + 0 + 1 + 0 + 2 = 7.
TEST_F(SubjectFormModelTest, ActivationTotalsTheGradesAndBlanksEmptyOnes)
{
    school.grade(1, u"初一"_s, 4, {1005, 102, 3}); // 6 + 4 + 3 = 13 periods
    school.grade(2, u"空一"_s, 0, {2, 2, 0});      // 4 periods, no classes: blanked
    school.grade(3, u"小班"_s, 1, {2, 1, 0});      // 3 periods, but one class
    school.grade(4, u"新班"_s, 0, {5, 0, 0});      // no classes yet, but a plan
    school.grade(6, u"高一"_s, 2, {0, 0, 0});      // after a grade without a name
    model.activate();

    // "一周总课时" is position 4 + k.
    EXPECT_EQ(gradeValue(1, 7), 13);
    EXPECT_EQ(gradeValue(3, 7), 3);
    EXPECT_EQ(gradeValue(4, 7), 5);
    EXPECT_EQ(gradeValue(6, 7), 0) << "not totalled after the first grade without a name";
    EXPECT_EQ(gradeName(2), QString());
    EXPECT_EQ(gradeName(3), u"小班"_s);
    EXPECT_EQ(gradeName(4), u"新班"_s);
    EXPECT_EQ(gradeName(6), u"高一"_s) << "never tested, never blanked";
    // The blanking is reported once, as an error through the prompter.
    EXPECT_EQ(errors(), std::vector<QString>{texts::gradeBlanked.arg(u"空一"_s)});
    EXPECT_EQ(gradeValue(2, 3), 2) << "the codes of a blanked grade stay";

    // The list of grades ends at the blanked grade from now on.
    EXPECT_EQ(model.gradeChoices(), QStringList{u"初一"_s});
    // Every class counts, also those after a grade without a name.
    EXPECT_EQ(variantInteger(readSetting(school.db(), Setting::ClassCount)), 7);
    EXPECT_EQ(model.message(), texts::gradesClassTotal.arg(7));
    // The setting is written to the database while the session's params still hold 0.
    EXPECT_EQ(school.session().params().ClassCount, 0) << "read again where it is needed";
}

// The grid has 73 columns; with three subjects the codes fill 3 to 5 under headers of "周" and the
// subject, then come "注意" and the total, and every column from 8 to 72 is hidden.
TEST_F(SubjectFormModelTest, ColumnsAreTitledByTheSubjectsAndTheRestHidden)
{
    model.activate();
    TableModel& g = model.grid();
    ASSERT_EQ(g.columnCount(), 73);
    EXPECT_EQ(g.headerData(3, Qt::Horizontal).toString(), u"周语文"_s);
    EXPECT_EQ(g.headerData(5, Qt::Horizontal).toString(), u"周体育"_s);
    EXPECT_EQ(g.headerData(6, Qt::Horizontal).toString(), u"注意"_s);
    EXPECT_EQ(g.headerData(7, Qt::Horizontal).toString(), u"一周总课时"_s);
    EXPECT_EQ(g.columnWidth(0), 4);
    EXPECT_EQ(g.columnWidth(2), 4);
    EXPECT_EQ(g.columnWidth(3), 3);
    EXPECT_FALSE(g.isColumnHidden(7));
    for (int c = 8; c <= 72; ++c)
        EXPECT_TRUE(g.isColumnHidden(c)) << c;

    // A fourth subject takes the column of "注意" the next time.
    school.subjects({{u"语文"_s, 1, 7}, {u"数学"_s, 1, 7}, {u"体育"_s, 3, 7}, {u"美术"_s, 1, 7}});
    model.activate();
    // Activating again rereads the subjects, so everything from the fourth code on moves one
    // column right.
    EXPECT_EQ(model.subjectCount(), 4);
    EXPECT_EQ(g.headerData(6, Qt::Horizontal).toString(), u"周美术"_s);
    EXPECT_EQ(g.headerData(8, Qt::Horizontal).toString(), u"一周总课时"_s);
    EXPECT_FALSE(g.isColumnHidden(8));
    EXPECT_TRUE(g.isColumnHidden(9));
}

// Closing zeroes the two columns right after the codes, "注意" and the total (5 + 5 + 2 = 12
// before), and leaves the codes alone.
TEST_F(SubjectFormModelTest, ClosingClearsTheTwoColumnsAfterTheSubjects)
{
    school.grade(1, u"初一"_s, 4, {5, 5, 2});
    model.activate();
    Table t = grades();
    t.goToRow(1);
    t.setInteger(6, 9); // something typed into "注意"
    t.post();
    ASSERT_EQ(gradeValue(1, 7), 12);
    model.close();
    EXPECT_EQ(gradeValue(1, 6), 0);
    EXPECT_EQ(gradeValue(1, 7), 0);
    EXPECT_EQ(gradeValue(1, 5), 2) << "codes stay";
}

// 200 + 100 = 300 is outside a byte, so the earlier 12 is kept and the message gives 300; with 55
// the sum is exactly 255, the largest value stored.
TEST_F(SubjectFormModelTest, ClassCountOutsideAByteIsNotStored)
{
    school.grade(1, u"初一"_s, 200, {5, 5, 5});
    school.grade(2, u"初二"_s, 100, {5, 5, 5});
    writeSetting(school.db(), Setting::ClassCount, 12);
    model.activate();
    EXPECT_EQ(variantInteger(readSetting(school.db(), Setting::ClassCount)), 12);
    EXPECT_EQ(model.message(), texts::gradesClassTotalOutOfRange.arg(300));

    school.grade(2, u"初二"_s, 55, {5, 5, 5});
    model.recountClasses();
    EXPECT_EQ(variantInteger(readSetting(school.db(), Setting::ClassCount)), 255);
    EXPECT_EQ(model.message(), texts::gradesClassTotalRecount.arg(255));
}

// tidy checks each code of the grades before the first nameless row against a five-day week and
// reports one error per problem code, naming the grade and the subject's 1-based position; 6
// becomes 1005 and 7 becomes 2005 by moving the excess ordinary lessons to singles. The hints
// record the visit always, and pass or problem by whether errors came.
TEST_F(SubjectFormModelTest, TidyUpReportsEveryCodeWithAProblem)
{
    struct Case {
        const char* name;
        std::vector<qint64> codes;
        std::vector<QString> errors; // %1 the grade
    } cases[] = {
        {"fine", {1203, 5, 0}, {}},
        {"seven ordinary",
         {7, 5, 0},
         {texts::gradesCodeSuggestion.arg(u"初一"_s, u"1"_s, u"7"_s, u"2005"_s)}},
        {"fewer ordinary than the excess",
         {5, 61, 2},
         {texts::gradesCodeSuggestion.arg(u"初一"_s, u"2"_s, u"61"_s, u"2050"_s)}},
        {"five digits", {5, 5, 12345}, {texts::gradesCodeTooLong.arg(u"初一"_s, u"3"_s)}},
        {"too many",
         {6009, 5, 0},
         {texts::gradesCodeTooMany.arg(u"初一"_s, u"1"_s, u"6009"_s, u"5"_s)}},
        {"negative", {-2, 5, 0}, {texts::gradesCodeNegative.arg(u"初一"_s, u"1"_s, u"-2"_s)}},
        {"two at once",
         {6, 5, 7},
         {texts::gradesCodeSuggestion.arg(u"初一"_s, u"1"_s, u"6"_s, u"1005"_s),
          texts::gradesCodeSuggestion.arg(u"初一"_s, u"3"_s, u"7"_s, u"2005"_s)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The padded name shows tidy trimming it; the nameless row 2 ends the grades, so row 3's
        // codes of 9, which would draw suggestions, are never checked.
        school.grade(1, u" 初一  "_s, 4, c.codes);
        school.grade(2, u""_s, 0, {});
        school.grade(3, u"初三"_s, 4, {9, 9, 9}); // after the end: not checked
        model.activate();
        // Messages from activation are cleared so only tidy's errors are compared.
        school.prompter().clear();
        const GradesTidyOutcome outcome = model.tidy();
        EXPECT_EQ(outcome.errors, c.errors);
        EXPECT_EQ(errors(), c.errors);
        EXPECT_EQ(outcome.passed, c.errors.empty());
        const HintState& hints = school.session().hints();
        EXPECT_EQ(hints.ProblemFound, c.errors.empty() ? 0 : 1);
        EXPECT_EQ(hints.visited[static_cast<std::size_t>(ProgressEntry::Grades)], 1);
        EXPECT_EQ(hints.passed[static_cast<std::size_t>(ProgressEntry::Grades)],
                  c.errors.empty() ? 1 : 0);
        EXPECT_EQ(gradeName(1), u"初一"_s);
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(gradeValue(1, static_cast<int>(i) + 3), c.codes[i]) << "codes never change";
    }
}

// A grade must be chosen before a subject shows anything; 1021 splits into single 1, double 0,
// combined 2 and ordinary 1, a total of 4.
TEST_F(SubjectFormModelTest, ChoosingASubjectShowsTheCodeInTheCountBoxes)
{
    school.grade(1, u"初一"_s, 4, {5, 1021, 12345});
    model.activate();
    EXPECT_EQ(model.SubjectNames(), (QStringList{u"语文"_s, u"数学"_s, u"体育"_s}));

    model.chooseSubject(u"数学"_s);
    EXPECT_EQ(model.message(), texts::gradesChooseGradeFirst);
    EXPECT_EQ(model.subjectText(), QString());

    model.chooseGrade(u"初一"_s);
    model.chooseSubject(u"数学"_s);
    EXPECT_EQ(model.countText(LessonKind::Single), u"1"_s);
    EXPECT_EQ(model.countText(LessonKind::Double), u"0"_s);
    EXPECT_EQ(model.countText(LessonKind::Combined), u"2"_s);
    EXPECT_EQ(model.countText(LessonKind::Ordinary), u"1"_s);
    EXPECT_EQ(model.totalText(), u"4"_s);
    EXPECT_EQ(model.codeText(), u"1021"_s);
    EXPECT_EQ(model.message(), texts::gradesCodeShown.arg(u"数学"_s, u"初一"_s));

    // One digit is the ordinary lessons.
    model.chooseSubject(u"语文"_s);
    EXPECT_EQ(model.countText(LessonKind::Ordinary), u"5"_s);
    EXPECT_EQ(model.countText(LessonKind::Single), u"0"_s);

    // A code that is not valid shows as it is, and cannot be saved as it is.
    model.chooseSubject(u"体育"_s);
    // An invalid code counts as 0 periods, is shown unchanged, and save refuses it without
    // touching the table.
    EXPECT_EQ(model.codeText(), u"12345"_s);
    EXPECT_EQ(model.totalText(), u"0"_s);
    EXPECT_FALSE(model.save());
    EXPECT_EQ(model.message(), texts::gradesCodeNotStorable.arg(u"12345"_s));
    EXPECT_EQ(gradeValue(1, 5), 12345);
}

// Counts are typed digit by digit and joined into the code 0103 (one double and three ordinary, 2
// + 3 = 5 periods); it is stored as the number 103 in 数学's column, position 4, of 初二's row only.
TEST_F(SubjectFormModelTest, SavingStoresTheCountsAsOneCode)
{
    school.grade(1, u"初一"_s, 4, {5, 0, 0});
    school.grade(2, u"初二"_s, 4, {5, 0, 0});
    model.activate();
    model.chooseGrade(u"初二"_s);
    model.chooseSubject(u"数学"_s);
    model.changeCount(LessonKind::Double, u"1"_s);
    EXPECT_EQ(model.message(), texts::doubleLessonExplained);
    model.changeCount(LessonKind::Ordinary, u"3"_s);
    EXPECT_EQ(model.message(), texts::ordinaryLessonExplained);
    EXPECT_EQ(model.codeText(), u"0103"_s);
    EXPECT_EQ(model.totalText(), u"5"_s);
    ASSERT_TRUE(model.save());
    // Leading zeros fall away; only that grade's subject changes.
    EXPECT_EQ(gradeValue(2, 4), 103);
    EXPECT_EQ(gradeValue(1, 4), 0);
    EXPECT_EQ(gradeValue(2, 3), 5);
    EXPECT_EQ(model.grid().value(1, 4).toLongLong(), 103) << "the grid shows it";
}

// Every refusal leaves the grade table's dump unchanged. A count must be one digit, so "12" is
// refused; with no grade chosen the subject is never chosen either.
TEST_F(SubjectFormModelTest, NothingIsSavedForAnUnknownOrMissingGradeOrSubject)
{
    school.grade(1, u"初一"_s, 4, {5, 5, 5});
    struct Case {
        const char* name;
        QString grade;
        QString subject;
        QString count; // the ordinary lessons
        QString message;
    } cases[] = {
        {"no grade", u""_s, u"语文"_s, u"3"_s, texts::gradesSaveNeedsNames},
        {"no subject", u"初一"_s, u""_s, u"3"_s, texts::gradesSaveNeedsNames},
        {"unknown grade", u"初九"_s, u"语文"_s, u"3"_s, texts::gradesUnknownGrade.arg(u"初九"_s)},
        {"unknown subject", u"初一"_s, u"音乐"_s, u"3"_s,
         texts::gradesUnknownSubject.arg(u"音乐"_s)},
        {"a count that is not a digit", u"初一"_s, u"语文"_s, u"12"_s,
         texts::gradesCountNotADigit.arg(u"普通课"_s, u"12"_s)},
        {"a name with quotes", u"初'一"_s, u"语\"文"_s, u"3"_s,
         texts::gradesUnknownSubject.arg(u"语\"文"_s)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.activate();
        const QStringList before = school.dump(u"科目"_s);
        model.chooseGrade(c.grade);
        if (!c.grade.isEmpty())
            model.chooseSubject(c.subject);
        model.changeCount(LessonKind::Ordinary, c.count);
        EXPECT_FALSE(model.save());
        EXPECT_EQ(model.message(), c.message);
        EXPECT_EQ(school.dump(u"科目"_s), before);
    }
}

// Choosing an unknown name only sets a message; the boxes keep their earlier values.
TEST_F(SubjectFormModelTest, ChoosingAnUnknownSubjectOrGradeSaysSo)
{
    school.grade(1, u"初一"_s, 4, {5, 5, 5});
    model.activate();
    model.chooseGrade(u"初一"_s);
    model.chooseSubject(u"音乐"_s);
    EXPECT_EQ(model.message(), texts::gradesUnknownSubject.arg(u"音乐"_s));
    model.chooseGrade(u"高三"_s);
    model.chooseSubject(u"语文"_s);
    EXPECT_EQ(model.message(), texts::gradesUnknownGrade.arg(u"高三"_s));
    EXPECT_EQ(model.codeText(), u"0"_s) << "the boxes keep what they showed";
}

} // namespace
} // namespace corvex
