#pragma once
// The string grid of the window layer: a table of text cells, each with one object
// pointer, with fixed (header) rows and columns at the top and left, sizable columns,
// rows and columns hidden by a negative size, a current cell and a selection rectangle,
// keyboard, mouse and wheel navigation, scroll bars and a one-line in-place editor.
//
// It paints the cells itself, row by row, so descendants can take over the drawing of a
// cell (DrawCell) and paint across grid lines (merged header cells). Scrolling is by whole
// rows and columns: TopRow and LeftCol are the first scrolled row and column shown below
// and right of the fixed ones.
//
// Geometry: every cell is followed by the line to its right and the line below it, each
// GridLineWidth wide when lines in that direction are on (fixed or not), else 0. A column
// of negative width (a row of negative height) takes no space at all, line included.

#include "MvClasses.h"
#include "MvControlEvents.h"
#include "StringGridAlignment.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFlags>
#include <QFont>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QPainter;
class TStringGrid;

enum TGridOption : unsigned {
    goFixedVertLine = 1u << 0,
    goFixedHorzLine = 1u << 1,
    goVertLine = 1u << 2,
    goHorzLine = 1u << 3,
    goRangeSelect = 1u << 4,
    goDrawFocusSelected = 1u << 5,
    goColSizing = 1u << 6,
    goEditing = 1u << 7,
    goRowSelect = 1u << 8,
    goAlwaysShowEditor = 1u << 9,
    goThumbTracking = 1u << 10,
};
Q_DECLARE_FLAGS(TGridOptions, TGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridOptions)

enum TGridDrawStateFlag : unsigned { gdSelected = 1u << 0, gdFocused = 1u << 1, gdFixed = 1u << 2 };
Q_DECLARE_FLAGS(TGridDrawState, TGridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TGridDrawState)

// A rectangle of cells; all four bounds are column or row indices and inclusive.
struct TGridRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Contains(int ACol, int ARow) const { return ACol >= Left && ACol <= Right && ARow >= Top && ARow <= Bottom; }
    friend bool operator==(const TGridRect &, const TGridRect &) = default;
};

// A font with its colour, as cells are styled with both together.
class TGridFont : public QFont {
public:
    TGridFont() = default;
    TGridFont(const QFont &AFont, const QColor &AColor) : QFont(AFont), Color(AColor) {}
    QColor Color{Qt::black};
};

using TDrawCellEvent = std::function<void(TObject *Sender, QPainter &ACanvas, int ACol, int ARow,
                                          const QRect &ARect, TGridDrawState AState)>;
using TSelectCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, bool &ACanSelect)>;

// The one-line editor the grid shows over the current cell. Esc puts the text back and
// closes it, Enter closes it, the vertical movement keys go on to the grid.
class TInplaceEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TInplaceEdit(TStringGrid *AGrid);
    TStringGrid *Grid() const { return FGrid; }
    // Moves and sizes the editor over a cell, then BoundsChanged.
    void SetBounds(const QRect &ARect);

protected:
    // Runs after every SetBounds; descendants restyle the editor for the new cell here.
    virtual void BoundsChanged() {}
    void keyPressEvent(QKeyEvent *AEvent) override;

private:
    TStringGrid *FGrid;
};

