/*
 * Turns a barcode item's text into bars with the zint library and draws them with a QPainter. The
 * type number indexes `BarTypes`: `PrepareText` adjusts the text for its symbology,
 * `ZintSymbology` picks the zint symbology, and `EncodeBarcode` returns the bars as rectangles
 * scaled to a unit square, with the symbol's aspect ratio. `DrawBarCode` draws the optional text,
 * turns the painter to the item's angle and scales those bars into the band left beside the text.
 * If encoding fails, it may instead cross the band out.
 */
#include "render/Barcode.h"

#include "common/Texts.h"

#include "render/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>

#include <zint.h>

#include <algorithm>
#include <array>
#include <memory>

namespace qvp {

namespace {

// The symbologies in `BarType` order.
enum class BarTypes {
    // Values are positions: Code25Interleaved is 0 and PDF417 is 24, matching the 25 names in
    // `BarTypeName`. A member inserted here shifts every later type number.
    Code25Interleaved,
    Code25Industrial,
    Code25Matrix,
    Code39,
    Code39Extended,
    Code128A,
    Code128B,
    Code128C,
    Code93,
    Code93Extended,
    CodeMSI,
    CodePostNet,
    CodeCodabar,
    CodeEAN8,
    CodeEAN13,
    CodeUPCA,
    CodeUPCE0,
    CodeUPCE1,
    CodeUPCSupp2,
    CodeUPCSupp5,
    CodeEAN128A,
    CodeEAN128B,
    CodeEAN128C,
    QRCode,
    PDF417,
};

// Keeps only characters that QChar::isDigit accepts, in order: "A12-3" gives "123".
QString Digits(const QString& text)
{
    QString out;
    for (const QChar c : text)
        if (c.isDigit())
            out += c;
    return out;
}

// Only the first character is checked. A bracket or parenthesis marks text written with
// application identifiers.
bool IsGs1Text(const QString& text)
{
    return text.startsWith(QLatin1Char('[')) || text.startsWith(QLatin1Char('('));
}

// The text as the encoder expects it for the symbology.
QString PrepareText(int barType, const QString& text)
{
    // For UPC-E1, six digits get a leading 1 ("123456" becomes "1123456"), and any other count
    // passes its digits unchanged. The supplements keep the last 2 or 5 digits, padded with zeros
    // on the left: "7" gives "07" and "12345" gives "45" for Supp2.
    switch (static_cast<BarTypes>(barType)) {
    case BarTypes::CodeCodabar: {
        // Codabar needs start and stop characters; a text without them gets A and B.
        static const QString startStop = QStringLiteral("ABCDabcd");
        // Both ends must be start/stop letters, so "A123" is not framed and becomes "AA123B".
        const bool framed =
            text.size() >= 2 && startStop.contains(text.front()) && startStop.contains(text.back());
        return framed ? text : QStringLiteral("A") + text + QStringLiteral("B");
    }
    case BarTypes::CodeUPCE1: {
        const QString digits = Digits(text);
        return digits.size() == 6 ? QStringLiteral("1") + digits : digits;
    }
    case BarTypes::CodeUPCSupp2:
        return Digits(text).right(2).rightJustified(2, QLatin1Char('0'));
    case BarTypes::CodeUPCSupp5:
        return Digits(text).right(5).rightJustified(5, QLatin1Char('0'));
    default:
        return text;
    }
}

// The band of a barcode whose text the symbology cannot encode: crossed
// out, with the reason in the middle, so the page does not pass for a
// barcode that only lost its bars.
void DrawUnencodableMark(QPainter& painter, const QRect& band, const QFont& font)
{
    painter.save();
    painter.setClipRect(band);
    QPen pen(QColor(Qt::red));
    // The pen is a fortieth of the band's shorter side, at least 1: a 200×80 band gives 2.
    pen.setWidth(std::max(1, std::min(band.width(), band.height()) / 40));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(band.adjusted(0, 0, -1, -1));
    painter.drawLine(band.topLeft(), band.bottomRight());
    painter.drawLine(band.bottomLeft(), band.topRight());
    QFont small = font;
    // Measured on the painter's device, so sizes match the resolution the band is drawn at.
    const QFontMetrics fm(small, painter.device());
    const QRect needed = fm.boundingRect(kBarcodeDataNotEncodable);
    // The message shrinks to the band, and never below a readable size.
    if (needed.width() > band.width() && needed.width() > 0) {
        const double shrink = static_cast<double>(band.width()) / needed.width();
        if (small.pixelSize() > 0)
            small.setPixelSize(std::max(6, static_cast<int>(small.pixelSize() * shrink)));
        else
            small.setPointSizeF(std::max(4.0, small.pointSizeF() * shrink));
    }
    painter.setFont(small);
    // The label is measured again in the shrunken font and widened by 2 on each side. Its white
    // plate keeps the message readable over the crossing lines, and the clip keeps everything
    // inside the band.
    const QRect label = QFontMetrics(small, painter.device())
                            .boundingRect(kBarcodeDataNotEncodable)
                            .adjusted(-2, 0, 2, 0);
    QRect plate(0, 0, label.width(), label.height());
    plate.moveCenter(band.center());
    painter.fillRect(plate, Qt::white);
    painter.drawText(plate, Qt::AlignCenter, kBarcodeDataNotEncodable);
    painter.restore();
}

} // namespace

bool IsTwoDimensional(int barType)
{
    const auto type = static_cast<BarTypes>(barType);
    return type == BarTypes::QRCode || type == BarTypes::PDF417;
}

QString BarTypeName(int barType)
{
    static const std::array<const char*, kBarTypeCount> names = {
        "Code_2_5_interleaved",
        "Code_2_5_industrial",
        "Code_2_5_matrix",
        "Code39",
        "Code39Extended",
        "Code128A",
        "Code128B",
        "Code128C",
        "Code93",
        "Code93Extended",
        "CodeMSI",
        "CodePostNet",
        "CodeCodabar",
        "CodeEAN8",
        "CodeEAN13",
        "CodeUPC_A",
        "CodeUPC_E0",
        "CodeUPC_E1",
        "CodeUPC_Supp2",
        "CodeUPC_Supp5",
        "CodeEAN128A",
        "CodeEAN128B",
        "CodeEAN128C",
        "QRCode",
        "PDF417",
    };
    // Any number outside the table gives an empty name.
    if (barType < 0 || barType >= kBarTypeCount)
        return {};
    return QString::fromLatin1(names[static_cast<std::size_t>(barType)]);
}

int ZintSymbology(int barType, const QString& text)
{
    // The digit count picks the _CHK variants, which take a text that already carries its check
    // digit. For EAN-13, 13 digits use BARCODE_EANX_CHK and 12 let zint add the digit.
    const int digits = static_cast<int>(Digits(text).size());
    switch (static_cast<BarTypes>(barType)) {
    case BarTypes::Code25Interleaved:
        return BARCODE_C25INTER;
    case BarTypes::Code25Industrial:
        return BARCODE_C25IND;
    case BarTypes::Code25Matrix:
        return BARCODE_C25STANDARD;
    case BarTypes::Code39:
        return BARCODE_CODE39;
    case BarTypes::Code39Extended:
        return BARCODE_EXCODE39;
    case BarTypes::Code128B:
        return BARCODE_CODE128B;
    case BarTypes::Code128A:
    case BarTypes::Code128C:
        // Subsets A and C are chosen by the encoder from the data.
        return BARCODE_CODE128;
    case BarTypes::Code93:
    case BarTypes::Code93Extended:
        return BARCODE_CODE93;
    case BarTypes::CodeMSI:
        return BARCODE_MSI_PLESSEY;
    case BarTypes::CodePostNet:
        return BARCODE_POSTNET;
    case BarTypes::CodeCodabar:
        return BARCODE_CODABAR;
    case BarTypes::CodeEAN8:
        return digits == 8 ? BARCODE_EANX_CHK : BARCODE_EANX;
    case BarTypes::CodeEAN13:
        return digits == 13 ? BARCODE_EANX_CHK : BARCODE_EANX;
    case BarTypes::CodeUPCA:
        return digits == 12 ? BARCODE_UPCA_CHK : BARCODE_UPCA;
    case BarTypes::CodeUPCE0:
    case BarTypes::CodeUPCE1:
        return digits == 8 ? BARCODE_UPCE_CHK : BARCODE_UPCE;
    case BarTypes::CodeUPCSupp2:
    case BarTypes::CodeUPCSupp5:
        return BARCODE_EANX;
    case BarTypes::CodeEAN128A:
    case BarTypes::CodeEAN128B:
    case BarTypes::CodeEAN128C:
        // GS1-128 needs application identifiers; other texts print as Code 128.
        return IsGs1Text(text) ? BARCODE_GS1_128 : BARCODE_CODE128;
    case BarTypes::QRCode:
        return BARCODE_QRCODE;
    case BarTypes::PDF417:
        return BARCODE_PDF417;
    default:
        return 0;
    }
}

Result<BarcodeSymbol> EncodeBarcode(int barType, bool check, const QString& text)
{
    // Every failure reports this same text, with the reason in its second part.
    const QString what = kBarcodeNotMade;
    if (barType < 0 || barType >= kBarTypeCount)
        return Failure{what, QStringLiteral("unknown barcode type")};
    if (text.isEmpty())
        return Failure{what, QStringLiteral("no data")};
    // The symbology is chosen from the prepared text, so the digit counts below see a UPC-E1 text
    // after its leading 1 was added.
    const QString data = PrepareText(barType, text);
    std::unique_ptr<zint_symbol, decltype(&ZBarcode_Delete)> symbol(ZBarcode_Create(),
                                                                    &ZBarcode_Delete);
    if (!symbol)
        return Failure{what, QStringLiteral("out of memory")};
    symbol->symbology = ZintSymbology(barType, data);
    // zint prints no human-readable text; `DrawBarCode` draws the text itself. The data is passed
    // as UTF-8 bytes to match the Unicode input mode.
    symbol->show_hrt = 0;
    symbol->input_mode = UNICODE_MODE;
    // Without quiet zones, the bars span the symbol's whole width, so they reach the edges of the
    // area they are scaled to.
    symbol->output_options |= BARCODE_NO_QUIET_ZONES;
    if (symbol->symbology == BARCODE_GS1_128) {
        // GS1 mode reads application identifiers in brackets, or in parentheses when the text
        // starts with '('.
        symbol->input_mode = GS1_MODE | GS1NOCHECK_MODE;
        if (data.startsWith(QLatin1Char('(')))
            symbol->input_mode |= GS1PARENS_MODE;
    }
    // `check` only sets option_2 for the listed symbologies; for any other type it changes
    // nothing.
    if (check) {
        switch (static_cast<BarTypes>(barType)) {
        case BarTypes::Code25Interleaved:
        case BarTypes::Code25Industrial:
        case BarTypes::Code25Matrix:
        case BarTypes::Code39:
        case BarTypes::Code39Extended:
        case BarTypes::CodeCodabar:
        case BarTypes::CodeMSI: // modulo 10
            symbol->option_2 = 1;
            break;
        default:
            break; // the others always carry their check characters
        }
    }
    const QByteArray bytes = data.toUtf8();
    const int rc =
        ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                        static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are warnings and still give a symbol.
    if (rc >= ZINT_ERROR)
        return Failure{what, QString::fromLatin1(symbol->errtxt)};
    // The vector is made unrotated; `DrawBarCode` turns the painter itself.
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector)
        return Failure{what, QString::fromLatin1(symbol->errtxt)};
    const zint_vector* vector = symbol->vector;
    // A zero size falls back to 1, so the divisions below never divide by zero.
    const double vw = vector->width > 0 ? vector->width : 1.0;
    const double vh = vector->height > 0 ? vector->height : 1.0;
    BarcodeSymbol encoded;
    encoded.aspect = vw / vh;
    for (const zint_vector_rect* r = vector->rectangles; r; r = r->next) {
        if (r->colour > 0 && r->colour == 8)
            continue; // white rectangles are background
        // Each bar is stored as a fraction of the symbol's width and height, so the caller can
        // scale it to any area.
        encoded.bars.emplace_back(r->x / vw, r->y / vh, r->width / vw, r->height / vh);
    }
    return encoded;
}

