#pragma once

#include "store/PrintConnection.h"
#include "store/ValueEncoding.h"

#include <QDateTime>

namespace qvp {

class ConditionEvaluator;
class GridRecs;

/// What drawing a page needs besides the page, the painter and the pass's
/// state: the host's grids (data-row formatting may rewrite their cells), the
/// connection for conditions and database pictures, the screen resolution in
/// which the items' pixel geometry is expressed, and the clock.
struct RenderContext {
    GridRecs* grids = nullptr;
    PrintConnection connection;
    ConditionEvaluator* conditions = nullptr;
    /// sX and sY: pixels per millimetre of the window that loaded the page.
    PixelsPerMm screen;
    /// The date and time date texts show; the current time when invalid.
    QDateTime now;
};

} // namespace qvp
