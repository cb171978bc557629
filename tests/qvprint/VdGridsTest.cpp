#include "TestSupport.h"

#include "controls/VdGrids.h"

#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace qvp;

namespace {

// A grid laid out with every cell in view: rows 10 pixels high, columns 40
// wide, white (the fixed cells too), lines in green, nothing selected that
// shows.
struct ShownGrid {
    TVdStringGrid grid;

    ShownGrid(int cols, int rows)
    {
        grid.SetColCount(cols);
        grid.SetRowCount(rows);
        grid.SetDefaultColWidth(40);
        grid.SetDefaultRowHeight(10);
        grid.SetColor(Qt::white);
        grid.SetFixedColor(Qt::white);
        grid.SetHighLightBackColor(Qt::white);
        grid.setFrameShape(QFrame::NoFrame);
        grid.resize(cols * 41 + 40, rows * 11 + 40);
        grid.show();
    }

    // The cells as the grid draws them.
    QImage Render()
    {
        QImage image(grid.viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        grid.PaintCells(painter, image.rect());
        return image;
    }
};

} // namespace

TEST(VdStringGridTest, FormatsWrittenValuesByColProperty)
{
    TVdStringGrid grid;
    grid.SetColCount(4);
    grid.SetColProperty(
        {QString(), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("元")});
    struct Case {
        int col;
        int row;
        QString written;
        QString stored;
    };
    const Case cases[] = {
        {1, 1, QStringLiteral("3.14159"), QStringLiteral("3.14")},
        {1, 2, QStringLiteral("abc"), QStringLiteral("0.00")},
        {2, 1, QStringLiteral("12.50"), QStringLiteral("12.5")},
        {2, 2, QStringLiteral("abc"), QStringLiteral("0")},
        // a line that is neither "N" nor a whole number keeps the text
        {3, 1, QStringLiteral("3.14159"), QStringLiteral("3.14159")},
        // the fixed row and column store every text verbatim
        {1, 0, QStringLiteral("3.14159"), QStringLiteral("3.14159")},
        {0, 1, QStringLiteral("abc"), QStringLiteral("abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written.toStdString() + " in column " + std::to_string(c.col));
        grid.SetCells(c.col, c.row, c.written);
        EXPECT_EQ(c.stored, grid.Cells(c.col, c.row));
    }
}

TEST(VdStringGridTest, HeaderListsFillTheFixedCellsAndEmptyTheRest)
{
    TVdStringGrid grid;
    grid.SetColCount(5);
    grid.SetRowCount(4);
    for (int c = 0; c < 5; ++c)
        grid.SetCells(c, 0, QStringLiteral("旧"));
    grid.SetHCol({QStringLiteral("序号"), QStringLiteral("品名"), QStringLiteral("数量")});
    EXPECT_EQ(QStringLiteral("序号"), grid.Cells(0, 0));
    EXPECT_EQ(QStringLiteral("品名"), grid.Cells(1, 0));
    EXPECT_EQ(QStringLiteral("数量"), grid.Cells(2, 0));
    EXPECT_EQ(QString(), grid.Cells(3, 0));
    EXPECT_EQ(QString(), grid.Cells(4, 0));

    grid.SetCells(0, 3, QStringLiteral("旧"));
    grid.SetHRow({QStringLiteral("一"), QStringLiteral("二")});
    EXPECT_EQ(QStringLiteral("序号"), grid.Cells(0, 0)); // row 0 is not a row title
    EXPECT_EQ(QStringLiteral("一"), grid.Cells(0, 1));
    EXPECT_EQ(QStringLiteral("二"), grid.Cells(0, 2));
    EXPECT_EQ(QString(), grid.Cells(0, 3));
}

TEST(VdStringGridTest, DrawsASeparatorUnderEveryBottomRowthRowButRowZero)
{
    ShownGrid shown(2, 20);
    shown.grid.SetBottomRow(5);
    shown.grid.SetBottomLineColor(Qt::blue);
    const QImage image = shown.Render();
    for (int row = 0; row < 20; ++row) {
        SCOPED_TRACE(row);
        const QRect cell = shown.grid.CellRect(1, row);
        ASSERT_FALSE(cell.isEmpty());
        // The separator is three pixels wide around the one-pixel line: its
        // upper pixel lies on the cell's last pixel row.
        const QColor above = image.pixelColor(cell.center().x(), cell.bottom());
        const bool separator = row == 5 || row == 10 || row == 15;
        EXPECT_EQ(separator ? QColor(Qt::blue) : QColor(Qt::white), above);
        EXPECT_EQ(QColor(0, 128, 0), image.pixelColor(cell.center().x(), cell.bottom() + 1));
    }
}

TEST(VdStringGridTest, DrawsItsLinesInTheReverseColourWhenItsColourIsTheLineColour)
{
    struct Case {
        const char* name;
        QColor gridColor;
        QColor line;
    };
    const Case cases[] = {
        {"white grid", Qt::white, QColor(0, 128, 0)},
        {"grid in the line colour", QColor(0, 128, 0), QColor(255, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShownGrid shown(3, 3);
        shown.grid.SetColor(c.gridColor);
        shown.grid.SetHighLightBackColor(c.gridColor);
        const QImage image = shown.Render();
        const QRect cell = shown.grid.CellRect(1, 1);
        EXPECT_EQ(c.line, image.pixelColor(cell.center().x(), cell.bottom() + 1)); // bottom
        EXPECT_EQ(c.line, image.pixelColor(cell.right() + 1, cell.center().y()));  // right
        EXPECT_EQ(c.gridColor, image.pixelColor(cell.center()));
    }
}

TEST(VdStringGridTest, CellsTakeTheColoursTheGridAndItsEventGive)
{
    ShownGrid shown(4, 4);
    shown.grid.SetHighLightBackColor(Qt::darkBlue);
    shown.grid.SetFixedColor(Qt::lightGray);
    shown.grid.SetCol(2);
    shown.grid.SetRow(2);
    shown.grid.OnGetCellColor = [](int col, int row, TGridDrawState state, TCellCanvas& canvas) {
        if (col == 3 && row == 3 && !state.Selected)
            canvas.Brush = QColor(Qt::yellow);
    };
    const QImage image = shown.Render();
    EXPECT_EQ(QColor(Qt::darkBlue), image.pixelColor(shown.grid.CellRect(2, 2).center()));
    EXPECT_EQ(QColor(Qt::lightGray), image.pixelColor(shown.grid.CellRect(0, 2).center()));
    EXPECT_EQ(QColor(Qt::lightGray), image.pixelColor(shown.grid.CellRect(2, 0).center()));
    EXPECT_EQ(QColor(Qt::yellow), image.pixelColor(shown.grid.CellRect(3, 3).center()));
    EXPECT_EQ(QColor(Qt::white), image.pixelColor(shown.grid.CellRect(1, 3).center()));

    // Raised look: a light line along the left and top edges of every cell.
    shown.grid.SetGrid3D(true);
    const QImage raised = shown.Render();
    const QColor light = shown.grid.palette().color(QPalette::Light);
    const QRect cell = shown.grid.CellRect(3, 3);
    EXPECT_EQ(light, raised.pixelColor(cell.left(), cell.center().y()));
    EXPECT_EQ(light, raised.pixelColor(cell.center().x(), cell.top()));
    EXPECT_EQ(QColor(Qt::yellow), raised.pixelColor(cell.center()));
}

TEST(VdStringGridTest, AlignsTextsAsTheGridOrItsEventSays)
{
    ShownGrid shown(3, 3);
    shown.grid.SetDefaultColWidth(120);
    shown.grid.SetDefaultRowHeight(24);
    shown.grid.resize(500, 200);
    shown.grid.SetHighLightBackColor(Qt::white);
    for (int c = 1; c < 3; ++c)
        shown.grid.SetCells(c, 2, QStringLiteral("12"));
    shown.grid.SetAlignment(Qt::AlignRight);
    shown.grid.OnGetAlignment = [](int col, int, Qt::Alignment& alignment) {
        if (col == 2)
            alignment = Qt::AlignLeft;
    };
    const QImage image = shown.Render();
    const QRect right = shown.grid.CellRect(1, 2);
    const QRect left = shown.grid.CellRect(2, 2);
    const QRect rightInk = InkBounds(image.copy(right));
    const QRect leftInk = InkBounds(image.copy(left));
    ASSERT_FALSE(rightInk.isNull());
    ASSERT_FALSE(leftInk.isNull());
    EXPECT_GT(rightInk.left(), right.width() / 2);
    EXPECT_LT(leftInk.right(), left.width() / 2);
    // 2 pixels inside the cell's edge
    EXPECT_GE(leftInk.left(), 2);
    EXPECT_LE(rightInk.right(), right.width() - 3);
}

TEST(VdStringGridTest, MovesTheCurrentCellByMouseAndKeysAndScrollsItIntoView)
{
    ShownGrid shown(3, 200);
    shown.grid.resize(200, 10 * 11 + 2);
    QSignalSpy selected(&shown.grid, &TVdCustomDrawGrid::SelectCell);
    QSignalSpy clicked(&shown.grid, &TVdCustomDrawGrid::Click);
    QSignalSpy mouseDown(&shown.grid, &TVdCustomDrawGrid::MouseDown);
    QSignalSpy keyDown(&shown.grid, &TVdCustomDrawGrid::KeyDown);

    QTest::mouseClick(shown.grid.viewport(), Qt::LeftButton, {},
                      shown.grid.CellRect(2, 3).center());
    EXPECT_EQ(2, shown.grid.Col());
    EXPECT_EQ(3, shown.grid.Row());
    EXPECT_EQ(1, selected.count());
    EXPECT_EQ(1, clicked.count());
    EXPECT_EQ(1, mouseDown.count());

    // A click on a fixed cell leaves the current cell.
    QTest::mouseClick(shown.grid.viewport(), Qt::LeftButton, {},
                      shown.grid.CellRect(0, 0).center());
    EXPECT_EQ(2, shown.grid.Col());
    EXPECT_EQ(3, shown.grid.Row());

    shown.grid.setFocus();
    QTest::keyClick(&shown.grid, Qt::Key_Down);
    EXPECT_EQ(4, shown.grid.Row());
    EXPECT_EQ(1, keyDown.count());
    QTest::keyClick(&shown.grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(199, shown.grid.Row());
    EXPECT_EQ(2, shown.grid.Col());
    // the last row is in view, the first data rows are not; the header stays
    EXPECT_FALSE(shown.grid.CellRect(2, 199).isEmpty());
    EXPECT_TRUE(shown.grid.CellRect(2, 1).isEmpty());
    EXPECT_EQ(0, shown.grid.CellRect(2, 0).top());
    // the rows that do not fit are reached by the vertical bar alone
    QCoreApplication::processEvents(); // the scroll area shows its bars on a queued signal
    EXPECT_TRUE(shown.grid.verticalScrollBar()->isVisible());
    EXPECT_FALSE(shown.grid.horizontalScrollBar()->isVisible());
    EXPECT_EQ(shown.grid.TopRow() - 1, shown.grid.verticalScrollBar()->value());
    shown.grid.verticalScrollBar()->setValue(50);
    EXPECT_EQ(51, shown.grid.TopRow());
    EXPECT_FALSE(shown.grid.CellRect(2, 51).isEmpty());
    QTest::keyClick(&shown.grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(1, shown.grid.Row());
    EXPECT_EQ(1, shown.grid.Col());
    EXPECT_FALSE(shown.grid.CellRect(1, 1).isEmpty());
}

TEST(VdStringGridTest, HoldsAndShowsALargeMostlyEmptyGrid)
{
    ShownGrid shown(3, 5);
    shown.grid.SetRowCount(1000000);
    shown.grid.SetCells(2, 999999, QStringLiteral("末行"));
    EXPECT_EQ(QStringLiteral("末行"), shown.grid.Cells(2, 999999));
    EXPECT_EQ(QString(), shown.grid.Cells(2, 500000));
    shown.grid.SetRow(999999);
    EXPECT_FALSE(shown.grid.CellRect(2, 999999).isEmpty());
    // cells outside the grid read empty and take no writes
    shown.grid.SetCells(5, 1, QStringLiteral("x"));
    EXPECT_EQ(QString(), shown.grid.Cells(5, 1));
}

// In-place editing (the property dialog's column editor uses it).
TEST(VdStringGridTest, AnEditorSitsOverItsCellAndFollowsItWhileScrolling)
{
    TVdStringGrid grid;
    grid.SetColCount(4);
    grid.SetRowCount(30);
    grid.SetDefaultRowHeight(20);
    grid.resize(300, 150);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QLineEdit editor;
    grid.ShowEditor(&editor, 2, 3);
    EXPECT_EQ(&editor, grid.Editor());
    EXPECT_EQ(grid.viewport(), editor.parentWidget());
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(2, grid.Col());
    EXPECT_EQ(3, grid.Row());
    const QRect cell = grid.CellRect(2, 3);
    EXPECT_EQ(cell, editor.geometry()); // inside the lines

    // Scrolled, it moves with the cell; out of view it hides; back, it shows.
    grid.SetTopRow(2);
    EXPECT_EQ(grid.CellRect(2, 3).topLeft(), editor.geometry().topLeft());
    grid.SetTopRow(10);
    EXPECT_FALSE(editor.isVisible());
    grid.SetTopRow(1);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_EQ(cell.topLeft(), editor.geometry().topLeft());

    // A cell far down is scrolled into view to take the editor.
    grid.ShowEditor(&editor, 1, 25);
    EXPECT_TRUE(editor.isVisible());
    EXPECT_FALSE(grid.CellRect(1, 25).isEmpty());

    // Rows dropped under it take the editor away.
    grid.SetRowCount(20);
    EXPECT_EQ(nullptr, grid.Editor());
    EXPECT_FALSE(editor.isVisible());
    editor.setParent(nullptr); // the test owns it
}

TEST(VdStringGridTest, ASecondEditorReplacesTheFirstAndHidingFocusesTheGrid)
{
    TVdStringGrid grid;
    grid.resize(300, 150);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
    auto* first = new QLineEdit;
    auto* second = new QLineEdit;
    grid.ShowEditor(first, 1, 1);
    EXPECT_TRUE(first->hasFocus());
    grid.ShowEditor(second, 2, 2);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(2, grid.EditorCol());
    grid.HideEditor();
    EXPECT_EQ(nullptr, grid.Editor());
    EXPECT_FALSE(second->isVisible());
    EXPECT_TRUE(grid.hasFocus());
}
