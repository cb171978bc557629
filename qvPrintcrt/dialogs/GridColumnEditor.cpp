/*
 * Drives a string grid as the editor of a grid item's columns. Load copies each column into a row.
 * Clicks and Space change cells through CellClick, the in-place editors and the event filter, and
 * ApplyTo writes the rows back. The cells are the only state: the combo box and the line edit
 * write into them while they are the grid's current editor, so there is no commit step. SetFields
 * must fill the list before a field editor opens, and InvalidWidthRow is the width check, since
 * ApplyTo converts widths without one.
 */
#include "dialogs/GridColumnEditor.h"

#include "common/Texts.h"
#include "controls/VdGrids.h"
#include "grid/NumberText.h"
#include "model/TptGrid.h"
#include "print/ToolProperty.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace qvp {

namespace {

// Defaults for rows added by SetColumnCount, held as cell texts in the same form ApplyTo parses.
const QString kNewWidth = QStringLiteral("10");
const QString kNewPrecision = QStringLiteral("-1");
constexpr int kNewHeadAlign = 4;
constexpr int kNewDataAlign = 1;

// Widths go through FloatToStr, giving the text that InvalidWidthRow and ApplyTo later parse.
QString WidthText(double width)
{
    return FloatToStr(width);
}

} // namespace

GridColumnEditor::GridColumnEditor(TVdStringGrid& grid, QObject* parent)
    : QObject(parent), m_grid(grid)
{
    m_grid.SetColCount(EditorColumns);
    m_grid.SetRowCount(2);
    m_grid.SetFixedCols(1);
    m_grid.SetFixedRows(1);
    m_grid.SetHCol(kColumnEditorHeaders);
    // The column widths sum to 524 pixels.
    const int widths[EditorColumns] = {36, 90, 90, 44, 64, 64, 40, 36, 60};
    // Adds the frame on both sides, a vertical scroll bar and one grid line per column. For
    // example, a 1-pixel frame and line and a 16-pixel bar give 2 + 16 + 524 + 9 = 551.
    int total = 2 * m_grid.frameWidth() + m_grid.verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < EditorColumns; ++c) {
        m_grid.SetColWidths(c, widths[c]);
        total += widths[c] + m_grid.GridLineWidth();
    }
    // Every column in view: the editor is read across a row.
    m_grid.setMinimumWidth(total);

    // Both editors live on the viewport, hidden until ShowEditor places one over a cell, and both
    // are filtered for navigation keys.
    m_fieldList = new QComboBox(m_grid.viewport());
    m_fieldList->setObjectName(QStringLiteral("CmbGridColField"));
    m_fieldList->hide();
    m_fieldList->installEventFilter(this);
    m_textEditor = new QLineEdit(m_grid.viewport());
    m_textEditor->setObjectName(QStringLiteral("EdtGridColText"));
    m_textEditor->setFrame(false);
    m_textEditor->hide();
    m_textEditor->installEventFilter(this);

    // activated fires only on a user choice, so setting the index in OpenEditor writes no cells.
    connect(m_fieldList, &QComboBox::activated, this, [this](int index) { FieldChosen(index); });
    // textEdited ignores setText in OpenEditor, and the check drops edits once the box is no
    // longer the grid's editor.
    connect(m_textEditor, &QLineEdit::textEdited, this, [this](const QString& text) {
        if (m_grid.Editor() == m_textEditor)
            m_grid.SetCells(m_grid.EditorCol(), m_grid.EditorRow(), text);
    });
    connect(&m_grid, &TVdCustomDrawGrid::MouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers, int x, int y) {
                int col = 0;
                int row = 0;
                // Clicks outside every cell are dropped.
                if (m_grid.MouseToCell(QPoint(x, y), col, row))
                    CellClick(button, col, row);
            });
    connect(&m_grid, &TVdCustomDrawGrid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Space)
            CellClick(Qt::LeftButton, m_grid.Col(), m_grid.Row());
    });
}

void GridColumnEditor::SetFields(const QStringList& headers)
{
    m_fieldList->clear();
    // The empty first entry lets a column have no field, and an empty Field cell finds it in
    // OpenEditor.
    m_fieldList->addItem(QString());
    m_fieldList->addItems(headers);
}

