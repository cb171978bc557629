#pragma once

#include "render/PrintPages.h"

#include <QString>

namespace qvp {

class TprintScene;
struct RenderContext;

/// Prints a report on a printer of the system: the named one when it is
/// installed, else the default printer; the paper is the scheme's page size
/// (a custom size when no standard one matches). Returns an empty text on
/// success, else the reason ("There is no default printer currently
/// selected" without any printer).
QString PrintOnPrinter(TprintScene& scene, RenderContext& context, const QString& printerName,
                       const PrintRange& range, int copies);

} // namespace qvp
