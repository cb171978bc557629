/*
 * Maps page sizes to the page setup's paper list, and checks and writes a page's scheme name, size
 * and margins. PaperOfEntry reads an entry's size back out of the entry's display text, and
 * MatchPaper runs entries 1 onward through it, so the list text is the only source of the sizes.
 * LayoutOf and ApplyPageLayout copy the same seven values out of and into a TprintScene, and
 * CheckPageLayout tests a layout on its own without touching any scene.
 */
#include "print/PageSetup.h"

#include "common/Texts.h"
#include "grid/NumberText.h"
#include "model/TprintScene.h"

#include <QChar>

#include <cmath>

namespace qvp {

namespace {

// Longest scheme name CheckPageLayout accepts, counted in the QString's UTF-16 units.
constexpr int kNameLength = 60;

bool SameHundredth(double a, double b)
{
    return std::llround(a * 100) == std::llround(b * 100);
}

} // namespace

QStringList PaperEntries()
{
    return {kPaperCustom, kPaperA5, kPaperA4, kPaperA3, kPaperB5,
            kPaperB4,     kPaper32, kPaper16, kPaper8};
}

// Entry 0 has no size, so it fails like an index past the end; `size` is left untouched when false
// is returned.
bool PaperOfEntry(int index, PaperSize& size)
{
    const QStringList entries = PaperEntries();
    if (index < 1 || index >= entries.size())
        return false;
    const QString dimensions = entries[index].section(QLatin1Char(' '), 1, 1);
    const QString times(QChar(0x00D7));
    size.width = SafeStrToFloat(dimensions.section(times, 0, 0));
    size.height = SafeStrToFloat(dimensions.section(times, 1, 1));
    return true;
}

// Entry 0 is the fallback for every unlisted size, so the search starts at 1, the first match wins
// and 0 means none matched.
int MatchPaper(double width, double height)
{
    const int count = static_cast<int>(PaperEntries().size());
    for (int i = 1; i < count; ++i) {
        PaperSize size;
        if (PaperOfEntry(i, size) && SameHundredth(size.width, width) &&
            SameHundredth(size.height, height))
            return i;
    }
    return 0;
}

PageLayout LayoutOf(const TprintScene& scene)
{
    return {scene.SchemeName(),  scene.PageWidth(), scene.PageHeight(),  scene.LeftMargin(),
            scene.RightMargin(), scene.TopMargin(), scene.BottomMargin()};
}

Outcome CheckPageLayout(const PageLayout& layout, bool withName)
{
    if (withName) {
        if (layout.schemeName.trimmed().isEmpty())
            return Failure{kSchemeNameEmpty};
        if (layout.schemeName.size() > kNameLength)
            return Failure{kSchemeNameTooLong};
    }
    // Written as !(x > 0) so that a NaN size fails as well as zero and negative ones.
    if (!(layout.pageWidth > 0) || !(layout.pageHeight > 0))
        return Failure{kPaperSizeInvalid};
    // Margins that use up the whole paper are refused: a 210 mm wide page with left and right
    // margins of 105 mm each fails.
    if (layout.leftMargin < 0 || layout.rightMargin < 0 || layout.topMargin < 0 ||
        layout.bottomMargin < 0 || layout.leftMargin + layout.rightMargin >= layout.pageWidth ||
        layout.topMargin + layout.bottomMargin >= layout.pageHeight)
        return Failure{kMarginsInvalid};
    return {};
}

void ApplyPageLayout(TprintScene& scene, const PageLayout& layout, bool withName)
{
    if (withName)
        scene.SetSchemeName(layout.schemeName);
    scene.SetPageWidth(layout.pageWidth);
    scene.SetPageHeight(layout.pageHeight);
    scene.SetLeftMargin(layout.leftMargin);
    scene.SetRightMargin(layout.rightMargin);
    scene.SetTopMargin(layout.topMargin);
    scene.SetBottomMargin(layout.bottomMargin);
}

} // namespace qvp
