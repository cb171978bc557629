#include "model/TptText.h"

#include "model/DrawItemText.h"

namespace qvp {

void TptText::Paint(QPainter& painter) const
{
    PaintFrame(painter);
    const QRect content = FillContent(painter);
    DrawItemText(painter, content, Font(), Caption(), AutoSpace(), Angle(), Scale(), WordWrap(),
                 Alignment());
}

} // namespace qvp
