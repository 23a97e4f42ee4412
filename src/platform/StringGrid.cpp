/*
 * Implements a scrolling grid of text cells drawn on a scroll area's viewport, with leading fixed
 * header rows and columns that never scroll, and an in-place line edit for the current cell. Cells
 * are kept in one row-major vector. Column widths and row heights are kept in two vectors, where a
 * negative size hides that column or row. Scrolling works in whole rows and columns: FTopLeft
 * holds the first scrolled column and row, the scroll bars mirror it offset by the fixed counts,
 * and every geometry query (spans, cell rectangles, hit tests, repaint areas) is computed from it
 * and the size vectors. Keyboard, mouse and wheel input all end in MoveCurrent, which moves
 * current cell and anchor, repaints old and new selection, scrolls the cell into view and keeps
 * editor and screen reader notices in step, while size changes go through SizesChanged, which
 * re-clamps the view and defers the scroll bar update to the event loop.
 */
#include "StringGrid.h"

#include "StringGridAccessible.h"
#include "StringGridDraw.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

namespace {
constexpr int SizingGrip = 3;   // pixels either side of a column border that start sizing
constexpr int WheelNotch = 120; // one step of an ordinary mouse wheel
} // namespace

// --- TInplaceEdit ------------------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TStringGrid *AGrid) : QLineEdit(AGrid->viewport()), FGrid(AGrid)
{
    // Parented to the grid's viewport, so its geometry uses the same coordinates as CellRect and
    // it is clipped to the viewport; it stays hidden until ShowEditor.
    setFrame(false);
    hide();
}

void TInplaceEdit::SetBounds(const QRect &ARect)
{
    setGeometry(ARect);
    BoundsChanged();
}

void TInplaceEdit::keyPressEvent(QKeyEvent *AEvent)
{
    // Keys that end or cancel editing or move between rows go to the grid's EditorKey. Left,
    // Right, Home, End and typing stay with the line edit, so they move the text cursor and edit
    // the text instead of moving the current cell.
    switch (AEvent->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        FGrid->EditorKey(AEvent);
        return;
    default:
        QLineEdit::keyPressEvent(AEvent);
    }
}

// --- TStringGrid: construction and size -------------------------------------------------

TStringGrid::TStringGrid(QWidget *AParent) : QAbstractScrollArea(AParent)
{
    InstallStringGridAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // The grid paints every pixel of the viewport; while painting is suspended the picture
    // on screen stays as it was instead of being erased.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // Mouse moves arrive with no button pressed as well, which MouseMove needs to switch to the
    // sizing cursor over a header column border.
    viewport()->setMouseTracking(true);

    // Default colours come from the palette: Base for cells, Button for fixed cells, Text for the
    // text. Highlight colours are read from the palette again at each paint.
    const QPalette pal = palette();
    FColor = pal.color(QPalette::Base);
    FFixedColor = pal.color(QPalette::Button);
    FFontColor = pal.color(QPalette::Text);
    FOptions = goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goRangeSelect;
    // Cells are stored row by row, FColCount to a row, so cell (c, r) sits at r * FColCount + c.
    FColWidths.assign(static_cast<size_t>(FColCount), FDefaultColWidth);
    FRowHeights.assign(static_cast<size_t>(FRowCount), FDefaultRowHeight);
    FCells.resize(static_cast<size_t>(FColCount) * FRowCount);
    // Current cell, anchor and first scrolled cell all start at the first non-fixed cell.
    FCurrent = FAnchor = FTopLeft = QPoint(FFixedCols, FFixedRows);
    // With tracking off, the grid scrolls when a scroll bar thumb is released rather than while it
    // is dragged; SetOptions turns tracking on for goThumbTracking.
    verticalScrollBar()->setTracking(false);
    horizontalScrollBar()->setTracking(false);
    UpdateScrollBars();

    ACopy = new QAction(QStringLiteral("Kopiuj"), this);
    ACopy->setObjectName(QStringLiteral("ACopy"));
    ACopy->setShortcut(QKeySequence::Copy);
    // WidgetWithChildrenShortcut keeps the shortcut active while the grid or any widget inside it,
    // such as the in-place editor, has focus, and not elsewhere in the window.
    ACopy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ACopy, &QAction::triggered, this, [this] { CopyToClipboard(); });
    ASelectAll = new QAction(QStringLiteral("Zaznacz wszystko"), this);
    ASelectAll->setObjectName(QStringLiteral("ASelectAll"));
    ASelectAll->setShortcut(QKeySequence::SelectAll);
    ASelectAll->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ASelectAll, &QAction::triggered, this, [this] { SelectAllRows(); });
    addAction(ACopy);
    addAction(ASelectAll);
    // The context menu lists the widget's actions, so a right click offers copy and select all.
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

TStringGrid::~TStringGrid() = default;

// Keeps at least one column. Cells of the surviving columns keep their text and object, cells of
// dropped columns are discarded, and new columns start empty with the default width.
void TStringGrid::SetColCount(int AValue)
{
    AValue = std::max(1, AValue);
    if (AValue == FColCount)
        return;
    // Cells are stored row by row, so a new column count changes every row's offset and the kept
    // cells must be copied into a fresh vector. Going from 3 to 2 columns, cell (1, 1) moves from
    // index 1*3+1 = 4 to 1*2+1 = 3. CellAt still reads with the old FColCount here, which is why
    // FColCount is updated only after the swap.
    std::vector<TCell> cells(static_cast<size_t>(AValue) * FRowCount);
    const int keep = std::min(AValue, FColCount);
    for (int r = 0; r < FRowCount; ++r)
        for (int c = 0; c < keep; ++c)
            cells[static_cast<size_t>(r) * AValue + c] = std::move(CellAt(c, r));
    FCells.swap(cells);
    FColWidths.resize(static_cast<size_t>(AValue), FDefaultColWidth);
    FColCount = AValue;
    // At least one column must stay scrollable, so the fixed count drops to one below the new
    // count.
    if (FFixedCols >= FColCount)
        FFixedCols = FColCount - 1;
    // Current cell, anchor and view may now lie outside the grid; they are pulled back before the
    // sizes are recomputed.
    ClampCurrent();
    SizesChanged();
}

void TStringGrid::SetRowCount(int AValue)
{
    AValue = std::max(1, AValue);
    if (AValue == FRowCount)
        return;
    // Rows follow one another in storage, so growing or shrinking at the end keeps every remaining
    // cell in place and a plain resize is enough.
    FCells.resize(static_cast<size_t>(FColCount) * AValue);
    FRowHeights.resize(static_cast<size_t>(AValue), FDefaultRowHeight);
    FRowCount = AValue;
    if (FFixedRows >= FRowCount)
        FFixedRows = FRowCount - 1;
    ClampCurrent();
    SizesChanged();
}

void TStringGrid::SetFixedCols(int AValue)
{
    // Clamping to the count minus one leaves at least one non-fixed column for the current cell.
    AValue = std::clamp(AValue, 0, FColCount - 1);
    if (AValue == FFixedCols)
        return;
    FFixedCols = AValue;
    ClampCurrent();
    SizesChanged();
}

void TStringGrid::SetFixedRows(int AValue)
{
    AValue = std::clamp(AValue, 0, FRowCount - 1);
    if (AValue == FFixedRows)
        return;
    FFixedRows = AValue;
    ClampCurrent();
    SizesChanged();
}

