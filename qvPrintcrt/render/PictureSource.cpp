/*
 * Finds the picture an image item shows and prepares it for drawing. ItemPicture picks the item's
 * own picture, a database column or a file by the item's data source; the last two are keyed by
 * the grid cell of the item's row, read through KeyCell. Database bytes go through
 * DecodeDatabasePicture, and table and column names go through SqlIdentifier before they enter the
 * statement text. TurnedPicture gives the converted, rotated copy that drawing uses.
 */
#include "render/PictureSource.h"

#include "grid/GridRecs.h"
#include "model/TptImage.h"
#include "render/RenderContext.h"

#include <QFileInfo>
#include <QImageReader>
#include <QSqlQuery>
#include <QTransform>
#include <QtEndian>

namespace qvp {

namespace {

// A plain name starts with something other than a digit and holds only letters, digits and
// underscores: "pic_2" passes, while "2pic" and "pic name" do not.
bool IsPlainName(const QString& name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')))
            return false;
    return true;
}

QString KeyCell(const TptImage& item, int row, const RenderContext& context)
{
    const StringGrid* grid = context.grids ? context.grids->FindGrid(item.Grid()) : nullptr;
    // Row 0 is the header row, so only rows 1 to DataRows give a key; a missing grid or any other
    // row gives an empty key.
    if (!grid || row < 1 || row > DataRows(*grid))
        return {};
    return GridCellByHeader(*grid, item.Field(), row);
}

QImage PictureFromTable(const TptImage& item, int row, const RenderContext& context)
{
    if (!context.connection.IsOpen() || item.PicTable().isEmpty() || item.PicField().isEmpty() ||
        item.KeyField().isEmpty())
        return {};
    QSqlQuery q(context.connection.Database());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("select ") + SqlIdentifier(item.PicField()) +
                   QStringLiteral(" from ") + SqlIdentifier(item.PicTable()) +
                   QStringLiteral(" where ") + SqlIdentifier(item.KeyField()) +
                   QStringLiteral("=?")))
        return {};
    // The key goes in as a bound value and never into the statement text.
    q.addBindValue(KeyCell(item, row, context));
    if (!q.exec() || !q.next() || q.value(0).isNull())
        return {};
    return DecodeDatabasePicture(q.value(0).toByteArray());
}

QImage PictureFromFile(const TptImage& item, int row, const RenderContext& context)
{
    const QString path = KeyCell(item, row, context);
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QImageReader reader(path);
    if (!reader.canRead())
        return {};
    return reader.read();
}

} // namespace

QString SqlIdentifier(const QString& name)
{
    if (IsPlainName(name))
        return name;
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QImage DecodeDatabasePicture(const QByteArray& data)
{
    QImage image;
    // Offset 14 is just past the 14-byte BMP file header, where the info header stores its own
    // size, which is 40.
    if (data.size() >= 18 && qFromLittleEndian<quint32>(data.constData() + 14) == 40) {
        if (image.loadFromData(data, "BMP"))
            return image;
    }
    if (image.loadFromData(data, "JPG"))
        return image;
    // The last try lets Qt guess the format; the image stays null when this also fails.
    image.loadFromData(data);
    return image;
}

QImage TurnedPicture(const QImage& picture, TAngleDegree angle)
{
    if (picture.isNull())
        return {};
    QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    if (angle == ad000)
        return rgb;
    // Each step of the angle's value turns the transform by −90°, which is counter-clockwise on a
    // y-down page.
    return rgb.transformed(QTransform().rotate(-90.0 * static_cast<int>(angle)));
}

QImage ItemPicture(const TptImage& item, int row, RenderContext& context)
{
    switch (item.PicDataSource()) {
    case 0:
        return item.Picture();
    case 1:
        return PictureFromTable(item, row, context);
    case 2:
        return PictureFromFile(item, row, context);
    default:
        return {};
    }
}

} // namespace qvp
