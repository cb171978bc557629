#pragma once

#include "TimetableData.h"

#include <QString>

#include <vector>

namespace corvex {

// The input side of automatic scheduling: the subject list and the two
// orders in which subjects are taken, the period bands, the teacher row
// count and the encoding of combined-class records.

/// A subject of the list with its `Span` (periods in its band, a signed byte).
struct SubjectEntry {
    QString name;
    qint8 span = 0;
};

struct SubjectList {
    /// Subjects in table order, up to the first row with an empty name.
    std::vector<SubjectEntry> entries;
    /// Rows with a non-empty name in the whole table.
    int subjectCount = 0;
};

SubjectList readSubjectList(const std::vector<SubjectRow>& rows);

/// Exchange sort by `Span` (fewest allowed periods first); equal spans keep
/// whatever order the exchanges leave, which is not always table order.
std::vector<SubjectEntry> firstPassOrder(const SubjectList& list);

/// A subject of a grade's second-pass order with its room per lesson.
struct GradeSubject {
    QString name;
    double slack = 0;
};

/// The grade's subjects that have ordinary lessons, least room per lesson
/// first. Only the last digit of each weekly code counts; a code of five
/// or more digits takes over the previous subject's count.
std::vector<GradeSubject> secondPassOrder(const SubjectList& list, const GradeRow& grade);

/// `课节上限` and `课节下限` of the first row with exactly that name; 0 and 0
/// when there is none. Both are cut to a byte.
struct Limits {
    int first = 0;
    int last = 0;
};
Limits lookUpLimits(const std::vector<SubjectRow>& rows, const QString& name);

/// `TeacherCount`: assignment rows with a teacher name, over the whole table.
int countTeacherRows(const std::vector<AssignmentRow>& rows);

/// `班级` of a 合班 record: 10 × class + partner while both are below 10,
/// else class × 1000 + partner.
qint64 CombinedClassCode(int c, int partner);

/// Whether a 合班 record's `班级` belongs to a class: a value of 1000 or more
/// names its two classes as value div 1000 and value mod 1000; a smaller
/// value holds each class as one decimal digit.
bool combinedCodeHasClass(qint64 classCode, int c);

} // namespace corvex
