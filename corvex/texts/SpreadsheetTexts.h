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

// Why an exported workbook could not be written, as the operating system
// put it.
inline const QString targetIsFolder = QStringLiteral("“%1”是一个文件夹");
inline const QString targetNameTooLong = QStringLiteral("文件名太长：%1");
inline const QString targetFolderMissing = QStringLiteral("文件夹不存在：%1");
inline const QString targetNoPermission = QStringLiteral("没有权限在文件夹“%1”里写文件");
/// %1 the folder, %2 the system's reason.
inline const QString targetNotCreated = QStringLiteral("无法在文件夹“%1”里创建文件：%2");
inline const QString targetNotReplaced = QStringLiteral("无法替换文件“%1”：%2");
inline const QString targetNoName = QStringLiteral("没有文件名");

} // namespace corvex::texts
