/*
 * Builds the sample print schemes and their data for the tests. Small helpers place items by
 * millimetre boxes and add text, data, image, barcode and grid items to a scene; BuildDeliveryNote
 * and BuildLongList assemble two forms from them. Goods lines are derived from their index by
 * LineAt, so any line count is reproducible. The same row lists feed both the host grids
 * (AddSampleGrids) and the CSV bytes (SampleNoteCsv, SampleLinesCsv), so the two sources always
 * agree.
 */
#include "SampleScheme.h"

#include "grid/GridRecs.h"
#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "store/ValueEncoding.h"

#include <QPainter>
#include <QPainterPath>

#include <vector>

namespace qvp {

namespace {

void Place(TCustomTool& item, double left, double top, double width, double height)
{
    // The millimetre box is turned into pixel bounds at scale 1.0 with a default PixelsPerMm, and
    // the item stores those pixels.
    const QRect r = BoundsFromMm(BoxMm{left, top, width, height}, 1.0, PixelsPerMm{});
    item.SetBounds(r.left(), r.top(), r.width(), r.height());
}

TFont Font(int size, bool bold = false)
{
    TFont font;
    font.Size = size;
    font.Bold = bold;
    return font;
}

// AddItem takes ownership of the new item. The returned pointer refers to the copy held by the
// scene, so it can be changed after it is added.
TptText* AddText(TprintScene& scene, double left, double top, double width, double height,
                 const QString& caption, int size = 10, int alignment = 1)
{
    auto* text = &scene.AddItem(std::make_unique<TptText>());
    Place(*text, left, top, width, height);
    text->SetCaption(caption);
    text->SetFont(Font(size));
    text->SetAlignment(alignment);
    text->SetTransparent(true);
    return text;
}

TptText* AddData(TprintScene& scene, double left, double top, double width, double height,
                 const QString& grid, const QString& field)
{
    // The caption is the field name; tsData then makes the text come from that grid's field.
    TptText* text = AddText(scene, left, top, width, height, field);
    text->SetTextSource(tsData);
    text->SetGrid(grid);
    text->SetField(field);
    return text;
}

// The grid of the goods ("明细") across the page, with page sums of 数量
// and 金额: `rows` rows (header, lines, page sum) in `height` millimetres.
TptGrid* AddGoodsGrid(TprintScene& scene, double top, double height, int rows, double serialWidth)
{
    // Every goods grid starts 10 mm from the left and is 185 mm wide; only its top, height, row
    // count and serial column width vary.
    auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
    Place(*grid, 10, top, 185, height);
    grid->SetGrid(QStringLiteral("明细"));
    grid->SetRowCount(rows);
    grid->SetShowSum(true);
    grid->SetShowBorder(true);
    grid->SetSumCol(1);
    grid->SetFont(Font(10));
    grid->SetHeadFont(Font(10, true));
    struct Column {
        const char* field;
        double width;
        int align;
        int precision;
        bool sum;
    };
    // Only 数量 and 金额 have Sum set, so only those columns get page sums. The fixed widths add up to
    // 88 mm plus the serial width.
    const Column columns[] = {
        {"序号", serialWidth, 4, -1, false}, {"品名", 26, 1, -1, false}, {"规格", 18, 1, -1, false},
        {"数量", 12, 7, -1, true},           {"单价", 14, 7, 2, false},  {"金额", 18, 7, 2, true},
    };
    // The column count is set first, so Columns(i) exists for each index filled below.
    grid->SetColCount(static_cast<int>(std::size(columns)));
    for (int i = 0; i < grid->ColCount(); ++i) {
        TptGridColumn& c = grid->Columns(i);
        c.Field = QString::fromUtf8(columns[i].field);
        c.Caption = c.Field;
        c.Width = columns[i].width;
        c.DataAlign = columns[i].align;
        c.Precision = columns[i].precision;
        c.Sum = columns[i].sum;
    }
    return grid;
}

// The logo is drawn in code, so the sample needs no image file: a 240 × 160 picture with a rounded
// rectangle, a circle and a white triangle.
QImage Logo()
{
    QImage image(240, 160, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1F, 0x4E, 0x9A));
    p.drawRoundedRect(QRectF(8, 8, 224, 144), 24, 24);
    p.setBrush(QColor(0xF2, 0x8C, 0x28));
    p.drawEllipse(QPointF(80, 80), 44, 44);
    p.setBrush(Qt::white);
    QPainterPath arrow;
    arrow.moveTo(130, 50);
    arrow.lineTo(206, 80);
    arrow.lineTo(130, 110);
    arrow.closeSubpath();
    p.drawPath(arrow);
    return image;
}

struct Line {
    QString name;
    QString size;
    int quantity;
    double price;
};

// Names repeat every 8 lines and sizes every 5, so a name/size pair repeats every 40 lines.
// Quantity stays in 10..199 and price in 0.15..4.14. For example, i = 1 gives 平垫圈, M10, quantity
// 47 and price 0.68.
Line LineAt(int i)
{
    static const char* const names[] = {"六角螺栓", "平垫圈",   "弹簧垫圈", "六角螺母",
                                        "膨胀螺栓", "自攻螺钉", "铆钉",     "开口销"};
    static const char* const sizes[] = {"M8×30", "M10", "M12×60", "M6", "Φ4×12"};
    Line line;
    line.name = QString::fromUtf8(names[i % 8]);
    line.size = QString::fromUtf8(sizes[i % 5]);
    line.quantity = 10 + (i * 37) % 190;
    line.price = 0.15 + ((i * 53) % 400) / 100.0;
    return line;
}

// A field with a comma, a double quote or a newline is wrapped in quotes, with inner quotes
// doubled, so a"b becomes "a""b". Any other text is written as plain UTF-8.
QByteArray CsvField(const QString& text)
{
    QByteArray bytes = text.toUtf8();
    if (bytes.contains(',') || bytes.contains('"') || bytes.contains('\n')) {
        bytes.replace("\"", "\"\"");
        bytes = '"' + bytes + '"';
    }
    return bytes;
}

std::vector<QStringList> NoteRows()
{
    return {{QStringLiteral("单号"), QStringLiteral("客户"), QStringLiteral("日期")},
            {QStringLiteral("NO20240305-017"), QStringLiteral("华东五金机电有限公司"),
             QStringLiteral("2024-03-05")}};
}

std::vector<QStringList> LineRows(int lines)
{
    std::vector<QStringList> rows = {{QStringLiteral("序号"), QStringLiteral("品名"),
                                      QStringLiteral("规格"), QStringLiteral("数量"),
                                      QStringLiteral("单价"), QStringLiteral("金额")}};
    for (int i = 1; i <= lines; ++i) {
        const Line l = LineAt(i);
        rows.push_back({QString::number(i), l.name, l.size, QString::number(l.quantity),
                        QString::number(l.price, 'f', 2),
                        QString::number(l.quantity * l.price, 'f', 2)});
    }
    return rows;
}

// Every row, including the last, ends in CRLF.
QByteArray Csv(const std::vector<QStringList>& rows)
{
    QByteArray csv;
    for (const QStringList& row : rows) {
        for (int c = 0; c < row.size(); ++c) {
            if (c > 0)
                csv += ',';
            csv += CsvField(row.at(c));
        }
        csv += "\r\n";
    }
    return csv;
}

void AddRows(GridRecs& grids, const QString& name, const std::vector<QStringList>& rows)
{
    // The grid is sized from the row count and the width of the first row, so rows must not be
    // empty and no row may be wider than the header. SetCells takes the column before the row.
    StringGrid& grid =
        grids.Add(name, static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        for (int c = 0; c < rows[static_cast<std::size_t>(r)].size(); ++c)
            grid.SetCells(c, r, rows[static_cast<std::size_t>(r)].at(c));
}

} // namespace

QString SampleModule()
{
    return QStringLiteral("销售");
}

QString SampleSchemeName()
{
    return QStringLiteral("送货单");
}

std::unique_ptr<TprintScene> BuildDeliveryNote()
{
    // The page is 210 × 215 mm with 5 mm margins. The goods grid has 12 rows (header, ten lines,
    // page sum), which makes the ten lines a page that the printing tests count on.
    auto scene = std::make_unique<TprintScene>(SampleModule(), 210, 215);
    scene->SetSchemeName(SampleSchemeName());
    scene->SetLeftMargin(5);
    scene->SetTopMargin(5);

    auto* logo = &scene->AddItem(std::make_unique<TptImage>());
    Place(*logo, 10, 5, 24, 16);
    logo->SetPicture(Logo());
    logo->SetTransparent(true);

    TptText* title = AddText(*scene, 55, 6, 90, 13, QStringLiteral("送货单"), 22, 4);
    // The size-22 font set by AddText is replaced by a bold one.
    TFont titleFont = Font(22, true);
    title->SetFont(titleFont);
    title->SetAutoSpace(true);

    auto* bar = &scene->AddItem(std::make_unique<TptBarCode>());
    Place(*bar, 148, 4, 50, 17);
    bar->SetBarType(6); // Code 128, subset B
    // The barcode encodes the data field 单号 of the grid "单据".
    bar->SetTextSource(tsData);
    bar->SetGrid(QStringLiteral("单据"));
    bar->SetField(QStringLiteral("单号"));
    bar->SetCaption(QStringLiteral("单号"));
    bar->SetFont(Font(8));

    AddText(*scene, 10, 25, 14, 7, QStringLiteral("客户："));
    AddData(*scene, 24, 25, 90, 7, QStringLiteral("单据"), QStringLiteral("客户"));
    AddText(*scene, 130, 25, 14, 7, QStringLiteral("日期："));
    AddData(*scene, 144, 25, 50, 7, QStringLiteral("单据"), QStringLiteral("日期"));
    AddText(*scene, 10, 32, 14, 7, QStringLiteral("单号："));
    AddData(*scene, 24, 32, 90, 7, QStringLiteral("单据"), QStringLiteral("单号"));
    // The printing tests read the page number and page count back from this text as "第n页 共m页".
    AddText(*scene, 130, 32, 64, 7, QStringLiteral("第%p页 共%P页"), 10, 7);

    TptGrid* grid = AddGoodsGrid(*scene, 41, 120, 12, 7);
    grid->SetShowTotal(true);
    grid->SetFullnull(true); // the last page keeps the whole form

    AddText(*scene, 10, 164, 34, 7, QStringLiteral("本页金额(大写)："));
    // tsSum makes this text show a sum of 金额 from "明细" instead of its caption; the line below it
    // differs only in sum type and font.
    TptText* pageWords = AddText(*scene, 44, 164, 151, 7, QStringLiteral("金额大写数(小计)"));
    pageWords->SetTextSource(tsSum);
    pageWords->SetGrid(QStringLiteral("明细"));
    pageWords->SetField(QStringLiteral("金额"));
    pageWords->SetSumType(1);
    pageWords->SetPageRows(10);

    AddText(*scene, 10, 171, 34, 7, QStringLiteral("合计金额(大写)："));
    TptText* totalWords = AddText(*scene, 44, 171, 151, 7, QStringLiteral("金额大写数(总计)"));
    totalWords->SetTextSource(tsSum);
    totalWords->SetGrid(QStringLiteral("明细"));
    totalWords->SetField(QStringLiteral("金额"));
    totalWords->SetSumType(17);
    totalWords->SetPageRows(10);
    TFont strong = Font(10, true);
    totalWords->SetFont(strong);

    TptText* note = AddText(*scene, 10, 181, 185, 7,
                            QStringLiteral("白联：存根　红联：客户　黄联：财务"), 9, 4);
    note->SetShowBorder(false);
    AddText(*scene, 10, 191, 60, 7, QStringLiteral("制单：李明"));
    AddText(*scene, 80, 191, 60, 7, QStringLiteral("送货人："));
    AddText(*scene, 140, 191, 55, 7, QStringLiteral("收货人签字："));
    return scene;
}

QString LongListSchemeName()
{
    return QStringLiteral("出库明细");
}

std::unique_ptr<TprintScene> BuildLongList()
{
    auto scene = std::make_unique<TprintScene>(SampleModule(), 210, 297);
    scene->SetSchemeName(LongListSchemeName());
    scene->SetLeftMargin(5);
    scene->SetTopMargin(5);
    TptText* title = AddText(*scene, 55, 6, 90, 12, QStringLiteral("出库明细"), 18, 4);
    title->SetFont(Font(18, true));
    AddText(*scene, 130, 20, 64, 7, QStringLiteral("第%p页 共%P页"), 10, 7);

    // The grid is 240 mm tall, with 28 lines plus header and page sum, so 30 rows of 8 mm each.
    AddGoodsGrid(*scene, 28, 240, kLongListLinesPerPage + 2, 9); // rows of 8 mm
    return scene;
}

QByteArray SampleNoteCsv()
{
    return Csv(NoteRows());
}

QByteArray SampleLinesCsv(int lines)
{
    return Csv(LineRows(lines));
}

void AddSampleGrids(GridRecs& grids, int lines)
{
    // Each grid takes its header row as row 0, followed by the data.
    AddRows(grids, QStringLiteral("单据"), NoteRows());
    AddRows(grids, QStringLiteral("明细"), LineRows(lines));
}

} // namespace qvp
