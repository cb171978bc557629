#include "SchoolGenerator.h"

#include "Database.h"
#include "GlobalParams.h"
#include "Table.h"

#include "common/TimetableLayout.h"
#include "common/WeeklyCode.h"

#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// SplitMix64: small, fast and the same on every platform.
class Dice
{
public:
    explicit Dice(quint64 seed) : m_state(seed) {}
    quint64 next()
    {
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int between(int a, int b) { return a + static_cast<int>(next() % quint64(b - a + 1)); }

private:
    quint64 m_state;
};

struct SubjectSpec {
    const char16_t* name;
    int first;
    int lastFromEnd;  // the band ends this many periods before the last one
    qint64 code;      // weekly code in an upper grade
    qint64 lowerCode; // weekly code in a lower grade
};

// About forty periods a week of an eight-period, six-day week.
const SubjectSpec kSubjects[] = {
    {u"语文", 1, 1, 1104, 1104}, {u"数学", 1, 1, 1005, 1005}, {u"英语", 1, 1, 6, 6},
    {u"物理", 1, 0, 103, 2},     {u"化学", 1, 0, 3, 0},       {u"生物", 1, 0, 2, 3},
    {u"政治", 1, 0, 2, 2},       {u"历史", 1, 0, 2, 3},       {u"地理", 1, 0, 2, 3},
    {u"体育", 3, 0, 3, 3},       {u"音乐", 2, 0, 1, 1},       {u"美术", 2, 0, 1, 1},
    {u"信息", 2, 0, 1, 2},
};

const char16_t* const kSurnames[] = {
    u"王", u"李", u"张", u"刘", u"陈", u"杨", u"赵", u"黄", u"周", u"吴", u"徐", u"孙", u"胡",
    u"朱", u"高", u"林", u"何", u"郭", u"马", u"罗", u"梁", u"宋", u"郑", u"谢", u"韩", u"唐",
    u"冯", u"于", u"董", u"萧", u"程", u"曹", u"袁", u"邓", u"许", u"傅", u"沈", u"曾", u"彭",
    u"吕", u"苏", u"卢", u"蒋", u"蔡", u"贾", u"丁", u"魏", u"薛", u"叶", u"阎"};
const char16_t* const kGiven[] = {
    u"芳", u"静", u"丽", u"洋", u"红", u"帆", u"磊", u"涛", u"强", u"敏", u"鹏", u"浩",
    u"婷", u"琳", u"峰", u"晓", u"平", u"亮", u"骏", u"娟", u"超", u"佳", u"凯", u"琴",
    u"冰", u"宁", u"雪", u"洁", u"昊", u"然", u"阳", u"媛", u"波", u"诺", u"丹", u"飞",
    u"晨", u"欣", u"明", u"华", u"军", u"伟", u"梅", u"兰", u"松", u"柏", u"云", u"霞"};

// In a dense school some subjects are taught by the teacher of another
// subject of the same class (the host comes first in the list above).
const std::pair<const char16_t*, const char16_t*> kHosts[] = {{u"音乐", u"语文"},
                                                              {u"美术", u"语文"},
                                                              {u"信息", u"数学"},
                                                              {u"历史", u"政治"},
                                                              {u"地理", u"生物"}};

/// The subject whose teacher also teaches subject i in a dense school, or -1.
int hostOf(int i)
{
    const QString guest = QString::fromUtf16(kSubjects[i].name);
    for (const auto& [guestName, hostName] : kHosts) {
        if (guest != QString::fromUtf16(guestName))
            continue;
        for (int h = 0; h < i; ++h)
            if (QString::fromUtf16(kSubjects[h].name) == QString::fromUtf16(hostName))
                return h;
    }
    return -1;
}

QString uniqueName(Dice& dice, QSet<QString>& used)
{
    for (;;) {
        QString name = QString::fromUtf16(kSurnames[dice.next() % std::size(kSurnames)]) +
                       QString::fromUtf16(kGiven[dice.next() % std::size(kGiven)]);
        if (dice.between(0, 2) == 0)
            name += QString::fromUtf16(kGiven[dice.next() % std::size(kGiven)]);
        if (!used.contains(name)) {
            used.insert(name);
            return name;
        }
    }
}

qint64 joinCode(const CodeSplit& c)
{
    return c.single * 1000 + c.doubles * 100 + c.combined * 10 + c.ordinary;
}

/// The grade's weekly codes (one per subject, 0: not taught) fitted to the
/// week: ordinary, double and combined lessons of a subject go on different
/// days, single lessons too, and the plan leaves every class as much room
/// as the six-day, eight-period week does (42 of 48 periods with the class
/// meeting), so that it can be met. Lessons beyond that are left out, one
/// at a time from the last subject backwards, keeping at least one period
/// of every subject while the week can hold them all. A school of six days of
/// eight periods keeps its codes.
std::vector<qint64> fitToWeek(std::vector<qint64> codes, int days, int periods)
{
    std::vector<CodeSplit> split;
    for (const qint64 code : codes) {
        CodeSplit c = splitCode(code);
        while (c.ordinary > 0 &&
               (c.ordinary + c.doubles > days || c.ordinary + c.combined > days)) {
            --c.ordinary;
            if (c.single < days)
                ++c.single;
        }
        c.single = std::min(c.single, days);
        split.push_back(c);
    }
    const auto planned = [&split] {
        int sum = 1; // the class meeting
        for (const CodeSplit& c : split)
            sum += c.weeklyPeriods();
        return sum;
    };
    const auto fits = [&] { return planned() * 8 <= days * periods * 7; };
    for (bool changed = true; changed && !fits();) {
        changed = false;
        for (std::size_t i = split.size(); i-- > 0 && !fits();) {
            CodeSplit& c = split[i];
            if (c.weeklyPeriods() <= 1)
                continue;
            if (c.ordinary > 1 || (c.ordinary == 1 && c.single + c.doubles + c.combined > 0))
                --c.ordinary;
            else if (c.single > 0)
                --c.single;
            else
                continue;
            changed = true;
        }
    }
    // A very short week cannot hold every subject: the last ones are not
    // taught.
    for (std::size_t i = split.size(); i-- > 1 && !fits();)
        split[i] = CodeSplit{};
    for (std::size_t i = 0; i < codes.size(); ++i)
        if (codes[i] != 0)
            codes[i] = joinCode(split[i]);
    return codes;
}

/// Goes to row n, appending rows until the table has it.
void goToRowAppending(Table& t, int n)
{
    while (t.recordCount() < n) {
        t.append();
        t.post();
    }
    t.goToRow(n);
}

} // namespace

