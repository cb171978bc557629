/*
 * Renders scenes into QImages and checks where the ink lands. It covers margins, zoom, hidden and
 * transparent items, borders, repeat painting, rotation, and pictures from memory, a database
 * table or a file path. It also covers linear and two-dimensional barcodes, crossing out data a
 * symbology cannot encode, and data rows per page. Each render calls SetPage, then PaintPage, with
 * a RenderContext pointing at the fixture's GridRecs and ConditionEvaluator. When items paginate,
 * PrepareCounters fills the RenderState first. A 60 × 60 mm scene at kPpm fills the 600 × 600
 * image.
 */
#include "TestSupport.h"

#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"
#include "render/Barcode.h"
#include "render/DrawOutputText.h"
#include "render/EvaluateCondition.h"
#include "render/Pagination.h"
#include "render/PaintPage.h"
#include "render/PictureSource.h"
#include "render/RenderContext.h"
#include "render/RenderState.h"

#include <QBuffer>
#include <QPainter>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// Ten pixels per millimetre: millimetres read straight off the image.
constexpr double kPpm = 10;

// Selects the page first, so item counters point at its rows, then paints at zoom 1 into a
// rectangle at the origin.
QImage Render(const TprintScene& scene, RenderContext& context, RenderState& state, int page,
              QSize size = {600, 600})
{
    QImage image = WhiteImage(size.width(), size.height(), kPpm);
    QPainter painter(&image);
    SetPage(scene, page, state);
    PaintPage(scene, painter, 1.0, page, QRect(QPoint(0, 0), size), context, state);
    return image;
}

// A text item with a black brush and no caption, so its ink is exactly its filled box.
TptText* AddBlackBox(TprintScene& scene, double left, double top, double width, double height)
{
    auto* text = &scene.AddItem(std::make_unique<TptText>());
    PlaceMm(*text, left, top, width, height);
    text->SetBrush(TBrush{clBlack});
    return text;
}

// A 20 × 10 picture whose left and right halves take the two colours, so sampled pixels show its
// orientation and stretch.
QImage Picture(QColor left, QColor right)
{
    QImage image(20, 10, QImage::Format_RGB32);
    image.fill(left);
    QPainter p(&image);
    p.fillRect(10, 0, 10, 10, right);
    return image;
}

// Serialises the picture in the named format through an in-memory buffer, giving the bytes a blob
// column or decoder receives.
QByteArray Encoded(const QImage& image, const char* format)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return data;
}

class PaintPageTest : public ::testing::Test
{
protected:
    // The context points at members of the same fixture, so the pointers stay valid for each test.
    void SetUp() override
    {
        context.grids = &grids;
        context.conditions = &conditions;
    }
    GridRecs grids;
    ConditionEvaluator conditions;
    RenderContext context;
    RenderState state;
    TprintScene scene{QString(), 60, 60};
};

} // namespace

TEST_F(PaintPageTest, OffsetsItemsByTheLeftAndTopMargins)
{
    // The 10 mm left and 20 mm top margins move the box to pixels 100 and 200. Its 5 mm width is
    // 50 pixels.
    scene.SetLeftMargin(10);
    scene.SetTopMargin(20);
    scene.SetRightMargin(30); // the right and bottom margins do not move anything
    AddBlackBox(scene, 0, 0, 5, 5);
    const QRect ink = InkBounds(Render(scene, context, state, 1));
    // the box at 0 mm on a 96-dpi screen lands within a screen pixel of 0
    EXPECT_NEAR(100, ink.left(), 3);
    EXPECT_NEAR(200, ink.top(), 3);
    EXPECT_NEAR(50, ink.width(), 3);
}