void TStringGrid::SetDefaultColWidth(int AValue)
{
    FDefaultColWidth = AValue;
    // Every width is overwritten, hidden (negative) ones included, so a non-negative default shows
    // all hidden columns again.
    std::fill(FColWidths.begin(), FColWidths.end(), AValue);
    SizesChanged();
    ColWidthsChanged();
}

void TStringGrid::SetDefaultRowHeight(int AValue)
{
    FDefaultRowHeight = AValue;
    std::fill(FRowHeights.begin(), FRowHeights.end(), AValue);
    SizesChanged();
    RowHeightsChanged();
}

int TStringGrid::ColWidths(int ACol) const
{
    // Any row index serves for the column check, because row 0 always exists: the row count is at
    // least one.
    CheckCell(ACol, 0);
    return FColWidths[static_cast<size_t>(ACol)];
}

void TStringGrid::SetColWidths(int ACol, int AWidth)
{
    CheckCell(ACol, 0);
    int &width = FColWidths[static_cast<size_t>(ACol)];
    if (width == AWidth)
        return;
    width = AWidth;
    SizesChanged();
    ColWidthsChanged();
}

int TStringGrid::RowHeights(int ARow) const
{
    CheckCell(0, ARow);
    return FRowHeights[static_cast<size_t>(ARow)];
}

void TStringGrid::SetRowHeights(int ARow, int AHeight)
{
    CheckCell(0, ARow);
    int &height = FRowHeights[static_cast<size_t>(ARow)];
    if (height == AHeight)
        return;
    height = AHeight;
    SizesChanged();
    RowHeightsChanged();
}

void TStringGrid::SetGridLineWidth(int AValue)
{
    // Negative widths become 0. The width counts in the layout only while lines of that direction
    // are switched on; see ColLineWidth and RowLineWidth.
    AValue = std::max(0, AValue);
    if (AValue == FGridLineWidth)
        return;
    FGridLineWidth = AValue;
    SizesChanged();
}

int TStringGrid::ColLineWidth() const
{
    // One width serves fixed and normal lines alike. As soon as either kind of vertical line is
    // on, every column is followed by FGridLineWidth pixels, so header and body columns line up
    // even when only one kind is drawn.
    return (FOptions & (goFixedVertLine | goVertLine)) ? FGridLineWidth : 0;
}

int TStringGrid::RowLineWidth() const
{
    return (FOptions & (goFixedHorzLine | goHorzLine)) ? FGridLineWidth : 0;
}

void TStringGrid::CheckCell(int ACol, int ARow) const
{
    // Fixed cells pass this check; callers that must not reach a header test IsFixedCell
    // themselves.
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount)
        throw ERangeError(QStringLiteral("Indeks komórki siatki poza zakresem: %d, %d"), {ACol, ARow});
}

// --- cells -------------------------------------------------------------------------------

QString TStringGrid::Cells(int ACol, int ARow) const
{
    CheckCell(ACol, ARow);
    return CellAt(ACol, ARow).Text;
}

void TStringGrid::SetCells(int ACol, int ARow, const QString &AText)
{
    CheckCell(ACol, ARow);
    QString &text = CellAt(ACol, ARow).Text;
    // Because null-ness is compared as well, replacing a null string with an empty one counts as a
    // change and is stored.
    if (text == AText && text.isNull() == AText.isNull())
        return;
    text = AText;
    // Inside a BeginCellsUpdate/EndCellsUpdate bracket only a flag is set, and one full repaint
    // follows at the end instead of one per cell.
    if (FCellsUpdating > 0)
        FCellsChanged = true;
    else
        InvalidateCell(ACol, ARow);
}

TObject *TStringGrid::Objects(int ACol, int ARow) const
{
    CheckCell(ACol, ARow);
    return CellAt(ACol, ARow).Object;
}

void TStringGrid::SetObjects(int ACol, int ARow, TObject *AObject)
{
    CheckCell(ACol, ARow);
    // Objects are only stored; setting one does not repaint.
    CellAt(ACol, ARow).Object = AObject;
}

void TStringGrid::BeginCellsUpdate()
{
    // Brackets nest through the counter, and only the outermost Begin clears the change flag.
    if (FCellsUpdating++ == 0)
        FCellsChanged = false;
}

void TStringGrid::EndCellsUpdate()
{
    // An End without a matching Begin is ignored, so the counter never goes negative.
    if (FCellsUpdating <= 0)
        return;
    if (--FCellsUpdating == 0 && FCellsChanged) {
        FCellsChanged = false;
        Invalidate();
    }
}

// --- current cell, selection, scrolling ----------------------------------------------------

void TStringGrid::SetCol(int AValue)
{
    if (AValue != Col())
        FocusCell(AValue, Row(), true);
}

void TStringGrid::SetRow(int AValue)
{
    if (AValue != Row())
        FocusCell(Col(), AValue, true);
}

// With AMoveAnchor true the selection collapses to the new cell. With false the anchor stays,
// which extends a range when goRangeSelect is on.
void TStringGrid::FocusCell(int ACol, int ARow, bool AMoveAnchor)
{
    MoveCurrent(ACol, ARow, AMoveAnchor, true);
}

void TStringGrid::MoveCurrent(int ACol, int ARow, bool AMoveAnchor, bool AShow)
{
    // Any move ends select-all mode first, so Selection below is the anchor-based one.
    EndAllRowsSelected();
    CheckCell(ACol, ARow);
    // Header cells can never be current; asking for one throws rather than being ignored.
    if (IsFixedCell(ACol, ARow))
        throw ERangeError(QStringLiteral("Komórka nagłówka nie może być bieżąca: %d, %d"), {ACol, ARow});
    const bool moves = QPoint(ACol, ARow) != FCurrent;
    // OnSelectCell can veto a move. Staying on the same cell is never put to it, so a call that
    // only moves the anchor still applies.
    if (moves && !SelectCell(ACol, ARow))
        return;
    // The old selection is taken before FCurrent changes, so both the area losing the highlight
    // and the one gaining it are repainted.
    const TGridRect oldSelection = Selection();
    // The editor is hidden before FCurrent changes, so it never stays over the cell just left. Its
    // text already reached that cell while typing.
    if (moves && EditorMode())
        HideEditor();
    FCurrent = QPoint(ACol, ARow);
    if (AMoveAnchor || !(FOptions & goRangeSelect))
        FAnchor = FCurrent;
    InvalidateGridRect(oldSelection);
    InvalidateGridRect(Selection());
    if (AShow)
        ScrollIntoView(ACol, ARow);
    if (moves)
        NotifyStringGridCurrentCell(this);
    // Under goAlwaysShowEditor the editor reopens on the new cell, but only while the grid or its
    // editor has focus.
    if (moves && (FOptions & goEditing) && (FOptions & goAlwaysShowEditor) && Focused())
        ShowEditor();
}

void TStringGrid::EndAllRowsSelected()
{
    if (!FAllRowsSelected)
        return;
    const TGridRect all = Selection();
    FAllRowsSelected = false;
    InvalidateGridRect(all);
}

// Marks every non-fixed cell as selected without moving current cell or anchor. The next move,
// clamp or SetSelection ends it, and the anchor-based selection returns.
void TStringGrid::SelectAllRows()
{
    FAllRowsSelected = true;
    InvalidateGridRect(Selection());
}

