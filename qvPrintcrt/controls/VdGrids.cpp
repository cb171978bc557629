/*
 * Implements a spreadsheet-like grid on a scroll area: leading fixed rows and columns stay in
 * place while the rest scroll by whole cells, with m_topRow and m_leftCol naming the first
 * scrolling row and column shown. No pixel layout is stored; RowTop, ColLeft, MouseToCell,
 * PaintCells, VisibleRowCount and MaxTopRow each recompute it by summing sizes plus
 * m_gridLineWidth from the origin. Setters clamp their state, then call UpdateScrollBars, which
 * clamps top and left again, mirrors them into the scroll bars and moves any in-place editor;
 * scroll bar moves return through scrollContentsBy. TVdStringGrid keeps a StringGrid in step with
 * the size and fixed counts and draws its text in DrawCell.
 */
#include "controls/VdGrids.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace qvp {

// Picks the colour the grid lines are drawn in from the grid's fill colour.
QColor EffectiveLineColor(const QColor& gridColor, const QColor& lineColor,
                          const QColor& reverseLineColor)
{
    // Uses QColor equality, so a fill that differs from the line colour in any component, alpha
    // included, keeps the line colour.
    return gridColor == lineColor ? reverseLineColor : lineColor;
}

bool HasBottomSeparator(int row, int bottomRow)
{
    // The `bottomRow >= 1` test comes first so the modulo never divides by zero; with bottomRow 5,
    // rows 5, 10 and 15 get the separator, and row 0 never does.
    return bottomRow >= 1 && row != 0 && row % bottomRow == 0;
}

// ---- TVdCustomDrawGrid

TVdCustomDrawGrid::TVdCustomDrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent), m_colWidths(static_cast<std::size_t>(m_colCount), 64),
      m_color(palette().color(QPalette::Base)), m_fixedColor(palette().color(QPalette::Button)),
      m_lineColor(QColor(0, 128, 0)), m_reverseLineColor(QColor(255, 0, 0)),
      m_bottomLineColor(QColor(0, 128, 0)), m_highLightBackColor(palette().color(QPalette::Base)),
      m_highLightTextColor(palette().color(QPalette::Text))
{
    // Strong focus is needed for the arrow and page keys to reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
    // Gives the scroll bars their first ranges; m_colWidths is already sized because m_colCount is
    // declared before it.
    UpdateScrollBars();
}

void TVdCustomDrawGrid::SetRowCount(int rows)
{
    // A grid always keeps at least one row.
    m_rowCount = std::max(rows, 1);
    // Leaves at least one scrolling row; a one-row grid therefore has no fixed rows.
    m_fixedRows = std::min(m_fixedRows, m_rowCount - 1);
    // Drops custom heights of rows that no longer exist, since lower_bound finds the first key not
    // below the new count.
    m_rowHeights.erase(m_rowHeights.lower_bound(m_rowCount), m_rowHeights.end());
    // The current cell never lies in a fixed row.
    m_row = std::clamp(m_row, m_fixedRows, m_rowCount - 1);
    // UpdateScrollBars tightens this further against MaxTopRow.
    m_topRow = std::clamp(m_topRow, m_fixedRows, std::max(m_fixedRows, m_rowCount - 1));
    // With focusGrid false, the grid still takes the focus if the editor held it.
    if (m_editor && m_editorRow >= m_rowCount)
        HideEditor(false);
    UpdateScrollBars();
    viewport()->update();
}

void TVdCustomDrawGrid::SetColCount(int cols)
{
    m_colCount = std::max(cols, 1);
    m_fixedCols = std::min(m_fixedCols, m_colCount - 1);
    // Existing widths are kept; new columns get the default width.
    m_colWidths.resize(static_cast<std::size_t>(m_colCount), m_defaultColWidth);
    m_col = std::clamp(m_col, m_fixedCols, m_colCount - 1);
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, std::max(m_fixedCols, m_colCount - 1));
    if (m_editor && m_editorCol >= m_colCount)
        HideEditor(false);
    UpdateScrollBars();
    viewport()->update();
}

