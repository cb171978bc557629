#pragma once

namespace corvex {

/// Maps the Chinese font faces the windows ask for ("宋体", "楷体_GB2312",
/// "黑体") to the CJK fonts installed on Linux, so every caption renders.
void installFontSubstitutions();

/// Everything above plus the program's default font ("宋体"); called
/// once, right after the application object is made.
void installChineseUi();

/// Loads Qt's own Chinese texts (the buttons of message boxes and file
/// dialogs: "确定", "取消", ...) into the application.
void installChineseTranslations();

} // namespace corvex
