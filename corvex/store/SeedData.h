#pragma once

#include <QString>

#include <vector>

namespace corvex {

// What a new database's `xinxi` holds besides the settings: the help lines
// the windows show in their labels, then the status-bar hint script. The
// texts themselves live with the other texts of their windows (texts/);
// here they are put in the order they are stored.

struct HelpLine {
    QString window; // 窗口
    int number;     // 内部编号, from 1 within the window
    QString text;   // 说明
};

/// Help lines of every window, in the order they are stored.
std::vector<HelpLine> helpLines();

/// Rows of the script: its groups fill 137 to 230 (texts::hintScript);
/// the program writes the links and flags of rows up to 230 back, so the
/// secondary hints (texts::secondaryHints) start at 231.
constexpr int SecondaryHintFirstRow = 231;
/// `xinxi` ends here, after the last row the secondary-hint scan visits, so
/// the scan wraps back to the start instead of stalling at the table's end.
constexpr int SettingsRowCount = 255;

} // namespace corvex