void TVdCustomDrawGrid::SetFixedRows(int rows)
{
    // Clamped so one scrolling row remains; negative counts become 0.
    m_fixedRows = std::clamp(rows, 0, m_rowCount - 1);
    // The current and top rows are pushed out of the new fixed area.
    m_row = std::max(m_row, m_fixedRows);
    m_topRow = std::max(m_topRow, m_fixedRows);
    UpdateScrollBars();
    viewport()->update();
}

void TVdCustomDrawGrid::SetFixedCols(int cols)
{
    m_fixedCols = std::clamp(cols, 0, m_colCount - 1);
    m_col = std::max(m_col, m_fixedCols);
    m_leftCol = std::max(m_leftCol, m_fixedCols);
    UpdateScrollBars();
    viewport()->update();
}

void TVdCustomDrawGrid::SetDefaultColWidth(int width)
{
    m_defaultColWidth = std::max(width, 0);
    // Overwrites every column's own width, just as SetDefaultRowHeight drops every row's own
    // height.
    std::fill(m_colWidths.begin(), m_colWidths.end(), m_defaultColWidth);
    UpdateScrollBars();
    viewport()->update();
}

void TVdCustomDrawGrid::SetDefaultRowHeight(int height)
{
    m_defaultRowHeight = std::max(height, 0);
    m_rowHeights.clear();
    UpdateScrollBars();
    viewport()->update();
}

int TVdCustomDrawGrid::ColWidths(int col) const
{
    // Out-of-range columns report the default, so layout loops may ask past the ends.
    if (col < 0 || col >= m_colCount)
        return m_defaultColWidth;
    return m_colWidths[static_cast<std::size_t>(col)];
}

void TVdCustomDrawGrid::SetColWidths(int col, int width)
{
    if (col < 0 || col >= m_colCount)
        return;
    m_colWidths[static_cast<std::size_t>(col)] = std::max(width, 0);
    UpdateScrollBars();
    viewport()->update();
}

int TVdCustomDrawGrid::RowHeights(int row) const
{
    const auto found = m_rowHeights.find(row);
    // Rows without an entry in the sparse map, out-of-range ones included, have the default
    // height.
    return found == m_rowHeights.end() ? m_defaultRowHeight : found->second;
}

void TVdCustomDrawGrid::SetRowHeights(int row, int height)
{
    if (row < 0 || row >= m_rowCount)
        return;
    // Setting the default height removes the entry to keep the map sparse; with default 24,
    // SetRowHeights(3, 24) erases row 3's entry.
    if (height == m_defaultRowHeight)
        m_rowHeights.erase(row);
    else
        m_rowHeights[row] = std::max(height, 0);
    UpdateScrollBars();
    viewport()->update();
}

// Line width enters every position sum, so the scroll ranges change; the toggles and colours below
// only repaint.
void TVdCustomDrawGrid::SetGridLineWidth(int width)
{
    m_gridLineWidth = std::max(width, 0);
    UpdateScrollBars();
    viewport()->update();
}

void TVdCustomDrawGrid::SetVertLine(bool on)
{
    m_vertLine = on;
    viewport()->update();
}

void TVdCustomDrawGrid::SetHorzLine(bool on)
{
    m_horzLine = on;
    viewport()->update();
}

void TVdCustomDrawGrid::SetRowSelect(bool on)
{
    m_rowSelect = on;
    viewport()->update();
}

void TVdCustomDrawGrid::SetColor(const QColor& color)
{
    m_color = color;
    viewport()->update();
}

void TVdCustomDrawGrid::SetFixedColor(const QColor& color)
{
    m_fixedColor = color;
    viewport()->update();
}

void TVdCustomDrawGrid::SetLineColor(const QColor& color)
{
    m_lineColor = color;
    viewport()->update();
}

void TVdCustomDrawGrid::SetReverseLineColor(const QColor& color)
{
    m_reverseLineColor = color;
    viewport()->update();
}

void TVdCustomDrawGrid::SetBottomRow(int rows)
{
    // Not clamped: HasBottomSeparator ignores values below 1.
    m_bottomRow = rows;
    viewport()->update();
}

void TVdCustomDrawGrid::SetBottomLineColor(const QColor& color)
{
    m_bottomLineColor = color;
    viewport()->update();
}

