#include "render/DrawOutputText.h"

#include "render/Amounts.h"
#include "render/Colors.h"
#include "render/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>

namespace qvp {

int OutputFontHeight(const TFont& font, PixelsPerMm screen, double targetPpmY, double zoom)
{
    const int designHeight = FontHeightPixels(font, screen.y * 25.4);
    return RoundEven(designHeight / screen.y * targetPpmY * zoom);
}

QString ExpandPageNumbers(const QString& text, int page, int pageCount)
{
    if (!text.contains(QLatin1Char('%')))
        return text;
    QString out = text;
    out.replace(QStringLiteral("%p"), QString::number(page));
    out.replace(QStringLiteral("%P"), QString::number(pageCount));
    return out;
}

const QFont& OutputFont(const TFont& font, int pixelHeight)
{
    // Texts come in runs of one font (a grid's cells, a page's labels): the
    // last font is kept, so that drawing reuses its font engine.
    thread_local TFont lastFont;
    thread_local int lastHeight = 0;
    thread_local QFont last;
    if (lastHeight == 0 || pixelHeight != lastHeight || !(font == lastFont)) {
        last = ToQFont(font, pixelHeight);
        lastFont = font;
        lastHeight = pixelHeight;
    }
    return last;
}

void DrawOutputText(QPainter& painter, const QRect& rect, int page, int pageCount,
                    const QString& text, bool autoSpace, TAngleDegree angle, double zoom,
                    bool wordWrap, int alignment, const TFont& font, PixelsPerMm screen)
{
    if (text.isEmpty())
        return;
    const QString expanded = ExpandPageNumbers(text, page, pageCount);
    const double ppmY = painter.device()->logicalDpiY() / 25.4;
    const QFont& qfont = OutputFont(font, OutputFontHeight(font, screen, ppmY, zoom));
    const QColor color = ToQColor(font.Color);
    if (expanded != EmptyDigitMark()) {
        DrawTextInRect(painter, rect, qfont, color, expanded, autoSpace, angle, wordWrap, alignment,
                       false);
        return;
    }
    // The empty-digit mark: a circle crossed out, where the placeholder would stand.
    const QString circle = QStringLiteral("○");
    const QString cross = QStringLiteral("×");
    if (wordWrap && alignment == 0 && angle == ad000) {
        DrawTextInRect(painter, rect, qfont, color, circle, false, angle, true, 0, true);
        DrawTextInRect(painter, rect, qfont, color, cross, false, angle, true, 0, true);
        return;
    }
    painter.save();
    painter.setFont(qfont);
    painter.setPen(color);
    const QFontMetrics fm = painter.fontMetrics();
    const int tw = fm.horizontalAdvance(expanded);
    const QPoint origin =
        TextOrigin(alignment, angle, rect.width(), rect.height(), tw, fm.height());
    const int extra = autoSpace ? AutoSpaceExtra(rect.width(), tw, expanded) : 0;
    painter.setClipRect(rect, Qt::IntersectClip);
    DrawTextAt(painter, rect.topLeft() + origin, circle, angle, extra);
    DrawTextAt(painter, rect.topLeft() + origin, cross, angle, extra);
    painter.restore();
}

} // namespace qvp
