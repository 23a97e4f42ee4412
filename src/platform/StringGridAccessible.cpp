/*
 * Exposes TStringGrid to screen readers through Qt accessibility. A factory, installed once, gives
 * each grid a table interface. The table makes one cell interface per (column, row) only when one
 * is first asked for, registers it with QAccessible and caches its id under a packed key until a
 * model reset or the table's destruction. Each cell reads its text, rectangle and state from the
 * grid at query time through a guarded pointer. Table child indexes cover every row, but the
 * table-interface row numbers leave out the fixed rows. The two notify functions send current-cell
 * and reset events.
 */
#include "StringGridAccessible.h"

#include "StringGrid.h"

#include <QPointer>

namespace {

// Row in the high 32 bits, column in the low 32; the column goes through quint32 so a negative
// value cannot sign-extend over the row. For example, (3, 2) gives (2 << 32) | 3.
qint64 CellKey(int ACol, int ARow)
{
    return (static_cast<qint64>(ARow) << 32) | static_cast<quint32>(ACol);
}

// One cell of the grid: its text, its place, whether it is the current cell.
class TStringGridCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    // Through QPointer, once the grid is destroyed every query sees null and returns empty or
    // invalid answers.
    TStringGridCellAccessible(TStringGrid *AGrid, int ACol, int ARow) : FGrid(AGrid), FCol(ACol), FRow(ARow) {}