void TVdCustomDrawGrid::SetHighLightBackColor(const QColor& color)
{
    m_highLightBackColor = color;
    viewport()->update();
}

void TVdCustomDrawGrid::SetHighLightTextColor(const QColor& color)
{
    m_highLightTextColor = color;
    viewport()->update();
}

void TVdCustomDrawGrid::SetCol(int col)
{
    // Goes through MoveCurrent, so the value is clamped, scrolled into view and reported by
    // SelectCell.
    MoveCurrent(col, m_row);
}

void TVdCustomDrawGrid::SetRow(int row)
{
    MoveCurrent(m_col, row);
}

void TVdCustomDrawGrid::SetTopRow(int row)
{
    // std::max keeps clamp's lower bound from exceeding its upper bound when every row fits.
    m_topRow = std::clamp(row, m_fixedRows, std::max(m_fixedRows, MaxTopRow()));
    UpdateScrollBars();
    viewport()->update();
}

void TVdCustomDrawGrid::SetLeftCol(int col)
{
    m_leftCol = std::clamp(col, m_fixedCols, std::max(m_fixedCols, MaxLeftCol()));
    UpdateScrollBars();
    viewport()->update();
}

int TVdCustomDrawGrid::RowTop(int row) const
{
    // Returns client y of a row's top edge, or -1 when the row is out of range, scrolled away or
    // past the viewport bottom.
    if (row < 0 || row >= m_rowCount)
        return -1;
    int y = 0;
    // Fixed rows are laid out from 0 with no check against the viewport height.
    if (row < m_fixedRows) {
        for (int r = 0; r < row; ++r)
            y += RowHeights(r) + m_gridLineWidth;
        return y;
    }
    // Scrolling rows above the top row are hidden behind the fixed ones.
    if (row < m_topRow)
        return -1;
    for (int r = 0; r < m_fixedRows; ++r)
        y += RowHeights(r) + m_gridLineWidth;
    const int bottom = viewport()->height();
    for (int r = m_topRow; r < row; ++r) {
        y += RowHeights(r) + m_gridLineWidth;
        if (y >= bottom)
            return -1;
    }
    return y < bottom ? y : -1;
}

int TVdCustomDrawGrid::ColLeft(int col) const
{
    // Same walk as RowTop, across columns and the viewport width.
    if (col < 0 || col >= m_colCount)
        return -1;
    int x = 0;
    if (col < m_fixedCols) {
        for (int c = 0; c < col; ++c)
            x += ColWidths(c) + m_gridLineWidth;
        return x;
    }
    if (col < m_leftCol)
        return -1;
    for (int c = 0; c < m_fixedCols; ++c)
        x += ColWidths(c) + m_gridLineWidth;
    const int right = viewport()->width();
    for (int c = m_leftCol; c < col; ++c) {
        x += ColWidths(c) + m_gridLineWidth;
        if (x >= right)
            return -1;
    }
    return x < right ? x : -1;
}

QRect TVdCustomDrawGrid::CellRect(int col, int row) const
{
    const int x = ColLeft(col);
    const int y = RowTop(row);
    if (x < 0 || y < 0)
        return {};
    // The rectangle leaves out the lines; a cell cut by the viewport edge is still returned at
    // full size.
    return QRect(x, y, ColWidths(col), RowHeights(row));
}

bool TVdCustomDrawGrid::MouseToCell(const QPoint& point, int& col, int& row) const
{
    // Each size includes its line, so a point on a grid line belongs to the cell left of or above
    // it; the scrolling loop stops once the edge passes the viewport.
    auto find = [this](int at, int fixed, int first, int count, int limit, auto size) {
        int edge = 0;
        for (int i = 0; i < fixed; ++i) {
            edge += size(i) + m_gridLineWidth;
            if (at < edge)
                return i;
        }
        for (int i = first; i < count && edge < limit; ++i) {
            edge += size(i) + m_gridLineWidth;
            if (at < edge)
                return i;
        }
        return -1;
    };
    // Negative points leave col and row untouched.
    if (point.x() < 0 || point.y() < 0)
        return false;
    col = find(point.x(), m_fixedCols, m_leftCol, m_colCount, viewport()->width(),
               [this](int c) { return ColWidths(c); });
    row = find(point.y(), m_fixedRows, m_topRow, m_rowCount, viewport()->height(),
               [this](int r) { return RowHeights(r); });
    // A point past the last cell gives -1 on that axis and fails.
    return col >= 0 && row >= 0;
}

