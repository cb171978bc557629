#include "ClassTimetableExport.h"

#include "texts/ViewTexts.h"

#include "ExportedSheet.h"

#include "common/TextUtil.h"
#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"
#include "store/SchoolClasses.h"
#include "store/Session.h"
#include "store/Table.h"

#include <algorithm>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// Both layouts cover the six weekdays a lesson can fall on.
constexpr int kExportedDays = 6;

void writeDayHeaders(WorkbookWriter& sheet, int row)
{
    sheet.setText(row, 2, texts::periodHeading);
    for (int d = 1; d <= kExportedDays; ++d)
        sheet.setText(row, 2 + d, DayFieldName(d));
}

} // namespace

WorkbookWriter buildClassTimetableSheet(Database& db, int classesPerPage, bool subjectOnly)
{
    const SchoolClasses classes(db);
    WorkbookWriter sheet;
    sheet.setSheetName(texts::classSheetName);
    sheet.setText(1, 1, texts::classHeading);
    writeDayHeaders(sheet, 1);

    Table t(db, u"课表"_s);
    int r = 1;       // the sheet row last written
    int q = 1;       // the block's place on its page
    qint64 prev = 0; // the class being written
    for (t.first(); !t.eof(); t.next()) {
        const qint64 n = t.integer(u"班级"_s);
        // Rows past the last class (class 0) and rows out of class order
        // belong to no block being written; adding them as further periods
        // would put them into another class's timetable.
        if (n <= 0 || n < prev)
            continue;
        if (n > prev) {
            if (classesPerPage >= 1 && q == classesPerPage + 1) {
                // A new page starts with one empty line above the block.
                r += 1;
                sheet.setPageBreakAbove(r);
                q = 1;
            }
            sheet.setText(r + 1, 1, texts::classBlockTitle.arg(n));
            r += 2;
            sheet.setText(r, 1, classes.nameOf(n));
            writeDayHeaders(sheet, r - 1);
            ++q;
        }
        sheet.setNumber(r, 2, static_cast<double>(t.integer(u"课节"_s)));
        for (int d = 1; d <= kExportedDays; ++d) {
            const QString cell = t.text(DayFieldName(d));
            sheet.setText(r, 2 + d, subjectOnly ? gb2312Left(cell, 4) : cell);
        }
        prev = n;
        ++r;
    }
    return sheet;
}

WorkbookWriter buildMasterTimetableSheet(Database& db, const GlobalParams& params)
{
    const int periods = params.PeriodsPerDay;
    const auto column = [periods](int day, qint64 period) {
        return 3 + (day - 1) * periods + static_cast<int>(period) - 1;
    };
    WorkbookWriter sheet;
    sheet.setSheetName(texts::classSheetName);
    sheet.setText(1, 1, texts::classHeading);
    sheet.setText(1, 2, texts::periodHeading);
    // Saturday keeps its header even in a five-day week.
    for (int d = 1; d <= kExportedDays; ++d)
        sheet.setText(1, column(d, 1), DayFieldName(d));
    for (int d = 1; d <= params.DaysPerWeek; ++d)
        for (int p = 1; p <= periods; ++p)
            sheet.setText(2, column(d, p), QString::number(p));

    Table t(db, u"课表"_s);
    t.first();
    if (!t.isEmpty())
        sheet.setNumber(4, 1, static_cast<double>(t.integer(u"班级"_s)));
    qint64 r = 4;
    // A class number too large for the sheet stays too large: the save then
    // fails instead of the line wrapping round onto another class's.
    const auto sheetRow = [&r] { return static_cast<int>(std::min<qint64>(r, kSheetMaxRows + 1)); };
    for (; !t.eof(); t.next()) {
        const qint64 n = t.integer(u"班级"_s);
        const qint64 period = t.integer(u"课节"_s);
        if (n > r - 3) {
            // Class n has line 3 + n, also after a gap in the numbering.
            r = 3 + n;
            sheet.setNumber(sheetRow(), 1, static_cast<double>(n));
        }
        if (period == 0)
            break;
        // A row below the current class or outside the day's periods has no
        // place in this layout; written anyway it would land in another
        // class's line or another day's columns.
        if (n < r - 3 || period < 1 || period > periods)
            continue;
        for (int d = 1; d <= kExportedDays; ++d) {
            const QString cell = t.text(DayFieldName(d));
            if (!cell.isEmpty())
                sheet.setText(sheetRow(), column(d, period), cell);
        }
    }
    return sheet;
}

bool exportClassTimetable(Session& session, const QString& file, int classesPerPage,
                          bool subjectOnly, QString* detail)
{
    checkFrame(session.db(), session.params(), {u"课表"_s});
    const WorkbookWriter sheet =
        buildClassTimetableSheet(session.db(), classesPerPage, subjectOnly);
    return saveExportedSheet(session, sheet, file, detail);
}

bool exportMasterTimetable(Session& session, const QString& file, QString* detail)
{
    checkFrame(session.db(), session.params(), {u"课表"_s});
    const WorkbookWriter sheet = buildMasterTimetableSheet(session.db(), session.params());
    return saveExportedSheet(session, sheet, file, detail);
}

} // namespace corvex
