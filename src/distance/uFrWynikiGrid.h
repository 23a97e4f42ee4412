#pragma once
// The results grid of the minimal-distance page: the candidates of the computation
// (CandidateTableModel) under a two-row header. Station 1's columns are drawn in station 1's
// colours, station 2's in station 2's; the best candidate's row is bold. The rows keep the
// computation's order: the grid never sorts.

#include "CandidateTableModel.h"
#include "uDistanceContext.h"
#include "uFrSortGrid.h"

class TWOTDistancesList;

class TFrWynikiGrid : public TFrSortGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrWynikiGrid)
    explicit TFrWynikiGrid(QWidget *AOwner = nullptr);

    // The candidates shown (the page keeps owning them); null: none.
    TWOTDistancesList *DistancesList() const { return FDistances; }
    // Shows AList (may be null).
    void SetDistancesList(TWOTDistancesList *AList);
    CandidateTableModel *Model() const { return FCandidates; }
    // Station 1 and station 2 colours (and the program's grid colours).
    void SetColors(const TDistanceColors &AColors);
    // Index of the candidate drawn bold; -1 when none.
    int BestIndex() const { return FCandidates->BestIndex(); }

    // The candidates were computed again: the rows show them.
    void RefreshData();
    // Shows no row until the next RefreshData.
    void ClearData();
    void SetFocus();

protected:
    bool CanSortBy(int, bool) override { return false; }

private:
    CandidateTableModel *FCandidates = nullptr;
    TWOTDistancesList *FDistances = nullptr;
};
