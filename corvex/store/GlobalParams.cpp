#include "GlobalParams.h"

#include "ConnectionParams.h"
#include "Table.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace corvex {

using namespace Qt::StringLiterals;

SettingLocation LocationOf(Setting setting)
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
    return {1, u"甲"_s};
}

void LoadGlobalParams(Database& db, GlobalParams& params)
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

void WriteSetting(Database& db, Setting setting, const QVariant& value)
{
    const SettingLocation at = LocationOf(setting);
    Table t(db, u"xinxi"_s);
    t.first();
    if (t.eof())
        return;
    while (t.recordCount() < at.row) {
        t.append();
        t.setInteger(u"编号"_s, t.recordCount());
        t.post();
    }
    t.goToRow(at.row);
    t.edit();
    t.setValue(at.field, value);
    t.post();
}

QVariant ReadSetting(Database& db, Setting setting)
{
    const SettingLocation at = LocationOf(setting);
    Table t(db, u"xinxi"_s);
    if (t.recordCount() < at.row)
        return {};
    t.goToRow(at.row);
    const QVariant v = t.value(at.field);
    // A NULL stored value reads like the field type's empty value.
    if (v.isNull())
        return setting == Setting::Version ? QVariant(QString()) : QVariant(qint64(0));
    return v;
}

QString DefaultProgramFolder()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QDir::currentPath();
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