class TStringGrid : public QAbstractScrollArea, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TStringGrid)
    explicit TStringGrid(QWidget *AParent = nullptr);
    ~TStringGrid() override;

    // --- size ---------------------------------------------------------------------------
    int ColCount() const { return FColCount; }
    // At least 1; fixed columns are reduced to leave one scrolled column.
    void SetColCount(int AValue);
    int RowCount() const { return FRowCount; }
    void SetRowCount(int AValue);
    int FixedCols() const { return FFixedCols; }
    void SetFixedCols(int AValue);
    int FixedRows() const { return FFixedRows; }
    void SetFixedRows(int AValue);
    int DefaultColWidth() const { return FDefaultColWidth; }
    // Gives every column the new default width.
    void SetDefaultColWidth(int AValue);
    int DefaultRowHeight() const { return FDefaultRowHeight; }
    // Gives every row the new default height.
    void SetDefaultRowHeight(int AValue);
    int ColWidths(int ACol) const;
    void SetColWidths(int ACol, int AWidth);
    int RowHeights(int ARow) const;
    void SetRowHeights(int ARow, int AHeight);
    int GridLineWidth() const { return FGridLineWidth; }
    void SetGridLineWidth(int AValue);
    // Width of the line right of every column and below every row (0 when not drawn).
    int ColLineWidth() const;
    int RowLineWidth() const;

    // --- cells ------------------------------------------------------------------------
    QString Cells(int ACol, int ARow) const;
    void SetCells(int ACol, int ARow, const QString &AText);
    // The grid never owns these objects; only TMvStringGrid::ClearData frees them, for a
    // caller that gave them to the cells.
    TObject *Objects(int ACol, int ARow) const;
    void SetObjects(int ACol, int ARow, TObject *AObject);
    // Bulk cell writes: between these (nestable) a cell write repaints nothing; the last
    // end repaints the grid once if any cell was written.
    void BeginCellsUpdate();
    void EndCellsUpdate();

    // --- current cell, selection, scrolling --------------------------------------------
    int Col() const { return FCurrent.x(); }
    void SetCol(int AValue);
    int Row() const { return FCurrent.y(); }
    void SetRow(int AValue);
    // Makes (ACol, ARow) current if SelectCell allows it and scrolls it into view;
    // AMoveAnchor false extends a range selection instead of starting a new one.
    void FocusCell(int ACol, int ARow, bool AMoveAnchor);
    TGridRect Selection() const;
    void SetSelection(const TGridRect &ARect);
    int TopRow() const { return FTopLeft.y(); }
    void SetTopRow(int AValue);
    int LeftCol() const { return FTopLeft.x(); }
    void SetLeftCol(int AValue);
    // Scrolled rows (columns) from TopRow (LeftCol) that fit the view whole.
    int VisibleRowCount() const;
    int VisibleColCount() const;
    int LastFullVisibleRow() const { return TopRow() + VisibleRowCount() - 1; }
    int LastFullVisibleCol() const { return LeftCol() + VisibleColCount() - 1; }

    // Every scrolled row selected (Ctrl+A), the current cell staying where it is; moving
    // the current cell or changing the selection ends it.
    void SelectAllRows();
    bool AllRowsSelected() const { return FAllRowsSelected; }

    // --- text of the rows (copying, export) ------------------------------------------
    // One heading per shown column: the texts of the fixed rows, one space apart; a cell
    // of an upper fixed row left empty under a heading merged across columns takes that
    // heading. Hidden columns (negative width) are left out.
    QStringList HeaderTexts() const;
    // The texts of the shown columns of the scrolled rows AFirst..ALast that are shown
    // (not of negative height) and not wholly empty.
    QList<QStringList> RowTexts(int AFirst, int ALast) const;
    // The rows of the selection (the current row when only it is selected) as
    // tab-separated lines headed by the column headings, each line ended by a line break.
    QString SelectedRowsText() const;
    // Puts SelectedRowsText on the clipboard.
    void CopyToClipboard() const;

    // "Kopiuj" (Ctrl+C) and "Zaznacz wszystko" (Ctrl+A), in the grid's own actions() so its
    // pop-up menu offers them; their keys work while the grid (or its editor) has the focus.
    QAction *ACopy = nullptr;
    QAction *ASelectAll = nullptr;

    // --- appearance -------------------------------------------------------------------
    TGridOptions Options() const { return FOptions; }
    void SetOptions(TGridOptions AValue);
    QColor Color() const { return FColor; }
    void SetColor(const QColor &AValue);
    QColor FixedColor() const { return FFixedColor; }
    void SetFixedColor(const QColor &AValue);
    QColor LineColor() const { return FLineColor; }
    void SetLineColor(const QColor &AValue);
    QColor FixedLineColor() const { return FFixedLineColor; }
    void SetFixedLineColor(const QColor &AValue);
    // The widget font with the text colour.
    TGridFont GridFont() const { return TGridFont(font(), FFontColor); }
    void SetGridFont(const TGridFont &AFont);
    QColor FontColor() const { return FFontColor; }
    void SetFontColor(const QColor &AValue);
    // The grid fills cells, draws their text, header edges and the focus rectangle itself;
    // off, only DrawCell and OnDrawCell paint a cell.
    bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool AValue);

    // --- geometry ---------------------------------------------------------------------
    // A cell's rectangle on the viewport without its lines; empty when it is not shown.
    QRect CellRect(int ACol, int ARow) const;
    // The cell under a viewport point, (-1, -1) outside every cell.
    QPoint MouseCoord(int X, int Y) const;
    // The grid or its in-place editor has the keyboard focus.
    bool Focused() const;
    // A column border is being dragged.
    bool IsColSizing() const { return FSizingCol >= 0; }

    // --- editor -----------------------------------------------------------------------
    TInplaceEdit *InplaceEditor() const { return FEditor; }
    bool EditorMode() const;
    void SetEditorMode(bool AValue);
    void ShowEditor();
    void HideEditor();

    // --- repainting -------------------------------------------------------------------
    // Repaints the whole grid (on the next paint).
    virtual void Invalidate();
    void InvalidateCell(int ACol, int ARow);
    void InvalidateRow(int ARow);
    void InvalidateCol(int ACol);
    // Repaints the whole grid now.
    virtual void Repaint();

    // --- events -----------------------------------------------------------------------
    TDrawCellEvent OnDrawCell;
    TSelectCellEvent OnSelectCell;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnTopLeftChanged;
    TNotifyEvent OnResize;

