/*
 * Shows a TFilterList in the grid, one row per item that passes the filter. RefreshData fills the
 * rows in filter order and records each row's list index in FRowIndexes, and GetDataItem answers a
 * row from that record. RefreshVisible walks the filter again from the first row below the fixed
 * rows to set the heights, so it relies on the rows being in that same order.
 */
#include "uFrFilterGrid.h"
#include "MvPlRes.h"

TFrFilterGrid::TFrFilterGrid(QWidget *AOwner) : TFrSelectGrid(AOwner) {}

void TFrFilterGrid::AttachDataList(TSelectList *AList)
{
    BindDataList(AList, false);
}

TFilterList *TFrFilterGrid::FilterList() const
{
    if (!FDataList)
        return nullptr;
    // Any other kind of list is refused with the invalid-cast error rather than shown unfiltered;
    // GetDataItem instead answers null for it.
    auto *list = dynamic_cast<TFilterList *>(FDataList);
    if (!list)
        throw EInvalidCast(QString::fromUtf8(MvPlRes::SInvalidCast));
    return list;
}

TPersistent *TFrFilterGrid::GetDataItem(int AIndex)
{
    auto *list = dynamic_cast<TFilterList *>(FDataList);
    if (!list || AIndex < 0)
        return nullptr;
    int index = -1;
    // The recorded index is used only while the row is within the record and the index is still
    // below the list's count; otherwise the row goes through FilteredToIndex.
    if (AIndex < static_cast<int>(FRowIndexes.size()) && FRowIndexes[static_cast<size_t>(AIndex)] < list->Count())
        index = FRowIndexes[static_cast<size_t>(AIndex)];
    else
        index = list->FilteredToIndex(AIndex);
    return index < 0 ? nullptr : list->Items(index);
}

void TFrFilterGrid::RefreshData()
{
    ClearData(true);
    FRowIndexes.clear();
    if (TFilterList *list = FilterList()) {
        // The grid grows one row at a time; the row being filled is always the last one.
        int index = -1;
        bool any = false;
        for (bool found = list->FilterFindFirst(index); found; found = list->FilterFindNext(index)) {
            FillRow(SG->RowCount() - 1, index);
            FRowIndexes.push_back(index);
            SG->SetRowCount(SG->RowCount() + 1);
            any = true;
        }
        if (any)
            SG->SetRowCount(SG->RowCount() - 1);
    }
    DoDataChanged();
}

void TFrFilterGrid::RefreshVisible()
{
    TFrSelectGrid::RefreshVisible();
    TFilterList *list = FilterList();
    if (!list)
        return;
    int row = SG->FixedRows();
    int index = -1;
    for (bool found = list->FilterFindFirst(index); found; found = list->FilterFindNext(index), ++row)
        SG->SetRowHeights(row, list->Items(index)->Visible ? SG->DefaultRowHeight() : -1);
}
