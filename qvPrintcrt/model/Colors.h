#pragma once

#include "model/ToolTypes.h"

#include <QColor>

namespace qvp {

/// The colour a stored colour value stands for. System colours take the
/// classic desktop defaults (window white, window text black, button face
/// light grey, ...).
QColor ToQColor(TColor color);

/// The stored value of a plain colour (alpha dropped).
TColor FromQColor(const QColor& color);

} // namespace qvp
