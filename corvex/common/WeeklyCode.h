#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

namespace corvex {

// A weekly code (`WeeklyCode`) says how a subject's lessons are made up in a
// week. Written in decimal without leading zeros, its digits counted from the
// right are the numbers of 普通课 (ordinary), 合班课 (combined-class), 大课
// (double, two periods) and 单课 (single) lessons: 1021 is one single, no
// double, two combined and one ordinary lesson. A five-digit code instead
// names fixed days in its digits 2 to 5 (1 = Monday, 0 = none) and its first
// digit is ignored. The different readers of the program take different
// counts from the same code; every reading lives here. Negative codes, and
// codes with more digits than a reader knows, count as nothing.

/// The decimal digits of a code, leftmost first; empty for a negative code.
std::vector<int> codeDigits(qint64 code);

/// The last decimal digit (the ordinary-lesson count); 0 for a negative code.
int lastDigit(qint64 code);

/// Lesson counts of one scheduling pass.
struct PassCounts {
    int single = 0;   // 单课
    int doubles = 0;  // 大课
    int combined = 0; // 合班课
    int ordinary = 0; // 普通课
    /// Five-digit codes: the fixed days in day-list order, which is the
    /// reverse of their order in the code (10305 gives 5, 3).
    std::vector<int> fixedDays;

    /// The lesson total that decides the spread rule (singles and fixed days
    /// are not part of it).
    int total() const { return ordinary + doubles + combined; }
};

/// First scheduling pass: double, combined-class, single and fixed-day lessons
/// (the ordinary count only feeds the lesson total).
PassCounts decodeFirstPass(qint64 code);

/// Second scheduling pass: ordinary lessons (a four-digit code's double and
/// combined-class lessons are taken as 0 here).
PassCounts decodeSecondPass(qint64 code);

/// A code of at most four digits split into its four counts, as the grades
/// table holds it; a longer code is invalid and counts as all zero.
struct CodeSplit {
    int single = 0;
    int doubles = 0;
    int combined = 0;
    int ordinary = 0;
    bool valid = true;

    /// Periods per week: a double lesson takes two.
    int weeklyPeriods() const { return single + 2 * doubles + combined + ordinary; }
};
CodeSplit splitCode(qint64 code);

/// What the timetable check expects of an assignment. Single lessons count as
/// ordinary ones here, and a double lesson as two periods.
struct CheckCounts {
    int expectedTotal = 0;   // `ExpectedTotal`: periods per week
    int doublePeriods = 0;   // periods of double lessons
    int combinedCount = 0;   // combined-class lessons of the class itself
    int ordinaryCount = 0;   // ordinary and single lessons
    int partnerCombined = 0; // combined-class lessons expected in the partner class
};
CheckCounts decodeForCheck(qint64 code);

/// `ExpectedTotal`: the periods per week a code plans.
int ExpectedTotal(qint64 code);

} // namespace corvex
