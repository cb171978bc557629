#pragma once

#include <QtGlobal>

namespace corvex {

/// The one pseudo-random generator of a program run. It starts from state 0
/// and is never seeded from the clock, so the same data give the same
/// timetable after every start; every operation that draws continues the
/// same sequence. Owned by the run's context; copy it only to look ahead.
class RandomGenerator
{
public:
    /// R(n): advances the state, then returns the upper 32 bits of state × n,
    /// so 0 <= R(n) < n (and 0 for n = 0).
    quint32 next(quint32 n);

    /// a + R(b - a + 1), the width taken as an unsigned 32-bit number and the
    /// result cut to a byte, exactly as the scheduling rules were tuned.
    quint8 RandomBetween(int a, int b);

    quint32 state() const { return m_state; }
    void setState(quint32 state) { m_state = state; }

private:
    quint32 m_state = 0;
};

} // namespace corvex
