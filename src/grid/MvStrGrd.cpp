/*
 * Extends the string grid with an update lock, cell groups, its own cell drawing and reports of
 * moves of the current cell. While the lock is held, repaint requests are only recorded, and one
 * repaint follows when the lock is released. Key, mouse and wheel handling run inside
 * ReportingMoves, which compares the current cell before and after and calls OnSelectedCell when
 * it moved. Cell groups join rectangles of cells that draw as one cell, showing the text and
 * colours of the group's top-left cell. OnBeforeDrawCell sets each cell's font, colour, alignment
 * and layout as the cell is drawn, measured or edited.
 */
#include "MvStrGrd.h"

#include "StringGridDraw.h"

#include <QImage>
#include <QPainter>
#include <QtMath>
#include <algorithm>
#include <climits>
#include <type_traits>

// --- ShiftColor --------------------------------------------------------------------------

QColor ShiftColor(const QColor &AColor, int APercent)
{
    const QColor rgb = AColor.toRgb();
    const int red = rgb.red(), green = rgb.green(), blue = rgb.blue();
    // Weighted brightness, 0–255. White gives 255, above 128, so its step is reversed and white
    // shifted by 3 becomes (247, 247, 247).
    const int intensity = (61 * red + 174 * green + 21 * blue) >> 8;
    // APercent of 255, rounded half away from zero, in whole numbers (2.55 is not exact in binary).
    const int magnitude = (std::abs(APercent) * 255 + 50) / 100;
    int step = APercent < 0 ? -magnitude : magnitude;
    if (intensity > 128)
        step = -step;
    // Each channel is clamped on its own, so a colour near either end of the range can move less
    // than a full step.
    const auto shift = [step](int AChannel) { return std::clamp(AChannel + step, 0, 255); };
    return QColor(shift(red), shift(green), shift(blue));
}

// --- TRowColor ---------------------------------------------------------------------------

TRowColor::TRowColor(const QColor &AColor, const QColor &AColorSel, const QColor &AColorHigh, const QColor &AColorFont,
                     const QColor &AColorFontSel, const QColor &AColorFontHigh, int AFactor)
    : FFactor(AFactor)
{
    // FFactor is set in the initializer list before SetColor and SetColorSel run, because both
    // derive the even-row shades from it.
    SetColor(AColor);
    SetColorSel(AColorSel);
    FColorHigh = AColorHigh;
    FColorFont = AColorFont;
    FColorFontSel = AColorFontSel;
    FColorFontHigh = AColorFontHigh;
}

void TRowColor::SetColor(const QColor &AValue)
{
    FColorOdd = AValue;
    // The even-row shade is recomputed from each new colour with the Factor given at construction.
    FColorEven = ShiftColor(AValue, FFactor);
}

void TRowColor::SetColorSel(const QColor &AValue)
{
    FColorSelOdd = AValue;
    FColorSelEven = ShiftColor(AValue, FFactor);
}

// --- TMvInplaceEdit ----------------------------------------------------------------------

void TMvInplaceEdit::BoundsChanged()
{
    // The base places the editor first, so the hook sees the new bounds.
    TInplaceEdit::BoundsChanged();
    if (OnBoundsChanged)
        OnBoundsChanged(this);
}

// --- TMvStringGrid: construction, lock ---------------------------------------------------

TMvStringGrid::TMvStringGrid(QWidget *AParent) : TStringGrid(AParent)
{
    SetDefaultDrawing(false);
    FUpdate = std::make_unique<TMvLockCounter>();
    // Taking the lock clears any repaint recorded earlier, and it suspends cell updates when the
    // grid has at least one column.
    FUpdate->OnDisable = [this](TObject *) {
        FHeldBack = false;
        if (ColCount() >= 1)
            BeginCellsUpdate();
    };
    // When the counter enables again, cell updates resume, and the whole grid is repainted once,
    // only if some repaint was asked for meanwhile.
    FUpdate->OnEnable = [this](TObject *) {
        EndCellsUpdate();
        if (FHeldBack) {
            FHeldBack = false;
            Invalidate();
        }
    };
}

TMvStringGrid::~TMvStringGrid()
{
    FUpdate.reset();
}

void TMvStringGrid::BeginUpdate()
{
    FUpdate->Disable();
}

void TMvStringGrid::EndUpdate()
{
    FUpdate->Enable();
}

