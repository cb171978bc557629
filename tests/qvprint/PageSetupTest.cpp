/*
 * Checks the paper-size table and the page-layout rules. MatchPaper turns a millimetre size into
 * an entry of PaperEntries, and PaperOfEntry turns an entry back into a size. CheckPageLayout
 * accepts a layout or reports why it refuses it. ApplyPageLayout writes a layout into a
 * TprintScene, and LayoutOf reads it back.
 */
#include "TestSupport.h"

#include "common/Texts.h"
#include "model/TprintScene.h"
#include "print/PageSetup.h"

#include <gtest/gtest.h>

using namespace qvp;

TEST(MatchPaperTest, FindsTheEntryOfASizeOrTheCustomOne)
{
    // Entry 0 is the custom one. Sizes match only in the orientation given, so 297 × 210 falls to
    // 0. 209.999 still matches entry 2 while 209.99 does not, which puts the tolerance between
    // 0.001 and 0.01 mm.
    const struct {
        double width;
        double height;
        int entry;
    } cases[] = {
        {210, 297, 2},     {210, 296, 0},    {148, 210, 1}, {297, 420, 3}, {182, 257, 4},
        {257, 364, 5},     {130, 184, 6},    {184, 260, 7}, {260, 368, 8}, {297, 210, 0},
        {209.999, 297, 2}, {209.99, 297, 0}, {0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.entry, MatchPaper(c.width, c.height)) << c.width << " x " << c.height;
}

TEST(MatchPaperTest, EveryEntryHasTheSizeItsTextNames)
{
    const QStringList entries = PaperEntries();
    // Index 0 is the custom text and indexes 1 to 8 are sizes, so PaperOfEntry refuses both 0 and
    // 9.
    ASSERT_EQ(9, entries.size());
    EXPECT_EQ(QStringLiteral("用户自定义纸张"), entries[0]);
    PaperSize size;
    EXPECT_FALSE(PaperOfEntry(0, size));
    EXPECT_FALSE(PaperOfEntry(9, size));
    for (int i = 1; i < entries.size(); ++i) {
        ASSERT_TRUE(PaperOfEntry(i, size));
        EXPECT_TRUE(entries[i].contains(QStringLiteral("%1×%2").arg(size.width).arg(size.height)))
            << entries[i].toStdString();
        EXPECT_EQ(i, MatchPaper(size.width, size.height));
    }
}

TEST(PageLayoutTest, RefusesWhatCannotBePrinted)
{
    const PageLayout a4{QStringLiteral("发货单"), 210, 297, 10, 10, 15, 15};
    // The first two margins count against the width and the last two against the height. 105 + 105
    // fills the 210 mm width and is refused, and 200 + 100 exceeds 297. A name of spaces counts as
    // empty, and 61 characters is too long. With withName false, even a null name passes.
    const struct {
        const char* what;
        PageLayout layout;
        bool withName;
        QString message; // empty: accepted
    } cases[] = {
        {"A4 with margins", a4, true, {}},
        {"no margins", {QStringLiteral("a"), 100, 50, 0, 0, 0, 0}, true, {}},
        {"no width", {QStringLiteral("a"), 0, 297, 0, 0, 0, 0}, true, kPaperSizeInvalid},
        {"negative height", {QStringLiteral("a"), 210, -1, 0, 0, 0, 0}, true, kPaperSizeInvalid},
        {"negative margin", {QStringLiteral("a"), 210, 297, -1, 0, 0, 0}, true, kMarginsInvalid},
        {"margins fill the width",
         {QStringLiteral("a"), 210, 297, 105, 105, 0, 0},
         true,
         kMarginsInvalid},
        {"margins beyond the height",
         {QStringLiteral("a"), 210, 297, 0, 0, 200, 100},
         true,
         kMarginsInvalid},
        {"empty name", {QStringLiteral("  "), 210, 297, 0, 0, 0, 0}, true, kSchemeNameEmpty},
        {"name too long",
         {QString(61, QLatin1Char('x')), 210, 297, 0, 0, 0, 0},
         true,
         kSchemeNameTooLong},
        {"name not edited", {QString(), 210, 297, 0, 0, 0, 0}, false, {}},
    };
    for (const auto& c : cases) {
        const Outcome r = CheckPageLayout(c.layout, c.withName);
        EXPECT_EQ(c.message, r.Ok() ? QString() : r.Error().message) << c.what;
    }
}

TEST(PageLayoutTest, AppliesTheNameOnlyWhenItIsEdited)
{
    TprintScene scene(QStringLiteral("销售"), 210, 297);
    scene.SetSchemeName(QStringLiteral("旧"));
    const PageLayout layout{QStringLiteral("新"), 148, 210, 1, 2, 3, 4};
    // With the flag off, size and margins apply but the old scheme name stays.
    ApplyPageLayout(scene, layout, false);
    EXPECT_EQ(QStringLiteral("旧"), scene.SchemeName());
    EXPECT_EQ((PageLayout{QStringLiteral("旧"), 148, 210, 1, 2, 3, 4}), LayoutOf(scene));
    ApplyPageLayout(scene, layout, true);
    EXPECT_EQ(layout, LayoutOf(scene));
}
