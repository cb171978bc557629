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
inline const QString fixedLessonsActivationHelp = QStringLiteral(
    "填好之后，一定要\"导入课表\"，否则”课表“中没有“固定课”出现。如果有个别班级固定课和别的班级不同或者时间不同，"
    "可以在排课之前编辑‘固定课’，并且导入到\"课表\"中；也可以手工做进一步的修改，一定要删除个别班级原来的固定课，填入新的位置。");
inline const QString fixedLessonsClosingHelp = QStringLiteral(
    "\"导入课表\"后，且检查好\"课表\"中的‘固定课’之后，可以进入\"科目\"表；如果确信‘导入’非常成功，"
    "可以不检查\"课表\"中的‘固定课’，直接进入\"科目\"表");
/// The grade box's entry for every class of the school.
inline const QString fixedLessonsWholeSchool = QStringLiteral("全校");
/// The fixed activities the lesson box offers after its empty entry.
inline const QStringList fixedLessonsChoices = {
    QStringLiteral("班会"), QStringLiteral("卫生"), QStringLiteral("劳动")};
/// A lesson chosen before its day and period.
inline const QString fixedLessonsChooseSlot =
    QStringLiteral("请先选择“星期”和“课节”，再选择或填写固定课。固定课没有改动。");
/// %1 the day box's text.
inline const QString fixedLessonsNoSuchDay = QStringLiteral("“%1”不是星期一到星期六中的一天，固定课没有改动。");
/// %1 the period box's text, %2 the periods of a day.
inline const QString fixedLessonsNoSuchPeriod =
    QStringLiteral("“%1”不是有效的课节，课节是1到%2之间的整数。固定课没有改动。");
/// "确定" without a grade.
inline const QString fixedLessonsChooseGrade =
    QStringLiteral("请先选择要导入的年级（整个学校选“全校”）。课表没有改动。");
/// %1 the grade.
inline const QString fixedLessonsGradeMissing =
    QStringLiteral("“年级”表中没有年级“%1”的班级，课表没有改动。");
/// %1 the grade, %2 the class box's text.
inline const QString fixedLessonsClassMissing = QStringLiteral("年级“%1”没有第%2班，课表没有改动。");
/// `Label1` to `Label3` of a new database.
inline const QStringList fixedLessonsHelpLines = {
    QStringLiteral("1、固定课是全校同一时间上的课，例如每周五第7节的班会。"),
    QStringLiteral("2、选择星期、课节和固定课，或者直接在表格中填写。"),
    QStringLiteral("3、填好后选择年级和班（整个学校选“全校”），单击“确定”导入到课表中。"),
};

// ---- "年级表" (TSubjectForm)

inline const QString gradesCaption = QStringLiteral("年级表");
inline const QString gradesHelpWindow = QStringLiteral("年级");
inline const QString gradesTidyButton = QStringLiteral("整  理");
/// Titles of the grid: "周" + the subject's name, and the two columns after the subjects.
inline const QString gradesSubjectTitle = QStringLiteral("周%1");
inline const QString gradesNoteTitle = QStringLiteral("注意");
inline const QString gradesTotalTitle = QStringLiteral("一周总课时");
/// Help boxes 1 to 7, each time the window becomes active.
inline const QStringList gradesActivationHelp = {
    QStringLiteral("填\"年级\"表之前一定要先填\"科目\"表。\"年级\"表填好之后，一般不要动\"科目\"表，特别是科目；"
                   "可以修改科目上限和科目下限，如果一定要修改科目，在修改后，一定要到\"年级\"表作相应的修改。"),
    QStringLiteral("一般来说：\"年级\"表的\"年级\"，\"班数\"信息应该在填所有表的信息之前填好，这时就只需填各年级各科目的"
                   "每周上课节数及上课要求。"),
    QStringLiteral("1、\"年级\"表示有哪些年级，同一个年级若有排课要求不同的，要分成不同年级，年级格里只能填3个汉字（例如："
                   "高二重点班要填\"高二重\"；高二文科要填\"高二文\"；高二理科要填\"高二理\"）。"),
    QStringLiteral("2、这里的年级和学校的年级稍有不同 ，这里的年级表示每周上课情况相同或类似的一类。同时要照顾学校中的年级。"
                   "例如：高二重点班、高二理科、高二文科，原来是一个年级，但\"科目\"表中是三个不同的年级。"),
    QStringLiteral("3、\"年级\"要有顺序：首先是低年级，要和学校常规一致，不要：初一、初二、高一、初三。"),
    QStringLiteral("4、\"班数\"表示这个年级有多少个班，（例如：高二重有1个；高二文有3个；高二理有4个）。"),
    QStringLiteral("5、填的每周科目信息就是对应科目一周上课的总节数及要求信息。最多4位，可以是0，1位，2位，也可以是3位数字。"
                   "从右到左，依次是普通课、合班课、大课、单课。"),
};
inline const QString gradesClosingHelp =
    QStringLiteral("填好\"年级\"表且基本无错误，到\"任课\"表填各个班级的任课基本情况。");