void TMvStringGrid::Invalidate()
{
    // While locked, the request is only recorded in FHeldBack; OnEnable turns all recorded
    // requests into one repaint.
    if (Locked()) {
        FHeldBack = true;
        return;
    }
    TStringGrid::Invalidate();
}

void TMvStringGrid::Repaint()
{
    if (Locked()) {
        FHeldBack = true;
        return;
    }
    TStringGrid::Repaint();
}

void TMvStringGrid::InvalidateRect(const QRect &ARect)
{
    if (Locked()) {
        FHeldBack = true;
        return;
    }
    TStringGrid::InvalidateRect(ARect);
}

void TMvStringGrid::Paint(QPainter &ACanvas, const QRect &ADirty)
{
    // The viewport keeps its last picture while locked (it is never erased behind our back).
    if (Locked()) {
        FHeldBack = true;
        return;
    }
    TStringGrid::Paint(ACanvas, ADirty);
}

// --- properties --------------------------------------------------------------------------

void TMvStringGrid::SetAutoRowHeight(bool AValue)
{
    if (AValue == FAutoRowHeight)
        return;
    // Any change of the flag first resets the default row height from the font, whichever way the
    // flag goes.
    UpdateDefaultRowHeight();
    FAutoRowHeight = AValue;
}

void TMvStringGrid::SetDefaultDraw(bool AValue)
{
    if (AValue == FDefaultDraw)
        return;
    FDefaultDraw = AValue;
    Invalidate();
}

void TMvStringGrid::SetEndEllipsis(bool AValue)
{
    if (AValue == FEndEllipsis)
        return;
    FEndEllipsis = AValue;
    Invalidate();
}

void TMvStringGrid::UpdateDefaultRowHeight()
{
    // Line height of the grid font plus 3 pixels, e.g. 19 for a font 16 pixels high.
    SetDefaultRowHeight(QFontMetrics(font()).height() + 3);
}

void TMvStringGrid::FontChanged()
{
    TStringGrid::FontChanged();
    // A font change resizes the default row height only while AutoRowHeight is on.
    if (FAutoRowHeight)
        UpdateDefaultRowHeight();
}

void TMvStringGrid::Resize()
{
    TStringGrid::Resize();
    // The whole grid is repainted after each resize; while locked, the repaint is recorded
    // instead.
    Invalidate();
}

void TMvStringGrid::ColWidthsChanged()
{
    TStringGrid::ColWidthsChanged();
    // OnColumnSized fires after the base has applied the new widths.
    if (OnColumnSized)
        OnColumnSized(this);
}

void TMvStringGrid::RowHeightsChanged()
{
    TStringGrid::RowHeightsChanged();
    if (OnRowSized)
        OnRowSized(this);
}

// --- selection and data addressing -------------------------------------------------------

bool TMvStringGrid::ColInSelection(int ACol) const
{
    // ACol is a grid column with fixed columns counted, compared with the selection's bounds
    // inclusively.
    const TGridRect selection = Selection();
    return selection.Left <= ACol && ACol <= selection.Right;
}

bool TMvStringGrid::RowInSelection(int ARow) const
{
    const TGridRect selection = Selection();
    return selection.Top <= ARow && ARow <= selection.Bottom;
}

void TMvStringGrid::SetDataCol(int AValue)
{
    // Data columns count from the first non-fixed column: with one fixed column, data column 0 is
    // grid column 1. Setting the column it is already on sends no OnSelectedCell.
    if (AValue == DataCol())
        return;
    SetCol(AValue + FixedCols());
    DoSelectedCell();
}

void TMvStringGrid::SetDataRow(int AValue)
{
    if (AValue == DataRow())
        return;
    SetRow(AValue + FixedRows());
    DoSelectedCell();
}

void TMvStringGrid::SetDataRowCount(int AValue)
{
    // Zero or fewer data rows raise ERangeError before the row count changes; 5 data rows under
    // one fixed row make 6 grid rows.
    if (AValue <= 0)
        throw ERangeError(QStringLiteral("Nieprawidłowa ilość wierszy z danymi: %d"), {AValue});
    SetRowCount(AValue + FixedRows());
}

// --- selected-cell notification ----------------------------------------------------------

