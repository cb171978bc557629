#pragma once

#include <QString>
#include <QVariant>

#include <optional>
#include <vector>

namespace corvex {

// The days and periods of a rule of 规则, as typed and as stored.

/// Full-width digits, commas and dashes as their plain forms; blanks gone.
QString plainRuleText(const QString& text);
/// A whole number of plain digits (no sign), or nothing.
std::optional<qint64> plainWholeNumber(const QString& text);

/// Days or periods as typed: "" (every), "3", "1-5", "1,3,5", "1-3,6";
/// full-width digits and punctuation and blanks are accepted. Numbers must
/// lie within 1..highest. On success `stored` is what the column keeps.
struct RuleTimes {
    bool ok = false;
    std::vector<int> values; // rising, without repeats; empty: every one
    QVariant stored;         // NULL, a whole number, or the text in rising order
};
RuleTimes parseRuleTimes(const QString& text, int highest);

/// The days or periods a stored value names, rising; every one of
/// 1..highest for an empty value (and for one that cannot be read).
std::vector<int> ruleTimes(const QVariant& stored, int highest);

} // namespace corvex
