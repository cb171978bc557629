#pragma once

#include "model/ToolTypes.h"

#include <QColor>
#include <QRect>

namespace qvp {

/// The colour a stored colour value stands for. System colours take the
/// classic desktop defaults (window white, window text black, button face
/// light grey, ...).
QColor ToQColor(TColor color);

/// The stored value of a plain colour (alpha dropped).
TColor FromQColor(const QColor& color);

/// Qt's line style for a stored pen style.
Qt::PenStyle ToQtPenStyle(PenStyle style);

/// A rectangle given by its edges, right and bottom exclusive.
QRect EdgeRect(int left, int top, int right, int bottom);

} // namespace qvp
