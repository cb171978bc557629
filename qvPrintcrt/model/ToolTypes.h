#pragma once

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace qvp {

/// Selection state of an item in the designer.
enum TSelectState : std::uint8_t { ssNone, ssSelected, ssMultiSelected };

/// Rotation of an item's content, counter-clockwise.
enum TAngleDegree : std::uint8_t { ad000, ad090, ad180, ad270 };

/// Where the text of a text or barcode item comes from.
enum TTextSource : std::uint8_t { tsConst, tsData, tsSum, tsCondition, tsDateTime };

/// Item kinds (`ItemKind`) with the numbers `v_itemtype` stores. 0, 3 and 6
/// are known to the property dialog only; no item class exists for them.
enum class ItemKinds : std::uint8_t {
    None = 0,
    Text = 1,
    Grid = 2,
    Shape = 3,
    BarCode = 4,
    Image = 5,
    Scene = 6,
};

/// A colour as the scheme tables store it: 0x00BBGGRR for plain colours,
/// system colours as 0xFF0000nn (negative as a signed number).
using TColor = std::int32_t;

constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clOlive = 0x008080;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clWindow = static_cast<TColor>(0xFF000005);
constexpr TColor clWindowText = static_cast<TColor>(0xFF000008);

/// Pen styles an item's border can have. The stored numbers differ from this
/// order (see the store's encoding).
enum class PenStyle : std::uint8_t { Solid, Dash, Dot, DashDot, DashDotDot };

struct TPen {
    TColor Color = clBlack;
    PenStyle Style = PenStyle::Solid;
    int Width = 1; // designer pixels at scale 1

    bool operator==(const TPen&) const = default;
};

struct TBrush {
    TColor Color = clWhite;

    bool operator==(const TBrush&) const = default;
};

/// A font as items keep it: face, size in points, colour, character set and
/// the four style flags.
struct TFont {
    QString Name = QStringLiteral("宋体");
    int Size = 9;
    TColor Color = clBlack;
    int Charset = 134; // GB2312
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;

    bool operator==(const TFont&) const = default;
};

/// Rounds to the nearest integer, halves to even, as every pixel and
/// millimetre conversion of the reports does.
inline int RoundEven(double v)
{
    // Pixel values come from stored millimetres, which a damaged or foreign
    // scheme may hold at any size: a bound far beyond any paper keeps the
    // geometry's sums (left + width, right − left) inside an int.
    constexpr double kLargest = 1 << 24;
    if (std::isnan(v))
        return 0;
    return static_cast<int>(std::nearbyint(std::clamp(v, -kLargest, kLargest)));
}

/// Default logical resolution of the designer's screen; pixels per millimetre
/// are this divided by 25.4.
constexpr double kScreenDpi = 96.0;
constexpr double kScreenPixelsPerMm = kScreenDpi / 25.4;

/// Width of the sizing margin kept around every item's visible box.
constexpr int kHandleMargin = 7;
/// Smallest width and height of an item's control (the two margins).
constexpr int kMinItemSize = 14;

} // namespace qvp
