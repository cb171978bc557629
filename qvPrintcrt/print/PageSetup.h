#pragma once

#include "common/Outcome.h"

#include <QString>
#include <QStringList>

namespace qvp {

class TprintScene;

/// The paper list of the page setup, in order; entry 0 stands for any other
/// size ("用户自定义纸张"), the others read "A4 210×297 mm".
QStringList PaperEntries();

/// The entry of the paper list with this width and height in millimetres
/// (compared to the hundredth of a millimetre the page setup shows), or 0.
/// The sizes are read from the entries' texts: the part between the first
/// and the second space, split at "×".
int MatchPaper(double width, double height);

/// Width and height of a paper entry 1..8; nothing for entry 0 or outside.
struct PaperSize {
    double width = 0;
    double height = 0;
};
bool PaperOfEntry(int index, PaperSize& size);

/// What the page setup edits on a page, in millimetres.
struct PageLayout {
    QString schemeName;
    double pageWidth = 0;
    double pageHeight = 0;
    double leftMargin = 0;
    double rightMargin = 0;
    double topMargin = 0;
    double bottomMargin = 0;

    bool operator==(const PageLayout&) const = default;
};

/// The page's layout as it stands.
PageLayout LayoutOf(const TprintScene& scene);

/// Whether a layout can be printed: a scheme name of 1 to 60 characters
/// (when the name is edited), a positive paper size, margins of zero or
/// more that leave room on the paper. Fails with the message the user reads.
Outcome CheckPageLayout(const PageLayout& layout, bool withName);

/// Writes a layout to the page: the size and margins, and the name when
/// `withName`.
void ApplyPageLayout(TprintScene& scene, const PageLayout& layout, bool withName);

} // namespace qvp
