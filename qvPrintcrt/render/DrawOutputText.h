#pragma once

#include "model/ToolTypes.h"
#include "store/ValueEncoding.h"

#include <QRect>
#include <QString>

class QFont;
class QPainter;

namespace qvp {

/// The pixel height on the target of an item font: its design height in
/// screen pixels converted to the target's pixels at the zoom.
int OutputFontHeight(const TFont& font, PixelsPerMm screen, double targetPpmY, double zoom);

/// The Qt font of an item font at a pixel height on the target: the same
/// object as long as the font and height stay the same (valid until the next
/// call with others).
const QFont& OutputFont(const TFont& font, int pixelHeight);

/// Replaces every "%p" by the page number, then every "%P" by the page count.
QString ExpandPageNumbers(const QString& text, int page, int pageCount);

/// Draws one text onto the target: page numbers expanded, the font scaled to
/// the target, the origin from the alignment table, auto space, and the "¤"
/// mark drawn as "○" overlaid with "×" (clipped to the rectangle). Other texts
/// are not clipped. Word wrap applies to alignment 0 at 0° only.
void DrawOutputText(QPainter& painter, const QRect& rect, int page, int pageCount,
                    const QString& text, bool autoSpace, TAngleDegree angle, double zoom,
                    bool wordWrap, int alignment, const TFont& font, PixelsPerMm screen);

} // namespace qvp
