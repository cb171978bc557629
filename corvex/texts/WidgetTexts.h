#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>

// Texts the shared window infrastructure shows the user. Placeholders are
// filled with QString::arg where the text is used.

namespace corvex::texts {

/// The error box of a window's handler that failed with something else
/// than a database error; %1 what the failure said.
inline const QString handlerFailed = QStringLiteral("操作没有完成：%1");

} // namespace corvex::texts