TGridDrawState TVdCustomDrawGrid::StateOf(int col, int row) const
{
    TGridDrawState state;
    // Fixed cells are never drawn selected or focused.
    state.Fixed = row < m_fixedRows || col < m_fixedCols;
    if (!state.Fixed) {
        // With RowSelect every non-fixed cell of the current row counts as selected.
        state.Selected = row == m_row && (col == m_col || m_rowSelect);
        state.Focused = row == m_row && col == m_col && hasFocus();
    }
    return state;
}

TCellCanvas TVdCustomDrawGrid::DefaultCanvas(TGridDrawState state) const
{
    TCellCanvas canvas;
    canvas.Font = font();
    // Selection overrides both the fixed and normal fills.
    if (state.Selected) {
        canvas.Brush = m_highLightBackColor;
        canvas.FontColor = m_highLightTextColor;
    } else {
        canvas.Brush = state.Fixed ? m_fixedColor : m_color;
        canvas.FontColor = palette().color(QPalette::Text);
    }
    return canvas;
}

void TVdCustomDrawGrid::DrawCell(QPainter& painter, int, int, const QRect& rect,
                                 TGridDrawState state)
{
    // With default drawing off the base draws nothing, leaving PaintCells' window-coloured
    // background.
    if (m_defaultDrawing)
        painter.fillRect(rect, DefaultCanvas(state).Brush);
}

void TVdCustomDrawGrid::DrawLines(QPainter& painter, int row, const QRect& rect)
{
    if (m_gridLineWidth <= 0)
        return;
    // Compared against the grid's fill colour, not the fixed colour.
    const QColor line = EffectiveLineColor(m_color, m_lineColor, m_reverseLineColor);
    const int lw = m_gridLineWidth;
    // Lines lie outside the cell: QRect's bottom() is its last pixel, so bottom() + 1 is the first
    // pixel below; the extra lw in length covers the crossing with the vertical line.
    if (m_horzLine) {
        // The separator straddles the bottom line: one pixel more above and below.
        if (HasBottomSeparator(row, m_bottomRow))
            painter.fillRect(QRect(rect.left(), rect.bottom(), rect.width() + lw, lw + 2),
                             m_bottomLineColor);
        // Drawn after the separator, so it lies over the separator's middle pixels.
        painter.fillRect(QRect(rect.left(), rect.bottom() + 1, rect.width() + lw, lw), line);
    }
    if (m_vertLine)
        painter.fillRect(QRect(rect.right() + 1, rect.top(), lw, rect.height() + lw), line);
}

void TVdCustomDrawGrid::PaintCells(QPainter& painter, const QRect& clip)
{
    // Clears the clip first so space beyond the last row or column shows the window colour.
    painter.fillRect(clip, palette().color(QPalette::Window));
    const int width = viewport()->width();
    const int height = viewport()->height();
    std::vector<int> rows;
    // Rows to paint: all fixed rows, then scrolling rows from the top row until the running edge
    // reaches the viewport bottom, so a partly shown last row is included.
    for (int r = 0; r < m_fixedRows; ++r)
        rows.push_back(r);
    int y = 0;
    for (int r : rows)
        y += RowHeights(r) + m_gridLineWidth;
    for (int r = m_topRow; r < m_rowCount && y < height; ++r) {
        rows.push_back(r);
        y += RowHeights(r) + m_gridLineWidth;
    }
    std::vector<int> cols;
    for (int c = 0; c < m_fixedCols; ++c)
        cols.push_back(c);
    int x = 0;
    for (int c : cols)
        x += ColWidths(c) + m_gridLineWidth;
    for (int c = m_leftCol; c < m_colCount && x < width; ++c) {
        cols.push_back(c);
        x += ColWidths(c) + m_gridLineWidth;
    }
    y = 0;
    for (int r : rows) {
        const int h = RowHeights(r);
        x = 0;
        for (int c : cols) {
            const int w = ColWidths(c);
            const QRect rect(x, y, w, h);
            // The test includes the lines plus one pixel for the separator's overhang, so a small
            // update region repaints only the cells it touches.
            if (rect.adjusted(0, 0, m_gridLineWidth + 1, m_gridLineWidth + 1).intersects(clip)) {
                // save and restore keep a DrawCell override's pen, font and clip from leaking into
                // DrawLines.
                painter.save();
                DrawCell(painter, c, r, rect, StateOf(c, r));
                painter.restore();
                DrawLines(painter, r, rect);
            }
            x += w + m_gridLineWidth;
        }
        y += h + m_gridLineWidth;
    }
}

