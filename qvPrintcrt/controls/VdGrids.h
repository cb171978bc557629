#pragma once

#include "grid/StringGrid.h"

#include <QAbstractScrollArea>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <map>
#include <vector>

namespace qvp {

/// How a cell is drawn: selected (the current cell, or its row with
/// `RowSelect`), focused (the current cell of a grid with focus), fixed.
struct TGridDrawState {
    bool Selected = false;
    bool Focused = false;
    bool Fixed = false;
};

/// What `OnGetCellColor` may change before a cell's text is drawn: the font,
/// its colour and the brush the cell is filled with.
struct TCellCanvas {
    QFont Font;
    QColor FontColor;
    QBrush Brush;
};

/// The colour of the grid lines: `LineColor`, or `ReverseLineColor` when the
/// grid's own colour is the line colour (the lines would vanish otherwise).
QColor EffectiveLineColor(const QColor& gridColor, const QColor& lineColor,
                          const QColor& reverseLineColor);
/// Whether a row gets the separator under it: `BottomRow` ≥ 1 and the row a
/// non-zero multiple of it.
bool HasBottomSeparator(int row, int bottomRow);

/// A grid of cells the library's windows draw themselves: fixed rows and
/// columns that stay in place while the rest scrolls by whole cells, the
/// current cell moved by mouse and keys, and the library's own line colours
/// (`LineColor`, `ReverseLineColor`, a thicker separator every `BottomRow`
/// rows, highlight colours of their own). A custom scroll area rather than a
/// table view: fixed rows are cells of the grid here (row 0 holds the column
/// titles and scrolls with nothing), and every pixel of a cell and its lines
/// is drawn by the rules below, which a view's delegates and header sections
/// would split over three painters.
///
/// Drawing a cell: `DrawCell` fills it (and a derived grid draws its text),
/// then the bottom line (after the separator when the row has one) and the
/// right line are drawn in the line colour.
class TVdCustomDrawGrid : public QAbstractScrollArea
{
    Q_OBJECT

public:
    explicit TVdCustomDrawGrid(QWidget* parent = nullptr);

    int RowCount() const { return m_rowCount; }
    int ColCount() const { return m_colCount; }
    /// At least one row and one column; the fixed ones stay fewer.
    virtual void SetRowCount(int rows);
    virtual void SetColCount(int cols);
    int FixedRows() const { return m_fixedRows; }
    int FixedCols() const { return m_fixedCols; }
    virtual void SetFixedRows(int rows);
    virtual void SetFixedCols(int cols);

    int DefaultColWidth() const { return m_defaultColWidth; }
    void SetDefaultColWidth(int width);
    int DefaultRowHeight() const { return m_defaultRowHeight; }
    void SetDefaultRowHeight(int height);
    int ColWidths(int col) const;
    void SetColWidths(int col, int width);
    int RowHeights(int row) const;
    void SetRowHeights(int row, int height);
    int GridLineWidth() const { return m_gridLineWidth; }
    void SetGridLineWidth(int width);
    /// Vertical and horizontal lines (the grid options of the same name).
    bool VertLine() const { return m_vertLine; }
    bool HorzLine() const { return m_horzLine; }
    void SetVertLine(bool on);
    void SetHorzLine(bool on);
    /// The whole row of the current cell is drawn selected.
    bool RowSelect() const { return m_rowSelect; }
    void SetRowSelect(bool on);
    /// Cells are filled (and their text drawn) by the grid itself.
    bool DefaultDrawing() const { return m_defaultDrawing; }
    void SetDefaultDrawing(bool on) { m_defaultDrawing = on; }

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);
    QColor FixedColor() const { return m_fixedColor; }
    void SetFixedColor(const QColor& color);
    QColor LineColor() const { return m_lineColor; }
    void SetLineColor(const QColor& color);
    QColor ReverseLineColor() const { return m_reverseLineColor; }
    void SetReverseLineColor(const QColor& color);
    int BottomRow() const { return m_bottomRow; }
    void SetBottomRow(int rows);
    QColor BottomLineColor() const { return m_bottomLineColor; }
    void SetBottomLineColor(const QColor& color);
    QColor HighLightBackColor() const { return m_highLightBackColor; }
    void SetHighLightBackColor(const QColor& color);
    QColor HighLightTextColor() const { return m_highLightTextColor; }
    void SetHighLightTextColor(const QColor& color);

    /// The current cell.
    int Col() const { return m_col; }
    int Row() const { return m_row; }
    void SetCol(int col);
    void SetRow(int row);
    /// The first scrolling row and column shown.
    int TopRow() const { return m_topRow; }
    int LeftCol() const { return m_leftCol; }
    void SetTopRow(int row);
    void SetLeftCol(int col);

    /// The rectangle of a cell in the grid's client area (its lines not
    /// included); empty when the cell is not in view.
    QRect CellRect(int col, int row) const;
    /// The cell under a point of the client area, or false.
    bool MouseToCell(const QPoint& point, int& col, int& row) const;
    /// Draws the cells in view onto a painter, as the grid shows them.
    void PaintCells(QPainter& painter, const QRect& clip);

