/*
 * Draws the main window's pictures with QPainter rather than loading them from files.
 * schoolPicture fills a gradient background, then composes a tilted timetable sheet, a clock and a
 * pencil, placing each one from the sheet's rectangle. buttonIcon draws a rounded coloured square
 * with one character for each ButtonArt, at two sizes. The helpers share only the painter passed
 * in. drawSheet relies on the caller to set up and undo the tilt, drawPencil saves and restores
 * its own transform, and drawClock leaves its pen and brush set on the painter.
 */
#include "Artwork.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cmath>

namespace corvex {

using namespace Qt::StringLiterals;

namespace {

// A subject's label and highlight colour; the name points at a UTF-16 literal with static storage,
// so it stays valid for the program's run.
struct Lesson {
    const char16_t* name;
    QColor colour;
};

// The lessons of the sheet, one colour per subject, as a school would mark
// them with highlighters.
const std::array<Lesson, 8> kLessons = {{
    {u"语文", QColor(0xf4, 0xa2, 0x8c)},
    {u"数学", QColor(0x8e, 0xc5, 0xf0)},
    {u"英语", QColor(0xa8, 0xd8, 0x9a)},
    {u"物理", QColor(0xf7, 0xd7, 0x7a)},
    {u"体育", QColor(0xc6, 0xa9, 0xe8)},
    {u"音乐", QColor(0xf5, 0xb8, 0xd2)},
    {u"历史", QColor(0x9f, 0xdc, 0xd4)},
    {u"美术", QColor(0xf9, 0xc0, 0x8f)},
}};

// Which lesson sits in each cell (period, day): a fixed pattern, so the
// picture is the same on every start.
int lessonAt(int period, int day)
{
    // Rows are the six periods and columns the five days; each entry indexes kLessons and lies in
    // 0..7. There is no bounds check, so callers must keep period below 6 and day below 5.
    static const int pattern[6][5] = {
        {0, 1, 0, 2, 1}, {1, 0, 2, 1, 0}, {2, 3, 1, 0, 6},
        {4, 2, 5, 3, 2}, {3, 6, 4, 7, 5}, {7, 4, 3, 5, 4},
    };
    // For example, lessonAt(2, 4) reads row 2, column 4 and gives 6, the seventh entry of
    // kLessons.
    return pattern[period][day];
}

void drawSheet(QPainter& p, const QRectF& sheet)
{
    // Shadow, paper, and the header band.
    p.setPen(Qt::NoPen);
    // The shadow is the same rounded rectangle shifted by (6, 8) in translucent black, drawn first
    // so the paper covers all of it but the offset edge.
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(sheet.translated(6, 8), 10, 10);
    p.setBrush(Qt::white);
    p.drawRoundedRect(sheet, 10, 10);

    // Layout uses a 14-pixel margin on each side (28 in all), a 42-wide column for period numbers
    // and a 34-high row for day names. For a 600×400 sheet this gives cellW = (600-28-42)/5 = 106
    // and cellH = (400-28-34)/6 ≈ 56.3.
    const int days = 5;
    const int periods = 6;
    const double left = sheet.left() + 14;
    const double top = sheet.top() + 14;
    const double headW = 42;
    const double headH = 34;
    const double cellW = (sheet.width() - 28 - headW) / days;
    const double cellH = (sheet.height() - 28 - headH) / periods;

    p.setBrush(QColor(0x3a, 0x6e, 0xb5));
    // The band spans the whole inner width, so it also covers the corner above the period-number
    // column.
    p.drawRoundedRect(QRectF(left, top, sheet.width() - 28, headH), 6, 6);

    QFont head(u"黑体"_s);
    head.setPixelSize(15);
    head.setBold(true);
    p.setFont(head);
    p.setPen(Qt::white);
    const std::array<const char16_t*, 5> dayNames = {u"一", u"二", u"三", u"四", u"五"};
    // Day labels start after headW, so each label lines up with its column of cells.
    for (int d = 0; d < days; ++d)
        p.drawText(QRectF(left + headW + d * cellW, top, cellW, headH), Qt::AlignCenter,
                   QString::fromUtf16(dayNames[static_cast<std::size_t>(d)]));

    QFont cellFont(u"宋体"_s);
    cellFont.setPixelSize(14);
    for (int r = 0; r < periods; ++r) {
        const double y = top + headH + r * cellH;
        // Font and pen are set again on every row because the inner loop leaves the cell font and
        // the dark text pen in place.
        p.setFont(head);
        p.setPen(QColor(0x3a, 0x6e, 0xb5));
        p.drawText(QRectF(left, y, headW, cellH), Qt::AlignCenter, QString::number(r + 1));
        p.setFont(cellFont);
        for (int d = 0; d < days; ++d) {
            const Lesson& lesson = kLessons[static_cast<std::size_t>(lessonAt(r, d))];
            // Each cell is inset by 3 pixels on every side, which leaves a 6-pixel gap between
            // neighbouring cells.
            const QRectF cell(left + headW + d * cellW + 3, y + 3, cellW - 6, cellH - 6);
            p.setPen(Qt::NoPen);
            p.setBrush(lesson.colour);
            p.drawRoundedRect(cell, 5, 5);
            p.setPen(QColor(0x33, 0x33, 0x33));
            p.drawText(cell, Qt::AlignCenter, QString::fromUtf16(lesson.name));
        }
    }
    // The lunch break under the morning's periods.
    p.setPen(QPen(QColor(0xd0, 0x50, 0x40), 2, Qt::DashLine));
    // The line falls after four periods, on the boundary between rows 3 and 4 (counting from 0).
    // With cellH 56.3 it lies about 225 pixels below the header.
    const double noon = top + headH + 4 * cellH;
    p.drawLine(QPointF(left, noon), QPointF(sheet.right() - 14, noon));
}

// Both the shadow and the rim are circles of the same radius; the shadow is offset by (4, 5).
void drawClock(QPainter& p, const QPointF& centre, double radius)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawEllipse(centre + QPointF(4, 5), radius, radius);
    QRadialGradient face(centre, radius);
    face.setColorAt(0, Qt::white);
    face.setColorAt(1, QColor(0xee, 0xf2, 0xf8));
    p.setBrush(face);
    // The rim's width grows with the clock: 12% of the radius.
    p.setPen(QPen(QColor(0xb0, 0x30, 0x30), radius * 0.12));
    p.drawEllipse(centre, radius, radius);
    p.setPen(QPen(QColor(0x55, 0x55, 0x55), 2));
    for (int h = 0; h < 12; ++h) {
        // Angles run clockwise from twelve because dir = (sin a, -cos a) and screen y points down.
        // Each tick mark runs from 78% to 90% of the radius.
        const double a = h * M_PI / 6;
        const QPointF dir(std::sin(a), -std::cos(a));
        p.drawLine(centre + dir * radius * 0.78, centre + dir * radius * 0.9);
    }
    // Eight o'clock: the first lesson.
    auto hand = [&](double angle, double length, double width) {
        const QPointF dir(std::sin(angle), -std::cos(angle));
        p.setPen(QPen(QColor(0x22, 0x22, 0x22), width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(centre, centre + dir * length);
    };
    // 8·π/6 is 240°, where the 8 sits on the dial; the longer minute hand at angle 0 points
    // straight up, to twelve.
    hand(8 * M_PI / 6, radius * 0.5, 4);
    hand(0, radius * 0.72, 3);
    p.setBrush(QColor(0xb0, 0x30, 0x30));
    p.setPen(Qt::NoPen);
    // The centre dot is drawn last so it covers where the two hands meet.
    p.drawEllipse(centre, 4, 4);
}

// After translating to the tip and rotating, the pencil lies along positive x from the tip, so
// every length below is measured from the point. save and restore keep the caller's transform, pen
// and brush.
void drawPencil(QPainter& p, const QPointF& tip, double length, double angleDegrees)
{
    p.save();
    p.translate(tip);
    p.rotate(angleDegrees);
    const double w = 14;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow starts at x = 24, so only the body casts one, shifted 6 pixels down.
    p.drawRect(QRectF(24, -w / 2 + 6, length - 24, w));
    // Lead and wood.
    QPainterPath cone;
    cone.moveTo(0, 0);
    // The sharpened wood is a triangle from the tip to x = 24, as wide as the body there; the lead
    // is a smaller triangle over the first 8 units, a third as wide.
    cone.lineTo(24, -w / 2);
    cone.lineTo(24, w / 2);
    cone.closeSubpath();
    p.setBrush(QColor(0xf1, 0xd3, 0xa6));
    p.drawPath(cone);
    QPainterPath lead;
    lead.moveTo(0, 0);
    lead.lineTo(8, -w / 6);
    lead.lineTo(8, w / 6);
    lead.closeSubpath();
    p.setBrush(QColor(0x33, 0x33, 0x33));
    p.drawPath(lead);
    // Body, band and eraser.
    p.setBrush(QColor(0xf2, 0xb1, 0x2f));
    // The body runs from 24 to length-30, the metal band from length-30 to length-18 and the
    // eraser to the end. For length 420 that is 24..390, 390..402 and 402..420. The body has a
    // positive width only when length is above 54.
    p.drawRect(QRectF(24, -w / 2, length - 54, w));
    p.setBrush(QColor(0xd9, 0x95, 0x1c));
    p.drawRect(QRectF(24, -w / 6, length - 54, w / 3));
    p.setBrush(QColor(0xb8, 0xb8, 0xb8));
    p.drawRect(QRectF(length - 30, -w / 2, 12, w));
    p.setBrush(QColor(0xe8, 0x8a, 0x9a));
    p.drawRoundedRect(QRectF(length - 18, -w / 2, 18, w), 4, 4);
    p.restore();
}

} // namespace

// The pixmap starts uninitialised; the gradient fill below covers every pixel before anything else
// is drawn.
QPixmap schoolPicture(const QSize& size)
{
    QPixmap pixmap(size);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(0xdc, 0xea, 0xf8));
    sky.setColorAt(0.55, QColor(0xf3, 0xf7, 0xfc));
    sky.setColorAt(1, QColor(0xfb, 0xf3, 0xe4));
    p.fillRect(pixmap.rect(), sky);

