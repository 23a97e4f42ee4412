#pragma once
// A filtered list frame the user sorts by clicking a column header (again: the other way
// round) or pressing F12 in a column. The sorted column's header is bold. The frame keeps
// the sort state; a descendant re-orders its data in ApplySort.

#include "uFrFilterGrid.h"

#include <QPoint>

class TFrSortGrid : public TFrFilterGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrSortGrid)
    explicit TFrSortGrid(QWidget *AOwner = nullptr);

    // -1: not sorted.
    int SortedCol() const { return FSortedCol; }
    void SetSortedCol(int AValue) { SortBy(AValue, FSortedAsc); }
    bool SortedAsc() const { return FSortedAsc; }
    void SetSortedAsc(bool AValue) { SortBy(FSortedCol, AValue); }
    // Sorts when the column or direction changes and CanSortBy allows it; a column past the
    // last raises "W tabeli nie znaleziono kolumny: %d" and changes nothing.
    void SortBy(int AColumn, bool AAscending);
    // The sorted column again: the other direction; another column: ascending.
    void SortByColumn(int AColumn);

protected:
    virtual bool CanSortBy(int AColumn, bool AAscending) { return true; }
    // Re-orders the data by SortedCol and SortedAsc and refreshes the rows.
    virtual void ApplySort() {}

    void SGBeforeDrawCell(TObject *Sender, int ACol, int ARow, TGridFont &AFont, QColor &AColor,
                          TAlignment &AAlignment, TTextLayout &ALayout) override;
    virtual void SGKeyDown(TObject *Sender, int &AKey, Qt::KeyboardModifiers AShift);
    virtual void SGMouseDown(TObject *Sender, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y);
    virtual void SGMouseUp(TObject *Sender, Qt::MouseButton AButton, Qt::KeyboardModifiers AShift, int X, int Y);

private:
    QPoint FMouseDownCell{-1, -1};
    int FSortedCol = -1;
    bool FSortedAsc = true;
};
