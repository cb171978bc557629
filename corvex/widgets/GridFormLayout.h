#pragma once

#include <QString>
#include <QStringList>

class QPushButton;
class QWidget;

namespace corvex {

class TableGrid;

/// The layout the table windows share: their help lines in a panel at the
/// top, the grid below, and the buttons `Button1` (with `caption`) and the
/// hidden `Button2` at the lower right. Returns `Button1`.
QPushButton* BuildGridForm(QWidget* form, const QStringList& helpLines, TableGrid* grid,
                           const QString& caption);

} // namespace corvex
