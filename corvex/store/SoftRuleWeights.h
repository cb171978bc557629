#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace corvex {

class Database;

/// How much each soft rule of "智能排课" counts, as the school sets it in
/// the table "排课权重" (项目, 数值). A weight is what one unit of the rule
/// costs against the others; 0 turns the rule off. `teacherMostPerDay` is a
/// limit, not a weight: a teacher's most lessons a day (0: no limit).
struct SoftRuleWeights {
    int teacherGap = 12;  // per free period between a teacher's lessons of a day
    int classHole = 12;   // per free period between a class's lessons of a day
    int sameDay = 15;     // per time a subject comes again on a class's day (in a row counts once)
    int spread = 12;      // per pair of neighbouring days a subject could avoid
    int balance = 2;      // per square of a teacher's lessons above an even share of a day
    int runs = 6;         // per lesson beyond the limit in a row
    int avoidedTime = 20; // per lesson period at a time a soft row of 规则 avoids
    int teacherMostPerDay = 0;
    int overMost = 20; // per lesson of a teacher beyond the most a day
    bool operator==(const SoftRuleWeights&) const = default;
};

/// One row of "排课权重": its name, what it means, the value it sets and the
/// highest value it takes (the defaults are those of SoftRuleWeights).
struct SoftRuleWeightItem {
    QString name;
    QString meaning;
    int SoftRuleWeights::*field;
    int highest;
};
const std::vector<SoftRuleWeightItem>& softRuleWeightItems();

inline const QString softRuleWeightTable = QStringLiteral("排课权重");

/// The weights of the database: the defaults for a row (or the whole
/// table) not there, and for a stored value that is not a whole number in
/// 0..highest.
SoftRuleWeights readSoftRuleWeights(Database& db);

/// Sets one weight, creating the table when the database has none; an
/// unknown name or a value out of range gives the message to show and
/// changes nothing.
std::optional<QString> writeSoftRuleWeight(Database& db, const QString& name, const QString& value);

} // namespace corvex
