#include "FixedLessons.h"

#include "common/TextUtil.h"
#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "store/Table.h"

#include <array>
#include <vector>

namespace corvex {

using namespace Qt::StringLiterals;

void numberFixedLessonRows(Session& session)
{
    Transaction tx(session.db());
    Table t(session.db(), u"固定课"_s);
    for (int p = 1; p <= session.params().PeriodsPerDay; ++p) {
        if (t.recordCount() < p)
            t.append();
        else
            t.goToRow(p);
        t.setInteger(u"课节"_s, p);
        t.post();
    }
    tx.commit();
}

int writeFixedLessons(Session& session, const QString& grade, int classInGrade)
{
    Database& db = session.db();
    GlobalParams& params = session.params();
    params.ClassCount = static_cast<quint8>(variantInteger(readSetting(db, Setting::ClassCount)));
    checkFrame(db, params, {u"课表"_s});
    checkClasses(params);
    const int periods = params.PeriodsPerDay;

    // The classes to write: the whole school, a grade, or one of its classes.
    int first = 1;
    int last = params.ClassCount;
    if (!grade.isEmpty() && grade != u"全校"_s) {
        Table grades(db, u"科目"_s);
        int offset = 0;
        int size = -1;
        for (grades.first(); !grades.eof(); grades.next()) {
            if (grades.text(u"年级"_s) == grade) {
                size = static_cast<int>(grades.integer(u"班数"_s));
                break;
            }
            offset += static_cast<int>(grades.integer(u"班数"_s));
        }
        // A grade not in the table, or a class it does not have: an empty
        // range (never a class of the next grade).
        if (size < 0 || classInGrade > size)
            return 0;
        first = offset + (classInGrade > 0 ? classInGrade : 1);
        last = offset + (classInGrade > 0 ? classInGrade : size);
    }

    session.keepBackup(BackupReason::FixedLessons);
    Transaction tx(db);
    Table fixed(db, u"固定课"_s);
    Table timetable(db, u"课表"_s);
    for (int p = 1; p <= periods; ++p) {
        std::array<QString, 7> texts{};
        if (fixed.recordCount() >= p) {
            fixed.goToRow(p);
            for (int d = 1; d <= 6; ++d) {
                texts[static_cast<std::size_t>(d)] = TrimBlanks(fixed.text(DayFieldName(d)));
                fixed.setText(DayFieldName(d), texts[static_cast<std::size_t>(d)]);
            }
            fixed.post();
        }
        for (int c = first; c <= last; ++c) {
            const int row = RowOf(c, p, periods);
            if (row < 1)
                continue;
            while (timetable.recordCount() < row) {
                timetable.append();
                timetable.post();
            }
            timetable.goToRow(row);
            timetable.setInteger(u"班级"_s, c);
            timetable.setInteger(u"课节"_s, p);
            for (int d = 1; d <= 6; ++d)
                if (!texts[static_cast<std::size_t>(d)].isEmpty())
                    timetable.setText(DayFieldName(d), texts[static_cast<std::size_t>(d)]);
            timetable.post();
        }
    }
    tx.commit();
    return std::max(0, last - first + 1);
}

} // namespace corvex
