#pragma once

#include "common/Prompter.h"
#include "common/TimetableLayout.h"
#include "entry/FixedLessons.h"
#include "scheduler/SchedulingOperations.h"
#include "store/SchoolGenerator.h"
#include "store/Seed.h"
#include "store/Session.h"
#include "store/Table.h"

#include <QTemporaryDir>

#include <memory>

namespace corvex::test {

/// A generated school in a file of its own, reset and with its fixed
/// lessons written, as the main window leaves it before scheduling.
struct GeneratedSchool {
    explicit GeneratedSchool(const SchoolShape& shape)
    {
        using namespace Qt::StringLiterals;
        path = dir.filePath(u"g.db"_s);
        createDatabaseFile(path, [&](Database& db) { writeGeneratedSchool(db, shape); });
        ConnectionParams params;
        params.databaseName = path;
        session = std::make_unique<Session>(params, prompter, u"/"_s);
        resetTimetable(*session, ResetMode::Timetable);
        writeFixedLessons(*session);
    }

    /// Writes one cell of 课表 (class c, period p, day d).
    void setCell(int c, int p, int d, const QString& text)
    {
        using namespace Qt::StringLiterals;
        Table t(session->db(), u"课表"_s);
        t.goToRow(RowOf(c, p, session->params().PeriodsPerDay));
        t.setText(DayFieldName(d), text);
        t.post();
    }

    QTemporaryDir dir;
    QString path;
    RecordingPrompter prompter;
    std::unique_ptr<Session> session;
};

} // namespace corvex::test
