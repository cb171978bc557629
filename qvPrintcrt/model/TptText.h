#pragma once

#include "model/TptCustomText.h"

namespace qvp {

/// The text item: a constant or data-bound text.
class TptText : public TptCustomText
{
public:
    TptText() : TptCustomText(ItemKinds::Text) {}
};

} // namespace qvp
