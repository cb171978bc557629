/*
 * Draws one page of a scene, or one sheet of labels, onto any QPainter device. PaintPage maps each
 * visible item from designer units to device pixels, fills and borders it, and passes it to a
 * drawer chosen by its type. The text, barcode and image drawers step the item's counters one data
 * row. A grid lays out its rows through LayoutGridRows and draws them upright or turned.
 * PaintSheet places one page per label and calls SetPage before each, so the counters every drawer
 * reads belong to that page.
 */
#include "render/PaintPage.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "render/Barcode.h"
#include "render/Colors.h"
#include "render/DrawOutputText.h"
#include "render/GridRows.h"
#include "render/Pagination.h"
#include "render/PictureSource.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"
#include "render/TextDrawing.h"
#include "render/TextValue.h"

#include <QPaintDevice>
#include <QPainter>

namespace qvp {

namespace {

// Everything the items of one page share while it is drawn.
struct PageDraw {
    // Built afresh by each PaintPage call; the references point at that call's painter, context
    // and state.
    QPainter& painter;
    RenderContext& context;
    RenderState& state;
    double zoom;
    int page;
    double ppmX; // X and Y: the device's pixels per millimetre
    double ppmY;
};

// Every drawing of a text, barcode or image item goes one data row on.
ItemCounters& Advance(PageDraw& d, const TCustomTool& item)
{
    // SetPage puts CurRow at n − 1 for an item stepping one row a page, and this step makes it n,
    // the row page n shows.
    ItemCounters& counters = d.state.Counters(item);
    counters.CurTime += 1;
    counters.CurRow += 1;
    return counters;
}

void DrawText(PageDraw& d, const TptText& item, const QRect& inner)
{
    Advance(d, item);
    // Roughly one millimetre of device pixels is kept clear on every side of the text.
    const int mm = RoundEven(d.ppmX);
    const QRect rect = inner.adjusted(mm, mm, -mm, -mm);
    DrawOutputText(d.painter, rect, d.page, d.state.PageCount(),
                   TextValue(item, d.page, d.context, d.state), item.AutoSpace(), item.Angle(),
                   d.zoom, item.WordWrap(), item.Alignment(), item.Font(), d.context.screen);
}

void DrawBar(PageDraw& d, const TptBarCode& item, const QRect& inner)
{
    Advance(d, item);
    const QString text = TextValue(item, d.page, d.context, d.state);
    const QFont font =
        ToQFont(item.Font(), OutputFontHeight(item.Font(), d.context.screen, d.ppmY, d.zoom));
    DrawBarCode(d.painter, inner, item.BarType(), item.BarCheck(), item.ShowText(), text, font,
                ToQColor(item.Font().Color), ToQColor(item.Brush().Color), item.Angle());
}

void DrawImage(PageDraw& d, const TptImage& item, const QRect& inner)
{
    // The row is read after the step, so the picture matches the page's data row; a null picture
    // or an empty box still counts as a drawing.
    const ItemCounters& counters = Advance(d, item);
    const QImage picture = ItemPicture(item, counters.CurRow, d.context);
    if (picture.isNull() || inner.isEmpty())
        return;
    // Qt's drawImage scales the picture, as turned by the state, to fill the inner box.
    d.painter.drawImage(inner, d.state.TurnedPictureOf(item, picture, item.Angle()));
}

void DrawGridCells(PageDraw& d, const TptGrid& grid, const GridRowLayout& row, const QRect& rect,
                   int column)
{
    // Header cells take the column's head alignment and the grid's head font; every other kind
    // takes the data alignment and font.
    const bool header = row.kind == GridRowKind::Header;
    const TptGridColumn& c = grid.Columns(column);
    DrawOutputText(d.painter, rect, d.page, d.state.PageCount(), row.texts.value(column),
                   grid.AutoSpace(), grid.Angle(), d.zoom, grid.WordWrap(),
                   header ? c.HeadAlign : c.DataAlign, header ? grid.HeadFont() : grid.Font(),
                   d.context.screen);
}

// Sets the painter's font and pen to a row's text, so that its cells draw
// without changing the painter's state (and a PDF page's) for every cell.
void StartRowText(PageDraw& d, const TptGrid& grid, const GridRowLayout& row)
{
    const TFont& font = row.kind == GridRowKind::Header ? grid.HeadFont() : grid.Font();
    const QFont& qfont = OutputFont(font, OutputFontHeight(font, d.context.screen, d.ppmY, d.zoom));
    if (d.painter.font() != qfont)
        d.painter.setFont(qfont);
    // The pen is set for every row because the turned drawer puts the line pen back after each
    // row.
    d.painter.setPen(ToQColor(font.Color));
}

void DrawGridUpright(PageDraw& d, const TptGrid& grid, const std::vector<GridRowLayout>& rows,
                     const QRect& box)
{
    // StartRowText replaces the pen with the text colour, so the item's line pen is kept here for
    // the rules.
    const QPen linePen = d.painter.pen();
    const int left = box.left();
    const int top = box.top();
    const int right = box.left() + box.width();
    const int bottom = box.top() + box.height();
    // Every slot gets the same height, and the division's remainder goes to the last slot, whose
    // rule lies on the box's bottom. Example: a height of 103 and 10 rows give h = 10, with the
    // tenth rule at the bottom rather than at top + 100.
    const int h = (bottom - top) / grid.RowCount();
    const int mm = RoundEven(d.ppmX);
    // b holds one edge more than there are columns; cell i spans b[i] to b[i + 1], inset by about
    // a millimetre on each side.
    const std::vector<int> b = grid.ColumnBoundaries(left, right - left);
    if (grid.ShowBorder())
        d.painter.drawLine(left, top, right, top);
    // The cells first, the rules over them after: the pen changes twice a
    // page, not twice a row.
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y0 = top + static_cast<int>(r) * h;
        const int y1 = y0 + h;
        StartRowText(d, grid, rows[r]);
        for (int i = 0; i < grid.ColCount(); ++i)
            DrawGridCells(d, grid, rows[r],
                          EdgeRect(b[static_cast<std::size_t>(i)] + mm, y0,
                                   b[static_cast<std::size_t>(i) + 1] - mm, y1),
                          i);
    }
    d.painter.setPen(linePen);
    // Rules stop at the last printed row, so a page that stopped filling early shows no empty
    // ruled rows below it.
    int lastY = top;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int y1 = top + static_cast<int>(r + 1) * h;
        lastY = static_cast<int>(r) == grid.RowCount() - 1 ? bottom : y1;
        if (grid.ShowBorder())
            d.painter.drawLine(left, lastY, right, lastY);
    }
    if (grid.ShowBorder())
        for (const int x : b)
            d.painter.drawLine(x, top, x, lastY);
}