void DrawBarCode(QPainter& painter, const QRect& box, int barType, bool check, bool showText,
                 const QString& text, const QFont& font, const QColor& fontColor,
                 const QColor& background, TAngleDegree angle, UnencodableText unencodable)
{
    const int w = box.width();
    const int h = box.height();
    const bool upright = angle == ad000 || angle == ad180;
    const int along = upright ? w : h;  // the symbol's length
    const int across = upright ? h : w; // the symbol's height, text included

    painter.save();
    painter.setFont(font);
    // `th` stays 0 without text, and then the band takes the item's whole height.
    int th = 0;
    if (showText) {
        const QFontMetrics fm = painter.fontMetrics();
        const int tw = fm.horizontalAdvance(text);
        th = fm.height();
        // The text's own top-left corner, which turns with the text.
        QPoint offset;
        // Example at ad000: a 200×60 box with text 80 wide and 14 high puts the text at (60, 46),
        // centred along the bottom edge.
        switch (angle) {
        case ad000:
            offset = QPoint(w / 2 - tw / 2, h - th);
            break;
        case ad090:
            offset = QPoint(w - th, h / 2 + tw / 2);
            break;
        case ad180:
            offset = QPoint(w / 2 + tw / 2, th);
            break;
        case ad270:
            offset = QPoint(th, h / 2 - tw / 2);
            break;
        }
        painter.setPen(fontColor);
        DrawTextAt(painter, box.topLeft() + offset, text, angle, 0);
    }

    // The bars are laid out along the symbol and turned with the item; the
    // corner the symbol starts from depends on the angle.
    painter.translate(box.topLeft());
    // After this transform, x runs along the symbol and y across it. QRect(0, 0, along, band) then
    // covers the box except the text strip, on the side away from the text at every angle.
    switch (angle) {
    case ad000:
        break;
    case ad090:
        painter.translate(0, h);
        painter.rotate(-90);
        break;
    case ad180:
        painter.translate(w, h);
        painter.rotate(180);
        break;
    case ad270:
        painter.translate(w, 0);
        painter.rotate(90);
        break;
    }
    const int band = across - th;
    if (band > 0 && along > 0) {
        painter.fillRect(QRect(0, 0, along, band), background);
        // An empty text gives an empty symbol, so the band shows only the background and no mark.
        const Result<BarcodeSymbol> symbol = text.isEmpty() ? Result<BarcodeSymbol>(BarcodeSymbol{})
                                                            : EncodeBarcode(barType, check, text);
        if (symbol) {
            // A linear symbol fills the band; a two-dimensional one keeps its
            // proportions, as large as the band allows and centred in it.
            QRectF area(0, 0, along, band);
            // Example: with a band 300 long and 100 high and an aspect of 1, the symbol is
            // 100×100, placed 100 in from each end.
            if (IsTwoDimensional(barType) && symbol.Value().aspect > 0) {
                const double aspect = symbol.Value().aspect;
                const double width = std::min<double>(along, band * aspect);
                const double height = width / aspect;
                area = QRectF((along - width) / 2, (band - height) / 2, width, height);
            }
            painter.setPen(Qt::NoPen);
            painter.setBrush(fontColor);
            for (const QRectF& bar : symbol.Value().bars)
                painter.drawRect(QRectF(area.x() + bar.x() * area.width(),
                                        area.y() + bar.y() * area.height(),
                                        bar.width() * area.width(), bar.height() * area.height()));
        } else if (unencodable == UnencodableText::Mark) {
            DrawUnencodableMark(painter, QRect(0, 0, along, band), font);
        }
    }
    painter.restore();
}

} // namespace qvp
