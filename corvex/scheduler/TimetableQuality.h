#pragma once

#include <QStringList>

namespace corvex {

class Database;
struct GlobalParams;

/// How good a class timetable is, counted the same way for every result:
/// what the assignments plan against what the cells hold, teachers in two
/// places at once, venues over their limit, lessons outside their band.
struct TimetableQuality {
    int plannedPeriods = 0; // periods per week the assignments plan
    int placedPeriods = 0;  // of those, periods found in the timetable
    int missingPeriods = 0; // per assignment, planned periods not found
    int surplusPeriods = 0; // per assignment, periods found beyond the plan
    int teacherClashes = 0; // for each period, classes a teacher has beyond the first
    int venueClashes = 0;   // for each period, classes beyond a venue's limit
    int outsideBand = 0;    // lessons outside their subject's periods
    // What teachers and classes judge a week by.
    int teachers = 0;       // teachers with a lesson in the timetable
    int teacherGaps = 0;    // free periods between a teacher's first and last lesson of a day
    int classHoles = 0;     // free periods between a class's first and last lesson of a day
    int subjectRepeats = 0; // a subject again later on a class's day (a double lesson is one)
    // The time rules of 规则 (the lines are shown only when there are rows).
    int hardTimeRows = 0;   // hard rows
    int hardTimeBreaks = 0; // lessons at times hard rows forbid
    int softTimeRows = 0;   // soft rows
    int softTimeBroken = 0; // of those, rows with a lesson at a time they avoid
    int avoidedLessons = 0; // lessons at times soft rows avoid, per row

    bool operator==(const TimetableQuality&) const = default;
};

TimetableQuality evaluateTimetable(Database& db, const GlobalParams& params);

/// The figures as lines of Chinese text.
QStringList describeQuality(const TimetableQuality& quality);

/// Every class's week as a text table, one block per class.
QStringList formatClassTimetable(Database& db, const GlobalParams& params);

} // namespace corvex
