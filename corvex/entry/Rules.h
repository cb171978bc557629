#pragma once

#include "store/RuleTimes.h"

#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <vector>

namespace corvex {

class Database;
class Session;
struct GlobalParams;

// The detailed rules of `规则`: a rule names a teacher, subject, grade, class
// (within the grade, 班) and school-wide class (班级), each empty for "any",
// and the days (时间（天）) and periods (时间（节）) it is about, with a flag
// (规则) that makes it binding rather than a wish. Days and periods are
// stored so that a reader can take them as they are: empty (NULL) for every
// day or period, a single one as a whole number, several as a text of
// numbers and ranges in rising order ("1,3,5", "1-5", "1-3,6"), which
// `ruleTimes` turns back into the numbers. The optimizer applies them
// (scheduler/TimeRules.h).

/// A rule as stored, every column as the list shows it.
struct RuleRow {
    qint64 key = 0;       // 编号
    bool binding = true;  // 规则 (a NULL flag counts as ticked)
    QString teacher;      // 姓名
    QString subject;      // 科目
    QString grade;        // 年级
    QString classInGrade; // 班
    QString schoolClass;  // 班级
    QString days;         // 时间（天）
    QString periods;      // 时间（节）

    /// A free row: every column but the flag reads as empty.
    bool isFree() const;
    bool operator==(const RuleRow&) const = default;
};

/// What the user typed for a rule.
struct RuleInput {
    bool binding = true;
    QString teacher;
    QString subject;
    QString grade;
    QString classInGrade;
    QString schoolClass;
    QString days;
    QString periods;

    /// Nothing typed but the flag: storing it would make a free row.
    bool isEmpty() const;
};

/// The values a checked rule stores, by column, in table order after 编号:
/// 姓名, 科目, 年级, 班, 班级, 时间（天）, 时间（节）, 规则.
struct RuleValues {
    std::array<QVariant, 8> columns;
};

/// Checks a rule against the school (days 1..DaysPerWeek, periods
/// 1..PeriodsPerDay, 班 a positive whole number, 班级 1..ClassCount) and
/// gives the values to store, or the Chinese message that says what is
/// wrong.
std::optional<RuleValues> checkRule(const RuleInput& input, const GlobalParams& params,
                                    QString& message);

/// Which rules a list shows: all of them (an empty filter), or those whose
/// given columns equal the given texts.
struct RuleFilter {
    QString teacher{};
    QString subject{};
    QString grade{};
    QString classInGrade{};
    bool byTeacherName = false; // order by 姓名 instead of 编号

    bool isEmpty() const;
};

/// The rules in 编号 order (or by name), as "select * from 规则 order by
/// 编号" lists them. Throws DbError.
std::vector<RuleRow> listRules(Database& db, const RuleFilter& filter = {});

/// The 编号 of the last free row, if there is one.
std::optional<qint64> lastFreeRule(Database& db);

/// Appends a row holding the rule; returns its 编号.
qint64 appendRule(Session& session, const RuleValues& values);

/// Stores the rule into the row `key`; false when there is no such row.
bool storeRule(Session& session, qint64 key, const RuleValues& values);

/// Stores the rule into the last free row, or a new one when none is free;
/// returns its 编号.
qint64 addRule(Session& session, const RuleValues& values);

/// Deletes the row `key`; false when there is no such row.
bool deleteRule(Session& session, qint64 key);

} // namespace corvex
