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
/// The check's box of lessons at times a hard time rule of 规则 forbids:
/// the lessons follow, one a line.
inline const QString checkTimeRulesBroken =
    QStringLiteral("下面的课排在细规则（硬性）不许的时间：\n");
/// %1 lessons in all, after the first twenty.
inline const QString checkTimeRulesMore = QStringLiteral("……共%1节。");

// ---- "补排课"

inline const QString supplementTimetableFullHelp = QStringLiteral(
    "如果多次补排还是不行，说明课表满了！可能是计划总课节数大于实际总课数。建议：检查‘年级表’和‘任课表’");
inline const QString supplementSingleLessonHelp = QStringLiteral(
    "如果多次补排还是不行，可能就是‘单课’需要补排了，注意不是普通课！。建议手工排，因为很简单了");

// ---- "课表" (TTableForm): the tab "课表"

/// The help boxes shown when the window becomes active and when the tab
/// "课表" is shown, in this order (the ASCII quotes are part of them).
inline const QStringList timetableActivationHelp = {
    QStringLiteral("上面是学校的总课表。下面的小表是经过\"检查\"\"课表\"后发现的少排课程记录，便于\"补排课\"，也便于手工补排。"),
    QStringLiteral("\"检查\"按钮检查课表中少排和多排的课程。少排的情况记录在下面的小表中，多排的情况会出现错误提示对话框，注意记录，之后在课表中删除一节课。"),
    QStringLiteral("\"补排课\"按钮根据漏排的课程每次只排一节课，而且在没有相同课的那天排。补排后要单击\"检查\"按钮，是否还有漏排的课。如果多次补排还是不行，要手工补排。"),
};
/// The help box shown as the window closes.
inline const QString timetableClosingHelp =
    QStringLiteral("课表排好之后，可以调课（一般要调1-2次），也可以直接进入\"老师课表\"表。");
/// The title of the window's refusals, confirmations and questions.
inline const QString timetablePromptTitle = QStringLiteral("提示");
/// Classes a page typed into "每页 … 个班" that is no whole number in range:
/// %1 the highest count, %2 what was typed.
inline const QString classesPerPageInvalid = QStringLiteral("每页的班数必须是1到%1之间的整数：%2");
/// Captions of the save dialogs and the names they propose.
inline const QString exportClassDialog = QStringLiteral("导出课表");
inline const QString exportMasterDialog = QStringLiteral("导出总课表");
inline const QString exportClassFileName = QStringLiteral("课表.xlsx");
inline const QString exportMasterFileName = QStringLiteral("总课表.xlsx");
inline const QString workbookFilter = QStringLiteral("Excel 工作簿 (*.xlsx)");
/// After an export: %1 the file written.
inline const QString exportOpenQuestion = QStringLiteral("课表已导出到：\n%1\n\n现在用默认程序打开吗？");

// ---- "课表" (TTableForm): the tab "手动排课"

/// The refusals of a cell click, each in a box titled "提示".
inline const QString manualPlaceOccupied =
    QStringLiteral("手动排课时，为了避免错误，请先删除这节课，之后再排课！");
inline const QString manualTeacherBusy =
    QStringLiteral("手动排课时，当前教师这节课在‘教师课表’中已有课，所以不能排");
inline const QString manualFixedOccupied =
    QStringLiteral("手动排课时，为了避免错误，请先删除这节课，之后再排固定课！");
/// A teacher without a block in 老师课表: %1 the teacher.
inline const QString manualNoTeacherBlock = QStringLiteral(
    "手动排课时，%1老师在‘教师课表’中还没有课表，所以不能排。请先在“老师课表”中生成老师课表。");
