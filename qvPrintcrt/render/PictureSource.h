#pragma once

#include "model/ToolTypes.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace qvp {

class TptImage;
struct RenderContext;

/// The picture an image item shows for a data row (its `CurRow`): its own
/// picture (source 0), the picture column of a database table keyed by a grid
/// cell (1), or the picture file whose path a grid cell holds (2). Empty when
/// there is none or it cannot be decoded.
QImage ItemPicture(const TptImage& item, int row, RenderContext& context);

/// A picture stored in a database column: a BMP file when the number at byte
/// 14 is 40 (a bitmap information header), else a JPEG (or any other format
/// the system reads).
QImage DecodeDatabasePicture(const QByteArray& data);

/// A picture in 24-bit colour turned counter-clockwise by the angle: a
/// quarter turn makes a W × H picture H × W, its pixel (x, y) being the old
/// pixel (W − 1 − y, x).
QImage TurnedPicture(const QImage& picture, TAngleDegree angle);

/// A table or column name for SQL text: as it stands when it is a plain name,
/// else quoted, so a name can never change what the statement does.
QString SqlIdentifier(const QString& name);

} // namespace qvp
