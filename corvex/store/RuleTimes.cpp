#include "RuleTimes.h"

#include "RowSet.h"

#include <QStringList>

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

/// Full-width digits, commas and dashes as their plain forms; blanks gone.
QString plainRuleText(const QString& text)
{
    QString out;
    for (const QChar ch : text) {
        if (ch.isSpace())
            continue;
        if (ch.isDigit() && ch.unicode() > 0x7f)
            out += QChar(u'0' + ch.digitValue());
        else if (ch == u'，' || ch == u'、' || ch == u';' || ch == u'；')
            out += u',';
        else if (ch == u'－' || ch == u'—' || ch == u'–' || ch == u'~' || ch == u'～' ||
                 ch == u'至')
            out += u'-';
        else
            out += ch;
    }
    return out;
}

/// A whole number of plain digits (no sign), or nothing.
std::optional<qint64> plainWholeNumber(const QString& text)
{
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return std::nullopt;
    return text.toLongLong();
}

RuleTimes parseRuleTimes(const QString& typed, int highest)
{
    RuleTimes out;
    const QString text = plainRuleText(typed);
    if (text.isEmpty()) {
        out.ok = true;
        return out;
    }
    std::vector<int> values;
    for (const QString& item : text.split(u',')) {
        const QStringList ends = item.split(u'-');
        if (ends.size() > 2)
            return out;
        const auto from = plainWholeNumber(ends.front());
        const auto to = plainWholeNumber(ends.back());
        if (!from || !to || *from < 1 || *to > highest || *from > *to)
            return out;
        for (qint64 v = *from; v <= *to; ++v)
            values.push_back(static_cast<int>(v));
    }
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());

    // Runs of three or more as ranges, the rest one by one.
    QStringList parts;
    for (std::size_t i = 0; i < values.size();) {
        std::size_t j = i;
        while (j + 1 < values.size() && values[j + 1] == values[j] + 1)
            ++j;
        if (j - i >= 2) {
            parts << u"%1-%2"_s.arg(values[i]).arg(values[j]);
        } else {
            for (std::size_t k = i; k <= j; ++k)
                parts << QString::number(values[k]);
        }
        i = j + 1;
    }
    out.ok = true;
    out.stored = values.size() == 1 ? QVariant(qint64(values.front())) : QVariant(parts.join(u','));
    out.values = std::move(values);
    return out;
}

std::vector<int> ruleTimes(const QVariant& stored, int highest)
{
    const RuleTimes times = parseRuleTimes(variantText(stored), highest);
    if (times.ok && !times.values.empty())
        return times.values;
    std::vector<int> every;
    for (int v = 1; v <= highest; ++v)
        every.push_back(v);
    return every;
}

} // namespace corvex
