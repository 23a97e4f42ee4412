#pragma once
// The results grid of the minimal-distance page: one row per candidate of the computation,
// nine columns under a two-row header (station 1's junction, station 2's junction, each
// with its number, name and kilometres, over which the group's caption stands once; the
// number of the row, the kilometres between the junctions and the total over both rows).
// Station 1's columns are drawn in station 1's colours, station 2's in station 2's; the
// best candidate's row is bold. The rows keep the computation's order: the grid never sorts.

#include "uDistanceContext.h"
#include "uFrSortGrid.h"

class TWOTDistancesList;

class TFrWynikiGrid : public TFrSortGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrWynikiGrid)
    explicit TFrWynikiGrid(QWidget *AOwner = nullptr);

    // The candidates shown (the page keeps owning them).
    TWOTDistancesList *DistancesList() const;
    // Station 1 and station 2 colour sets (and the program's grid colours).
    void SetColors(const TDistanceColors &AColors);
    // Index of the candidate drawn bold; -1 when none.
    int BestIndex() const { return FBestIndex; }

    void RefreshData() override;
    void SetFocus();

protected:
    QString CellText(int ACol, int ARow, int AIndex) const override;
    void CellStyle(int ACol, int ARow, TGridCellStyle &AStyle) const override;
    void PrepareRowColors() override;
    bool CanSortBy(int, bool) override { return false; }

private:
    int FBestIndex = -1;
    TDistanceColors FStationColors;
};
