#include "grid/NumberText.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace qvp {

namespace {

// A plain decimal ("-12.50", "007") read without the locale's parser, with
// the same, correctly rounded result; anything else is nullopt and left to
// the locale.
std::optional<double> PlainDecimal(const QString& text)
{
    constexpr qsizetype kMost = 40;
    const qsizetype n = text.size();
    if (n == 0 || n > kMost)
        return std::nullopt;
    char bytes[kMost];
    qsizetype i = 0;
    if (text.at(0) == QLatin1Char('-'))
        bytes[i++] = '-';
    const qsizetype firstDigit = i;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9') {
            bytes[i] = static_cast<char>(c);
        } else if (c == u'.' && !point && i > firstDigit && i + 1 < n) {
            point = true;
            bytes[i] = '.';
        } else {
            return std::nullopt;
        }
    }
    if (n == firstDigit)
        return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(bytes, bytes + n, value);
    if (error != std::errc() || end != bytes + n || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

std::optional<double> TryStrToFloat(const QString& text)
{
    if (const std::optional<double> plain = PlainDecimal(text))
        return plain;
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

double SafeStrToFloat(const QString& text)
{
    return TryStrToFloat(text).value_or(0.0);
}

int SafeStrToInt(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

QString FloatToStr(double value)
{
    if (value == 0)
        return QStringLiteral("0");
    QString s = QString::number(value, 'g', 15);
    const qsizetype e = s.indexOf(QLatin1Char('e'));
    if (e < 0)
        return s;
    // 1e+20 → 1E20, 1e-05 → 1E-5
    const QString mantissa = s.left(e);
    const int exponent = s.mid(e + 1).toInt();
    return mantissa + QLatin1Char('E') + QString::number(exponent);
}

int DecimalsOf(const QString& figure)
{
    const qsizetype dot = figure.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return 0;
    int n = 0;
    for (qsizetype i = dot + 1; i < figure.size() && figure.at(i).isDigit(); ++i)
        ++n;
    return n;
}

QString FormatFixed(double value, int decimals)
{
    decimals = std::clamp(decimals, 0, 30);
    if (!std::isfinite(value))
        return QString::number(value);
    const bool negative = value < 0;
    // Fifteen significant digits d0.d1…d14 × 10^exponent.
    const QString sci = QString::number(std::abs(value), 'e', 14);
    const qsizetype e = sci.indexOf(QLatin1Char('e'));
    const int exponent = sci.mid(e + 1).toInt();
    std::vector<int> digits;
    for (const QChar c : sci.left(e))
        if (c.isDigit())
            digits.push_back(c.digitValue());
    if (std::abs(value) == 0)
        digits.assign(1, 0);

    // Digit i stands for 10^(exponent − i); keep those down to 10^−decimals.
    const int keep = exponent + 1 + decimals;
    int topExponent = exponent;
    if (keep < 0) {
        digits.clear();
    } else if (keep < static_cast<int>(digits.size())) {
        const bool roundUp = digits[static_cast<std::size_t>(keep)] >= 5;
        digits.resize(static_cast<std::size_t>(keep));
        if (roundUp) {
            int i = keep - 1;
            while (i >= 0 && digits[static_cast<std::size_t>(i)] == 9) {
                digits[static_cast<std::size_t>(i)] = 0;
                --i;
            }
            if (i >= 0) {
                ++digits[static_cast<std::size_t>(i)];
            } else {
                digits.insert(digits.begin(), 1);
                ++topExponent;
            }
        }
    }

    // Lay the digits out by position, from the highest to 10^−decimals.
    auto digitAt = [&](int power) {
        const int index = topExponent - power;
        if (index < 0 || index >= static_cast<int>(digits.size()))
            return 0;
        return digits[static_cast<std::size_t>(index)];
    };
    QString out;
    bool allZero = true;
    for (int power = std::max(topExponent, 0); power >= -decimals; --power) {
        if (power == -1)
            out += QLatin1Char('.');
        const int d = digitAt(power);
        allZero = allZero && d == 0;
        out += QChar(u'0' + d);
    }
    if (negative && !allZero)
        out.prepend(QLatin1Char('-'));
    return out;
}

} // namespace qvp
