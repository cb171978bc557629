#pragma once

#include <QList>
#include <QPageLayout>
#include <QPageSize>

namespace qvp {

/// The paper a print run asks a printer for.
struct PaperChoice {
    /// One of the printer's forms, or a custom size ("用户自定义纸张").
    QPageSize form;
    bool custom = true;
    /// The size asked for, portrait, in tenths of a millimetre.
    int widthTenths = 0;
    int heightTenths = 0;
    /// A page wider than high is printed on the form turned.
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
};

/// The paper of a page of `width` × `height` millimetres on a printer with
/// these forms: the first form whose width and height in whole millimetres
/// (tenths of a millimetre divided by ten, cut) equal the page's, otherwise a
/// custom size of the page's size rounded to tenths of a millimetre. A page
/// wider than high is matched by its portrait size and turned.
PaperChoice MatchPaperForm(const QList<QPageSize>& forms, double width, double height);

/// Every standard paper size, the forms of a PDF file.
QList<QPageSize> StandardPaperForms();

} // namespace qvp