TEST_F(PaintPageTest, ScalesWithTheZoomFromTheRectanglesCorner)
{
    AddBlackBox(scene, 10, 10, 20, 10);
    QImage image = WhiteImage(600, 600, kPpm);
    QPainter painter(&image);
    SetPage(scene, 1, state);
    // At zoom 0.5 inside a rectangle at (50, 40), the 10 mm offset becomes 50 pixels from that
    // corner and the 20 mm width 100 pixels.
    PaintPage(scene, painter, 0.5, 1, QRect(50, 40, 600, 600), context, state);
    painter.end();
    const QRect ink = InkBounds(image);
    EXPECT_NEAR(50 + 50, ink.left(), 2);
    EXPECT_NEAR(40 + 50, ink.top(), 2);
    EXPECT_NEAR(100, ink.width(), 2);
}

TEST_F(PaintPageTest, SkipsInvisibleItemsAndDoesNotFillTransparentOnes)
{
    AddBlackBox(scene, 5, 5, 10, 10)->SetItemVisible(false);
    AddBlackBox(scene, 20, 20, 10, 10)->SetTransparent(true);
    EXPECT_TRUE(InkBounds(Render(scene, context, state, 1)).isNull());
}

TEST_F(PaintPageTest, DrawsTheBorderInsideTheBox)
{
    TptText* text = AddBlackBox(scene, 10, 10, 30, 20);
    text->SetBrush(TBrush{clWhite});
    text->SetShowBorder(true);
    text->SetPen(TPen{clBlack, PenStyle::Solid, 4}); // about a millimetre at 96 dpi
    // The box spans 10 to 40 mm, pixels 100 to 400, and a border drawn outside it would widen the
    // ink. right() is inclusive, hence the + 1.
    const QRect ink = InkBounds(Render(scene, context, state, 1));
    EXPECT_NEAR(100, ink.left(), 2);
    EXPECT_NEAR(400, ink.right() + 1, 2);
}

TEST_F(PaintPageTest, DrawsTheSamePageTwiceAlike)
{
    AddNumberedGrid(grids, QStringLiteral("明细"), 25);
    auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
    PlaceMm(*grid, 2, 2, 55, 50);
    grid->SetGrid(QStringLiteral("明细"));
    grid->SetShowSum(true);
    grid->SetColCount(2);
    grid->Columns(0).Field = QStringLiteral("名称");
    grid->Columns(1).Field = QStringLiteral("数量");
    grid->Columns(1).Sum = true;
    auto* text = &scene.AddItem(std::make_unique<TptText>());
    PlaceMm(*text, 2, 53, 55, 6);
    text->SetCaption(QStringLiteral("第%p页 共%P页"));
    // PageCount must find four pages before PrepareCounters sets up the grid's rows.
    state.SetPageCount(PageCount(scene, grids));
    ASSERT_EQ(4, state.PageCount());
    PrepareCounters(scene, grids, state);

    // The order is page 2, then 1, then 2 again. The repeat must equal the first render, so
    // painting leaves nothing behind that changes a later page. Page 1 must differ from page 2.
    const QImage second = Render(scene, context, state, 2);
    const QImage first = Render(scene, context, state, 1);
    const QImage again = Render(scene, context, state, 2);
    EXPECT_EQ(second, again);
    EXPECT_NE(first, second);
}

TEST_F(PaintPageTest, DrawsTheEmptyDigitMarkClippedToItsBox)
{
    QImage image = WhiteImage(300, 300, kPpm);
    QPainter painter(&image);
    const QRect rect(100, 100, 60, 60);
    TFont font;
    font.Size = 40; // larger than the box: the mark is clipped
    DrawOutputText(painter, rect, 1, 1, QStringLiteral("¤"), false, ad000, 1.0, false, 4, font,
                   PixelsPerMm{});
    painter.end();
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isNull());
    EXPECT_TRUE(rect.contains(ink));
}

