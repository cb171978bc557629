#include "model/TptBarCode.h"

#include "model/Barcode.h"
#include "model/Colors.h"
#include "model/DrawItemText.h"

namespace qvp {

void TptBarCode::SetBarType(int v)
{
    if (v < 0 || v >= kBarTypeCount)
        return;
    m_barType = v;
    Changed();
}

void TptBarCode::SetBarCheck(bool v)
{
    m_barCheck = v;
    Changed();
}

void TptBarCode::SetShowText(bool v)
{
    m_showText = v;
    Changed();
}

void TptBarCode::Paint(QPainter& painter) const
{
    PaintFrame(painter);
    const QFont font = ToQFont(Font(), RoundEven(FontHeightPixels(Font()) * Scale()));
    DrawBarCode(painter, ContentRect(), m_barType, m_barCheck, m_showText, Caption(), font,
                ToQColor(Font().Color), ToQColor(Brush().Color), Angle());
}

} // namespace qvp
