/*
 * Seeds a demo school into the database inside one transaction: subject period bands, each grade's
 * weekly codes, teacher assignments and the teacher list, numbered timetable tables, a Friday
 * class meeting, a venue limit and the global settings. Each writer opens a Table over one table
 * and goes to row n through goToRowAppending. Rows that already exist are overwritten and missing
 * ones are appended, then each row is edited and posted. writeDemoSchool fixes the order of the
 * writers: 课表 is numbered before the fixed lesson is written into it, and the settings come last.
 */
#include "DemoSchool.h"

#include "Database.h"
#include "GlobalParams.h"
#include "Table.h"

#include "common/TimetableLayout.h"

#include <QStringList>

#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Only the settings receive kDays. kPeriods also sets how many rows each class takes in the
// timetable tables and which period holds the class meeting.
constexpr int kDays = 5;
constexpr int kPeriods = 7;
constexpr int kClassesPerGrade = 4;

struct Subject {
    const char16_t* name;
    int first; // 课节上限
    int last;  // 课节下限
};

// The position of a subject in this array is its index everywhere else: Grade::codes, the case
// labels of teachersOf (0 语文 up to 9 体育) and the calls teacherOf(9, …) for 体育. Reordering it means
// reordering all of them.
const Subject kSubjects[] = {
    {u"语文", 1, 6}, {u"数学", 1, 6}, {u"英语", 1, 6}, {u"物理", 2, 7}, {u"化学", 2, 7},
    {u"道法", 1, 7}, {u"历史", 1, 7}, {u"地理", 1, 7}, {u"生物", 1, 7}, {u"体育", 3, 7},
};
constexpr int kSubjectCount = static_cast<int>(std::size(kSubjects));

struct Grade {
    const char16_t* name;
    // writeGrades stores codes[i] by column position i + 3, not by name, so the subject columns of
    // 科目 must follow in this order.
    int codes[kSubjectCount]; // weekly code per subject, in subject order
};

// 104: one double and four ordinary lessons; 1005: one single and five
// ordinary; 102: one double and two ordinary; 0: the grade has no such lesson.
const Grade kGrades[] = {
    {u"初一", {104, 1005, 5, 0, 0, 2, 2, 2, 2, 3}},
    {u"初二", {5, 1005, 5, 102, 0, 2, 2, 2, 2, 3}},
    {u"初三", {5, 1005, 5, 4, 102, 2, 2, 0, 0, 3}},
};

// Teachers of each subject, each with the school-wide class numbers taught.
struct Teaching {
    const char16_t* teacher;
    std::vector<int> classes;
};

// Class numbers here are school-wide: grade g (from 0) has classes 4g+1 to 4g+4, so 初二 is 5–8 and
// 初三 is 9–12. 物理 covers only 5–12 and 化学 only 9–12, which matches the grades whose code is not 0.
// An unknown subject index gives an empty list.
std::vector<Teaching> teachersOf(int subject)
{
    switch (subject) {
    case 0: // 语文
        return {{u"王芳", {1, 2}}, {u"李静", {3, 4}},  {u"张丽", {5, 6}},
                {u"刘洋", {7, 8}}, {u"陈红", {9, 10}}, {u"杨帆", {11, 12}}};
    case 1: // 数学
        return {{u"赵磊", {1, 2}}, {u"黄涛", {3, 4}},  {u"周强", {5, 6}},
                {u"吴敏", {7, 8}}, {u"徐鹏", {9, 10}}, {u"孙浩", {11, 12}}};
    case 2: // 英语
        return {{u"胡婷", {1, 2}}, {u"朱琳", {3, 4}},  {u"高峰", {5, 6}},
                {u"林晓", {7, 8}}, {u"何平", {9, 10}}, {u"郭亮", {11, 12}}};
    case 3: // 物理
        return {{u"马骏", {5, 6, 7}}, {u"罗娟", {8, 9, 10}}, {u"梁超", {11, 12}}};
    case 4: // 化学
        return {{u"宋佳", {9, 10}}, {u"郑凯", {11, 12}}};
    case 5: // 道法
        return {{u"谢琴", {1, 2, 3}},
                {u"韩冰", {4, 5, 6}},
                {u"唐宁", {7, 8, 9}},
                {u"冯雪", {10, 11, 12}}};
    case 6: // 历史
        return {{u"于洁", {1, 2, 3}},
                {u"董昊", {4, 5, 6}},
                {u"萧然", {7, 8, 9}},
                {u"程鹏", {10, 11, 12}}};
    case 7: // 地理
        return {{u"曹阳", {1, 2, 3}}, {u"袁媛", {4, 5, 6}}, {u"邓波", {7, 8}}};
    case 8: // 生物
        return {{u"许诺", {1, 2, 3}}, {u"沈丹", {4, 5, 6}}, {u"曾敏", {7, 8}}};
    case 9: // 体育
        return {{u"彭飞", {1, 3, 4}},
                {u"吕晨", {2, 5, 6}},
                {u"苏静", {7, 8, 9}},
                {u"卢强", {10, 11, 12}}};
    default:
        return {};
    }
}

