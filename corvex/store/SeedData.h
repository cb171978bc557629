#pragma once

#include <vector>

namespace corvex {

// The texts a new database comes with: the help lines that the windows show
// in their labels, and the status-bar hint script.

struct HelpLine {
    const char16_t* window; // 窗口
    int number;             // 内部编号, from 1 within the window
    const char16_t* text;   // 说明
};

/// Help lines of every window, in the order they are stored.
const std::vector<HelpLine>& HelpLines();

/// One group of the hint script: row A says what to do while the step has
/// not been visited, row B what to do after a visit that left problems, row
/// C what to say once the step is done. An empty text lets the walk follow
/// the row's link to the next step. Steps that no window marks are stored
/// as done, so the walk passes through them.
struct HintGroup {
    int group;
    const char16_t* textA;
    const char16_t* textB;
    const char16_t* textC;
    bool done;
};
const std::vector<HintGroup>& HintGroups();

/// A secondary hint ("自"): shown while the step whose row A is `stepRow`
/// has been visited and not completed.
struct SecondaryHint {
    int stepRow;
    const char16_t* text;
};
const std::vector<SecondaryHint>& SecondaryHints();

/// Rows of the script: groups fill 137 to 230; the program writes the links
/// and flags of rows up to 230 back, so the secondary hints start at 231.
constexpr int SecondaryHintFirstRow = 231;
/// `xinxi` ends here, after the last row the secondary-hint scan visits, so
/// the scan wraps back to the start instead of stalling at the table's end.
constexpr int SettingsRowCount = 255;

} // namespace corvex