void TVdCustomDrawGrid::ShowEditor(QWidget* editor, int col, int row)
{
    // Null editors and out-of-range cells are ignored.
    if (!editor || col < 0 || col >= m_colCount || row < 0 || row >= m_rowCount)
        return;
    if (m_editor && m_editor != editor)
        m_editor->hide();
    // Reparented into the viewport so its geometry shares CellRect's coordinates.
    if (editor->parentWidget() != viewport())
        editor->setParent(viewport());
    m_editor = editor;
    m_editorCol = col;
    m_editorRow = row;
    MoveCurrent(col, row);
    // Needed because MoveCurrent only scrolls when the current cell changes; a fixed editor cell
    // is not scrolled at all.
    ScrollInView(col, row);
    PlaceEditor();
    // Focus is given only if PlaceEditor found the cell in view.
    if (m_editor->isVisible())
        m_editor->setFocus(Qt::OtherFocusReason);
}

void TVdCustomDrawGrid::HideEditor(bool focusGrid)
{
    if (!m_editor)
        return;
    // Checked before hide, since hiding a focused widget moves the focus away.
    const bool hadFocus = m_editor->hasFocus() || m_editor->isAncestorOf(focusWidget());
    m_editor->hide();
    // The widget is only hidden and stays a child of the viewport.
    m_editor = nullptr;
    m_editorCol = -1;
    m_editorRow = -1;
    if (focusGrid || hadFocus)
        setFocus(Qt::OtherFocusReason);
}

QWidget* TVdCustomDrawGrid::Editor() const
{
    return m_editor;
}

void TVdCustomDrawGrid::PlaceEditor()
{
    // Called after every scroll, resize or scroll bar update to track the editor's cell.
    if (!m_editor)
        return;
    // The cell without its lines, so the editor does not run into the cell
    // below.
    const QRect cell = CellRect(m_editorCol, m_editorRow);
    if (cell.isEmpty()) {
        m_editor->hide();
        return;
    }
    m_editor->setGeometry(cell);
    m_editor->show();
    // raise keeps the editor above other children of the viewport.
    m_editor->raise();
}

void TVdCustomDrawGrid::paintEvent(QPaintEvent* event)
{
    // A scroll area must paint on its viewport, not on itself.
    QPainter painter(viewport());
    PaintCells(painter, event->rect());
}

void TVdCustomDrawGrid::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new size changes how many rows fit, hence MaxTopRow, the page steps and the editor's
    // place.
    UpdateScrollBars();
    PlaceEditor();
}

int TVdCustomDrawGrid::VisibleRowCount(int fromRow) const
{
    // Counts only rows that fit entirely, line included: height 100, one fixed row of 24 + 1
    // leaves 75, so three rows of 25 fit.
    int space = viewport()->height();
    for (int r = 0; r < m_fixedRows; ++r)
        space -= RowHeights(r) + m_gridLineWidth;
    int count = 0;
    for (int r = fromRow; r < m_rowCount; ++r) {
        space -= RowHeights(r) + m_gridLineWidth;
        if (space < 0)
            break;
        ++count;
    }
    // At least one, so paging and ScrollInView still move when a row is taller than the view.
    return std::max(count, 1);
}

