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
/// inside it. The amount is taken in whole cents, without its sign; a value
/// that is no number gives an empty text.
QString AmountDigit(int position, double amount);

/// An amount in capital numerals with every position spelled, zeros included
/// (100 → 壹佰零拾零元零角零分), "负" before a negative amount and
/// "零元零角零分" for zero. The amount is taken in whole cents; a value that
/// is no number gives an empty text.
QString AmountInWords(double amount);

/// An amount in capital numerals as cheques and invoices write it: groups of
/// 万 and 亿, one "零" for each run of zeros between two written digits (a run
/// may cross 万, 亿 and 元), "整" after 元 or 角 when there are no 分
/// (2700 → 贰仟柒佰元整, 1072.53 → 壹仟零柒拾贰元伍角叁分, 1.05 → 壹元零伍分),
/// no 元 below one yuan (0.50 → 伍角整), "零元整" for zero and "负" before a
/// negative amount. The amount is rounded to cents once, as its figure shows
/// it; a value that is no number gives an empty text.
QString FinancialAmountInWords(double amount);

} // namespace qvp
