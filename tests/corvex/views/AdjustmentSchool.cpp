/*
 * Builds the small school shared by the manual-adjustment tests. The constructor declares the
 * subjects and teaching assignments. build fills 课表 and derives 老师课表 from it. teacherCell and
 * teacherClass read one entry of a teacher's week back.
 */
#include "AdjustmentSchool.h"

#include "common/TimetableLayout.h"
#include "store/Table.h"
#include "views/TeacherTimetables.h"

namespace corvex::test {

using namespace Qt::StringLiterals;

AdjustmentSchool::AdjustmentSchool() : SchoolFixture(5, 7, 3)
{
    subjects({{u"语文"_s, 3, 6},
              {u"数学"_s, 1, 7},
              {u"英语"_s, 1, 7},
              {u"体育"_s, 1, 3},
              {u"物理"_s, 1, 7},
              {u"化学"_s, 1, 7}});
    reset();
    assignments({
        {u"甲"_s, u"语文"_s, u"初一"_s, 1, 1, 5},
        {u"甲"_s, u"语文"_s, u"初一"_s, 2, 2, 5},
        {u"甲"_s, u"语文"_s, u"初一"_s, 3, 3, 5},
        {u"乙"_s, u"数学"_s, u"初一"_s, 1, 1, 5},
        {u"丙"_s, u"英语"_s, u"初一"_s, 1, 1, 4},
        {u"丙"_s, u"体育"_s, u"初一"_s, 1, 1, 2},
        {u"戊"_s, u"物理"_s, u"初一"_s, 1, 1, 2},
        {u"戊"_s, u"物理"_s, u"初一"_s, 2, 2, 2},
        {u"辛"_s, u"数学"_s, u"初一"_s, 2, 2, 5},
    });
}

void AdjustmentSchool::build(const std::vector<CellText>& cells,
                             const std::vector<CellText>& afterwards,
                             const std::vector<CellText>& doubles)
{
    // Every build first writes the lesson that the tests choose: class 1, period 4, day 1. A case
    // can still overwrite it through `cells`.
    setCell(u"课表"_s, 1, 4, 1, u"语文 甲"_s);
    for (const CellText& c : cells)
        setCell(u"课表"_s, c.classNumber, c.period, c.day, c.text);
    // The teacher names and timetables come from 课表 as it stands at this point, so the
    // `afterwards` cells written below never reach them.
    generateTeacherNames(session());
    buildTeacherTimetables(session());
    for (const CellText& c : afterwards)
        setCell(u"课表"_s, c.classNumber, c.period, c.day, c.text);
    for (const CellText& c : doubles)
        setCell(u"大课表"_s, c.classNumber, c.period, c.day, c.text);
}

QString AdjustmentSchool::teacherCell(int t, int d, int p)
{
    Table table(db(), u"老师课表"_s);
    // The arguments come as day then period, unlike setCell. The block row is found with seven
    // periods per day, matching the fixture's week.
    table.goToRow(TeacherRowOf(t, p, 7));
    return table.text(DayFieldName(d));
}

qint64 AdjustmentSchool::teacherClass(int t, int d, int p)
{
    Table table(db(), u"老师课表"_s);
    table.goToRow(TeacherRowOf(t, p, 7));
    return table.integer(DayClassFieldName(d));
}

} // namespace corvex::test
