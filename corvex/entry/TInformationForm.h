#pragma once

#include "InformationFormModel.h"

#include "widgets/FormBase.h"

#include <functional>
#include <memory>

namespace Ui {
class TInformationForm;
}

namespace corvex {

/// "信息表", the basic-information window: the weekly frame of the school,
/// the plan request for the teaching-assignments window and the reset. Laid
/// out by TInformationForm.ui; every click goes to InformationFormModel,
/// then the window shows the model's state again.
class TInformationForm : public FormBase
{
    Q_OBJECT
public:
    TInformationForm(Session& session, QWidget* parent);
    ~TInformationForm() override;

    InformationFormModel& model() { return m_model; }

protected:
    void formActivate() override;

private:
    void act(const std::function<void()>& handler);
    void refresh();
    void ComboBox1Change();
    void Button1Click();

    std::unique_ptr<Ui::TInformationForm> m_ui;
    InformationFormModel m_model;
};

} // namespace corvex
