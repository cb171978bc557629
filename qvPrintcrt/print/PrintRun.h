#pragma once

#include "common/Outcome.h"
#include "render/PrintPages.h"

#include <QString>

namespace qvp {

class TprintScene;
struct RenderContext;

/// Prints a report on a printer of the system: the named one when it is
/// installed, else the default printer; the paper is the scheme's page size
/// (a custom size when no standard one matches). Without any printer it fails
/// with "There is no default printer currently selected".
Outcome PrintOnPrinter(TprintScene& scene, RenderContext& context, const QString& printerName,
                       const PrintRange& range, int copies);

} // namespace qvp
