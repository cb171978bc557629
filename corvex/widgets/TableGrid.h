#pragma once

#include <QTableView>

#include <vector>

namespace corvex {

class TableModel;

/// The data-bound grid of the windows: shows a TableModel with the model's
/// column widths (in characters of the grid's font) and hidden columns,
/// edits cell by cell, and adds a row at the end when the user moves down
/// from the last one or presses Insert, as such grids always did. The model
/// stores each edit itself.
class TableGrid : public QTableView
{
    Q_OBJECT
public:
    explicit TableGrid(QWidget* parent = nullptr);

    void setTableModel(TableModel* model);
    TableModel* tableModel() const { return m_model; }

    /// Stores what is being typed in an open cell editor, if any (before a
    /// button acts on the table).
    void commitPending();

    /// Width in pixels of a column `characters` wide with this label.
    int columnPixels(int characters, const QString& label) const;

    /// Wide enough for every visible column, so nothing is cut off.
    QSize sizeHint() const override;

protected:
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyColumns();
    void appendRow();

    TableModel* m_model = nullptr;
    std::vector<int> m_columnPixels; // the width each column was given
};

} // namespace corvex
