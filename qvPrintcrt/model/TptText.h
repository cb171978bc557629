#pragma once

#include "model/TptCustomText.h"

namespace qvp {

/// The text item: a constant or data-bound text drawn with `DrawItemText`.
class TptText : public TptCustomText
{
public:
    TptText() : TptCustomText(KindText) {}

    void Paint(QPainter& painter) const override;
};

} // namespace qvp
