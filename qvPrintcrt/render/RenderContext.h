#pragma once

#include "store/PrintConnection.h"
#include "store/ValueEncoding.h"

#include <QDateTime>
#include <QImage>

#include <map>
#include <tuple>

namespace qvp {

class ConditionEvaluator;
class GridRecs;

/// What drawing a page needs besides the page and the painter: the host's
/// grids (data-row formatting may rewrite their cells), the connection for
/// conditions and database pictures, the screen resolution in which the items'
/// pixel geometry is expressed, the page count and the clock.
struct RenderContext
{
    GridRecs* grids = nullptr;
    PrintConnection connection;
    ConditionEvaluator* conditions = nullptr;
    /// sX and sY: pixels per millimetre of the window that loaded the page.
    PixelsPerMm screen;
    int pageCount = 1;
    /// The date and time date texts show; the current time when invalid.
    QDateTime now;
    /// Turned pictures already drawn, so a picture repeated on every page is
    /// converted once (and embedded once in a PDF).
    std::map<std::tuple<const void*, qint64, int>, QImage> pictureCache;
};

} // namespace qvp
