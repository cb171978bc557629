/*
 * Turns table rows into scheduling inputs. readSubjectList builds the entries that both ordering
 * passes read: firstPassOrder sorts them by span, and secondPassOrder divides each span by a
 * grade's weekly count. The other helpers look up limits, count teacher rows, and encode or test
 * combined-class codes.
 */
#include "ScheduleInput.h"

#include "common/WeeklyCode.h"

#include <utility>

namespace corvex {

SubjectList readSubjectList(const std::vector<SubjectRow>& rows)
{
    SubjectList list;
    bool ended = false;
    for (const SubjectRow& row : rows) {
        if (row.name.isEmpty()) {
            // After the first empty name, later named rows still raise subjectCount but add no
            // entries.
            ended = true;
            continue;
        }
        ++list.subjectCount;
        if (!ended) {
            const auto first = static_cast<quint8>(row.first);
            const auto last = static_cast<quint8>(row.last);
            // Span is last − first + 1 on byte values, then cut to a signed byte; first 2 and last
            // 5 give 4.
            list.entries.push_back({row.name, static_cast<qint8>(last - first + 1)});
        }
    }
    return list;
}

std::vector<SubjectEntry> firstPassOrder(const SubjectList& list)
{
    std::vector<SubjectEntry> sorted = list.entries;
    const std::size_t n = sorted.size();
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            if (sorted[j].span < sorted[i].span)
                std::swap(sorted[i], sorted[j]);
    return sorted;
}

std::vector<GradeSubject> secondPassOrder(const SubjectList& list, const GradeRow& grade)
{
    std::vector<GradeSubject> kept;
    int count = 0;
    for (std::size_t k = 1; k <= list.entries.size(); ++k) {
        // Subject k's code sits at position k + 2 of the grade row.
        const qint64 code = grade.column(static_cast<int>(k) + 2);
        // A code of 10000 or more keeps the previous subject's count; while count is still 0 the
        // subject is skipped.
        if (code < 10000)
            count = lastDigit(code);
        if (count != 0) {
            const auto& entry = list.entries[k - 1];
            // Slack is span over count; span 6 with count 3 gives 2.0.
            kept.push_back({entry.name, static_cast<double>(entry.span) / count});
        }
    }
    const std::size_t m = kept.size();
    for (std::size_t i = 0; i < m; ++i)
        for (std::size_t j = i; j < m; ++j)
            if (kept[j].slack < kept[i].slack)
                std::swap(kept[i], kept[j]);
    return kept;
}

Limits lookUpLimits(const std::vector<SubjectRow>& rows, const QString& name)
{
    for (const SubjectRow& row : rows)
        if (row.name == name)
            return {static_cast<quint8>(row.first), static_cast<quint8>(row.last)};
    return {};
}

int countTeacherRows(const std::vector<AssignmentRow>& rows)
{
    int count = 0;
    for (const AssignmentRow& row : rows)
        if (!row.teacher.isEmpty())
            ++count;
    return count;
}

qint64 CombinedClassCode(int c, int partner)
{
    if (c >= 0 && c < 10 && partner >= 0 && partner < 10)
        return 10 * c + partner;
    // Class 12 with partner 3 gives 12003, while class 2 with partner 3 gives 23.
    return static_cast<qint64>(c) * 1000 + partner;
}

bool combinedCodeHasClass(qint64 classCode, int c)
{
    if (classCode >= 1000)
        return classCode / 1000 == c || classCode % 1000 == c;
    if (c < 0 || c > 9)
        return false;
    // Small codes are matched by digit, so 23 holds classes 2 and 3.
    return QString::number(classCode).contains(QChar(u'0' + c));
}

} // namespace corvex
