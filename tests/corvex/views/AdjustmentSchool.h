#pragma once

#include "SchoolFixture.h"

#include "views/ManualAdjustment.h"

#include <QString>

#include <ostream>
#include <vector>

namespace corvex {

/// Marks and rules show as their numbers.
inline void PrintTo(CellMark mark, std::ostream* os)
{
    *os << "CellMark " << static_cast<int>(mark);
}
inline void PrintTo(MarkRule rule, std::ostream* os)
{
    *os << "MarkRule " << static_cast<int>(rule);
}

} // namespace corvex

namespace corvex::test {

/// A cell of a timetable table: class, period, day and its text.
struct CellText {
    int classNumber = 0;
    int period = 0;
    int day = 0;
    QString text;
};

/// A small school for manual adjustment: five days of seven periods,
/// three classes of 初一, 语文 on periods 3 to 6 (体育 1 to 3, others the
/// whole day, 音乐 not a subject of the school), and teachers 甲 (语文 in
/// classes 1 to 3), 乙 (数学), 丙 (英语, 体育), 戊 (物理) and 辛 (数学 of
/// class 2), in that block order. Class 1 has 语文 甲 on Monday, period 4.
class AdjustmentSchool : public SchoolFixture
{
public:
    AdjustmentSchool();

    /// Writes class-timetable cells, then builds the teacher timetables
    /// from them; `afterwards` are written after (the two then disagree),
    /// `doubles` into 大课表.
    void build(const std::vector<CellText>& cells, const std::vector<CellText>& afterwards = {},
               const std::vector<CellText>& doubles = {});

    /// The lesson text and class number of teacher block t at (d, p).
    QString teacherCell(int t, int d, int p);
    qint64 teacherClass(int t, int d, int p);
};

} // namespace corvex::test
