/*
 * Lays out and paints timetable printouts on a paged device and writes them as a PDF. A printout
 * is one of three kinds. Class or teacher sheets are painted as week blocks, several to a page, in
 * a grid chosen by chooseBlockGrid. A master sheet is painted with one line per class across every
 * day and period. pageCount and print build the same PageFrame and the same layout (blockPages or
 * masterLayout), so the count matches what print paints. writePdf paints into a QPdfWriter over a
 * QSaveFile and commits the file only when at least one page was painted.
 */
#include "TimetablePrintout.h"
#include "TimetablePrintout_p.h"

#include "texts/AppTexts.h"
#include "texts/ViewTexts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace corvex {

using namespace Qt::StringLiterals;

namespace printout {

// Tries every column count from 1 to perPage and scales the natural block into each slot. Among
// grids reaching at least 85% of the best scale, it takes the one with the fewest empty slots, and
// on a tie the fewest columns. Example: 4 per page, area 180x250, natural 1x2, no gap. 1x4 scales
// 31.25, 2x2 62.5, 3x2 60, 4x1 45. The threshold is 53.125, so 2x2 (no empty slot) beats 3x2 (two
// empty).
BlockGrid chooseBlockGrid(int perPage, QSizeF area, QSizeF natural, double gap)
{
    // A count below 1 is treated as one block per page.
    perPage = std::max(perPage, 1);
    struct Candidate {
        BlockGrid grid;
        double scale;
    };
    std::vector<Candidate> candidates;
    for (int columns = 1; columns <= perPage; ++columns) {
        // This is ceiling division; for example, 5 blocks in 2 columns need 3 rows.
        const int rows = (perPage + columns - 1) / columns;
        const double width = (area.width() - gap * (columns - 1)) / columns;
        const double height = (area.height() - gap * (rows - 1)) / rows;
        // Grids whose gaps leave no room for a slot are skipped.
        if (width <= 0 || height <= 0)
            continue;
        candidates.push_back(
            {{columns, rows}, std::min(width / natural.width(), height / natural.height())});
    }
    // When no grid leaves room, the result falls back to one column of perPage rows.
    if (candidates.empty())
        return {1, perPage};
    double largest = 0;
    for (const Candidate& c : candidates)
        largest = std::max(largest, c.scale);
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
        if (c.scale < 0.85 * largest)
            continue;
        const int empty = c.grid.columns * c.grid.rows - perPage;
        if (!best || empty < best->grid.columns * best->grid.rows - perPage)
            best = &c; // candidates come in order of columns: the fewest first
    }
    return best->grid;
}

// Splits at the first space after trimming. For example, "Math  Lee " becomes "Math" and "Lee"; a
// cell without a space gives one line and an empty second.
CellLines splitCell(const QString& cell)
{
    const QString text = cell.trimmed();
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return {text, {}};
    return {text.left(blank), text.mid(blank + 1).trimmed()};
}

} // namespace printout

