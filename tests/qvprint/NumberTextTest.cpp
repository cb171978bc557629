/*
 * Checks the number-text helpers. FormatFixed rounds halves away from zero using the decimal value
 * as written. FloatToStr writes the shortest general form with at most 15 significant digits.
 * SafeStrToFloat and SafeStrToInt give 0 for any text that is not a plain number. TryStrToFloat
 * must accept exactly the texts the C locale parser accepts, with bit-equal values and signs,
 * across edge cases and thousands of report-style amounts.
 */
#include "TestSupport.h"

#include "grid/NumberText.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

using namespace qvp;

TEST(FormatFixedTest, RoundsHalfAwayFromZeroOnTheDecimalForm)
{
    struct Case {
        double value;
        int decimals;
        const char* expected;
    };
    // 1.005 and 0.125 round up even though their binary doubles lie slightly off the half. -0.001
    // gives "0.00" with no minus sign, and 99.995 carries into "100.00".
    const Case cases[] = {
        {6.75, 2, "6.75"},      {3.14159, 2, "3.14"},
        {1.005, 2, "1.01"},     {0.125, 2, "0.13"},
        {2.5, 0, "3"},          {-2.5, 0, "-3"},
        {-0.001, 2, "0.00"},    {0, 3, "0.000"},
        {99.995, 2, "100.00"},  {1234567.891, 1, "1234567.9"},
        {0.1 + 0.2, 2, "0.30"}, {5, 0, "5"},
        {0.05, 1, "0.1"},       {1e-7, 4, "0.0000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(QString::fromLatin1(c.expected), FormatFixed(c.value, c.decimals));
    }
}

TEST(FloatToStrTest, WritesTheShortestGeneralForm)
{
    EXPECT_EQ(QStringLiteral("12.5"), FloatToStr(12.5));
    EXPECT_EQ(QStringLiteral("0.1"), FloatToStr(0.1));
    // The double 0.1 + 0.2 prints as 0.3. A third stops at 15 significant digits. Large powers use
    // an uppercase E with no plus sign or leading zeros.
    EXPECT_EQ(QStringLiteral("0.3"), FloatToStr(0.1 + 0.2));
    EXPECT_EQ(QStringLiteral("0"), FloatToStr(0));
    EXPECT_EQ(QStringLiteral("-7"), FloatToStr(-7));
    EXPECT_EQ(QStringLiteral("0.333333333333333"), FloatToStr(1.0 / 3));
    EXPECT_EQ(QStringLiteral("1E20"), FloatToStr(1e20));
}

TEST(SafeStrToFloatTest, ReadsNumbersAndGivesZeroForAnythingElse)
{
    EXPECT_EQ(1.5, SafeStrToFloat(QStringLiteral("1.5")));
    // Surrounding spaces are trimmed. A comma decimal, "inf" and trailing letters all give 0
    // rather than a partial number.
    EXPECT_EQ(-2, SafeStrToFloat(QStringLiteral(" -2 ")));
    EXPECT_EQ(0, SafeStrToFloat(QStringLiteral("abc")));
    EXPECT_EQ(0, SafeStrToFloat(QString()));
    EXPECT_EQ(0, SafeStrToFloat(QStringLiteral("1,5")));
    EXPECT_EQ(0, SafeStrToFloat(QStringLiteral("inf")));
    EXPECT_EQ(12, SafeStrToInt(QStringLiteral("12")));
    EXPECT_EQ(0, SafeStrToInt(QStringLiteral("12a")));
}

TEST(TryStrToFloatTest, ReadsEveryTextAsTheCLocaleDoes)
{
    // Plain decimals take a quicker way than the locale's parser: the two
    // must agree on what is a number and on its value, to the last bit.
    auto byLocale = [](const QString& text) -> std::optional<double> {
        const QString t = text.trimmed();
        bool ok = false;
        const double v = QLocale::c().toDouble(t, &ok);
        if (t.isEmpty() || !ok || !std::isfinite(v))
            return std::nullopt;
        return v;
    };
    // The texts cover leading zeros, negative zero, exponents, group separators, a bare sign or
    // point, doubled signs, fullwidth digits, digit strings too long for a double to hold exactly,
    // hundreds of digits on either side of the point, a value at the bottom of the double range,
    // and the words inf and nan.
    QStringList texts = {"0",
                         "007",
                         "-0",
                         "12.50",
                         "-3.25",
                         "0.1",
                         "0.30000000000000004",
                         "1e3",
                         "1,000",
                         " 5 ",
                         "5.",
                         ".5",
                         "-.5",
                         "-",
                         "",
                         "+5",
                         "--5",
                         "1.2.3",
                         "１２",
                         "12a",
                         "9007199254740993",
                         "123456789012345678901234567890",
                         "1" + QString(400, QLatin1Char('0')),
                         "0." + QString(320, QLatin1Char('0')) + "1",
                         "2.2250738585072011e-308",
                         "inf",
                         "nan"};
    // Adds 4,000 texts with fixed decimals. For example, i=13 gives 102947 % 100000 = 2947, which
    // becomes "29.47", and i=3 gives "-1.110".
    for (int i = 0; i < 2000; ++i) // amounts as the sample reports hold them
        texts << QString::number((i * 7919 % 100000) / 100.0, 'f', 2)
              << QString::number(-i * 0.37, 'f', 3);
    for (const QString& text : texts) {
        SCOPED_TRACE(text.left(40).toStdString());
        const std::optional<double> expected = byLocale(text);
        const std::optional<double> read = TryStrToFloat(text);
        // ASSERT stops the loop on an acceptance mismatch, before a missing value could be
        // dereferenced.
        ASSERT_EQ(expected.has_value(), read.has_value());
        if (expected) {
            EXPECT_EQ(*expected, *read);
            // EXPECT_EQ treats -0 and 0 as equal, so the sign bit is compared on its own to make
            // "-0" read as negative zero.
            EXPECT_EQ(std::signbit(*expected), std::signbit(*read));
        }
    }
}