    // Only upper bounds are checked, as GridCell rejects negative indices; a cached cell turns
    // invalid when the grid shrinks below it.
    bool isValid() const override { return FGrid && FCol < FGrid->ColCount() && FRow < FGrid->RowCount(); }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override
    {
        return FGrid ? QAccessible::queryAccessibleInterface(FGrid.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text AText) const override
    {
        // Name and Value both report the cell text; every other text kind is empty.
        if (!isValid() || (AText != QAccessible::Name && AText != QAccessible::Value))
            return QString();
        return FGrid->Cells(FCol, FRow);
    }
    void setText(QAccessible::Text, const QString &) override {}
    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect cell = FGrid->CellRect(FCol, FRow);
        if (cell.isEmpty())
            return QRect();
        // CellRect is in viewport coordinates, while accessible rectangles are on screen, so the
        // corner is mapped to global. A hidden or scrolled-out cell gives an empty rectangle.
        return QRect(FGrid->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    // Only fixed rows count as headers; cells of fixed columns report Cell.
    QAccessible::Role role() const override { return IsHeader() ? QAccessible::ColumnHeader : QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State st;
        if (!isValid())
            return st;
        st.selectable = !IsHeader();
        st.focusable = !IsHeader();
        if (FGrid->CellRect(FCol, FRow).isEmpty())
            st.invisible = true;
        // Every cell inside the selection rectangle reports selected and active, and focused only
        // while the grid or its editor has the focus.
        if (isSelected()) {
            st.selected = true;
            st.active = true;
            st.focused = FGrid->Focused();
        }
        return st;
    }
    void *interface_cast(QAccessible::InterfaceType AType) override
    {
        return AType == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface *>(this) : nullptr;
    }

    // QAccessibleTableCellInterface
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    // One header per fixed row of this column, the top one first.
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        QList<QAccessibleInterface *> cells;
        if (auto *table = Table())
            for (int r = 0; r < FGrid->FixedRows(); ++r)
                cells << table->GridCell(FCol, r);
        return cells;
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override
    {
        QList<QAccessibleInterface *> cells;
        if (auto *table = Table())
            for (int c = 0; c < FGrid->FixedCols(); ++c)
                cells << table->GridCell(c, FRow);
        return cells;
    }
    int columnIndex() const override { return FCol; }
    // Counted from the first scrolled row, so header cells get negative indices, while columnIndex
    // stays absolute; indexOfChild adds FixedRows back.
    int rowIndex() const override { return FGrid ? FRow - FGrid->FixedRows() : -1; }
    bool isSelected() const override
    {
        return isValid() && !IsHeader() && FGrid->Selection().Contains(FCol, FRow);
    }
    QAccessibleInterface *table() const override { return parent(); }

private:
    bool IsHeader() const { return FGrid && FRow < FGrid->FixedRows(); }
    // The static cast holds because the factory gives each grid a TStringGridAccessible.
    TStringGridAccessible *Table() const { return FGrid ? static_cast<TStringGridAccessible *>(parent()) : nullptr; }

    QPointer<TStringGrid> FGrid;
    int FCol;
    int FRow;
};

QAccessibleInterface *Factory(const QString &, QObject *AObject)
{
    auto *grid = dynamic_cast<TStringGrid *>(AObject);
    // Only the grid itself: its viewport and scroll bars keep their own interfaces.
    if (grid && AObject == static_cast<QObject *>(static_cast<QAbstractScrollArea *>(grid)))
        return new TStringGridAccessible(grid);
    // For any other object Qt goes on to other factories or its default interface.
    return nullptr;
}

} // namespace

void InstallStringGridAccessibility()
{
    // A static local is initialised once, so repeated calls never install the factory twice.
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
}

// --- the table ------------------------------------------------------------------------------

TStringGridAccessible::TStringGridAccessible(TStringGrid *AGrid) : QAccessibleWidget(AGrid, QAccessible::Table) {}

TStringGridAccessible::~TStringGridAccessible()
{
    // The cached cells are registered with QAccessible, so they are deleted through it, which also
    // drops their ids.
    ClearCells();
}

TStringGrid *TStringGridAccessible::Grid() const
{
    // TStringGrid has two bases; the widget is its QAbstractScrollArea part, so the cast goes back
    // through that class.
    return static_cast<TStringGrid *>(static_cast<QAbstractScrollArea *>(widget()));
}

void TStringGridAccessible::ClearCells() const
{
    for (QAccessible::Id id : std::as_const(FCells))
        QAccessible::deleteAccessibleInterface(id);
    FCells.clear();
}

void *TStringGridAccessible::interface_cast(QAccessible::InterfaceType AType)
{
    if (AType == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(AType);
}

int TStringGridAccessible::childCount() const
{
    // Fixed rows and columns count too: a 5 by 5 grid has 25 children.
    return Grid()->ColCount() * Grid()->RowCount();
}

int TStringGridAccessible::ChildIndex(int ACol, int ARow) const
{
    const TStringGrid *grid = Grid();
    if (ACol < 0 || ARow < 0 || ACol >= grid->ColCount() || ARow >= grid->RowCount())
        return -1;
    // Row-major: with 5 columns, (2, 3) gives 3 * 5 + 2 = 17.
    return ARow * grid->ColCount() + ACol;
}

QAccessibleInterface *TStringGridAccessible::GridCell(int ACol, int ARow) const
{
    if (ChildIndex(ACol, ARow) < 0)
        return nullptr;
    // The first request creates and registers the cell; later ones find its id and return the
    // interface registered under it.
    const qint64 key = CellKey(ACol, ARow);
    const auto found = FCells.constFind(key);
    if (found != FCells.constEnd())
        return QAccessible::accessibleInterface(*found);
    auto *cell = new TStringGridCellAccessible(Grid(), ACol, ARow);
    FCells.insert(key, QAccessible::registerAccessibleInterface(cell));
    return cell;
}

QAccessibleInterface *TStringGridAccessible::child(int AIndex) const
{
    const int cols = Grid()->ColCount();
    if (AIndex < 0 || AIndex >= childCount())
        return nullptr;
    // The inverse of ChildIndex: 17 gives column 17 % 5 = 2 and row 17 / 5 = 3.
    return GridCell(AIndex % cols, AIndex / cols);
}

int TStringGridAccessible::indexOfChild(const QAccessibleInterface *AChild) const
{
    const QAccessibleTableCellInterface *cell =
        AChild ? const_cast<QAccessibleInterface *>(AChild)->tableCellInterface() : nullptr;
    // Only cells of this table have an index here.
    if (!cell || AChild->parent() != this)
        return -1;
    // rowIndex is relative to the scrolled rows, so FixedRows is added back to get the grid row.
    return ChildIndex(cell->columnIndex(), cell->rowIndex() + Grid()->FixedRows());
}

QAccessibleInterface *TStringGridAccessible::childAt(int X, int Y) const
{
    // Qt passes screen coordinates; MouseCoord needs viewport ones and returns (-1, -1) outside
    // every cell.
    const QPoint local = Grid()->viewport()->mapFromGlobal(QPoint(X, Y));
    const QPoint cell = Grid()->MouseCoord(local.x(), local.y());
    return cell.x() >= 0 ? GridCell(cell.x(), cell.y()) : nullptr;
}

QAccessibleInterface *TStringGridAccessible::focusChild() const
{
    if (!Grid()->Focused())
        return nullptr;
    // The focus child is the current cell, not the whole selection.
    return GridCell(Grid()->Col(), Grid()->Row());
}

QAccessibleInterface *TStringGridAccessible::cellAt(int ARow, int AColumn) const
{
    // Table row 0 is the first scrolled row: with one fixed row, cellAt(0, 2) is grid cell (2, 1).
    // Note the row-first argument order.
    return GridCell(AColumn, ARow + Grid()->FixedRows());
}

int TStringGridAccessible::columnCount() const
{
    return Grid()->ColCount();
}

int TStringGridAccessible::rowCount() const
{
    // With 5 rows and 1 fixed row this is 4, while columnCount keeps the fixed columns.
    return Grid()->RowCount() - Grid()->FixedRows();
}

QString TStringGridAccessible::columnDescription(int AColumn) const
{
    const TStringGrid *grid = Grid();
    if (AColumn < 0 || AColumn >= grid->ColCount() || grid->FixedRows() == 0)
        return QString();
    // The lowest fixed row, the heading nearest the data, describes the column.
    return grid->Cells(AColumn, grid->FixedRows() - 1);
}

int TStringGridAccessible::selectedCellCount() const
{
    const TGridRect sel = Grid()->Selection();
    // The bounds are inclusive: Left 1, Right 3, Top 2, Bottom 2 gives 3 * 1 = 3 cells.
    return (sel.Right - sel.Left + 1) * (sel.Bottom - sel.Top + 1);
}

QList<QAccessibleInterface *> TStringGridAccessible::selectedCells() const
{
    QList<QAccessibleInterface *> cells;
    const TGridRect sel = Grid()->Selection();
    for (int r = sel.Top; r <= sel.Bottom; ++r)
        for (int c = sel.Left; c <= sel.Right; ++c)
            if (QAccessibleInterface *cell = GridCell(c, r))
                cells << cell;
    return cells;
}

void TStringGridAccessible::modelChange(QAccessibleTableModelChangeEvent *)
{
    // Cells are addressed by place; after a rebuild every cached cell starts afresh.
    ClearCells();
}

// --- events --------------------------------------------------------------------------------

void NotifyStringGridCurrentCell(TStringGrid *AGrid)
{
    // Nothing is built or sent while no assistive client is listening.
    if (!QAccessible::isActive())
        return;
    // The cast yields null when the grid's interface is not a TStringGridAccessible, and then
    // nothing is sent.
    auto *table = dynamic_cast<TStringGridAccessible *>(QAccessible::queryAccessibleInterface(AGrid));
    if (!table)
        return;
    // The child index counts every row, fixed ones included, as child() expects.
    const int index = table->ChildIndex(AGrid->Col(), AGrid->Row());
    if (index < 0)
        return;
    QAccessibleEvent selection(AGrid, QAccessible::Selection);
    selection.setChild(index);
    QAccessible::updateAccessibility(&selection);
    // A focus event is sent only while the grid or its editor has the keyboard focus.
    if (AGrid->Focused()) {
        QAccessibleEvent focus(AGrid, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

void NotifyStringGridReset(TStringGrid *AGrid)
{
    if (!QAccessible::isActive())
        return;
    // Qt passes this event to the table's modelChange, which drops every cached cell so stale
    // places are not reused.
    QAccessibleTableModelChangeEvent reset(AGrid, QAccessibleTableModelChangeEvent::ModelReset);
    QAccessible::updateAccessibility(&reset);
}
