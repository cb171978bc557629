#include "render/TextDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPen>

#include <cmath>

namespace qvp {

QPoint TextOrigin(int alignment, TAngleDegree angle, int w, int h, int tw, int th)
{
    // Column of the alignment: left, centre, right; row: top, middle, bottom.
    // A stored number outside the nine (a damaged or foreign scheme) draws
    // at the top left.
    if (alignment < 0 || alignment > 8)
        alignment = 0;
    const int column = alignment / 3;
    const int row = alignment % 3;
    switch (angle) {
    case ad000: {
        const int dx[3] = {0, w / 2 - tw / 2, w - tw};
        const int dy[3] = {0, h / 2 - th / 2, h - th};
        return {dx[column], dy[row]};
    }
    case ad090: {
        const int dx[3] = {0, w / 2 - th / 2, w - th};
        const int dy[3] = {h, h / 2 + tw / 2, tw};
        return {dx[row], dy[column]};
    }
    case ad180: {
        const int dx[3] = {w, w / 2 + tw / 2, tw};
        const int dy[3] = {h, h / 2 + th / 2, th};
        return {dx[column], dy[row]};
    }
    case ad270: {
        const int dx[3] = {w, w / 2 + th / 2, th};
        const int dy[3] = {0, h / 2 - tw / 2, h - tw};
        return {dx[row], dy[column]};
    }
    }
    return {};
}

int AnsiLength(const QString& text)
{
    int length = 0;
    for (const QChar c : text) {
        if (c.isLowSurrogate())
            continue; // a pair counts once, as one two-byte character
        length += c.unicode() < 0x80 ? 1 : 2;
    }
    return length;
}

int AutoSpaceExtra(int w, int tw, const QString& text)
{
    const int length = AnsiLength(text);
    if (length <= 1)
        return 0; // one character has nothing to spread
    return (w - tw) / (length - 1);
}

int FontHeightPixels(const TFont& font, double dpi)
{
    return static_cast<int>(std::lround(font.Size * dpi / 72.0));
}

QFont ToQFont(const TFont& font, int pixelHeight)
{
    QFont f(font.Name);
    f.setPixelSize(std::max(1, std::abs(pixelHeight)));
    f.setBold(font.Bold);
    f.setItalic(font.Italic);
    f.setUnderline(font.Underline);
    f.setStrikeOut(font.StrikeOut);
    // Unhinted outlines keep text widths proportional to the size, so a page
    // measures the same on screen, in an image and in a PDF.
    f.setHintingPreference(QFont::PreferNoHinting);
    // Chinese and Latin need no shaping. Shaped, the CJK faces draw digits
    // after Latin letters ("NO2024") with glyphs outside their character map,
    // and a PDF then loses those digits when its text is searched or copied.
    f.setStyleStrategy(QFont::PreferNoShaping);
    return f;
}

void InstallFontSubstitutions()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    const QStringList song = {QStringLiteral("Noto Serif CJK SC"), QStringLiteral("AR PL UMing CN"),
                              QStringLiteral("Noto Sans CJK SC")};
    const QStringList kai = {QStringLiteral("AR PL UKai CN"), QStringLiteral("Noto Serif CJK SC")};
    const QStringList hei = {QStringLiteral("Noto Sans CJK SC"), QStringLiteral("AR PL UMing CN")};
    QFont::insertSubstitutions(QStringLiteral("宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("SimSun"), song);
    QFont::insertSubstitutions(QStringLiteral("新宋体"), song);
    QFont::insertSubstitutions(QStringLiteral("楷体_GB2312"), kai);
    QFont::insertSubstitutions(QStringLiteral("楷体"), kai);
    QFont::insertSubstitutions(QStringLiteral("KaiTi"), kai);
    QFont::insertSubstitutions(QStringLiteral("黑体"), hei);
    QFont::insertSubstitutions(QStringLiteral("SimHei"), hei);
}

void DrawTextAt(QPainter& painter, QPoint origin, const QString& text, TAngleDegree angle,
                int extra)
{
    const QFontMetrics fm = painter.fontMetrics();
    // Upright text is placed at the origin directly: a change of the
    // painter's transform costs a PDF page its graphics state again.
    const bool turned = angle != ad000;
    if (turned) {
        painter.save();
        painter.translate(origin);
        painter.rotate(-90.0 * static_cast<int>(angle));
        origin = QPoint();
    }
    const int baseline = fm.ascent();
    if (extra == 0) {
        painter.drawText(origin + QPoint(0, baseline), text);
    } else {
        // Character extra is added after every character, as the printer's
        // inter-character spacing would.
        int x = 0;
        for (qsizetype i = 0; i < text.size();) {
            const qsizetype n = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
            const QString ch = text.mid(i, n);
            painter.drawText(origin + QPoint(x, baseline), ch);
            x += fm.horizontalAdvance(ch) + extra;
            i += n;
        }
    }
    if (turned)
        painter.restore();
}

namespace {

// The painter's font and pen while a text is drawn, put back afterwards. A
// clip needs the painter's whole state saved; otherwise only what changed is
// set and set back, so that texts drawn one after another in the same font
// and colour (a grid's cells) leave the painter, and a PDF page, alone.
class TextPen
{
public:
    TextPen(QPainter& painter, const QFont& font, const QColor& color, bool clipped)
        : m_painter(painter), m_saved(clipped), m_pen(painter.pen()), m_font(painter.font())
    {
        if (m_saved)
            painter.save();
        if (m_font != font)
            painter.setFont(font);
        painter.setPen(color); // no change when it is the pen already
    }
    ~TextPen()
    {
        if (m_saved) {
            m_painter.restore();
            return;
        }
        m_painter.setPen(m_pen);
        if (m_painter.font() != m_font)
            m_painter.setFont(m_font);
    }
    TextPen(const TextPen&) = delete;
    TextPen& operator=(const TextPen&) = delete;

private:
    QPainter& m_painter;
    bool m_saved;
    QPen m_pen;
    QFont m_font;
};

} // namespace

void DrawTextInRect(QPainter& painter, const QRect& rect, const QFont& font, const QColor& color,
                    const QString& text, bool autoSpace, TAngleDegree angle, bool wordWrap,
                    int alignment, bool clip)
{
    const bool wrapped = wordWrap && alignment == 0 && angle == ad000;
    const TextPen pen(painter, font, color, clip || wrapped);
    if (wrapped) {
        painter.setClipRect(rect, Qt::IntersectClip);
        painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return;
    }
    const QFontMetrics fm = painter.fontMetrics();
    // A text aligned to its start (the first column of the alignment table,
    // at any angle) is placed without its width: measuring would lay it out
    // once more.
    const bool fromStart = alignment < 3 || alignment > 8;
    const int tw = autoSpace || !fromStart ? fm.horizontalAdvance(text) : 0;
    const int th = fm.height();
    const QPoint origin = TextOrigin(alignment, angle, rect.width(), rect.height(), tw, th);
    const int extra = autoSpace ? AutoSpaceExtra(rect.width(), tw, text) : 0;
    if (clip)
        painter.setClipRect(rect, Qt::IntersectClip);
    DrawTextAt(painter, rect.topLeft() + origin, text, angle, extra);
}

} // namespace qvp
