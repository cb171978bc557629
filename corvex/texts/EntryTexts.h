#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>
#include <QStringList>

// Every text the data-entry windows and their models show the user, in one
// place, window by window: captions set in code, help boxes, error boxes,
// questions, and the help lines a new database brings for the window's
// labels (the windows read them from `xinxi`, where the user may change
// them; the seed writes these). Captions of controls laid out in a window's
// .ui file live in that file. Placeholders (%1, %2, ...) are filled with
// QString::arg where the text is used; tests compare against these texts.
//
// This folder sits below every other one, so the store's seed can take the
// help lines from here.

namespace corvex::texts {

// ---- "信息表" (TInformationForm)

/// `Label3` until `xinxi` gives a version line.
inline const QString versionLabel = QStringLiteral("数据库版本：");
/// %1 the database version (row 1 `丁` of `xinxi`).
inline const QString versionLine = QStringLiteral("提示：本程序需要7.1版本的数据库，当前数据库版本 %1！");
/// %1 the text typed into the period box.
inline const QString periodsNotANumber =
    QStringLiteral("“%1”不是有效的每天节数，请填写1到255之间的整数。每天节数没有修改。");
/// Help box of the frame "重新设置" and of "课表清空".
inline const QString resetHelp = QStringLiteral(
    "若是第一次输入所有信息，首先进入\"年级\"表（至少要填好年级和班数，因为系统在\"全部清空\"后，年级\" "
    "表的年级和班数信息不会清空。）。之后单击\"重新设置\"，依次选\"课表清空\"、\"全部清空\"，后单击\"确定\"按钮。");
/// Help box of "有大课和合班课计划", before the flag changes.
inline const QString combinedPlanHelp = QStringLiteral(
    "可以安排合班和大课上课（即：两个班在一个教室上课和在一个教室上课时间是连续2节课）,可以是均匀的，也可以是不均匀的。");
inline const QString eveningMakeUpHelp =
    QStringLiteral("晚自习补课，之前备份data文件夹。选择每天节数为1-4节。");
/// Help box of "周六补课" and "周日补课".
inline const QString weekendMakeUpHelp = QStringLiteral(
    "周六周日补课之前备份data文件夹，然后就是在星期一，星期二补课，别的都用“班会”填充（选择一周5天，将星期三到星期五的"
    "所有课都用“班会”填充）别的一样，\"年级\"表要修改，还有就是在\"任课\"表中，将没有的任课计划删除。");
/// The question "确定" asks before "全部清空" ("no" by default).
inline const QString resetAllTitle = QStringLiteral("确认全部清空");
inline const QString resetAllQuestion = QStringLiteral(
    "“全部清空”将清空课表，并删除全部科目、各年级的每周课时、固定课和任课信息，只保留年级名称和班数。"
    "删除后不能恢复。\n确定要全部清空吗？");
/// `窗口` of the window's help lines in `xinxi`.
inline const QString informationHelpWindow = QStringLiteral("基本信息");
/// `Label4` to `Label8` of a new database.
inline const QStringList informationHelpLines = {
    QStringLiteral("1、先确定每周上课天数和每天节数，这是全校课表的框架。"),
    QStringLiteral("2、有连续两节的大课或两个班一起上的合班课时，勾选“有大课和合班课计划”。"),
    QStringLiteral("3、重新排课前，单击“重新设置”，勾选“课表清空”，再单击“确定”，课表即被清空。"),
    QStringLiteral("4、“全部清空”还会清除科目、任课和固定课，只保留年级和班数，请谨慎使用。"),
    QStringLiteral("5、勾选“帮助提示”后，各个窗口会弹出操作说明，熟悉后可以取消。"),
};

// ---- "固定课" (TOldForm)

inline const QString fixedLessonsCaption = QStringLiteral("固定课");
inline const QString fixedLessonsHelpWindow = QStringLiteral("固定课");
/// `Label1` to `Label3` of a new database.
inline const QStringList fixedLessonsHelpLines = {
    QStringLiteral("1、固定课是全校同一时间上的课，例如每周五第7节的班会。"),
    QStringLiteral("2、选择星期、课节和固定课，或者直接在表格中填写。"),
    QStringLiteral("3、填好后选择年级和班（整个学校选“全校”），单击“确定”导入到课表中。"),
};

// ---- "年级表" (TSubjectForm)

inline const QString gradesCaption = QStringLiteral("年级表");
inline const QString gradesHelpWindow = QStringLiteral("年级");
/// `Label15` to `Label20` of a new database.
inline const QStringList gradesHelpLines = {
    QStringLiteral("1、每行一个年级：填年级名称（最多3个汉字）和班数，低年级在前。"),
    QStringLiteral("2、“周”开头的各列是对应科目每周的上课要求，最多4位数字。"),
    QStringLiteral("3、从右到左依次是普通课、合班课、大课、单课的节数，例如1021表示单课1节、合班课2节、普通课1节。"),
    QStringLiteral("4、同一科目的普通课、大课、合班课加起来不能多于每周上课天数。"),
    QStringLiteral("5、也可以在下面选择年级和科目，填好各类课的节数后单击“修改保存”。"),
    QStringLiteral("6、填好后单击“整  理”检查；“一周总课时”是该年级每周的总节数。"),
};

// ---- "科目" (TLimitForm)

inline const QString subjectsCaption = QStringLiteral("科目");
inline const QString subjectsCheckButton = QStringLiteral("检  查");
inline const QString subjectsActivationHelp = QStringLiteral(
    "学校开设的科目（例如：语文、数学）输入在表中；科目上限、科目下限表示每天排课的范围。（例如：科目上限=2、"
    "科目下限=6表示第2节、3、4、5、6节都有可能排课；或者说：这一时间段这门科目上课比较好。）填好之后，单击\"检查\"按钮。");
inline const QString subjectsCheckHelp = QStringLiteral(
    "检查\"科目上限\"，\"科目下限\"的数据是否满足基本要求。如果不满足基本要求的，必须修改，直到满足基本要求。才可以填\"年级\"表。");
inline const QString subjectsClosingHelp =
    QStringLiteral("填好之后，并且检查后无基本错误，才可以填\"年级\"表。");
// Error boxes of the check, in the order of its tests; %1 the subject.
/// Either bound below 1 (both tests say "课节上限").
inline const QString bandBelowMinimum = QStringLiteral("严重错误:‘%1’科目的‘课节上限’小于‘最小值’");
inline const QString bandLastAbovePeriods = QStringLiteral("严重错误:‘%1’科目的‘课节下限’大于‘每天课节数’");
inline const QString bandFirstAbovePeriods = QStringLiteral("严重错误:‘%1’科目的‘课节上限’大于‘每天课节数’");
inline const QString bandFirstAboveLast = QStringLiteral("严重错误:‘%1’科目的‘课节上限’大于‘课节下限’");
inline const QString subjectsHelpWindow = QStringLiteral("科目");
/// `Label1` to `Label4` of a new database.
inline const QStringList subjectsHelpLines = {
    QStringLiteral("1、每行一个科目，科目名称用两个汉字，例如：语文、数学、体育。"),
    QStringLiteral("2、“课节上限”是这门课每天最早可以排的节次，“课节下限”是最晚可以排的节次。"),
    QStringLiteral("3、例如上限2、下限6，表示这门课只排在每天的第2节到第6节。"),
    QStringLiteral("4、填好后单击“检  查”，没有错误提示才能去填“年级”表。"),
};

// ---- "场地限制" (THomeForm)

inline const QString venueLimitsCaption = QStringLiteral("场地限制");
/// The window's "检 查" has nothing to check: every entry happens in the grid.
inline const QString venueLimitsCheckButton = QStringLiteral("检 查");
inline const QString venueLimitsActivationHelp = QStringLiteral(
    "\"场地限制\"表：中的科目必须是\"科目\"表中出现过的。记录有些科目对场地的特殊要求，\"最大数\"列表示能容纳的最大班级数，"
    "一定要填。\"集中程度\"表示有些课（例如：体育）完全依赖场地，有些（例如：物理、化学等）不完全，可以填，也可以不填。");
inline const QString venueLimitsExampleHelp =
    QStringLiteral("例如：体育   最大数：3， 表示体育课同时最多能容纳3个班级上课。");
inline const QString venueLimitsClosingHelp = QStringLiteral("填好之后就基本好了，就可以排课了！");
inline const QString venueLimitsHelpWindow = QStringLiteral("场地限制");
/// `Label1` to `Label4` of a new database.
inline const QStringList venueLimitsHelpLines = {
    QStringLiteral("1、每行一个受场地限制的科目，科目必须是“科目”表中已有的。"),
    QStringLiteral("2、“最大数”是场地同一节课最多能容纳的班级数，一定要填。"),
    QStringLiteral("3、例如：体育  最大数3，表示同一节课最多3个班上体育。"),
    QStringLiteral("4、排课后单击主窗口的“场地调课”，按这里的限制调整冲突。"),
};

// ---- "任课信息" (TEditTeacherForm)

inline const QString assignmentsCaption = QStringLiteral("任课信息");
inline const QString assignmentsHelpWindow = QStringLiteral("任课");
/// Four lines for each of the window's five tabs, in tab order, of a new
/// database.
inline const QStringList assignmentsHelpLines = {
    QStringLiteral("1、单击“刷新”列出全部任课计划，单击其中一行可以修改。"),
    QStringLiteral("2、每行是一位老师在一个班教一门科目，“每周信息”的写法和“年级”表相同。"),
    QStringLiteral("3、合班课要填“合作老师”和“合作班”，即和本班一起上课的老师和班级。"),
    QStringLiteral("4、选“添加”增加一行；选“查询”可以按科目、年级、班或姓名查找。"),
    QStringLiteral("1、“计划生成”根据“年级”表生成全校的任课计划，只差老师姓名。"),
    QStringLiteral("2、“检  查”找出少安排或多安排了老师的年级和科目。"),
    QStringLiteral("3、“整  理”把没有姓名的记录整理为空记录；“班级生成”给全校的班级统一编号。"),
    QStringLiteral("4、“信息生成”根据“年级”表自动填写每条任课计划的“每周信息”。"),
    QStringLiteral("1、依次为每条任课计划填上老师姓名，姓名最多三个汉字。"),
    QStringLiteral("2、“半自动编辑”单击姓名按钮填入当前行；“全自动编辑”填入后自动转到下一行。"),
    QStringLiteral("3、姓名按钮是这门科目已有的老师，新老师可以在“姓名”框中输入。"),
    QStringLiteral("4、选中“从任课计划到教师姓名”再单击“确  定”，把计划中的老师整理到教师名单。"),
    QStringLiteral("1、可以从EXCEL表格采集科目、年级、每周课时、任课信息和教师姓名。"),
    QStringLiteral("2、表格第一行从第3列起是科目名称，第一列是年级，用“结束”表示列表结束。"),
    QStringLiteral("3、每周课时取工作簿的第二个工作表，年级和科目的顺序要和系统中的一致。"),
    QStringLiteral("4、教师姓名表格第一列是姓名，第二列是科目；采集之后请查看是否正确。"),
    QStringLiteral("1、细规则记录老师的特殊要求，例如某位老师某天某节不能上课。"),
    QStringLiteral("2、选“添加”后单击“确定”找出空行，再选“修改”把规则填进去。"),
    QStringLiteral("3、单击“刷新”列出全部规则，选中后可以“删除”。"),
    QStringLiteral("4、细规则只作记录，自动排课不使用它们，需要时排课后手工调整。"),
};

// ---- "任课信息": the window, "编辑任课计划", "检查和完成" and "细规则"


// ---- "任课信息": "编辑计划姓名" (teacher names)


// ---- "任课信息": "采集信息" (imports)

/// The words a workbook's lists are laid out with: "结束" ends a list,
/// "年级" and "班级" are headings that are no subject or grade.
inline const QString importEndMarker = QStringLiteral("结束");
inline const QString importGradeHeading = QStringLiteral("年级");
inline const QString importClassHeading = QStringLiteral("班级");
/// The imports by name: the titles of their dialogs.
inline const QString importNamesTitle = QStringLiteral("采集教师姓名");
inline const QString importSubjectsTitle = QStringLiteral("采集科目");
inline const QString importGradesTitle = QStringLiteral("采集年级");
inline const QString importHoursTitle = QStringLiteral("采每周课时");
inline const QString importAssignmentsTitle = QStringLiteral("采集任课信息");
/// The open-file dialog: its filter, and its caption; %1 the import's title.
inline const QString importFileFilter = QStringLiteral("表格 (*.xlsx *.xls *.csv)");
inline const QString importDialogCaption = QStringLiteral("%1：选择表格");
/// The title of the box that reports a finished import.
inline const QString importDoneTitle = QStringLiteral("提示");
/// The progress dialog of a long import; %1 the import's title.
inline const QString importProgressText = QStringLiteral("正在%1……");

// What an import did. %1 the rows written; %2 (where used) see each text.
inline const QString importedSubjects = QStringLiteral("采集科目完成：写入了%1个科目。请到“科目”表填写各科目的课节上限和课节下限。");
/// %2 the classes of the grades written.
inline const QString importedGrades = QStringLiteral("采集年级完成：写入了%1个年级，共%2个班。");
/// %1 the grade rows given codes, %2 the codes stored.
inline const QString importedHours = QStringLiteral("采每周课时完成：%1个年级写入了%2个每周课时。");
inline const QString importedAssignments = QStringLiteral("采集任课信息完成：写入了%1条任课计划。");
/// %1 the names added, %2 the names the sheet holds.
inline const QString importedNames = QStringLiteral("采集教师姓名完成：表格中有%2个姓名，新增了%1个。");

// Why an import was refused; nothing was written. %1 the file.
inline const QString importFileMissing = QStringLiteral("找不到文件“%1”。");
/// %2 the system's reason.
inline const QString importFileNotOpened = QStringLiteral("无法打开文件“%1”，请检查是否有读取它的权限。（%2）");
/// %2 the reader's reason.
inline const QString importNotWorkbook = QStringLiteral("无法读取文件“%1”：它不是.xlsx、.xls或.csv表格，或者已经损坏。（%2）");
/// %2 the worksheet's number, %3 its name, %4 the reader's reason.
inline const QString importSheetDamaged = QStringLiteral("无法读取文件“%1”的第%2个工作表“%3”，它已经损坏。（%4）");
/// %2 the worksheets the file has.
inline const QString importNoSecondSheet = QStringLiteral("文件“%1”只有%2个工作表：每周课时要放在第2个工作表中。");
/// Nothing more precise is known; %1 the detail.
inline const QString importUnexpected = QStringLiteral("%1（%2）");

// A place in a sheet: %1 the worksheet's name, %2 the row, %3 the column,
// %4 the cell's name ("B3").
inline const QString importCellPlace = QStringLiteral("工作表“%1”第%2行第%3列（%4）");
// The layout's faults. %1 the worksheet's name unless said otherwise.
inline const QString importNoSubjects = QStringLiteral("工作表“%1”中没有找到科目：科目名称从第1行第3列（C1）起向右填写，最后一格填“结束”。");
/// %2 the subjects found, %3 the most the grades table holds.
inline const QString importTooManySubjects = QStringLiteral("工作表“%1”第1行有%2个科目，“年级”表最多只能容纳%3个科目。");
inline const QString importNoGrades = QStringLiteral("工作表“%1”中没有找到年级：年级名称从第1列第2行（A2）起向下填写，年级名称下面每空一格表示这个年级多一个班，最后一格填“结束”。");
inline const QString importGradesNoEnd = QStringLiteral("工作表“%1”第1列的年级没有以“结束”结尾：最后一个年级有几个班要数到“结束”为止，请在最后一个班的下一行第1列填写“结束”。");
/// %2 the grade, %3 its classes.
inline const QString importGradeTooLarge = QStringLiteral("工作表“%1”中的年级“%2”有%3个班，一个年级最多255个班。");
/// %1 the classes of the whole school after the import.
inline const QString importSchoolTooLarge = QStringLiteral("采集之后全校共有%1个班，最多只能有255个班。");
inline const QString importNoHours = QStringLiteral("工作表“%1”中没有找到每周课时：第1行从第3列（C1）起是科目，第1列从第2行（A2）起是年级，交叉的格子里是每周课时。");
/// %2 the grade rows of the sheet, %3 the rows of the grades table.
inline const QString importTooManyGradeRows = QStringLiteral("工作表“%1”有%2个年级，而“年级”表只有%3行：每周课时按顺序写入“年级”表的各行，请先采集年级。");
/// %1 the place, %2 the cell's text.
inline const QString importCodeOutOfRange = QStringLiteral("%1：每周课时“%2”不对，应该是0到9999之间的整数（最多4位）。");
inline const QString importNoAssignments = QStringLiteral("工作表“%1”中没有找到任课信息：第1行从第3列（C1）起是科目，第1列是年级，第2列是班级，科目下面填写任课老师的姓名。");
/// %1 the place, %2 the cell's text.
inline const QString importClassNotNumber = QStringLiteral("%1：班级“%2”不是整数，每行第2列要填写这个班在年级中的班号（1、2、3……）。");
inline const QString importClassOutOfRange = QStringLiteral("%1：班级“%2”不对，应该是1到255之间的整数。");
/// %1 the place, %2 the teacher.
inline const QString importTeacherWithoutGrade = QStringLiteral("%1：老师“%2”不属于任何年级，年级名称要写在每个年级第1班那一行的第1列。");
inline const QString importTeacherWithoutSubject = QStringLiteral("%1：老师“%2”所在的列在第1行没有科目名称。");
inline const QString importNoNames = QStringLiteral("工作表“%1”中没有找到教师姓名：从第2行起，第1列是姓名，第2列是对应的科目。");


} // namespace corvex::texts
