#include "common/TextUtil.h"
#include "common/TimetableCell.h"
#include "common/TimetableLayout.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;

TEST(TimetableCellTest, ComposesSubjectBlankTeacher)
{
    EXPECT_EQ(TimetableCell::compose(u"语文"_s, u"王芳"_s), u"语文 王芳"_s);
    EXPECT_EQ(TimetableCell::compose(u"体育"_s, u"A欧阳明"_s), u"体育 A欧阳明"_s);
}

TEST(TimetableCellTest, CutsByGb2312BytePositions)
{
    struct Case {
        const char* name;
        QString cell;
        QString subject;
        QString teacher;
    };
    const Case cases[] = {
        {"two-character teacher", u"语文 王芳"_s, u"语文"_s, u"王芳"_s},
        {"three-character teacher", u"数学 欧阳明"_s, u"数学"_s, u"欧阳明"_s},
        // 明 takes bytes 11 and 12: only characters wholly inside 6..11 stay.
        {"mixed teacher cut at byte 11", u"语文 A欧阳明"_s, u"语文"_s, u"A欧阳"_s},
        {"four-character teacher is cut", u"英语 司马相如"_s, u"英语"_s, u"司马相"_s},
        {"three-character subject", u"信息课 王芳"_s, u"信息"_s, u"王芳"_s},
        {"fixed activity", u"班会"_s, u"班会"_s, u""_s},
        {"empty cell", u""_s, u""_s, u""_s},
        {"blanks around the teacher are trimmed", u"语文  王芳 "_s, u"语文"_s, u"王芳"_s},
        {"ASCII subject", u"PE01 Tom"_s, u"PE01"_s, u"Tom"_s},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TimetableCell::subjectOf(c.cell), c.subject);
        EXPECT_EQ(TimetableCell::teacherOf(c.cell), c.teacher);
    }
}

TEST(TimetableCellTest, RecognisesExactlyTheThreeFixedActivities)
{
    for (const QString& fixed : {u"班会"_s, u"卫生"_s, u"劳动"_s})
        EXPECT_TRUE(TimetableCell::isFixedActivity(fixed)) << fixed.toStdString();
    for (const QString& other : {u""_s, u"班会 王芳"_s, u" 班会"_s, u"语文 王芳"_s})
        EXPECT_FALSE(TimetableCell::isFixedActivity(other)) << other.toStdString();
}

TEST(TextUtilTest, TrimBlanksRemovesControlCharactersAndSpacesOnly)
{
    EXPECT_EQ(TrimBlanks(u"  初一 \t\r\n"_s), u"初一"_s);
    EXPECT_EQ(TrimBlanks(u"初 一"_s), u"初 一"_s);
    // The ideographic blank is above U+0020 and stays, as it always did.
    EXPECT_EQ(TrimBlanks(u"\u3000初一"_s), u"\u3000初一"_s);
    EXPECT_EQ(TrimBlanks(u"   "_s), u""_s);
}

TEST(TextUtilTest, MeasuresAndCutsInGb2312Bytes)
{
    EXPECT_EQ(gb2312Length(u"语文 A欧阳明"_s), 12);
    EXPECT_EQ(gb2312Left(u"语文 王芳"_s, 4), u"语文"_s);
    EXPECT_EQ(gb2312Left(u"语文 王芳"_s, 3), u"语"_s);
    EXPECT_EQ(gb2312Mid(u"ab语文"_s, 2, 4), u"b语"_s);
    EXPECT_EQ(gb2312Mid(u"ab语文"_s, 4, 6), u"文"_s);
    // A character cut by either end is left out; what lies between is kept
    // whole, a character outside the basic plane counting two bytes.
    const struct {
        QString text;
        int first, last;
        QString part;
    } cuts[] = {
        {u"语文 王芳"_s, 6, 11, u"王芳"_s}, {u"语文 王芳"_s, 2, 9, u"文 王芳"_s},
        {u"语文 王芳"_s, 2, 8, u"文 王"_s}, {u"语文 王芳"_s, 7, 9, u"芳"_s},
        {u"语文 王芳"_s, 7, 8, u""_s},      {u"语文 王芳"_s, 12, 20, u""_s},
        {u"语文 王芳"_s, 5, 4, u""_s},      {u"𠀀a语"_s, 1, 3, u"𠀀a"_s},
        {u"a𠀀b"_s, 2, 4, u"𠀀b"_s},        {u""_s, 1, 4, u""_s},
    };
    for (const auto& cut : cuts)
        EXPECT_EQ(gb2312Mid(cut.text, cut.first, cut.last), cut.part)
            << cut.text.toStdString() << " " << cut.first << "-" << cut.last;
}

TEST(TimetableLayoutTest, RowsOfClassesAndTeacherBlocks)
{
    EXPECT_EQ(RowOf(1, 1, 7), 1);
    EXPECT_EQ(RowOf(3, 2, 7), 16);
    EXPECT_EQ(RowOf(255, 13, 13), 3315);
    EXPECT_EQ(TeacherRowOf(1, 0, 7), 1);
    EXPECT_EQ(TeacherRowOf(1, 7, 7), 8);
    EXPECT_EQ(TeacherRowOf(2, 0, 7), 9);
    EXPECT_EQ(TeacherRowOf(3, 2, 8), 21);
}

TEST(TimetableLayoutTest, DayColumnNames)
{
    const char16_t* days[] = {u"星期一", u"星期二", u"星期三", u"星期四",
                              u"星期五", u"星期六", u"星期日"};
    const char16_t* classes[] = {u"一班", u"二班", u"三班", u"四班", u"五班", u"六班", u"日班"};
    for (int d = 1; d <= 7; ++d) {
        EXPECT_EQ(DayFieldName(d), QString::fromUtf16(days[d - 1]));
        EXPECT_EQ(DayClassFieldName(d), QString::fromUtf16(classes[d - 1]));
    }
    EXPECT_TRUE(DayFieldName(0).isEmpty());
    EXPECT_TRUE(DayFieldName(8).isEmpty());
    EXPECT_TRUE(DayClassFieldName(0).isEmpty());
}

} // namespace
} // namespace corvex
