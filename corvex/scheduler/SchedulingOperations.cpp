/*
 * Carries out the main window's automatic operations: reset, scheduling and the two clash
 * adjustments. Each operation builds a TimetableData holding the parts it names and lets a
 * placement or adjustment object change it in memory. It then keeps a backup through the session,
 * writes the data and flags inside one Transaction, and hands the data to the session with keep so
 * later operations can reuse it. TimetableReset gates scheduling: resetTimetable sets it to 1 and
 * saveScheduledTimetable sets it back to 0. JustScheduled becomes 1 after scheduling and 2 after a
 * teacher adjustment.
 */
#include "SchedulingOperations.h"

#include "texts/SchedulerTexts.h"

#include "AutomaticPlacement.h"
#include "ClashAdjustment.h"
#include "TimetableData.h"

#include "common/Prompter.h"
#include "common/TimetableLayout.h"
#include "store/Database.h"
#include "store/DbError.h"
#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "store/SqliteStatement.h"

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// Empties the day columns of every row, then numbers the first
/// classes × periods rows class by class (appending missing rows); the rows
/// after them keep class 0 and period 0.
void clearAndNumber(Database& db, const QString& table, int dayColumns, int classes, int periods)
{
    // The first update zeroes class and period and blanks the day columns on every row, including
    // rows the numbering below will not reach.
    const QString name = Database::quoteName(table);
    QStringList sets = {u"班级=0"_s, u"课节=0"_s};
    for (int d = 1; d <= dayColumns; ++d)
        sets << Database::quoteName(DayFieldName(d)) + u"=''"_s;
    db.exec(u"update %1 set %2"_s.arg(name, sets.join(u',')));

    // The rowids are read in order so that the n-th existing row receives the n-th (class, period)
    // pair. The inner scope finishes this statement before the update and insert statements are
    // prepared.
    std::vector<qint64> rowids;
    {
        SqliteStatement q(db, u"select _rowid_ from %1 order by _rowid_"_s.arg(name));
        while (q.step())
            rowids.push_back(q.integer(0));
    }
    SqliteStatement update(db, u"update %1 set 班级=?, 课节=? where _rowid_=?"_s.arg(name));
    SqliteStatement insert(db, u"insert into %1 (班级, 课节) values (?, ?)"_s.arg(name));
    // Counts (class, period) pairs. Existing rows are renumbered first, then inserts append the
    // rest. For example, with 2 classes, 3 periods and 4 rows, rows 1–4 get (1,1), (1,2), (1,3)
    // and (2,1), and two inserts add (2,2) and (2,3).
    std::size_t row = 0;
    for (int c = 1; c <= classes; ++c) {
        for (int p = 1; p <= periods; ++p, ++row) {
            SqliteStatement& q = row < rowids.size() ? update : insert;
            q.bind(1, c);
            q.bind(2, p);
            // The insert statement has only two parameters, so only the update binds the rowid.
            if (row < rowids.size())
                q.bind(3, rowids[row]);
            q.exec();
        }
    }
}

// Empties the remaining school data row by row; no row is deleted. 固定课 has six day columns
// blanked, 科目节限 and 老师表 are reset field by field, and the grades table has its code columns
// zeroed.
void clearEverythingElse(Database& db)
{
    QStringList fixedDays;
    for (int d = 1; d <= 6; ++d)
        fixedDays << Database::quoteName(DayFieldName(d)) + u"=''"_s;
    db.exec(u"update 固定课 set %1"_s.arg(fixedDays.join(u',')));
    db.exec(u"update 科目节限 set 科目='', 课节上限=0, 课节下限=0, 序号=0, 列号=0"_s);
    // The weekly codes: positions 3 to 25 of the grades table. Grade names
    // and class counts stay.
    const QStringList columns = db.columns(u"科目"_s);
    QStringList codes;
    // The bound on columns.size() stops at the table's real width; when the table has four or
    // fewer columns, no update runs.
    for (int pos = 3; pos <= 25 && pos < columns.size(); ++pos)
        codes << Database::quoteName(columns[pos]) + u"=0"_s;
    if (!codes.isEmpty())
        db.exec(u"update 科目 set %1"_s.arg(codes.join(u',')));
    db.exec(u"update 老师表 set 姓名='', 科目='', 年级='', 班=0, 合作老师='', 合作班=0"_s);
}

// The stored setting is cut to its low 8 bits by the cast.
quint8 storedByte(Database& db, Setting setting)
{
    return static_cast<quint8>(variantInteger(readSetting(db, setting)));
}

} // namespace