void writeGeneratedSchool(Database& db, const SchoolShape& shape)
{
    Transaction tx(db);
    Dice dice(shape.seed);
    const int classes = std::clamp(shape.classes, 1, 255);
    const int gradeCount = std::min(6, std::max(1, (classes + 3) / 4));
    const int subjectCount = static_cast<int>(std::size(kSubjects));

    {
        Table t(db, u"科目节限"_s);
        for (int i = 0; i < subjectCount; ++i) {
            goToRowAppending(t, i + 1);
            t.setInteger(u"编号"_s, i + 1);
            t.setText(u"科目"_s, QString::fromUtf16(kSubjects[i].name));
            // Bands stay inside a short day and hold a double lesson.
            const int first = std::min(kSubjects[i].first, shape.periods);
            const int last = std::clamp(shape.periods - kSubjects[i].lastFromEnd,
                                        std::min(first + 1, shape.periods), shape.periods);
            t.setInteger(u"课节上限"_s, first);
            t.setInteger(u"课节下限"_s, last);
            t.post();
        }
        if (shape.dense) {
            goToRowAppending(t, subjectCount + 1);
            t.setInteger(u"编号"_s, subjectCount + 1);
            t.setText(u"科目"_s, u"自习"_s);
            t.setInteger(u"课节上限"_s, 1);
            t.setInteger(u"课节下限"_s, shape.periods);
            t.post();
        }
    }

    std::vector<qint64> upperCodes, lowerCodes;
    for (const SubjectSpec& spec : kSubjects) {
        upperCodes.push_back(spec.code);
        lowerCodes.push_back(spec.lowerCode);
    }
    upperCodes = fitToWeek(upperCodes, shape.days, shape.periods);
    lowerCodes = fitToWeek(lowerCodes, shape.days, shape.periods);
    const auto codeOf = [&](bool lower, int i) {
        return (lower ? lowerCodes : upperCodes)[static_cast<std::size_t>(i)];
    };

    // Grades share the classes as evenly as possible, lower grades first.
    std::vector<int> gradeSizes(static_cast<std::size_t>(gradeCount), classes / gradeCount);
    for (int g = 0; g < classes % gradeCount; ++g)
        ++gradeSizes[static_cast<std::size_t>(g)];
    const QStringList gradeNames = {u"初一"_s, u"初二"_s, u"初三"_s,
                                    u"高一"_s, u"高二"_s, u"高三"_s};
    {
        Table t(db, u"科目"_s);
        for (int g = 0; g < gradeCount; ++g) {
            goToRowAppending(t, g + 1);
            t.setText(u"年级"_s, gradeNames[g]);
            t.setInteger(u"班数"_s, gradeSizes[static_cast<std::size_t>(g)]);
            const bool lower = g < gradeCount / 2;
            for (int i = 0; i < subjectCount; ++i)
                t.setInteger(i + 3, codeOf(lower, i));
            t.post();
        }
    }

    Table plan(db, u"老师表"_s);
    Table names(db, u"教师姓名"_s);
    QSet<QString> used;
    int planRow = 0;
    int nameRow = 0;
    int firstClass = 1;
    for (int g = 0; g < gradeCount; ++g) {
        const int size = gradeSizes[static_cast<std::size_t>(g)];
        const bool lower = g < gradeCount / 2;
        const bool combinedSport = g % 2 == 1;
        std::vector<std::vector<QString>> teachersBySubject(static_cast<std::size_t>(subjectCount));
        for (int i = 0; i < subjectCount; ++i) {
            const qint64 code = codeOf(lower, i);
            if (code == 0)
                continue;
            const QString subject = QString::fromUtf16(kSubjects[i].name);
            std::vector<QString> teacherOf(static_cast<std::size_t>(size));
            int host = shape.dense ? hostOf(i) : -1;
            if (host >= 0 && teachersBySubject[static_cast<std::size_t>(host)].empty())
                host = -1; // the host subject is not taught in this grade
            if (host >= 0)
                teacherOf = teachersBySubject[static_cast<std::size_t>(host)];
            for (int k = host >= 0 ? size : 0; k < size;) {
                const int span =
                    std::min(size - k, shape.dense ? dice.between(1, 3) : dice.between(2, 4));
                const QString teacher = uniqueName(dice, used);
                goToRowAppending(names, ++nameRow);
                names.setText(u"姓名"_s, teacher);
                names.setText(u"科目"_s, subject);
                names.post();
                for (int j = 0; j < span; ++j)
                    teacherOf[static_cast<std::size_t>(k + j)] = teacher;
                k += span;
            }
            teachersBySubject[static_cast<std::size_t>(i)] = teacherOf;
            for (int k = 1; k <= size; ++k) {
                goToRowAppending(plan, ++planRow);
                plan.setText(u"姓名"_s, teacherOf[static_cast<std::size_t>(k - 1)]);
                plan.setInteger(u"班级"_s, firstClass + k - 1);
                plan.setText(u"科目"_s, subject);
                plan.setText(u"年级"_s, gradeNames[g]);
                plan.setInteger(u"班"_s, k);
                qint64 assignmentCode = code;
                QString partnerTeacher;
                int partnerInGrade = 0;
                // Pairs of classes have one 体育 lesson a week together,
                // in place of an ordinary one.
                const CodeSplit split = splitCode(code);
                const bool paired = combinedSport && subject == u"体育"_s && split.ordinary > 0 &&
                                    split.combined == 0 && (k % 2 == 1 ? k < size : true);
                if (paired) {
                    assignmentCode = code + 10 - 1;
                    if (k % 2 == 1) {
                        partnerTeacher = teacherOf[static_cast<std::size_t>(k)];
                        partnerInGrade = k + 1;
                    }
                }
                plan.setInteger(u"每周信息"_s, assignmentCode);
                plan.setText(u"合作老师"_s, partnerTeacher);
                plan.setInteger(u"合作班级"_s,
                                partnerInGrade ? firstClass + partnerInGrade - 1 : 0);
                plan.setInteger(u"合作班"_s, partnerInGrade);
                plan.post();
            }
        }
        // Every fourth class of a dense school is full: its 语文 teacher
        // supervises study periods in every period the plan leaves free.
        int planned = 1; // the class meeting
        for (int i = 0; i < subjectCount; ++i)
            planned += splitCode(codeOf(lower, i)).weeklyPeriods();
        const int free = shape.days * shape.periods - planned;
        // Ordinary periods on different days, single ones too.
        const int ordinary = std::clamp(free, 0, shape.days);
        const int single = std::clamp(free - ordinary, 0, shape.days);
        const qint64 studyCode = single * 1000 + ordinary;
        for (int k = 1; shape.dense && studyCode > 0 && k <= size; ++k) {
            const int c = firstClass + k - 1;
            if (c % 4 != 0)
                continue;
            goToRowAppending(plan, ++planRow);
            plan.setText(u"姓名"_s, teachersBySubject[0][static_cast<std::size_t>(k - 1)]);
            plan.setInteger(u"班级"_s, c);
            plan.setText(u"科目"_s, u"自习"_s);
            plan.setText(u"年级"_s, gradeNames[g]);
            plan.setInteger(u"班"_s, k);
            plan.setInteger(u"每周信息"_s, studyCode);
            plan.setText(u"合作老师"_s, {});
            plan.setInteger(u"合作班级"_s, 0);
            plan.setInteger(u"合作班"_s, 0);
            plan.post();
        }
        firstClass += size;
    }

    const int meetingDay = std::min(5, shape.days);
    for (const auto& table : {u"课表"_s, u"大课表"_s, u"合班表"_s}) {
        Table t(db, table);
        int row = 0;
        for (int c = 1; c <= classes; ++c)
            for (int p = 1; p <= shape.periods; ++p) {
                goToRowAppending(t, ++row);
                t.setInteger(u"班级"_s, c);
                t.setInteger(u"课节"_s, p);
                for (int d = 1; d <= 7; ++d)
                    t.setText(DayFieldName(d), {});
                if (table == u"课表"_s && p == shape.periods)
                    t.setText(DayFieldName(meetingDay), u"班会"_s);
                t.post();
            }
    }
    {
        // Row p of the fixed lessons holds period p.
        Table fixed(db, u"固定课"_s);
        goToRowAppending(fixed, shape.periods);
        fixed.setInteger(u"课节"_s, shape.periods);
        fixed.setText(DayFieldName(meetingDay), u"班会"_s);
        fixed.post();
        Table venue(db, u"场地限制"_s);
        goToRowAppending(venue, 1);
        venue.setInteger(u"编号"_s, 1);
        venue.setText(u"科目"_s, u"体育"_s);
        venue.setInteger(u"最大数"_s, std::max(2, classes / 8));
        venue.post();
    }

    writeSetting(db, Setting::DaysPerWeek, shape.days);
    writeSetting(db, Setting::PeriodsPerDay, shape.periods);
    writeSetting(db, Setting::ClassCount, classes);
    writeSetting(db, Setting::CombinedPlan, 1);
    writeSetting(db, Setting::HelpHints, 0);
    writeSetting(db, Setting::TimetableReset, 1);
    tx.commit();
}

} // namespace corvex
