#pragma once

#include "common/Outcome.h"
#include "model/TptBarCode.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <vector>

class QPainter;

namespace qvp {

/// The name of a symbology as the property dialog lists it.
QString BarTypeName(int barType);

/// The barcode library's symbology used for a `BarType`.
int ZintSymbology(int barType, const QString& text);

/// Whether a symbology is two-dimensional (QR Code, PDF417): its symbol
/// keeps its proportions in the box instead of stretching to it.
bool IsTwoDimensional(int barType);

/// An encoded symbol: its bars (or modules), in coordinates from 0 to 1 along
/// the symbol's length (x) and across its height (y), and the symbol's width
/// divided by its height as the encoder laid it out.
struct BarcodeSymbol {
    std::vector<QRectF> bars;
    double aspect = 1.0;
};

/// Encodes a text in a symbology, with a check digit when asked for and the
/// symbology has an optional one. A text the symbology cannot hold fails
/// with the encoder's reason as the detail.
Result<BarcodeSymbol> EncodeBarcode(int barType, bool check, const QString& text);

/// Whether a barcode whose text cannot be encoded is marked as such (the
/// printed page) or only left without bars (the designer, where a data-bound
/// barcode shows its label).
enum class UnencodableText : std::uint8_t { Mark, Blank };

/// Draws a barcode item's content into a box: the text (when shown) under the
/// bars and the bars above it, both turned by the angle. Bars and text take
/// the font colour, the bars' band the background colour. A linear symbol
/// fills the band; a two-dimensional one keeps its proportions, centred in
/// it. A text that cannot be encoded, in any symbology, gets the band crossed
/// out with "条码数据无法编码" (with `UnencodableText::Mark`); an empty text
/// gets an empty band.
void DrawBarCode(QPainter& painter, const QRect& box, int barType, bool check, bool showText,
                 const QString& text, const QFont& font, const QColor& fontColor,
                 const QColor& background, TAngleDegree angle,
                 UnencodableText unencodable = UnencodableText::Mark);

} // namespace qvp
