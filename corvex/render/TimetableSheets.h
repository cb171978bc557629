#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace corvex {

class Database;
struct GlobalParams;

// The timetables as a printout shows them, read from the database into
// plain values (nothing here paints, and nothing changes the database).

/// One week: a title, the school's day names across, its periods down and
/// the text of every cell.
struct TimetableSheet {
    QString title;
    /// Lines under the title (a teacher's two lesson counts); may be empty.
    QStringList notes;
    QStringList days;
    int periods = 0;
    /// The cell of period p and day d at [p − 1][d − 1]; every line holds
    /// one text per day.
    std::vector<QStringList> cells;

    const QString& cell(int period, int day) const
    {
        return cells[static_cast<std::size_t>(period - 1)][day - 1];
    }
};

/// The master timetable: one line per class, every day and period side by
/// side.
struct MasterSheet {
    QStringList days;
    int periods = 0;
    struct Line {
        QString name;
        /// Day d, period p at (d − 1) × periods + p − 1.
        QStringList cells;
    };
    std::vector<Line> lines;
};

/// Every class of the school (1 to `ClassCount`) with its week from 课表,
/// titled by grade and class ("初一1班").
std::vector<TimetableSheet> classTimetableSheets(Database& db, const GlobalParams& params);

/// Every teacher block of 老师课表, up to the first header row without a
/// name (the empty block that closes the table), titled by the teacher,
/// with the lesson counts of period rows 2 and 3 as notes when present.
std::vector<TimetableSheet> teacherTimetableSheets(Database& db, const GlobalParams& params);

/// Every class of the school on one line of the master timetable.
MasterSheet masterTimetableSheet(Database& db, const GlobalParams& params);

} // namespace corvex