void TMvStringGrid::DoSelectedCell()
{
    // Reports the current cell in grid coordinates, fixed rows and columns counted.
    if (OnSelectedCell)
        OnSelectedCell(this, Col(), Row());
}

void TMvStringGrid::CheckSelectedCellChanged(int ACol, int ARow)
{
    // ACol and ARow are the cell recorded before an action, so an action that leaves the current
    // cell where it was reports nothing.
    if (Col() != ACol || Row() != ARow)
        DoSelectedCell();
}

// Wraps an action so that a move of the current cell it makes is reported once afterwards; a
// value-returning action's result is passed through.
template <typename F> auto TMvStringGrid::ReportingMoves(F &&AHandling)
{
    const int col = Col();
    const int row = Row();
    try {
        // if constexpr chooses the branch at compile time, so void actions (keys, mouse) and bool
        // ones (wheel) share this wrapper.
        if constexpr (std::is_void_v<decltype(AHandling())>) {
            AHandling();
            CheckSelectedCellChanged(col, row);
        } else {
            auto result = AHandling();
            CheckSelectedCellChanged(col, row);
            return result;
        }
    } catch (...) {
        // A move made before the action threw is still reported, and then the exception goes on to
        // the caller.
        CheckSelectedCellChanged(col, row);
        throw;
    }
}

bool TMvStringGrid::SelectCell(int ACol, int ARow)
{
    // The base decides whether the cell may become current; groups are repainted only when it may.
    const bool allowed = TStringGrid::SelectCell(ACol, ARow);
    if (allowed) {
        // A group repaints whole when the current cell enters or leaves it.
        InvalidateCellsGroup(Col(), Row(), false);
        // With ASingleCell false, a cell outside any group is not invalidated here.
        InvalidateCellsGroup(ACol, ARow, false);
    }
    return allowed;
}

int TMvStringGrid::SearchVisibleCol(int AStart, int AStep) const
{
    // Steps from AStart by AStep within the non-fixed columns and returns the first column whose
    // width is not negative (negative marks a hidden column); with none, AStart comes back
    // unchanged.
    for (int c = AStart + AStep; c >= FixedCols() && c <= ColCount() - 1; c += AStep)
        if (ColWidths(c) >= 0)
            return c;
    return AStart;
}

void TMvStringGrid::KeyDown(int &AKey, Qt::KeyboardModifiers AShift)
{
    ReportingMoves([&] {
        // Only cell-by-cell navigation without Ctrl is handled here; otherwise every key goes
        // straight to the base.
        if (!(Options() & goRowSelect) && !(AShift & Qt::ControlModifier)) {
            // The grid paints left to right whatever the layout direction, so do the keys.
            const int d = 1;
            int c = Col();
            int r = Row();
            bool consumed = true;
            switch (AKey) {
            case Qt::Key_End:
                // Starting one past the last column makes the search try ColCount-1 first; Home
                // likewise starts one before the first data column.
                c = SearchVisibleCol(ColCount(), -d);
                break;
            case Qt::Key_Home:
                c = SearchVisibleCol(FixedCols() - 1, d);
                break;
            case Qt::Key_Left:
                c = SearchVisibleCol(c, -d);
                break;
            case Qt::Key_Right:
                c = SearchVisibleCol(c, d);
                break;
            default:
                consumed = false;
            }
            // A handled key is set to 0, so the base KeyDown, which still runs, does nothing more
            // with it.
            if (consumed)
                AKey = 0;
            // Clamping also covers a search that found no visible column: End then returns
            // ColCount and lands on ColCount-1.
            c = std::clamp(c, FixedCols(), ColCount() - 1);
            r = std::clamp(r, FixedRows(), RowCount() - 1);
            if (c != Col() || r != Row())
                FocusCell(c, r, !(AShift & Qt::ShiftModifier));
        }
        TStringGrid::KeyDown(AKey, AShift);
    });
}

void TMvStringGrid::KeyUp(int &AKey, Qt::KeyboardModifiers AShift)
{
    ReportingMoves([&] { TStringGrid::KeyUp(AKey, AShift); });
}

void TMvStringGrid::MouseDown(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y, bool ADouble)
{
    ReportingMoves([&] { TStringGrid::MouseDown(AButton, AShift, X, Y, ADouble); });
}

void TMvStringGrid::MouseMove(Qt::MouseButtons AButtons, Qt::KeyboardModifiers AShift, int X, int Y)
{
    ReportingMoves([&] { TStringGrid::MouseMove(AButtons, AShift, X, Y); });
}