void DrawGridTurned(PageDraw& d, const TptGrid& grid, const std::vector<GridRowLayout>& rows,
                    const QRect& box)
{
    const int left = box.left();
    const int top = box.top();
    const int right = box.left() + box.width();
    const int bottom = box.top() + box.height();
    // At 90° each layout row becomes a strip of width w, running from the left edge rightwards.
    const int w = (right - left) / grid.RowCount();
    const int mm = RoundEven(d.ppmY);
    const QPen linePen = d.painter.pen();
    // Columns run from the bottom edge upwards.
    const std::vector<int> b = grid.ColumnBoundaries(0, bottom - top);
    // The left edge is drawn whatever ShowBorder says.
    d.painter.drawLine(left, top, left, bottom);
    int lastX = left;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const int x0 = left + static_cast<int>(r) * w;
        const int x1 = x0 + w;
        StartRowText(d, grid, rows[r]);
        for (int i = 0; i < grid.ColCount(); ++i) {
            // Offsets count up from the bottom edge, so column i lies between bottom − b[i + 1]
            // and bottom − b[i].
            const int colBottom = bottom - b[static_cast<std::size_t>(i)];
            const int colTop = bottom - b[static_cast<std::size_t>(i) + 1];
            DrawGridCells(d, grid, rows[r], EdgeRect(x0, colTop + mm, x1, colBottom - mm), i);
        }
        d.painter.setPen(linePen);
        // The last slot's rule goes to the box's right edge, taking up the remainder of the width
        // division.
        lastX = static_cast<int>(r) == grid.RowCount() - 1 ? right : x1;
        if (grid.ShowBorder())
            d.painter.drawLine(lastX, top, lastX, bottom);
    }
    if (grid.ShowBorder())
        for (const int offset : b)
            d.painter.drawLine(left, bottom - offset, lastX, bottom - offset);
}

void DrawGrid(PageDraw& d, const TptGrid& grid, const QRect& box)
{
    // With no host grid, or with zero total width, nothing is laid out, so the grid's counters do
    // not move on this page.
    StringGrid* host = d.context.grids ? d.context.grids->FindGrid(grid.Grid()) : nullptr;
    if (!host || grid.TotalWidth() == 0)
        return;
    // Grids at 180° and 270° print no rows.
    if (grid.Angle() == ad180 || grid.Angle() == ad270)
        return;
    const bool turned = grid.Angle() == ad090;
    const std::vector<GridRowLayout> rows =
        LayoutGridRows(grid, d.state.Counters(grid), *host, d.page, d.state.PageCount(), turned);
    if (rows.empty())
        return;
    if (turned)
        DrawGridTurned(d, grid, rows, box);
    else
        DrawGridUpright(d, grid, rows, box);
}

} // namespace

