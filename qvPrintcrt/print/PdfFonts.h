#pragma once

#include "common/Outcome.h"

#include <QByteArray>
#include <QString>

namespace qvp {

/// The character a reader should get back for a glyph a font draws for
/// several code points. Qt's PDF writer maps each glyph to the lowest code
/// point that reaches it, and the CJK fonts draw the Kangxi radicals and the
/// radicals supplement with the glyphs of the ideographs (⾦ and 金, ⻚ and
/// 页): text such a glyph stands for is read as the ideograph. Canonical
/// equivalents (〈 for U+2329) and a figure dash for the en dash likewise.
/// Any other code point is its own answer.
char32_t SearchableCodePoint(char32_t c);

/// Corrects the fonts of a PDF file as Qt writes it: every code point of
/// each font's text map (ToUnicode) as SearchableCodePoint gives it, and the
/// subset tag ("ABCDEF+" and the PostScript name) on the font's names as on
/// its descriptor, so that readers find the text and preflight tools accept
/// the subsets. A file or font it does not understand is left exactly as it
/// was given; the result is otherwise the same file with those objects
/// rewritten and the cross-reference table recomputed.
QByteArray PolishPdfFonts(const QByteArray& pdf);

/// PolishPdfFonts on the end of a file: `tail` holds the file's bytes from
/// offset `base` on (the cross-reference table and the trailer among them),
/// and the result is the end that replaces them; the bytes before `base`
/// stay as they are. Qt writes the fonts after the pages, so a file can be
/// written page by page and only its end kept for this. A font with an
/// object before `base` is left as it is.
QByteArray PolishPdfTail(const QByteArray& tail, qint64 base);

/// PolishPdfFonts on a file in place, replacing it only when something
/// changed and only as a whole. A file it cannot read is left alone.
Outcome PolishPdfFile(const QString& path);

} // namespace qvp
