#pragma once
// The view every list of the program is shown in: a table view over a GridTableModel with
// the grid delegate and header. It paints only the rows on screen; the rows' texts and roles
// come from the model, their colours from the view's GridColors and its state (current
// cell, focus, selection), which the delegate combines.
//
// What the frames use of it: the current cell (row and column of the model; the rows and
// columns there are come from the model), the signal currentCellChanged sent once each
// time the current cell moves, rowDoubleClicked, the texts shown (for export and copying),
// and column widths made from the widest text a column can show, never by measuring every
// row. Keys and mouse: arrows, PgUp/PgDn, Home/End (first and last shown column; with Ctrl
// the first and last row), the wheel moves the current row, a double click sends
// rowDoubleClicked, "Kopiuj" (Ctrl+C) copies the selected rows with their headings,
// "Zaznacz wszystko" (Ctrl+A) selects every row. An owner that handles keys of its own
// before the view installs an event filter on it. Screen readers get Qt's own table
// interface of the view.
//
// The view keeps its current cell itself; Qt's current index (which a screen reader hears
// as the focused cell) is set only while the view has the focus, so of all the grids on
// screen only the one the user is in reports a focused cell. A grid without rows has no
// current cell.

#include "DysReport.h"
#include "MvClasses.h"
#include "GridColors.h"
#include "GridDelegate.h"
#include "MvGridHeader.h"

#include <QTableView>
#include <functional>

class QAction;
class GridTableModel;

class TMvGridView : public QTableView, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TMvGridView)
    explicit TMvGridView(QWidget *AParent = nullptr);

    void SetGridModel(GridTableModel *AModel);
    GridTableModel *GridModel() const { return FModel; }
    TMvGridHeader *Header() const { return FHeader; }

    // The current cell, kept also while another widget has the focus; -1 when there is none
    // (no rows).
    int currentRow() const;
    int currentColumn() const;
    // Move the current cell (see SetCurrentCell).
    void setCurrentRow(int ARow);
    void setCurrentColumn(int AColumn);
    // Moves the current cell (clamped to the rows and columns there are; ACol < 0: the
    // column it was last on) and shows it; currentCellChanged follows when it moved.
    void SetCurrentCell(int ACol, int ARow);
    // The same after the rows were rebuilt: puts the current cell back without sending
    // currentCellChanged (the cell the user was on is not a move of the user's).
    void RestoreCurrentCell(int ACol, int ARow);
    bool Focused() const { return hasFocus(); }
    // Runs a change of the model's rows without reporting the moves of the current cell it
    // causes (the rows moved, not the user).
    void Quietly(const std::function<void()> &AChange);

    // The text a cell shows (untruncated).
    QString CellText(int ACol, int ARow) const;
    // A cell's rectangle on the viewport; empty when it is scrolled out of view.
    QRect CellRect(int ACol, int ARow) const;
    // A column's header cell on the header's viewport.
    QRect HeaderRect(int ACol) const;
    // The whole caption of every shown column ("group caption" in a two-row header).
    QStringList HeaderTexts() const;
    // The texts of every row, shown columns only; rows with no text at all are left out.
    QList<QStringList> RowTexts() const;
    // What every shown column holds, as a report says it (GridTableModel::WholeNumberRole).
    QList<TDysColumnKind> ColumnKinds() const;
    // Part of the selection (Ctrl+A selects every cell); the current cell always is.
    bool CellSelected(int ACol, int ARow) const;
    // The first row on screen (0 with no rows) and how many rows fit.
    int firstVisibleRow() const;
    int VisibleRowCount() const;
    // Scrolls so ARow is in the middle of the view.
    void CentreRow(int ARow);

    // The colours the cells are painted in (until set: the palette's).
    const GridColors &Colors() const { return FColors; }
    void SetColors(const GridColors &AValue);
    // How a cell is drawn now (ARow < 0: the column's header cell).
    GridCellLook CellLook(int ACol, int ARow) const;

    // Sizes the columns from the model: each as wide as its widest possible text and its
    // caption need, the stretching column takes the rest; header and row heights from the
    // font. Done when the columns or the font change, never when the rows are rebuilt (a
    // width the user dragged stays).
    void UpdateGeometryFromFont();
    // The narrowest width of the view (its frame and a vertical scroll bar included) that
    // shows every column without scrolling sideways: stretching columns at the room for a
    // name, shrinking ones at their narrow width.
    int NarrowestWidth() const;

    QAction *ACopy = nullptr;      // "Kopiuj", Ctrl+C
    QAction *ASelectAll = nullptr; // "Zaznacz wszystko", Ctrl+A
    // A note that goes with every copy of the rows, below them (empty: none): what the
    // owner knows of the rows that they do not show, e.g. that a route is still incomplete.
    std::function<QString()> CopyNote;

signals:
    // The current cell moved (keyboard, mouse, wheel, setCurrentRow/setCurrentColumn,
    // SetCurrentCell); never for a quiet move (Quietly, RestoreCurrentCell).
    void currentCellChanged(int row, int column);
    // The user double-clicked the view with the left button (anywhere in it, also below the
    // last row); row: the current row after the click, -1 with no rows.
    void rowDoubleClicked(int row);

protected:
    void currentChanged(const QModelIndex &ACurrent, const QModelIndex &APrevious) override;
    QModelIndex moveCursor(CursorAction ACursorAction, Qt::KeyboardModifiers AModifiers) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    int sizeHintForColumn(int AColumn) const override;
    int sizeHintForRow(int ARow) const override;
    // Typing never jumps to a row (the station grid gives typed text to its filter).
    void keyboardSearch(const QString &) override {}

private:
    // Everything on screen that follows the current cell and the focus.
    void RepaintMarks();
    // The current cell became AIndex: kept, marked and reported (unless quiet).
    void CurrentMoved(const QModelIndex &AIndex);
    int RowHeight() const;
    int RowCount() const;
    int ColumnCount() const;
    // Stretching columns fill the panel, but not below the room a name needs; shrinking
    // ones give up width first (TGridColumn::NarrowText).
    void FitStretchColumns();
    int StretchMinimum(int AColumn) const;
    bool Shrinks(int AColumn) const;
    int FullWidth(int AColumn) const;
    int NarrowWidth(int AColumn) const;

    GridTableModel *FModel = nullptr;
    TMvGridHeader *FHeader = nullptr;
    GridColors FColors;
    bool FQuiet = false;
    int FWheelRemainder = 0;
    // The current cell, also while another widget has the focus (invalid: no rows), and the
    // column it was last on (kept while a grid has no rows).
    QPersistentModelIndex FCurrent;
    int FLastCol = 0;
};