void PaintPage(const TprintScene& scene, QPainter& painter, double zoom, int page,
               const QRect& rect, RenderContext& context, RenderState& state)
{
    // The logical DPI divided by 25.4 millimetres per inch gives pixels per millimetre.
    const double ppmX = painter.device()->logicalDpiX() / 25.4;
    const double ppmY = painter.device()->logicalDpiY() / 25.4;
    const double sX = context.screen.x;
    const double sY = context.screen.y;
    const int ox = rect.left() + RoundEven(scene.LeftMargin() * ppmX * zoom);
    const int oy = rect.top() + RoundEven(scene.TopMargin() * ppmY * zoom);
    PageDraw d{painter, context, state, zoom, page, ppmX, ppmY};

    for (const TCustomTool& item : scene.Items()) {
        if (!item.ItemVisible())
            continue;
        // Designer positions are divided by the context's screen factors, then scaled by pixels
        // per millimetre and zoom; kHandleMargin moves each edge inward.
        const int left = ox + RoundEven(zoom * (item.Left() + kHandleMargin) / sX * ppmX);
        const int top = oy + RoundEven(zoom * (item.Top() + kHandleMargin) / sY * ppmY);
        const int right =
            ox + RoundEven(zoom * (item.Left() + item.Width() - kHandleMargin) / sX * ppmX);
        const int bottom =
            oy + RoundEven(zoom * (item.Top() + item.Height() - kHandleMargin) / sY * ppmY);
        const QRect box = EdgeRect(left, top, right, bottom);
        const int penWidth = RoundEven(zoom * item.Pen().Width / sX * ppmX);

        // Saving and restoring around every item keeps one item's pen, brush and font from
        // reaching the next.
        painter.save();
        QPen pen(ToQColor(item.Pen().Color), penWidth, ToQtPenStyle(item.Pen().Style));
        // FlatCap keeps lines from running past their end points by half the pen width.
        pen.setCapStyle(Qt::FlatCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        if (!item.Transparent())
            painter.fillRect(box, ToQColor(item.Brush().Color));
        if (item.ShowBorder() && item.ItemKind() != ItemKinds::Grid) {
            // The border lies inside the box, as the inner box assumes.
            const double half = penWidth / 2.0;
            painter.drawRect(QRectF(box).adjusted(half, half, -half, -half));
        }
        // Contents stay inside the pen on every side; grids get the full box and draw their own
        // rules in place of the item border.
        const QRect inner = box.adjusted(penWidth, penWidth, -penWidth, -penWidth);

        if (const auto* text = dynamic_cast<const TptText*>(&item))
            DrawText(d, *text, inner);
        else if (const auto* grid = dynamic_cast<const TptGrid*>(&item))
            DrawGrid(d, *grid, box);
        else if (const auto* bar = dynamic_cast<const TptBarCode*>(&item))
            DrawBar(d, *bar, inner);
        else if (const auto* image = dynamic_cast<const TptImage*>(&item))
            DrawImage(d, *image, inner);
        painter.restore();
    }
}

void PaintSheet(const TprintScene& scene, QPainter& painter, double zoom, int sheet,
                const QRect& rect, RenderContext& context, RenderState& state)
{
    const int across = scene.SceneHNum();
    const int down = scene.SceneVNum();
    // With a single label, sheet n is page n and fills the whole rectangle.
    if (across * down == 1) {
        SetPage(scene, sheet, state);
        PaintPage(scene, painter, zoom, sheet, rect, context, state);
        return;
    }
    const double labelWidth = scene.PageWidth() * painter.device()->logicalDpiX() / 25.4 * zoom;
    const double labelHeight = scene.PageHeight() * painter.device()->logicalDpiY() / 25.4 * zoom;
    // Example: with 2 × 3 labels, sheet 2 starts at page 7; the last sheet stops at the report's
    // page count, leaving later labels blank.
    const int first = (sheet - 1) * across * down + 1;
    for (int index = 0; index < across * down; ++index) {
        const int page = first + index;
        if (page > state.PageCount())
            break;
        const QPoint place = LabelPlace(index, across, down, scene.SceneArrange());
        const int left = rect.left() + RoundEven(place.x() * labelWidth);
        const int top = rect.top() + RoundEven(place.y() * labelHeight);
        const QRect label =
            EdgeRect(left, top, rect.left() + RoundEven((place.x() + 1) * labelWidth),
                     rect.top() + RoundEven((place.y() + 1) * labelHeight));
        painter.save();
        // Each label is clipped to its own cell, so an item reaching over its edge cannot draw
        // onto a neighbour; restore drops the clip again.
        painter.setClipRect(label, Qt::IntersectClip);
        // Each label needs its own SetPage because drawing the previous label moved the counters.
        SetPage(scene, page, state);
        PaintPage(scene, painter, zoom, page, label, context, state);
        painter.restore();
    }
}

} // namespace qvp