void TMvStringGrid::MouseUp(Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y)
{
    // The selection is compared here as well as the cell, so the state is taken by hand rather
    // than through ReportingMoves.
    const TGridRect selection = Selection();
    const int col = Col();
    const int row = Row();
    TStringGrid::MouseUp(AButton, AShift, X, Y);
    CheckSelectedCellChanged(col, row);
    // A release that left the selection as it was is reported even without a move, so a click on
    // the current cell still reaches OnSelectedCell.
    if (Selection() == selection)
        DoSelectedCell();
}

bool TMvStringGrid::DoMouseWheelDown(Qt::KeyboardModifiers AShift, const QPoint &APos)
{
    // The base's bool result passes through ReportingMoves unchanged.
    return ReportingMoves([&] { return TStringGrid::DoMouseWheelDown(AShift, APos); });
}

bool TMvStringGrid::DoMouseWheelUp(Qt::KeyboardModifiers AShift, const QPoint &APos)
{
    return ReportingMoves([&] { return TStringGrid::DoMouseWheelUp(AShift, APos); });
}

// --- cell groups -------------------------------------------------------------------------

int TMvStringGrid::CellsGroupAdd(int ALeft, int ATop, int ARight, int ABottom)
{
    // Groups are not checked for overlap; CellsGroupIndexOf returns the first group that holds a
    // cell. The new group's cells are repainted, and its index, the last one, is returned.
    FCellsGroups.push_back({ALeft, ATop, ARight, ABottom});
    InvalidateCellsGroup(ALeft, ATop, false);
    return CellsGroupCount() - 1;
}

void TMvStringGrid::CellsGroupDelete(int AIndex)
{
    // An index outside 0..CellsGroupCount()-1 raises ERangeError; deleting moves the indexes of
    // all later groups down by one.
    if (AIndex < 0 || AIndex >= CellsGroupCount())
        throw ERangeError(QStringLiteral("Nieprawidłowy indeks grupy komórek: %d"), {AIndex});
    FCellsGroups.erase(FCellsGroups.begin() + AIndex);
    Invalidate();
}

void TMvStringGrid::CellsGroupClear()
{
    FCellsGroups.clear();
    Invalidate();
}

int TMvStringGrid::CellsGroupIndexOf(int ACol, int ARow) const
{
    // Searches in the order the groups were added; returns -1 when the cell is in no group.
    for (size_t i = 0; i < FCellsGroups.size(); ++i)
        if (FCellsGroups[i].Contains(ACol, ARow))
            return static_cast<int>(i);
    return -1;
}

namespace {
// Pixels from the start of the first to the end of the last of consecutive sizes, with
// the lines between them; hidden (negative) sizes take no space.
template <typename SizeOf> int SpanPixels(SizeOf ASize, int AFirst, int ALast, int ALine)
{
    int pixels = 0;
    bool any = false;
    for (int i = AFirst; i <= ALast; ++i) {
        const int size = ASize(i);
        if (size < 0)
            continue;
        pixels += size + ALine;
        any = true;
    }
    // The line after the last shown size is taken off: widths 50, -1 and 30 with 1-pixel lines
    // give 51 + 31 - 1 = 81. When all sizes are hidden, the result is 0.
    return any ? pixels - ALine : 0;
}

// Distance from the start of AFirst to the start of AIndex: shown widths of 50 and 30 before it,
// with 1-pixel lines, give 82.
template <typename SizeOf> int SpanOffset(SizeOf ASize, int AFirst, int AIndex, int ALine)
{
    int pixels = 0;
    for (int i = AFirst; i < AIndex; ++i) {
        const int size = ASize(i);
        if (size >= 0)
            pixels += size + ALine;
    }
    return pixels;
}
} // namespace

int TMvStringGrid::CellsGroupWidth(int ACol, int ARow) const
{
    const int group = CellsGroupIndexOf(ACol, ARow);
    // A cell outside any group keeps its own width.
    if (group < 0)
        return ColWidths(ACol);
    const TGridRect &g = FCellsGroups[static_cast<size_t>(group)];
    return SpanPixels([this](int c) { return ColWidths(c); }, g.Left, g.Right, ColLineWidth());
}

