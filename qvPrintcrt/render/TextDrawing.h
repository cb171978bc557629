#pragma once

#include "model/ToolTypes.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QString>

class QPainter;

namespace qvp {

/// Where a text of TW × TH (its unrotated measures) starts in a W × H
/// rectangle, relative to the rectangle's top-left corner, for one of the nine
/// alignments and four angles. The start is the text's own top-left corner,
/// which turns with the text.
QPoint TextOrigin(int alignment, TAngleDegree angle, int w, int h, int tw, int th);

/// Length of a text in bytes of its GB2312 form: one byte below U+0080, two
/// for every other character.
int AnsiLength(const QString& text);

/// Extra space between characters that spreads a text of width TW over W:
/// (W − TW) div (L − 1) with L the text's GB2312 length; 0 for texts of one
/// byte or less.
int AutoSpaceExtra(int w, int tw, const QString& text);

/// The pixel height of a font on a screen of the given resolution, as the
/// design font height: size in points × dpi ÷ 72, rounded.
int FontHeightPixels(const TFont& font, double dpi = kScreenDpi);

/// A Qt font for an item font at a pixel height on the target device.
QFont ToQFont(const TFont& font, int pixelHeight);

/// Maps the Chinese face names schemes use ("宋体", "楷体_GB2312", "黑体")
/// to the CJK faces of this system. Safe to call more than once.
void InstallFontSubstitutions();

/// Draws one text into a rectangle by the rules the design view
/// (`DrawItemText`) and the output (`DrawOutputText`) share: alignment table,
/// rotation, auto space; word wrap only for alignment 0 at 0°. `clip` limits
/// the one-line text to the rectangle.
void DrawTextInRect(QPainter& painter, const QRect& rect, const QFont& font, const QColor& color,
                    const QString& text, bool autoSpace, TAngleDegree angle, bool wordWrap,
                    int alignment, bool clip);

/// Draws a text at an origin, turned by the angle, with extra space after
/// every character; the origin is the text's top-left corner.
void DrawTextAt(QPainter& painter, QPoint origin, const QString& text, TAngleDegree angle,
                int extra);

} // namespace qvp
