#include "TeacherTimetableExport.h"

#include "texts/ViewTexts.h"

#include "ExportedSheet.h"

#include "common/TimetableLayout.h"
#include "store/GlobalParams.h"
#include "store/Session.h"
#include "store/Table.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

constexpr int kExportedDays = 6;
constexpr int kLastColumn = 2 + kExportedDays; // H

void frameBlock(WorkbookWriter& sheet, int headerRow, int periods)
{
    sheet.setBorders(CellRange{headerRow, 1, headerRow + periods, kLastColumn}, CellEdge::Right,
                     BorderWeight::Medium);
    sheet.setBorders(CellRange{headerRow, 2, headerRow + periods + 1, kLastColumn}, CellEdge::Top,
                     BorderWeight::Medium);
}

} // namespace

WorkbookWriter buildTeacherTimetableSheet(Database& db, const GlobalParams& params,
                                          int teachersPerPage)
{
    const int periods = params.PeriodsPerDay;
    WorkbookWriter sheet;
    sheet.setSheetName(texts::teacherSheetName);
    sheet.setText(1, 1, texts::nameHeading);
    sheet.setText(1, 2, texts::periodHeading);
    for (int d = 1; d <= kExportedDays; ++d)
        sheet.setText(1, 2 + d, DayFieldName(d));
    // The frame of a first block of six periods, drawn whatever the
    // school's day; each block then gets its own frame below.
    sheet.setBorders(u"A2:H8"_s, CellEdge::Right, BorderWeight::Medium);
    sheet.setBorders(u"B2:H9"_s, CellEdge::Top, BorderWeight::Medium);

    Table t(db, u"老师课表"_s);
    int r = 2; // the sheet row to write next
    int i = 1; // the block's place on its page
    t.first();
    while (!t.eof()) {
        if (t.integer(u"课节"_s) == 0) {
            const QString name = t.text(u"姓名"_s);
            // The empty block after the last teacher, and any rows left over
            // from a larger school, are not teachers' timetables.
            if (name.isEmpty())
                break;
            if (teachersPerPage >= 1 && i == teachersPerPage + 1) {
                sheet.setPageBreakAbove(r);
                i = 1;
                ++r;
            }
            sheet.setText(r, 1, name);
            sheet.setText(r, 2, texts::periodHeading);
            for (int d = 1; d <= kExportedDays; ++d)
                sheet.setText(r, 2 + d, DayFieldName(d));
            frameBlock(sheet, r, periods);
            t.next();
            ++i;
            ++r;
            if (t.eof())
                break;
        }
        // A period line; rows 2 and 3 of a block carry the two lesson counts
        // in the name column.
        const QString counts = t.text(u"姓名"_s);
        if (!counts.isEmpty())
            sheet.setText(r, 1, counts);
        const qint64 period = t.integer(u"课节"_s);
        sheet.setNumber(r, 2, static_cast<double>(period));
        for (int d = 1; d <= kExportedDays; ++d) {
            const QString cell = t.text(DayFieldName(d));
            if (!cell.isEmpty())
                sheet.setText(r, 2 + d, cell);
        }
        t.next();
        ++r;
        if (period == periods)
            ++r; // the blank line after each teacher
    }
    return sheet;
}

bool exportTeacherTimetables(Session& session, const QString& file, int teachersPerPage,
                             QString* detail)
{
    checkFrame(session.params());
    const WorkbookWriter sheet =
        buildTeacherTimetableSheet(session.db(), session.params(), teachersPerPage);
    return saveExportedSheet(session, sheet, file, detail);
}

} // namespace corvex