// Returns the first teacher of the subject whose list holds the class. Where none does, the result
// is an empty name, and that empty name is written into 老师表 as it stands.
QString teacherOf(int subject, int classNumber)
{
    for (const auto& t : teachersOf(subject))
        for (int c : t.classes)
            if (c == classNumber)
                return QString::fromUtf16(t.teacher);
    return {};
}

/// Goes to row n of the table, appending rows until it exists.
void goToRowAppending(Table& t, int n)
{
    while (t.recordCount() < n) {
        t.append();
        t.post();
    }
    t.goToRow(n);
}

void writeSubjects(Database& db)
{
    // One row per subject with 编号 1 to 10. The two bounds are copied from kSubjects unchanged.
    Table t(db, u"科目节限"_s);
    for (int i = 0; i < kSubjectCount; ++i) {
        goToRowAppending(t, i + 1);
        t.edit();
        t.setInteger(u"编号"_s, i + 1);
        t.setText(u"科目"_s, QString::fromUtf16(kSubjects[i].name));
        t.setInteger(u"课节上限"_s, kSubjects[i].first);
        t.setInteger(u"课节下限"_s, kSubjects[i].last);
        t.post();
    }
}

void writeGrades(Database& db)
{
    Table t(db, u"科目"_s);
    int row = 0;
    for (const auto& g : kGrades) {
        goToRowAppending(t, ++row);
        t.edit();
        t.setText(u"年级"_s, QString::fromUtf16(g.name));
        t.setInteger(u"班数"_s, kClassesPerGrade);
        for (int i = 0; i < kSubjectCount; ++i)
            t.setInteger(i + 3, g.codes[i]);
        t.post();
    }
}

// One row of 老师表. The partner fields stay empty or 0 except for the first class of a combined
// pair.
struct Assignment {
    QString teacher, subject, grade;
    int classNumber = 0, classInGrade = 0, code = 0;
    QString partnerTeacher;
    int partnerClass = 0, partnerInGrade = 0;
};

// Skipping code 0 yields 8 subjects for 初一, 9 for 初二 and 8 for 初三. Times four classes that makes
// 32 + 36 + 32 = 100 rows.
std::vector<Assignment> assignments()
{
    // Grade by grade, subject by subject, class by class, as the plan
    // generator lays a plan out.
    std::vector<Assignment> list;
    int firstClass = 1;
    for (const auto& g : kGrades) {
        for (int s = 0; s < kSubjectCount; ++s) {
            if (g.codes[s] == 0)
                continue;
            for (int k = 1; k <= kClassesPerGrade; ++k) {
                Assignment a;
                // For example, the third class of 初三 has firstClass 9 and k 3, which gives class
                // number 11.
                a.classNumber = firstClass + k - 1;
                a.classInGrade = k;
                a.subject = QString::fromUtf16(kSubjects[s].name);
                a.grade = QString::fromUtf16(g.name);
                a.teacher = teacherOf(s, a.classNumber);
                a.code = g.codes[s];
                list.push_back(a);
            }
        }
        firstClass += kClassesPerGrade;
    }
    // 初一1班 and 初一2班 have one 体育 lesson a week together, each class
    // with its own teacher: both classes plan it (code 12: one combined and
    // two ordinary lessons), and the first class names its partner class and
    // teacher, whose cell the placement fills too.
    for (auto& a : list) {
        // Only the first two classes of 初一 take part. For them, school-wide and in-grade class
        // numbers coincide because 初一 starts at class 1.
        if (a.subject != u"体育"_s || a.grade != u"初一"_s || a.classInGrade > 2)
            continue;
        a.code = 12;
        if (a.classInGrade == 1) {
            // Index 9 is 体育, and class 2 is taught by its second teacher. Only class 1 names the
            // partner; class 2 keeps empty partner fields.
            a.partnerTeacher = teacherOf(9, 2);
            a.partnerClass = 2;
            a.partnerInGrade = 2;
        }
    }
    return list;
}

