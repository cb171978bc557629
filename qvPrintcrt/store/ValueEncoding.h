#pragma once

#include "model/ToolTypes.h"

#include <QRect>
#include <QString>

#include <optional>

namespace qvp {

/// A font as eight comma-terminated fields: face, size in points, colour,
/// character set, then 1 or 0 for bold, italic, underline and strike-out
/// ("宋体,9,0,134,0,0,0,0,").
QString FontToStr(const TFont& font);
/// Reads a font text field by field; a size, colour or character set that is
/// not a number becomes 8, 0 and 134, and a style is set only by "1".
TFont StrToFont(const QString& text);

/// Stored pen style numbers: 0 solid, 1 dash, 2 dash-dot, 3 dash-dot-dot, 4 dot.
int PenStyleToCode(PenStyle style);
/// The style of a stored number; nothing for a number outside 0..4.
std::optional<PenStyle> PenStyleFromCode(int code);

/// A stored flag is true only when it is exactly 1.
inline bool FlagFromCode(int code)
{
    return code == 1;
}
inline int FlagToCode(bool flag)
{
    return flag ? 1 : 0;
}

/// Pixels per millimetre of the window that saves or loads a scheme.
struct PixelsPerMm {
    double x = kScreenPixelsPerMm;
    double y = kScreenPixelsPerMm;
};

/// An item's visible box in millimetres of the page.
struct BoxMm {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/// The stored box of an item's control bounds at a designer scale.
BoxMm BoundsToMm(const QRect& bounds, double scale, PixelsPerMm ppm);
/// Control bounds, at a designer scale, of a stored box.
QRect BoundsFromMm(const BoxMm& box, double scale, PixelsPerMm ppm);

/// A pen width in pixels at scale 1 as stored (millimetres), and back.
double PenWidthToMm(int width, PixelsPerMm ppm);
int PenWidthFromMm(double mm, PixelsPerMm ppm);

} // namespace qvp
