#pragma once
// The string grid as screen readers see it: a table whose rows are the grid's data rows
// (below the fixed header rows) and whose columns are all of the grid's columns. The cells
// of the fixed rows are the column headers; every cell reads as its text; the current cell
// is the selected cell and, while the grid has the focus, the focused one.
//
// The grid installs the factory itself; it reports moves of the current cell as focus and
// selection events and rebuilt contents as a reset of the table.

#include <QAccessibleWidget>

class TStringGrid;

// Registers the accessible table for every TStringGrid (once; later calls do nothing).
void InstallStringGridAccessibility();

class TStringGridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit TStringGridAccessible(TStringGrid *AGrid);
    ~TStringGridAccessible() override;

    TStringGrid *Grid() const;

    // QAccessibleInterface
    QAccessible::Role role() const override { return QAccessible::Table; }
    int childCount() const override;
    QAccessibleInterface *child(int AIndex) const override;
    int indexOfChild(const QAccessibleInterface *AChild) const override;
    QAccessibleInterface *childAt(int X, int Y) const override;
    QAccessibleInterface *focusChild() const override;
    void *interface_cast(QAccessible::InterfaceType AType) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int ARow, int AColumn) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int AColumn) const override;
    QString rowDescription(int ARow) const override { return QString(); }
    int selectedCellCount() const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override;
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *AEvent) override;

    // The child index of a grid cell (header cells first), -1 outside the grid.
    int ChildIndex(int ACol, int ARow) const;
    // The interface of a grid cell, by grid coordinates (fixed rows included).
    QAccessibleInterface *GridCell(int ACol, int ARow) const;

private:
    void ClearCells() const;
    mutable QHash<qint64, QAccessible::Id> FCells;
};

// Tells screen readers that the current cell of AGrid moved (focus and selection).
void NotifyStringGridCurrentCell(TStringGrid *AGrid);
// Tells screen readers that the grid's rows or columns were rebuilt.
void NotifyStringGridReset(TStringGrid *AGrid);