/// "排课" without a lesson chosen in "任课计划".
inline const QString manualNoLesson = QStringLiteral("手动排课时，请先在“任课计划”中选定要排的课。");
/// The line over the grid: %1 the class by grade, %2 its school-wide
/// number; then, when a lesson is chosen, %1 its subject and %2 teacher.
inline const QString manualClassLine = QStringLiteral("%1（第%2班级）");
inline const QString manualLessonLine = QStringLiteral("当前的课：%1 %2");
/// The statistics labels: %1 a number of periods or lessons.
inline const QString manualPlanned = QStringLiteral("应排%1节课");
inline const QString manualPlaced = QStringLiteral("已排%1节课");
inline const QString manualDoubles = QStringLiteral("其中%1节大课");
/// The halves of the day beside the period numbers of the grid.
inline const QString manualMorning = QStringLiteral("上午");
inline const QString manualAfternoon = QStringLiteral("下午");
/// The title of the period column of the teacher timetables on this tab.
inline const QString manualPeriodColumn = QStringLiteral("节");
/// The fixed activities "排固定课" writes, in the order of its cycle.
inline const QStringList manualFixedActivities = {
    QStringLiteral("班会"), QStringLiteral("卫生"), QStringLiteral("劳动")};

// ---- printing the timetables (preview, printer, PDF)

/// The heading of every page of a printout.
inline const QString printClassTitle = QStringLiteral("班级课表");
inline const QString printTeacherTitle = QStringLiteral("老师课表");
inline const QString printMasterTitle = QStringLiteral("总课表");
/// The foot of every page: %1 the page, %2 the pages.
inline const QString printPageNumber = QStringLiteral("第%1页  共%2页");
/// The head of the period column.
inline const QString printPeriodHeading = QStringLiteral("节次");
/// The head of the class column of the master timetable.
inline const QString printClassHeading = QStringLiteral("班级");
/// The counts under a teacher's name: %1 periods.
inline const QString printPlacedCount = QStringLiteral("本表统计%1节");
inline const QString printPlannedCount = QStringLiteral("原始统计%1节");
/// Nothing to print: the school has no class, or the teacher timetables
/// were not laid out yet.
inline const QString printNoClasses = QStringLiteral("没有可以打印的班级课表：学校还没有班级。");
inline const QString printNoTeachers =
    QStringLiteral("没有可以打印的老师课表：请先在“老师课表”中生成老师课表。");
/// A PDF with nothing on it is not written.
inline const QString printNothing = QStringLiteral("没有可以打印的课表");
/// The printouts need the fonts of a graphical application.
inline const QString printNeedsGui = QStringLiteral("打印需要图形界面的字体支持，程序没有启动图形界面");
/// The title of the print preview: %1 what it shows.
inline const QString printPreviewTitle = QStringLiteral("打印预览 - %1");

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

// ---- the teacher-timetable window ("老师课表")

/// The title of the window's boxes.
inline const QString teacherTimetablesTitle = QStringLiteral("老师课表");
/// Shown while supplementary scheduling has left the teacher timetables
/// behind the class timetable.
inline const QString teacherTimetablesStaleNote = QStringLiteral(
    "补排课改动了课表，老师课表已经过期：请先单击“ 课表生成”，再手动调课、导出或打印。");
/// The save dialog of "确 定".
inline const QString teacherExportDialogCaption = QStringLiteral("导出老师课表");
inline const QString teacherExportSuggestedName = QStringLiteral("老师课表.xlsx");
/// %1 the file written.
inline const QString exportedOpenQuestion =
    QStringLiteral("老师课表已导出到：\n%1\n\n现在打开吗？");

// ---- manual adjustment ("手工调课")

inline const QString exchangeDoneTitle = QStringLiteral("提示");
inline const QString exchangeDone = QStringLiteral("调课交换成功。");
/// The class under a cell of the teacher's week: %1 its school-wide number.
inline const QString weekCellClass = QStringLiteral("%1班");
/// The cell chosen to be moved: %1 day, %2 period.
inline const QString exchangeSourceNote = QStringLiteral("已选中%1第%2节：单击蓝色或绿色的一节交换，再单击这一节取消。");
inline const QString exchangeIdleNote = QStringLiteral("单击一节课，颜色标出能调到哪里。");
inline const QString manualAdjustmentStaleNote = QStringLiteral(
    "补排课改动了课表，老师课表已经过期，不能调课：请先在“老师课表”窗口单击“ 课表生成”。");
inline const QString noTeacherTimetables =
    QStringLiteral("还没有老师课表：请先在“老师课表”窗口单击“姓名生成”和“ 课表生成”。");
/// The exchange found the tables changed since the lesson was chosen.
inline const QString exchangeOutdated =
    QStringLiteral("课表在选中这节课之后已被改动，这次没有交换，请重新选择。");
