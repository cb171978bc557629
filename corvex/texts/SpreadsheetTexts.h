#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>

// The text the spreadsheet component shows the user: whenever a workbook
// cannot be written or read, this box, whatever the reason (the reason goes
// to the detail).

namespace corvex::texts {

inline const QString spreadsheetFailed =
    QStringLiteral("初始化Excel失败，可能没装Excel，或者其他错误；请重起再试。");

} // namespace corvex::texts
