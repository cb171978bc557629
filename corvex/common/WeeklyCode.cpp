#include "WeeklyCode.h"

namespace corvex {

std::vector<int> codeDigits(qint64 code)
{
    std::vector<int> digits;
    if (code < 0)
        return digits;
    for (const QChar c : QString::number(code))
        digits.push_back(c.digitValue());
    return digits;
}

int lastDigit(qint64 code)
{
    return code < 0 ? 0 : static_cast<int>(code % 10);
}

PassCounts decodeFirstPass(qint64 code)
{
    const auto d = codeDigits(code);
    PassCounts c;
    switch (d.size()) {
    case 2:
        c.combined = d[0];
        c.ordinary = d[1];
        break;
    case 3:
        c.doubles = d[0];
        c.combined = d[1];
        c.ordinary = d[2];
        break;
    case 4:
        c.single = d[0];
        c.doubles = d[1];
        c.combined = d[2];
        c.ordinary = d[3];
        break;
    case 5:
        // Each non-zero digit of 2..5 is pushed in front of the day list.
        for (std::size_t i = 1; i < 5; ++i)
            if (d[i] != 0)
                c.fixedDays.insert(c.fixedDays.begin(), d[i]);
        break;
    default:
        break;
    }
    return c;
}

PassCounts decodeSecondPass(qint64 code)
{
    const auto d = codeDigits(code);
    PassCounts c;
    switch (d.size()) {
    case 1:
        c.ordinary = d[0];
        break;
    case 2:
        c.combined = d[0];
        c.ordinary = d[1];
        break;
    case 3:
        c.doubles = d[0];
        c.combined = d[1];
        c.ordinary = d[2];
        break;
    case 4:
        c.ordinary = d[3];
        break;
    default:
        break;
    }
    return c;
}

CodeSplit splitCode(qint64 code)
{
    const auto d = codeDigits(code);
    CodeSplit s;
    if (d.empty() || d.size() > 4) {
        s.valid = d.size() <= 4;
        return s;
    }
    // Right-align the digits: missing high digits are 0.
    int counts[4] = {0, 0, 0, 0};
    const std::size_t offset = 4 - d.size();
    for (std::size_t i = 0; i < d.size(); ++i)
        counts[offset + i] = d[i];
    s.single = counts[0];
    s.doubles = counts[1];
    s.combined = counts[2];
    s.ordinary = counts[3];
    return s;
}

CheckCounts decodeForCheck(qint64 code)
{
    const auto d = codeDigits(code);
    CheckCounts c;
    switch (d.size()) {
    case 1:
        c.expectedTotal = d[0];
        c.ordinaryCount = d[0];
        break;
    case 2:
        c.expectedTotal = d[0] + d[1];
        c.combinedCount = d[0];
        c.ordinaryCount = d[1];
        c.partnerCombined = d[0];
        break;
    case 3:
        c.expectedTotal = 2 * d[0] + d[1] + d[2];
        c.doublePeriods = 2 * d[0];
        c.combinedCount = d[1];
        c.ordinaryCount = d[2];
        c.partnerCombined = d[1];
        break;
    case 4:
        c.expectedTotal = d[0] + 2 * d[1] + d[2] + d[3];
        c.doublePeriods = 2 * d[1];
        c.combinedCount = d[2];
        c.ordinaryCount = d[0] + d[3];
        c.partnerCombined = d[2];
        break;
    case 5:
        for (std::size_t i = 1; i < 5; ++i)
            if (d[i] != 0)
                ++c.expectedTotal;
        c.ordinaryCount = c.expectedTotal;
        break;
    default:
        break;
    }
    return c;
}

int ExpectedTotal(qint64 code)
{
    return decodeForCheck(code).expectedTotal;
}

} // namespace corvex
