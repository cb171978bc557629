#pragma once

#include "HomeFormModel.h"

#include "widgets/GridForm.h"

namespace corvex {

/// "场地限制", the venue-limits window: a plain editor of `场地限制`.
class THomeForm : public GridForm
{
    Q_OBJECT
public:
    THomeForm(Session& session, QWidget* parent);

    HomeFormModel& model() { return static_cast<HomeFormModel&>(gridModel()); }
};

} // namespace corvex
