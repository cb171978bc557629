#pragma once

#include <array>

namespace corvex {

/// First row of the status-bar hint script in `xinxi`.
constexpr int HintStartRow = 137;

/// The links of the hint script: the values written into `甲` of rows A, B
/// and C of each group of three rows (group i starts at row 137 + 3 (i - 1)).
/// Groups after the 28th link nowhere. Built into the program; the seed
/// writes the same values so a new database walks before its first
/// write-back.
constexpr std::array<std::array<int, 3>, 28> HintLinks = {{
    {0, 209, 209}, // 1
    {0, 0, 143},   // 2
    {0, 0, 146},   // 3
    {0, 0, 149},   // 4
    {0, 0, 152},   // 5
    {0, 155, 155}, // 6
    {0, 158, 158}, // 7
    {0, 161, 161}, // 8
    {0, 164, 164}, // 9
    {0, 0, 191},   // 10
    {0, 0, 170},   // 11
    {0, 0, 173},   // 12
    {0, 0, 176},   // 13
    {0, 0, 179},   // 14
    {0, 0, 182},   // 15
    {0, 0, 185},   // 16
    {0, 0, 188},   // 17
    {0, 0, 203},   // 18
    {0, 0, 167},   // 19
    {0, 0, 0},     // 20
    {0, 0, 0},     // 21
    {0, 0, 0},     // 22
    {0, 0, 0},     // 23
    {0, 0, 140},   // 24
    {0, 0, 212},   // 25
    {0, 0, 215},   // 26
    {0, 0, 218},   // 27
    {0, 0, 206},   // 28
}};

/// Link of row `which` (0 = A, 1 = B, 2 = C) of group `group` (from 1).
constexpr int hintLink(int group, int which)
{
    return group >= 1 && group <= static_cast<int>(HintLinks.size())
               ? HintLinks[static_cast<std::size_t>(group - 1)][static_cast<std::size_t>(which)]
               : 0;
}

} // namespace corvex