TEST_F(PaintPageTest, DrawsGridsAtNinetyDegreesAcrossTheBox)
{
    AddNumberedGrid(grids, QStringLiteral("明细"), 3);
    auto* grid = &scene.AddItem(std::make_unique<TptGrid>());
    PlaceMm(*grid, 5, 5, 40, 50);
    grid->SetGrid(QStringLiteral("明细"));
    grid->SetRowCount(4);
    grid->SetColCount(1);
    grid->Columns(0).Field = QStringLiteral("名称");
    grid->Columns(0).Caption = QStringLiteral("品名");
    // Turning a quarter goes with swapping width and height, as the picture test below also does.
    grid->SetAngle(ad090);
    grid->SetBounds(grid->Left(), grid->Top(), grid->Height(), grid->Width());
    PrepareCounters(scene, grids, state);
    const QImage image = Render(scene, context, state, 1);
    const QRect ink = InkBounds(image);
    ASSERT_FALSE(ink.isNull());
    // the left edge line is drawn even without a border, from top to bottom
    EXPECT_GT(ink.height(), 350);
    grid->SetAngle(ad180);
    EXPECT_TRUE(InkBounds(Render(scene, context, state, 1)).isNull()); // no rows at 180°
}

TEST_F(PaintPageTest, DrawsThePictureStretchedIntoTheBox)
{
    auto* image = &scene.AddItem(std::make_unique<TptImage>());
    PlaceMm(*image, 10, 10, 40, 20);
    image->SetPicture(Picture(Qt::black, Qt::white));
    QImage page = Render(scene, context, state, 1);
    // The box covers pixels 100 to 500 across and 100 to 300 down. x 150 and x 450 sample each
    // stretched half at mid-height.
    EXPECT_LT(qGray(page.pixel(150, 200)), 50);  // left half black
    EXPECT_GT(qGray(page.pixel(450, 200)), 200); // right half white
    // turned a quarter counter-clockwise the right half comes on top
    image->SetAngle(ad090);
    image->SetBounds(image->Left(), image->Top(), image->Height(), image->Width());
    // The square 40 mm box spans pixels 100 to 500 both ways. y 150 falls in its upper half and y
    // 450 in its lower.
    PlaceMm(*image, 10, 10, 40, 40);
    page = Render(scene, context, state, 1);
    EXPECT_GT(qGray(page.pixel(300, 150)), 200);
    EXPECT_LT(qGray(page.pixel(300, 450)), 50);
}

TEST(TurnedPictureTest, TurnsAQuarterCounterClockwise)
{
    // Every pixel of the 3 × 2 picture has its own colour, so each one's source position can be
    // told apart.
    QImage image(3, 2, QImage::Format_RGB32);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, qRgb(x * 80, y * 80, 0));
    const QImage turned = TurnedPicture(image, ad090);
    ASSERT_EQ(QSize(2, 3), turned.size());
    // pixel (x, y) is the old pixel (W − 1 − y, x)
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(image.pixel(3 - 1 - y, x), turned.pixel(x, y)) << x << "," << y;
    // Half a turn keeps the size and sends the top-left pixel (0, 0) to the bottom-right (2, 1).
    EXPECT_EQ(image.size(), TurnedPicture(image, ad180).size());
    EXPECT_EQ(image.pixel(0, 0), TurnedPicture(image, ad180).pixel(2, 1));
}