void TStringGrid::ClampCurrent()
{
    EndAllRowsSelected();
    // Keeps a point inside the non-fixed area. The fixed counts are always below the counts, so
    // each clamp gets a valid range.
    const auto clampPoint = [this](QPoint &APoint) {
        APoint.setX(std::clamp(APoint.x(), FFixedCols, FColCount - 1));
        APoint.setY(std::clamp(APoint.y(), FFixedRows, FRowCount - 1));
    };
    clampPoint(FCurrent);
    clampPoint(FAnchor);
    QPoint topLeft = FTopLeft;
    clampPoint(topLeft);
    FTopLeft = topLeft;
}

// Normalises anchor and current into a rectangle, whatever direction the range was made in: anchor
// (3, 7) and current (1, 2) give columns 1 to 3 and rows 2 to 7. Whole-row selection widens it to
// every non-fixed column.
TGridRect TStringGrid::Selection() const
{
    if (FAllRowsSelected)
        return {FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1};
    TGridRect r;
    r.Left = std::min(FAnchor.x(), FCurrent.x());
    r.Right = std::max(FAnchor.x(), FCurrent.x());
    r.Top = std::min(FAnchor.y(), FCurrent.y());
    r.Bottom = std::max(FAnchor.y(), FCurrent.y());
    if (FOptions & goRowSelect) {
        r.Left = FFixedCols;
        r.Right = FColCount - 1;
    }
    return r;
}

// The top-left of ARect becomes the anchor and its bottom-right the current cell, then both are
// clamped into the non-fixed area. OnSelectCell is not consulted here.
void TStringGrid::SetSelection(const TGridRect &ARect)
{
    EndAllRowsSelected();
    const TGridRect oldSelection = Selection();
    FAnchor = QPoint(ARect.Left, ARect.Top);
    FCurrent = QPoint(ARect.Right, ARect.Bottom);
    ClampCurrent();
    InvalidateGridRect(oldSelection);
    InvalidateGridRect(Selection());
    ScrollIntoView(FCurrent.x(), FCurrent.y());
}

void TStringGrid::SetTopRow(int AValue)
{
    SetTopLeft(LeftCol(), AValue);
}

void TStringGrid::SetLeftCol(int AValue)
{
    SetTopLeft(AValue, TopRow());
}

// Clamps the requested first scrolled column and row between the first non-fixed one and the
// highest one that still fills the view, so the view never scrolls past the last page. The
// std::max keeps the clamp's upper bound at or above its lower bound.
void TStringGrid::SetTopLeft(int ALeftCol, int ATopRow)
{
    const int left = std::clamp(ALeftCol, FFixedCols, std::max(FFixedCols, MaxLeftCol()));
    const int top = std::clamp(ATopRow, FFixedRows, std::max(FFixedRows, MaxTopRow()));
    if (QPoint(left, top) == FTopLeft)
        return;
    FTopLeft = QPoint(left, top);
    UpdateScrollBars();
    Invalidate();
    TopLeftChanged();
}

// Every change of the scroll position moves the editor along with its cell before OnTopLeftChanged
// runs.
void TStringGrid::TopLeftChanged()
{
    UpdateEditor();
    if (OnTopLeftChanged)
        OnTopLeftChanged(this);
}

// The height of the fixed rows, each counted with the line below it; hidden rows add nothing.
int TStringGrid::FixedRowsHeight() const
{
    int height = 0;
    for (int r = 0; r < FFixedRows; ++r)
        if (FRowHeights[static_cast<size_t>(r)] >= 0)
            height += FRowHeights[static_cast<size_t>(r)] + RowLineWidth();
    return height;
}

int TStringGrid::FixedColsWidth() const
{
    int width = 0;
    for (int c = 0; c < FFixedCols; ++c)
        if (FColWidths[static_cast<size_t>(c)] >= 0)
            width += FColWidths[static_cast<size_t>(c)] + ColLineWidth();
    return width;
}

namespace {
// How many of the sizes from AFrom on (stepping by AStep) fit into AAvailable whole, each with
// its line; negative sizes take no space.
template <typename Sizes>
int CountFitting(const Sizes &ASizes, int AFrom, int ATo, int AStep, int ALine, int AAvailable)
{
    // Walks from AFrom to ATo inclusive, either way, and stops at the first size that would not
    // fit whole, so a partly shown size is not counted. Heights 20, 20, 20 with 1-pixel lines in
    // 45 pixels give extents 21 and 42, which fit, and 63, which does not, so the result is 2.
    int used = 0;
    int count = 0;
    for (int i = AFrom; AStep > 0 ? i <= ATo : i >= ATo; i += AStep) {
        const int size = ASizes[static_cast<size_t>(i)];
        const int extent = size < 0 ? 0 : size + ALine;
        if (used + extent > AAvailable)
            break;
        used += extent;
        ++count;
    }
    return count;
}
} // namespace

int TStringGrid::VisibleRowCount() const
{
    const int available = viewport()->height() - FixedRowsHeight();
    // Counts only whole rows from TopRow down. Hidden rows in between are counted too, since they
    // take no space.
    return CountFitting(FRowHeights, TopRow(), FRowCount - 1, 1, RowLineWidth(), available);
}

int TStringGrid::VisibleColCount() const
{
    const int available = viewport()->width() - FixedColsWidth();
    return CountFitting(FColWidths, LeftCol(), FColCount - 1, 1, ColLineWidth(), available);
}

// Filling upward from the last row, the rows that fit whole give the highest top row. With 10
// rows, 1 fixed, each 20 pixels plus a 1-pixel line, and 100 pixels below the header, 4 rows fit
// (84 pixels; a fifth would need 105), so the top row can reach 10 - 4 = 6. At least one row is
// assumed to fit, so a view smaller than a row still reaches the last one.
int TStringGrid::MaxTopRow() const
{
    const int available = viewport()->height() - FixedRowsHeight();
    const int fitting = CountFitting(FRowHeights, FRowCount - 1, FFixedRows, -1, RowLineWidth(), available);
    return std::max(FFixedRows, FRowCount - std::max(1, fitting));
}

int TStringGrid::MaxLeftCol() const
{
    const int available = viewport()->width() - FixedColsWidth();
    const int fitting = CountFitting(FColWidths, FColCount - 1, FFixedCols, -1, ColLineWidth(), available);
    return std::max(FFixedCols, FColCount - std::max(1, fitting));
}

// Scrolls as little as needed. A cell before the view becomes the first scrolled one, and a cell
// beyond the last whole one becomes the last whole one. A cell already shown whole, or lying in
// the fixed area, leaves that axis as it is.
void TStringGrid::ScrollIntoView(int ACol, int ARow)
{
    int top = TopRow();
    if (ARow >= FFixedRows) {
        if (ARow < top) {
            top = ARow;
        } else if (ARow > LastFullVisibleRow()) {
            // The lowest top row that still shows ARow whole.
            const int available = viewport()->height() - FixedRowsHeight();
            // Filling upward from ARow gives how many rows fit ending at it. With 4 fitting and
            // ARow 8 the top row becomes 8 - 4 + 1 = 5, and rows 5 to 8 show whole.
            const int fitting = CountFitting(FRowHeights, ARow, FFixedRows, -1, RowLineWidth(), available);
            top = ARow - std::max(1, fitting) + 1;
        }
    }
    int left = LeftCol();
    if (ACol >= FFixedCols) {
        if (ACol < left) {
            left = ACol;
        } else if (ACol > LastFullVisibleCol()) {
            const int available = viewport()->width() - FixedColsWidth();
            const int fitting = CountFitting(FColWidths, ACol, FFixedCols, -1, ColLineWidth(), available);
            left = ACol - std::max(1, fitting) + 1;
        }
    }
    SetTopLeft(left, top);
}