/// Error box of a grade blanked on becoming active; %1 the grade.
inline const QString gradeBlanked = QStringLiteral(
    "注意%1年级输入的每周信息可能有点问题，或者就没有这个年级，建议将该年级输入为空格，系统已经将该年级输入为空格。"
    "如果您确认有这个年级，请您输入该年级的‘名称’、‘班数’和各科目每周信息");
/// `Label1` before the classes are counted.
inline const QString gradesClassTotalLabel = QStringLiteral("全校班级总数是");
/// `Label1` after the classes are counted on becoming active; %1 the classes.
inline const QString gradesClassTotal = QStringLiteral("全校班级总数是%1个班！");
/// `Label1` after the classes are counted on a click into the window; %1 the classes.
inline const QString gradesClassTotalRecount = QStringLiteral("全校班级总数是%1个班");
/// `Label1` when the classes add up to more than a class number can be
/// (nothing is stored); %1 the classes.
inline const QString gradesClassTotalOutOfRange =
    QStringLiteral("全校班级总数是%1个班，不在0到255之间，请修改\"班数\"！全校班级总数没有保存。");
/// The kinds of lesson in the order of the count boxes.
inline const QStringList lessonKindNames = {
    QStringLiteral("单课"), QStringLiteral("大课"), QStringLiteral("合班课"), QStringLiteral("普通课")};
// `Label1`: what each kind of lesson is, shown when its count changes.
inline const QString singleLessonExplained = QStringLiteral("单课就是可以自由安排的任课！");
inline const QString doubleLessonExplained = QStringLiteral("大课就是连续2节的任课！");
inline const QString combinedLessonExplained = QStringLiteral("合班课就是2个班级在同一个教学场地同时上的任课！");
inline const QString ordinaryLessonExplained =
    QStringLiteral("普通课和单课非常相似，只是普通课和大课、合班课不能同一天安排！");
/// `Label1` when a subject is chosen before a grade.
inline const QString gradesChooseGradeFirst = QStringLiteral("选择科目信息时，要先选择年级信息！");
/// `Label1` once a subject is chosen; %1 the subject, %2 the grade.
inline const QString gradesCodeShown = QStringLiteral("每周%1表示 %2 年级对应科目每周课时安排情况。");
/// `Label1` when saving without a grade or a subject.
inline const QString gradesSaveNeedsNames = QStringLiteral("保存时年级和科目信息不能为空！");
/// `Label1` for a grade that is not in the grades table; %1 the grade.
inline const QString gradesUnknownGrade =
    QStringLiteral("“年级”表中没有年级“%1”，请从列表中选择年级！");
/// `Label1` for a subject that is not in the subjects table; %1 the subject.
inline const QString gradesUnknownSubject =
    QStringLiteral("“科目”表中没有科目“%1”，请从列表中选择科目！");
