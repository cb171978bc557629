/*
 * Reads the 课表 and 老师课表 tables into plain sheet values. Class sheets and the master sheet both
 * load the timetable grid and look up each cell by class, period and day. Class sheets lay the
 * cells out period by day, and the master sheet lays them out day by day with the periods inside
 * each day. Teacher sheets come from 老师课表 read whole in rowid order, then cut into blocks: one
 * header row plus one row per period, found through TeacherRowOf. Cutting stops at the first
 * header row that is missing or has no name.
 */
#include "TimetableSheets.h"

#include "texts/ViewTexts.h"

#include "common/TimetableLayout.h"
#include "scheduler/TimetableData.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/SchoolClasses.h"
#include "store/SqliteStatement.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// A week has at most seven days: the tables have no column for an eighth.
int dayCount(const GlobalParams& params)
{
    // A negative DaysPerWeek gives no day columns, and 9 gives seven.
    return std::clamp<int>(params.DaysPerWeek, 0, 7);
}

QStringList dayNames(const GlobalParams& params)
{
    QStringList names;
    // Names days 1 to dayCount, so days.size() is the day count that every loop below uses.
    for (int d = 1; d <= dayCount(params); ++d)
        names << DayFieldName(d);
    return names;
}

QString classTitle(const SchoolClasses& classes, int c)
{
    const QString name = classes.nameOf(c);
    // A class without a name is titled by its number through classBlockTitle.
    return name.isEmpty() ? texts::classBlockTitle.arg(c) : name;
}

/// The cell of class c as the timetable holds it; a cell outside the
/// timetable (a row the table lacks) prints empty.
QString cellOf(const TimetableGrid& grid, int c, int p, int d)
{
    const QString* cell = grid.at(c, p, d);
    // A null cell becomes an empty text, so every line still holds one text per day.
    return cell ? *cell : QString();
}

} // namespace

std::vector<TimetableSheet> classTimetableSheets(Database& db, const GlobalParams& params)
{
    checkFrame(db, params, {u"课表"_s});
    TimetableGrid grid;
    grid.load(db, u"课表"_s, params);
    const SchoolClasses classes(db);
    const QStringList days = dayNames(params);
    std::vector<TimetableSheet> sheets;
    // A ClassCount of 0 or less gives no sheets.
    for (int c = 1; c <= params.ClassCount; ++c) {
        TimetableSheet sheet;
        sheet.title = classTitle(classes, c);
        sheet.days = days;
        // The period count comes from the parameters, not from the grid; periods the grid lacks
        // print empty through cellOf.
        sheet.periods = params.PeriodsPerDay;
        for (int p = 1; p <= sheet.periods; ++p) {
            QStringList line;
            for (int d = 1; d <= days.size(); ++d)
                line << cellOf(grid, c, p, d);
            sheet.cells.push_back(line);
        }
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

std::vector<TimetableSheet> teacherTimetableSheets(Database& db, const GlobalParams& params)
{
    checkFrame(params);
    const int periods = params.PeriodsPerDay;
    const QStringList days = dayNames(params);
    // Column 0 is the name and column d is day d, matching q.text(0) and q.text(d) below; day
    // names are quoted because they are used as SQL identifiers.
    QStringList columns = {u"姓名"_s};
    for (int d = 1; d <= days.size(); ++d)
        columns << Database::quoteName(DayFieldName(d));
    struct Row {
        QString name;
        QStringList lessons;
    };
    std::vector<Row> rows;
    // With rows taken in rowid order, row n of `rows` is the nth table row, the 1-based numbering
    // that rowAt serves.
    SqliteStatement q(db, u"select %1 from 老师课表 order by _rowid_"_s.arg(columns.join(u',')));
    while (q.step()) {
        Row row{q.text(0), {}};
        for (int d = 1; d <= days.size(); ++d)
            row.lessons << q.text(d);
        rows.push_back(std::move(row));
    }
    // Out-of-range numbers give null, so a block running past the end of the table prints empty
    // cells instead of indexing past `rows`.
    const auto rowAt = [&rows](int n) -> const Row* {
        return n >= 1 && n <= static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(n - 1)]
                                                            : nullptr;
    };

    std::vector<TimetableSheet> sheets;
    // With no periods no block can be cut, so nothing is returned even when the table has rows.
    if (periods < 1)
        return sheets;
    // No upper bound: the loop ends only at a header row that is missing or nameless.
    for (int t = 1;; ++t) {
        const Row* header = rowAt(TeacherRowOf(t, 0, periods));
        if (!header || header->name.isEmpty())
            break;
        TimetableSheet sheet;
        sheet.title = header->name;
        sheet.days = days;
        sheet.periods = periods;
        for (int p = 1; p <= periods; ++p) {
            const Row* row = rowAt(TeacherRowOf(t, p, periods));
            QStringList line;
            // lessons is 0-based, and value(d) gives an empty text when a row has fewer day
            // columns.
            for (int d = 0; d < days.size(); ++d)
                line << (row ? row->lessons.value(d) : QString());
            sheet.cells.push_back(line);
        }
        // Period rows 2 and 3 carry "本表统计" and "原始统计" in the name column.
        if (const Row* placed = rowAt(TeacherRowOf(t, 2, periods));
            periods >= 2 && placed && !placed->name.isEmpty())
            sheet.notes << texts::printPlacedCount.arg(placed->name);
        if (const Row* planned = rowAt(TeacherRowOf(t, 3, periods));
            periods >= 3 && planned && !planned->name.isEmpty())
            sheet.notes << texts::printPlannedCount.arg(planned->name);
        sheets.push_back(std::move(sheet));
    }
    return sheets;
}

MasterSheet masterTimetableSheet(Database& db, const GlobalParams& params)
{
    checkFrame(db, params, {u"课表"_s});
    TimetableGrid grid;
    grid.load(db, u"课表"_s, params);
    const SchoolClasses classes(db);
    MasterSheet sheet;
    sheet.days = dayNames(params);
    sheet.periods = params.PeriodsPerDay;
    for (int c = 1; c <= params.ClassCount; ++c) {
        MasterSheet::Line line;
        line.name = classTitle(classes, c);
        // Day is the outer loop, so with 5 periods, day 2 period 3 lands at (2−1)×5+3−1 = 7.
        for (int d = 1; d <= sheet.days.size(); ++d)
            for (int p = 1; p <= sheet.periods; ++p)
                line.cells << cellOf(grid, c, p, d);
        sheet.lines.push_back(std::move(line));
    }
    return sheet;
}

} // namespace corvex