TEST_F(PaintPageTest, ReadsPicturesFromADatabaseTableAsBmpOrJpeg)
{
    SqliteFile file;
    // Rows keyed B, J and X hold a BMP, a JPEG and bytes that are no picture.
    Exec(file.Db(), QStringLiteral("create table 照片 (编号 varchar(10), 图 blob)"));
    QSqlQuery insert(file.Db());
    insert.prepare(QStringLiteral("insert into 照片 values (?, ?)"));
    for (const auto& [key, data] :
         {std::pair{QStringLiteral("B"), Encoded(Picture(Qt::black, Qt::black), "BMP")},
          std::pair{QStringLiteral("J"), Encoded(Picture(Qt::black, Qt::black), "JPG")},
          std::pair{QStringLiteral("X"), QByteArray("not a picture")}}) {
        insert.addBindValue(key);
        insert.addBindValue(data);
        ASSERT_TRUE(insert.exec());
    }
    // Gives the render context the SQLite connection by name, so the picture lookup runs against
    // this database.
    context.connection = PrintConnection{file.Db().connectionName(), 0};
    // A header row naming the key field, then one data row whose cell changes per case.
    StringGrid& host =
        AddGridRows(grids, QStringLiteral("单据"), {{QStringLiteral("编号")}, {QString()}});
    auto* image = &scene.AddItem(std::make_unique<TptImage>());
    PlaceMm(*image, 10, 10, 20, 20);
    image->SetPicDataSource(1);
    image->SetGrid(QStringLiteral("单据"));
    image->SetField(QStringLiteral("编号"));
    image->SetPicTable(QStringLiteral("照片"));
    image->SetKeyField(QStringLiteral("编号"));
    image->SetPicField(QStringLiteral("图"));

    // B and J must draw. X finds a row whose bytes do not decode, and "none" finds no row. A key
    // holding quotes and an always-true comparison must also match nothing, so the key is compared
    // as a plain value.
    for (const auto& [key, drawn] :
         {std::pair{"B", true}, std::pair{"J", true}, std::pair{"X", false},
          std::pair{"none", false}, std::pair{"' or '1'='1", false}}) {
        SCOPED_TRACE(key);
        // Column 0 of row 1, the data row, receives the key.
        host.SetCells(0, 1, QString::fromLatin1(key));
        EXPECT_EQ(drawn, !InkBounds(Render(scene, context, state, 1)).isNull());
    }
}

TEST_F(PaintPageTest, LoadsPicturesFromThePathInAGridCell)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("照片.png"));
    ASSERT_TRUE(Picture(Qt::black, Qt::black).save(path));
    StringGrid& host =
        AddGridRows(grids, QStringLiteral("单据"), {{QStringLiteral("路径")}, {path}});
    auto* image = &scene.AddItem(std::make_unique<TptImage>());
    PlaceMm(*image, 10, 10, 20, 20);
    image->SetPicDataSource(2);
    image->SetGrid(QStringLiteral("单据"));
    image->SetField(QStringLiteral("路径"));
    // The saved PNG draws. A missing file and a folder path both leave the box blank without
    // failing the render.
    EXPECT_FALSE(InkBounds(Render(scene, context, state, 1)).isNull());
    host.SetCells(0, 1, dir.filePath(QStringLiteral("没有.png")));
    EXPECT_TRUE(InkBounds(Render(scene, context, state, 1)).isNull());
    host.SetCells(0, 1, dir.path()); // a folder is no picture
    EXPECT_TRUE(InkBounds(Render(scene, context, state, 1)).isNull());
}

TEST_F(PaintPageTest, DrawsBarsAboveTheTextOfABarcode)
{
    auto* bar = &scene.AddItem(std::make_unique<TptBarCode>());
    PlaceMm(*bar, 5, 5, 50, 20);
    bar->SetCaption(QStringLiteral("NO20240305"));
    const QImage page = Render(scene, context, state, 1);
    const QRect ink = InkBounds(page);
    ASSERT_FALSE(ink.isNull());
    // bars from the top of the box down to the text
    EXPECT_NEAR(50, ink.top(), 4);
    // Row y = 80, or 8 mm, crosses the bars. Across the 500-pixel width, dark columns must be
    // neither few nor most, so the ink is a bar pattern and not a solid block.
    int darkColumns = 0;
    for (int x = 50; x < 550; ++x)
        darkColumns += qGray(page.pixel(x, 80)) < 128 ? 1 : 0;
    EXPECT_GT(darkColumns, 100);
    EXPECT_LT(darkColumns, 400);
}

namespace {

bool IsRed(QRgb pixel)
{
    // Strict thresholds keep black, grey and anti-aliased edges from counting as red.
    return qRed(pixel) > 200 && qGreen(pixel) < 80 && qBlue(pixel) < 80;
}

// Whether a pixel within two of (x, y) is red.
bool RedNear(const QImage& image, int x, int y)
{
    // Scans a 5 × 5 window, so callers pass points well inside the image.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (IsRed(image.pixel(x + dx, y + dy)))
                return true;
    return false;
}

} // namespace

