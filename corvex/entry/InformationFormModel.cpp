/*
 * Holds the state of the basic-information window and writes each frame choice to the stored
 * settings as soon as it is made. activate clears the plan request and the reset boxes, and
 * restores the defaults of 5 days and 7 periods. When a version row exists it reads the stored
 * frame values, then replays the radio and check-box clicks so the derived flags follow. Days,
 * periods, combined plan and help hints go to both GlobalParams and the database. The plan and
 * reset boxes change only memory until confirm passes the chosen ResetMode to resetTimetable.
 */
#include "InformationFormModel.h"

#include "store/GlobalParams.h"
#include "store/RowSet.h"
#include "store/Session.h"
#include "store/WindowHelp.h"
#include "texts/EntryTexts.h"

#include <optional>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

/// A stored setting as a byte, or nothing when its row is missing.
std::optional<quint8> storedByte(Database& db, Setting setting)
{
    // A null value means the setting's row is missing. The cast keeps the low eight bits, so a
    // stored 260 would be read as 4.
    const QVariant v = readSetting(db, setting);
    if (v.isNull())
        return std::nullopt;
    return static_cast<quint8>(variantInteger(v));
}

} // namespace

InformationFormModel::InformationFormModel(Session& session) : m_session(session)
{
    // Seven periods is shown until activate runs, and activate falls back to it when no version is
    // stored.
    m_periodsText = u"7"_s;
}

QStringList InformationFormModel::periodChoices()
{
    QStringList choices;
    // The list offers 1 to 13, but choosePeriods accepts any typed whole number from 1 to 255.
    for (int n = 1; n <= 13; ++n)
        choices << QString::number(n);
    return choices;
}

QStringList InformationFormModel::readHelpLines()
{
    return readWindowHelpLines(m_session.db(), texts::informationHelpWindow, 5);
}

void InformationFormModel::help(const QString& text)
{
    showHelpBox(m_session, text);
}

void InformationFormModel::activate()
{
    GlobalParams& params = m_session.params();
    HintState& hints = m_session.hints();
    Database& db = m_session.db();

    // Each activation starts from help page 1, with no reset chosen and the combined plan off
    // until the stored flag says otherwise.
    hints.HelpPage = 1;
    m_resetMode = ResetMode::None;
    params.CombinedPlan = 0;
    // Only in memory: scheduling reads the stored flag itself.
    params.TimetableReset = 0;

    // These are the defaults kept when `xinxi` holds no version. ClassCount is not reset here and
    // keeps its earlier value.
    m_periodsText = u"7"_s;
    m_versionLine.clear();
    params.DaysPerWeek = 5;
    params.PeriodsPerDay = 7;

    const QVariant version = readSetting(db, Setting::Version);
    // Stored values are read only when a version row exists, and each missing row keeps its
    // default. For example, with a version but no PeriodsPerDay row, the count stays 7 and the box
    // shows "7".
    if (!version.isNull()) {
        m_versionLine = texts::versionLine.arg(version.toString());
        if (const auto v = storedByte(db, Setting::DaysPerWeek))
            params.DaysPerWeek = *v;
        if (const auto v = storedByte(db, Setting::PeriodsPerDay))
            params.PeriodsPerDay = *v;
        if (const auto v = storedByte(db, Setting::ClassCount))
            params.ClassCount = *v;
        if (const auto v = storedByte(db, Setting::CombinedPlan))
            params.CombinedPlan = *v;
        m_periodsText = QString::number(params.PeriodsPerDay);
    }
    // Selecting the radio button acts as its click: the make-up boxes
    // follow and the value is written back (nothing is written into an
    // empty settings table).
    if (params.DaysPerWeek >= 5 && params.DaysPerWeek <= 7)
        clickDays(params.DaysPerWeek);
    else
        m_selectedDays = 0;

    m_generateChecked = false;
    m_deleteChecked = false;
    hints.PlanMode = 0;
    m_resetTimetableEnabled = false;
    m_resetTimetableChecked = false;
    m_resetAllEnabled = false;
    m_resetAllChecked = false;

    // A box whose state changes here acts as if clicked.
    if (m_combinedChecked != (params.CombinedPlan == 1))
        clickCombinedPlan(params.CombinedPlan == 1);
    // HelpHints is not read from the database here. The box follows whatever the session's params
    // hold, and clicking it writes that value back.
    if (m_helpChecked != (params.HelpHints == 1))
        clickHelpHints(params.HelpHints == 1);
}