protected:
    // Paints one cell. Here: with DefaultDrawing its text 2 pixels in from the left and top,
    // then OnDrawCell.
    virtual void DrawCell(QPainter &ACanvas, int ACol, int ARow, const QRect &ARect, TGridDrawState AState);
    // Whether (ACol, ARow) may become current; here OnSelectCell decides (yes by default).
    virtual bool SelectCell(int ACol, int ARow);
    virtual TInplaceEdit *CreateEditor();
    // Paints the grid lines, then every cell that meets ADirty.
    virtual void Paint(QPainter &ACanvas, const QRect &ADirty);
    // Keys and mouse as the grid handles them; the On... events run inside.
    virtual void KeyDown(int &AKey, Qt::KeyboardModifiers AShift);
    virtual void KeyUp(int &AKey, Qt::KeyboardModifiers AShift);
    virtual void KeyPress(QChar &AKey);
    // ADouble: the second press of a double click (runs OnDblClick, selects nothing).
    virtual void MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y, bool ADouble);
    virtual void MouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y);
    // One wheel notch: move the current row; true when handled.
    virtual bool DoMouseWheelDown(Qt::KeyboardModifiers AShift, const QPoint &APos);
    virtual bool DoMouseWheelUp(Qt::KeyboardModifiers AShift, const QPoint &APos);
    virtual void ColWidthsChanged() {}
    virtual void RowHeightsChanged() {}
    virtual void Resize();
    virtual void FontChanged() {}
    virtual void TopLeftChanged();
    // Every repaint request of the grid goes through here.
    virtual void InvalidateRect(const QRect &ARect);
    // Paints a cell the way the grid paints it with DefaultDrawing on (fill, text, header
    // edges); descendants that turn DefaultDrawing off use it for a plain cell.
    void DefaultDrawCellText(QPainter &ACanvas, int ACol, int ARow, const QRect &ARect);
    void InvalidateGridRect(const TGridRect &ARect);
    bool IsFixedCell(int ACol, int ARow) const { return ACol < FFixedCols || ARow < FFixedRows; }
    // Rows and columns on screen, in painting order, with their positions.
    struct TSpan {
        int Index;
        int Pos;
        int Size;
    };
    std::vector<TSpan> VisibleCols() const;
    std::vector<TSpan> VisibleRows() const;

    void paintEvent(QPaintEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void mousePressEvent(QMouseEvent *AEvent) override;
    void mouseMoveEvent(QMouseEvent *AEvent) override;
    void mouseReleaseEvent(QMouseEvent *AEvent) override;
    void mouseDoubleClickEvent(QMouseEvent *AEvent) override;
    void wheelEvent(QWheelEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void changeEvent(QEvent *AEvent) override;
    void scrollContentsBy(int ADx, int ADy) override;

private:
    friend class TInplaceEdit;
    struct TCell {
        QString Text;
        TObject *Object = nullptr;
    };
    void CheckCell(int ACol, int ARow) const;
    TCell &CellAt(int ACol, int ARow) { return FCells[static_cast<size_t>(ARow) * FColCount + ACol]; }
    const TCell &CellAt(int ACol, int ARow) const { return FCells[static_cast<size_t>(ARow) * FColCount + ACol]; }
    void MoveCurrent(int ACol, int ARow, bool AMoveAnchor, bool AShow);
    void ClampCurrent();
    void EndAllRowsSelected();
    void ScrollIntoView(int ACol, int ARow);
    void SetTopLeft(int ALeftCol, int ATopRow);
    int MaxTopRow() const;
    int MaxLeftCol() const;
    int NextVisibleRow(int AFrom, int AStep) const;
    void UpdateScrollBars();
    void ScheduleScrollBarsUpdate();
    void SizesChanged();
    bool CanRepaint() const;
    void UpdateEditor();
    void EditorTextEdited(const QString &AText);
    void EditorKey(QKeyEvent *AEvent);
    int ColSizingBorderAt(int X, int Y) const;
    int FixedRowsHeight() const;
    int FixedColsWidth() const;

    int FColCount = 5;
    int FRowCount = 5;
    int FFixedCols = 1;
    int FFixedRows = 1;
    int FDefaultColWidth = 64;
    int FDefaultRowHeight = 24;
    int FGridLineWidth = 1;
    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    std::vector<TCell> FCells;
    int FCellsUpdating = 0;
    bool FCellsChanged = false;

    QPoint FCurrent;
    QPoint FAnchor;
    QPoint FTopLeft;
    TGridOptions FOptions;
    QColor FColor;
    QColor FFixedColor;
    QColor FLineColor{192, 192, 192};
    QColor FFixedLineColor{128, 128, 128};
    QColor FFontColor;
    bool FDefaultDrawing = true;

    int FSizingCol = -1;
    int FSizingOrigin = 0;
    bool FSelecting = false;
    int FWheelRemainder = 0;
    bool FSyncingScrollBars = false;
    bool FScrollBarsPending = false;
    // Columns and rows screen readers were last told of.
    QSize FAccessibleSize;

    TInplaceEdit *FEditor = nullptr;
    QString FEditorOriginal;
    bool FAllRowsSelected = false;
};
