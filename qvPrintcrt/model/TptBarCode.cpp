#include "model/TptBarCode.h"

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

} // namespace qvp
