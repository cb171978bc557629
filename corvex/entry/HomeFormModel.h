#pragma once

#include "store/GridFormModel.h"

namespace corvex {

/// The venue-limits window without widgets: its grid over `场地限制` (the
/// number column five characters wide), its four help lines and its help
/// boxes. All entry happens in the grid.
class HomeFormModel : public GridFormModel
{
public:
    explicit HomeFormModel(Session& session);
};

} // namespace corvex