// Steps from AFrom, skips hidden rows, and never enters the fixed rows or goes past the last row.
// If no shown row lies that way it returns AFrom, so key and wheel moves stop at the ends.
int TStringGrid::NextVisibleRow(int AFrom, int AStep) const
{
    for (int r = AFrom + AStep; r >= FFixedRows && r < FRowCount; r += AStep)
        if (FRowHeights[static_cast<size_t>(r)] >= 0)
            return r;
    return AFrom;
}

void TStringGrid::UpdateScrollBars()
{
    // The flag stops the value changes made here from coming back through scrollContentsBy as a
    // scroll request. Bar value 0 is the first non-fixed row or column, and a page is the count of
    // whole rows or columns shown.
    FSyncingScrollBars = true;
    QScrollBar *vertical = verticalScrollBar();
    vertical->setRange(0, std::max(0, MaxTopRow() - FFixedRows));
    vertical->setPageStep(std::max(1, VisibleRowCount()));
    vertical->setValue(TopRow() - FFixedRows);
    QScrollBar *horizontal = horizontalScrollBar();
    horizontal->setRange(0, std::max(0, MaxLeftCol() - FFixedCols));
    horizontal->setPageStep(std::max(1, VisibleColCount()));
    horizontal->setValue(LeftCol() - FFixedCols);
    FSyncingScrollBars = false;
}

void TStringGrid::scrollContentsBy(int, int)
{
    // The bars work in whole rows and columns, so the pixel deltas are ignored and the bar values
    // are turned back into a first column and row.
    if (!FSyncingScrollBars)
        SetTopLeft(horizontalScrollBar()->value() + FFixedCols, verticalScrollBar()->value() + FFixedRows);
}

void TStringGrid::ScheduleScrollBarsUpdate()
{
    // A list rebuild grows the grid row by row; a scroll bar range change posts an event and
    // wakes the event loop each time, so the bars catch up once, when control returns there.
    if (FScrollBarsPending)
        return;
    FScrollBarsPending = true;
    // With the grid as context, the queued call is dropped if the grid is destroyed before the
    // event loop runs it.
    QTimer::singleShot(0, this, [this] {
        FScrollBarsPending = false;
        UpdateScrollBars();
        // Screen readers learn of a rebuilt table once, not row by row.
        if (FAccessibleSize != QSize(FColCount, FRowCount)) {
            FAccessibleSize = QSize(FColCount, FRowCount);
            NotifyStringGridReset(this);
        }
    });
}

void TStringGrid::SizesChanged()
{
    // Re-clamp the scroll position to the new extent, then refresh bars, picture and editor.
    const QPoint before = FTopLeft;
    // FTopLeft is clamped directly rather than through SetTopLeft, which would update the scroll
    // bars at once; here they wait for the deferred update.
    FTopLeft.setX(std::clamp(FTopLeft.x(), FFixedCols, std::max(FFixedCols, MaxLeftCol())));
    FTopLeft.setY(std::clamp(FTopLeft.y(), FFixedRows, std::max(FFixedRows, MaxTopRow())));
    ScheduleScrollBarsUpdate();
    Invalidate();
    // A moved view needs TopLeftChanged, which also moves the editor. Otherwise only the editor is
    // refitted, since its cell's size or position may have changed.
    if (FTopLeft != before)
        TopLeftChanged();
    else
        UpdateEditor();
}

// --- appearance ----------------------------------------------------------------------------

void TStringGrid::SetOptions(TGridOptions AValue)
{
    if (AValue == FOptions)
        return;
    FOptions = AValue;
    // Tracking follows goThumbTracking, so the view either follows the dragged thumb or jumps when
    // it is released.
    const bool tracking = FOptions & goThumbTracking;
    verticalScrollBar()->setTracking(tracking);
    horizontalScrollBar()->setTracking(tracking);
    // Without range selection the anchor always sits on the current cell.
    if (!(FOptions & goRangeSelect))
        FAnchor = FCurrent;
    // Turning editing off closes an open editor. The text it already wrote to the cell stays.
    if (!(FOptions & goEditing))
        HideEditor();
    // Line options change the line widths counted in the layout, hence the full size update.
    SizesChanged();
}

void TStringGrid::SetColor(const QColor &AValue)
{
    FColor = AValue;
    Invalidate();
}

void TStringGrid::SetFixedColor(const QColor &AValue)
{
    FFixedColor = AValue;
    Invalidate();
}

void TStringGrid::SetLineColor(const QColor &AValue)
{
    FLineColor = AValue;
    Invalidate();
}

void TStringGrid::SetFixedLineColor(const QColor &AValue)
{
    FFixedLineColor = AValue;
    Invalidate();
}

void TStringGrid::SetGridFont(const TGridFont &AFont)
{
    // The colour is kept in FFontColor for painting. setFont also sends a FontChange, which
    // changeEvent handles.
    FFontColor = AFont.Color;
    setFont(AFont);
    Invalidate();
}

void TStringGrid::SetFontColor(const QColor &AValue)
{
    FFontColor = AValue;
    Invalidate();
}

// With default drawing off, cells get only OnDrawCell: no default text, selection colours, raised
// edges or focus rectangle.
void TStringGrid::SetDefaultDrawing(bool AValue)
{
    if (AValue == FDefaultDrawing)
        return;
    FDefaultDrawing = AValue;
    Invalidate();
}

// --- geometry ------------------------------------------------------------------------------

std::vector<TStringGrid::TSpan> TStringGrid::VisibleCols() const
{
    // Lists the columns that touch the viewport from left to right: the fixed ones first, then the
    // scrolled ones from LeftCol, each with its left pixel and width. Hidden columns are left out
    // and take no space. The last span may run past the right edge; the loop stops once the next
    // one would start at or beyond it.
    std::vector<TSpan> spans;
    const int limit = viewport()->width();
    const int line = ColLineWidth();
    int x = 0;
    const auto add = [&](int c) {
        const int width = FColWidths[static_cast<size_t>(c)];
        if (width < 0)
            return;
        spans.push_back({c, x, width});
        x += width + line;
    };
    for (int c = 0; c < FFixedCols && x < limit; ++c)
        add(c);
    for (int c = LeftCol(); c < FColCount && x < limit; ++c)
        add(c);
    return spans;
}

std::vector<TStringGrid::TSpan> TStringGrid::VisibleRows() const
{
    std::vector<TSpan> spans;
    const int limit = viewport()->height();
    const int line = RowLineWidth();
    int y = 0;
    const auto add = [&](int r) {
        const int height = FRowHeights[static_cast<size_t>(r)];
        if (height < 0)
            return;
        spans.push_back({r, y, height});
        y += height + line;
    };
    for (int r = 0; r < FFixedRows && y < limit; ++r)
        add(r);
    for (int r = TopRow(); r < FRowCount && y < limit; ++r)
        add(r);
    return spans;
}

