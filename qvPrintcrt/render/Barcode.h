#pragma once

#include "common/Outcome.h"
#include "model/TptBarCode.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

#include <vector>

class QPainter;

namespace qvp {

/// The name of a symbology as the property dialog lists it.
QString BarTypeName(int barType);

/// The barcode library's symbology used for a `BarType`.
int ZintSymbology(int barType, const QString& text);

/// Encodes a text in a symbology, with a check digit when asked for and the
/// symbology has an optional one: the bars, in coordinates from 0 to 1 along
/// the symbol's length (x) and across its height (y). A text the symbology
/// cannot hold fails with the encoder's reason as the detail.
Result<std::vector<QRectF>> EncodeBarcode(int barType, bool check, const QString& text);

/// Draws a barcode item's content into a box: the text (when shown) under the
/// bars and the bars above it, both turned by the angle. Bars and text take
/// the font colour, the bars' band the background colour. Nothing but the
/// text is drawn when the text cannot be encoded.
void DrawBarCode(QPainter& painter, const QRect& box, int barType, bool check, bool showText,
                 const QString& text, const QFont& font, const QColor& fontColor,
                 const QColor& background, TAngleDegree angle);

} // namespace qvp