TEST_F(PaintPageTest, DrawsTwoDimensionalSymbolsWithTheirProportionsInTheBox)
{
    const QString data = QStringLiteral("送货单 NO-2024-0305");
    struct Case {
        const char* name;
        int type;
        TAngleDegree angle;
        double width; // millimetres
        double height;
    };
    // As the names say, types 23 and 24 are QR Code and PDF417. Wide and tall boxes and turned
    // angles check that the symbol keeps its own proportions whatever the box.
    const Case cases[] = {
        {"QR Code in a wide box", 23, ad000, 50, 20},
        {"QR Code in a tall box", 23, ad000, 20, 50},
        {"QR Code turned in a tall box", 23, ad090, 20, 50},
        {"PDF417 in a wide box", 24, ad000, 50, 20},
        {"PDF417 in a wide box, turned upside down", 24, ad180, 50, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TprintScene page(QString(), 60, 60);
        auto* bar = &page.AddItem(std::make_unique<TptBarCode>());
        PlaceMm(*bar, 5, 5, c.width, c.height);
        bar->SetBarType(c.type);
        bar->SetShowText(false);
        bar->SetAngle(c.angle);
        bar->SetCaption(data);
        const QImage image = Render(page, context, state, 1);
        const QRect ink = InkBounds(image);
        ASSERT_FALSE(ink.isNull());
        // The box starts at 5 mm, pixel 50, and RoundEven gives its pixel size, so 50 mm becomes
        // 500.
        const QRect box(50, 50, RoundEven(c.width * kPpm), RoundEven(c.height * kPpm));
        EXPECT_TRUE(box.contains(ink));
        // as large as the box allows, centred in it
        EXPECT_NEAR(box.center().x(), ink.center().x(), 3);
        EXPECT_NEAR(box.center().y(), ink.center().y(), 3);
        const bool upright = c.angle == ad000 || c.angle == ad180;
        // The encoder reports the symbol's width-to-height ratio, and a quarter-turned symbol is
        // measured as height over width. The drawn ratio must be within 5%, and one side must fill
        // at least 90% of the box.
        const double aspect = EncodeBarcode(c.type, false, data).Value().aspect;
        const double drawn = upright ? static_cast<double>(ink.width()) / ink.height()
                                     : static_cast<double>(ink.height()) / ink.width();
        EXPECT_NEAR(aspect, drawn, 0.05 * aspect);
        EXPECT_GT(std::max(ink.width() / static_cast<double>(box.width()),
                           ink.height() / static_cast<double>(box.height())),
                  0.9);
    }
}

TEST_F(PaintPageTest, CrossesOutBarcodeDataTheSymbologyCannotEncode)
{
    struct Case {
        const char* name;
        int type;
        QString text;
        bool marked;
    };
    // As the names say, types 14, 11 and 6 are EAN-13, PostNet and Code 128. Over-long inputs
    // exceed the 2D capacities. Valid digits, Chinese in a QR Code and empty data must leave no
    // red.
    const Case cases[] = {
        {"EAN-13 given letters", 14, QStringLiteral("ABC"), true},
        {"PostNet given a letter", 11, QStringLiteral("12a"), true},
        {"Code 128 given Chinese", 6, QStringLiteral("单号"), true},
        {"QR Code beyond its capacity", 23, QString(8000, QLatin1Char('A')), true},
        {"PDF417 beyond its capacity", 24, QString(3000, QLatin1Char('A')), true},
        {"EAN-13 given its digits", 14, QStringLiteral("6901234567892"), false},
        {"QR Code given Chinese", 23, QStringLiteral("单号"), false},
        {"no data", 14, QString(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TprintScene page(QString(), 60, 60);
        auto* bar = &page.AddItem(std::make_unique<TptBarCode>());
        PlaceMm(*bar, 5, 5, 50, 30);
        bar->SetBarType(c.type);
        bar->SetShowText(false);
        bar->SetCaption(c.text);
        const QImage image = Render(page, context, state, 1);
        int red = 0;
        // The box spans pixels 50 to 550 across and 50 to 350 down.
        for (int y = 50; y < 350; ++y)
            for (int x = 50; x < 550; ++x)
                red += IsRed(image.pixel(x, y)) ? 1 : 0;
        if (!c.marked) {
            EXPECT_EQ(0, red);
            continue;
        }
        // Both diagonals of the box, a quarter of the way in from the corners.
        EXPECT_TRUE(RedNear(image, 50 + 125, 50 + 75));
        EXPECT_TRUE(RedNear(image, 550 - 125, 50 + 75));
        EXPECT_TRUE(RedNear(image, 50 + 125, 350 - 75));
        EXPECT_TRUE(RedNear(image, 550 - 125, 350 - 75));
        // and the message on a white plate at the centre: ink of the red text
        int centre = 0;
        // A 300 × 60 band around the box centre (300, 200) must hold over 100 red pixels.
        for (int y = 170; y < 230; ++y)
            for (int x = 150; x < 450; ++x)
                centre += IsRed(image.pixel(x, y)) ? 1 : 0;
        EXPECT_GT(centre, 100);
    }
}

TEST_F(PaintPageTest, BarcodesAndPicturesShowTheDataRowOfTheirPage)
{
    // Three data rows, each a code and the path of a picture of its own
    // colour; the barcode and the picture alone make the three pages.
    QTemporaryDir dir;
    // Each row's picture is filled with its own colour, so one sampled pixel shows which row a
    // page drew.
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    std::vector<QStringList> rows = {{QStringLiteral("单号"), QStringLiteral("照片")}};
    for (int i = 0; i < 3; ++i) {
        const QString path = dir.filePath(QStringLiteral("%1.png").arg(i + 1));
        ASSERT_TRUE(Picture(colours[i], colours[i]).save(path));
        rows.push_back({QStringLiteral("NO-2024-%1").arg(i + 1), path});
    }
    AddGridRows(grids, QStringLiteral("单据"), rows);
    auto* bar = &scene.AddItem(std::make_unique<TptBarCode>());
    PlaceMm(*bar, 5, 5, 50, 20);
    bar->SetBarType(6);
    bar->SetTextSource(tsData);
    bar->SetGrid(QStringLiteral("单据"));
    bar->SetField(QStringLiteral("单号"));
    auto* image = &scene.AddItem(std::make_unique<TptImage>());
    PlaceMm(*image, 5, 30, 20, 20);
    image->SetPicDataSource(2);
    image->SetGrid(QStringLiteral("单据"));
    image->SetField(QStringLiteral("照片"));
    state.SetPageCount(PageCount(scene, grids));
    ASSERT_EQ(3, state.PageCount());
    PrepareCounters(scene, grids, state);

    // The barcode of a page as a constant barcode of the row's code draws it.
    const auto constantBarcode = [&](const QString& code) {
        TprintScene alone(QString(), 60, 60);
        auto* copy = &alone.AddItem(std::make_unique<TptBarCode>());
        PlaceMm(*copy, 5, 5, 50, 20);
        copy->SetBarType(6);
        copy->SetCaption(code);
        RenderState fresh;
        // A fresh state, cropped to the top 26 mm. The crop covers the barcode box at 5 to 25 mm
        // but not the picture.
        return Render(alone, context, fresh, 1).copy(0, 0, 600, 260);
    };
    struct Case {
        int page;
        const char* code;
        QColor colour;
    };
    const Case cases[] = {
        {1, "NO-2024-1", Qt::red},
        {2, "NO-2024-2", Qt::green},
        {3, "NO-2024-3", Qt::blue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        const QImage page = Render(scene, context, state, c.page);
        EXPECT_EQ(constantBarcode(QString::fromLatin1(c.code)), page.copy(0, 0, 600, 260));
        // Pixel (150, 400) lies in the picture box at 5 to 25 mm across and 30 to 50 mm down.
        // OR-ing in full alpha compares the colour alone.
        EXPECT_EQ(c.colour.rgb(), page.pixel(150, 400) | 0xFF000000);
    }
}

TEST_F(PaintPageTest, BarcodesAndPicturesOfASingleDataRowShowItOnEveryPage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("1.png"));
    ASSERT_TRUE(Picture(Qt::black, Qt::black).save(path));
    AddGridRows(grids, QStringLiteral("单据"),
                {{QStringLiteral("单号"), QStringLiteral("照片")}, {QStringLiteral("NO-1"), path}});
    AddNumberedGrid(grids, QStringLiteral("明细"), 20);
    auto* bar = &scene.AddItem(std::make_unique<TptBarCode>());
    PlaceMm(*bar, 5, 5, 50, 20);
    bar->SetTextSource(tsData);
    bar->SetGrid(QStringLiteral("单据"));
    bar->SetField(QStringLiteral("单号"));
    auto* image = &scene.AddItem(std::make_unique<TptImage>());
    PlaceMm(*image, 5, 30, 10, 10);
    image->SetPicDataSource(2);
    image->SetGrid(QStringLiteral("单据"));
    image->SetField(QStringLiteral("照片"));
    // a text shown one row a page makes 20 pages
    auto* text = &scene.AddItem(std::make_unique<TptText>());
    PlaceMm(*text, 5, 45, 50, 10);
    text->SetTextSource(tsData);
    text->SetGrid(QStringLiteral("明细"));
    text->SetField(QStringLiteral("名称"));
    text->SetDisplayMode(1);
    state.SetPageCount(PageCount(scene, grids));
    // The twenty pages come from the text over the 20-row grid. The one-row barcode and picture
    // add no pages.
    ASSERT_EQ(20, state.PageCount());
    PrepareCounters(scene, grids, state);
    // The top 42 mm hold the barcode and picture but stop short of the text at 45 mm, which
    // changes from page to page.
    const QImage first = Render(scene, context, state, 1).copy(0, 0, 600, 420);
    for (const int page : {2, 20}) {
        SCOPED_TRACE(page);
        // Page 2 and the last page must match page 1 pixel for pixel in that area.
        EXPECT_EQ(first, Render(scene, context, state, page).copy(0, 0, 600, 420));
    }
}

TEST(SqlIdentifierTest, QuotesAnythingButPlainNames)
{
    // CJK names and ASCII letters, digits and underscores pass unquoted. A space, a leading digit
    // or a double quote brings double quoting, and an inner quote is doubled.
    EXPECT_EQ(QStringLiteral("照片"), SqlIdentifier(QStringLiteral("照片")));
    EXPECT_EQ(QStringLiteral("pic_1"), SqlIdentifier(QStringLiteral("pic_1")));
    EXPECT_EQ(QStringLiteral("\"a b\""), SqlIdentifier(QStringLiteral("a b")));
    EXPECT_EQ(QStringLiteral("\"x\"\";drop\""), SqlIdentifier(QStringLiteral("x\";drop")));
    EXPECT_EQ(QStringLiteral("\"1x\""), SqlIdentifier(QStringLiteral("1x")));
}

TEST(DecodeDatabasePictureTest, TellsBitmapsFromJpegs)
{
    const QImage picture = Picture(Qt::red, Qt::blue);
    // BMP and JPEG bytes both decode to the 20 × 10 size. Unknown and empty bytes give a null
    // image.
    EXPECT_EQ(picture.size(), DecodeDatabasePicture(Encoded(picture, "BMP")).size());
    EXPECT_EQ(picture.size(), DecodeDatabasePicture(Encoded(picture, "JPG")).size());
    EXPECT_TRUE(DecodeDatabasePicture(QByteArray("garbage")).isNull());
    EXPECT_TRUE(DecodeDatabasePicture(QByteArray()).isNull());
}
