#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>
#include <QStringList>

// Every text the timetable views show the user, in one place: the windows'
// captions, the error boxes of "检  查", the help boxes of "补排课" and
// "姓名生成", the headings of the exported workbooks, and the help lines a
// new database brings for the teacher-timetable window (read from `xinxi`,
// where the user may change them; the seed writes these). Placeholders (%1,
// %2, ...) are filled with QString::arg where the text is used; tests
// compare against these texts.
//
// This folder sits below every other one, so the store's seed can take the
// help lines from here.

namespace corvex::texts {

// ---- the windows

inline const QString timetableCaption = QStringLiteral("课表");
inline const QString teacherTimetablesCaption = QStringLiteral("老师课表");
inline const QString manualAdjustmentCaption = QStringLiteral("手工调课");

/// `窗口` of the teacher-timetable window's tips in `xinxi`.
inline const QString teacherTimetablesHelpWindow = QStringLiteral("老师课表");
/// The tips of a new database, numbered from 1; the window shows three at
/// a time, in turn.
inline const QStringList teacherTimetablesHelpLines = {
    QStringLiteral("先单击“姓名生成”，为每位老师生成一块课表。"),
    QStringLiteral("再单击“ 课表生成”，从全校课表中取出每位老师的课。"),
    QStringLiteral("“本表统计”统计课表中实际排上的节数，写在每位老师第2节那一行。"),
    QStringLiteral("“原始统计”统计任课计划中应上的节数，写在每位老师第3节那一行。"),
    QStringLiteral("本表统计少于原始统计，说明这位老师还有课没有排上。"),
    QStringLiteral("补排课以后要重新“ 课表生成”，才能“手动调课”和导出。"),
    QStringLiteral("单击“手动调课”可以交换两节课，颜色标记表示能不能交换。"),
    QStringLiteral("勾选“课表导出为EXCEL格式”，选好每页几个老师，单击“确 定”导出。"),
    QStringLiteral("导出的表格每位老师一块，可以直接打印发给老师。"),
};

// ---- "检  查": %1 class number, %2 subject, %3 teacher, %4 the cell found
// in its place.

inline const QString checkWrongLesson = QStringLiteral("严重错误：课表中%1班级  %2课老师 %3 错安排为 %4");
inline const QString checkSurplus = QStringLiteral(
    "严重错误：课表中%1班级  %2课老师多安排，请注意究竟是‘大课’、‘合班课’、‘普通课’多排课了。");
inline const QString checkWrongDouble =
    QStringLiteral("严重错误：课表中%1班级  %2课大课老师 %3 错安排为 %4");
inline const QString checkSurplusDouble = QStringLiteral(
    "严重错误：课表中%1班级  %2课老师多安排了‘大课’，如果您确定确实如此，建议重新排课！");
inline const QString checkMissingDouble = QStringLiteral(
    "错误：课表中%1班级  %2课老师少安排了‘大课’，如果您确定确实如此，建议重新排课！");
inline const QString checkWrongCombined =
    QStringLiteral("严重错误：课表中%1班级  %2课，合班老师 %3 错安排为 %4");
inline const QString checkSurplusCombined = QStringLiteral(
    "严重错误：课表中%1班级  %2课老师多安排了‘合班课’，如果您确定确实如此，建议重新排课！");
inline const QString checkMissingCombined = QStringLiteral(
    "错误：课表中%1班级  %2课老师少安排了‘合班课’，如果您确定确实如此，建议重新排课！");
/// %1 the partner class, %2 subject, %3 the partner teacher, %4 the cell.
inline const QString checkWrongPartner =
    QStringLiteral("严重错误：课表中%1班级  %2课合作老师 %3 错安排为 %4");
/// %1 the partner class, %2 subject, %3 the partner teacher.
inline const QString checkSurplusPartner = QStringLiteral(
    "可能错误：课表中%1班级  %2课老师多安排，如果在‘任课表’中， %3老师，还和别的班级在%1班级有‘合班课’，"
    "则就不算错误，不必重新排课；如果您确定确实有错误，建议重新排课！");
/// %1 the partner class, %2 subject.
inline const QString checkMissingPartner = QStringLiteral(
    "严重错误：课表中%1班级  %2课合作老师少安排，如果您确定确实如此，建议重新排课！");

// ---- "补排课"

inline const QString supplementTimetableFullHelp = QStringLiteral(
    "如果多次补排还是不行，说明课表满了！可能是计划总课节数大于实际总课数。建议：检查‘年级表’和‘任课表’");
inline const QString supplementSingleLessonHelp = QStringLiteral(
    "如果多次补排还是不行，可能就是‘单课’需要补排了，注意不是普通课！。建议手工排，因为很简单了");

// ---- "姓名生成"

inline const QString teacherNamesHelp =
    QStringLiteral("\"姓名生成\"就是自动生成全校老师（个人）课表的老师姓名。");

// ---- exported workbooks

inline const QString classSheetName = QStringLiteral("课表");
inline const QString teacherSheetName = QStringLiteral("老师课表");
inline const QString classHeading = QStringLiteral("班级");
inline const QString periodHeading = QStringLiteral("课节");
inline const QString nameHeading = QStringLiteral("姓名");
/// A class block's title: %1 its school-wide number.
inline const QString classBlockTitle = QStringLiteral("%1班级");
/// A class by grade: %1 grade name, %2 its number within the grade.
inline const QString exportedClassName = QStringLiteral("%1%2班");

} // namespace corvex::texts
