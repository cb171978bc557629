#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>

// Every text the database layer shows the user, in one place: the messages
// of database failures (an error box in the windows, a line on standard
// error on the command line) and the texts of the kept copies of the
// database. Placeholders (%1, %2) are filled with QString::arg where the
// text is used.

namespace corvex::texts {

// ---- opening and creating a database

/// %1 the file.
inline const QString databaseMissing = QStringLiteral("数据库文件不存在：%1");
inline const QString databaseExists = QStringLiteral("数据库文件已经存在，不能覆盖：%1");
/// %1 the driver.
inline const QString driverMissing = QStringLiteral("无法加载数据库驱动 %1");
/// %1 the file, %2 why.
inline const QString databaseNotOpened = QStringLiteral("无法打开数据库 %1：%2");
/// %1 the folder.
inline const QString folderNotMade = QStringLiteral("无法创建文件夹：%1");
inline const QString notSqlite = QStringLiteral("数据库驱动不是SQLite");
inline const QString databaseClosed = QStringLiteral("数据库没有打开");

// ---- tables, fields and statements

/// %1 the table.
inline const QString tableMissing = QStringLiteral("数据库中没有表“%1”");
inline const QString tableUndefined = QStringLiteral("没有表“%1”的定义");
/// %1 the table, %2 why.
inline const QString tableNotOpened = QStringLiteral("无法打开表“%1”：%2");
inline const QString tableClosed = QStringLiteral("表没有打开");
/// %1 the table or query, %2 the field's position.
inline const QString fieldPositionMissing = QStringLiteral("“%1”中没有第%2个字段");
/// %1 the table or query, %2 the field.
inline const QString fieldMissing = QStringLiteral("“%1”中没有字段“%2”");
/// %1 the table, %2 why.
inline const QString rowNotSaved = QStringLiteral("无法保存表“%1”的记录：%2");
inline const QString rowNotDeleted = QStringLiteral("无法删除表“%1”的记录：%2");
/// %1 the table.
inline const QString newRowNotRead = QStringLiteral("无法读取表“%1”的新记录");
inline const QString deleteFromEmptyTable = QStringLiteral("表“%1”是空表，不能删除记录");
/// %1 why, %2 the statement.
inline const QString statementInvalid = QStringLiteral("语句有错误：%1（%2）");
inline const QString statementFailed = QStringLiteral("数据库操作失败：%1（%2）");
inline const QString queryInvalid = QStringLiteral("查询语句有错误：%1（%2）");
inline const QString queryFailed = QStringLiteral("查询失败：%1（%2）");
/// %1 why.
inline const QString transactionNotStarted = QStringLiteral("无法开始数据库事务：%1");
inline const QString transactionNotSaved = QStringLiteral("无法保存数据库事务：%1");

// ---- the data-bound grids of the windows

/// %1 the text typed, %2 what the column holds (integerKind or numberKind),
/// %3 the column.
inline const QString cellNotANumber = QStringLiteral("“%1”不是%2，“%3”一栏只能填写%2，这一格没有修改。");
inline const QString integerKind = QStringLiteral("整数");
inline const QString numberKind = QStringLiteral("数字");
/// %1 the table.
/// SQLite found the file damaged while reading or writing it; %1 is its reason.
inline const QString databaseDamaged =
    QStringLiteral("数据库文件已损坏：%1。数据库没有改变；请用“恢复备份”恢复最近的备份。");
/// The integrity check after a run that did not close the database found
/// %1 problems, the first being %2.
inline const QString databaseDamagedAtOpen =
    QStringLiteral("数据库文件已损坏：上次运行没有正常结束，完整性检查发现%1处问题（第一处：%2）。"
                   "请用“恢复备份”恢复最近的备份。");
/// The file holds %1 bytes where its header says %2 pages of %3 bytes: it
/// was cut short (a copy broken off, a full disk).
inline const QString databaseCutShort = QStringLiteral("文件只有%1字节，而它有%2页、每页%3字节，文件不完整");
// The frame of the week that every timetable operation works in.
inline const QString frameDays =
    QStringLiteral("每周上课天数是%1，应在1到7之间（通常是5到7天）。请在“基本信息”里重新设置每周上课天数。");
inline const QString framePeriods =
    QStringLiteral("每天节数是%1，应在1到255之间。请在“基本信息”里重新设置每天节数。");
inline const QString frameClasses =
    QStringLiteral("全校班数是%1，应在1到255之间。请在“年级”表里填写各年级的班数。");
/// %1 table, %2 its rows, %3 classes, %4 periods, %5 rows needed.
inline const QString frameRows =
    QStringLiteral("“%1”只有%2行，%3个班、每天%4节要%5行。请先在“基本信息”里勾选“课表清空”，"
                   "单击“重新设置”。");
/// A table of the database lacks a column (%1 the table, %2 the column).
inline const QString columnMissing =
    QStringLiteral("数据库已损坏：表“%1”缺少字段“%2”，不能使用。请用“恢复备份”恢复最近的备份。");
inline const QString fieldsNotRead = QStringLiteral("无法读取表“%1”的字段");
inline const QString rowGone = QStringLiteral("表“%1”的这条记录已经不在了，请关闭窗口后重新打开。");

// ---- the school summary of the command line ("summary")

inline const QString summaryTitle = QStringLiteral("学校概况");
/// %1 days, %2 periods, %3 withPlan or withoutPlan.
inline const QString summaryWeek = QStringLiteral("  每周%1天，每天%2节；%3");
inline const QString summaryWithPlan = QStringLiteral("有大课和合班课计划");
inline const QString summaryWithoutPlan = QStringLiteral("没有大课和合班课计划");
/// %1 grade, %2 classes.
inline const QString summaryGrade = QStringLiteral("%1 %2个班");
/// %1 grades, %2 classes counted, %3 classes in the settings, %4 the grades.
inline const QString summaryGrades = QStringLiteral("  年级%1个，班级%2个（设置中为%3个）：%4");
/// %1 subject, %2 and %3 its band.
inline const QString summarySubject = QStringLiteral("%1（第%2-%3节）");
/// %1 subjects, %2 the list.
inline const QString summarySubjects = QStringLiteral("  科目%1门：%2");
/// %1 assignments, %2 teachers, %3 periods, %4 with double lessons, %5 combined pairs.
inline const QString summaryPlan =
    QStringLiteral("  任课%1条，老师%2位，每周共%3节；其中有大课的%4条，合班课%5对");
/// %1 day, %2 period, %3 the lesson.
inline const QString summaryFixedLesson = QStringLiteral("%1第%2节 %3");
inline const QString summaryFixedLessons = QStringLiteral("  固定课：%1");
/// %1 subject, %2 classes at a time.
inline const QString summaryVenue = QStringLiteral("%1 同时最多%2个班");
inline const QString summaryVenues = QStringLiteral("  场地限制：%1");
inline const QString summaryNone = QStringLiteral("无");
inline const QString summaryListSeparator = QStringLiteral("，");
inline const QString summarySubjectSeparator = QStringLiteral("、");
inline const QString summaryTimetable = QStringLiteral("  课表：%1");
inline const QString summaryTimetableReset = QStringLiteral("已清空，可以排课");
inline const QString summaryTimetableScheduled = QStringLiteral("已排过课（重新排课前要先清空课表）");

// ---- kept copies of the database

/// %1 the file, %2 why.
inline const QString backupFailed = QStringLiteral("无法保存数据库的备份 %1：%2");
inline const QString backupFolderNotMade = QStringLiteral("无法创建文件夹");
inline const QString backupNotRenamed = QStringLiteral("无法重命名备份文件");
inline const QString backupInsideTransaction =
    QStringLiteral("数据库正在写入，不能同时备份，请稍后再试。");
/// %1 the copy's name.
inline const QString backupNotFound = QStringLiteral("没有名为“%1”的备份。");
inline const QString backupDamaged = QStringLiteral("备份“%1”已损坏，不能恢复。数据库没有改变。");

// What a copy was kept before.
inline const QString backupOfReset = QStringLiteral("课表清空");
inline const QString backupOfResetAll = QStringLiteral("全部清空");
inline const QString backupOfFixedLessons = QStringLiteral("固定课");
inline const QString backupOfSchedule = QStringLiteral("排课");
inline const QString backupOfAdjust = QStringLiteral("调课");
inline const QString backupOfVenueAdjust = QStringLiteral("场地调课");
inline const QString backupOfOptimize = QStringLiteral("智能排课");
inline const QString backupOfSupplement = QStringLiteral("补排课");
inline const QString backupOfTeacherTimetables = QStringLiteral("老师课表");
inline const QString backupOfRestore = QStringLiteral("恢复备份");
inline const QString backupOfAssignmentPlan = QStringLiteral("任课计划");
inline const QString backupOfImport = QStringLiteral("采集信息");

// ---- the weights of the soft rules of 智能排课

/// %1 the name given, %2 the names there are.
inline const QString weightUnknown = QStringLiteral("排课权重没有“%1”这一项。可以设置的项目：%2");
/// %1 the name, %2 the highest value, %3 the value given.
inline const QString weightOutOfRange = QStringLiteral("“%1”的数值要是 0 到 %2 之间的整数，不能是“%3”");

} // namespace corvex::texts
