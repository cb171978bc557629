#pragma once

#include <QString>
#include <QStringList>

class QComboBox;

namespace corvex {

/// Gives a box its pick list, unless it holds exactly these items already
/// (so the user's place in an open list stays). The caller blocks the box's
/// signals when the change is not the user's.
void setChoices(QComboBox* box, const QStringList& items);

/// Shows a list and a text in a box without the box reporting a change:
/// the item of that text is chosen, or, in an editable box without such an
/// item, the text is shown as typed.
void showChoice(QComboBox* box, const QStringList& items, const QString& text);

} // namespace corvex