int TMvStringGrid::CellsGroupHeight(int ACol, int ARow) const
{
    const int group = CellsGroupIndexOf(ACol, ARow);
    if (group < 0)
        return RowHeights(ARow);
    const TGridRect &g = FCellsGroups[static_cast<size_t>(group)];
    return SpanPixels([this](int r) { return RowHeights(r); }, g.Top, g.Bottom, RowLineWidth());
}

void TMvStringGrid::CellsGroupDrawRect(int ACol, int ARow, int &ALeftMargin, int &ATopMargin) const
{
    // The margins are zero for a cell outside any group; otherwise they say where the cell lies
    // inside the group picture that DrawCell copies from.
    ALeftMargin = 0;
    ATopMargin = 0;
    const int group = CellsGroupIndexOf(ACol, ARow);
    if (group < 0)
        return;
    const TGridRect &g = FCellsGroups[static_cast<size_t>(group)];
    ALeftMargin = SpanOffset([this](int c) { return ColWidths(c); }, g.Left, ACol, ColLineWidth());
    ATopMargin = SpanOffset([this](int r) { return RowHeights(r); }, g.Top, ARow, RowLineWidth());
}

bool TMvStringGrid::CellsGroupCanDraw(int ACol, int ARow) const
{
    const int group = CellsGroupIndexOf(ACol, ARow);
    // A lone cell never draws as a group.
    if (group < 0)
        return false;
    const TGridRect &g = FCellsGroups[static_cast<size_t>(group)];
    // The group is clipped to its fully visible cells, and only the top-left cell of that part
    // draws, so a group scrolled partly away still shows its text once.
    const int left = std::max(g.Left, LeftCol());
    const int top = std::max(g.Top, TopRow());
    const int right = std::min(g.Right, LastFullVisibleCol());
    const int bottom = std::min(g.Bottom, LastFullVisibleRow());
    // When no cell of the group is fully visible, every cell of it gives the same answer: whether
    // the group's top-left cell has a non-empty rectangle.
    if (left > right || top > bottom)
        return !CellRect(g.Left, g.Top).isEmpty();
    return ACol == left && ARow == top;
}

void TMvStringGrid::InvalidateCellsGroup(int ACol, int ARow, bool ASingleCell)
{
    const int group = CellsGroupIndexOf(ACol, ARow);
    // ASingleCell decides whether a cell outside any group is repainted on its own.
    if (group < 0) {
        if (ASingleCell)
            InvalidateCell(ACol, ARow);
        return;
    }
    const TGridRect g = FCellsGroups[static_cast<size_t>(group)];
    for (int r = g.Top; r <= g.Bottom; ++r)
        for (int c = g.Left; c <= g.Right; ++c)
            InvalidateCell(c, r);
}

// --- data and row heights ----------------------------------------------------------------

void TMvStringGrid::ClearData()
{
    // Every cell, fixed ones included, loses its text and its object; the object is deleted here,
    // so the grid owns the objects put into it.
    BeginCellsUpdate();
    for (int r = RowCount() - 1; r >= 0; --r) {
        for (int c = ColCount() - 1; c >= 0; --c) {
            SetCells(c, r, QString());
            delete Objects(c, r);
            // The pointer is cleared after the delete, so the cell holds no object that no longer
            // exists.
            SetObjects(c, r, nullptr);
        }
    }
    EndCellsUpdate();
}

namespace {
TTextFormats AlignmentFormat(TAlignment AAlignment)
{
    // Any alignment other than right or centre draws on the left.
    switch (AAlignment) {
    case TAlignment::taRightJustify:
        return TTextFormat::tfRight;
    case TAlignment::taCenter:
        return TTextFormat::tfCenter;
    default:
        return TTextFormat::tfLeft;
    }
}
// Gap in pixels between a cell's edges and its text.
constexpr int TextMargin = 2;
} // namespace

