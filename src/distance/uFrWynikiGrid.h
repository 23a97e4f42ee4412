#pragma once
// The results grid of the minimal-distance page: one row per candidate of the computation,
// nine columns under a two-row header whose groups are merged (station 1's junction,
// station 2's junction, the kilometres between the junctions, the total). Station 1's
// columns are drawn in station 1's colours, station 2's in station 2's; the best candidate's
// row is bold. The rows keep the computation's order: the grid never sorts.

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
    void InitGrid() override;
    void FillRow(int ARow, int AIndex) override;
    void PrepareRowColors() override;
    bool CanSortBy(int, bool) override { return false; }
    void SGBeforeDrawCell(TObject *Sender, int ACol, int ARow, TGridFont &AFont, QColor &AColor,
                          TAlignment &AAlignment, TTextLayout &ALayout) override;

private:
    int FBestIndex = -1;
    TDistanceColors FStationColors;
};
