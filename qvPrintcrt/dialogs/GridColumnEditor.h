#pragma once

#include <QObject>
#include <QStringList>

class QComboBox;
class QLineEdit;

namespace qvp {

class TVdStringGrid;
class TptGrid;

/// The property dialog's column editor: a string grid with one row per
/// column of a grid item (row 0 the headers, column 0 the numbers) and the
/// in-place editors over it. A click in the field column opens a drop-down
/// list of the host grid's headers that writes the field and the title; a
/// click in the title or width column an edit box that writes through as
/// typed. Left and right clicks step the alignment labels and the
/// precision, a click toggles "√"; Space acts as a left click.
class GridColumnEditor : public QObject
{
    Q_OBJECT

public:
    /// Columns of the editor grid.
    enum Column {
        ColNumber = 0,
        ColField,
        ColCaption,
        ColWidth,
        ColHeadAlign,
        ColDataAlign,
        ColPrecision,
        ColSum,
        ColAutoSpace,
        EditorColumns
    };

    /// Lays the grid out (nine columns, the headers, one fixed row and
    /// column) and creates the two in-place editors, children of the grid.
    explicit GridColumnEditor(TVdStringGrid& grid, QObject* parent = nullptr);

    /// The field list: an empty entry, then the headers.
    void SetFields(const QStringList& headers);
    /// One row per column of the item.
    void Load(const TptGrid& item);
    /// Rows for `count` columns: the rows kept, new rows numbered with width
    /// "10", title alignment "4-中中", cell alignment "1-左中", precision "-1".
    void SetColumnCount(int count);
    int ColumnCount() const;
    /// The first row whose width is not a number of zero or more, or −1.
    int InvalidWidthRow() const;
    /// Writes row r into column r − 1 of the item, which has as many columns
    /// as the editor has rows after the first. An alignment cell holding no
    /// label leaves that alignment as it is.
    void ApplyTo(TptGrid& item) const;

    /// What a click of a button on a cell does (Space is a left click).
    void CellClick(Qt::MouseButton button, int col, int row);

    QComboBox* FieldList() const { return m_fieldList; }
    QLineEdit* TextEditor() const { return m_textEditor; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillRow(int row);
    /// Moves the current cell and opens the editor that cell has, if any.
    void MoveTo(int col, int row);
    void OpenEditor(int col, int row);
    void FieldChosen(int index);

    TVdStringGrid& m_grid;
    QComboBox* m_fieldList = nullptr;
    QLineEdit* m_textEditor = nullptr;
};

} // namespace qvp
