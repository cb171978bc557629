#pragma once

#include <QString>

namespace qvp {

class TprintScene;
struct RenderContext;

/// Renders every page of a report into a PDF file of the scheme's paper
/// size, at 100 %. Returns an empty text on success, else the reason.
QString RenderToPdf(TprintScene& scene, RenderContext& context, const QString& path);

} // namespace qvp
