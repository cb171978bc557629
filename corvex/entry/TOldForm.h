#pragma once

#include "OldFormModel.h"

#include "widgets/GridForm.h"

#include <memory>

namespace Ui {
class TOldForm;
}

namespace corvex {

/// "固定课", the fixed-lessons window: the grid over `固定课`, the editor
/// of one day and period and the import into the class timetable below it
/// (TOldForm.ui). Every choice goes to OldFormModel; the window then shows
/// the model's state.
class TOldForm : public GridForm
{
    Q_OBJECT
public:
    TOldForm(Session& session, QWidget* parent);
    ~TOldForm() override;

    OldFormModel& model() { return static_cast<OldFormModel&>(gridModel()); }

protected:
    void refresh() override;

private:
    void ComboBox3Change(const QString& text);
    void Button3Click();

    std::unique_ptr<Ui::TOldForm> m_ui;
};

} // namespace corvex
