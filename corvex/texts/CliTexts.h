#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>

// Every text the command line writes besides the message boxes of the
// operations and the usage lines (those stay with each command's
// CommandSpec): its errors, refusals and reports. Placeholders (%1, %2) are
// filled with QString::arg where the text is used.

namespace corvex::texts {

// ---- usage errors (exit status 2)

inline const QString usageErrorPrefix = QStringLiteral("用法错误：");
inline const QString dbNeedsFile = QStringLiteral("--db 后面要跟数据库文件名");
/// %1 the option.
inline const QString unknownOption = QStringLiteral("未知的选项：%1");
inline const QString noCommand = QStringLiteral("没有给出命令");
/// %1 the command.
inline const QString unknownCommand = QStringLiteral("未知的命令：%1");
inline const QString missingArgument = QStringLiteral("命令 %1 缺少参数");
/// %1 the option.
inline const QString optionNeedsValue = QStringLiteral("选项 %1 后面要跟一个值");
/// %1 the command, %2 the option.
inline const QString commandHasNoOption = QStringLiteral("命令 %1 没有选项 %2");

// ---- failures and refusals (exit status 1): "错误（command）：text"

/// %1 the command.
inline const QString commandFailedPrefix = QStringLiteral("错误（%1）：");
/// %1 the option, %2 its value.
inline const QString optionNotInteger = QStringLiteral("选项 %1 的值必须是整数：%2");
/// %1 the file.
inline const QString databaseFileMissing = QStringLiteral("数据库文件不存在：%1（可以先用 init 命令创建）");
inline const QString databaseFileExists = QStringLiteral("数据库文件已经存在，不能覆盖：%1");
inline const QString demoWithClasses = QStringLiteral("--demo 和 --classes 不能同时使用");
inline const QString denseWithoutClasses = QStringLiteral("--dense 只能和 --classes 一起使用");
inline const QString classCountRange = QStringLiteral("班级数必须在1到255之间");
inline const QString shapeRange = QStringLiteral("每周天数必须是5到7，每天节数必须在2到13之间");
/// %1 the table.
inline const QString noSuchTable = QStringLiteral("数据库中没有表“%1”");
inline const QString optimizeOptionsPositive = QStringLiteral("--seconds 和 --max-in-a-row 必须是正整数");
/// %1 the highest count, %2 the value given.
inline const QString perPageRange = QStringLiteral("选项 --per-page 的值必须在 1 到 %1 之间：%2");
/// %1 the file, %2 why.
inline const QString fileNotWritten = QStringLiteral("未能写出文件 %1：%2");
inline const QString teacherTimetablesStale =
    QStringLiteral("补排课之后老师课表已过期，请先重新生成老师课表再导出");
/// A refused operation: the reason was shown as its message box.
inline const QString refusedNotReset =
    QStringLiteral("课表已经排好，没有排课；要重新排课，请先清空课表（reset）。");
inline const QString refusedNothingToPlace =
    QStringLiteral("没有排课：任课计划中没有要排的课。");
/// %1 the grade.
inline const QString fixedLessonsNoGrade = QStringLiteral("没有写入固定课：学校中没有年级“%1”的班级");
/// %1 the grade, %2 the class within it.
inline const QString fixedLessonsNoClass = QStringLiteral("没有写入固定课：年级“%1”没有第%2班");

// ---- reports

/// %1 the file.
inline const QString createdDemo = QStringLiteral("已创建示例学校数据库：%1");
inline const QString createdGenerated = QStringLiteral("已创建生成的学校数据库：%1");
inline const QString createdEmpty = QStringLiteral("已创建数据库：%1");
/// %1 what was exported, %2 the file.
inline const QString exported = QStringLiteral("已导出%1：%2");
inline const QString exportedClasses = QStringLiteral("班级课表");
inline const QString exportedMaster = QStringLiteral("总课表");
inline const QString exportedTeachers = QStringLiteral("老师课表");
/// %1 rows taken, %2 lessons placed.
inline const QString supplementReport = QStringLiteral("补排课：处理%1条，排上%2节");
/// %1 conflicts, %2 soft penalty, %3 seconds.
inline const QString optimizeProgress = QStringLiteral("智能排课：冲突%1处，软约束%2分，已用%3秒");
inline const QString integrityOk = QStringLiteral("完整性检查通过：数据库文件没有问题。");
inline const QString integrityFound = QStringLiteral("完整性检查发现%1处问题，数据库文件已损坏。");
inline const QString noBackups = QStringLiteral("还没有备份");
/// %1 the copy's name, %2 the copy kept before.
inline const QString restored = QStringLiteral("已恢复备份：%1（恢复前的数据库已备份为 %2）");

// ---- the plan tools and the rules

/// %1 plan rows written, %2 rows appended for them.
inline const QString planGenerated = QStringLiteral("计划生成：写出%1条任课计划（其中新增%2行）");
inline const QString planCheckPassed = QStringLiteral("检查：任课计划和“年级”表一致");
/// %1 error boxes shown.
inline const QString planCheckFailed = QStringLiteral("检查：发现%1处问题");
/// %1 named rows.
inline const QString planCompacted = QStringLiteral("整理：%1条有姓名的任课计划排在前面，其余为空记录");
/// %1 rows numbered.
inline const QString planNumbered = QStringLiteral("班级生成：%1条任课计划编好了班级");
/// %1 rows given a code.
inline const QString planCodesFilled = QStringLiteral("信息生成：%1条任课计划填好了每周信息");
/// %1 the rule's 编号.
inline const QString ruleAdded = QStringLiteral("已添加规则，编号 %1");
inline const QString ruleDeleted = QStringLiteral("已删除规则，编号 %1");
inline const QString ruleNotFound = QStringLiteral("没有编号为%1的规则");
/// %1 the item, %2 its value.
inline const QString weightSet = QStringLiteral("已设置排课权重：%1 = %2");
inline const QString ruleKeyNotNumber = QStringLiteral("规则编号必须是整数：%1");
inline const QString ruleNothingGiven =
    QStringLiteral("没有添加规则：姓名、科目、年级、班、班级、天、节至少要给出一项");
/// The column "规则" of the list: binding, or a wish.
inline const QString ruleBindingColumn = QStringLiteral("是");
inline const QString ruleWishColumn = QStringLiteral("否");


// ---- the imports

/// %1 what the import did, %2 the file.
inline const QString imported = QStringLiteral("%1（%2）");
/// %1 the file, %2 why it was refused.
inline const QString importRefused = QStringLiteral("没有采集“%1”：%2");

// ---- manual placement and printing (place, unplace, print-class,
// print-teachers, print-master)

/// An argument that must be a whole number in a range: %1 what it is
/// (below), %2 the highest value, %3 the value given.
inline const QString cellArgumentRange = QStringLiteral("%1必须是1到%2之间的整数：%3");
inline const QString cellArgumentClass = QStringLiteral("班级");
inline const QString cellArgumentDay = QStringLiteral("星期");
inline const QString cellArgumentPeriod = QStringLiteral("课节");
/// %1 the lesson given.
inline const QString lessonArgument =
    QStringLiteral("课要写成“科目 老师”（中间一个空格），或者是“班会”“卫生”“劳动”：%1");
/// A cell the timetable has no row for (not reset for this school): %1 the
/// class, %2 the day, %3 the period.
inline const QString cellNotInTimetable =
    QStringLiteral("课表中没有第%1班级%2第%3节这一行，请先清空课表（reset）");
/// A refused edit; %1 the refusal's message.
inline const QString cellRefused = QStringLiteral("没有改动课表：%1");
/// %1 the class, %2 the day, %3 the period, %4 the cell's text.
inline const QString lessonPlaced = QStringLiteral("已排课：第%1班级%2第%3节 %4");
inline const QString lessonRemoved = QStringLiteral("已删除：第%1班级%2第%3节 %4");
/// %1 the class, %2 the day, %3 the period.
inline const QString cellAlreadyEmpty = QStringLiteral("第%1班级%2第%3节本来就没有课");
/// %1 what was printed, %2 the pages, %3 the file.
inline const QString printedPdf = QStringLiteral("已生成%1（%2页）：%3");
inline const QString teacherTimetablesStaleForPrinting =
    QStringLiteral("补排课之后老师课表已过期，请先重新生成老师课表再打印");
/// The program without the printouts was asked to print.
inline const QString printingElsewhere =
    QStringLiteral("这个程序不能打印，请用 corvex-cli-paint 运行打印命令");
/// %1 the printing program, %2 why it did not start.
inline const QString printingProgramNotStarted =
    QStringLiteral("无法启动打印程序 %1：%2");

// ---- manual adjustment ("exchange")

inline const QString exchangeStale =
    QStringLiteral("补排课之后老师课表已过期，请先重新生成老师课表（teacher-timetables）再调课");
/// %1 the teacher.
inline const QString exchangeNoTeacher = QStringLiteral("老师课表中没有老师“%1”");
/// %1 the argument.
inline const QString exchangeNotANumber = QStringLiteral("星期和节必须是整数：%1");
/// %1 days, %2 periods of the school.
inline const QString exchangeOutsideWeek =
    QStringLiteral("没有这一节：星期是1到%1，节是1到%2");
/// %1 teacher, %2 the cell (dayPeriod).
inline const QString exchangeFreePeriod = QStringLiteral("%1 %2没有课，没有可以调动的课");
/// %1 the cell.
inline const QString exchangeSameCell = QStringLiteral("两次给出的是同一节：%1");
/// %1 teacher, %2 the cell, %3 why (a rule's sentence).
inline const QString exchangeSourceRefused = QStringLiteral("%1 %2的课不能调动：%3");
/// %1 the cell, %2 its colour, %3 the rule ("R4"), %4 why.
inline const QString exchangeRefused = QStringLiteral("不能调到%1（%2，%3）：%4");
/// %1 the cell, %2 its colour, %3 why (a cell no rule marks).
inline const QString exchangeRefusedUnmarked = QStringLiteral("不能调到%1（%2）：%3");
inline const QString colourRed = QStringLiteral("红色");
inline const QString colourYellow = QStringLiteral("黄色");
inline const QString colourMaroon = QStringLiteral("栗色");
inline const QString colourNone = QStringLiteral("没有标记");
inline const QString notOffered = QStringLiteral("颜色检查没有把这一节列为可以交换的一节");

// ---- optimize: the whole of a list the message box cut short
inline const QString optimizeAllWarnings = QStringLiteral("全部要留意的地方：");
inline const QString optimizeAllProblems = QStringLiteral("全部无法排好的原因：");
inline const QString optimizeAllLeftOut = QStringLiteral("全部没有排上的课：");
inline const QString optimizeAllGapTeachers = QStringLiteral("全部还有空节的老师：");

} // namespace corvex::texts
