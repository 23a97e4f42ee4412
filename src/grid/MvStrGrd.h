#pragma once
// The grid control every list of the program is shown in: the string grid with a styling
// hook asked before each cell is drawn, its own cell drawing (alignment, vertical layout,
// word wrap, end ellipsis, raised header cells, the focus rectangle), merged cell groups
// painted as one cell (two-row table headers), a notification whenever the current cell
// moves, addressing of data rows below the header, Left/Right/Home/End that skip hidden
// columns, and an update lock for bulk changes.
//
// Also the row colour sets the grid frames pick per record (TRowColor, TRowColorList), and
// ShiftColor, from which every derived shade comes.

#include "MvClasses.h"
#include "StringGrid.h"

#include <QColor>
#include <functional>
#include <memory>
#include <vector>

// Brightens a dark colour or darkens a light one by APercent percent of the full channel
// range (a negative APercent does the opposite). White by 3 gives (247, 247, 247).
QColor ShiftColor(const QColor &AColor, int APercent);

// One colour set of a grid row: normal, selected (current row and column) and highlighted
// (current cell) states; odd rows take the colour itself, even rows a shade shifted by
// Factor percent.
class TRowColor : public TObject {
public:
    MV_CLASS_NAME(TRowColor)
    TRowColor(const QColor &AColor, const QColor &AColorSel, const QColor &AColorHigh, const QColor &AColorFont,
              const QColor &AColorFontSel, const QColor &AColorFontHigh, int AFactor);

    // Writing sets the odd-row colour and derives the even-row shade.
    QColor Color() const { return FColorOdd; }
    void SetColor(const QColor &AValue);
    QColor ColorSel() const { return FColorSelOdd; }
    void SetColorSel(const QColor &AValue);
    QColor ColorHigh() const { return FColorHigh; }
    void SetColorHigh(const QColor &AValue) { FColorHigh = AValue; }
    QColor ColorFont() const { return FColorFont; }
    void SetColorFont(const QColor &AValue) { FColorFont = AValue; }
    QColor ColorFontSel() const { return FColorFontSel; }
    void SetColorFontSel(const QColor &AValue) { FColorFontSel = AValue; }
    QColor ColorFontHigh() const { return FColorFontHigh; }
    void SetColorFontHigh(const QColor &AValue) { FColorFontHigh = AValue; }
    QColor ColorOdd() const { return FColorOdd; }
    QColor ColorEven() const { return FColorEven; }
    QColor ColorSelOdd() const { return FColorSelOdd; }
    QColor ColorSelEven() const { return FColorSelEven; }
    int Factor() const { return FFactor; }

private:
    QColor FColorEven;
    QColor FColorFont;
    QColor FColorFontHigh;
    QColor FColorFontSel;
    QColor FColorHigh;
    QColor FColorOdd;
    QColor FColorSelEven;
    QColor FColorSelOdd;
    int FFactor = 0;
};

// The colour sets of a grid, indexed by the records' select type; owns its sets.
class TRowColorList : public TMvList {
public:
    MV_CLASS_NAME(TRowColorList)
    TRowColor *Items(int AIndex) const { return static_cast<TRowColor *>(TMvList::Items(AIndex)); }
};

// The in-place editor of TMvStringGrid: tells the grid when it has been moved over a cell,
// so the grid can give it the cell's font and colour.
class TMvInplaceEdit : public TInplaceEdit, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TMvInplaceEdit)
    using TInplaceEdit::TInplaceEdit;
    TNotifyEvent OnBoundsChanged;

protected:
    void BoundsChanged() override;
};

using TBeforeDrawCellEvent = std::function<void(TObject *Sender, int ACol, int ARow, TGridFont &AFont, QColor &AColor,
                                                TAlignment &AAlignment, TTextLayout &ALayout)>;
using TSelectedCellEvent = std::function<void(TObject *Sender, int ACol, int ARow)>;