void GridColumnEditor::Load(const TptGrid& item)
{
    m_grid.HideEditor(false);
    // Row 0 holds the headers, so n columns need n + 1 rows. For example, 3 columns give rows 1–3,
    // numbered "1" to "3".
    m_grid.SetRowCount(item.ColCount() + 1);
    for (int c = 0; c < item.ColCount(); ++c) {
        const TptGridColumn& column = item.Columns(c);
        const int row = c + 1;
        m_grid.SetCells(ColNumber, row, QString::number(row));
        m_grid.SetCells(ColField, row, column.Field);
        m_grid.SetCells(ColCaption, row, column.Caption);
        m_grid.SetCells(ColWidth, row, WidthText(column.Width));
        m_grid.SetCells(ColHeadAlign, row, AlignmentLabel(column.HeadAlign));
        m_grid.SetCells(ColDataAlign, row, AlignmentLabel(column.DataAlign));
        m_grid.SetCells(ColPrecision, row, QString::number(column.Precision));
        // The tick mark or nothing; ApplyTo reads any non-empty text as true.
        m_grid.SetCells(ColSum, row, column.Sum ? kTickMark : QString());
        m_grid.SetCells(ColAutoSpace, row, column.AutoSpace ? kTickMark : QString());
    }
}

void GridColumnEditor::SetColumnCount(int count)
{
    const int before = m_grid.RowCount();
    // Shrinking just drops rows, while growing fills only the new ones. For example, going from 3
    // to 5 columns moves RowCount from 4 to 6 and fills rows 4 and 5; rows 1–3 keep their edits.
    m_grid.SetRowCount(count + 1);
    for (int row = before; row < m_grid.RowCount(); ++row)
        FillRow(row);
}

int GridColumnEditor::ColumnCount() const
{
    return m_grid.RowCount() - 1;
}

void GridColumnEditor::FillRow(int row)
{
    // Every cell is written: a row dropped earlier may have left texts.
    m_grid.SetCells(ColNumber, row, QString::number(row));
    m_grid.SetCells(ColField, row, QString());
    m_grid.SetCells(ColCaption, row, QString());
    m_grid.SetCells(ColWidth, row, kNewWidth);
    m_grid.SetCells(ColHeadAlign, row, AlignmentLabel(kNewHeadAlign));
    m_grid.SetCells(ColDataAlign, row, AlignmentLabel(kNewDataAlign));
    m_grid.SetCells(ColPrecision, row, kNewPrecision);
    m_grid.SetCells(ColSum, row, QString());
    m_grid.SetCells(ColAutoSpace, row, QString());
}

int GridColumnEditor::InvalidWidthRow() const
{
    for (int row = 1; row < m_grid.RowCount(); ++row) {
        const std::optional<double> width = TryStrToFloat(m_grid.Cells(ColWidth, row));
        // Non-numeric text and negatives fail, while zero passes. For example, "-2" in row 3
        // returns 3.
        if (!width || *width < 0)
            return row;
    }
    return -1;
}

void GridColumnEditor::ApplyTo(TptGrid& item) const
{
    // Stops when either side runs out, so extra rows are ignored and extra item columns are left
    // unchanged.
    for (int row = 1; row < m_grid.RowCount() && row - 1 < item.ColCount(); ++row) {
        TptGridColumn& column = item.Columns(row - 1);
        column.Field = m_grid.Cells(ColField, row);
        column.Caption = m_grid.Cells(ColCaption, row);
        column.Width = SafeStrToFloat(m_grid.Cells(ColWidth, row));
        if (const int a = AlignmentOfLabel(m_grid.Cells(ColHeadAlign, row)); a >= 0)
            column.HeadAlign = a;
        if (const int a = AlignmentOfLabel(m_grid.Cells(ColDataAlign, row)); a >= 0)
            column.DataAlign = a;
        column.Precision = SafeStrToInt(m_grid.Cells(ColPrecision, row));
        column.Sum = !m_grid.Cells(ColSum, row).isEmpty();
        column.AutoSpace = !m_grid.Cells(ColAutoSpace, row).isEmpty();
    }
}