    // Soft circles behind the sheet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xff, 0xff, 120));
    // The centres follow the picture's size but the radii are fixed in pixels, so the circles may
    // run past the edges.
    p.drawEllipse(QPointF(size.width() * 0.15, size.height() * 0.85), 120, 120);
    p.drawEllipse(QPointF(size.width() * 0.95, size.height() * 0.2), 90, 90);

    const double w = size.width();
    const double h = size.height();
    // The sheet takes 72% of the width and 56% of the height and starts at 24% down, which leaves
    // the top free.
    const QRectF sheet(w * 0.09, h * 0.24, w * 0.72, h * 0.56);
    p.save();
    // Translating to the centre, rotating by -3 degrees and translating back turns the sheet about
    // its own centre. restore then undoes the tilt, so the clock and pencil stay upright, placed
    // from the untilted rectangle.
    p.translate(sheet.center());
    p.rotate(-3);
    p.translate(-sheet.center());
    drawSheet(p, sheet);
    p.restore();
    // The clock's centre sits 8 pixels right of the sheet's edge. Its radius is 8.5% of the
    // shorter side: about 51 for an 800×600 picture.
    drawClock(p, QPointF(sheet.right() + 8, sheet.top() + 18), std::min(w, h) * 0.085);
    drawPencil(p, QPointF(sheet.left() + sheet.width() * 0.55, sheet.bottom() + 22), w * 0.42, -8);
    return pixmap;
}

QIcon buttonIcon(ButtonArt art)
{
    struct Look {
        QColor colour;
        const char16_t* sign;
    };
    static const Look looks[] = {
        {QColor(0x3a, 0x6e, 0xb5), u"信"}, // Information
        {QColor(0x6a, 0x5a, 0xcd), u"固"}, // FixedLessons
        {QColor(0x2e, 0x8b, 0x57), u"科"}, // Subjects
        {QColor(0xcd, 0x85, 0x3f), u"级"}, // Grades
        {QColor(0xb0, 0x30, 0x60), u"任"}, // Assignments
        {QColor(0x20, 0x8b, 0x8b), u"场"}, // VenueLimits
        {QColor(0xc0, 0x39, 0x2b), u"排"}, // Schedule
        {QColor(0xd3, 0x54, 0x00), u"调"}, // Adjust
        {QColor(0x16, 0xa0, 0x85), u"场"}, // VenueAdjust
        {QColor(0x8e, 0x44, 0xad), u"师"}, // TeacherTimetable
        {QColor(0x27, 0x60, 0x9e), u"表"}, // Timetable
        {QColor(0xb8, 0x86, 0x0b), u"智"}, // Optimize
        {QColor(0x55, 0x6b, 0x2f), u"复"}, // Restore
    };
    // The array is indexed by the enumerator's value, so its thirteen entries must stay in
    // ButtonArt's declaration order. There is no bounds check.
    const Look& look = looks[static_cast<int>(art)];
    QIcon icon;
    // Both 32- and 64-pixel versions are added so QIcon can pick the sharper one on dense screens.
    for (int side : {32, 64}) {
        QPixmap pixmap(side, side);
        // The transparent fill keeps the corners outside the rounded square see-through.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        // Everything is laid out on a 32-unit grid and scaled by s. At 64 pixels s = 2: the square
        // runs from 3 to 61, its corner radius is 14 and the font is 42 pixels.
        const double s = side / 32.0;
        QLinearGradient fill(0, 0, 0, side);
        fill.setColorAt(0, look.colour.lighter(125));
        fill.setColorAt(1, look.colour);
        p.setPen(QPen(look.colour.darker(130), s));
        p.setBrush(fill);
        p.drawRoundedRect(QRectF(1.5 * s, 1.5 * s, 29 * s, 29 * s), 7 * s, 7 * s);
        QFont font(u"楷体_GB2312"_s);
        font.setPixelSize(static_cast<int>(21 * s));
        font.setBold(true);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(0, 0, side, side), Qt::AlignCenter, QString::fromUtf16(look.sign));
        // Painting is ended before the pixmap is added to the icon, so the icon receives the
        // finished image.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace corvex
