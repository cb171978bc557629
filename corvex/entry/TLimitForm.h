#pragma once

#include "LimitFormModel.h"

#include "widgets/FormBase.h"

namespace corvex {

class TableGrid;

/// "科目", the subjects window: the grid over `科目节限` and its check.
class TLimitForm : public FormBase
{
    Q_OBJECT
public:
    TLimitForm(Session& session, QWidget* parent);

    LimitFormModel& model() { return m_model; }

protected:
    void formActivate() override;
    void formClose() override;

private:
    void Button1Click();

    LimitFormModel m_model;
    TableGrid* m_grid = nullptr;
};

} // namespace corvex