int TVdCustomDrawGrid::VisibleColCount(int fromCol) const
{
    int space = viewport()->width();
    for (int c = 0; c < m_fixedCols; ++c)
        space -= ColWidths(c) + m_gridLineWidth;
    int count = 0;
    for (int c = fromCol; c < m_colCount; ++c) {
        space -= ColWidths(c) + m_gridLineWidth;
        if (space < 0)
            break;
        ++count;
    }
    return std::max(count, 1);
}

int TVdCustomDrawGrid::MaxTopRow() const
{
    // Walks back from the last row while rows still fit: ten rows of 25, one fixed, height 100
    // leaves 75; rows 9, 8 and 7 fit, row 6 does not, so the result is 7.
    int space = viewport()->height();
    for (int r = 0; r < m_fixedRows; ++r)
        space -= RowHeights(r) + m_gridLineWidth;
    int top = m_rowCount;
    while (top > m_fixedRows) {
        space -= RowHeights(top - 1) + m_gridLineWidth;
        if (space < 0)
            break;
        --top;
    }
    // If not even the last row fits, top stays at m_rowCount and becomes the last row.
    return std::min(top, m_rowCount - 1);
}

int TVdCustomDrawGrid::MaxLeftCol() const
{
    int space = viewport()->width();
    for (int c = 0; c < m_fixedCols; ++c)
        space -= ColWidths(c) + m_gridLineWidth;
    int left = m_colCount;
    while (left > m_fixedCols) {
        space -= ColWidths(left - 1) + m_gridLineWidth;
        if (space < 0)
            break;
        --left;
    }
    return std::min(left, m_colCount - 1);
}

void TVdCustomDrawGrid::UpdateScrollBars()
{
    // The scroll bars' signals stay on: the scroll area shows or hides a bar
    // when its range changes. Their moves here must not move the view again.
    m_updatingScrollBars = true;
    // Scroll bar value is top row minus fixed rows; with maxTop 7 and one fixed row the range is 0
    // to 6.
    const int maxTop = std::max(MaxTopRow(), m_fixedRows);
    const int maxLeft = std::max(MaxLeftCol(), m_fixedCols);
    m_topRow = std::clamp(m_topRow, m_fixedRows, maxTop);
    m_leftCol = std::clamp(m_leftCol, m_fixedCols, maxLeft);
    verticalScrollBar()->setRange(0, maxTop - m_fixedRows);
    // A page is the number of whole rows shown from the current top.
    verticalScrollBar()->setPageStep(VisibleRowCount(m_topRow));
    verticalScrollBar()->setValue(m_topRow - m_fixedRows);
    horizontalScrollBar()->setRange(0, maxLeft - m_fixedCols);
    horizontalScrollBar()->setPageStep(VisibleColCount(m_leftCol));
    horizontalScrollBar()->setValue(m_leftCol - m_fixedCols);
    m_updatingScrollBars = false;
    // Top and left may have been clamped above, so the editor is moved to match.
    PlaceEditor();
}

void TVdCustomDrawGrid::scrollContentsBy(int, int)
{
    // Moves made by UpdateScrollBars itself are ignored.
    if (m_updatingScrollBars)
        return;
    // Scrolling is by whole cells, so positions are read from the bar values and the pixel deltas
    // are unused; the whole viewport repaints instead of being shifted.
    m_topRow = m_fixedRows + verticalScrollBar()->value();
    m_leftCol = m_fixedCols + horizontalScrollBar()->value();
    PlaceEditor();
    viewport()->update();
}

void TVdCustomDrawGrid::ScrollInView(int col, int row)
{
    // Fixed rows are always shown, so only scrolling rows move the view.
    if (row >= m_fixedRows) {
        if (row < m_topRow)
            m_topRow = row;
        else if (row >= m_topRow + VisibleRowCount(m_topRow))
            m_topRow = row - VisibleRowCount(m_topRow) + 1;
    }
    if (col >= m_fixedCols) {
        if (col < m_leftCol)
            m_leftCol = col;
        else if (col >= m_leftCol + VisibleColCount(m_leftCol))
            m_leftCol = col - VisibleColCount(m_leftCol) + 1;
    }
    // Clamps the new top and left against MaxTopRow and MaxLeftCol.
    UpdateScrollBars();
}