// Gives the cell's full-size rectangle in viewport pixels. The result is empty when the cell is
// outside the grid, hidden, scrolled off before the first shown row or column, or starts at or
// past the viewport's edge. A cell partly shown at the right or bottom keeps its whole size, which
// can reach beyond the viewport.
QRect TStringGrid::CellRect(int ACol, int ARow) const
{
    if (ACol < 0 || ACol >= FColCount || ARow < 0 || ARow >= FRowCount)
        return {};
    const int width = FColWidths[static_cast<size_t>(ACol)];
    const int height = FRowHeights[static_cast<size_t>(ARow)];
    if (width < 0 || height < 0)
        return {};
    // Position along one axis: the fixed part, then the scrolled part from the first shown.
    const auto position = [](const std::vector<int> &ASizes, int AIndex, int AFixed, int AFirst, int ALine,
                             int ALimit) -> int {
        int pos = 0;
        const auto step = [&](int i) {
            const int size = ASizes[static_cast<size_t>(i)];
            if (size >= 0)
                pos += size + ALine;
        };
        // A fixed cell sits after the fixed cells before it, whatever the scroll position.
        if (AIndex < AFixed) {
            for (int i = 0; i < AIndex; ++i)
                step(i);
            return pos;
        }
        if (AIndex < AFirst)
            return -1;
        for (int i = 0; i < AFixed; ++i)
            step(i);
        // The walk stops once pos reaches the limit. With a fixed column of 30, 1-pixel lines,
        // LeftCol 3 and column 3 being 50 wide, column 4 starts at 31 + 51 = 82.
        for (int i = AFirst; i < AIndex && pos < ALimit; ++i)
            step(i);
        return pos < ALimit ? pos : -1;
    };
    const int x = position(FColWidths, ACol, FFixedCols, LeftCol(), ColLineWidth(), viewport()->width());
    const int y = position(FRowHeights, ARow, FFixedRows, TopRow(), RowLineWidth(), viewport()->height());
    if (x < 0 || y < 0)
        return {};
    return {x, y, width, height};
}

// Maps a viewport pixel to a cell. The line right of or below a cell counts as part of it, and a
// point past the last shown cell gives (-1, -1). Fixed cells are returned too, and callers filter
// them out.
QPoint TStringGrid::MouseCoord(int X, int Y) const
{
    int col = -1;
    for (const TSpan &span : VisibleCols())
        if (X >= span.Pos && X < span.Pos + span.Size + ColLineWidth())
            col = span.Index;
    int row = -1;
    for (const TSpan &span : VisibleRows())
        if (Y >= span.Pos && Y < span.Pos + span.Size + RowLineWidth())
            row = span.Index;
    if (col < 0 || row < 0)
        return {-1, -1};
    return {col, row};
}

// The in-place editor's focus counts as the grid's, so the current cell keeps its focused look
// while the user types in it.
bool TStringGrid::Focused() const
{
    return hasFocus() || (FEditor && FEditor->hasFocus());
}

// Sizing is offered only in the fixed row band at the top. A column is found when X lies within
// SizingGrip pixels of its right border or on the line after it; for a column at 0, 64 wide, with
// 1-pixel lines, that is X from 61 to 67. Where two grips overlap, the later column wins.
int TStringGrid::ColSizingBorderAt(int X, int Y) const
{
    if (!(FOptions & goColSizing) || Y < 0 || Y >= FixedRowsHeight())
        return -1;
    int found = -1;
    for (const TSpan &span : VisibleCols()) {
        const int border = span.Pos + span.Size;
        if (X >= border - SizingGrip && X < border + ColLineWidth() + SizingGrip)
            found = span.Index;
    }
    return found;
}

// --- editor --------------------------------------------------------------------------------

TInplaceEdit *TStringGrid::CreateEditor()
{
    // Called only when no editor exists yet; the grid keeps the one it gets for all later editing.
    return new TInplaceEdit(this);
}

bool TStringGrid::EditorMode() const
{
    return FEditor && !FEditor->isHidden();
}

void TStringGrid::SetEditorMode(bool AValue)
{
    if (AValue)
        ShowEditor();
    else
        HideEditor();
}

void TStringGrid::ShowEditor()
{
    if (!(FOptions & goEditing) || IsFixedCell(Col(), Row()))
        return;
    if (!FEditor) {
        FEditor = CreateEditor();
        // textEdited fires for user edits and not for setText, so filling the editor below writes
        // nothing back, while each keystroke writes the cell at once.
        connect(FEditor, &QLineEdit::textEdited, this, [this](const QString &AText) { EditorTextEdited(AText); });
    }
    // The starting text is kept so Escape can restore it.
    FEditorOriginal = Cells(Col(), Row());
    FEditor->setText(FEditorOriginal);
    FEditor->show();
    // The editor is shown before UpdateEditor because that method positions only a visible editor.
    UpdateEditor();
    FEditor->selectAll();
    FEditor->setFocus();
}

void TStringGrid::HideEditor()
{
    if (!EditorMode())
        return;
    // Focus returns to the grid only if the editor had it, so keyboard navigation goes on without
    // focus being left on a hidden widget.
    const bool hadFocus = FEditor->hasFocus();
    FEditor->hide();
    if (hadFocus)
        setFocus();
}

void TStringGrid::UpdateEditor()
{
    if (!EditorMode())
        return;
    const QRect rect = CellRect(Col(), Row());
    // A cell scrolled out of view gives an empty rectangle. The editor then stays open and
    // focused, parked as a 1×1 rectangle left of the viewport, until the cell scrolls back.
    if (rect.isEmpty())
        FEditor->setGeometry(QRect(-rect.width() - 10, 0, 1, 1)); // scrolled away: keep it, out of sight
    else
        FEditor->SetBounds(rect);
}

void TStringGrid::EditorTextEdited(const QString &AText)
{
    SetCells(Col(), Row(), AText);
}

// Escape writes back the text saved when editing began, since edits reached the cell as they were
// typed. Return and Enter only close the editor and keep the text. Other keys go to the grid's own
// key handling, which moves the current cell and so closes or reopens the editor through
// MoveCurrent.
void TStringGrid::EditorKey(QKeyEvent *AEvent)
{
    switch (AEvent->key()) {
    case Qt::Key_Escape:
        SetCells(Col(), Row(), FEditorOriginal);
        // Under goAlwaysShowEditor the editor stays open, so only its text is reset.
        if (FOptions & goAlwaysShowEditor)
            FEditor->setText(FEditorOriginal);
        else
            HideEditor();
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!(FOptions & goAlwaysShowEditor))
            HideEditor();
        break;
    default:
        keyPressEvent(AEvent);
    }
}

// --- repainting ----------------------------------------------------------------------------

void TStringGrid::InvalidateRect(const QRect &ARect)
{
    viewport()->update(ARect);
}

void TStringGrid::Invalidate()
{
    InvalidateRect(viewport()->rect());
}

void TStringGrid::Repaint()
{
    Invalidate();
    // Paints at once instead of waiting for the event loop.
    viewport()->repaint();
}

bool TStringGrid::CanRepaint() const
{
    return viewport()->isVisible() && viewport()->updatesEnabled();
}