/// `Label1` for a subject without a column of its own in the grades table;
/// %1 the subject, %2 its number, %3 the number of subject columns.
inline const QString gradesNoColumnForSubject =
    QStringLiteral("“%1”是第%2个科目，\"年级\"表只有%3个科目列，不能保存！");
/// `Label1` for a count box that is not a digit; %1 the kind (单课, 大课, 合班课, 普通课), %2 its text.
inline const QString gradesCountNotADigit =
    QStringLiteral("%1的节数“%2”不对，每类课的节数是0到9之间的整数！");
/// `Label1` for a code that cannot be stored; %1 the code as shown.
inline const QString gradesCodeNotStorable =
    QStringLiteral("每周信息“%1”不对，最多4位数字，请修改各类课的节数！没有保存。");
// Error boxes of "整  理"; %1 the grade, %2 the subject's number.
/// A code of more than four digits.
inline const QString gradesCodeTooLong = QStringLiteral(
    "注意:“%1”年级的“每周%2”信息长度大于4，输入的每周信息可能有点问题，请修改或查看操作说明!");
/// A negative code; %3 the code.
inline const QString gradesCodeNegative = QStringLiteral(
    "注意:“%1”年级的“每周%2”信息  %3  是负数，输入的每周信息可能有点问题，请修改或查看操作说明!");
/// Ordinary, double and combined-class lessons on more days than the week
/// has; %3 the code as read, %4 the suggested code.
inline const QString gradesCodeSuggestion = QStringLiteral(
    "注意:“%1”年级输入的每周信息可能有点问题，建议将该年级的“每周%2”信息  %3 输入为  %4  !");
/// The same when no code of at most four digits can hold the lessons (more
/// than nine single lessons would be needed); %3 the code, %4 the days of the week.
inline const QString gradesCodeTooMany = QStringLiteral(
    "注意:“%1”年级输入的每周信息可能有点问题，“每周%2”信息  %3  在每周%4天中安排不下，请减少该科目的课时!");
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

/// The closing help box of the window.
inline const QString assignmentsClosingHelp =
    QStringLiteral("填好之后，如果有某些科目有场地限制的要求，请进入\"场地限制\"表。");

// "编辑任课计划" (and the list of "细规则": the same two boxes)
/// Help box of a click on an empty list, shown whether help is on or not.
inline const QString pickAfterRefresh = QStringLiteral("请单击‘刷新’按钮后再选记录");
/// Help box of "确定" with an empty weekly code, shown whether help is on or not.
inline const QString planCodeEmpty = QStringLiteral("每周信息不能为空");
/// %1 the teacher's name.
inline const QString planAddFailed = QStringLiteral("增加<%1>失败");
inline const QString planNameInvalid = QStringLiteral("老师姓名不正确");
/// %1 the teacher's name.
inline const QString planModifyFailed = QStringLiteral("修改<%1>失败");
/// %1 the row's 编号 (also for a rule).
inline const QString rowDeleteFailed = QStringLiteral("删除<%1>出错");
/// Filling a list ("刷新", "查询") failed (also for the rules).
inline const QString listRefreshFailed = QStringLiteral("刷新出错");
inline const QString planQueryFailed = QStringLiteral("查询出错");
// Why an add or a modify failed, on the line after "增加<…>失败" or
// "修改<…>失败"; %1 what was typed.
/// %2 the grade's 班数.
inline const QString planClassOutOfRange = QStringLiteral("“班”填得不对：%1。这个年级的班要填1到%2之间的整数。");
inline const QString planClassNotNumber = QStringLiteral("“班”填得不对：%1。请填一个正整数。");
/// %2 the grade's 班数.
inline const QString planPartnerOutOfRange = QStringLiteral("“合作班”填得不对：%1。要填0（没有合作班）到%2之间的整数。");
inline const QString planPartnerNotNumber = QStringLiteral("“合作班”填得不对：%1。请填0（没有合作班）或一个正整数。");
inline const QString planCodeNotNumber =
    QStringLiteral("“每周信息”填得不对：%1。请填最多5位的数字，写法和“年级”表相同。");
