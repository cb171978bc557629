#pragma once

#include "model/TptCustomText.h"

namespace qvp {

/// Number of barcode symbologies a barcode item offers (`BarType` 0..24): the
/// 23 linear ones, then QR Code (23) and PDF417 (24).
constexpr int kBarTypeCount = 25;

/// The barcode item: the bars of its text in one of 25 symbologies, with the
/// text printed under the bars when `ShowText`.
class TptBarCode : public TptCustomText
{
public:
    TptBarCode() : TptCustomText(ItemKinds::BarCode) {}

    /// Symbology 0..24 (see `BarTypeName`); values outside are ignored.
    int BarType() const { return m_barType; }
    void SetBarType(int v);
    bool BarCheck() const { return m_barCheck; }
    void SetBarCheck(bool v);
    bool ShowText() const { return m_showText; }
    void SetShowText(bool v);

private:
    int m_barType = 5;
    bool m_barCheck = false;
    bool m_showText = true;
};

} // namespace qvp