    /// In-place editing: places an editor widget over a cell (made the
    /// current cell and scrolled into view), shows it and gives it the focus.
    /// The widget becomes a child of the grid's viewport and follows the cell
    /// when the grid scrolls or resizes; it hides while the cell is out of
    /// view. One editor at a time: another one placed hides the first. The
    /// grid keeps the widget (as its child) but leaves its contents to the
    /// caller.
    void ShowEditor(QWidget* editor, int col, int row);
    /// Hides the editor, if any; with `focusGrid` the grid takes the focus.
    void HideEditor(bool focusGrid = true);
    /// The editor shown, or null.
    QWidget* Editor() const;
    /// The cell the editor is placed over (meaningful while one is shown).
    int EditorCol() const { return m_editorCol; }
    int EditorRow() const { return m_editorRow; }

Q_SIGNALS:
    /// The current cell moved.
    void SelectCell(int col, int row);
    /// A mouse button went down on the grid (client coordinates).
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, int x, int y);
    /// A mouse click released on the grid.
    void Click();
    /// A key went down while the grid had the focus.
    void KeyDown(int key, Qt::KeyboardModifiers modifiers);

protected:
    /// Fills a cell: the highlight colours when selected, the fixed colour for
    /// fixed cells, the grid's colour otherwise. A derived grid draws the text.
    virtual void DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                          TGridDrawState state);
    /// The colours `DrawCell` fills with.
    TCellCanvas DefaultCanvas(TGridDrawState state) const;
    TGridDrawState StateOf(int col, int row) const;

    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    QSize sizeHint() const override;

private:
    void UpdateScrollBars();
    void MoveCurrent(int col, int row);
    void ScrollInView(int col, int row);
    /// The last first row (column) that still fills the view to the end.
    int MaxTopRow() const;
    int MaxLeftCol() const;
    /// Visible rows (columns) that fit in the view below the fixed ones,
    /// from the top row (left column), at least one.
    int VisibleRowCount(int fromRow) const;
    int VisibleColCount(int fromCol) const;
    /// Client coordinates of a row's (column's) top (left) edge, or −1 when
    /// it is not in view.
    int RowTop(int row) const;
    int ColLeft(int col) const;
    void DrawLines(QPainter& painter, int row, const QRect& rect);
    void PlaceEditor();

    int m_rowCount = 5;
    int m_colCount = 5;
    int m_fixedRows = 1;
    int m_fixedCols = 1;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    std::vector<int> m_colWidths;
    std::map<int, int> m_rowHeights; // only rows of their own height
    int m_gridLineWidth = 1;
    bool m_vertLine = true;
    bool m_horzLine = true;
    bool m_rowSelect = false;
    bool m_defaultDrawing = true;
    QColor m_color;
    QColor m_fixedColor;
    QColor m_lineColor;
    QColor m_reverseLineColor;
    int m_bottomRow = 0;
    QColor m_bottomLineColor;
    QColor m_highLightBackColor;
    QColor m_highLightTextColor;
    int m_col = 1;
    int m_row = 1;
    int m_topRow = 1;
    int m_leftCol = 1;
    bool m_pressed = false;
    bool m_updatingScrollBars = false;
    QPointer<QWidget> m_editor;
    int m_editorCol = -1;
    int m_editorRow = -1;
};

/// The draw grid as windows place it.
class TVdDrawGrid : public TVdCustomDrawGrid
{
    Q_OBJECT

public:
    using TVdCustomDrawGrid::TVdCustomDrawGrid;
};

/// A draw grid of texts. Cells are kept in sparse rows, so a large, mostly
/// empty grid costs little; values written outside the fixed rows and columns
/// follow `ColProperty` (see `StringGrid`).
class TVdStringGrid : public TVdDrawGrid
{
    Q_OBJECT

public:
    explicit TVdStringGrid(QWidget* parent = nullptr);

    void SetRowCount(int rows) override;
    void SetColCount(int cols) override;
    void SetFixedRows(int rows) override;
    void SetFixedCols(int cols) override;

    QString Cells(int col, int row) const { return m_cells.Cells(col, row); }
    void SetCells(int col, int row, const QString& text);
    /// Takes the size and every cell of another grid, verbatim.
    void AssignCells(const StringGrid& grid);

    /// Column titles: line i is written into cell (i, 0) of every column,
    /// empty beyond the list.
    const QStringList& HCol() const { return m_hCol; }
    void SetHCol(const QStringList& lines);
    /// Row titles: line i is written into cell (0, i + 1), empty beyond the list.
    const QStringList& HRow() const { return m_hRow; }
    void SetHRow(const QStringList& lines);
    /// Per-column formatting of values written into non-fixed cells.
    const QStringList& ColProperty() const { return m_cells.ColProperty(); }
    void SetColProperty(const QStringList& lines) { m_cells.SetColProperty(lines); }

    /// Raised look: a light line along every cell's left and top edges.
    bool Grid3D() const { return m_grid3D; }
    void SetGrid3D(bool on);
    /// Horizontal alignment of the texts (left, right or centre).
    Qt::Alignment Alignment() const { return m_alignment; }
    void SetAlignment(Qt::Alignment alignment);

    /// Asked for every cell drawn; may change its font, text colour and brush.
    std::function<void(int col, int row, TGridDrawState state, TCellCanvas& canvas)> OnGetCellColor;
    /// Asked for every cell drawn; may change its alignment.
    std::function<void(int col, int row, Qt::Alignment& alignment)> OnGetAlignment;

protected:
    void DrawCell(QPainter& painter, int col, int row, const QRect& rect,
                  TGridDrawState state) override;

private:
    StringGrid m_cells;
    QStringList m_hCol;
    QStringList m_hRow;
    bool m_grid3D = false;
    Qt::Alignment m_alignment = Qt::AlignLeft;
};

} // namespace qvp
