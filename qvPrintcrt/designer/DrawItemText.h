#pragma once

#include "model/ToolTypes.h"

#include <QRect>
#include <QString>

class QPainter;

namespace qvp {

/// The design view's text routine: the font's height scaled by the designer's
/// zoom `scale`, then drawn by the rules the output shares (`DrawTextInRect`),
/// clipped to the rectangle.
void DrawItemText(QPainter& painter, const QRect& rect, const TFont& font, const QString& text,
                  bool autoSpace, TAngleDegree angle, double scale, bool wordWrap, int alignment);

} // namespace qvp
