#pragma once

#include "LimitFormModel.h"

#include "widgets/GridForm.h"

namespace corvex {

/// "科目", the subjects window: the grid over `科目节限` and its check.
class TLimitForm : public GridForm
{
    Q_OBJECT
public:
    TLimitForm(Session& session, QWidget* parent);

    LimitFormModel& model() { return static_cast<LimitFormModel&>(gridModel()); }
};

} // namespace corvex