void TVdCustomDrawGrid::MoveCurrent(int col, int row)
{
    // Clamping keeps the current cell out of the fixed area and lets paging overshoot safely.
    col = std::clamp(col, m_fixedCols, m_colCount - 1);
    row = std::clamp(row, m_fixedRows, m_rowCount - 1);
    // No scroll, repaint or signal when the cell does not change.
    if (col == m_col && row == m_row)
        return;
    m_col = col;
    m_row = row;
    ScrollInView(col, row);
    viewport()->update();
    Q_EMIT SelectCell(col, row);
}

void TVdCustomDrawGrid::mousePressEvent(QMouseEvent* event)
{
    // Focus is taken before the signal, so handlers see a focused grid.
    setFocus(Qt::MouseFocusReason);
    const QPoint at = event->position().toPoint();
    Q_EMIT MouseDown(event->button(), event->modifiers(), at.x(), at.y());
    int col = 0;
    int row = 0;
    // Only left presses on scrolling cells move the current cell; fixed cells and space past the
    // last cell do not.
    if (event->button() == Qt::LeftButton && MouseToCell(at, col, row) && col >= m_fixedCols &&
        row >= m_fixedRows)
        MoveCurrent(col, row);
    // Set for every button; the release handler decides on Click.
    m_pressed = true;
}

void TVdCustomDrawGrid::mouseReleaseEvent(QMouseEvent* event)
{
    // Click fires only for a left release inside the viewport after a press; any release clears
    // the flag.
    if (m_pressed && event->button() == Qt::LeftButton &&
        viewport()->rect().contains(event->position().toPoint()))
        Q_EMIT Click();
    m_pressed = false;
}

void TVdCustomDrawGrid::keyPressEvent(QKeyEvent* event)
{
    // Emitted for every key before the grid handles it.
    Q_EMIT KeyDown(event->key(), event->modifiers());
    const bool control = event->modifiers() & Qt::ControlModifier;
    // Page size is taken from the current top row.
    const int page = VisibleRowCount(m_topRow);
    switch (event->key()) {
    case Qt::Key_Up:
        MoveCurrent(m_col, m_row - 1);
        break;
    case Qt::Key_Down:
        MoveCurrent(m_col, m_row + 1);
        break;
    case Qt::Key_Left:
        MoveCurrent(m_col - 1, m_row);
        break;
    case Qt::Key_Right:
        MoveCurrent(m_col + 1, m_row);
        break;
    case Qt::Key_PageUp:
        MoveCurrent(m_col, m_row - page);
        break;
    case Qt::Key_PageDown:
        MoveCurrent(m_col, m_row + page);
        break;
    case Qt::Key_Home:
        // Home goes to the first scrolling column, and with Ctrl also to the first scrolling row;
        // End mirrors this.
        MoveCurrent(m_fixedCols, control ? m_fixedRows : m_row);
        break;
    case Qt::Key_End:
        MoveCurrent(m_colCount - 1, control ? m_rowCount - 1 : m_row);
        break;
    default:
        // Unhandled keys go to the scroll area.
        QAbstractScrollArea::keyPressEvent(event);
    }
}

QSize TVdCustomDrawGrid::sizeHint() const
{
    // Five default cells with lines each way: 325 by 125 at the default sizes.
    return QSize(5 * (m_defaultColWidth + m_gridLineWidth),
                 5 * (m_defaultRowHeight + m_gridLineWidth));
}

// ---- TVdStringGrid

TVdStringGrid::TVdStringGrid(QWidget* parent) : TVdDrawGrid(parent), m_cells(RowCount(), ColCount())
{
    // The base is already built, so m_cells takes its counts and fixed counts.
    m_cells.SetFixedRows(FixedRows());
    m_cells.SetFixedCols(FixedCols());
}

void TVdStringGrid::SetRowCount(int rows)
{
    // The base clamps first; m_cells gets the clamped values, and fixed counts are re-sent because
    // the base may have lowered them.
    TVdDrawGrid::SetRowCount(rows);
    m_cells.SetRowCount(RowCount());
    m_cells.SetFixedRows(FixedRows());
}