/// %1 day, %2 period: a cell of the teacher's week, as the rules name it.
inline const QString dayPeriod = QStringLiteral("%1第%2节");

/// What each colour means, for the window's legend.
inline const QString legendBlue = QStringLiteral("蓝：与本班另一位老师的课交换");
inline const QString legendLime = QStringLiteral("绿：班级和老师都空，可以调到这里");
inline const QString legendRed = QStringLiteral("红：不能调");
inline const QString legendYellow = QStringLiteral("黄：不在这门课的上课节次内");
inline const QString legendMaroon = QStringLiteral("栗色：同一节课");

/// Why a cell has its colour, by the rule that decided it (the window's
/// tips and the command line's refusals). %1 the subject, %2 and %3 the
/// first and last period it may use.
inline const QString ruleOutsideBand = QStringLiteral("不在“%1”的上课节次（第%2到第%3节）之内");
inline const QString ruleSameLesson = QStringLiteral("同一节课（同一个班、同一科目）");
inline const QString ruleTeacherBusy = QStringLiteral("这位老师这时已有别的课");
inline const QString ruleTeacherBusyRepeat =
    QStringLiteral("这位老师这时已有别的课，而且交换后同一天会有重复的课");
inline const QString ruleLessonOnDay = QStringLiteral("这位老师这一天已经有这节课");
inline const QString ruleClassFree = QStringLiteral("班级和老师这时都没有课，可以调到这里");
inline const QString ruleClassOnDay = QStringLiteral("这个班这一天已经有这节课");
inline const QString ruleFixedActivity = QStringLiteral("这个班这时是班会、卫生或劳动");
inline const QString rulePartnerBand =
    QStringLiteral("这个班这时的课不能调到原来那一节（不在那门课的上课节次内）");
inline const QString rulePartnerOnDay = QStringLiteral("交换后这个班同一天会有重复的课");
inline const QString rulePartnerBusy = QStringLiteral("这个班这时的任课老师在原来那一节已有课");
inline const QString rulePartnerLocked = QStringLiteral("这个班这时的课是大课或合班课，不能交换");
inline const QString rulePartnerNoBlock = QStringLiteral("这个班这时的任课老师没有老师课表");
inline const QString ruleExchange = QStringLiteral("可以和本班这时另一位老师的课交换");
inline const QString ruleSourceLocked = QStringLiteral("这节课是大课或合班课，不能调动");
inline const QString ruleSourceNoClass = QStringLiteral("这节课找不到学校里对应的班级，不能调动");

// ---- undo and redo of the hand edits of the timetables

inline const QString undoAction = QStringLiteral("撤销");
inline const QString redoAction = QStringLiteral("重做");
/// %1 the step's name.
inline const QString undoTip = QStringLiteral("撤销：%1（Ctrl+Z）");
inline const QString redoTip = QStringLiteral("重做：%1（Ctrl+Y）");
inline const QString nothingToUndo = QStringLiteral("没有可以撤销的修改");
inline const QString nothingToRedo = QStringLiteral("没有可以重做的修改");
inline const QString historyTitle = QStringLiteral("提示");
inline const QString historyChangedSince = QStringLiteral(
    "这一步之后课表又被别的操作改动过（例如排课、课表生成或恢复备份），不能再撤销或重做。"
    "撤销记录已清空。");
/// A step of the history: %1 teacher, %2 and %3 the lesson's cell before,
/// %4 and %5 after (day, period).
inline const QString exchangeStep = QStringLiteral("调课交换（%1 %2第%3节 ↔ %4第%5节）");
/// Steps of manual placement: %1 the class, %2 and %3 the cell (day,
/// period), %4 the lesson or activity written or removed.
inline const QString placeStep = QStringLiteral("排课（%1 %2第%3节 %4）");
inline const QString removeStep = QStringLiteral("删除（%1 %2第%3节 %4）");
inline const QString fixedActivityStep = QStringLiteral("排固定课（%1 %2第%3节 %4）");
/// %1 the table edited in a grid.
inline const QString gridEditStep = QStringLiteral("修改“%1”");

} // namespace corvex::texts
