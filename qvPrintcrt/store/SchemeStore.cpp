/*
 * Stores print schemes (a page with its items and grid columns) in four tables whose rows are
 * keyed by module and scheme name. The column lists drive table creation, and UpgradeSchemeColumns
 * brings older tables up to the same columns. SaveScheme replaces a scheme's rows inside a
 * Transaction: ItemValues flattens each item into one row, and grid columns get rows of their own.
 * LoadScheme reverses this through RowReader, ItemFromRow and ApplyCommonColumns, adding items to
 * the scene only after every row has been read. CopySchemeRows moves one table's rows of a scheme
 * between connections and can rename the scheme along the way.
 */
#include "store/SchemeStore.h"

#include "common/Texts.h"

#include "model/TprintScene.h"
#include "model/TptBarCode.h"
#include "model/TptGrid.h"
#include "model/TptImage.h"
#include "model/TptText.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

namespace qvp {

namespace {

// Every row of the four tables carries v_module and v_name, and together these name one scheme.
const QString kWay = QStringLiteral("qvpnt_way");
const QString kScene = QStringLiteral("qvpnt_scene");
const QString kItem = QStringLiteral("qvpnt_item");
const QString kGridCol = QStringLiteral("qvpnt_gridcol");

// Matches the varchar(60) name columns, so a longer name is refused before the database would
// reject it.
constexpr int kNameLength = 60;

// The leading entries of each column list form that table's primary key, so their order matters.
struct ColumnDef {
    const char* name;
    const char* type; // "image" is replaced by the driver's binary type
};

// The columns of the four tables, two to a line as they were laid out.
// clang-format off
const std::vector<ColumnDef>& WayColumns()
{
    // Keyed on module and name, so each scheme has exactly one row here.
    static const std::vector<ColumnDef> cols = {
        {"v_module", "varchar(60)"},
        {"v_name", "varchar(60)"},
    };
    return cols;
}

const std::vector<ColumnDef>& SceneColumns()
{
    // Keyed on module, name and v_no; SaveScheme writes a single row, with v_no 0.
    static const std::vector<ColumnDef> cols = {
        {"v_module", "varchar(60)"},        {"v_name", "varchar(60)"},
        {"v_no", "int"},                    {"v_mainscene", "int"},
        {"v_PageWidth", "numeric(18,6)"},   {"v_PageHeight", "numeric(18,6)"},
        {"v_LeftMargin", "numeric(18,6)"},  {"v_RightMargin", "numeric(18,6)"},
        {"v_TopMargin", "numeric(18,6)"},   {"v_BottomMargin", "numeric(18,6)"},
        {"v_zeroprint", "int"},
    };
    return cols;
}

const std::vector<ColumnDef>& ItemColumns()
{
    // Keyed on module, name, v_no and v_index, so the items of one scheme must differ in v_index.
    // v_image is the only column left nullable.
    static const std::vector<ColumnDef> cols = {
        {"v_module", "varchar(60)"},        {"v_name", "varchar(60)"},
        {"v_no", "int"},                    {"v_index", "int"},
        {"v_order", "int"},                 {"v_itemtype", "int"},
        {"v_itemvisable", "int"},           {"v_TextFont", "varchar(50)"},
        {"v_Alignment", "int"},             {"v_ShowBorder", "int"},
        {"v_BorderStyle", "int"},           {"v_BorderWidth", "numeric(18,6)"},
        {"v_BorderColor", "int"},           {"v_BackColor", "int"},
        {"v_Transparent", "int"},           {"v_WordWrap", "int"},
        {"v_Left", "numeric(18,6)"},        {"v_Top", "numeric(18,6)"},
        {"v_Width", "numeric(18,6)"},       {"v_Height", "numeric(18,6)"},
        {"v_Angle", "int"},                 {"v_textDataSource", "int"},
        {"v_textCaption", "varchar(255)"},  {"v_textTable", "varchar(60)"},
        {"v_textField", "varchar(60)"},     {"v_textdisplaymode", "int"},
        {"v_textSumtype", "int"},           {"v_textPageRows", "int"},
        {"v_textCondition", "varchar(200)"}, {"v_textFormat", "varchar(60)"},
        {"v_space", "int"},                 {"v_gridTable", "varchar(60)"},
        {"v_gridRowCount", "int"},          {"v_gridColCount", "int"},
        {"v_gridShowHead", "int"},          {"v_gridHeadFont", "varchar(50)"},
        {"v_gridFullnull", "int"},          {"v_gridShowSum", "int"},
        {"v_gridSumText", "varchar(60)"},   {"v_gridShowTotal", "int"},
        {"v_gridTotalText", "varchar(60)"}, {"v_gridSumCol", "int"},
        {"v_barType", "int"},               {"v_barShowText", "int"},
        {"v_barCheck", "int"},              {"v_shapeType", "int"},
        {"v_imageSource", "int"},           {"v_imageShowtype", "int"},
        {"v_imageTable", "varchar(60)"},    {"v_imageField", "varchar(60)"},
        {"v_imagePicTable", "varchar(60)"}, {"v_imageKeyField", "varchar(60)"},
        {"v_imagePicField", "varchar(60)"}, {"v_image", "image"},
        {"v_sceneHNum", "int"},             {"v_sceneVNum", "int"},
        {"v_sceneArrange", "int"},          {"v_sceneNo", "int"},
        {"v_gridCarry", "int default 0"},
    };
    return cols;
}

const std::vector<ColumnDef>& GridColColumns()
{
    // Keyed on the first five columns: a row belongs to the item with the same v_index, and v_xh
    // gives its place among that grid's columns.
    static const std::vector<ColumnDef> cols = {
        {"v_module", "varchar(60)"}, {"v_name", "varchar(60)"}, {"v_no", "int"},
        {"v_index", "int"},          {"v_xh", "int"},           {"v_field", "varchar(60)"},
        {"v_caption", "varchar(60)"}, {"v_width", "numeric(18,6)"}, {"v_headAlign", "int"},
        {"v_dataAlign", "int"},      {"v_precision", "int"},    {"v_sum", "int"},
        {"v_space", "int"},
    };
    return cols;
}
// clang-format on

// The binary column type of the database behind a connection.
QString ImageType(const QSqlDatabase& db)
{
    // Drivers are matched by name prefix, so any driver whose name begins with QPSQL counts as
    // PostgreSQL.
    const QString driver = db.driverName();
    if (driver.startsWith(QLatin1String("QPSQL")))
        return QStringLiteral("bytea");
    if (driver.startsWith(QLatin1String("QSQLITE")) || driver.startsWith(QLatin1String("QOCI")))
        return QStringLiteral("blob");
    // Any other driver keeps the type name "image".
    return QStringLiteral("image");
}

QString CreateStatement(const QSqlDatabase& db, const QString& table,
                        const std::vector<ColumnDef>& cols, int keyColumns)
{
    QStringList parts;
    // Every column except the binary one gets " not null" appended, so "int default 0" becomes
    // "int default 0 not null".
    for (const ColumnDef& c : cols) {
        const QString name = QString::fromLatin1(c.name);
        QString type = QString::fromLatin1(c.type);
        if (type == QLatin1String("image"))
            parts << name + QLatin1Char(' ') + ImageType(db);
        else
            parts << name + QLatin1Char(' ') + type + QStringLiteral(" not null");
    }
    QStringList key;
    // The key is made of the first keyColumns entries. For the way table, with 2, this gives
    // "constraint qvpnt_way_key primary key (v_module,v_name)".
    for (int i = 0; i < keyColumns; ++i)
        key << QString::fromLatin1(cols[static_cast<std::size_t>(i)].name);
    parts << QStringLiteral("constraint ") + table + QStringLiteral("_key primary key (") +
                 key.join(QLatin1Char(',')) + QLatin1Char(')');
    return QStringLiteral("create table ") + table + QStringLiteral(" (") +
           parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString DbErrorText(const QSqlError& error)
{
    // Prefers the database's own message, and falls back to Qt's combined text when the driver
    // gives none.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

Outcome Exec(QSqlQuery& q, const QString& what)
{
    if (q.exec())
        return {};
    // The caller's message comes first, with the database's text as the second part.
    return Failure{what, DbErrorText(q.lastError())};
}

// Table definitions run unprepared: a server driver prepares on the server,
// and a server does not prepare data definition statements.
Outcome ExecText(QSqlDatabase& db, const QString& sql, const QString& what)
{
    QSqlQuery q(db);
    if (q.exec(sql))
        return {};
    return Failure{what, DbErrorText(q.lastError())};
}

// One transaction; rolled back unless committed.
class Transaction
{
public:
    // m_active is true only when the driver supports transactions and one was actually begun.
    // Otherwise each statement takes effect on its own and Commit just reports success.
    explicit Transaction(QSqlDatabase& db)
        : m_db(db), m_active(db.driver()->hasFeature(QSqlDriver::Transactions) && db.transaction())
    {
    }
    // Any return between begin and Commit rolls back everything run since, so SaveScheme never
    // keeps the delete of old rows without the new inserts.
    ~Transaction()
    {
        if (m_active)
            m_db.rollback();
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    Outcome Commit()
    {
        // A failed commit is rolled back at once and marked inactive, so the destructor does not
        // roll back a second time.
        if (m_active && !m_db.commit()) {
            m_active = false;
            m_db.rollback();
            return Failure{kCommitFailed, DbErrorText(m_db.lastError())};
        }
        m_active = false;
        return {};
    }

private:
    QSqlDatabase& m_db;
    bool m_active;
};

using Values = std::vector<std::pair<QString, QVariant>>;

// Builds text such as "insert into t(a,b) values (?,?)" and binds the values in list order. Names
// and marks come from the same loop, so they always pair up.
Outcome Insert(QSqlDatabase& db, const QString& table, const Values& values, const QString& what)
{
    QStringList names;
    QStringList marks;
    for (const auto& v : values) {
        names << v.first;
        marks << QStringLiteral("?");
    }
    QSqlQuery q(db);
    const QString sql = QStringLiteral("insert into ") + table + QLatin1Char('(') +
                        names.join(QLatin1Char(',')) + QStringLiteral(") values (") +
                        marks.join(QLatin1Char(',')) + QLatin1Char(')');
    if (!q.prepare(sql))
        return Failure{what, DbErrorText(q.lastError())};
    for (const auto& v : values)
        q.addBindValue(v.second);
    return Exec(q, what);
}

Outcome DeleteRows(QSqlDatabase& db, const QString& module, const QString& name)
{
    // Deletes the scheme from the way, scene, item and grid column tables in that order, stopping
    // at the first failure; the caller's transaction undoes a partial delete.
    for (const QString& table : {kWay, kScene, kItem, kGridCol}) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral("delete from ") + table +
                  QStringLiteral(" where v_module=? and v_name=?"));
        q.addBindValue(module);
        q.addBindValue(name);
        if (Outcome r = Exec(q, kDeleteSchemeFailed); !r)
            return r;
    }
    return {};
}

Outcome CheckNames(const QString& module, const QString& name)
{
    // A name of spaces only counts as empty. Lengths are counted in QString characters against 60,
    // and all checks run before any statement does.
    if (name.trimmed().isEmpty())
        return Failure{kSchemeNameEmpty};
    if (name.size() > kNameLength)
        return Failure{kSchemeNameTooLong};
    if (module.size() > kNameLength)
        return Failure{kModuleNameTooLong};
    return {};
}

QVariant NullBytes()
{
    // A NULL that still carries the byte-array type; it is stored in v_image for an item without a
    // picture.
    return QVariant(QMetaType(QMetaType::QByteArray));
}

Values ItemValues(const TprintScene& scene, const TCustomTool& item, const QString& module,
                  const QString& name, int index, PixelsPerMm ppm)
{
    // Bounds are stored in millimetres, converted with the item's own scale and the caller's
    // pixels per millimetre; ApplyCommonColumns converts them back on load.
    const BoxMm box = BoundsToMm(item.BoundsRect(), item.Scale(), ppm);
    const auto* text = dynamic_cast<const TptCustomText*>(&item);
    const auto* grid = dynamic_cast<const TptGrid*>(&item);
    const auto* bar = dynamic_cast<const TptBarCode*>(&item);
    const auto* image = dynamic_cast<const TptImage*>(&item);
    const QByteArray picture = image ? image->PictureJpeg() : QByteArray();

    // Every item row fills every column, whatever the item's kind. A column belonging to another
    // kind gets a fixed default instead, so a text item stores grid row and column counts of 1 and
    // an empty grid table. v_index is the item's position in the scene, and its grid column rows
    // reuse it. After the list is built, any null text is replaced by "" because the text columns
    // are not null.
    Values v = {
        {QStringLiteral("v_module"), module},
        {QStringLiteral("v_name"), name},
        {QStringLiteral("v_no"), 0},
        {QStringLiteral("v_index"), index},
        {QStringLiteral("v_order"), item.Order()},
        {QStringLiteral("v_itemtype"), static_cast<int>(item.ItemKind())},
        {QStringLiteral("v_itemvisable"), FlagToCode(item.ItemVisible())},
        {QStringLiteral("v_TextFont"), FontToStr(item.Font())},
        {QStringLiteral("v_Alignment"), item.Alignment()},
        {QStringLiteral("v_ShowBorder"), FlagToCode(item.ShowBorder())},
        {QStringLiteral("v_BorderStyle"), PenStyleToCode(item.Pen().Style)},
        {QStringLiteral("v_BorderWidth"), PenWidthToMm(item.Pen().Width, ppm)},
        {QStringLiteral("v_BorderColor"), item.Pen().Color},
        {QStringLiteral("v_BackColor"), item.Brush().Color},
        {QStringLiteral("v_Transparent"), FlagToCode(item.Transparent())},
        {QStringLiteral("v_WordWrap"), FlagToCode(item.WordWrap())},
        {QStringLiteral("v_Left"), box.left},
        {QStringLiteral("v_Top"), box.top},
        {QStringLiteral("v_Width"), box.width},
        {QStringLiteral("v_Height"), box.height},
        {QStringLiteral("v_Angle"), static_cast<int>(item.Angle())},
        {QStringLiteral("v_textDataSource"), text ? static_cast<int>(text->TextSource()) : 0},
        {QStringLiteral("v_textCaption"), text ? item.Caption() : QString()},
        {QStringLiteral("v_textTable"), text ? text->Grid() : QString()},
        {QStringLiteral("v_textField"), text ? text->Field() : QString()},
        {QStringLiteral("v_textdisplaymode"), text ? text->DisplayMode() : 0},
        {QStringLiteral("v_textSumtype"), text ? text->SumType() : 0},
        {QStringLiteral("v_textPageRows"), text ? text->PageRows() : 0},
        {QStringLiteral("v_textCondition"), text ? text->Condition() : QString()},
        {QStringLiteral("v_textFormat"), text ? text->DateFormat() : QString()},
        {QStringLiteral("v_space"), FlagToCode(item.AutoSpace())},
        {QStringLiteral("v_gridTable"), grid ? grid->Grid() : QString()},
        {QStringLiteral("v_gridRowCount"), grid ? grid->RowCount() : 1},
        {QStringLiteral("v_gridColCount"), grid ? grid->ColCount() : 1},
        {QStringLiteral("v_gridShowHead"), FlagToCode(grid && grid->ShowHead())},
        {QStringLiteral("v_gridHeadFont"), grid ? FontToStr(grid->HeadFont()) : QString()},
        {QStringLiteral("v_gridFullnull"), FlagToCode(grid && grid->Fullnull())},
        {QStringLiteral("v_gridShowSum"), FlagToCode(grid && grid->ShowSum())},
        {QStringLiteral("v_gridSumText"), grid ? grid->SumText() : QString()},
        {QStringLiteral("v_gridShowTotal"), FlagToCode(grid && grid->ShowTotal())},
        {QStringLiteral("v_gridTotalText"), grid ? grid->TotalText() : QString()},
        {QStringLiteral("v_gridSumCol"), grid ? grid->SumCol() : 0},
        {QStringLiteral("v_barType"), bar ? bar->BarType() : 0},
        {QStringLiteral("v_barShowText"), FlagToCode(bar && bar->ShowText())},
        {QStringLiteral("v_barCheck"), FlagToCode(bar && bar->BarCheck())},
        {QStringLiteral("v_shapeType"), 0},
        {QStringLiteral("v_imageSource"), image ? image->PicDataSource() : 0},
        {QStringLiteral("v_imageShowtype"), image ? image->PicShowType() : 0},
        {QStringLiteral("v_imageTable"), image ? image->Grid() : QString()},
        {QStringLiteral("v_imageField"), image ? image->Field() : QString()},
        {QStringLiteral("v_imagePicTable"), image ? image->PicTable() : QString()},
        {QStringLiteral("v_imageKeyField"), image ? image->KeyField() : QString()},
        {QStringLiteral("v_imagePicField"), image ? image->PicField() : QString()},
        {QStringLiteral("v_image"), picture.isEmpty() ? NullBytes() : QVariant(picture)},
        // The page's labels per sheet, on every row of the scheme.
        {QStringLiteral("v_sceneHNum"), scene.SceneHNum()},
        {QStringLiteral("v_sceneVNum"), scene.SceneVNum()},
        {QStringLiteral("v_sceneArrange"), scene.SceneArrange()},
        {QStringLiteral("v_sceneNo"), 0},
        {QStringLiteral("v_gridCarry"), FlagToCode(grid && grid->CarryForward())},
    };
    // Texts are never stored as NULL: the columns are not null.
    for (auto& value : v)
        if (value.second.typeId() == QMetaType::QString && value.second.toString().isNull())
            value.second = QStringLiteral("");
    return v;
}

// Reads the columns of one row by name; NULL text reads as "", NULL numbers as 0.
class RowReader
{
public:
    // Copies the row's record once, so each read by name uses that copy rather than the query.
    explicit RowReader(const QSqlQuery& q) : m_record(q.record()) {}
    // Guards reads of columns that older tables may lack, such as v_space or v_gridCarry; reading
    // a missing column gives an invalid value, which becomes 0 or "".
    bool Has(const char* name) const { return m_record.indexOf(QLatin1String(name)) >= 0; }
    QVariant Value(const char* name) const { return m_record.value(QLatin1String(name)); }
    int Int(const char* name) const { return Value(name).toInt(); }
    double Double(const char* name) const { return Value(name).toDouble(); }
    QString Text(const char* name) const
    {
        const QString s = Value(name).toString();
        // A NULL reads as a null QString, which is turned into "" so setters never receive a null
        // text.
        return s.isNull() ? QStringLiteral("") : s;
    }
    bool Flag(const char* name) const { return FlagFromCode(Int(name)); }

private:
    QSqlRecord m_record;
};

TTextSource TextSourceFromCode(int code)
{
    // Codes outside tsConst..tsDateTime, for example -1, load as tsConst instead of an invalid
    // enum value.
    return code >= tsConst && code <= tsDateTime ? static_cast<TTextSource>(code) : tsConst;
}

// The item of a row, or null for a kind without an item class.
Result<std::unique_ptr<TCustomTool>> ItemFromRow(QSqlDatabase& db, const RowReader& row,
                                                 const QString& module, const QString& name,
                                                 const LoadOptions& options, const QString& what)
{
    std::unique_ptr<TCustomTool> item;
    // v_itemtype picks the item class, and each case reads only the columns that class uses.
    switch (row.Int("v_itemtype")) {
    case static_cast<int>(ItemKinds::Text): {
        auto text = std::make_unique<TptText>();
        text->SetTextSource(TextSourceFromCode(row.Int("v_textDataSource")));
        text->SetCaption(row.Text("v_textCaption"));
        text->SetGrid(row.Text("v_textTable"));
        text->SetField(row.Text("v_textField"));
        text->SetDisplayMode(row.Int("v_textdisplaymode"));
        text->SetSumType(row.Int("v_textSumtype"));
        text->SetPageRows(row.Int("v_textPageRows"));
        text->SetCondition(row.Text("v_textCondition"));
        text->SetDateFormat(row.Text("v_textFormat"));
        // v_space is applied only when the caller asks for it and the column exists; otherwise the
        // item keeps its constructed setting.
        if (options.readAutoSpace && row.Has("v_space"))
            text->SetAutoSpace(row.Flag("v_space"));
        item = std::move(text);
        break;
    }
    case static_cast<int>(ItemKinds::Grid): {
        auto grid = std::make_unique<TptGrid>();
        grid->SetGrid(row.Text("v_gridTable"));
        grid->SetRowCount(row.Int("v_gridRowCount"));
        grid->SetColCount(row.Int("v_gridColCount"));
        grid->SetShowHead(row.Flag("v_gridShowHead"));
        grid->SetHeadFont(StrToFont(row.Text("v_gridHeadFont")));
        grid->SetFullnull(row.Flag("v_gridFullnull"));
        grid->SetShowSum(row.Flag("v_gridShowSum"));
        grid->SetSumText(row.Text("v_gridSumText"));
        grid->SetShowTotal(row.Flag("v_gridShowTotal"));
        grid->SetTotalText(row.Text("v_gridTotalText"));
        grid->SetSumCol(row.Int("v_gridSumCol"));
        // Tables made before v_gridCarry existed leave the grid's carry-forward setting as
        // constructed.
        if (row.Has("v_gridCarry"))
            grid->SetCarryForward(row.Flag("v_gridCarry"));
        if (options.readAutoSpace && row.Has("v_space"))
            grid->SetAutoSpace(row.Flag("v_space"));
        // A second query on the same connection, run while LoadScheme's item query is still open;
        // that is why the item query is not forward-only.
        QSqlQuery cols(db);
        cols.setForwardOnly(true);
        cols.prepare(QStringLiteral("select * from qvpnt_gridcol where v_module=? and v_name=? "
                                    "and v_index=? order by v_xh"));
        cols.addBindValue(module);
        cols.addBindValue(name);
        // Column rows are linked to the item by v_index, the item's position when it was saved,
        // not by v_order.
        cols.addBindValue(row.Int("v_index"));
        if (!cols.exec())
            return Failure{what, DbErrorText(cols.lastError())};
        // The n-th row read fills column n; rows beyond the count are dropped.
        for (int n = 0; cols.next() && n < grid->ColCount(); ++n) {
            // Worked example: with ColCount 3, four column rows fill columns 0 to 2 and the fourth
            // is dropped; two rows fill columns 0 and 1 and leave column 2 as the grid made it.
            const RowReader c(cols);
            TptGridColumn& column = grid->Columns(n);
            column.Field = c.Text("v_field");
            column.Caption = c.Text("v_caption");
            column.Width = c.Double("v_width");
            column.HeadAlign = c.Int("v_headAlign");
            column.DataAlign = c.Int("v_dataAlign");
            column.Precision = c.Int("v_precision");
            column.Sum = c.Flag("v_sum");
            if (options.readAutoSpace && c.Has("v_space"))
                column.AutoSpace = c.Flag("v_space");
        }
        item = std::move(grid);
        break;
    }
    case static_cast<int>(ItemKinds::BarCode): {
        auto bar = std::make_unique<TptBarCode>();
        // A barcode reads the text-source columns that a text item reads, except display mode,
        // page rows and v_space.
        bar->SetTextSource(TextSourceFromCode(row.Int("v_textDataSource")));
        bar->SetCaption(row.Text("v_textCaption"));
        bar->SetGrid(row.Text("v_textTable"));
        bar->SetField(row.Text("v_textField"));
        bar->SetSumType(row.Int("v_textSumtype"));
        bar->SetCondition(row.Text("v_textCondition"));
        bar->SetDateFormat(row.Text("v_textFormat"));
        bar->SetBarType(row.Int("v_barType"));
        bar->SetShowText(row.Flag("v_barShowText"));
        bar->SetBarCheck(row.Flag("v_barCheck"));
        item = std::move(bar);
        break;
    }
    case static_cast<int>(ItemKinds::Image): {
        auto image = std::make_unique<TptImage>();
        image->SetPicDataSource(row.Int("v_imageSource"));
        image->SetPicShowType(row.Int("v_imageShowtype"));
        image->SetGrid(row.Text("v_imageTable"));
        image->SetField(row.Text("v_imageField"));
        image->SetPicTable(row.Text("v_imagePicTable"));
        image->SetKeyField(row.Text("v_imageKeyField"));
        image->SetPicField(row.Text("v_imagePicField"));
        // Older tables may lack v_image, and a NULL there leaves the image without a picture.
        if (row.Has("v_image")) {
            const QVariant data = row.Value("v_image");
            if (!data.isNull())
                image->SetPictureFromData(data.toByteArray());
        }
        item = std::move(image);
        break;
    }
    // An empty pointer rather than a failure, so LoadScheme skips the row and keeps reading.
    default:
        // Kinds without an item class (shapes, scenes) are skipped.
        return std::unique_ptr<TCustomTool>();
    }
    return item;
}

void ApplyCommonColumns(TCustomTool& item, const RowReader& row, double scale,
                        const LoadOptions& options)
{
    // The same scale is set on the item and passed to BoundsFromMm, so the stored millimetres come
    // back in this scene's pixels.
    item.SetScale(scale);
    item.SetOrder(row.Int("v_order"));
    item.SetItemVisible(row.Flag("v_itemvisable"));
    item.SetFont(StrToFont(row.Text("v_TextFont")));
    item.SetAlignment(row.Int("v_Alignment"));
    item.SetShowBorder(row.Flag("v_ShowBorder"));
    // Starts from the item's current pen, so a style code out of range keeps the style it already
    // had.
    TPen pen = item.Pen();
    // A number outside the five styles leaves the pen's style as it is.
    if (const std::optional<PenStyle> style = PenStyleFromCode(row.Int("v_BorderStyle")))
        pen.Style = *style;
    pen.Width = PenWidthFromMm(row.Double("v_BorderWidth"), options.ppm);
    pen.Color = row.Int("v_BorderColor");
    item.SetPen(pen);
    item.SetBrush(TBrush{row.Int("v_BackColor")});
    item.SetTransparent(row.Flag("v_Transparent"));
    item.SetWordWrap(row.Flag("v_WordWrap"));
    const int angle = row.Int("v_Angle");
    // Angle codes outside ad000..ad270 load as ad000.
    item.SetAngle(angle >= ad000 && angle <= ad270 ? static_cast<TAngleDegree>(angle) : ad000);
    const QRect bounds = BoundsFromMm(BoxMm{row.Double("v_Left"), row.Double("v_Top"),
                                            row.Double("v_Width"), row.Double("v_Height")},
                                      scale, options.ppm);
    item.SetBounds(bounds.left(), bounds.top(), bounds.width(), bounds.height());
}

bool IsSchemeTable(const QString& table)
{
    // CopySchemeRows splices the table name into SQL text, so only these four names are accepted,
    // in any case.
    return SchemeTableNames().contains(table, Qt::CaseInsensitive);
}

} // namespace

QStringList SchemeTableNames()
{
    // The same four tables, in the order DeleteRows uses.
    return {kWay, kScene, kItem, kGridCol};
}

bool TableExists(const QSqlDatabase& db, const QString& table, int kind)
{
    Q_UNUSED(kind);
    // Asks for user tables only, leaving out views and system tables.
    const QStringList tables = db.tables(QSql::Tables);
    for (const QString& t : tables) {
        // Some drivers list names with a schema prefix, such as "public.qvpnt_way", so the part
        // after the last dot is compared too.
        const QString plain = t.section(QLatin1Char('.'), -1);
        if (t.compare(table, Qt::CaseInsensitive) == 0 ||
            plain.compare(table, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

Outcome EnsureSchemeTables(QSqlDatabase db, int kind)
{
    // Pairs each table with the number of leading columns that form its key: 2 for the way table,
    // up to 5 for grid columns.
    const std::pair<QString, std::pair<const std::vector<ColumnDef>*, int>> tables[] = {
        {kWay, {&WayColumns(), 2}},
        {kScene, {&SceneColumns(), 3}},
        {kItem, {&ItemColumns(), 4}},
        {kGridCol, {&GridColColumns(), 5}},
    };
    for (const auto& [name, def] : tables) {
        // An existing table is left as it is, even if it lacks newer columns; UpgradeSchemeColumns
        // adds those.
        if (TableExists(db, name, kind))
            continue;
        // Stops at the first create that fails; tables created before it stay.
        if (Outcome r = ExecText(db, CreateStatement(db, name, *def.first, def.second),
                                 kCreateSchemeTablesFailed);
            !r)
            return r;
    }
    return {};
}

Outcome UpgradeSchemeColumns(QSqlDatabase db)
{
    // Columns later versions added, each with what adds it to an older table.
    const struct {
        // Refers to the file-scope table names, which outlive this array.
        const QString& table;
        const char* column;
        // The type and constraints that follow "ADD <column>". The not-null columns carry a
        // default of 0, so rows already in the table get a value.
        QString add;
    } added[] = {
        {kGridCol, "v_space", QStringLiteral("int not null default 0")},
        {kItem, "v_space", QStringLiteral("int not null default 0")},
        {kItem, "v_image", ImageType(db)},
        {kItem, "v_gridCarry", QStringLiteral("int not null default 0")},
    };
    for (const auto& a : added) {
        const QString column = QString::fromLatin1(a.column);
        // db.record lists a table's columns. A column already there is skipped, so running the
        // upgrade again changes nothing.
        if (db.record(a.table).contains(column))
            continue;
        if (Outcome r = ExecText(db,
                                 QStringLiteral("ALTER TABLE ") + a.table +
                                     QStringLiteral(" ADD ") + column + QLatin1Char(' ') + a.add,
                                 kUpgradeSchemeTablesFailed);
            !r)
            return r;
    }
    // A column of an old version no longer used.
    if (db.record(kItem).contains(QStringLiteral("v_imageFile")))
        if (Outcome r =
                ExecText(db, QStringLiteral("ALTER TABLE qvpnt_item DROP COLUMN v_imageFile"),
                         kUpgradeSchemeTablesFailed);
            !r)
            return r;
    return {};
}

Outcome SaveScheme(QSqlDatabase db, const TprintScene& scene, const QString& module,
                   const QString& name, PixelsPerMm ppm)
{
    // Names are checked before the transaction begins, so a bad name writes nothing.
    if (Outcome r = CheckNames(module, name); !r)
        return r;
    const QString what = kSaveSchemeFailed;
    // Every delete and insert below shares this transaction; any return before Commit rolls them
    // all back.
    Transaction tx(db);
    // Saving replaces the scheme: its old rows in all four tables go first, so items or columns
    // removed since the last save do not linger.
    if (Outcome r = DeleteRows(db, module, name); !r)
        return r;
    if (Outcome r =
            Insert(db, kWay,
                   {{QStringLiteral("v_module"), module}, {QStringLiteral("v_name"), name}}, what);
        !r)
        return r;
    if (Outcome r = Insert(db, kScene,
                           {
                               {QStringLiteral("v_module"), module},
                               {QStringLiteral("v_name"), name},
                               {QStringLiteral("v_no"), 0},
                               {QStringLiteral("v_mainscene"), 0},
                               {QStringLiteral("v_PageWidth"), scene.PageWidth()},
                               {QStringLiteral("v_PageHeight"), scene.PageHeight()},
                               {QStringLiteral("v_LeftMargin"), scene.LeftMargin()},
                               {QStringLiteral("v_RightMargin"), scene.RightMargin()},
                               {QStringLiteral("v_TopMargin"), scene.TopMargin()},
                               {QStringLiteral("v_BottomMargin"), scene.BottomMargin()},
                               {QStringLiteral("v_zeroprint"), 0},
                           },
                           what);
        !r)
        return r;
    // i becomes both the item's v_index and the v_index of its grid column rows, which is the link
    // ItemFromRow reads back.
    for (int i = 0; i < scene.ItemCount(); ++i) {
        const TCustomTool* item = &scene.Item(i);
        if (Outcome r = Insert(db, kItem, ItemValues(scene, *item, module, name, i, ppm), what); !r)
            return r;
        const auto* grid = dynamic_cast<const TptGrid*>(item);
        if (!grid)
            continue;
        // Writes one row for each column up to ColCount, with v_xh as its position; null texts
        // become "" for the not-null columns.
        for (int j = 0; j < grid->ColCount(); ++j) {
            const TptGridColumn& c = grid->Columns(j);
            if (Outcome r = Insert(db, kGridCol,
                                   {
                                       {QStringLiteral("v_module"), module},
                                       {QStringLiteral("v_name"), name},
                                       {QStringLiteral("v_no"), 0},
                                       {QStringLiteral("v_index"), i},
                                       {QStringLiteral("v_xh"), j},
                                       {QStringLiteral("v_field"),
                                        c.Field.isNull() ? QStringLiteral("") : c.Field},
                                       {QStringLiteral("v_caption"),
                                        c.Caption.isNull() ? QStringLiteral("") : c.Caption},
                                       {QStringLiteral("v_width"), c.Width},
                                       {QStringLiteral("v_headAlign"), c.HeadAlign},
                                       {QStringLiteral("v_dataAlign"), c.DataAlign},
                                       {QStringLiteral("v_precision"), c.Precision},
                                       {QStringLiteral("v_sum"), FlagToCode(c.Sum)},
                                       {QStringLiteral("v_space"), FlagToCode(c.AutoSpace)},
                                   },
                                   what);
                !r)
                return r;
        }
    }
    // Without transaction support this succeeds at once, since every row is already written.
    return tx.Commit();
}

Outcome LoadScheme(QSqlDatabase db, TprintScene& scene, const QString& module, const QString& name,
                   const LoadOptions& options)
{
    const QString what = kReadSchemeFailed;
    // Module and name are set before anything is read, so they stay set even when the read fails.
    scene.SetModule(module);
    scene.SetSchemeName(name);

    QSqlQuery page(db);
    page.setForwardOnly(true);
    page.prepare(QStringLiteral(
        "select v_no,v_mainscene,v_PageWidth,v_PageHeight,v_LeftMargin,v_RightMargin,v_TopMargin,"
        "v_BottomMargin from qvpnt_scene where v_module=? and v_name=?"));
    page.addBindValue(module);
    page.addBindValue(name);
    if (Outcome r = Exec(page, what); !r)
        return r;
    // Only the first scene row is used; with none, the page keeps its current size and margins.
    if (page.next()) {
        const RowReader row(page);
        scene.SetPageWidth(row.Double("v_PageWidth"));
        scene.SetPageHeight(row.Double("v_PageHeight"));
        scene.SetLeftMargin(row.Double("v_LeftMargin"));
        scene.SetRightMargin(row.Double("v_RightMargin"));
        scene.SetTopMargin(row.Double("v_TopMargin"));
        scene.SetBottomMargin(row.Double("v_BottomMargin"));
    }

    // Not forward-only: a grid's columns are read while the item rows are
    // open, and a server driver streaming a forward-only result would lose it.
    QSqlQuery items(db);
    // Items come back ordered by v_order and then v_index, which is the order they are added to
    // the scene.
    items.prepare(QStringLiteral(
        "select * from qvpnt_item where v_module=? and v_name=? order by v_order, v_index"));
    items.addBindValue(module);
    items.addBindValue(name);
    if (Outcome r = Exec(items, what); !r)
        return r;
    // Items join the page only when every row was read.
    std::vector<std::unique_ptr<TCustomTool>> loaded;
    // The labels per sheet are the page's, stored on every item row.
    int across = 1;
    int down = 1;
    int arrange = 0;
    // The labels per sheet come from the first row only. With no rows, or with tables lacking the
    // three columns, they stay 1 across, 1 down and arrangement 0.
    bool firstRow = true;
    while (items.next()) {
        const RowReader row(items);
        // All three columns must exist, so an older table never mixes stored values with defaults.
        if (firstRow && row.Has("v_sceneHNum") && row.Has("v_sceneVNum") &&
            row.Has("v_sceneArrange")) {
            across = row.Int("v_sceneHNum");
            down = row.Int("v_sceneVNum");
            arrange = row.Int("v_sceneArrange");
        }
        firstRow = false;
        Result<std::unique_ptr<TCustomTool>> read =
            ItemFromRow(db, row, module, name, options, what);
        // Returns before any item is added, so a failed read leaves the scene's items as they
        // were.
        if (!read)
            return read.Error();
        std::unique_ptr<TCustomTool> item = std::move(read.Value());
        // Rows whose kind has no item class are skipped here.
        if (!item)
            continue;
        ApplyCommonColumns(*item, row, scene.Scale(), options);
        loaded.push_back(std::move(item));
    }
    // A false from next() can hide an error, so a broken read is not taken as the end of the rows.
    if (items.lastError().isValid())
        return Failure{what, DbErrorText(items.lastError())};
    // Called even when there were no item rows, and then sets 1, 1 and 0.
    scene.SetLabels(across, down, arrange);
    for (auto& item : loaded) {
        TCustomTool& added = scene.AddItem(std::move(item));
        // The hook receives each item only after the scene has taken ownership of it.
        if (options.hook)
            options.hook(added);
    }
    return {};
}

Outcome DeleteScheme(QSqlDatabase db, const QString& module, const QString& name)
{
    // With transaction support, the scheme goes from all four tables or from none; deleting a
    // scheme that does not exist deletes no rows and succeeds.
    Transaction tx(db);
    if (Outcome r = DeleteRows(db, module, name); !r)
        return r;
    return tx.Commit();
}

Result<QStringList> ListSchemes(QSqlDatabase db, const QString& module)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // There is no order by, so names come in whatever order the database returns.
    q.prepare(QStringLiteral("select v_name from qvpnt_way where v_module=?"));
    q.addBindValue(module);
    if (Outcome r = Exec(q, kReadSchemeFailed); !r)
        return r.Error();
    QStringList names;
    while (q.next())
        names << q.value(0).toString();
    if (q.lastError().isValid())
        return Failure{kReadSchemeFailed, DbErrorText(q.lastError())};
    return names;
}

Result<bool> SchemeExists(QSqlDatabase db, const QString& module, const QString& name)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select v_Name from qvpnt_way where v_module=? and v_Name=?"));
    q.addBindValue(module);
    q.addBindValue(name);
    // A dropped connection fails here; it must not read as "no such scheme".
    if (Outcome r = Exec(q, kReadSchemeFailed); !r)
        return r.Error();
    // One row is enough to prove the scheme exists; the name matches as the database compares
    // text.
    if (q.next())
        return true;
    // A false from next() can hide an error, which must fail rather than read as "no such scheme".
    if (q.lastError().isValid())
        return Failure{kReadSchemeFailed, DbErrorText(q.lastError())};
    return false;
}

Outcome CopySchemeRows(QSqlDatabase source, QSqlDatabase target, int kind, const QString& newName,
                       const QString& name, const QString& module, const QString& table)
{
    // The table name is checked before it is spliced into the statements below.
    if (!IsSchemeTable(table))
        return Failure{kNotASchemeTable, table};
    const QString what = kCopySchemeFailed;
    // Makes sure the target has the scheme tables before reading its columns or deleting from it.
    if (Outcome r = EnsureSchemeTables(target, kind); !r)
        return r;
    // An empty newName keeps the scheme's own name.
    const QString targetName = newName.isEmpty() ? name : newName;

    // Not forward-only: source and target may be one server connection.
    QSqlQuery read(source);
    // An empty name reads every row of the table, and the delete below then clears the whole
    // target table.
    if (name.isEmpty()) {
        read.prepare(QStringLiteral("select * from ") + table);
    } else {
        read.prepare(QStringLiteral("select * from ") + table +
                     QStringLiteral(" where v_module=? and v_name=?"));
        read.addBindValue(module);
        read.addBindValue(name);
    }
    // The read runs before the target's transaction begins.
    if (Outcome r = Exec(read, what); !r)
        return r;

    Transaction tx(target);
    QSqlQuery del(target);
    if (name.isEmpty()) {
        del.prepare(QStringLiteral("delete from ") + table);
    } else {
        del.prepare(QStringLiteral("delete from ") + table +
                    QStringLiteral(" where v_module=? and v_name=?"));
        del.addBindValue(module);
        del.addBindValue(targetName);
    }
    if (Outcome r = Exec(del, what); !r)
        return r;

    // Only the target's columns are written: source columns the target lacks are dropped, and
    // target columns the source lacks get their defaults.
    const QSqlRecord targetColumns = target.record(table);
    while (read.next()) {
        const QSqlRecord row = read.record();
        Values values;
        for (int i = 0; i < row.count(); ++i) {
            // QSqlRecord matches field names without regard to case, so "v_Name" and "v_name" pair
            // up.
            const int t = targetColumns.indexOf(row.fieldName(i));
            if (t < 0)
                continue;
            const QString column = targetColumns.fieldName(t);
            const bool isName = column.compare(QLatin1String("v_name"), Qt::CaseInsensitive) == 0;
            // Worked example: copying "发货单" as "发货单~1" reads the rows named 发货单, deletes the
            // target's rows named 发货单~1, and inserts each row with v_name set to 发货单~1 and every
            // other value unchanged.
            values.emplace_back(column, isName ? QVariant(targetName) : row.value(i));
        }
        if (Outcome r = Insert(target, table, values, what); !r)
            return r;
    }
    // A false from next() can hide an error, so a broken read fails here and the transaction rolls
    // back the copy.
    if (read.lastError().isValid())
        return Failure{what, DbErrorText(read.lastError())};
    // The delete and every insert become visible together, or, when the commit fails, not at all.
    return tx.Commit();
}

} // namespace qvp
