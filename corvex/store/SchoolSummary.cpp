#include "SchoolSummary.h"

#include "GlobalParams.h"
#include "Table.h"

#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"

#include <QSet>

namespace corvex {

using namespace Qt::StringLiterals;

QStringList DescribeSchool(Database& db, const GlobalParams& params)
{
    QStringList lines;
    lines << u"学校概况"_s;
    lines << u"  每周%1天，每天%2节；%3"_s.arg(params.DaysPerWeek)
                 .arg(params.PeriodsPerDay)
                 .arg(params.CombinedPlan == 1 ? u"有大课和合班课计划"_s : u"没有大课和合班课计划"_s);

    Table grades(db, u"科目"_s);
    QStringList gradeParts;
    int classTotal = 0;
    for (grades.first(); !grades.eof(); grades.next()) {
        const QString name = grades.text(u"年级"_s);
        if (name.isEmpty())
            break;
        const qint64 classes = grades.integer(u"班数"_s);
        classTotal += static_cast<int>(classes);
        gradeParts << u"%1 %2个班"_s.arg(name).arg(classes);
    }
    lines << u"  年级%1个，班级%2个（设置中为%3个）：%4"_s.arg(gradeParts.size())
                 .arg(classTotal)
                 .arg(params.ClassCount)
                 .arg(gradeParts.join(u"，"_s));

    Table subjects(db, u"科目节限"_s);
    QStringList subjectParts;
    for (subjects.first(); !subjects.eof(); subjects.next()) {
        const QString name = subjects.text(u"科目"_s);
        if (name.isEmpty())
            break;
        subjectParts << u"%1（第%2-%3节）"_s.arg(name)
                            .arg(subjects.integer(u"课节上限"_s))
                            .arg(subjects.integer(u"课节下限"_s));
    }
    lines << u"  科目%1门：%2"_s.arg(subjectParts.size()).arg(subjectParts.join(u"、"_s));

    Table plan(db, u"老师表"_s);
    int assignments = 0, withDoubles = 0, withCombined = 0, periods = 0;
    QSet<QString> teachers;
    for (plan.first(); !plan.eof(); plan.next()) {
        const QString teacher = plan.text(u"姓名"_s);
        if (teacher.isEmpty())
            continue;
        ++assignments;
        teachers.insert(teacher);
        const qint64 code = plan.integer(u"每周信息"_s);
        const PassCounts first = DecodeFirstPass(code);
        withDoubles += first.doubles > 0 ? 1 : 0;
        withCombined += first.combined > 0 && !plan.text(u"合作老师"_s).isEmpty() ? 1 : 0;
        periods += ExpectedTotal(code);
    }
    lines << u"  任课%1条，老师%2位，每周共%3节；其中有大课的%4条，合班课%5对"_s.arg(assignments)
                 .arg(teachers.size())
                 .arg(periods)
                 .arg(withDoubles)
                 .arg(withCombined);

    // Row p holds the fixed lessons of period p, whatever its 课节 says:
    // that is where they are written into the timetable from.
    Table fixed(db, u"固定课"_s);
    QStringList fixedParts;
    int period = 0;
    for (fixed.first(); !fixed.eof(); fixed.next()) {
        ++period;
        for (int d = 1; d <= 6; ++d)
            if (const QString text = fixed.text(DayFieldName(d)).trimmed(); !text.isEmpty())
                fixedParts << u"%1第%2节 %3"_s.arg(DayFieldName(d)).arg(period).arg(text);
    }
    lines << u"  固定课：%1"_s.arg(fixedParts.isEmpty() ? u"无"_s : fixedParts.join(u"，"_s));

    Table venues(db, u"场地限制"_s);
    QStringList venueParts;
    for (venues.first(); !venues.eof(); venues.next()) {
        const QString subject = venues.text(u"科目"_s).trimmed();
        if (subject.isEmpty())
            break;
        venueParts << u"%1 同时最多%2个班"_s.arg(subject).arg(venues.integer(u"最大数"_s));
    }
    lines << u"  场地限制：%1"_s.arg(venueParts.isEmpty() ? u"无"_s : venueParts.join(u"，"_s));

    lines << u"  课表：%1"_s.arg(params.TimetableReset == 1 ? u"已清空，可以排课"_s
                                                          : u"已排过课（重新排课前要先清空课表）"_s);
    return lines;
}

} // namespace corvex
