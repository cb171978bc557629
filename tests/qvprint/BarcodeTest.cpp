#include "TestSupport.h"

#include "model/Barcode.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(BarcodeTest, EncodesASampleOfEverySymbology)
{
    struct Case
    {
        int type;
        const char* text;
    };
    const Case cases[] = {
        {0, "1234567890"},   {1, "123456"},     {2, "123456"},        {3, "CODE39"},
        {4, "Code39 ext"},   {5, "CODE128A"},   {6, "Code128b"},      {7, "12345678"},
        {8, "CODE93"},       {9, "Code93 ext"}, {10, "1234567"},      {11, "12345"},
        {12, "A12345B"},     {13, "1234567"},   {14, "690123456789"}, {15, "03600029145"},
        {16, "123456"},      {17, "123456"},    {18, "12"},           {19, "12345"},
        {20, "[01]09501101530008"}, {21, "(10)ABC123"}, {22, "NO-2024-0305"},
    };
    ASSERT_EQ(static_cast<std::size_t>(kBarTypeCount), std::size(cases));
    for (const Case& c : cases) {
        SCOPED_TRACE(BarTypeName(c.type).toStdString());
        const BarcodeSymbol symbol = EncodeBarcode(c.type, false, QString::fromLatin1(c.text));
        EXPECT_TRUE(symbol.ok) << symbol.error.toStdString();
        EXPECT_FALSE(symbol.bars.empty());
        for (const QRectF& bar : symbol.bars) {
            EXPECT_GE(bar.left(), -1e-6);
            EXPECT_LE(bar.right(), 1 + 1e-6);
        }
    }
}

TEST(BarcodeTest, AddsOptionalCheckDigitsOnlyWhenAsked)
{
    for (const int type : {0, 3, 10, 12}) {
        SCOPED_TRACE(BarTypeName(type).toStdString());
        const QString text = type == 12 ? QStringLiteral("A123B") : QStringLiteral("123456");
        const BarcodeSymbol plain = EncodeBarcode(type, false, text);
        const BarcodeSymbol checked = EncodeBarcode(type, true, text);
        ASSERT_TRUE(plain.ok);
        ASSERT_TRUE(checked.ok);
        EXPECT_FALSE(plain.bars == checked.bars);
    }
}

TEST(BarcodeTest, RefusesTextsASymbologyCannotHold)
{
    EXPECT_FALSE(EncodeBarcode(14, false, QStringLiteral("ABC")).ok); // EAN-13 takes digits
    EXPECT_FALSE(EncodeBarcode(11, false, QStringLiteral("12a")).ok); // PostNet too
    EXPECT_FALSE(EncodeBarcode(5, false, QString()).ok);
    EXPECT_FALSE(EncodeBarcode(23, false, QStringLiteral("1")).ok);
    // a full EAN-13 must carry the right check digit
    EXPECT_TRUE(EncodeBarcode(14, false, QStringLiteral("6901234567892")).ok);
    EXPECT_FALSE(EncodeBarcode(14, false, QStringLiteral("6901234567891")).ok);
}

TEST(BarcodeTest, NamesTheSymbologiesInBarTypeOrder)
{
    EXPECT_EQ(QStringLiteral("Code_2_5_interleaved"), BarTypeName(0));
    EXPECT_EQ(QStringLiteral("CodeEAN128C"), BarTypeName(22));
    EXPECT_TRUE(BarTypeName(23).isEmpty());
}
