#pragma once

#include "model/TptCustomText.h"

namespace qvp {

/// The barcode item: the bars of its text in one of 23 symbologies, with the
/// text printed under the bars when `ShowText`.
class TptBarCode : public TptCustomText
{
public:
    TptBarCode() : TptCustomText(KindBarCode) {}

    /// Symbology 0..22 (see Barcode.h); values outside are ignored.
    int BarType() const { return m_barType; }
    void SetBarType(int v);
    bool BarCheck() const { return m_barCheck; }
    void SetBarCheck(bool v);
    bool ShowText() const { return m_showText; }
    void SetShowText(bool v);

    void Paint(QPainter& painter) const override;

private:
    int m_barType = 5;
    bool m_barCheck = false;
    bool m_showText = true;
};

} // namespace qvp
