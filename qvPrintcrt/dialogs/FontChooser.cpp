/*
 * Shows the current font in Qt's font dialog. After OK, the chosen face, size and four styles are
 * copied onto a copy of the current font.
 */
#include "dialogs/FontChooser.h"

#include <QFont>
#include <QFontDialog>

namespace qvp {

std::optional<TFont> FontDialogChooser::ChooseFont(const TFont& current)
{
    QFont shown(current.Name, current.Size);
    shown.setBold(current.Bold);
    shown.setItalic(current.Italic);
    shown.setUnderline(current.Underline);
    shown.setStrikeOut(current.StrikeOut);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, shown, m_owner);
    if (!ok)
        return std::nullopt;
    TFont font = current;
    font.Name = chosen.family();
    // A font sized in pixels reports a point size of -1, so the old size is kept.
    if (chosen.pointSize() > 0)
        font.Size = chosen.pointSize();
    font.Bold = chosen.bold();
    font.Italic = chosen.italic();
    font.Underline = chosen.underline();
    font.StrikeOut = chosen.strikeOut();
    return font;
}

} // namespace qvp
