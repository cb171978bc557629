#pragma once

#include <QRect>

class QPainter;

namespace qvp {

class TCustomTool;

/// How report items look on the designer's page: each item drawn in its own
/// control coordinates (0, 0)-(W, H) at the designer's zoom, with its
/// background, its frame (or, without a border, a dotted guide that never
/// prints), the sizing handles while it is selected, and the content of its
/// kind: the text, the grid's header row, the barcode, the picture. Preview,
/// printing and PDF export draw items with `PaintPage` instead.
class DesignView
{
public:
    /// Draws an item's design view.
    static void Paint(QPainter& painter, const TCustomTool& item);
    /// Where an item's content is drawn, in control coordinates:
    /// (8, 8)-(W − 7, H − 7), right and bottom exclusive.
    static QRect ContentRect(const TCustomTool& item);
};

} // namespace qvp
