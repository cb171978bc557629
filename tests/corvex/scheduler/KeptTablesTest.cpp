// The tables an operation read or stored serve the session's next
// operations only while nothing else has written the database.

#include "SchoolFixture.h"

#include "scheduler/TimetableData.h"
#include "store/Backups.h"
#include "store/Database.h"
#include "store/SqliteStatement.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

namespace corvex {
namespace {

using namespace Qt::StringLiterals;
using test::SchoolFixture;

const QString kStored = u"语文 王芳"_s;

/// An operation that writes the first cell of 课表 and keeps its tables.
void storeFirstCell(Session& session, const QString& text)
{
    // Reading the grids and the subject limits here puts both tables among those the session keeps
    // once this operation ends.
    TimetableData data(session, TimetableData::Grids | TimetableData::Subjects);
    data.timetable.set(1, 1, 1, text);
    Transaction tx(session.db());
    data.save(session.db());
    // The transaction is committed before keep, so the kept tables hold what the file now holds;
    // keep takes the data as an rvalue, so it must not be used afterwards.
    tx.commit();
    std::move(data).keep(session);
}

QString firstCellRead(Session& session)
{
    const TimetableData data(session, TimetableData::Grids);
    // Reads only the grids: class 1, period 1, day 1.
    return *data.timetable.at(1, 1, 1);
}

TEST(KeptTablesTest, AWriteFromElsewhereIsSeenByTheNextOperation)
{
    const struct {
        const char* name;
        std::function<void(SchoolFixture&, const QString& backup)> write;
        QString seen;
    } cases[] = {
        {"a statement of the same connection",
         [](SchoolFixture& school, const QString&) {
             // The write uses the session's own connection but bypasses TimetableData, so the kept
             // tables must still be dropped.
             school.setCell(u"课表"_s, 1, 1, 1, u"数学 李明"_s);
         },
         u"数学 李明"_s},
        {"another connection to the file",
         [](SchoolFixture& school, const QString&) {
             ConnectionParams params;
             params.databaseName = school.path();
             // A second connection to the same file; its update touches only class 1, period 1,
             // column 星期一.
             Database other(params);
             other.exec(u"update 课表 set 星期一='数学 李明' where 班级=1 and 课节=1"_s);
         },
         u"数学 李明"_s},
        {"a copy restored over the file",
         [](SchoolFixture& school, const QString& backup) {
             // The backup was taken before storeFirstCell, when the cell was still empty after the
             // reset, so the expected text is empty.
             restoreBackup(school.session(), backup);
         },
         u""_s},
        {"a write rolled back after the tables were read inside its transaction",
         [](SchoolFixture& school, const QString&) {
             // The transaction is never committed, so the write is undone when tx goes out of
             // scope. The read inside still sees the write, and nothing read there may outlive the
             // rollback.
             Transaction tx(school.db());
             school.setCell(u"课表"_s, 1, 1, 1, u"数学 李明"_s);
             EXPECT_EQ(firstCellRead(school.session()), u"数学 李明"_s);
         },
         kStored},
        {"a write rolled back before the tables were read again",
         [](SchoolFixture& school, const QString&) {
             Transaction tx(school.db());
             // Here the tables are read before the write, so what this read keeps must also be
             // dropped when the transaction rolls back.
             EXPECT_EQ(firstCellRead(school.session()), kStored);
             school.setCell(u"课表"_s, 1, 1, 1, u"数学 李明"_s);
         },
         kStored},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh school for each case (five days, two periods, one class), so no case sees
        // another case's write.
        SchoolFixture school(5, 2, 1);
        school.reset();
        const QString backup = school.session().keepBackup(BackupReason::Adjust, true);
        storeFirstCell(school.session(), kStored);
        // Confirms the stored text is served before the other write happens.
        ASSERT_EQ(firstCellRead(school.session()), kStored);
        c.write(school, backup);
        EXPECT_EQ(firstCellRead(school.session()), c.seen);
        // The session's read and a direct read of the row must give the same text.
        EXPECT_EQ(school.cell(u"课表"_s, 1, 1, 1), c.seen);
    }
}

TEST(KeptTablesTest, TheNextOperationReadsNoKeptTableAgain)
{
    SchoolFixture school(5, 2, 1);
    school.reset();
    storeFirstCell(school.session(), kStored);

    int reads = 0;
    // For a statement that starts, the last argument is its SQL text.
    const auto count = [](unsigned, void* context, void*, void* text) {
        const QString sql = QString::fromUtf8(static_cast<const char*>(text));
        if (sql.contains(u"from \"课表\""_s) || sql.contains(u"from 科目节限"_s))
            ++*static_cast<int*>(context);
        return 0;
    };
    sqlite3* handle = SqliteStatement::handleOf(school.db());
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, count, &reads);
    const TimetableData data(school.session(), TimetableData::Grids | TimetableData::Subjects);
    // A mask of zero removes the callback, so only statements run while building the data are
    // counted.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    EXPECT_EQ(*data.timetable.at(1, 1, 1), kStored);
    EXPECT_EQ(reads, 0);
}

TEST(KeptTablesTest, AChangedFrameReadsTheTablesAgain)
{
    SchoolFixture school(5, 2, 1);
    school.reset();
    storeFirstCell(school.session(), kStored);
    // Changing the periods per day changes the grid's frame, so the kept grid no longer fits and
    // must be read again; one period is expected, not two.
    school.session().params().PeriodsPerDay = 1;
    const TimetableData data(school.session(), TimetableData::Grids);
    EXPECT_EQ(data.timetable.periods(), 1);
}

TEST(KeptTablesTest, RecordsAppendedAndKeptAreWrittenInTheirRowsAfterwards)
{
    SchoolFixture school(5, 2, 1);
    school.reset();
    // Each call is a whole operation: it reads the records, edits them, saves them in a committed
    // transaction and keeps them for the next call.
    const auto change = [&](const std::function<void(LessonRecords&)>& how) {
        TimetableData data(school.session(), TimetableData::Records);
        how(data.doubleRecords);
        Transaction tx(school.db());
        data.save(school.db());
        tx.commit();
        std::move(data).keep(school.session());
    };
    change([](LessonRecords& records) { records.store(u"语文"_s, 1, 2); });
    change([](LessonRecords& records) { records.store(u"数学"_s, 1, 2); });
    QStringList rows = school.dump(u"大课"_s);
    // Each subject must appear in exactly one row, so records kept from the first call are not
    // appended a second time.
    EXPECT_EQ(rows.filter(u"语文"_s).size(), 1) << rows.join(u'\n').toStdString();
    EXPECT_EQ(rows.filter(u"数学"_s).size(), 1) << rows.join(u'\n').toStdString();
    // Emptied, the stored rows themselves are emptied.
    change([](LessonRecords& records) { records.clearAll(); });
    rows = school.dump(u"大课"_s);
    EXPECT_TRUE(rows.filter(u"语文"_s).isEmpty()) << rows.join(u'\n').toStdString();
    EXPECT_TRUE(rows.filter(u"数学"_s).isEmpty()) << rows.join(u'\n').toStdString();
}

} // namespace
} // namespace corvex
