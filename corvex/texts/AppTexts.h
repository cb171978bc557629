#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>

#include <vector>

// Every text the main window shows the user, in one place: its caption,
// tabs and buttons, the question and progress window of "智能排课", the
// restore of a backup, the status-bar commentary and the hint script a new
// database brings (the main window reads the script from `xinxi`, where the
// user may change it; the seed writes these). Placeholders (%1, %2, ...)
// are filled with QString::arg where the text is used; tests compare
// against these texts.
//
// This folder sits below every other one, so the store's seed can take the
// hint script from here.

namespace corvex::texts {

// ---- the window

inline const QString mainCaption = QStringLiteral("Corvex排课系统 6.60");
/// The window's hint, the title over the picture, and the title of the
/// error box when the database cannot be opened at start-up.
inline const QString programName = QStringLiteral("Corvex排课系统");
inline const QString entryTab = QStringLiteral("信息录入");
inline const QString operationsTab = QStringLiteral("排课操作");

// ---- the buttons: caption and hint

inline const QString informationButton = QStringLiteral("基本信息");
inline const QString informationButtonHint = QStringLiteral("学校上课最基本的信息信息表");
inline const QString fixedLessonsButton = QStringLiteral(" 固定课");
inline const QString fixedLessonsButtonHint = QStringLiteral("全校一周中固定的科目");
inline const QString subjectsButton = QStringLiteral("科   目");
inline const QString subjectsButtonHint = QStringLiteral("学校开设的科目和科目的基本要求");
inline const QString gradesButton = QStringLiteral(" 年  级");
inline const QString gradesButtonHint = QStringLiteral("年级信息");
inline const QString assignmentsButton = QStringLiteral(" 任  课");
inline const QString assignmentsButtonHint = QStringLiteral("所有班级计划科目上课的具体要求");
inline const QString venueLimitsButton = QStringLiteral("场地限制");
inline const QString venueLimitsButtonHint = QStringLiteral("设置有场地限制的科目对场地的要求");
inline const QString scheduleButton = QStringLiteral(" 排  课");
inline const QString scheduleButtonHint = QStringLiteral("根据基础数据严格排课，比‘补排课’排课质量好");
inline const QString adjustButton = QStringLiteral(" 调  课");
inline const QString adjustButtonHint = QStringLiteral("同一个老师同时上多节课，调整冲突");
inline const QString venueAdjustButton = QStringLiteral("场地调课");
inline const QString venueAdjustButtonHint = QStringLiteral("调整场地冲突");
inline const QString teacherTimetablesButton = QStringLiteral("老师课表");
inline const QString teacherTimetablesButtonHint = QStringLiteral("老师个人上课的课表");
inline const QString optimizeButton = QStringLiteral("智能排课");
inline const QString optimizeButtonHint = QStringLiteral(
    "按全部硬性规则一次排出无冲突、无缺课的完整课表；可随时取消，保留已找到的最好结果");
inline const QString timetableButton = QStringLiteral(" 课  表");
inline const QString timetableButtonHint = QStringLiteral("学校的总课表");
inline const QString restoreButton = QStringLiteral("恢复备份");
inline const QString restoreButtonHint =
    QStringLiteral("把数据库恢复为某次批量操作（排课、调课、清空等）之前自动保存的样子");

// ---- "智能排课" (titled like the operation's own boxes)

/// Asked when the timetable was scheduled already.
inline const QString optimizeKeepQuestion = QStringLiteral(
    "课表已经排过。要保留其中没有冲突的课，只补排和调整其余的课吗？\n"
    "选“否”不排课：要重新排，请先在“基本信息”中清空课表。");
/// The progress window while the search runs.
inline const QString optimizeProgressStart = QStringLiteral("正在排课……");
/// %1 the conflicts left, %2 the seconds used (one decimal).
inline const QString optimizeProgressStatus = QStringLiteral("正在排课……\n剩余冲突：%1 处　已用 %2 秒");
inline const QString optimizeProgressCancel = QStringLiteral("取消");

// ---- "恢复备份" (TBackupForm)

inline const QString restoreCaption = QStringLiteral("恢复备份");
/// %1 how many copies are kept.
inline const QString restoreExplanation = QStringLiteral(
    "每次批量改写数据库（课表清空、全部清空、导入固定课、排课、调课、场地调课、智能排课、补排课、生成老师课表）"
    "之前，系统自动备份数据库，保留最近%1份。选中一份备份，单击“恢复”，数据库就回到那次操作之前的样子。");
inline const QString restoreNoBackups = QStringLiteral("还没有备份。");
inline const QString restoreTimeColumn = QStringLiteral("备份时间");
inline const QString restoreOperationColumn = QStringLiteral("之后的操作");
inline const QString restoreSizeColumn = QStringLiteral("大小");
/// %1 the size in kilobytes, one decimal.
inline const QString restoreSize = QStringLiteral("%1 KB");
inline const QString restoreRestoreButton = QStringLiteral("恢复");
inline const QString restoreCloseButton = QStringLiteral("关闭");
/// The question before a restore ("no" by default); %1 the copy's time,
/// %2 the operation that followed it.
inline const QString restoreQuestion = QStringLiteral(
    "要把数据库恢复为 %1 “%2”之前的样子吗？\n之后所做的修改都会被替换；恢复前的数据库会先备份，可以再恢复回来。");
/// %1 the copy's time, %2 the operation, %3 the name of the copy of the
/// database as it was before the restore.
inline const QString restoreDone = QStringLiteral(
    "数据库已恢复为 %1 “%2”之前的样子。\n恢复前的数据库已备份为 %3。");

// ---- a window still to come

/// %1 the window's caption.
inline const QString pendingWindow = QStringLiteral("“%1”窗口将在后续版本中提供。");

// ---- the status-bar commentary

inline const QString welcomeHint = QStringLiteral("  刚进入主程序窗口，欢迎使用本系统！");
/// %1 the name of the window just left (below).
inline const QString windowLeftHint = QStringLiteral("   刚从%1窗口退出!");
// The names of the windows and operations a closing code stands for.
inline const QString informationStepName = QStringLiteral("基本信息");
inline const QString fixedLessonsStepName = QStringLiteral("固定课");
inline const QString subjectsStepName = QStringLiteral("科目");
inline const QString gradesStepName = QStringLiteral("年级");
inline const QString assignmentsStepName = QStringLiteral("任课");
inline const QString venueLimitsStepName = QStringLiteral("场地限制");
inline const QString timetableStepName = QStringLiteral("课表");
inline const QString scheduleStepName = QStringLiteral("排课");
inline const QString adjustStepName = QStringLiteral("调课");
inline const QString venueAdjustStepName = QStringLiteral("场地调课");
inline const QString teacherTimetablesStepName = QStringLiteral("老师课表");
inline const QString manualAdjustmentStepName = QStringLiteral("半自动调课");

// ---- the hint script of a new database

/// One step of the script, a group of three rows of `xinxi`: row A says
/// what to do while the step has not been visited, row B what to do after a
/// visit that left problems, row C what to say once it is done. An empty
/// text lets the walk follow the row's link to the next step. Steps that no
/// window marks start as done, so the walk passes through them.
struct HintStep {
    QString notVisited;
    QString problems;
    QString done;
    bool startsDone;
};

/// Steps 1 to 31, group i at index i - 1. The walk starts at step 1 and
/// follows the links: 1, 25 to 28 (the spreadsheet imports), 24, then 2 to
/// 10, 19, 11 to 18 and finally 23.
inline const std::vector<HintStep> hintScript = {
    {QStringLiteral("欢迎使用！第一步：单击“基本信息”，设置每周上课天数和每天节数。"), {}, {}, true},
    {QStringLiteral("第一步：在“基本信息”中设好每周天数和每天节数，再单击“科目”，输入科目和课节上限、下限，"
                    "然后单击“检  查”。"),
     QStringLiteral("“科目”表检查有错误，请按提示修改课节上限或下限，再单击“检  查”。"), {}, false},
    {QStringLiteral("下一步：单击“年级”，填年级、班数和各科目每周课时，再单击“整  理”。"),
     QStringLiteral("“年级”表的每周课时有问题，请按提示修改后再单击“整  理”。"), {}, false},
    {QStringLiteral("下一步：单击“任课”，在“检查和完成”页生成任课计划，填好老师后单击“检  查”。"),
     QStringLiteral("“任课”表检查有错误：有的班级科目少安排或多安排了老师，请修改后再“检  查”。"), {}, false},
    {QStringLiteral("下一步：在“任课”表的“检查和完成”页单击“班级生成”，给全校班级编号。"), {}, {}, false},
    {QStringLiteral("下一步：单击“信息生成”，自动填写每条任课计划的“每周信息”。"), {}, {}, false},
    {QStringLiteral("有些科目受场地限制时，单击“场地限制”，填写场地最多能容纳的班级数。"), {}, {}, true},
    {QStringLiteral("下一步：单击“固定课”，填好班会等全校固定的课，再单击“确定”导入课表。"), {}, {}, false},
    {QStringLiteral("基础信息都填好了，可以单击“排课操作”页的“排课”按钮。"), {}, {}, true},
    {QStringLiteral("下一步：单击“排课”，再单击“调课”和“场地调课”；在“课表”中检查和补排课后，"
                    "进入“老师课表”单击“姓名生成”。"),
     {}, {}, false},
    {QStringLiteral("可以单击“本表统计”和“原始统计”，核对每位老师的课时。"), {}, {}, true},
    {QStringLiteral("可以单击“手动调课”，在老师课表中交换两节课。"), {}, {}, true},
    {QStringLiteral("可以在“课表”中把班级课表和总课表导出到EXCEL表格。"), {}, {}, true},
    {QStringLiteral("可以在“老师课表”中把老师课表导出到EXCEL表格。"), {}, {}, true},
    {{}, {}, {}, true}, // 15
    {{}, {}, {}, true}, // 16
    {{}, {}, {}, true}, // 17
    {{}, {}, {}, true}, // 18
    {QStringLiteral("下一步：在“老师课表”中单击“ 课表生成”，生成每位老师的课表。"), {}, {}, false},
    {{}, {}, {}, true}, // 20
    {{}, {}, {}, true}, // 21
    {{}, {}, {}, true}, // 22
    {{}, {}, QStringLiteral("课表已经完成：可以手动调课，或者把课表导出到EXCEL表格打印。"), true},
    {QStringLiteral("没有EXCEL表格时，可以逐个表格手工输入。"), {}, {}, true},
    {QStringLiteral("可以在“任课”表的“采集信息”页单击“采集科目”，从EXCEL表格采集科目。"), {}, {}, true},
    {QStringLiteral("可以单击“采集年级”，从EXCEL表格采集年级和班数。"), {}, {}, true},
    {QStringLiteral("可以单击“采每周课时”，从EXCEL表格采集各年级的每周课时。"), {}, {}, true},
    {QStringLiteral("可以单击“采集任课信息”，从EXCEL表格采集各班的任课老师。"), {}, {}, true},
    {{}, {}, {}, true}, // 29
    {{}, {}, {}, true}, // 30
    {{}, {}, {}, true}, // 31
};

/// A secondary ("自") hint: shown while the step whose row A is `stepRow`
/// has been visited and not completed.
struct SecondaryHint {
    int stepRow;
    QString text;
};

inline const std::vector<SecondaryHint> secondaryHints = {
    {140, QStringLiteral("提示：科目名称要用两个汉字（例如：语文、数学），否则课表中认不出这门课。")},
    {140, QStringLiteral("提示：课节上限不能小于1，课节下限不能大于每天节数，上限不能大于下限。")},
    {143, QStringLiteral("提示：每周课时最多4位数字，从右到左依次是普通课、合班课、大课、单课。")},
    {143, QStringLiteral("提示：同一科目的普通课、大课、合班课加起来不能多于每周天数，多出的可以改为单课。")},
    {146, QStringLiteral("提示：每个班每门有课的科目都要安排一位老师，不能多也不能少。")},
    {146, QStringLiteral("提示：老师姓名最多三个汉字，否则课表中认不出这位老师。")},
    {146, QStringLiteral("提示：合班课要填写“合作老师”和“合作班”，即一起上课的老师和班级。")},
};

} // namespace corvex::texts
