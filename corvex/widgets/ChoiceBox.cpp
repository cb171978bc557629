/*
 * Helpers that refill a combo box's list only when its items differ, and show a text in the box
 * without it emitting change signals.
 */
#include "ChoiceBox.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace corvex {

void setChoices(QComboBox* box, const QStringList& items)
{
    QStringList current;
    for (int i = 0; i < box->count(); ++i)
        current << box->itemText(i);
    if (current != items) {
        box->clear();
        box->addItems(items);
    }
}

void showChoice(QComboBox* box, const QStringList& items, const QString& text)
{
    const QSignalBlocker block(box);
    setChoices(box, items);
    const int found = box->findText(text);
    // When the text is missing, found is -1, which clears the selection; an editable box then
    // shows the text as typed.
    box->setCurrentIndex(found);
    if (found < 0 && box->isEditable())
        box->setEditText(text);
}

} // namespace corvex