void GridColumnEditor::CellClick(Qt::MouseButton button, int col, int row)
{
    // The header row, the number column and cells out of range take no clicks.
    if (row < 1 || row >= m_grid.RowCount() || col < ColField || col >= EditorColumns)
        return;
    const bool left = button == Qt::LeftButton;
    // Only the left and right buttons act.
    if (!left && button != Qt::RightButton)
        return;
    const QString cell = m_grid.Cells(col, row);
    switch (col) {
    case ColField:
    case ColCaption:
    case ColWidth:
        // A right click on a text column does nothing.
        if (left)
            OpenEditor(col, row);
        return;
    case ColHeadAlign:
    case ColDataAlign:
        // The open in-place editor is closed before this cell changes under it.
        m_grid.HideEditor();
        // The button decides which way the label steps.
        m_grid.SetCells(col, row, StepAlignmentLabel(cell, left));
        return;
    case ColPrecision:
        m_grid.HideEditor();
        // Parses the precision, steps it in the button's direction and writes it back as digits.
        m_grid.SetCells(col, row, QString::number(StepPrecision(SafeStrToInt(cell), left)));
        return;
    case ColSum:
    case ColAutoSpace:
        m_grid.HideEditor();
        // Only a left click toggles; a right click just closes the editor.
        if (left)
            m_grid.SetCells(col, row, cell.isEmpty() ? kTickMark : QString());
        return;
    default:
        return;
    }
}

void GridColumnEditor::OpenEditor(int col, int row)
{
    if (col == ColField) {
        // findText gives -1 for a field not in the list, which leaves no item chosen rather than a
        // wrong header.
        const int at = m_fieldList->findText(m_grid.Cells(col, row));
        m_fieldList->setCurrentIndex(at);
        // Once shown, the combo is the grid's editor, the condition that FieldChosen checks.
        m_grid.ShowEditor(m_fieldList, col, row);
    } else {
        m_textEditor->setText(m_grid.Cells(col, row));
        m_grid.ShowEditor(m_textEditor, col, row);
        // Selecting all lets typing replace the old value.
        m_textEditor->selectAll();
    }
}

void GridColumnEditor::MoveTo(int col, int row)
{
    // Keeps moves off the fixed row and column and inside the grid. For example, Up in row 1 stays
    // in row 1, and Return in ColAutoSpace stays in column 8.
    col = std::clamp(col, 1, static_cast<int>(EditorColumns) - 1);
    row = std::clamp(row, 1, m_grid.RowCount() - 1);
    if (col == ColField || col == ColCaption || col == ColWidth) {
        OpenEditor(col, row);
        return;
    }
    // Other columns only become current; they change by click or Space.
    m_grid.HideEditor();
    m_grid.SetCol(col);
    m_grid.SetRow(row);
}

void GridColumnEditor::FieldChosen(int index)
{
    if (m_grid.Editor() != m_fieldList || index < 0)
        return;
    const int row = m_grid.EditorRow();
    const QString field = m_fieldList->itemText(index);
    m_grid.SetCells(ColField, row, field);
    // The title is reset to the field name, replacing any typed title.
    m_grid.SetCells(ColCaption, row, field);
}

bool GridColumnEditor::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched != m_fieldList && watched != m_textEditor) || event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    // Keys act only while this box is the grid's current editor.
    if (m_grid.Editor() != watched)
        return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const int col = m_grid.EditorCol();
    const int row = m_grid.EditorRow();
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Moves right along the row, opening the next cell's editor where it has one.
        MoveTo(col + 1, row);
        return true;
    case Qt::Key_Up:
        MoveTo(col, row - 1);
        return true;
    case Qt::Key_Down:
        MoveTo(col, row + 1);
        return true;
    case Qt::Key_Escape:
        m_grid.HideEditor();
        return true;
    case Qt::Key_Left:
        // Left leaves the box only when the caret is at the start with nothing selected, so inside
        // the text it still moves the caret.
        if (watched == m_textEditor && m_textEditor->cursorPosition() == 0 &&
            !m_textEditor->hasSelectedText()) {
            MoveTo(col - 1, row);
            return true;
        }
        break;
    case Qt::Key_Right:
        // Likewise, Right leaves only from the end of the text.
        if (watched == m_textEditor &&
            m_textEditor->cursorPosition() == m_textEditor->text().size() &&
            !m_textEditor->hasSelectedText()) {
            MoveTo(col + 1, row);
            return true;
        }
        break;
    default:
        break;
    }
    // Every other key, including Left and Right in the combo, reaches the editor as usual.
    return QObject::eventFilter(watched, event);
}

} // namespace qvp
