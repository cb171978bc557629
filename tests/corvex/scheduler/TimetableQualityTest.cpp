#include "SchoolFixture.h"

#include "common/TimetableCell.h"
#include "scheduler/TimetableQuality.h"

#include <gtest/gtest.h>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

TEST(TimetableQualityTest, CountsTeacherGapsClassHolesAndSubjectsTwiceADay)
{
    SchoolFixture school(2, 6, 2);
    school.reset();
    const auto lesson = [](const char16_t* subject, const char16_t* teacher) {
        return TimetableCell::compose(QString::fromUtf16(subject), QString::fromUtf16(teacher));
    };
    struct Cell {
        int c, d, p;
        QString text;
    };
    const std::vector<Cell> cells = {
        // Class 1, Monday: a double 语文 lesson (one run), 数学, 语文 again.
        {1, 1, 1, lesson(u"语文", u"王芳")},
        {1, 1, 2, lesson(u"语文", u"王芳")},
        {1, 1, 4, lesson(u"数学", u"李强")},
        {1, 1, 6, lesson(u"语文", u"王芳")},
        // Class 2, Monday: 王芳 again in period 3, 英语 after it.
        {2, 1, 3, lesson(u"语文", u"王芳")},
        {2, 1, 4, lesson(u"英语", u"赵敏")},
        // Class 1, Tuesday: a class meeting, then 数学 in period 5.
        {1, 2, 2, u"班会"_s},
        {1, 2, 5, lesson(u"数学", u"李强")},
        // Class 2, Tuesday: 数学 twice, apart.
        {2, 2, 1, lesson(u"数学", u"李强")},
        {2, 2, 3, lesson(u"数学", u"李强")},
    };
    for (const Cell& cell : cells)
        school.setCell(u"课表"_s, cell.c, cell.p, cell.d, cell.text);

    const TimetableQuality q = evaluateTimetable(school.db(), school.session().params());
    EXPECT_EQ(q.teachers, 3);
    // 王芳 Monday 1, 2, 3, 6: two; 李强 Tuesday 1, 3, 5: two.
    EXPECT_EQ(q.teacherGaps, 4);
    // Class 1: Monday 3 and 5, Tuesday 3 and 4; class 2: Tuesday 2.
    EXPECT_EQ(q.classHoles, 5);
    // 语文 again in class 1 on Monday, 数学 again in class 2 on Tuesday.
    EXPECT_EQ(q.subjectRepeats, 2);
    const QStringList lines = describeQuality(q);
    EXPECT_TRUE(lines.contains(u"  老师一天中两节课之间的空节：共4节，3位老师平均每周1.3节"_s))
        << lines.join(u'\n').toStdString();
}

} // namespace
} // namespace corvex
