#include "designer/DesignView.h"

#include "designer/DrawItemText.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "render/Barcode.h"
#include "render/Colors.h"
#include "render/PictureSource.h"
#include "render/TextDrawing.h"

#include <QPainter>

#include <vector>

namespace qvp {

namespace {

// The common part of every design view: background, frame (or the dotted
// guide), sizing handles; leaves the item's pen and brush on the painter.
void PaintFrame(QPainter& painter, const TCustomTool& item)
{
    const int width = item.Width();
    const int height = item.Height();
    const QColor brushColor = ToQColor(item.Brush().Color);
    QPen pen(ToQColor(item.Pen().Color), RoundEven(item.Pen().Width * item.Scale()),
             ToQtPenStyle(item.Pen().Style));
    painter.fillRect(QRect(0, 0, width, height), brushColor);
    QPen framePen = pen;
    if (!item.ShowBorder()) {
        // A guide for the designer only; it never prints.
        framePen = QPen(ToQColor(clOlive), 1, Qt::DotLine);
    }
    painter.setPen(framePen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(EdgeRect(7, 7, width - 7, height - 7).adjusted(0, 0, -1, -1));

    if (item.Selected() != ssNone) {
        const int w = width;
        const int h = height;
        const QRect marks[] = {
            {0, 0, 18, 6},          {0, 0, 6, 18},
            {w - 18, 0, 18, 6},     {w - 6, 0, 6, 18},
            {0, h - 6, 18, 6},      {0, h - 18, 6, 18},
            {w - 18, h - 6, 18, 6}, {w - 6, h - 18, 6, 18},
            {w / 2 - 9, 0, 18, 6},  {w / 2 - 9, h - 6, 18, 6},
        };
        for (const QRect& r : marks) {
            painter.fillRect(r, ToQColor(clRed));
            painter.setPen(QPen(Qt::white, 1));
            painter.drawLine(r.topLeft(), r.topRight());
            painter.drawLine(r.topLeft(), r.bottomLeft());
            painter.setPen(QPen(ToQColor(clMaroon), 1));
            painter.drawLine(r.bottomLeft(), r.bottomRight());
            painter.setPen(QPen(Qt::black, 1));
            painter.drawLine(r.topRight(), r.bottomRight());
        }
    }
    painter.setPen(pen);
    painter.setBrush(brushColor);
}

// The content rectangle shrunk at its left and top by the pen width, filled
// with the brush unless transparent.
QRect FillContent(QPainter& painter, const TCustomTool& item)
{
    const int penWidth = RoundEven(item.Pen().Width * item.Scale());
    const QRect content = DesignView::ContentRect(item);
    const QRect fill = content.adjusted(penWidth, penWidth, 0, 0);
    if (!item.Transparent())
        painter.fillRect(fill, ToQColor(item.Brush().Color));
    return content;
}

void PaintText(QPainter& painter, const TptText& item)
{
    const QRect content = FillContent(painter, item);
    DrawItemText(painter, content, item.Font(), item.Caption(), item.AutoSpace(), item.Angle(),
                 item.Scale(), item.WordWrap(), item.Alignment());
}

void PaintBarCode(QPainter& painter, const TptBarCode& item)
{
    const QFont font =
        ToQFont(item.Font(), RoundEven(FontHeightPixels(item.Font()) * item.Scale()));
    // The caption of a data-bound barcode is a label for the designer, not
    // its data: it is not marked when the symbology cannot encode it.
    const UnencodableText unencodable =
        item.TextSource() == tsConst ? UnencodableText::Mark : UnencodableText::Blank;
    DrawBarCode(painter, DesignView::ContentRect(item), item.BarType(), item.BarCheck(),
                item.ShowText(), item.Caption(), font, ToQColor(item.Font().Color),
                ToQColor(item.Brush().Color), item.Angle(), unencodable);
}

void PaintImage(QPainter& painter, const TptImage& item)
{
    if (item.Picture().isNull())
        return;
    painter.drawImage(DesignView::ContentRect(item), TurnedPicture(item.Picture(), item.Angle()));
}

// The grid's header row only, with the column lines.
void PaintGrid(QPainter& painter, const TptGrid& item)
{
    const int penWidth = RoundEven(item.Pen().Width * item.Scale());
    const QRect content = FillContent(painter, item);
    const bool upright = item.Angle() == ad000 || item.Angle() == ad180;
    const int controlExtent = upright ? item.Height() : item.Width();
    const int contentDepth = upright ? content.height() : content.width();
    const int depth = (item.RowCount() == 0 || !item.ShowHead())
                          ? contentDepth
                          : RoundEven(static_cast<double>(controlExtent) / item.RowCount());
    const int along = upright ? content.width() : content.height();
    const std::vector<int> b = item.ColumnBoundaries(0, along);

    // The header band and, in it, each column's cell, laid out by the angle:
    // 0° header on top, columns left to right; 90° header on the left,
    // columns bottom to top; 180° header at the bottom, columns right to
    // left; 270° header on the right, columns top to bottom.
    auto cell = [&](int i) -> QRect {
        const int from = b[static_cast<std::size_t>(i)];
        const int to = b[static_cast<std::size_t>(i) + 1];
        switch (item.Angle()) {
        case ad000:
            return QRect(content.left() + from, content.top(), to - from, depth);
        case ad090:
            return QRect(content.left(), content.bottom() + 1 - to, depth, to - from);
        case ad180:
            return QRect(content.right() + 1 - to, content.bottom() + 1 - depth, to - from, depth);
        case ad270:
            return QRect(content.right() + 1 - depth, content.top() + from, depth, to - from);
        }
        return {};
    };

    for (int i = 0; i < item.ColCount(); ++i) {
        const QRect r = cell(i).adjusted(penWidth, penWidth, -penWidth, -penWidth);
        DrawItemText(painter, r, item.HeadFont(), item.Columns(i).Caption, item.AutoSpace(),
                     item.Angle(), item.Scale(), item.WordWrap(), item.Columns(i).HeadAlign);
    }

    if (item.Angle() != ad000 && !item.ShowBorder())
        return;
    if (!item.ShowBorder())
        painter.setPen(QPen(ToQColor(clOlive), 1, Qt::DotLine));
    // The header line and the lines between the columns.
    for (int i = 0; i < item.ColCount(); ++i) {
        const QRect r = cell(i);
        switch (item.Angle()) {
        case ad000:
            painter.drawLine(r.left(), r.bottom() + 1, r.right() + 1, r.bottom() + 1);
            if (i + 1 < item.ColCount())
                painter.drawLine(r.right() + 1, content.top(), r.right() + 1, content.bottom());
            break;
        case ad090:
            painter.drawLine(r.right() + 1, r.top(), r.right() + 1, r.bottom() + 1);
            if (i + 1 < item.ColCount())
                painter.drawLine(content.left(), r.top(), content.right(), r.top());
            break;
        case ad180:
            painter.drawLine(r.left(), r.top(), r.right() + 1, r.top());
            if (i + 1 < item.ColCount())
                painter.drawLine(r.left(), content.top(), r.left(), content.bottom());
            break;
        case ad270:
            painter.drawLine(r.left(), r.top(), r.left(), r.bottom() + 1);
            if (i + 1 < item.ColCount())
                painter.drawLine(content.left(), r.bottom() + 1, content.right(), r.bottom() + 1);
            break;
        }
    }
}

} // namespace

void DesignView::Paint(QPainter& painter, const TCustomTool& item)
{
    PaintFrame(painter, item);
    if (const auto* text = dynamic_cast<const TptText*>(&item))
        PaintText(painter, *text);
    else if (const auto* grid = dynamic_cast<const TptGrid*>(&item))
        PaintGrid(painter, *grid);
    else if (const auto* bar = dynamic_cast<const TptBarCode*>(&item))
        PaintBarCode(painter, *bar);
    else if (const auto* image = dynamic_cast<const TptImage*>(&item))
        PaintImage(painter, *image);
}

QRect DesignView::ContentRect(const TCustomTool& item)
{
    return EdgeRect(8, 8, item.Width() - 7, item.Height() - 7);
}

} // namespace qvp
