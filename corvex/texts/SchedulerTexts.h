#pragma once

// Texts are laid out by hand, each as a reader of the texts wants it.
// clang-format off

#include <QString>

// Every text the scheduling operations show the user, in one place: the
// message and help boxes of " 排  课", " 调  课", "场地调课" and "智能排课",
// the optimizer's explanations of a plan that cannot be met, and the lines
// of the command line's reports. Placeholders (%1, %2, ...) are filled with
// QString::arg where the text is used; tests compare against these texts.

namespace corvex::texts {

// ---- shared by the scheduling buttons

/// Title of the refusal shown when the timetable was not reset.
inline const QString refusedTitle = QStringLiteral("误操作提示");
inline const QString notReset = QStringLiteral("课表已经排好，用这种方法不能再排课，除非清空课表!");

// ---- " 排  课"

inline const QString scheduleRunsLongHelp = QStringLiteral(
    "请注意，因为排课需要时间长，大约需要2-10分钟，不要中途干扰它的运行，排完会出一个\"课表已经排完\"的"
    "提示对话框。中途可能会出现排错的提示对话框，注意记录，以备自动补排课和手工补排课时参考。");
inline const QString scheduleDoneTitle = QStringLiteral("自动排课结束");
inline const QString scheduleDone =
    QStringLiteral("排课结束！请检查课表，若有遗漏，请根据提示自动‘补排课’或者手工按格式插入");
inline const QString scheduleNextHelp =
    QStringLiteral("课表排好之后，可以调课（一般要调1-2次），也可以直接进入\"老师课表\"表。");
/// %1 row number, %2 subject, %3 teacher.
inline const QString cellNotEmpty = QStringLiteral("严重错误：课表中编号%1班级  %2课老师 %3 不空 ");

// ---- " 调  课"

/// %1 the number of clashes left.
inline const QString adjustClashesLeft = QStringLiteral("调课有冲突%1个");
inline const QString adjustDone = QStringLiteral("调课结束！请查看场地调课。");

// ---- "场地调课"

inline const QString venueLimitTitle = QStringLiteral("场地限制提示");
inline const QString venueLimitTooLarge =
    QStringLiteral("注意，“场地限制”表中，某一科目的最大数过大，可能超出实际意义");
/// %1 subject, %2 class number, %3 day name, %4 period.
inline const QString venueClash = QStringLiteral("%1 有冲突,第%2班 %3  的第%4节");

// ---- "智能排课"

inline const QString optimizeTitle = QStringLiteral("智能排课");
inline const QString optimizeHelp = QStringLiteral(
    "“智能排课”一次排好全部的课：没有老师冲突和场地冲突，每节课都在科目的课节上限和下限之间，大课连排"
    "两节，合班课两个班同时上。排完之后可以直接检查课表、生成老师课表。");
/// Followed by the first lines of the reasons.
inline const QString optimizeProblems =
    QStringLiteral("下面的原因使全部的课无法都排好，其余的课照常排：\n");
/// %1 the number of reasons, after the first twenty.
inline const QString optimizeProblemCount = QStringLiteral("……共%1条。");
inline const QString optimizeDoneTitle = QStringLiteral("智能排课结束");
/// %1 periods placed.
inline const QString optimizeAllPlaced =
    QStringLiteral("排课结束！全部%1节课都已排好，没有老师冲突和场地冲突。");
/// The plan has no lesson at all: nothing is searched and nothing changes.
inline const QString optimizeNothingToPlace = QStringLiteral(
    "没有要排的课：“任课”中还没有一节要上的课。请先在“年级”中填好各科每周的课时，"
    "在“任课”中给每个班的每门课填上任课老师，再来智能排课。课表没有改动。");
/// %1 periods placed, %2 lessons left out (the lines that follow), %3 their
/// periods, counted as the timetable check counts them: a double lesson
/// takes two, a combined lesson one in each class that plans it.
inline const QString optimizeSomeLeftOut = QStringLiteral(
    "排课结束！排好%1节课，没有老师冲突和场地冲突；下面%2项共%3节课没有排上，请手工安排：\n");
/// %1 the number of lessons left out, after the first twenty.
inline const QString optimizeLeftOutCount = QStringLiteral("……共%1项。");
/// What the timetable is like by the soft rules, after the result: %1
/// gaps per teacher a week, %2 the weight of a gap, %3 class holes, %4
/// their weight, %5 subjects again on a class's day, %6 their weight.
inline const QString optimizeShape = QStringLiteral(
    "\n排得怎样（括号里是这一项的权重）：老师一天中两节课之间的空节平均每人每周%1节（%2），"
    "班级一天中的空节共%3节（%4），同一科目一天上两次以上%5次（%6）");
/// Follows optimizeShape when 规则 has soft rows: %1 lesson periods at an
/// avoided time, %2 their weight.
inline const QString optimizeShapeAvoided = QStringLiteral("，在细规则（尽量）要避开的时间的课%1节（%2）");
/// Follows optimizeShape when a most a day is set: %1 the most, %2 lessons
/// beyond it, %3 their weight.
inline const QString optimizeShapeMost = QStringLiteral("，老师一天超过%1节的课%2节（%3）");
inline const QString optimizeShapeEnd = QStringLiteral("。权重可以用命令 weight-set 修改。");
/// Before the teachers whose days keep a free period.
inline const QString optimizeGapTeachers = QStringLiteral("\n还有空节的老师（空的是哪几节）：\n");
/// %1 the number of teachers, after the first twenty.
inline const QString optimizeGapTeacherCount = QStringLiteral("……共%1位老师。");
/// A teacher's free periods: %1 the name, %2 the days.
inline const QString gapTeacherLine = QStringLiteral("%1：%2");
/// One day of them: %1 the day, %2 the periods joined by "、".
inline const QString gapTeacherDay = QStringLiteral("%1第%2节");
/// Follows gapTeacherDay when the teacher has a fixed lesson that day.
inline const QString gapTeacherFixed = QStringLiteral("（这天有固定的课）");
inline const QString gapDaySeparator = QStringLiteral("，");
inline const QString gapPeriodSeparator = QStringLiteral("、");
/// %1 lessons kept.
inline const QString optimizeKept = QStringLiteral("原来没有冲突的课保留了%1节");
/// %1 lessons moved; follows optimizeKept.
inline const QString optimizeMoved = QStringLiteral("，为了排上其余的课移动了%1节");
inline const QString optimizeKeptEnd = QStringLiteral("。");
/// A lesson left out: %1 the assignment's label, %2 the kind of lesson.
inline const QString optimizeLeftOutLesson = QStringLiteral("%1 的一节%2");
/// A double lesson left out: %1 the assignment's label.
/// Follows the line of a lesson that was placed but that the timetable
/// check will not recognise (the subject or teacher name does not fit a cell).
inline const QString optimizeUnrecognised =
    QStringLiteral("（排进了课表，但名称放不进课表的格子，检查课表时认不出，不算已排）");
inline const QString optimizeLeftOutDouble = QStringLiteral("%1 的一节大课（连排两节）");
/// A combined lesson left out that both classes plan: %1 the assignment's
/// label, %2 the partner class.
inline const QString optimizeLeftOutCombined =
    QStringLiteral("%1 的一节合班课（和%2一起上，两个班各算一节）");

// Kinds of lesson.
inline const QString doubleLesson = QStringLiteral("大课");
inline const QString combinedLesson = QStringLiteral("合班课");
inline const QString singleLesson = QStringLiteral("单课");
inline const QString ordinaryLesson = QStringLiteral("普通课");

/// A class by grade: %1 grade name, %2 its number within the grade.
inline const QString gradeClass = QStringLiteral("%1%2班");
/// A class outside every grade: %1 its school-wide number.
inline const QString numberedClass = QStringLiteral("%1班");
/// An assignment: %1 class, %2 subject, %3 teacher.
inline const QString assignmentLabel = QStringLiteral("%1 %2（%3）");

// Why a plan cannot be met in full; %1 is the assignment's label unless
// said otherwise.
inline const QString planBandOutsideDay =
    QStringLiteral("%1：科目的课节上限、下限不在每天的课节之内，这门课排不进课表。");
inline const QString planBandTooNarrowForDouble =
    QStringLiteral("%1：课节上限和下限之间只有一节，排不下连续两节的大课。");
/// %2 ordinary, %3 double, %4 combined lessons, %5 days a week.
inline const QString planTooManyForDays =
    QStringLiteral("%1：%2节普通课、%3节大课和%4节合班课要排在不同的日子，但每周只有%5天。");
/// %2 single lessons, %3 days a week.
inline const QString planTooManySingles =
    QStringLiteral("%1：%2节单课要排在不同的日子，但每周只有%3天。");
/// %2 the day.
inline const QString planFixedDayMissing = QStringLiteral("%1：指定的星期%2不是上课的日子。");
inline const QString planTeacherNameTooLong =
    QStringLiteral("%1：老师姓名超过三个汉字，检查课表时认不出这位老师。");
/// %2 the subject's name.
inline const QString planSubjectNameNotTwo = QStringLiteral(
    "%1：科目名称“%2”不是两个汉字，而课表的格子里科目占两个汉字的位置，检查课表时认不出这门课。");
/// %2 the partner class.
inline const QString planPartnerNotAClass =
    QStringLiteral("%1：有合班课，但合作班级%2不是本校的另一个班。");
inline const QString planUnknownSubject = QStringLiteral("%1：科目不在“科目”表中，这条任课不排。");
/// %2 the class number.
inline const QString planUnknownClass =
    QStringLiteral("%1：班级编号%2不在全校的班级之中，这条任课不排。");
inline const QString planDuplicateAssignment =
    QStringLiteral("%1：任课表中有两条相同的任课，检查课表时会报告多排。");
/// %2 combined lessons planned, %3 of them with the partner's assignment.
inline const QString planCombinedWithoutPartner =
    QStringLiteral("%1：计划有%2节合班课，但只有%3节由合作班级的任课和本班一起上。");
/// %1 class, %2 lessons a week, %3 free periods.
inline const QString planClassOverfull = QStringLiteral("%1每周要上%2节课，但只有%3个空课节。");
/// %1 class, %2 and %3 the band, %4 lessons, %5 free periods in it.
inline const QString planBandOverfull =
    QStringLiteral("%1在第%2节到第%3节之间要上%4节课，但这段时间只有%5个空课节。");
/// %1 teacher, %2 lessons a week, %3 periods a week.
inline const QString planTeacherOverloaded = QStringLiteral("%1老师每周要上%2节课，但一周只有%3节。");
/// %1 subject, %2 lessons a week, %3 classes a venue holds.
inline const QString planVenueTooSmall =
    QStringLiteral("%1每周有%2节课，但场地每节最多容纳%3个班，排不下。");

// ---- reports of the command line ("outcome", "timetable")

inline const QString qualityTitle = QStringLiteral("排课结果");
/// %1 planned, %2 placed, %3 missing, %4 surplus periods.
inline const QString qualityPeriods = QStringLiteral("  课时：计划%1节，已排%2节，缺%3节，多%4节");
inline const QString qualityTeacherClashes = QStringLiteral("  老师冲突：%1处");
inline const QString qualityVenueClashes = QStringLiteral("  场地冲突：%1处");
inline const QString qualityOutsideBand = QStringLiteral("  超出课节上下限的课：%1节");
/// %1 gaps in all, %2 teachers, %3 gaps per teacher a week.
inline const QString qualityTeacherGaps =
    QStringLiteral("  老师一天中两节课之间的空节：共%1节，%2位老师平均每周%3节");
inline const QString qualityClassHoles = QStringLiteral("  班级一天中两节课之间的空节：%1节");
inline const QString qualitySubjectRepeats =
    QStringLiteral("  同一天又上一次的科目（连排的大课算一次）：%1处");
/// %1 class number, %2 its name.
inline const QString timetableClassHeading = QStringLiteral("%1班级（%2）");
inline const QString classOutsideGrades = QStringLiteral("未编入年级");
inline const QString periodColumn = QStringLiteral("课节");

// ---- the time rules of 规则

/// %1 the row's place in 编号 order, %2 its 编号.
inline const QString timeRuleName = QStringLiteral("细规则第%1行（编号%2）");
/// %1 the rule, %2 what is stored, %3 the last day.
inline const QString timeRuleBadDays = QStringLiteral(
    "%1：时间（天）“%2”读不出来，应是1到%3之间的一天、一个范围（如1-5）或一个列表（如1,3,5）。这条规则不用。");
/// %1 the rule, %2 what is stored, %3 the last period.
inline const QString timeRuleBadPeriods = QStringLiteral(
    "%1：时间（节）“%2”读不出来，应是1到%3之间的一节、一个范围（如1-4）或一个列表（如1,3,5）。这条规则不用。");
/// %1 the rule, %2 what is stored.
inline const QString timeRuleBadClassInGrade =
    QStringLiteral("%1：班“%2”不是正整数。这条规则不用。");
/// %1 the rule, %2 what is stored, %3 classes in the school.
inline const QString timeRuleBadSchoolClass =
    QStringLiteral("%1：班级“%2”不是1到%3之间的班级编号。这条规则不用。");
inline const QString timeRuleGroupWithoutSubject =
    QStringLiteral("%1：姓名是“全组”时要填科目。这条规则不用。");
/// %1 the rule.
inline const QString timeRuleMatchesNothing =
    QStringLiteral("%1：没有一节课符合这条规则的姓名、科目和班级。");
/// %1 class, %2 day, %3 period, %4 the cell, %5 the rule.
inline const QString timeRuleBrokenLesson = QStringLiteral("%1 %2第%3节 %4：%5");
/// Heading of what does not stop a lesson but should be looked at (names,
/// duplicates, time rules not used).
inline const QString optimizeWarnings =
    QStringLiteral("请留意下面几点（它们不妨碍排课）：\n");
/// %1 the assignment: hard time rules leave none of its lessons a place.
inline const QString planTimeRulesLeaveNoPlace =
    QStringLiteral("%1：细规则（硬性）和课节上限、下限使这门课没有一个能排的时间。");
/// %1 the assignment, %2 lessons, %3 places its time rules leave open.
inline const QString planTimeRulesLeaveTooFew =
    QStringLiteral("%1：每周%2节课，但细规则（硬性）和课节上限、下限只留下%3个能排的时间。");
/// %1 teacher, %2 lessons a week, %3 periods the teacher's hard rules leave.
/// %1 teacher, %2 lessons held to periods %3 to %4 by their bands, %5 the
/// periods of the week there that the teacher's fixed lessons leave.
inline const QString planTeacherBandOverfull = QStringLiteral(
    "%1老师有%2节课只能排在第%3至%4节（课节上限、下限），但一周这几节只有%5个课节。");
/// %1 teacher, %2 lessons a week, %3 the periods their bands, fixed days
/// and the hard time rules about them leave, the teacher's fixed lessons
/// taken off.
inline const QString planTeacherTimesOverfull = QStringLiteral(
    "%1老师每周要上%2节课，但课节上限、下限和细规则（硬性）只给这些课留下%3个课节。");
inline const QString planTeacherRulesOverloaded =
    QStringLiteral("%1老师每周有%2节课，但细规则（硬性）只留给这位老师%3个课节。");
/// outcome: %1 hard rows, %2 lessons breaking them.
inline const QString qualityHardTimeRules =
    QStringLiteral("  细规则（硬性）%1条：违反的课%2节");
/// outcome: %1 soft rows, %2 kept, %3 broken, %4 lessons at avoided times.
inline const QString qualitySoftTimeRules =
    QStringLiteral("  细规则（尽量）%1条：遵守%2条，未遵守%3条（%4节课在要避开的时间）");

/// %1 the assignment, %2 the subject, %3 classes the venue holds a period.
inline const QString planCombinedVenueTooSmall = QStringLiteral(
    "%1：合班课要两个班同时上%2，但场地限制每节只容%3个班，合班课排不下。");
/// %1 the assignment.
inline const QString planDoubleWithoutRoom = QStringLiteral(
    "%1：课表中已有的课和活动使这个班在课节上限、下限之内没有连续两节空着，大课（连排两节）排不下。");

// ---- why a lesson is left out, after its line

/// %1 places of the week, %2 the kinds of blocks that follow.
inline const QString whyLeftOut = QStringLiteral("：%1个时间都不行（%2）");
inline const QString whySeparator = QStringLiteral("，");
inline const QString whyBand = QStringLiteral("不在课节上限、下限之内%1个");
inline const QString whyFixedDay = QStringLiteral("不是指定的日子%1个");
inline const QString whyTimeRule = QStringLiteral("细规则不许%1个");
inline const QString whyClassFull = QStringLiteral("班级这时已有课%1个");
inline const QString whyTeacherBusy = QStringLiteral("老师这时有别的课%1个");
inline const QString whyVenueFull = QStringLiteral("场地已满%1个");
inline const QString whyDayRule = QStringLiteral("这天已有这门课%1个");
inline const QString whyOther = QStringLiteral("会和别的课冲突%1个");
/// A lesson the plan itself rules out.
inline const QString whyImpossible = QStringLiteral("：原因见排课前列出的说明");
/// After the result: the search was cancelled, or its time was up.
inline const QString optimizeCancelledNote =
    QStringLiteral("\n（排课被取消，保留的是取消时找到的最好结果。）");
/// %1 the seconds the search had.
inline const QString optimizeTimedOutNote =
    QStringLiteral("\n（%1秒的时间用完了，保留的是找到的最好结果；多给些时间可能排得更好。）");

} // namespace corvex::texts
