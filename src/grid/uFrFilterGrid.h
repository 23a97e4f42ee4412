#pragma once
// A list frame over a filtered list: only items that pass the filter get rows, in list
// order, and rows of items marked invisible are hidden (zero height). With nothing passing
// the grid keeps one empty row.

#include "uFrSelectGrid.h"

#include <vector>

class TFrFilterGrid : public TFrSelectGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrFilterGrid)
    explicit TFrFilterGrid(QWidget *AOwner = nullptr);

    // Binds a list the caller keeps owning (a TFilterList: any other kind fails at the
    // rebuild with the invalid-cast error). The frame never frees it.
    void AttachDataList(TSelectList *AList);
    void RefreshData() override;
    // Rebuilds, then hides the rows of invisible items.
    void RefreshVisible() override;

protected:
    // The item of data row AIndex through the filtered order.
    TPersistent *GetDataItem(int AIndex) override;
    TFilterList *FilterList() const;

private:
    // List index of the item each data row was built from. The rows are painted far more
    // often than rebuilt, and looking an item up through the filter walks the whole list.
    std::vector<int> FRowIndexes;
};
