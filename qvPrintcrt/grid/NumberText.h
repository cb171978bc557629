#pragma once

#include <QString>

#include <optional>

namespace qvp {

/// Reads a decimal number (point as separator, blanks around allowed);
/// nothing for anything else, infinities and NaN included.
std::optional<double> TryStrToFloat(const QString& text);
/// The number a text holds, or 0 when it holds none.
double SafeStrToFloat(const QString& text);
/// The whole number a text holds, or 0 when it holds none.
int SafeStrToInt(const QString& text);

/// The shortest general decimal form of a number, up to 15 significant digits
/// (12.5, 0.1, 1E20).
QString FloatToStr(double value);

/// A number in fixed point with the given decimals, rounded half away from
/// zero on its 15-digit decimal form ("0.00" → 2 decimals; 0 decimals gives a
/// whole number). A result that rounds to zero carries no minus sign.
QString FormatFixed(double value, int decimals);

/// Digits after the first "." of a figure (0 without one).
int DecimalsOf(const QString& figure);

} // namespace qvp
