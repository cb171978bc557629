#pragma once

#include <QRect>

class QPainter;

namespace qvp {

class RenderState;
class TprintScene;
struct RenderContext;

/// Draws page `page` of a scheme onto any painter (a preview widget, a
/// printer page, a PDF page, an image): every visible item, converted from the
/// designer's pixels (the context's screen resolution) to the device's pixels
/// at the zoom, offset by the left and top margins from the rectangle's
/// top-left corner. `SetPage` must have been called for the page first;
/// drawing advances the items' counters in the pass's state and leaves the
/// page as it was.
void PaintPage(const TprintScene& scene, QPainter& painter, double zoom, int page,
               const QRect& rect, RenderContext& context, RenderState& state);

} // namespace qvp
