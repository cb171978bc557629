/*
 * Checks the barcode encoder across every bar type index from 0 to kBarTypeCount - 1. Each case
 * passes a type number, the check-digit flag and a text to EncodeBarcode and reads the Result it
 * returns: whether it succeeded, its error text, and a BarcodeSymbol with its bars and aspect.
 * BarTypeName and IsTwoDimensional are checked against the same indices. Types 23 and 24 are the
 * two-dimensional ones and follow the stored 0..22.
 */
#include "TestSupport.h"

#include "render/Barcode.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(BarcodeTest, EncodesASampleOfEverySymbology)
{
    struct Case {
        int type;
        const char* text;
    };
    const Case cases[] = {
        {0, "1234567890"},    {1, "123456"},        {2, "123456"},
        {3, "CODE39"},        {4, "Code39 ext"},    {5, "CODE128A"},
        {6, "Code128b"},      {7, "12345678"},      {8, "CODE93"},
        {9, "Code93 ext"},    {10, "1234567"},      {11, "12345"},
        {12, "A12345B"},      {13, "1234567"},      {14, "690123456789"},
        {15, "03600029145"},  {16, "123456"},       {17, "123456"},
        {18, "12"},           {19, "12345"},        {20, "[01]09501101530008"},
        {21, "(10)ABC123"},   {22, "NO-2024-0305"}, {23, "NO-2024-0305"},
        {24, "NO-2024-0305"},
    };
    // Ties the case list to kBarTypeCount, so a bar type added without a sample here fails the
    // test.
    ASSERT_EQ(static_cast<std::size_t>(kBarTypeCount), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(BarTypeName(c.type).toStdString());
        const Result<BarcodeSymbol> symbol =
            EncodeBarcode(c.type, false, QString::fromLatin1(c.text));
        ASSERT_TRUE(symbol.Ok()) << symbol.Text().toStdString();
        EXPECT_FALSE(symbol.Value().bars.empty());
        // Every bar must lie horizontally within 0..1, with 1e-6 allowed for rounding.
        for (const QRectF& bar : symbol.Value().bars) {
            EXPECT_GE(bar.left(), -1e-6);
            EXPECT_LE(bar.right(), 1 + 1e-6);
        }
    }
}

TEST(BarcodeTest, AddsOptionalCheckDigitsOnlyWhenAsked)
{
    // These are the types with an optional check digit; type 12 is given letters at both ends,
    // like its sample above, and the others are given digits.
    for (const int type : {0, 3, 10, 12}) {
        SCOPED_TRACE(BarTypeName(type).toStdString());
        const QString text = type == 12 ? QStringLiteral("A123B") : QStringLiteral("123456");
        const Result<BarcodeSymbol> plain = EncodeBarcode(type, false, text);
        const Result<BarcodeSymbol> checked = EncodeBarcode(type, true, text);
        ASSERT_TRUE(plain.Ok());
        ASSERT_TRUE(checked.Ok());
        // With the flag set, the bars must differ from the plain encoding, which shows the check
        // digit was added.
        EXPECT_FALSE(plain.Value().bars == checked.Value().bars);
    }
}

TEST(BarcodeTest, RefusesTextsASymbologyCannotHold)
{
    EXPECT_FALSE(EncodeBarcode(14, false, QStringLiteral("ABC")).Ok()); // EAN-13 takes digits
    EXPECT_FALSE(EncodeBarcode(11, false, QStringLiteral("12a")).Ok()); // PostNet too
    EXPECT_FALSE(EncodeBarcode(5, false, QString()).Ok());
    // 25 is one past the last type index, so it is refused.
    EXPECT_FALSE(EncodeBarcode(25, false, QStringLiteral("1")).Ok());
    // beyond the capacity of the two-dimensional symbols
    EXPECT_FALSE(EncodeBarcode(23, false, QString(8000, QLatin1Char('A'))).Ok());
    EXPECT_FALSE(EncodeBarcode(24, false, QString(3000, QLatin1Char('A'))).Ok());
    // a full EAN-13 must carry the right check digit
    EXPECT_TRUE(EncodeBarcode(14, false, QStringLiteral("6901234567892")).Ok());
    // The same twelve digits with check digit 1 instead of 2 are refused.
    EXPECT_FALSE(EncodeBarcode(14, false, QStringLiteral("6901234567891")).Ok());
}

TEST(BarcodeTest, NamesTheSymbologiesInBarTypeOrder)
{
    EXPECT_EQ(QStringLiteral("Code_2_5_interleaved"), BarTypeName(0));
    EXPECT_EQ(QStringLiteral("CodeEAN128C"), BarTypeName(22));
    // the two-dimensional symbologies come after the stored 0..22
    EXPECT_EQ(QStringLiteral("QRCode"), BarTypeName(23));
    EXPECT_EQ(QStringLiteral("PDF417"), BarTypeName(24));
    // Indices past 24 have no name.
    EXPECT_TRUE(BarTypeName(25).isEmpty());
}

TEST(BarcodeTest, TwoDimensionalSymbolsHoldChineseTextAndTellTheirProportions)
{
    const QString text = QStringLiteral("送货单 NO-2024-0305 客户：华东商贸");
    const Result<BarcodeSymbol> qr = EncodeBarcode(23, false, text);
    ASSERT_TRUE(qr.Ok()) << qr.Text().toStdString();
    // QR Code is checked to have an aspect of exactly 1.
    EXPECT_NEAR(1.0, qr.Value().aspect, 1e-9); // QR Code is square
    const Result<BarcodeSymbol> pdf = EncodeBarcode(24, false, text);
    ASSERT_TRUE(pdf.Ok()) << pdf.Text().toStdString();
    EXPECT_GT(pdf.Value().aspect, 1.0); // rows of codewords, wider than high
    EXPECT_TRUE(IsTwoDimensional(23));
    EXPECT_TRUE(IsTwoDimensional(24));
    EXPECT_FALSE(IsTwoDimensional(14));
}