void TStringGrid::InvalidateCell(int ACol, int ARow)
{
    if (!CanRepaint())
        return; // nothing on screen to refresh; showing or re-enabling repaints all anyway
    const QRect rect = CellRect(ACol, ARow);
    if (!rect.isEmpty())
        InvalidateRect(rect.adjusted(0, 0, ColLineWidth(), RowLineWidth()));
}

void TStringGrid::InvalidateRow(int ARow)
{
    // The first shown column only supplies the row's vertical position; the whole viewport width
    // is repainted.
    const QRect rect = CellRect(FFixedCols > 0 ? 0 : LeftCol(), ARow);
    if (!rect.isEmpty())
        InvalidateRect(QRect(0, rect.top(), viewport()->width(), rect.height() + RowLineWidth()));
}

void TStringGrid::InvalidateCol(int ACol)
{
    const QRect rect = CellRect(ACol, FFixedRows > 0 ? 0 : TopRow());
    if (!rect.isEmpty())
        InvalidateRect(QRect(rect.left(), 0, rect.width() + ColLineWidth(), viewport()->height()));
}

// Repaints the union of ARect's shown cells, each with its lines, so a large selection makes one
// update rectangle instead of many.
void TStringGrid::InvalidateGridRect(const TGridRect &ARect)
{
    if (!CanRepaint())
        return;
    // The screen rectangle from the first to the last shown cell of ARect.
    QRect area;
    for (const TSpan &col : VisibleCols()) {
        if (col.Index < ARect.Left || col.Index > ARect.Right)
            continue;
        for (const TSpan &row : VisibleRows()) {
            if (row.Index < ARect.Top || row.Index > ARect.Bottom)
                continue;
            area |= QRect(col.Pos, row.Pos, col.Size + ColLineWidth(), row.Size + RowLineWidth());
        }
    }
    if (!area.isEmpty())
        InvalidateRect(area);
}

void TStringGrid::paintEvent(QPaintEvent *AEvent)
{
    QPainter painter(viewport());
    Paint(painter, AEvent->rect());
}

void TStringGrid::Paint(QPainter &ACanvas, const QRect &ADirty)
{
    // The dirty area is first cleared with the cell colour, which also fills viewport space past
    // the last row or column; the opaque viewport is not cleared by anything else.
    ACanvas.fillRect(ADirty, FColor);
    const std::vector<TSpan> cols = VisibleCols();
    const std::vector<TSpan> rows = VisibleRows();
    const int colLine = ColLineWidth();
    const int rowLine = RowLineWidth();

    // Lines first, so cells that paint across them (merged cells) come out on top.
    for (const TSpan &row : rows) {
        for (const TSpan &col : cols) {
            const bool fixed = IsFixedCell(col.Index, row.Index);
            const QColor &lineColor = fixed ? FFixedLineColor : FLineColor;
            // Each cell owns the line to its right and the one below it. The vertical line reaches
            // down over the crossing, so the corners are filled.
            if (colLine > 0 && (FOptions & (fixed ? goFixedVertLine : goVertLine)))
                ACanvas.fillRect(QRect(col.Pos + col.Size, row.Pos, colLine, row.Size + rowLine), lineColor);
            if (rowLine > 0 && (FOptions & (fixed ? goFixedHorzLine : goHorzLine)))
                ACanvas.fillRect(QRect(col.Pos, row.Pos + row.Size, col.Size + colLine, rowLine), lineColor);
        }
    }

    const TGridRect selection = Selection();
    const bool focused = Focused();
    const QPalette pal = palette();
    for (const TSpan &row : rows) {
        for (const TSpan &col : cols) {
            const QRect rect(col.Pos, row.Pos, col.Size, row.Size);
            // Cells whose area, lines included, misses the dirty region are skipped.
            if (!rect.adjusted(0, 0, colLine, rowLine).intersects(ADirty))
                continue;
            const bool fixed = IsFixedCell(col.Index, row.Index);
            TGridDrawState state;
            if (fixed)
                state |= gdFixed;
            if (focused && QPoint(col.Index, row.Index) == FCurrent)
                state |= gdFocused;
            // Fixed cells are never drawn as selected.
            if (!fixed && selection.Contains(col.Index, row.Index))
                state |= gdSelected;

            QColor background = fixed ? FFixedColor : FColor;
            QColor text = FFontColor;
            // With default drawing on, selected cells take the palette highlight. The focused
            // current cell keeps the normal background and gets a focus rectangle instead, unless
            // goDrawFocusSelected or whole-row selection asks for it to be highlighted too.
            if (FDefaultDrawing && (state & gdSelected)
                && (!(state & gdFocused) || (FOptions & (goDrawFocusSelected | goRowSelect)))) {
                background = pal.color(QPalette::Highlight);
                text = pal.color(QPalette::HighlightedText);
            }
            // Font, pen and brush are set again for each cell, because DrawCell and OnDrawCell may
            // change them.
            ACanvas.setFont(font());
            ACanvas.setPen(text);
            ACanvas.setBrush(background);
            DrawCell(ACanvas, col.Index, row.Index, rect, state);
            if (!FDefaultDrawing)
                continue;
            // Header cells get a raised edge only when both kinds of fixed line are on.
            if (fixed && (FOptions & goFixedVertLine) && (FOptions & goFixedHorzLine))
                DrawRaisedEdge(ACanvas, rect, TEdgeSide::esLeft | TEdgeSide::esTop | TEdgeSide::esRight | TEdgeSide::esBottom);
            if ((state & gdFocused) && !(FOptions & goRowSelect))
                DrawFocusRectangle(ACanvas, rect, background);
        }
    }
}

// Fills the cell with the brush set by Paint, then draws the text on one line, 2 pixels in from
// the left and top. The text is clipped to the cell, so long text is cut at its border, and save
// and restore keep that clip from reaching the next cell.
void TStringGrid::DefaultDrawCellText(QPainter &ACanvas, int ACol, int ARow, const QRect &ARect)
{
    ACanvas.fillRect(ARect, ACanvas.brush());
    const QString &text = CellAt(ACol, ARow).Text;
    if (text.isEmpty())
        return;
    ACanvas.save();
    ACanvas.setClipRect(ARect, Qt::IntersectClip);
    ACanvas.drawText(ARect.left() + 2, ARect.top() + 2 + ACanvas.fontMetrics().ascent(), text);
    ACanvas.restore();
}

// OnDrawCell runs after the default text, so it can paint over it; with default drawing off, it
// alone paints the cell.
void TStringGrid::DrawCell(QPainter &ACanvas, int ACol, int ARow, const QRect &ARect, TGridDrawState AState)
{
    if (FDefaultDrawing)
        DefaultDrawCellText(ACanvas, ACol, ARow, ARect);
    if (OnDrawCell)
        OnDrawCell(this, ACanvas, ACol, ARow, ARect, AState);
}

bool TStringGrid::SelectCell(int ACol, int ARow)
{
    bool canSelect = true;
    if (OnSelectCell)
        OnSelectCell(this, ACol, ARow, canSelect);
    return canSelect;
}

// --- keyboard ------------------------------------------------------------------------------