void TMvStringGrid::ComputeRowHeight(int ACol, int ARow, int ATopMargin, int ABottomMargin)
{
    // The handler is called as it is for drawing, so the height is measured in the font it would
    // give the cell.
    TGridFont cellFont = GridFont();
    QColor color = Color();
    if (OnBeforeDrawCell)
        OnBeforeDrawCell(this, ACol, ARow, cellFont, color, FCurrentAlignment, FCurrentLayout);
    const QString text = Cells(ACol, ARow);
    // Without multi-line cells, or for blank text, the row takes the default height whatever the
    // cell holds.
    if (!FMultiLineCells || text.trimmed().isEmpty()) {
        SetRowHeights(ARow, DefaultRowHeight());
        return;
    }
    // In a group, the wrap width is the group's width, so text spanning several columns wraps
    // across all of them.
    QRect bounds(0, 0, CellsGroupWidth(ACol, ARow), 0);
    const int height = DrawFormattedText(nullptr, cellFont, text, bounds,
                                         TTextFormat::tfCalcRect | TTextFormat::tfWordBreak | TTextFormat::tfExpandTabs
                                             | TTextFormat::tfNoPrefix | AlignmentFormat(FAlignment),
                                         TextMargin, TextMargin);
    // The caller's margins are added above and below the measured text height.
    SetRowHeights(ARow, ATopMargin + height + ABottomMargin);
}

// --- drawing -----------------------------------------------------------------------------

void TMvStringGrid::DrawCellText(QPainter &ACanvas, const QString &AText, const QRect &ARect, TAlignment AAlignment,
                                 TTextLayout ALayout, bool AMultiLine, bool AEndEllipsis)
{
    // The background is filled with the painter's brush, which DrawCell has set to the cell
    // colour.
    ACanvas.fillRect(ARect, ACanvas.brush());
    if (!AMultiLine && !AEndEllipsis) {
        // Plain single-line text is placed by hand: right-aligned in a rectangle at x 10 and 100
        // wide, a 40-pixel text starts at 10 + 100 - 40 - 2 = 68. Centred text gets no margin.
        const QFontMetrics fm = ACanvas.fontMetrics();
        const int w = fm.horizontalAdvance(AText);
        const int h = fm.height();
        int x = ARect.left() + TextMargin;
        if (AAlignment == TAlignment::taRightJustify)
            x = ARect.left() + ARect.width() - w - TextMargin;
        else if (AAlignment == TAlignment::taCenter)
            x = ARect.left() + (ARect.width() - w) / 2;
        int y = ARect.top() + (ARect.height() - h) / 2;
        if (ALayout == TTextLayout::tlTop)
            y = ARect.top() + TextMargin;
        else if (ALayout == TTextLayout::tlBottom)
            y = ARect.top() + ARect.height() - h - TextMargin;
        ACanvas.save();
        // Clipping cuts text wider than the cell at the cell's edge instead of letting it run into
        // neighbouring cells.
        ACanvas.setClipRect(ARect, Qt::IntersectClip);
        // drawText takes the baseline, so the ascent is added to the text's top.
        ACanvas.drawText(x, y + fm.ascent(), AText);
        ACanvas.restore();
        return;
    }

    TTextFormats format = TTextFormat::tfExpandTabs | TTextFormat::tfNoPrefix | AlignmentFormat(AAlignment);
    if (AMultiLine)
        format |= TTextFormat::tfWordBreak;
    if (AEndEllipsis)
        format |= TTextFormat::tfEndEllipsis;
    // One pixel is kept free above and below the text.
    const QRect textRect = ARect.adjusted(0, 1, 0, -1);
    const QFont font = ACanvas.font();

    int height = 0;
    // Top layout draws from the top edge and needs no height; centre and bottom layouts measure
    // the text first.
    if (ALayout != TTextLayout::tlTop) {
        bool singleLine = false;
        int oneLineHeight = INT_MAX;
        if (AMultiLine) {
            // Both heights are measured in a very wide rectangle, so they are equal only when the
            // text stays on one line even with wrapping allowed.
            QRect unbounded(textRect.left(), textRect.top(), INT_MAX / 4, textRect.height());
            oneLineHeight = DrawFormattedText(&ACanvas, font, AText, unbounded,
                                              format | TTextFormat::tfCalcRect | TTextFormat::tfSingleLine,
                                              TextMargin, TextMargin);
            QRect asWrapped = unbounded;
            singleLine = DrawFormattedText(&ACanvas, font, AText, asWrapped, format | TTextFormat::tfCalcRect,
                                           TextMargin, TextMargin)
                         == oneLineHeight;
        }
        QRect measured = textRect;
        height = DrawFormattedText(&ACanvas, font, AText, measured, format | TTextFormat::tfCalcRect, TextMargin,
                                   TextMargin);
        // One line of text that would wrap beyond the cell stays one line, cut with "…".
        if (AMultiLine && singleLine && height > oneLineHeight && height > textRect.height()) {
            // Word breaking is turned off so that the ellipsis can cut the single line.
            format &= ~TTextFormats(TTextFormat::tfWordBreak);
            format |= TTextFormat::tfEndEllipsis;
        }
    }
    const int bottom = textRect.top() + textRect.height();
    int top = textRect.top();
    // Centre example: text 14 pixels high in a 20-pixel rectangle with its top at 0 starts at 3.
    if (ALayout == TTextLayout::tlCenter)
        top = textRect.top() + (textRect.height() - height) / 2;
    else if (ALayout == TTextLayout::tlBottom)
        top = bottom - height;
    // Text taller than the cell starts at the cell's top edge rather than above it, so its first
    // lines stay in the cell.
    top = std::max(top, textRect.top());
    QRect drawRect(textRect.left(), top, textRect.width(), bottom - top);
    DrawFormattedText(&ACanvas, font, AText, drawRect, format, TextMargin, TextMargin);
}

