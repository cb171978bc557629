#pragma once

#include "scheduler/SchedulingOperations.h"

#include <QString>
#include <QStringList>

namespace corvex {

class Session;

/// What the basic-information window does and shows, without widgets: the
/// school's weekly frame (days, periods, the two flags), each stored in
/// `xinxi` the moment it is clicked; the plan request for the
/// teaching-assignments window (`PlanMode`); and the reset boxes with their
/// rules ("课表清空" only after the frame "重新设置" was clicked, "全部清空"
/// only while "课表清空" is ticked) and the reset they lead to.
///
/// The window forwards every click to the method named after it and then
/// shows the state below. Each activation starts over: the reset boxes and
/// the plan request are cleared, the frame is read again from `xinxi`.
/// Methods that touch the database throw DbError; help boxes go through the
/// session's prompter while `HelpHints` is 1.
class InformationFormModel
{
public:
    explicit InformationFormModel(Session& session);

    /// The five help lines of the window's labels.
    QStringList readHelpLines();

    /// Every time the window becomes active.
    void activate();

    void clickDays(int days);
    /// The period box's text; false, with an error box and nothing stored,
    /// when it is not a whole number of periods.
    bool choosePeriods(const QString& text);
    void clickEveningMakeUp();
    void clickWeekendMakeUp();
    void clickCombinedPlan(bool checked);
    void clickHelpHints(bool checked);
    void clickGeneratePlan(bool checked);
    void clickDeleteNames(bool checked);
    void clickResetFrame();
    void clickResetTimetable(bool checked);
    void clickResetAll(bool checked);
    /// "确定": runs the reset the boxes ask for (none, timetable, all).
    /// "全部清空" is asked first; false when the answer was no, and then
    /// nothing changed (the boxes stay as they are).
    bool confirm();

    /// The selected day count (5, 6, 7), 0 when no radio button is selected.
    int selectedDays() const { return m_selectedDays; }
    bool saturdayMakeUpEnabled() const { return m_saturdayEnabled; }
    bool sundayMakeUpEnabled() const { return m_sundayEnabled; }
    static QStringList periodChoices();
    QString periodsText() const { return m_periodsText; }
    bool combinedPlanChecked() const { return m_combinedChecked; }
    bool helpHintsChecked() const { return m_helpChecked; }
    bool generatePlanChecked() const { return m_generateChecked; }
    bool deleteNamesChecked() const { return m_deleteChecked; }
    bool resetTimetableEnabled() const { return m_resetTimetableEnabled; }
    bool resetTimetableChecked() const { return m_resetTimetableChecked; }
    bool resetAllEnabled() const { return m_resetAllEnabled; }
    bool resetAllChecked() const { return m_resetAllChecked; }
    ResetMode resetMode() const { return m_resetMode; }
    /// The version line, empty until `xinxi` has shown one.
    QString versionLine() const { return m_versionLine; }

private:
    void help(const QString& text);

    Session& m_session;
    int m_selectedDays = 0;
    bool m_saturdayEnabled = true;
    bool m_sundayEnabled = true;
    QString m_periodsText;
    bool m_combinedChecked = false;
    bool m_helpChecked = false;
    bool m_generateChecked = false;
    bool m_deleteChecked = false;
    bool m_resetTimetableEnabled = false;
    bool m_resetTimetableChecked = false;
    bool m_resetAllEnabled = false;
    bool m_resetAllChecked = false;
    ResetMode m_resetMode = ResetMode::None;
    QString m_versionLine;
};

} // namespace corvex