void TStringGrid::keyPressEvent(QKeyEvent *AEvent)
{
    // Whether the grid used the key is judged by its effects: the key code was changed by
    // OnKeyDown or KeyDown, or the current cell or the view moved.
    int key = AEvent->key();
    const int original = key;
    const QPoint before = FCurrent;
    const QPoint topLeftBefore = FTopLeft;
    KeyDown(key, AEvent->modifiers());
    bool handled = key != original || FCurrent != before || FTopLeft != topLeftBefore;
    const QString text = AEvent->text();
    // Printable text goes to KeyPress, which may start the editor, and counts as handled.
    if (!text.isEmpty() && text.at(0).isPrint()) {
        QChar ch = text.at(0);
        KeyPress(ch);
        handled = true;
    }
    // Navigation keys count as handled even at the edge of the grid, so they never reach the
    // window.
    switch (original) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        handled = true;
        break;
    default:
        break;
    }
    // Keys the grid has no use for go on to the window (default buttons, dialogs).
    AEvent->setAccepted(handled);
}

void TStringGrid::keyReleaseEvent(QKeyEvent *AEvent)
{
    int key = AEvent->key();
    KeyUp(key, AEvent->modifiers());
    // The release is accepted only when OnKeyUp cleared the key code to 0.
    AEvent->setAccepted(key == 0);
}

void TStringGrid::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    if (OnKeyDown)
        OnKeyDown(this, AKey, AShift);
    // OnKeyDown sees the key first and can set it to 0 to stop the grid's own handling.
    if (AKey == 0)
        return;
    const bool ctrl = AShift & Qt::ControlModifier;
    // Shift extends the selection only with goRangeSelect; otherwise the move collapses it.
    const bool extend = (AShift & Qt::ShiftModifier) && (FOptions & goRangeSelect);
    const bool rowSelect = FOptions & goRowSelect;
    int c = Col();
    int r = Row();
    int top = TopRow();
    const int page = std::max(1, VisibleRowCount());
    // Starting one row before the first non-fixed row, or one past the last row, lets
    // NextVisibleRow test that end row itself.
    const auto firstRow = [this] { return NextVisibleRow(FFixedRows - 1, 1); };
    const auto lastRow = [this] { return NextVisibleRow(FRowCount, -1); };
    switch (AKey) {
    case Qt::Key_Up:
        r = NextVisibleRow(r, -1);
        break;
    case Qt::Key_Down:
        r = NextVisibleRow(r, 1);
        break;
    case Qt::Key_PageUp:
        // Moving one shown row at a time, page times, skips hidden rows and stops at the first or
        // last shown row. With 5 rows to a page, PageDown from row 3 goes to row 8 and scrolls the
        // top row down by 5.
        for (int i = 0; i < page; ++i)
            r = NextVisibleRow(r, -1);
        top = std::max(FFixedRows, top - page);
        break;
    case Qt::Key_PageDown:
        for (int i = 0; i < page; ++i)
            r = NextVisibleRow(r, 1);
        // The new top may pass the last page; SetTopRow clamps it.
        top += page;
        break;
    // With Ctrl (or whole-row selection) Home and End go to the first and last row, and
    // Left and Right scroll the view without moving the current cell.
    case Qt::Key_Home:
        if (ctrl || rowSelect)
            r = firstRow();
        else
            c = FFixedCols;
        break;
    case Qt::Key_End:
        if (ctrl || rowSelect)
            r = lastRow();
        else
            c = FColCount - 1;
        break;
    case Qt::Key_Left:
        if (ctrl || rowSelect)
            SetLeftCol(LeftCol() - 1);
        else
            c = std::max(FFixedCols, c - 1);
        break;
    case Qt::Key_Right:
        if (ctrl || rowSelect)
            SetLeftCol(LeftCol() + 1);
        else
            c = std::min(FColCount - 1, c + 1);
        break;
    case Qt::Key_F2:
        ShowEditor();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return opens or closes the editor only with goEditing.
        if (FOptions & goEditing)
            SetEditorMode(!EditorMode());
        return;
    default:
        return;
    }
    // A target in the header area leaves both the cell and the view as they are.
    if (r < FFixedRows || c < FFixedCols)
        return;
    // The view is scrolled first, so the ScrollIntoView inside FocusCell starts from the paged
    // position.
    if (top != TopRow())
        SetTopRow(top);
    if (QPoint(c, r) != FCurrent)
        FocusCell(c, r, !extend);
}

void TStringGrid::KeyUp(int &AKey, Qt::KeyboardModifiers AShift)
{
    if (OnKeyUp)
        OnKeyUp(this, AKey, AShift);
}

void TStringGrid::KeyPress(QChar &AKey)
{
    if (OnKeyPress)
        OnKeyPress(this, AKey);
    // OnKeyPress may change the character, or clear it so the editor does not start.
    if (AKey.isNull() || !(FOptions & goEditing) || EditorMode() || IsFixedCell(Col(), Row()))
        return;
    // Typing over a cell starts editing it with the typed character.
    ShowEditor();
    if (EditorMode()) {
        // setText emits no textEdited, so the first character is written to the cell by hand.
        FEditor->setText(QString(AKey));
        EditorTextEdited(FEditor->text());
    }
}

// --- mouse ---------------------------------------------------------------------------------

void TStringGrid::mousePressEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    MouseDown(AEvent->button(), AEvent->modifiers(), pos.x(), pos.y(), false);
}

void TStringGrid::mouseDoubleClickEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    MouseDown(AEvent->button(), AEvent->modifiers(), pos.x(), pos.y(), true);
}

void TStringGrid::mouseMoveEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    MouseMove(AEvent->buttons(), AEvent->modifiers(), pos.x(), pos.y());
}

void TStringGrid::mouseReleaseEvent(QMouseEvent *AEvent)
{
    const QPoint pos = AEvent->position().toPoint();
    MouseUp(AEvent->button(), AEvent->modifiers(), pos.x(), pos.y());
}

void TStringGrid::MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y, bool ADouble)
{
    // Focus is taken only if the grid allows click focus and neither it nor its editor has it, so
    // a click while editing leaves the editor's focus alone.
    if ((focusPolicy() & Qt::ClickFocus) && !Focused())
        setFocus(Qt::MouseFocusReason);
    if (AButton == Qt::LeftButton) {
        // A double click only fires OnDblClick; the press before it already moved the current
        // cell.
        if (ADouble) {
            if (OnDblClick)
                OnDblClick(this);
            return;
        }
        const int border = ColSizingBorderAt(X, Y);
        if (border >= 0) {
            FSizingCol = border;
            // The origin is the pointer minus the current width, which keeps the pointer's offset
            // from the border while dragging: a width of 64 clicked at X 66 gives origin 2, and
            // dragging to X 100 makes the width 98.
            FSizingOrigin = X - FColWidths[static_cast<size_t>(border)];
        } else {
            const QPoint cell = MouseCoord(X, Y);
            if (cell.x() >= 0 && !IsFixedCell(cell.x(), cell.y())) {
                // A click on the cell that is already current opens the editor, so a first click
                // selects a cell and a second edits it.
                const bool wasCurrent = cell == FCurrent;
                FocusCell(cell.x(), cell.y(), !((AShift & Qt::ShiftModifier) && (FOptions & goRangeSelect)));
                // Marks a drag selection, which MouseMove continues while the left button is held.
                FSelecting = true;
                if (wasCurrent && (FOptions & goEditing))
                    ShowEditor();
            }
        }
    }
    if (OnMouseDown)
        OnMouseDown(this, AButton, AShift, X, Y);
}

