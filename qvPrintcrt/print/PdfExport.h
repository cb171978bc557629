#pragma once

#include "common/Outcome.h"

#include <QString>

namespace qvp {

class TprintScene;
struct RenderContext;

/// Renders every page of a report into a PDF file of the scheme's paper
/// size, at 100 %; gives the number of pages written.
Result<int> RenderToPdf(TprintScene& scene, RenderContext& context, const QString& path);

} // namespace qvp
