#include "TableGrid.h"

#include "store/TableModel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QStyle>

namespace corvex {

namespace {

// Widths of columns the window leaves open, in characters.
constexpr int TextColumnWidth = 12;
constexpr int NumberColumnWidth = 8;

} // namespace

TableGrid::TableGrid(QWidget* parent) : QTableView(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                    QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    setAlternatingRowColors(true);
    setTabKeyNavigation(true);
    // The rows carry their own numbers (编号); the row header only marks
    // the current row.
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setFixedWidth(14);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 8);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(true);
}

void TableGrid::setTableModel(TableModel* model)
{
    // A grid that shows another table stops following the one before.
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    setModel(model);
    connect(model, &QAbstractItemModel::modelReset, this, &TableGrid::applyColumns);
    applyColumns();
}

int TableGrid::columnPixels(int characters, const QString& label) const
{
    const int padding = 14;
    const int cells = fontMetrics().horizontalAdvance(QLatin1Char('0')) * characters + padding;
    const int header = horizontalHeader()->fontMetrics().horizontalAdvance(label) + padding;
    return std::max(cells, header);
}

QSize TableGrid::sizeHint() const
{
    QSize hint = QTableView::sizeHint();
    if (!m_model)
        return hint;
    // The widths the columns were given, not their current ones: the last
    // column stretches over whatever room the window gives it, and asking
    // for that room again would widen the window each time it asks.
    int width = 2 * frameWidth() + verticalHeader()->width() +
                style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    for (int c = 0; c < static_cast<int>(m_columnPixels.size()); ++c)
        if (!isColumnHidden(c))
            width += m_columnPixels[static_cast<std::size_t>(c)];
    hint.setWidth(width);
    return hint;
}

void TableGrid::applyColumns()
{
    m_columnPixels.clear();
    if (!m_model)
        return;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        setColumnHidden(c, m_model->isColumnHidden(c));
        int characters = m_model->columnWidth(c);
        if (characters <= 0)
            characters = m_model->isNumberColumn(c) ? NumberColumnWidth : TextColumnWidth;
        m_columnPixels.push_back(
            columnPixels(characters, m_model->headerData(c, Qt::Horizontal).toString()));
        setColumnWidth(c, m_columnPixels.back());
    }
    updateGeometry();
}

void TableGrid::commitPending()
{
    if (state() != QAbstractItemView::EditingState)
        return;
    if (QWidget* editor = focusWidget(); editor && editor != this && isAncestorOf(editor)) {
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

void TableGrid::appendRow()
{
    if (!m_model || m_model->columnCount() == 0)
        return;
    // One new row at a time: an empty new row is reused.
    const int last = m_model->rowCount() - 1;
    if (last < 0 || m_model->rowId(last) != 0)
        m_model->appendRow();
    int column = currentIndex().isValid() ? currentIndex().column() : 0;
    while (column < m_model->columnCount() - 1 && isColumnHidden(column))
        ++column;
    setCurrentIndex(m_model->index(m_model->rowCount() - 1, column));
}

QModelIndex TableGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers)
{
    if (m_model && cursorAction == MoveDown && currentIndex().isValid() &&
        currentIndex().row() == m_model->rowCount() - 1 &&
        m_model->rowId(currentIndex().row()) != 0) {
        appendRow();
        return currentIndex();
    }
    return QTableView::moveCursor(cursorAction, modifiers);
}

void TableGrid::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Insert && event->modifiers() == Qt::NoModifier) {
        appendRow();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace corvex