class TMvStringGrid : public TStringGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TMvStringGrid)
    explicit TMvStringGrid(QWidget *AParent = nullptr);
    ~TMvStringGrid() override;

    // --- styling ----------------------------------------------------------------------
    // Alignment and layout every cell starts with before OnBeforeDrawCell.
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment AValue) { FAlignment = AValue; }
    TTextLayout Layout() const { return FLayout; }
    void SetLayout(TTextLayout AValue) { FLayout = AValue; }
    // Alignment and layout of the cell being drawn, as OnBeforeDrawCell left them.
    TAlignment CurrentAlignment() const { return FCurrentAlignment; }
    TTextLayout CurrentLayout() const { return FCurrentLayout; }
    // The default row height follows the font.
    bool AutoRowHeight() const { return FAutoRowHeight; }
    void SetAutoRowHeight(bool AValue);
    // Off: cells are painted by OnDrawCell only, on a canvas with the styled font and brush.
    bool DefaultDraw() const { return FDefaultDraw; }
    void SetDefaultDraw(bool AValue);
    bool EndEllipsis() const { return FEndEllipsis; }
    void SetEndEllipsis(bool AValue);
    // Word-wrapped cell text; the caller repaints.
    bool MultiLineCells() const { return FMultiLineCells; }
    void SetMultiLineCells(bool AValue) { FMultiLineCells = AValue; }

    // Asked before every cell is drawn (and for the editor and row heights) with the cell,
    // or the top-left cell of its group; it may change the font, colour, alignment, layout.
    TBeforeDrawCellEvent OnBeforeDrawCell;
    TNotifyEvent OnColumnSized;
    TNotifyEvent OnRowSized;
    // The current cell moved (keyboard, mouse, wheel, DataRow/DataCol), or a mouse button
    // was released without changing the selection.
    TSelectedCellEvent OnSelectedCell;

    // --- update lock ------------------------------------------------------------------
    // While held, cell writes, invalidation and painting do nothing; the last unlock
    // repaints once if anything was held back.
    TMvLockCounter &Update() { return *FUpdate; }
    void BeginUpdate();
    void EndUpdate();

    // --- selection and data addressing -------------------------------------------------
    bool CellInSelection(int ACol, int ARow) const { return ColInSelection(ACol) && RowInSelection(ARow); }
    bool ColInSelection(int ACol) const;
    bool RowInSelection(int ARow) const;
    // Current column (row) counted from the first non-fixed one; writing a new value moves
    // the current cell and reports it once.
    int DataCol() const { return Col() - FixedCols(); }
    void SetDataCol(int AValue);
    int DataRow() const { return Row() - FixedRows(); }
    void SetDataRow(int AValue);
    // Rows below the fixed ones; at least 1 (a grid with nothing to show keeps one empty row).
    int DataRowCount() const { return RowCount() - FixedRows(); }
    void SetDataRowCount(int AValue);
    bool GetColumnVisible(int ACol) const { return ColWidths(ACol) >= 0; }
    bool GetRowVisible(int ARow) const { return RowHeights(ARow) >= 0; }

    // --- merged cell groups -----------------------------------------------------------
    // A group is drawn as one cell with the text, styling and (for header cells) frame of
    // its top-left cell, over its inner grid lines. Groups may overlap: the first added wins.
    int CellsGroupAdd(int ALeft, int ATop, int ARight, int ABottom);
    void CellsGroupDelete(int AIndex);
    void CellsGroupClear();
    int CellsGroupCount() const { return static_cast<int>(FCellsGroups.size()); }
    TGridRect CellsGroups(int AIndex) const { return FCellsGroups.at(static_cast<size_t>(AIndex)); }
    int CellsGroupIndexOf(int ACol, int ARow) const;
    // Size in pixels of the group holding the cell (of the cell itself outside groups).
    int CellsGroupWidth(int ACol, int ARow) const;
    int CellsGroupHeight(int ACol, int ARow) const;
    // Offset of the cell inside its group; 0, 0 outside groups.
    void CellsGroupDrawRect(int ACol, int ARow, int &ALeftMargin, int &ATopMargin) const;
    // Whether the cell is the one a whole-group painter would draw the group from: the
    // top-left shown cell of the group.
    bool CellsGroupCanDraw(int ACol, int ARow) const;
    void InvalidateCellsGroup(int ACol, int ARow, bool ASingleCell);

    // --- the rest ---------------------------------------------------------------------
    // Empties every cell and frees every cell object: the one place a grid takes its cell
    // objects as its own. Frames that attach records they do not own (all of the program's
    // grid frames) clear rows with ClearRow instead, which frees nothing.
    void ClearData();
    // Height of ARow from the wrapped text of (ACol, ARow) plus the margins.
    void ComputeRowHeight(int ACol, int ARow, int ATopMargin, int ABottomMargin);
    // The default row height := the font's text height + 3.
    void UpdateDefaultRowHeight();
    void Invalidate() override;
    void Repaint() override;
    TMvInplaceEdit *InplaceEditor() const { return static_cast<TMvInplaceEdit *>(TStringGrid::InplaceEditor()); }

    // Draws AText in ARect with the canvas's font, pen and brush: filled background, the
    // alignment and layout, word wrap and end ellipsis; 2 pixels kept free at the sides.
    static void DrawCellText(QPainter &ACanvas, const QString &AText, const QRect &ARect, TAlignment AAlignment,
                             TTextLayout ALayout, bool AMultiLine, bool AEndEllipsis);
    // The raised frame of a header cell.
    void DrawFixedCellFrame(QPainter &ACanvas, const QRect &ARect) const;

protected:
    void DrawCell(QPainter &ACanvas, int ACol, int ARow, const QRect &ARect, TGridDrawState AState) override;
    bool SelectCell(int ACol, int ARow) override;
    TInplaceEdit *CreateEditor() override;
    void Paint(QPainter &ACanvas, const QRect &ADirty) override;
    void InvalidateRect(const QRect &ARect) override;
    void Resize() override;
    void FontChanged() override;
    void ColWidthsChanged() override;
    void RowHeightsChanged() override;
    void KeyDown(int &AKey, Qt::KeyboardModifiers AShift) override;
    void KeyUp(int &AKey, Qt::KeyboardModifiers AShift) override;
    void MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y, bool ADouble) override;
    void MouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int X, int Y) override;
    void MouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y) override;
    bool DoMouseWheelDown(Qt::KeyboardModifiers AShift, const QPoint &APos) override;
    bool DoMouseWheelUp(Qt::KeyboardModifiers AShift, const QPoint &APos) override;

    void DoSelectedCell();
    void CheckSelectedCellChanged(int ACol, int ARow);
    bool Locked() const { return FUpdate && FUpdate->Disabled(); }

private:
    // Runs AHandling and reports the current cell if it moved, also when AHandling fails.
    template <typename F> auto ReportingMoves(F &&AHandling);
    void EditorBoundsChanged();
    // Walks columns from AStart in steps of AStep to the next shown one; AStart when none.
    int SearchVisibleCol(int AStart, int AStep) const;

    TAlignment FAlignment = TAlignment::taLeftJustify;
    bool FAutoRowHeight = false;
    std::vector<TGridRect> FCellsGroups;
    TAlignment FCurrentAlignment = TAlignment::taLeftJustify;
    TTextLayout FCurrentLayout = TTextLayout::tlCenter;
    bool FDefaultDraw = true;
    bool FEndEllipsis = false;
    TTextLayout FLayout = TTextLayout::tlCenter;
    bool FMultiLineCells = false;
    std::unique_ptr<TMvLockCounter> FUpdate;
    bool FHeldBack = false;
};