inline const QString planKeyMissing = QStringLiteral("请先在列表中单击要修改的记录。");
/// %1 the 编号 in the key box.
inline const QString planKeyNotFound = QStringLiteral("任课计划中没有编号为%1的记录，什么也没有修改。");

// "检查和完成"
/// Help box of "计划生成": always when generation was not asked for in
/// "信息表", otherwise while help is on.
inline const QString planGenerateHelp = QStringLiteral(
    "根据\"年级\"表中各年级科目自动生成计划，这个任课计划是完整的，是按照年级、科目、班级归类的，只有教师姓名没有，"
    "根据学校教务的安排将教师姓名填入即可。");
inline const QString planCheckHelp = QStringLiteral(
    "①\"年级\"表中有计划而在\"任课\"表中没有安排老师；②\"任课\"表中有两个以上老师上一个班的相同科目的课。");
inline const QString planCompactHelp = QStringLiteral(
    "a、\"整理\"按钮：将没有姓名而有别的信息的记录，整理为空记录。如果您要删除一条记录，只需删除姓名，最后单击\"整理\"按钮即可。");
inline const QString planCodesHelp = QStringLiteral(
    "b、根据\"年级\"表中各年级科目的每周上课节数及具体要求。自动生成\"每周信息\"。您也可以作进一步的修改 。"
    "如果个别老师排课要求和该年级的对应科目信息不同，可以进一步修改。");
inline const QString planCodesWarningHelp = QStringLiteral(
    "但一定要注意不能有错误，就是基本错误，就是在\"任课\"表中的\"整理\"按钮检查的错误。同时最好总课时不要增加。"
    "若要增加，对应班级的固定课或别的课每周节数就要减少。");
inline const QString planNumberHelp = QStringLiteral("c、\"班级生成\"按钮：根据整体学校计划，将各个班编号。");
// Error boxes of "检  查"; %1 the grade, %2 the subject.
inline const QString planTooManyTeachers =
    QStringLiteral("严重错误：‘任课表’中 %1（年级） %2  （科目）计划任课老师多安排");
inline const QString planTooFewTeachers =
    QStringLiteral("严重错误：‘任课表’中 %1（年级） %2  （科目）计划任课老师少安排");

// "细规则"
/// The column "规则" of the list: the rule is binding, or only a wish.
inline const QString ruleBinding = QStringLiteral("是");
inline const QString ruleWish = QStringLiteral("否");
// Input the rule cannot take; nothing is stored. %1 what was typed.
/// %2 the days per week.
inline const QString ruleDaysInvalid = QStringLiteral(
    "“天”填得不对：%1。请填1到%2之间的数：一天（3）、一个范围（1-5）或用逗号分开的几天（1,3,5）；不填表示每天。");
/// %2 the periods per day.
inline const QString rulePeriodsInvalid = QStringLiteral(
    "“节”填得不对：%1。请填1到%2之间的数：一节（3）、一个范围（1-4）或用逗号分开的几节（1,3,5）；不填表示每节。");
inline const QString ruleClassInvalid = QStringLiteral("“班”填得不对：%1。请填一个正整数；不填表示每个班。");
/// %2 the number of classes of the school.
inline const QString ruleSchoolClassInvalid =
    QStringLiteral("“班级”填得不对：%1。请填1到%2之间的整数（全校班级的编号）；不填表示每个班级。");
/// While the school has no classes yet.
inline const QString ruleSchoolClassNotNumber =
    QStringLiteral("“班级”填得不对：%1。请填一个正整数（全校班级的编号）；不填表示每个班级。");
inline const QString ruleKeyInvalid = QStringLiteral("“编号”填得不对：%1。请先单击列表中要修改的规则。");
/// %1 the 编号.
inline const QString ruleKeyNotFound = QStringLiteral("没有编号为%1的规则，什么也没有修改。");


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
