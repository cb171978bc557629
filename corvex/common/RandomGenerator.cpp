#include "RandomGenerator.h"

namespace corvex {

quint32 RandomGenerator::next(quint32 n)
{
    m_state = m_state * 134775813u + 1u;
    return static_cast<quint32>((static_cast<quint64>(m_state) * n) >> 32);
}

quint8 RandomGenerator::RandomBetween(int a, int b)
{
    // The width wraps like the original signed arithmetic: b < a - 1 gives a
    // huge unsigned width, and the sum is cut back to a byte.
    const auto width = static_cast<quint32>(b - a + 1);
    return static_cast<quint8>(static_cast<quint32>(a) + next(width));
}

} // namespace corvex
