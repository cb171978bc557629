#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace corvex {

class Database;

/// The school's global parameters, one byte each, shared by every window
/// and operation of a run. Loaded from `xinxi` at start-up; an operation
/// that changes one sets it here and writes its row at once.
struct GlobalParams {
    quint8 DaysPerWeek = 0;
    quint8 PeriodsPerDay = 0;
    quint8 ClassCount = 0;
    quint8 CombinedPlan = 0;
    quint8 HelpHints = 0;
    quint8 TimetableReset = 0;
    quint8 JustScheduled = 0;
    quint8 TeacherTimetableState = 0;
    /// The program's own folder with a trailing '/'.
    QString ProgramFolder;
};

/// A stored setting: its row of `xinxi` (from 1, in table order) and field.
enum class Setting {
    JustScheduled,         // row 1 甲
    TimetableReset,        // row 1 乙
    TeacherTimetableState, // row 1 丙
    Version,               // row 1 丁
    DaysPerWeek,           // row 2 甲
    PeriodsPerDay,         // row 2 乙
    ClassCount,            // row 3 甲
    CombinedPlan,          // row 3 乙
    HelpHints,             // row 4 甲
};

struct SettingLocation {
    int row;
    QString field;
};
SettingLocation locationOf(Setting setting);

/// Start-up loading: row 1 乙, rows 2 and 3 甲 and 乙, row 4 甲, each cut to
/// a byte. An empty `xinxi` changes nothing (a fresh run keeps zeros); a
/// shorter one leaves the parameters of its missing rows as they were.
/// `JustScheduled` and `TeacherTimetableState` are not loaded: their readers
/// take them from the table.
void loadGlobalParams(Database& db, GlobalParams& params);

/// Refuses (DbError naming the setting) a week no timetable can have: no
/// day or more than seven (the tables have seven day columns), no period.
/// Every operation on the timetables checks it first, so a bad setting is
/// never taken as an empty week or a full one. (The windows offer 5 to 7
/// days; shorter weeks work alike.)
void checkFrame(const GlobalParams& params);
/// Refuses a school without a class, for the operations that place,
/// check or list lessons class by class (printouts and exports of an empty
/// school say there is nothing instead).
void checkClasses(const GlobalParams& params);
/// Also refuses a timetable table (课表, 大课表, 合班表) with fewer rows
/// than the frame's classes × periods: its missing rows would read as full.
void checkFrame(Database& db, const GlobalParams& params, const QStringList& tables);
void checkFrameRows(const QString& table, int rows, const GlobalParams& params);

/// Writes one setting into its row and field and posts it. Nothing is
/// written into an empty `xinxi`; a shorter one is given its missing
/// settings rows first, so a value never lands in another setting's row.
void writeSetting(Database& db, Setting setting, const QVariant& value);

/// The stored value of a setting; null when its row is missing.
QVariant readSetting(Database& db, Setting setting);

/// The folder of the running program, with a trailing '/'.
QString defaultProgramFolder();

/// Settings of the installation, kept in "corvex.ini" in the program
/// folder; every key is optional.
struct AppSettings {
    QString databasePassword; // [Database] Password, default "908172"
    QString webAddress;       // [Product] WebAddress, empty: nothing is opened
    QString downloadAddress;  // [Product] DownloadAddress

    static AppSettings load(const QString& programFolder);
};

} // namespace corvex
