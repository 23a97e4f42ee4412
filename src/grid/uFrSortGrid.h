#pragma once
// A list frame the user sorts by clicking a column header (again: the other way round) or
// pressing F12 in a column. The sorted column's caption is bold. The frame keeps the sort
// state; a descendant re-orders its rows in ApplySort.

#include "uFrSelectGrid.h"

class TFrSortGrid : public TFrSelectGrid {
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
    // Re-orders the rows by SortedCol and SortedAsc and refreshes them.
    virtual void ApplySort() {}

    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    Qt::KeyboardModifiers FClickModifiers;
    int FSortedCol = -1;
    bool FSortedAsc = true;
};