void TStringGrid::MouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int X, int Y)
{
    if (IsColSizing()) {
        // The width never drops below 1 pixel while dragging, so a column cannot be hidden this
        // way.
        SetColWidths(FSizingCol, std::max(1, X - FSizingOrigin));
        return;
    }
    if (FSelecting && (AButtons & Qt::LeftButton)) {
        const QPoint cell = MouseCoord(X, Y);
        if (cell.x() >= 0 && !IsFixedCell(cell.x(), cell.y()) && cell != FCurrent)
            MoveCurrent(cell.x(), cell.y(), !(FOptions & goRangeSelect), true);
        return;
    }
    // With no button pressed, the cursor shows whether a press at this point would start sizing.
    if (AButtons == Qt::NoButton) {
        if (ColSizingBorderAt(X, Y) >= 0)
            viewport()->setCursor(Qt::SplitHCursor);
        else
            viewport()->unsetCursor();
    }
}

void TStringGrid::MouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y)
{
    if (AButton == Qt::LeftButton) {
        // Releasing the left button ends both sizing and drag selection.
        FSizingCol = -1;
        FSelecting = false;
    }
    if (OnMouseUp)
        OnMouseUp(this, AButton, AShift, X, Y);
}

void TStringGrid::wheelEvent(QWheelEvent *AEvent)
{
    // Deltas are summed, so a high-resolution wheel sending small steps moves once per full notch.
    // Three events of 40 make one step, and what is left over waits for the next event. Positive
    // deltas move up.
    FWheelRemainder += AEvent->angleDelta().y();
    const QPoint pos = AEvent->position().toPoint();
    while (FWheelRemainder >= WheelNotch) {
        FWheelRemainder -= WheelNotch;
        DoMouseWheelUp(AEvent->modifiers(), pos);
    }
    while (FWheelRemainder <= -WheelNotch) {
        FWheelRemainder += WheelNotch;
        DoMouseWheelDown(AEvent->modifiers(), pos);
    }
    AEvent->accept();
}

bool TStringGrid::DoMouseWheelDown(Qt::KeyboardModifiers, const QPoint &)
{
    // The wheel moves the current cell by the system's wheel-scroll line count of shown rows, and
    // the view follows through FocusCell. The anchor moves too, so the selection collapses.
    int r = Row();
    for (int i = 0; i < QApplication::wheelScrollLines(); ++i)
        r = NextVisibleRow(r, 1);
    if (r != Row())
        FocusCell(Col(), r, true);
    return true;
}

bool TStringGrid::DoMouseWheelUp(Qt::KeyboardModifiers, const QPoint &)
{
    int r = Row();
    for (int i = 0; i < QApplication::wheelScrollLines(); ++i)
        r = NextVisibleRow(r, -1);
    if (r != Row())
        FocusCell(Col(), r, true);
    return true;
}

// --- focus, size, font ---------------------------------------------------------------------

void TStringGrid::focusInEvent(QFocusEvent *AEvent)
{
    QAbstractScrollArea::focusInEvent(AEvent);
    // Screen readers are told the current cell each time the grid gains focus.
    NotifyStringGridCurrentCell(this);
    // The whole grid is repainted because the current cell's focus rectangle and highlight depend
    // on focus.
    Invalidate();
    if ((FOptions & goEditing) && (FOptions & goAlwaysShowEditor) && !EditorMode())
        ShowEditor();
}

void TStringGrid::focusOutEvent(QFocusEvent *AEvent)
{
    QAbstractScrollArea::focusOutEvent(AEvent);
    // Repainted so the current cell loses its focused look.
    Invalidate();
}

void TStringGrid::resizeEvent(QResizeEvent *AEvent)
{
    QAbstractScrollArea::resizeEvent(AEvent);
    // The last page and the visible counts depend on the viewport size, so the view is re-clamped
    // before OnResize runs.
    SizesChanged();
    Resize();
}

void TStringGrid::Resize()
{
    if (OnResize)
        OnResize(this);
}

void TStringGrid::changeEvent(QEvent *AEvent)
{
    QAbstractScrollArea::changeEvent(AEvent);
    if (AEvent->type() == QEvent::FontChange) {
        FontChanged();
        Invalidate();
    }
}

// --- text of the rows ----------------------------------------------------------------------

QStringList TStringGrid::HeaderTexts() const
{
    // Builds one header string for each shown column by joining the texts of its fixed rows from
    // top to bottom, skipping a text already taken from a higher row.
    QStringList headers;
    const int last = FFixedRows - 1;
    std::vector<QString> carried(static_cast<size_t>(std::max(0, FFixedRows)));
    for (int c = 0; c < FColCount; ++c) {
        QStringList parts;
        for (int r = 0; r < FFixedRows; ++r) {
            QString text = CellAt(c, r).Text.simplified();
            // An upper heading spread over the columns to its right is written in its first one.
            if (r < last) {
                // A blank upper heading takes the text carried from the left when this column's
                // bottom heading has text. A top heading Time written only in column 2 over
                // columns 2 and 3, with bottom headings from and to, gives "Time from" and "Time
                // to". A column with an empty bottom heading resets the carry to empty, which ends
                // the span.
                if (text.isEmpty() && !CellAt(c, last).Text.isEmpty())
                    text = carried[static_cast<size_t>(r)];
                carried[static_cast<size_t>(r)] = text;
            }
            if (!text.isEmpty() && !parts.contains(text))
                parts << text;
        }
        // Hidden columns still pass the carry on but give no header.
        if (FColWidths[static_cast<size_t>(c)] >= 0)
            headers << parts.join(u' ');
    }
    return headers;
}

QList<QStringList> TStringGrid::RowTexts(int AFirst, int ALast) const
{
    QList<QStringList> rows;
    // Fixed rows are never returned as data, and the range is clipped to the grid, so the
    // arguments may reach past either end.
    AFirst = std::max(AFirst, FFixedRows);
    ALast = std::min(ALast, FRowCount - 1);
    for (int r = AFirst; r <= ALast; ++r) {
        // Hidden rows, and below them hidden columns, are skipped, so each list matches the header
        // list column for column.
        if (FRowHeights[static_cast<size_t>(r)] < 0)
            continue;
        QStringList row;
        bool empty = true;
        for (int c = 0; c < FColCount; ++c) {
            if (FColWidths[static_cast<size_t>(c)] < 0)
                continue;
            row << CellAt(c, r).Text;
            empty = empty && row.last().isEmpty();
        }
        // Rows whose shown cells are all empty are left out.
        if (!empty)
            rows << row;
    }
    return rows;
}

// Makes tab-separated lines, each ending in a newline: the header line first, then every non-empty
// row from the selection's top to its bottom. Each row has all shown columns, whichever columns
// the selection covers.
QString TStringGrid::SelectedRowsText() const
{
    const auto line = [](const QStringList &AFields) {
        QStringList fields = AFields;
        for (QString &f : fields)
            f = f.simplified(); // a tab or line break inside a cell would split it
        return fields.join(u'\t') + u'\n';
    };
    const TGridRect selection = Selection();
    QString text = line(HeaderTexts());
    for (const QStringList &row : RowTexts(selection.Top, selection.Bottom))
        text += line(row);
    return text;
}

void TStringGrid::CopyToClipboard() const
{
    // The clipboard gets the header line as well as the selected rows.
    QApplication::clipboard()->setText(SelectedRowsText());
}
