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

/// Draws sheet `sheet` of a report. With one label per sheet that is page
/// `sheet`, drawn as `PaintPage` draws it after `SetPage`. With H × V labels
/// the sheet holds pages (sheet − 1) × H × V + 1 on, as far as the pass's
/// page count goes, each set with `SetPage`, drawn in its place (the page's
/// size apart, in the order the page's arrangement gives) and clipped to it.
void PaintSheet(const TprintScene& scene, QPainter& painter, double zoom, int sheet,
                const QRect& rect, RenderContext& context, RenderState& state);

} // namespace qvp
