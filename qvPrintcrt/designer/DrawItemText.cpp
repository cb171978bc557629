/*
 * Turns a design item's font into a Qt font whose pixel height is scaled by the zoom and rounded
 * to an integer, then draws through the shared DrawTextInRect.
 */
#include "designer/DrawItemText.h"

#include "render/Colors.h"
#include "render/TextDrawing.h"

namespace qvp {

void DrawItemText(QPainter& painter, const QRect& rect, const TFont& font, const QString& text,
                  bool autoSpace, TAngleDegree angle, double scale, bool wordWrap, int alignment)
{
    const int height = RoundEven(FontHeightPixels(font) * scale);
    DrawTextInRect(painter, rect, ToQFont(font, height), ToQColor(font.Color), text, autoSpace,
                   angle, wordWrap, alignment, true);
}

} // namespace qvp
