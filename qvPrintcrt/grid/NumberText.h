#pragma once

#include <QString>

namespace qvp {

/// Reads a decimal number (point as separator, blanks around allowed).
/// Fails for anything else, infinities and NaN included.
bool TryStrToFloat(const QString& text, double& value);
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

} // namespace qvp