void TVdStringGrid::SetColCount(int cols)
{
    TVdDrawGrid::SetColCount(cols);
    m_cells.SetColCount(ColCount());
    m_cells.SetFixedCols(FixedCols());
}

void TVdStringGrid::SetFixedRows(int rows)
{
    TVdDrawGrid::SetFixedRows(rows);
    m_cells.SetFixedRows(FixedRows());
}

void TVdStringGrid::SetFixedCols(int cols)
{
    TVdDrawGrid::SetFixedCols(cols);
    m_cells.SetFixedCols(FixedCols());
}

void TVdStringGrid::SetCells(int col, int row, const QString& text)
{
    m_cells.SetCells(col, row, text);
    const QRect rect = CellRect(col, row);
    // Repaints only that cell, and only when it is in view.
    if (!rect.isEmpty())
        viewport()->update(rect);
}

void TVdStringGrid::AssignCells(const StringGrid& grid)
{
    // Verbatim: the formatting of this grid's columns does not apply.
    const QStringList formats = m_cells.ColProperty();
    SetRowCount(grid.RowCount());
    SetColCount(grid.ColCount());
    StringGrid cells(RowCount(), ColCount());
    cells.SetFixedRows(FixedRows());
    cells.SetFixedCols(FixedCols());
    // Empty texts are skipped, keeping the new grid sparse.
    for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c)
            if (const QString text = grid.Cells(c, r); !text.isEmpty())
                cells.SetCells(c, r, text);
    cells.SetColProperty(formats);
    m_cells = std::move(cells);
    viewport()->update();
}

void TVdStringGrid::SetHCol(const QStringList& lines)
{
    m_hCol = lines;
    for (int c = 0; c < ColCount(); ++c)
        m_cells.SetCells(c, 0, c < lines.size() ? lines.at(c) : QString());
    viewport()->update();
}

void TVdStringGrid::SetHRow(const QStringList& lines)
{
    m_hRow = lines;
    // Starts at row 1, leaving the corner cell to SetHCol.
    for (int r = 1; r < RowCount(); ++r)
        m_cells.SetCells(0, r, r - 1 < lines.size() ? lines.at(r - 1) : QString());
    viewport()->update();
}

void TVdStringGrid::SetGrid3D(bool on)
{
    m_grid3D = on;
    viewport()->update();
}

void TVdStringGrid::SetAlignment(Qt::Alignment alignment)
{
    // Vertical bits are dropped; DrawCell centres vertically itself and adds AlignTop.
    m_alignment = alignment & Qt::AlignHorizontal_Mask;
    viewport()->update();
}

void TVdStringGrid::DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                             TGridDrawState state)
{
    TCellCanvas canvas = DefaultCanvas(state);
    // The callback sees the default colours and may replace them before filling.
    if (OnGetCellColor)
        OnGetCellColor(col, row, state, canvas);
    if (DefaultDrawing()) {
        painter.fillRect(rect, canvas.Brush);
        Qt::Alignment alignment = m_alignment;
        if (OnGetAlignment)
            OnGetAlignment(col, row, alignment);
        painter.setFont(canvas.Font);
        painter.setPen(canvas.FontColor);
        // One line, 2 pixels inside left and right, centred by the height of "W".
        const QFontMetrics metrics(canvas.Font);
        const int top = rect.top() + (rect.height() - metrics.height()) / 2;
        const QRect textRect(rect.left() + 2, top, rect.width() - 4, metrics.height());
        // Clipped to the cell so long text does not spill into neighbours.
        painter.setClipRect(rect);
        painter.drawText(textRect,
                         static_cast<int>(alignment | Qt::AlignTop) | Qt::TextSingleLine |
                             Qt::TextExpandTabs,
                         Cells(col, row));
        painter.setClipping(false);
    }
    // Drawn even with default drawing off, and only when both line kinds are on; the light edges
    // lie inside the cell over its fill.
    if (m_grid3D && VertLine() && HorzLine()) {
        painter.setPen(palette().color(QPalette::Light));
        painter.drawLine(rect.bottomLeft(), rect.topLeft());
        painter.drawLine(rect.topLeft(), rect.topRight());
    }
}

} // namespace qvp
