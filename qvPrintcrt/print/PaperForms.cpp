/*
 * Picks the paper a print run asks a printer for, matching the page against the printer's forms in
 * whole millimetres and falling back to a custom size of the page's own size. It also lists Qt's
 * standard page sizes, which serve as the forms when the output is a PDF file.
 */
#include "print/PaperForms.h"

#include "common/Texts.h"

#include <QSizeF>

#include <cmath>
#include <utility>

namespace qvp {

namespace {

// Rounds millimetres to the nearest tenth: 297.26 gives 2973.
int Tenths(double mm)
{
    return static_cast<int>(std::lround(mm * 10));
}

} // namespace

PaperChoice MatchPaperForm(const QList<QPageSize>& forms, double width, double height)
{
    PaperChoice choice;
    // A 297 × 210 page is looked up as 210 × 297 and marked to be printed turned.
    if (width > height) {
        std::swap(width, height);
        choice.orientation = QPageLayout::Landscape;
    }
    choice.widthTenths = Tenths(width);
    choice.heightTenths = Tenths(height);
    for (const QPageSize& form : forms) {
        if (!form.isValid())
            continue;
        const QSizeF mm = form.size(QPageSize::Millimeter);
        // Whole millimetres of the form against the page's exact size: a
        // page of 210.5 mm matches no form.
        if (Tenths(mm.width()) / 10 == width && Tenths(mm.height()) / 10 == height) {
            choice.form = form;
            choice.custom = false;
            return choice;
        }
    }
    choice.form = QPageSize(QSizeF(choice.widthTenths / 10.0, choice.heightTenths / 10.0),
                            QPageSize::Millimeter, kPaperCustom, QPageSize::ExactMatch);
    return choice;
}

QList<QPageSize> StandardPaperForms()
{
    QList<QPageSize> forms;
    // The Custom id is left out, so every listed form is a named standard size.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id)
        if (id != QPageSize::Custom)
            forms.append(QPageSize(static_cast<QPageSize::PageSizeId>(id)));
    return forms;
}

} // namespace qvp
