#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace corvex {

class Session;

/// How far the search has come; handed to the progress callback.
struct OptimizeProgress {
    int conflicts = 0;   // hard-rule violations left, lessons not placed included
    int softPenalty = 0; // weighted soft-rule penalty
    qint64 iterations = 0;
    double seconds = 0;
    /// The last call: the search is over; what follows (writing the
    /// timetable, the result boxes) no longer reports progress.
    bool finished = false;
};

struct OptimizeOptions {
    /// Keep every lesson of the current timetable that is placed without
    /// conflict and place the rest (a kept lesson moves only when the rest
    /// cannot be placed otherwise); otherwise the timetable must be reset.
    bool keepPlaced = false;
    double seconds = 10; // the longest the search may take
    quint64 seed = 1;    // the same seed gives the same timetable
    int maxInARow = 4;   // a teacher's lessons in a row before it counts against the result
    /// Called a few times a second while the search runs, and once more
    /// with `finished` set when it ends; returning false cancels the search,
    /// which then keeps the best timetable found so far.
    std::function<bool(const OptimizeProgress&)> progress;
};

/// Lines of a long list the result boxes show; the rest is counted.
inline constexpr int optimizeBoxLines = 20;

struct OptimizeResult {
    /// False when refused (timetable not reset) or when the plan has no
    /// lesson to place; nothing is changed then, and `nothingToPlace` says
    /// which.
    bool ran = false;
    bool nothingToPlace = false;
    bool cancelled = false;
    /// Lesson periods the assignments plan: a double lesson counts two, a
    /// combined lesson one in each class that plans it, as the timetable
    /// check counts them.
    int plannedPeriods = 0;
    int placedPeriods = 0;
    int kept = 0;  // lessons of the current timetable still where they were
    int moved = 0; // lessons without conflict that had to move for the rest
    // What is left of the soft rules.
    int spreadViolations = 0; // lessons closer than the spread rule asks
    int overloadedDays = 0;   // lessons beyond an even share of a teacher's week on a day
    int longRuns = 0;         // lessons beyond the limit in a row
    int avoidedTimes = 0;     // lesson periods at times soft time rules avoid
    int teachers = 0;         // teachers with a lesson in the plan
    int teacherGaps = 0;      // free periods between a teacher's lessons of a day, summed
    int classHoles = 0;       // free periods between a class's lessons of a day, summed
    int sameDayRepeats = 0;   // times a subject comes again on a class's day (in a row counts once)
    int overMostPerDay = 0;   // a teacher's lessons beyond the most a day (when one is set)
    /// The teachers with a free period between two lessons of a day, one
    /// line each ("王芳：星期二第3节，星期四第2、5节").
    QStringList gapTeachers;
    QStringList problems; // why the plan cannot be met in full, said before searching
    /// What does not stop a lesson but should be looked at, said apart from
    /// the problems: names a cell cannot hold, duplicate assignments, time
    /// rules that cannot be read or match no lesson.
    QStringList warnings;
    /// Lessons left out, one line each; together they lack
    /// plannedPeriods - placedPeriods periods.
    QStringList unplaced;
    /// Beside each line of `unplaced`, why the lesson found no place (": …"),
    /// empty for a lesson that is placed but will not be recognised.
    QStringList whyUnplaced;
    bool timedOut = false; // the time was up before the search was done
    qint64 iterations = 0;
    double seconds = 0;
};

/// "智能排课": places every lesson of every teaching assignment so that no
/// hard rule is broken: one lesson per class and period; fixed lessons and
/// activities stay; no teacher (partner teachers included) in two places at
/// once; venue limits; subject bands; double lessons on two consecutive
/// periods; combined-class lessons in the same period for both classes; the
/// day rules of the weekly codes (an assignment's ordinary, double and
/// combined lessons each on a day of its own, its single lessons on
/// different days); the hard time rules of 规则. Among such timetables it
/// prefers, by the weights of 排课权重: no free period between a teacher's
/// or a class's lessons of a day, a subject once a day in a class, lessons
/// spread over the week, days evenly loaded, no long runs, no lesson at a
/// time a soft row of 规则 avoids. The result is written like
/// a scheduling run writes it (课表, 大课表, 合班表, 大课, 合班, the stage
/// flags), in one transaction, so everything downstream works unchanged.
/// When the plan cannot be met in full, the reasons are shown first and
/// the rest is placed.
OptimizeResult optimize(Session& session, const OptimizeOptions& options);

} // namespace corvex