void TMvStringGrid::DrawFixedCellFrame(QPainter &ACanvas, const QRect &ARect) const
{
    const bool vertical = ColLineWidth() > 0;
    const bool horizontal = RowLineWidth() > 0;
    // With lines in one direction only, the edges go where the lines are, so neighbouring
    // header cells run together along the other direction.
    TEdgeSides sides;
    if (vertical == horizontal)
        sides = TEdgeSide::esLeft | TEdgeSide::esTop | TEdgeSide::esRight | TEdgeSide::esBottom;
    else if (vertical)
        sides = TEdgeSide::esLeft | TEdgeSide::esRight;
    else
        sides = TEdgeSide::esTop | TEdgeSide::esBottom;
    DrawRaisedEdge(ACanvas, ARect, sides & (TEdgeSide::esRight | TEdgeSide::esBottom));
    DrawRaisedEdge(ACanvas, ARect, sides & (TEdgeSide::esLeft | TEdgeSide::esTop));
}

void TMvStringGrid::DrawCell(QPainter &ACanvas, int ACol, int ARow, const QRect &ARect, TGridDrawState AState)
{
    TGridFont cellFont = GridFont();
    QColor color;
    const bool fixed = ACol < FixedCols() || ARow < FixedRows();
    // Selected cells take the palette's highlight colours, but the focused cell does so only with
    // goDrawFocusSelected or goRowSelect; other cells take the fixed or normal colour.
    if ((AState & gdSelected) && (!(AState & gdFocused) || (Options() & (goDrawFocusSelected | goRowSelect)))) {
        color = palette().color(QPalette::Highlight);
        cellFont.Color = palette().color(QPalette::HighlightedText);
    } else {
        color = fixed ? FixedColor() : Color();
    }
    // These are reset for each cell, so alignment and layout changed by OnBeforeDrawCell apply to
    // that cell only.
    FCurrentAlignment = FAlignment;
    FCurrentLayout = FLayout;

    const int group = CellsGroupIndexOf(ACol, ARow);
    int dataCol = ACol;
    int dataRow = ARow;
    // A grouped cell asks the handler about the group's top-left cell and shows that cell's text,
    // so every part of a group looks alike.
    if (group >= 0) {
        dataCol = FCellsGroups[static_cast<size_t>(group)].Left;
        dataRow = FCellsGroups[static_cast<size_t>(group)].Top;
    }
    if (OnBeforeDrawCell)
        OnBeforeDrawCell(this, dataCol, dataRow, cellFont, color, FCurrentAlignment, FCurrentLayout);

    // The painter is set up before the FDefaultDraw check, so the base drawing also gets the
    // handler's font and colours.
    ACanvas.setFont(cellFont);
    ACanvas.setPen(cellFont.Color);
    ACanvas.setBrush(color);
    if (!FDefaultDraw) {
        TStringGrid::DrawCell(ACanvas, ACol, ARow, ARect, AState);
        return;
    }

    if (group >= 0) {
        // The whole group is drawn off screen and this cell's part of it copied, together
        // with the inner lines right of and below the cell, so the group reads as one cell.
        const TGridRect g = FCellsGroups[static_cast<size_t>(group)];
        const int width = CellsGroupWidth(ACol, ARow);
        const int height = CellsGroupHeight(ACol, ARow);
        // The image is made at the device pixel ratio so the copied part stays sharp on
        // high-density screens; the ratio is 1 when the painter has no device.
        const qreal ratio = ACanvas.device() ? ACanvas.device()->devicePixelRatioF() : 1.0;
        QImage image(QSize(qCeil(width * ratio), qCeil(height * ratio)), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        {
            QPainter groupCanvas(&image);
            groupCanvas.setFont(cellFont);
            groupCanvas.setPen(cellFont.Color);
            groupCanvas.setBrush(color);
            const QRect whole(0, 0, width, height);
            DrawCellText(groupCanvas, Cells(dataCol, dataRow), whole, FCurrentAlignment, FCurrentLayout,
                         FMultiLineCells, FEndEllipsis);
            // The raised frame goes around the whole group, not around each cell.
            if (dataCol < FixedCols() || dataRow < FixedRows())
                DrawFixedCellFrame(groupCanvas, whole);
        }
        int leftMargin = 0;
        int topMargin = 0;
        CellsGroupDrawRect(ACol, ARow, leftMargin, topMargin);
        QRect destination = ARect;
        QRect source(leftMargin, topMargin, ARect.width(), ARect.height());
        if (ColLineWidth() > 0 && ACol != g.Right) {
            destination.adjust(0, 0, ColLineWidth(), 0);
            source.adjust(0, 0, ColLineWidth(), 0);
        }
        if (RowLineWidth() > 0 && ARow != g.Bottom) {
            destination.adjust(0, 0, 0, RowLineWidth());
            source.adjust(0, 0, 0, RowLineWidth());
        }
        // The source rectangle is scaled to device pixels to match the image's size.
        const QRectF sourcePixels(source.x() * ratio, source.y() * ratio, source.width() * ratio,
                                  source.height() * ratio);
        ACanvas.drawImage(QRectF(destination), image, sourcePixels);
    } else {
        DrawCellText(ACanvas, Cells(ACol, ARow), ARect, FCurrentAlignment, FCurrentLayout, FMultiLineCells,
                     FEndEllipsis);
        if (fixed)
            DrawFixedCellFrame(ACanvas, ARect);
    }

    // Focus marks go only on the current cell, and only while the grid has the focus.
    if (ACol == Col() && ARow == Row() && Focused()) {
        // With an always-shown editor, the plain cell text and the owner's OnDrawCell are drawn
        // instead of a focus rectangle.
        if ((Options() & goEditing) && (Options() & goAlwaysShowEditor)) {
            // What the plain grid paints under an always-shown editor.
            DefaultDrawCellText(ACanvas, ACol, ARow, ARect);
            if (OnDrawCell)
                OnDrawCell(this, ACanvas, ACol, ARow, ARect, AState);
        } else if (!(Options() & goRowSelect)) {
            // In row-select mode no focus rectangle is drawn.
            DrawFocusRectangle(ACanvas, ARect, color);
        }
    }
}

// --- editor ------------------------------------------------------------------------------

TInplaceEdit *TMvStringGrid::CreateEditor()
{
    // Each editor created here reports its moves to EditorBoundsChanged, so it takes the current
    // cell's look whenever it is placed.
    auto *editor = new TMvInplaceEdit(this);
    editor->OnBoundsChanged = [this](TObject *) { EditorBoundsChanged(); };
    return editor;
}

void TMvStringGrid::EditorBoundsChanged()
{
    TMvInplaceEdit *editor = InplaceEditor();
    // Without a handler or an editor, the editor is left as it is.
    if (!OnBeforeDrawCell || !editor)
        return;
    // The editor's own font, text colour and base colour are the starting values the handler may
    // change, as a cell's are before drawing.
    TGridFont editorFont(editor->font(), editor->palette().color(QPalette::Text));
    QColor color = editor->palette().color(QPalette::Base);
    TAlignment alignment = FAlignment;
    TTextLayout layout = FLayout;
    OnBeforeDrawCell(this, Col(), Row(), editorFont, color, alignment, layout);
    // The handler's font and colours reach the editor through its font and palette.
    editor->setFont(editorFont);
    QPalette pal = editor->palette();
    pal.setColor(QPalette::Base, color);
    pal.setColor(QPalette::Text, editorFont.Color);
    editor->setPalette(pal);
}
