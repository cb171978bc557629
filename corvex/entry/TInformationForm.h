#pragma once

#include "InformationFormModel.h"

#include "widgets/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace corvex {

class ClickableGroupBox;

/// "信息表", the basic-information window: the weekly frame of the school,
/// the plan request for the teaching-assignments window and the reset. Every
/// click goes to InformationFormModel, then the window shows the model's
/// state again.
class TInformationForm : public FormBase
{
    Q_OBJECT
public:
    TInformationForm(Session& session, QWidget* parent);

    InformationFormModel& model() { return m_model; }

protected:
    void formActivate() override;

private:
    void act(const std::function<void()>& handler);
    void refresh();
    void ComboBox1Change();
    void Button1Click();

    InformationFormModel m_model;
    QRadioButton* m_days[3] = {};
    QComboBox* m_periods = nullptr;
    QCheckBox* m_evening = nullptr;
    QCheckBox* m_saturday = nullptr;
    QCheckBox* m_sunday = nullptr;
    QCheckBox* m_combined = nullptr;
    QCheckBox* m_help = nullptr;
    QCheckBox* m_generate = nullptr;
    QCheckBox* m_deleteNames = nullptr;
    ClickableGroupBox* m_resetFrame = nullptr;
    QCheckBox* m_resetTimetable = nullptr;
    QCheckBox* m_resetAll = nullptr;
    QLabel* m_version = nullptr;
};

} // namespace corvex
