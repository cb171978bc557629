#include "BenchSchools.h"

#include "scheduler/TimetableQuality.h"
#include "store/SchoolGenerator.h"
#include "store/Seed.h"
#include "store/Session.h"

#include <map>
#include <memory>

namespace corvex::bench {

using namespace Qt::StringLiterals;

SchoolFile& GeneratedSchoolFile(int classes, bool dense)
{
    static std::map<std::pair<int, bool>, std::unique_ptr<SchoolFile>> files;
    auto& slot = files[{classes, dense}];
    if (!slot) {
        slot = std::make_unique<SchoolFile>();
        slot->path = slot->dir.filePath(u"crvdb.db"_s);
        SchoolShape shape;
        shape.classes = classes;
        shape.dense = dense;
        createDatabaseFile(slot->path, [&](Database& db) { writeGeneratedSchool(db, shape); });
        RecordingPrompter prompter;
        ConnectionParams params;
        params.databaseName = slot->path;
        Session session(params, prompter, u"/"_s);
        slot->lessons = evaluateTimetable(session.db(), session.params()).plannedPeriods;
    }
    return *slot;
}

} // namespace corvex::bench
