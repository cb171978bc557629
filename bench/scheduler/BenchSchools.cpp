/*
 * Builds and caches generated school database files for the scheduler benchmarks. The first
 * request for a shape creates a file in its own temporary directory and fills it with
 * writeGeneratedSchool. It then opens a session on that file and records the planned periods a
 * week. Later requests for the same shape return the same file.
 */
#include "BenchSchools.h"

#include "scheduler/TimetableQuality.h"
#include "store/SchoolGenerator.h"
#include "store/Seed.h"
#include "store/Session.h"

#include <map>
#include <memory>
#include <tuple>

namespace corvex::bench {

using namespace Qt::StringLiterals;

SchoolFile& GeneratedSchoolFile(int classes, bool dense)
{
    SchoolShape shape;
    shape.classes = classes;
    shape.dense = dense;
    return ShapedSchoolFile(shape);
}

SchoolFile& ShapedSchoolFile(const SchoolShape& shape)
{
    // The cache is a function-local static keyed on all five shape fields, so files live until
    // program exit and two shapes differing only in seed get separate files.
    static std::map<std::tuple<int, int, int, quint64, bool>, std::unique_ptr<SchoolFile>> files;
    auto& slot = files[{shape.classes, shape.days, shape.periods, shape.seed, shape.dense}];
    if (!slot) {
        slot = std::make_unique<SchoolFile>();
        slot->path = slot->dir.filePath(u"crvdb.db"_s);
        createDatabaseFile(slot->path, [&](Database& db) { writeGeneratedSchool(db, shape); });
        RecordingPrompter prompter;
        ConnectionParams params;
        params.databaseName = slot->path;
        Session session(params, prompter, u"/"_s);
        // evaluateTimetable is called once here, so benchmarks can read the lesson count without
        // reopening the database.
        slot->lessons = evaluateTimetable(session.db(), session.params()).plannedPeriods;
    }
    return *slot;
}

} // namespace corvex::bench
