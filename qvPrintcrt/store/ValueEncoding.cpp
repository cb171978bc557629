/*
 * Turns fonts, pen styles, item boxes and pen widths into the plain values stored for a scheme,
 * and back. Each pair is meant to be inverse: a font becomes comma-terminated text, a pen style a
 * small number, and pixel geometry millimetres by the window's pixels per mm. The box and
 * pen-width conversions use no shared state, so they can be called in any order.
 */
#include "store/ValueEncoding.h"

#include <QStringList>

namespace qvp {

QString FontToStr(const TFont& font)
{
    // Styles are written as "1" or "0", the only values StrToFont tests for.
    auto flag = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    return font.Name + QLatin1Char(',') + QString::number(font.Size) + QLatin1Char(',') +
           QString::number(font.Color) + QLatin1Char(',') + QString::number(font.Charset) +
           QLatin1Char(',') + flag(font.Bold) + QLatin1Char(',') + flag(font.Italic) +
           QLatin1Char(',') + flag(font.Underline) + QLatin1Char(',') + flag(font.StrikeOut) +
           QLatin1Char(',');
}

TFont StrToFont(const QString& text)
{
    TFont font;
    QString rest = text;
    // A field is taken only when a comma ends it, so "Arial,12" sets the name and leaves the size
    // at TFont's default. Text past the eighth comma is ignored.
    for (int field = 0; field < 8; ++field) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0)
            break;
        const QString value = rest.left(comma);
        rest = rest.mid(comma + 1);
        bool ok = false;
        switch (field) {
        case 0:
            font.Name = value;
            break;
        case 1: {
            const int size = value.toInt(&ok);
            font.Size = ok ? size : 8;
            break;
        }
        case 2: {
            const int color = value.toInt(&ok);
            font.Color = ok ? color : 0;
            break;
        }
        case 3: {
            const int charset = value.toInt(&ok);
            font.Charset = ok ? charset : 134;
            break;
        }
        case 4:
            font.Bold = value == QLatin1String("1");
            break;
        case 5:
            font.Italic = value == QLatin1String("1");
            break;
        case 6:
            font.Underline = value == QLatin1String("1");
            break;
        case 7:
            font.StrikeOut = value == QLatin1String("1");
            break;
        }
    }
    return font;
}

int PenStyleToCode(PenStyle style)
{
    switch (style) {
    case PenStyle::Solid:
        return 0;
    case PenStyle::Dash:
        return 1;
    case PenStyle::DashDot:
        return 2;
    case PenStyle::DashDotDot:
        return 3;
    case PenStyle::Dot:
        return 4;
    }
    return 0;
}

std::optional<PenStyle> PenStyleFromCode(int code)
{
    static constexpr PenStyle styles[] = {PenStyle::Solid, PenStyle::Dash, PenStyle::DashDot,
                                          PenStyle::DashDotDot, PenStyle::Dot};
    if (code < 0 || code > 4)
        return std::nullopt;
    return styles[code];
}

BoxMm BoundsToMm(const QRect& bounds, double scale, PixelsPerMm ppm)
{
    // A scale of 0 is read as 1 so the division cannot be by zero; BoundsFromMm does the same.
    const double s = scale == 0 ? 1.0 : scale;
    // The handle margin is taken off each side before converting, so only the visible box is
    // stored; BoundsFromMm adds it back.
    return BoxMm{
        (bounds.left() + kHandleMargin) / s / ppm.x,
        (bounds.top() + kHandleMargin) / s / ppm.y,
        (bounds.width() - 2 * kHandleMargin) / s / ppm.x,
        (bounds.height() - 2 * kHandleMargin) / s / ppm.y,
    };
}

QRect BoundsFromMm(const BoxMm& box, double scale, PixelsPerMm ppm)
{
    const double s = scale == 0 ? 1.0 : scale;
    return QRect(RoundEven(box.left * s * ppm.x - kHandleMargin),
                 RoundEven(box.top * s * ppm.y - kHandleMargin),
                 RoundEven(box.width * s * ppm.x + 2 * kHandleMargin),
                 RoundEven(box.height * s * ppm.y + 2 * kHandleMargin));
}

double PenWidthToMm(int width, PixelsPerMm ppm)
{
    // Only the horizontal density is used, both ways: width 8 at ppm.x 4 stores 2 mm, and 2 mm
    // loads back as 8.
    return width / ppm.x;
}

int PenWidthFromMm(double mm, PixelsPerMm ppm)
{
    return RoundEven(mm * ppm.x);
}

} // namespace qvp