void resetTimetable(Session& session, ResetMode mode)
{
    // Returns before any backup is kept, so None leaves no trace.
    if (mode == ResetMode::None)
        return;
    Database& db = session.db();
    const GlobalParams& params = session.params();
    // The backup is kept before the transaction opens, under a reason that tells a full reset from
    // a timetable reset.
    session.keepBackup(mode == ResetMode::Everything ? BackupReason::ResetAll
                                                     : BackupReason::Reset);
    Transaction tx(db);
    clearAndNumber(db, u"课表"_s, 7, params.ClassCount, params.PeriodsPerDay);
    clearAndNumber(db, u"大课表"_s, 6, params.ClassCount, params.PeriodsPerDay);
    db.exec(u"update 大课 set 科目=''"_s);
    clearAndNumber(db, u"合班表"_s, 6, params.ClassCount, params.PeriodsPerDay);
    db.exec(u"update 合班 set 科目=''"_s);
    // Setting this flag lets schedule run instead of refusing.
    writeSetting(db, Setting::TimetableReset, 1);
    if (mode == ResetMode::Everything)
        clearEverythingElse(db);
    tx.commit();
    // The session's copy is updated only after the commit, so it never runs ahead of the database.
    session.params().TimetableReset = 1;
}

void saveScheduledTimetable(Session& session, TimetableData&& data, BackupReason reason)
{
    Database& db = session.db();
    // Call order matters: backup, then write the data and both flags in one transaction, then
    // commit, then keep. After keep, `data` has been moved from and must not be used.
    session.keepBackup(reason);
    Transaction tx(db);
    data.save(db);
    writeSetting(db, Setting::JustScheduled, 1);
    writeSetting(db, Setting::TimetableReset, 0);
    tx.commit();
    // This runs after the commit because keep caches nothing while a transaction is open.
    std::move(data).keep(session);
    session.params().TimetableReset = 0;
    session.params().JustScheduled = 1;
}

bool schedule(Session& session)
{
    Database& db = session.db();
    GlobalParams& params = session.params();
    Prompter& prompter = session.prompter();

    // The flag is reloaded from the database before the check, so the refusal follows what is
    // stored rather than the session's copy.
    params.TimetableReset = storedByte(db, Setting::TimetableReset);
    if (params.HelpHints == 1)
        prompter.help(texts::scheduleRunsLongHelp);
    if (params.TimetableReset == 0) {
        prompter.info(texts::refusedTitle, texts::notReset);
        return false;
    }

    TimetableData data(session, TimetableData::Grids | TimetableData::Records |
                                    TimetableData::Subjects | TimetableData::Assignments |
                                    TimetableData::Grades);
    AutomaticPlacement placement(data, params, session.random(), prompter);
    // The first pass runs only when CombinedPlan is 1; the second pass always runs.
    if (params.CombinedPlan == 1)
        placement.firstPass();
    placement.secondPass();

    saveScheduledTimetable(session, std::move(data));

    prompter.info(texts::scheduleDoneTitle, texts::scheduleDone);
    if (params.HelpHints == 1)
        prompter.help(texts::scheduleNextHelp);
    return true;
}

int adjustTeacherClashes(Session& session)
{
    Database& db = session.db();
    const GlobalParams& params = session.params();
    TimetableData data(session, TimetableData::Grids | TimetableData::Subjects);
    // Loads only the three grids and the subjects; records, assignments and grades are not needed
    // here.
    TeacherClashAdjustment adjustment(data, params, session.random());
    // Cells fresh from the scheduler are trimmed once before the first scan.
    if (storedByte(db, Setting::JustScheduled) == 1)
        adjustment.trimCells();
    const int clashes = adjustment.run();

    // The run only changed memory, so the backup taken here still holds the state before the
    // adjustment.
    session.keepBackup(BackupReason::Adjust);
    Transaction tx(db);
    data.save(db);
    writeSetting(db, Setting::JustScheduled, 2);
    tx.commit();
    std::move(data).keep(session);

    // A nonzero count is reported as an error and also returned to the caller.
    if (clashes != 0)
        session.prompter().error(texts::adjustClashesLeft.arg(clashes));
    else
        session.prompter().info(texts::adjustDone);
    return clashes;
}

void adjustVenueClashes(Session& session)
{
    Database& db = session.db();
    TimetableData data(session,
                       TimetableData::Grids | TimetableData::Subjects | TimetableData::VenueLimits);
    // The venue limits are loaded as well; unlike the teacher adjustment, this writes no flag and
    // returns nothing.
    VenueClashAdjustment adjustment(data, session.params(), session.random(), session.prompter());
    adjustment.run();
    session.keepBackup(BackupReason::VenueAdjust);
    Transaction tx(db);
    data.save(db);
    tx.commit();
    std::move(data).keep(session);
}

} // namespace corvex
