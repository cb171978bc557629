/*
 * Runs the optimizing search over the class timetable for one session. It refuses to start on a
 * timetable that was not reset, unless placed lessons are to be kept. It loads the stored tables
 * and time rules, builds the plan and model, reports warnings and problems, then searches, writes
 * the result back and saves it. It ends with one message giving the placed periods, the lessons
 * left out with their reasons, and a note on the timetable's shape under the soft-rule weights.
 */
#include "Optimizer.h"

#include "Optimizer_p.h"
#include "texts/SchedulerTexts.h"

#include "SchedulingOperations.h"
#include "TimeRules.h"
#include "TimetableData.h"

#include "common/Prompter.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "store/SoftRuleWeights.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;
using namespace optimizer;

namespace {

/// What the timetable is like by the soft rules, with their weights, and
/// the teachers whose days keep a free period.
QString shapeNote(const OptimizeResult& result, const SoftRuleWeights& weights,
                  const TimeRules& rules)
{
    // The average of teacher gaps per teacher is shown with two decimals, or 0 when there are no
    // teachers: 7 gaps over 4 teachers shows 1.75.
    QString note =
        texts::optimizeShape
            .arg(QString::number(
                result.teachers > 0 ? double(result.teacherGaps) / result.teachers : 0.0, 'f', 2))
            .arg(weights.teacherGap)
            .arg(result.classHoles)
            .arg(weights.classHole)
            .arg(result.sameDayRepeats)
            .arg(weights.sameDay);
    // The avoided-time part appears only when at least one time rule is soft.
    if (std::any_of(rules.rules().begin(), rules.rules().end(),
                    [](const TimeRules::Rule& r) { return !r.hard; }))
        note += texts::optimizeShapeAvoided.arg(result.avoidedTimes).arg(weights.avoidedTime);
    // The per-day cap part appears only when a cap above 0 is set.
    if (weights.teacherMostPerDay > 0)
        note += texts::optimizeShapeMost.arg(weights.teacherMostPerDay)
                    .arg(result.overMostPerDay)
                    .arg(weights.overMost);
    note += texts::optimizeShapeEnd;
    if (!result.gapTeachers.isEmpty())
        note += texts::optimizeGapTeachers +
                firstLines(result.gapTeachers, texts::optimizeGapTeacherCount);
    return note;
}

} // namespace

OptimizeResult optimize(Session& session, const OptimizeOptions& options)
{
    Database& db = session.db();
    GlobalParams& params = session.params();
    Prompter& prompter = session.prompter();
    OptimizeResult result;

    // The reset flag is reloaded from the stored setting on every call, overwriting the value held
    // in params.
    params.TimetableReset =
        static_cast<quint8>(variantInteger(readSetting(db, Setting::TimetableReset)));
    if (params.HelpHints == 1)
        prompter.help(texts::optimizeHelp);
    // A fresh run needs a reset timetable; keeping placed lessons lifts this rule.
    if (!options.keepPlaced && params.TimetableReset == 0) {
        prompter.info(texts::refusedTitle, texts::notReset);
        return result;
    }
    result.ran = true;

    TimetableData data(db, params,
                       TimetableData::Grids | TimetableData::Records | TimetableData::Subjects |
                           TimetableData::Assignments | TimetableData::Grades |
                           TimetableData::VenueLimits);
    const TimeRules rules = TimeRules::read(db, params, data.grades, data.assignments);
    PlanBuilder builder(data, params, &rules);
    const SoftRuleWeights weights = readSoftRuleWeights(db);
    TimetableModel model(builder.build(options.keepPlaced), options.maxInARow, weights);
    result.problems = builder.problems();
    // Warnings include the time rules that could not be read.
    result.warnings = builder.warnings() + rules.unreadable();
    // Each message shows the first lines in its text and the whole list as details, with warnings
    // shown before problems.
    if (!result.warnings.isEmpty()) {
        prompter.info(texts::optimizeTitle,
                      texts::optimizeWarnings +
                          firstLines(result.warnings, texts::optimizeProblemCount),
                      wholeList(result.warnings));
    }
    if (!result.problems.isEmpty()) {
        prompter.error(texts::optimizeTitle,
                       texts::optimizeProblems +
                           firstLines(result.problems, texts::optimizeProblemCount),
                       wholeList(result.problems));
    }
    if (model.unitCount() == 0) {
        // Scheduling nothing would still mark the timetable as scheduled,
        // and the next run would be refused.
        prompter.info(texts::optimizeTitle, texts::optimizeNothingToPlace);
        result.ran = false;
        result.nothingToPlace = true;
        return result;
    }
    // The order matters: kept lessons go into the model before searchTimetable, broken lessons are
    // left out after it, and collectResult reads the model before writeBack copies it into data,
    // which saveScheduledTimetable then takes over.
    if (options.keepPlaced)
        keepPlacedLessons(model, data);
    searchTimetable(model, options, result);
    leaveOutBrokenLessons(model);
    collectResult(model, result);
    writeBack(model, data);

    saveScheduledTimetable(session, std::move(data), BackupReason::Optimize);

    QString searchNote;
    // A cancel takes precedence over a timeout in the note.
    if (result.cancelled)
        searchNote = texts::optimizeCancelledNote;
    else if (result.timedOut)
        searchNote = texts::optimizeTimedOutNote.arg(options.seconds);
    QString keptNote;
    if (options.keepPlaced) {
        keptNote = texts::optimizeKept.arg(result.kept);
        if (result.moved > 0)
            keptNote += texts::optimizeMoved.arg(result.moved);
        keptNote += texts::optimizeKeptEnd;
    }
    // The shape note is placed before the search note.
    searchNote = shapeNote(result, weights, rules) + searchNote;
    QStringList lines;
    for (qsizetype i = 0; i < result.unplaced.size(); ++i)
        lines << result.unplaced[i] + result.whyUnplaced.value(i);
    QString details = wholeList(lines);
    // The gap-teacher list follows the unplaced lines after a blank line, and its heading is used
    // without its first character.
    if (const QString gapList = wholeList(result.gapTeachers); !gapList.isEmpty())
        details += (details.isEmpty() ? QString() : u"\n\n"_s) + texts::optimizeGapTeachers.mid(1) +
                   gapList;
    if (result.unplaced.isEmpty()) {
        prompter.info(texts::optimizeDoneTitle,
                      texts::optimizeAllPlaced.arg(result.placedPeriods) + keptNote + searchNote,
                      details);
    } else {
        // With 120 periods planned, 112 placed and 3 lessons left out, the message reports 112, 3
        // and 8.
        prompter.info(texts::optimizeDoneTitle,
                      texts::optimizeSomeLeftOut.arg(result.placedPeriods)
                              .arg(result.unplaced.size())
                              .arg(result.plannedPeriods - result.placedPeriods) +
                          firstLines(lines, texts::optimizeLeftOutCount) +
                          (keptNote.isEmpty() ? QString() : u"\n"_s + keptNote) + searchNote,
                      details);
    }
    return result;
}

} // namespace corvex