void InformationFormModel::clickDays(int days)
{
    // A count outside 5 to 7 is ignored: nothing is shown or stored.
    if (days < 5 || days > 7)
        return;
    m_session.params().DaysPerWeek = static_cast<quint8>(days);
    m_selectedDays = days;
    // With 5 days both make-up boxes are enabled, with 6 only Sunday's, and with 7 neither.
    m_saturdayEnabled = days == 5;
    m_sundayEnabled = days != 7;
    writeSetting(m_session.db(), Setting::DaysPerWeek, days);
}

bool InformationFormModel::choosePeriods(const QString& text)
{
    GlobalParams& params = m_session.params();
    bool ok = false;
    // The text is trimmed first, so " 8 " is accepted as 8. "7.5", an empty box and "0" are
    // refused, and the box goes back to the count held in params.
    const int periods = text.trimmed().toInt(&ok);
    if (!ok || periods < 1 || periods > 255) {
        m_session.prompter().error(texts::periodsNotANumber.arg(text));
        m_periodsText = QString::number(params.PeriodsPerDay);
        return false;
    }
    params.PeriodsPerDay = static_cast<quint8>(periods);
    m_periodsText = QString::number(periods);
    writeSetting(m_session.db(), Setting::PeriodsPerDay, periods);
    return true;
}

void InformationFormModel::clickEveningMakeUp()
{
    help(texts::eveningMakeUpHelp);
}

void InformationFormModel::clickWeekendMakeUp()
{
    help(texts::weekendMakeUpHelp);
}

void InformationFormModel::clickCombinedPlan(bool checked)
{
    // The help comes before the flag changes.
    help(texts::combinedPlanHelp);
    m_combinedChecked = checked;
    m_session.params().CombinedPlan = checked ? 1 : 0;
    writeSetting(m_session.db(), Setting::CombinedPlan, checked ? 1 : 0);
}

void InformationFormModel::clickHelpHints(bool checked)
{
    m_helpChecked = checked;
    m_session.params().HelpHints = checked ? 1 : 0;
    writeSetting(m_session.db(), Setting::HelpHints, checked ? 1 : 0);
}

void InformationFormModel::clickGeneratePlan(bool checked)
{
    // Both boxes share the one request: unticking either withdraws it.
    m_generateChecked = checked;
    m_session.hints().PlanMode = checked ? 1 : 0;
}

void InformationFormModel::clickDeleteNames(bool checked)
{
    // Ticking one plan box does not untick the other, so both can show ticked while PlanMode holds
    // the value of the last click.
    m_deleteChecked = checked;
    m_session.hints().PlanMode = checked ? 2 : 0;
}

void InformationFormModel::clickResetFrame()
{
    // Only this click enables "课表清空", and activate disables it again.
    m_resetTimetableEnabled = true;
    help(texts::resetHelp);
}

void InformationFormModel::clickResetTimetable(bool checked)
{
    // Clicks on a disabled box change nothing.
    if (!m_resetTimetableEnabled)
        return;
    m_resetTimetableChecked = checked;
    if (checked) {
        m_resetMode = ResetMode::Timetable;
        m_resetAllEnabled = true;
    } else {
        m_resetMode = ResetMode::None;
        // Unticking "课表清空" also disables and unticks "全部清空", so the mode can never stay
        // Everything.
        m_resetAllEnabled = false;
        m_resetAllChecked = false;
    }
    help(texts::resetHelp);
}

void InformationFormModel::clickResetAll(bool checked)
{
    if (!m_resetAllEnabled)
        return;
    m_resetAllChecked = checked;
    // Unticking "全部清空" while "课表清空" is ticked sets the mode back to Timetable, and ticking it sets
    // Everything.
    if (m_resetTimetableChecked)
        m_resetMode = ResetMode::Timetable;
    if (checked)
        m_resetMode = ResetMode::Everything;
}

bool InformationFormModel::confirm()
{
    // Clearing everything takes the subjects, weekly codes, fixed lessons
    // and assignments with it at one click: asked first, "no" by default.
    if (m_resetMode == ResetMode::Everything &&
        !m_session.prompter().question(texts::resetAllTitle, texts::resetAllQuestion,
                                       Message::Default::No))
        return false;
    // The mode is passed as it stands, None included.
    resetTimetable(m_session, m_resetMode);
    return true;
}

} // namespace corvex
