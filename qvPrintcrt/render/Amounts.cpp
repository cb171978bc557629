#include "render/Amounts.h"

#include "grid/NumberText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qvp {

namespace {

const QString kNumerals = QStringLiteral("零壹贰叁肆伍陆柒捌玖");
const QString kUnits = QStringLiteral("分角元拾佰仟万拾佰仟亿拾佰仟");
// Units of the tens, hundreds and thousands of a group of four digits.
const QString kPlaceUnits = QStringLiteral("拾佰仟");

// Amounts are counted in whole cents, so 0.29 prints 贰角玖分 and not the
// 贰角捌分 that 0.29 × 100 = 28.999… would give.
constexpr double kLargestCents = 9.0e18;

// The whole cents of an amount as its figure shows them: the decimal value
// of fifteen significant digits, rounded half up to cents once, as
// `FormatFixed` rounds. So a sum of 1072.525000000001 shows 1072.53 and
// spells 伍角叁分, where rounding the binary 107252.4999… would give 贰分.
std::int64_t Cents(double magnitude)
{
    QString figure = FormatFixed(magnitude, 2);
    figure.remove(QLatin1Char('.'));
    return figure.toLongLong();
}

QString Numeral(std::int64_t digit)
{
    return kNumerals.at(static_cast<qsizetype>(digit % 10));
}

// The unit after the n-th group of four digits from 元 up: none, 万, 亿,
// 万亿, 亿亿 …
QString GroupUnit(qsizetype group)
{
    QString unit = group % 2 == 1 ? QStringLiteral("万") : QString();
    for (qsizetype i = 0; i < group / 2; ++i)
        unit += QStringLiteral("亿");
    return unit;
}

} // namespace

QString AmountDigit(int position, double amount)
{
    // A sum beyond the range of a double has no digits to print.
    if (!std::isfinite(amount))
        return {};
    const double magnitude = std::abs(amount);
    std::int64_t digit = 0;
    if (magnitude * 100.0 < kLargestCents) {
        std::int64_t n = Cents(magnitude);
        for (int k = -2; k < position; ++k)
            n /= 10;
        if (n == 0)
            return EmptyDigitMark();
        digit = n % 10;
    } else {
        const double n = std::trunc(magnitude / std::pow(10.0, position));
        if (n < 1)
            return EmptyDigitMark();
        digit = static_cast<std::int64_t>(std::fmod(n, 10.0));
    }
    return Numeral(digit);
}

QString AmountInWords(double amount)
{
    if (!std::isfinite(amount))
        return {};
    const double magnitude = std::abs(amount);
    if (magnitude * 100.0 >= kLargestCents) {
        // Beyond whole cents in 64 bits: the floating-point way, truncating.
        QString text;
        for (int k = 0;; ++k) {
            const double m = std::trunc(magnitude * std::pow(10.0, 2 - k));
            if (m < 1)
                break;
            const QString unit = k < kUnits.size() ? QString(kUnits.at(k)) : QString();
            text.prepend(Numeral(static_cast<std::int64_t>(std::fmod(m, 10.0))) + unit);
        }
        return (amount < 0 ? QStringLiteral("负") : QString()) + text;
    }
    std::int64_t cents = Cents(magnitude);
    if (cents == 0)
        return QStringLiteral("零元零角零分");
    QString text;
    for (int k = 0; cents >= 1; ++k, cents /= 10) {
        const QString unit = k < kUnits.size() ? QString(kUnits.at(k)) : QString();
        text.prepend(Numeral(cents % 10) + unit);
    }
    return (amount < 0 ? QStringLiteral("负") : QString()) + text;
}

QString FinancialAmountInWords(double amount)
{
    if (!std::isfinite(amount))
        return {};
    // The figure's digits, so that words and figure agree on every cent and
    // no amount is too large to spell.
    const QString figure = FormatFixed(std::abs(amount), 2);
    const qsizetype dot = figure.indexOf(QLatin1Char('.'));
    QString yuan = figure.left(dot);
    while (yuan.startsWith(QLatin1Char('0')))
        yuan.remove(0, 1);
    const int jiao = figure.at(dot + 1).digitValue();
    const int fen = figure.at(dot + 2).digitValue();

    QString text;
    bool written = false;     // a digit has been written
    bool zeroPending = false; // zeros since the last written digit
    const auto writeDigit = [&](int digit, const QString& unit) {
        if (zeroPending)
            text += Numeral(0);
        zeroPending = false;
        text += Numeral(digit) + unit;
        written = true;
    };
    for (qsizetype i = 0; i < yuan.size(); ++i) {
        const qsizetype power = yuan.size() - 1 - i;
        const int digit = yuan.at(i).digitValue();
        if (digit != 0)
            writeDigit(digit, power % 4 == 0 ? QString() : QString(kPlaceUnits.at(power % 4 - 1)));
        else if (written)
            zeroPending = true;
        // A group of four zeros writes neither digits nor its unit.
        const qsizetype groupStart = std::max<qsizetype>(0, i - 3);
        if (power % 4 == 0 && power > 0 && yuan.mid(groupStart, i - groupStart + 1).toInt() != 0)
            text += GroupUnit(power / 4);
    }
    if (written)
        text += QStringLiteral("元");

    if (jiao == 0 && fen == 0) {
        if (!written)
            return QStringLiteral("零元整");
        text += QStringLiteral("整");
    } else {
        if (jiao != 0)
            writeDigit(jiao, QStringLiteral("角"));
        else if (written)
            zeroPending = true; // 1.05: 壹元零伍分
        if (fen != 0)
            writeDigit(fen, QStringLiteral("分"));
        else
            text += QStringLiteral("整");
    }
    return (amount < 0 ? QStringLiteral("负") : QString()) + text;
}

} // namespace qvp