namespace {

using printout::CellLines;
using printout::splitCell;

const QColor kInk(0x20, 0x20, 0x20);
const QColor kSecondInk(0x50, 0x50, 0x50);
const QColor kRule(0x60, 0x60, 0x60);
const QColor kHeadFill(0xe6, 0xe6, 0xe6);

/// Lengths in millimetres turned into the device's pixels.
struct Scale {
    double dpi = 72;
    // 25.4 millimetres make an inch; at 600 dpi, 10 mm come to about 236 pixels.
    double px(double mm) const { return mm * dpi / 25.4; }
};

/// The sizes every page shares: margins come from the device's page
/// layout, the bands here.
constexpr double kHeadingMm = 11;
constexpr double kFootMm = 7;
constexpr double kGapMm = 6;

struct PageFrame {
    Scale scale;
    QRectF page;    // the paintable part of the page
    QRectF heading; // the printout's title
    QRectF body;    // the timetables
    QRectF foot;    // the page number
};

// The device's width and height are its paintable area inside the page margins. The heading band
// sits at its top, the foot at its bottom, and the body takes what lies between them. logicalDpiY
// serves both directions.
PageFrame frameOf(const QPaintDevice& device)
{
    PageFrame f;
    f.scale.dpi = device.logicalDpiY();
    f.page = QRectF(0, 0, device.width(), device.height());
    const double heading = f.scale.px(kHeadingMm);
    const double foot = f.scale.px(kFootMm);
    f.heading = QRectF(f.page.left(), f.page.top(), f.page.width(), heading);
    f.foot = QRectF(f.page.left(), f.page.bottom() - foot, f.page.width(), foot);
    f.body =
        QRectF(f.page.left(), f.heading.bottom(), f.page.width(), f.page.height() - heading - foot);
    return f;
}

/// The largest size in points, up to `most`, at which every text fits into
/// the width and one line into the height (pixels of the device); never
/// below `least`.
double fittingPoints(const QPaintDevice* device, const QStringList& texts, double width,
                     double height, double most, double least = 4)
{
    // Measures once at 10 points and scales linearly. A widest text of 200 px at 10 pt in a 100 px
    // width gives 5 pt, and the line height bounds the result the same way. The result is capped
    // at `most`, and the floor `least` wins over both bounds.
    constexpr double probe = 10;
    const QFontMetricsF metrics(TimetablePrintout::font(probe), device);
    double widest = 0;
    for (const QString& t : texts)
        widest = std::max(widest, metrics.horizontalAdvance(t));
    double points = most;
    if (widest > 0)
        points = std::min(points, probe * width / widest);
    if (metrics.height() > 0)
        points = std::min(points, probe * height / metrics.height());
    return std::max(points, least);
}

void drawText(QPainter& p, const QRectF& r, int flags, const QString& text, double points,
              const QColor& color = kInk)
{
    // An empty text returns before the font or pen is set.
    if (text.isEmpty())
        return;
    p.setFont(TimetablePrintout::font(points));
    p.setPen(color);
    // TextSingleLine keeps each text on one line.
    p.drawText(r, flags | Qt::TextSingleLine, text);
}

/// A cell of one or two lines, centred; the second line a little smaller.
void drawCell(QPainter& p, const QRectF& r, const QString& cell, double points)
{
    const CellLines lines = splitCell(cell);
    if (lines.second.isEmpty()) {
        drawText(p, r, Qt::AlignCenter, lines.first, points);
        return;
    }
    // The first line gets slightly more than the top half and sits on its bottom. The second, at
    // 88% size in the second ink, hangs from the top of the rest, so the pair meets near the
    // middle.
    const double half = r.height() / 2;
    drawText(p, QRectF(r.left(), r.top(), r.width(), half * 1.04),
             Qt::AlignHCenter | Qt::AlignBottom, lines.first, points);
    drawText(p, QRectF(r.left(), r.top() + half * 1.04, r.width(), half * 0.96),
             Qt::AlignHCenter | Qt::AlignTop, lines.second, points * 0.88, kSecondInk);
}

// Both lines of each cell are collected for fittingPoints, including empty second lines, which
// measure zero width.
QStringList cellLines(const QStringList& cells)
{
    QStringList lines;
    for (const QString& c : cells) {
        const CellLines l = splitCell(c);
        lines << l.first << l.second;
    }
    return lines;
}

void paintFrame(QPainter& p, const PageFrame& f, const QString& title, int page, int pages)
{
    // The title is set at 14 points in the heading band, less 3 mm at its bottom. The foot's text
    // is printPageNumber filled with the page first and then the total.
    drawText(p, f.heading.adjusted(0, 0, 0, -f.scale.px(3)), Qt::AlignHCenter | Qt::AlignTop, title,
             14);
    drawText(p, f.foot, Qt::AlignHCenter | Qt::AlignBottom,
             texts::printPageNumber.arg(page).arg(pages), 8, kSecondInk);
}

QPen rule(const Scale& s, double mm)
{
    // The width is given in millimetres and turned into device pixels. Square caps extend the line
    // ends by half the pen width, so ruled lines close at the corners.
    QPen pen(kRule, s.px(mm));
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

// ---- class and teacher timetables: blocks in a grid

/// The proportions of a week's block: a cell is about four characters
/// wide and two lines high.
QSizeF naturalBlock(const TimetableSheet& s)
{
    // The width is the days plus half a column for the period numbers. The height is title, head
    // and 0.55 per period. For example, 5 days and 8 periods give 5.5 x 5.8. Only the ratio
    // matters to chooseBlockGrid, and empty sheets count as 1.
    const double days = std::max<qsizetype>(s.days.size(), 1);
    const double periods = std::max(s.periods, 1);
    return {0.5 + days, 0.9 + 0.5 + 0.55 * periods};
}

void paintSheet(QPainter& p, const TimetableSheet& s, const QRectF& r, const Scale& m)
{
    const QPaintDevice* device = p.device();
    const int days = static_cast<int>(s.days.size());
    const int periods = s.periods;
    // Bands scale with the block but stay within millimetre limits. A block 60 mm tall gets a 6.6
    // mm title and a 4.2 mm head; a 200 mm block is held to 11 mm and 8 mm.
    const double titleH = std::clamp(r.height() * 0.11, m.px(5), m.px(11));
    const double headH = std::clamp(r.height() * 0.07, m.px(4), m.px(8));
    const double periodW = std::clamp(r.width() * 0.08, m.px(7), m.px(13));
    const QRectF table(r.left(), r.top() + titleH, r.width(), r.height() - titleH);
    // Nothing is drawn without days, without periods, or without room below the head band.
    if (days < 1 || periods < 1 || table.height() <= headH)
        return;
    const double rowH = (table.height() - headH) / periods;
    const double colW = (table.width() - periodW) / days;

    // The title, with the notes (a teacher's counts) at its right.
    const double titlePt = fittingPoints(device, {s.title}, r.width() * 0.5, titleH * 0.75, 15);
    drawText(p, QRectF(r.left(), r.top(), r.width(), titleH * 0.9),
             Qt::AlignHCenter | Qt::AlignVCenter, s.title, titlePt);
    if (!s.notes.isEmpty()) {
        const QString notes = s.notes.join(u"  "_s);
        const double notePt =
            fittingPoints(device, {notes}, r.width() * 0.24, titleH * 0.5, titlePt * 0.6);
        drawText(p, QRectF(r.left(), r.top(), r.width(), titleH * 0.9),
                 Qt::AlignRight | Qt::AlignBottom, notes, notePt, kSecondInk);
    }

    p.fillRect(QRectF(table.left(), table.top(), table.width(), headH), kHeadFill);
    p.fillRect(QRectF(table.left(), table.top() + headH, periodW, table.height() - headH),
               kHeadFill);
    QStringList heads = s.days;
    heads << texts::printPeriodHeading;
    // One size serves every day heading and the period numbers. The corner heading is fitted to
    // the narrower period column, but never larger than headPt.
    const double headPt = fittingPoints(device, heads, colW * 0.85, headH * 0.7, 11);
    drawText(
        p, QRectF(table.left(), table.top(), periodW, headH), Qt::AlignCenter,
        texts::printPeriodHeading,
        fittingPoints(device, {texts::printPeriodHeading}, periodW * 0.85, headH * 0.7, headPt));
    for (int d = 1; d <= days; ++d)
        drawText(p, QRectF(table.left() + periodW + (d - 1) * colW, table.top(), colW, headH),
                 Qt::AlignCenter, s.days[d - 1], headPt);

    QStringList all;
    for (const QStringList& line : s.cells)
        all << cellLines(line);
    // One size serves every cell of the block, set by the widest cell line. 40% of the row height
    // leaves room for two lines.
    const double cellPt = fittingPoints(device, all, colW * 0.88, rowH * 0.4, 12);
    for (int period = 1; period <= periods; ++period) {
        const double y = table.top() + headH + (period - 1) * rowH;
        drawText(p, QRectF(table.left(), y, periodW, rowH), Qt::AlignCenter,
                 QString::number(period), headPt);
        for (int d = 1; d <= days; ++d)
            drawCell(p, QRectF(table.left() + periodW + (d - 1) * colW, y, colW, rowH),
                     s.cell(period, d), cellPt);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(rule(m, 0.15));
    // Each row's line lies at its top, and the line at period 0 separates the head; each day's
    // line lies at its left. The thicker rectangle closes the right and bottom edges.
    for (int period = 0; period < periods; ++period) {
        const double y = table.top() + headH + period * rowH;
        p.drawLine(QPointF(table.left(), y), QPointF(table.right(), y));
    }
    for (int d = 0; d < days; ++d) {
        const double x = table.left() + periodW + d * colW;
        p.drawLine(QPointF(x, table.top()), QPointF(x, table.bottom()));
    }
    p.setPen(rule(m, 0.4));
    p.drawRect(table);
}

struct BlockPages {
    printout::BlockGrid grid;
    QSizeF slot;
    int pages = 0;
};

// The grid comes from the first sheet's proportions and serves every sheet. Each slot is the body
// less the gaps, shared evenly. The page count is a ceiling: for example, 25 sheets at 4 per page
// give 7 pages.
BlockPages blockPages(const std::vector<TimetableSheet>& sheets, int perPage, const PageFrame& f)
{
    BlockPages b;
    // No sheets leaves pages at 0.
    if (sheets.empty())
        return b;
    const double gap = f.scale.px(kGapMm);
    b.grid = printout::chooseBlockGrid(perPage, f.body.size(), naturalBlock(sheets.front()), gap);
    b.slot = QSizeF((f.body.width() - gap * (b.grid.columns - 1)) / b.grid.columns,
                    (f.body.height() - gap * (b.grid.rows - 1)) / b.grid.rows);
    b.pages = static_cast<int>((sheets.size() + perPage - 1) / perPage);
    return b;
}

// ---- the master timetable: one line per class

struct MasterLayout {
    double points = 8;
    double nameW = 0;
    double colW = 0;
    double dayH = 0;
    double periodH = 0;
    double rowH = 0;
    int linesPerPage = 1;
    int pages = 0;
};

// The font is first fitted to a column width that assumes 20 mm for the class names. The name
// column is then measured at that size, at least 12 mm, and the columns are recomputed from it.
// Band and row heights are multiples of the font's line height. Lines per page is the whole number
// of rows that fit below the head bands, but at least 1.
MasterLayout masterLayout(const MasterSheet& s, const PageFrame& f, const QPaintDevice* device)
{
    MasterLayout l;
    const int columns = static_cast<int>(s.days.size()) * s.periods;
    if (columns < 1 || s.lines.empty())
        return l;
    QStringList names, lines;
    for (const MasterSheet::Line& line : s.lines) {
        names << line.name;
        lines << cellLines(line.cells);
    }
    const double firstColW = (f.body.width() - f.scale.px(20)) / columns;
    // The 100 mm height bound is large enough that the width and the 9-point cap decide.
    l.points = fittingPoints(device, lines, firstColW * 0.9, f.scale.px(100), 9);
    const QFontMetricsF metrics(TimetablePrintout::font(l.points), device);
    double widest = metrics.horizontalAdvance(texts::printClassHeading);
    for (const QString& n : names)
        widest = std::max(widest, metrics.horizontalAdvance(n));
    l.nameW = std::max(widest + f.scale.px(3), f.scale.px(12));
    l.colW = (f.body.width() - l.nameW) / columns;
    l.dayH = metrics.height() * 1.7;
    l.periodH = metrics.height() * 1.4;
    l.rowH = metrics.height() * 2.5;
    const double room = f.body.height() - l.dayH - l.periodH;
    l.linesPerPage = std::max(1, static_cast<int>(room / l.rowH));
    // A school that fits on one page spreads its lines over more of it.
    if (static_cast<int>(s.lines.size()) < l.linesPerPage)
        l.rowH = std::min(room / static_cast<double>(s.lines.size()), l.rowH * 1.6);
    // Another ceiling division: 30 lines at 25 per page give 2 pages.
    l.pages = static_cast<int>((s.lines.size() + l.linesPerPage - 1) / l.linesPerPage);
    return l;
}

void paintMasterPage(QPainter& p, const MasterSheet& s, const MasterLayout& l, const PageFrame& f,
                     int page)
{
    const int periods = s.periods;
    const int days = static_cast<int>(s.days.size());
    const QRectF body = f.body;
    const double top = body.top();
    const double gridTop = top + l.dayH + l.periodH;
    const int first = page * l.linesPerPage;
    // The last page holds the rest. For example, 30 lines at 25 per page leave 5 lines on the
    // second page, starting at index 25.
    const int count = std::min<int>(l.linesPerPage, static_cast<int>(s.lines.size()) - first);
    const double bottom = gridTop + count * l.rowH;
    const double right = body.left() + l.nameW + days * periods * l.colW;

    p.fillRect(QRectF(body.left(), top, right - body.left(), l.dayH + l.periodH), kHeadFill);
    p.fillRect(QRectF(body.left(), gridTop, l.nameW, bottom - gridTop), kHeadFill);
    drawText(p, QRectF(body.left(), top, l.nameW, l.dayH + l.periodH), Qt::AlignCenter,
             texts::printClassHeading, l.points);
    for (int d = 1; d <= days; ++d) {
        // Each day spans `periods` columns.
        const double x = body.left() + l.nameW + (d - 1) * periods * l.colW;
        drawText(p, QRectF(x, top, periods * l.colW, l.dayH), Qt::AlignCenter, s.days[d - 1],
                 l.points * 1.15);
        for (int period = 1; period <= periods; ++period)
            drawText(p, QRectF(x + (period - 1) * l.colW, top + l.dayH, l.colW, l.periodH),
                     Qt::AlignCenter, QString::number(period), l.points * 0.9);
    }
    for (int i = 0; i < count; ++i) {
        const MasterSheet::Line& line = s.lines[static_cast<std::size_t>(first + i)];
        const double y = gridTop + i * l.rowH;
        drawText(p, QRectF(body.left(), y, l.nameW, l.rowH), Qt::AlignCenter, line.name, l.points);
        // Cells run across all days in one row, so cell c falls in day c / periods, period c %
        // periods + 1.
        for (int c = 0; c < line.cells.size(); ++c)
            drawCell(p, QRectF(body.left() + l.nameW + c * l.colW, y, l.colW, l.rowH),
                     line.cells[c], l.points);
    }

    p.setBrush(Qt::NoBrush);
    p.setPen(rule(f.scale, 0.12));
    p.drawLine(QPointF(body.left() + l.nameW, top + l.dayH), QPointF(right, top + l.dayH));
    for (int i = 0; i < count; ++i) {
        const double y = gridTop + i * l.rowH;
        p.drawLine(QPointF(body.left(), y), QPointF(right, y));
    }
    for (int c = 1; c < days * periods; ++c) {
        // Day boundaries are skipped here because the thicker pass below draws them.
        if (c % periods == 0)
            continue;
        const double x = body.left() + l.nameW + c * l.colW;
        p.drawLine(QPointF(x, top + l.dayH), QPointF(x, bottom));
    }
    // Days and the class column stand apart.
    p.setPen(rule(f.scale, 0.35));
    for (int d = 0; d < days; ++d) {
        const double x = body.left() + l.nameW + d * periods * l.colW;
        p.drawLine(QPointF(x, top), QPointF(x, bottom));
    }
    p.drawRect(QRectF(body.left(), top, right - body.left(), bottom - top));
}

} // namespace

TimetablePrintout TimetablePrintout::classes(std::vector<TimetableSheet> sheets, int perPage)
{
    TimetablePrintout p;
    p.m_kind = Kind::Classes;
    // A count below 1 becomes 1, so page arithmetic never divides by zero.
    p.m_perPage = std::max(perPage, 1);
    p.m_sheets = std::move(sheets);
    return p;
}

TimetablePrintout TimetablePrintout::teachers(std::vector<TimetableSheet> sheets, int perPage)
{
    // Teachers are built like classes; only the kind, and with it the title, differs.
    TimetablePrintout p = classes(std::move(sheets), perPage);
    p.m_kind = Kind::Teachers;
    return p;
}

TimetablePrintout TimetablePrintout::master(MasterSheet sheet)
{
    TimetablePrintout p;
    p.m_kind = Kind::Master;
    p.m_master = std::move(sheet);
    return p;
}

QString TimetablePrintout::title() const
{
    switch (m_kind) {
    case Kind::Classes:
        return texts::printClassTitle;
    case Kind::Teachers:
        return texts::printTeacherTitle;
    case Kind::Master:
        return texts::printMasterTitle;
    }
    return {};
}

bool TimetablePrintout::isEmpty() const
{
    // These are the same conditions under which masterLayout returns no pages.
    if (m_kind == Kind::Master)
        return m_master.lines.empty() || m_master.days.isEmpty() || m_master.periods < 1;
    return m_sheets.empty();
}

QPageLayout TimetablePrintout::defaultPageLayout() const
{
    // Margins are in millimetres: left, top, right, bottom. The master's wide grid gets an A3
    // landscape page; block sheets get A4 portrait.
    const QMarginsF margins(12, 12, 12, 10);
    if (m_kind == Kind::Master)
        return QPageLayout(QPageSize(QPageSize::A3), QPageLayout::Landscape, margins,
                           QPageLayout::Millimeter);
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, margins,
                       QPageLayout::Millimeter);
}

QFont TimetablePrintout::font(qreal points)
{
    // AR PL UMing maps each of its glyphs to one character; the Noto CJK
    // fonts share glyphs between common ideographs and the Kangxi radicals,
    // and a PDF's text would then read back as radicals (文 as ⽂).
    QFont f;
    f.setFamilies(
        {u"AR PL UMing CN"_s, u"AR PL UMing TW"_s, u"Noto Serif CJK SC"_s, u"Noto Sans CJK SC"_s});
    // Sizes below 1 point are raised to 1.
    f.setPointSizeF(std::max<qreal>(points, 1));
    return f;
}

int TimetablePrintout::pageCount(const QPagedPaintDevice& device) const
{
    if (isEmpty())
        return 0;
    // The frame comes from the device, so the count depends on its page layout and resolution,
    // just as print's does.
    const PageFrame frame = frameOf(device);
    if (m_kind == Kind::Master)
        return masterLayout(m_master, frame, &device).pages;
    return blockPages(m_sheets, m_perPage, frame).pages;
}

int TimetablePrintout::print(QPagedPaintDevice& device) const
{
    if (isEmpty())
        return 0;
    QPainter p;
    // A device the painter cannot begin on yields 0 pages.
    if (!p.begin(&device))
        return 0;
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const PageFrame frame = frameOf(device);
    int pages = 0;
    if (m_kind == Kind::Master) {
        const MasterLayout layout = masterLayout(m_master, frame, &device);
        for (int page = 0; page < layout.pages; ++page) {
            // The painter's begin already opened the first page, so a new page comes before each
            // later one only.
            if (page > 0)
                device.newPage();
            paintFrame(p, frame, title(), page + 1, layout.pages);
            paintMasterPage(p, m_master, layout, frame, page);
            ++pages;
        }
    } else {
        const BlockPages layout = blockPages(m_sheets, m_perPage, frame);
        const double gap = frame.scale.px(kGapMm);
        // A block no taller than its proportions want (with room to
        // breathe), so a lone week does not stretch over a whole page.
        const QSizeF natural = naturalBlock(m_sheets.front());
        // A lone week in a 1000x2000 slot with proportions 5.5 x 5.8 gets min(2000, 1000 × 5.8 /
        // 5.5 × 1.6 ≈ 1687). Slot positions still step by the full slot height.
        const double height = std::min(
            layout.slot.height(), layout.slot.width() * natural.height() / natural.width() * 1.6);
        for (int page = 0; page < layout.pages; ++page) {
            if (page > 0)
                device.newPage();
            paintFrame(p, frame, title(), page + 1, layout.pages);
            for (int i = 0; i < m_perPage; ++i) {
                const std::size_t n = static_cast<std::size_t>(page * m_perPage + i);
                if (n >= m_sheets.size())
                    break;
                // Blocks fill a page down each column first.
                const int column = i / layout.grid.rows;
                const int row = i % layout.grid.rows;
                const QRectF slot(frame.body.left() + column * (layout.slot.width() + gap),
                                  frame.body.top() + row * (layout.slot.height() + gap),
                                  layout.slot.width(), height);
                paintSheet(p, m_sheets[n], slot, frame.scale);
            }
            ++pages;
        }
    }
    p.end();
    return pages;
}

bool writePdf(const TimetablePrintout& printout, const QString& file, int* pages, QString* error)
{
    const auto fail = [error](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    // Fonts and text painting need a QGuiApplication; in any other application this fails with
    // printNeedsGui before the file is opened.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return fail(texts::printNeedsGui);
    // QSaveFile writes into a temporary file and replaces the target only on commit, so a failed
    // run leaves any earlier file in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return fail(out.errorString());
    int painted = 0;
    {
        // The writer lives in this block, so it is destroyed before the file is committed or
        // cancelled.
        QPdfWriter writer(&out);
        writer.setPageLayout(printout.defaultPageLayout());
        // This resolution is the dpi that frameOf reads, so every millimetre length is converted
        // at 600 dpi.
        writer.setResolution(600);
        writer.setTitle(printout.title());
        writer.setCreator(texts::programName);
        painted = printout.print(writer);
    }
    if (painted == 0) {
        // With no page painted, the temporary file is discarded and the target is not touched.
        out.cancelWriting();
        return fail(texts::printNothing);
    }
    if (!out.commit())
        return fail(out.errorString());
    // The page count is reported only on success, and only when a pointer was given.
    if (pages)
        *pages = painted;
    return true;
}

} // namespace corvex