void writeAssignments(Database& db)
{
    // The list is built once, so 老师表 and 教师姓名 see the assignments in the same order.
    const auto list = assignments();
    Table t(db, u"老师表"_s);
    int row = 0;
    for (const auto& a : list) {
        goToRowAppending(t, ++row);
        t.edit();
        t.setText(u"姓名"_s, a.teacher);
        t.setInteger(u"班级"_s, a.classNumber);
        t.setText(u"科目"_s, a.subject);
        t.setText(u"年级"_s, a.grade);
        t.setInteger(u"班"_s, a.classInGrade);
        t.setInteger(u"每周信息"_s, a.code);
        t.setText(u"合作老师"_s, a.partnerTeacher);
        t.setInteger(u"合作班级"_s, a.partnerClass);
        t.setInteger(u"合作班"_s, a.partnerInGrade);
        t.post();
    }

    // The list of known teachers, each with the subject first seen.
    Table names(db, u"教师姓名"_s);
    // A teacher is listed once, with the subject of their first assignment in list order. The
    // contains check is linear, which is enough for a hundred rows.
    QStringList seen;
    int nameRow = 0;
    for (const auto& a : list) {
        if (seen.contains(a.teacher))
            continue;
        seen << a.teacher;
        goToRowAppending(names, ++nameRow);
        names.edit();
        names.setText(u"姓名"_s, a.teacher);
        names.setText(u"科目"_s, a.subject);
        names.post();
    }
}

// Rows are laid out class by class, kPeriods rows each. Class 2, period 3 lands in row (2−1)×7+3 =
// 10, and 12 classes fill 84 rows. All seven day fields are cleared even though the week has five
// days.
void numberTimetable(Database& db, const QString& table, int classes)
{
    Table t(db, table);
    int row = 0;
    for (int c = 1; c <= classes; ++c) {
        for (int p = 1; p <= kPeriods; ++p) {
            goToRowAppending(t, ++row);
            t.edit();
            t.setInteger(u"班级"_s, c);
            t.setInteger(u"课节"_s, p);
            for (int d = 1; d <= 7; ++d)
                t.setText(DayFieldName(d), {});
            t.post();
        }
    }
}

// Row kPeriods of 固定课 holds the fixed lessons of the last period. Friday there becomes 班会.
void writeFixedLesson(Database& db, int classes)
{
    const QString meeting = u"班会"_s;
    const QString friday = DayFieldName(5);
    Table fixed(db, u"固定课"_s);
    goToRowAppending(fixed, kPeriods);
    fixed.edit();
    fixed.setText(friday, meeting);
    fixed.post();

    // As "确定" for the whole school writes it into every class.
    Table t(db, u"课表"_s);
    for (int c = 1; c <= classes; ++c) {
        // goToRow does not append here, so 课表 must already have been numbered by numberTimetable.
        // writeDemoSchool calls it first for that reason.
        t.goToRow(RowOf(c, kPeriods, kPeriods));
        t.edit();
        t.setText(friday, meeting);
        t.post();
    }
}

// One venue rule: 体育 may run in at most 3 classes at once.
void writeVenueLimit(Database& db)
{
    Table t(db, u"场地限制"_s);
    goToRowAppending(t, 1);
    t.edit();
    t.setInteger(u"编号"_s, 1);
    t.setText(u"科目"_s, u"体育"_s);
    t.setInteger(u"最大数"_s, 3);
    t.setText(u"集中程度"_s, u"完全依赖场地"_s);
    t.post();
}

} // namespace

// Classes come to 3 grades × 4 = 12. writeSetting writes nothing into an empty xinxi, so these
// settings only land where that table already holds a row.
void writeDemoSchool(Database& db)
{
    Transaction tx(db);
    const int classes = static_cast<int>(std::size(kGrades)) * kClassesPerGrade;
    writeSubjects(db);
    writeGrades(db);
    writeAssignments(db);
    for (const auto& table : {u"课表"_s, u"大课表"_s, u"合班表"_s})
        numberTimetable(db, table, classes);
    writeFixedLesson(db, classes);
    writeVenueLimit(db);

    writeSetting(db, Setting::DaysPerWeek, kDays);
    writeSetting(db, Setting::PeriodsPerDay, kPeriods);
    writeSetting(db, Setting::ClassCount, classes);
    writeSetting(db, Setting::CombinedPlan, 1);
    writeSetting(db, Setting::TimetableReset, 1);
    // Commit comes last. An exception from any writer skips it, and the Transaction's destructor
    // rolls everything back.
    tx.commit();
}

} // namespace corvex
