/*
 * Validates the week frame and row counts of timetable tables, maps each Setting to its row and
 * field of xinxi, loads the global parameters at start-up, reads and writes single settings, and
 * reads the installation's ini file. Settings rows are addressed by their position in _rowid_
 * order, not by 编号. For that reason writeSetting pads a short xinxi before it updates, and
 * readSetting selects by offset.
 */
#include "GlobalParams.h"

#include "ConnectionParams.h"
#include "Database.h"
#include "RowSet.h"
#include "SqliteStatement.h"
#include "Table.h"

#include "texts/StoreTexts.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace corvex {

using namespace Qt::StringLiterals;

void checkFrame(const GlobalParams& params)
{
    // Seven is the upper limit because the tables have seven day columns. For example, 0 or 8 days
    // throw.
    if (params.DaysPerWeek < 1 || params.DaysPerWeek > 7)
        throw DbError(texts::frameDays.arg(params.DaysPerWeek));
    if (params.PeriodsPerDay < 1)
        throw DbError(texts::framePeriods.arg(params.PeriodsPerDay));
}

void checkClasses(const GlobalParams& params)
{
    if (params.ClassCount < 1)
        throw DbError(texts::frameClasses.arg(params.ClassCount));
}

void checkFrameRows(const QString& table, int rows, const GlobalParams& params)
{
    // For example, 12 classes × 7 periods require 84 rows, which is exactly what the demo school
    // numbers.
    const int needed = params.ClassCount * params.PeriodsPerDay;
    if (rows < needed)
        throw DbError(texts::frameRows.arg(table)
                          .arg(rows)
                          .arg(params.ClassCount)
                          .arg(params.PeriodsPerDay)
                          .arg(needed));
}

void checkFrame(Database& db, const GlobalParams& params, const QStringList& tables)
{
    checkFrame(params);
    for (const QString& table : tables) {
        SqliteStatement q(db, u"select count(*) from %1"_s.arg(Database::quoteName(table)));
        // A count that yields no row is taken as 0 rows and therefore fails the check.
        checkFrameRows(table, q.step() ? static_cast<int>(q.integer(0)) : 0, params);
    }
}

SettingLocation locationOf(Setting setting)
{
    switch (setting) {
    case Setting::JustScheduled:
        return {1, u"甲"_s};
    case Setting::TimetableReset:
        return {1, u"乙"_s};
    case Setting::TeacherTimetableState:
        return {1, u"丙"_s};
    case Setting::Version:
        return {1, u"丁"_s};
    case Setting::DaysPerWeek:
        return {2, u"甲"_s};
    case Setting::PeriodsPerDay:
        return {2, u"乙"_s};
    case Setting::ClassCount:
        return {3, u"甲"_s};
    case Setting::CombinedPlan:
        return {3, u"乙"_s};
    case Setting::HelpHints:
        return {4, u"甲"_s};
    }
    // Reached only for a value outside the enum's cases; it falls back to row 1 甲.
    return {1, u"甲"_s};
}

// Reads rows in table order and stops at the first missing one, leaving later parameters
// unchanged. Each value is cut to a byte, so a stored 300 loads as 44.
void loadGlobalParams(Database& db, GlobalParams& params)
{
    Table t(db, u"xinxi"_s);
    t.first();
    if (t.eof())
        return;
    const auto byte = [&](const char16_t* field) {
        return static_cast<quint8>(t.integer(QString::fromUtf16(field)));
    };
    params.TimetableReset = byte(u"乙");
    t.next();
    if (t.eof())
        return;
    params.DaysPerWeek = byte(u"甲");
    params.PeriodsPerDay = byte(u"乙");
    t.next();
    if (t.eof())
        return;
    params.ClassCount = byte(u"甲");
    params.CombinedPlan = byte(u"乙");
    t.next();
    if (t.eof())
        return;
    params.HelpHints = byte(u"甲");
}

namespace {

/// Row ids of the settings table in stored order, up to row `upTo`.
std::vector<qint64> settingsRows(Database& db, int upTo)
{
    std::vector<qint64> rowids;
    // Returns at most upTo rowids. Fewer means xinxi is shorter than the setting needs.
    SqliteStatement q(db, u"select _rowid_ from xinxi order by _rowid_ limit ?"_s);
    q.bind(1, static_cast<qint64>(upTo));
    while (q.step())
        rowids.push_back(q.integer(0));
    return rowids;
}

} // namespace

void writeSetting(Database& db, Setting setting, const QVariant& value)
{
    const SettingLocation at = locationOf(setting);
    std::vector<qint64> rowids = settingsRows(db, at.row);
    if (rowids.empty())
        return;
    // Appends rows, each given 编号 from the record count, until the table holds at.row rows. The
    // rowids are then read again so the update can reach the new row.
    if (static_cast<int>(rowids.size()) < at.row) {
        Table t(db, u"xinxi"_s);
        while (t.recordCount() < at.row) {
            t.append();
            t.setInteger(u"编号"_s, t.recordCount());
            t.post();
        }
        rowids = settingsRows(db, at.row);
    }
    SqliteStatement q(
        db, u"update xinxi set %1=? where _rowid_=?"_s.arg(Database::quoteName(at.field)));
    // A string is bound as text (as Version needs). Any other value goes through variantInteger.
    if (value.typeId() == QMetaType::QString)
        q.bind(1, value.toString());
    else
        q.bind(1, variantInteger(value));
    // The last of the first at.row rowids is the setting's row; HelpHints, for example, goes into
    // the fourth row in table order.
    q.bind(2, rowids.back());
    q.exec();
}

QVariant readSetting(Database& db, Setting setting)
{
    const SettingLocation at = locationOf(setting);
    SqliteStatement q(db, u"select %1 from xinxi order by _rowid_ limit 1 offset ?"_s.arg(
                              Database::quoteName(at.field)));
    // Row 3, for example, is read with offset 2.
    q.bind(1, static_cast<qint64>(at.row - 1));
    if (!q.step())
        return {};
    // A NULL stored value reads like the field type's empty value.
    if (setting == Setting::Version)
        return q.text(0);
    return q.integer(0);
}

QString defaultProgramFolder()
{
    // Without an application object, for instance in a tool or test, the current directory stands
    // in. The trailing '/' lets callers append a file name directly.
    QString dir =
        QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    if (!dir.endsWith(u'/'))
        dir += u'/';
    return dir;
}

AppSettings AppSettings::load(const QString& programFolder)
{
    QSettings ini(programFolder + u"corvex.ini"_s, QSettings::IniFormat);
    AppSettings s;
    s.databasePassword =
        ini.value(u"Database/Password"_s, ConnectionParams::defaultPassword()).toString();
    s.webAddress = ini.value(u"Product/WebAddress"_s).toString();
    s.downloadAddress = ini.value(u"Product/DownloadAddress"_s).toString();
    return s;
}

} // namespace corvex
