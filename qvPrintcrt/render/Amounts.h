#pragma once

#include <QString>

namespace qvp {

/// The placeholder of a digit above an amount's leading digit.
inline QString EmptyDigitMark()
{
    return QStringLiteral("¤");
}

/// One capital digit of an amount at a decimal position (−2 分, −1 角, 0 元,
/// 1 十元 … 11 千亿元): "¤" above the amount's leading digit, "零" for a zero
/// inside it. The amount is taken in whole cents, without its sign.
QString AmountDigit(int position, double amount);

/// An amount in capital numerals with every position spelled, zeros included
/// (100 → 壹佰零拾零元零角零分), "负" before a negative amount and
/// "零元零角零分" for zero. The amount is taken in whole cents.
QString AmountInWords(double amount);

} // namespace qvp
