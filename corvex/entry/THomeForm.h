#pragma once

#include "HomeFormModel.h"

#include "widgets/FormBase.h"

namespace corvex {

class TableGrid;

/// "场地限制", the venue-limits window: a plain editor of `场地限制`.
class THomeForm : public FormBase
{
    Q_OBJECT
public:
    THomeForm(Session& session, QWidget* parent);

    HomeFormModel& model() { return m_model; }

protected:
    void formActivate() override;
    void formClose() override;

private:
    HomeFormModel m_model;
    TableGrid* m_grid = nullptr;
};

} // namespace corvex
