#pragma once
// The table model of a list frame that shows a TSelectList of its own (the generic frames:
// the sample grid, tests and benchmarks). It holds the rows it shows: the list positions of
// the items, in the order shown, and the way back; RefreshRows rebuilds them from the list
// (every item, or of a filtered list those that pass its filter). A descendant answers a
// cell's data from the item alone (ItemData). The program's own lists have models of their
// own (StationTableModel, JunctionTableModel, CandidateTableModel, RouteModel).
//
// A list the model shows but does not own is attached (AttachDataList); one it is given is
// handed over as a std::unique_ptr (SetDataList). An empty list shows no row: a blank one
// would be read out as a row of the list.

#include "GridTableModel.h"
#include "MvSelectData.h"

#include <memory>
#include <vector>

class SelectListModel : public GridTableModel {
    Q_OBJECT
public:
    explicit SelectListModel(QObject *AParent = nullptr) : GridTableModel(AParent) {}
    ~SelectListModel() override;

    TSelectList *DataList() const { return FDataList; }
    // Shows AList (may be null) and owns it: it is freed when another list replaces it and
    // when the model goes.
    void SetDataList(std::unique_ptr<TSelectList> AList);
    // Shows AList (may be null); it stays its caller's.
    void AttachDataList(TSelectList *AList);
    // Column AColumn numbers the rows shown (1, 2, ... from the top) instead of asking the
    // item: the ordinal belongs to the row, not to the record. -1 (the default): none.
    void SetOrdinalColumn(int AColumn) { FOrdinalColumn = AColumn; }

    // Rebuilds the rows from the list (a new order of the list, another filter).
    void RefreshRows();
    // Shows no row until the next RefreshRows.
    void ClearRows();

    // List position of the item in row ARow; -1 for no such row.
    int ItemIndex(int ARow) const;
    // The item in row ARow; null for no such row.
    TPersistent *ItemAt(int ARow) const;
    // The row showing the item at list position AIndex; -1 when it is not shown.
    int RowOfItem(int AIndex) const;

    int rowCount(const QModelIndex &AParent = {}) const override;
    // Alignment from the column, the rest from the item (ItemData); the accessible text is
    // the display text.
    QVariant data(const QModelIndex &AIndex, int ARole = Qt::DisplayRole) const override;

protected:
    // A role of column AColumn for AItem (never null): the display text, tooltip and the
    // roles of GridTableModel the descendant has.
    virtual QVariant ItemData(const TPersistent *AItem, int AColumn, int ARole) const = 0;
    // The list positions of the items to show, in the order shown. The base: every item of
    // the list, or of a filtered list those that pass its filter.
    virtual void BuildRows(std::vector<int> &ARows) const;

private:
    void BindDataList(TSelectList *AList);

    TSelectList *FDataList = nullptr;
    std::unique_ptr<TSelectList> FOwnedList;
    // List positions in the order shown, and the row of each list position (-1: not shown).
    std::vector<int> FRows;
    std::vector<int> FRowOfItem;
    int FOrdinalColumn = -1;
};
