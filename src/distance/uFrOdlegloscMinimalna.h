#pragma once
// The minimal-distance page: the two stations on the left, the best candidate in the result
// panel on the right, every candidate in the results grid below. It recomputes whenever a
// station changes and when a new station list comes.

#include "uFrOdleglosci.h"

class QSplitter;
class TFrWynik;
class TFrWynikiGrid;

class TFrOdlegloscMinimalna : public TFrOdleglosci {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrOdlegloscMinimalna)
    explicit TFrOdlegloscMinimalna(const TDistanceContext &AContext, QWidget *AOwner = nullptr);

    QSplitter *SBestResult = nullptr;
    QWidget *PBestResult = nullptr;
    TFrWynik *FrWynik = nullptr;
    TCaptionPanel *GBObliczenia = nullptr;
    TFrWynikiGrid *FrWyniki = nullptr;

    void SetStationsList(const TWOTStationsList *AValue) override;
    // Computes the candidates for the two stations (after the LHS rule) and shows them;
    // with a station missing, clears the grid and the panel.
    void ComputeDistances() override;
    THelpContext HelpContext() const override { return hcMinimalDistancePage; }

protected:
    void Station1Changed(TObject *ASender, bool ACanFocus) override;
    void Station2Changed(TObject *ASender, bool ACanFocus) override;
    void ShowPending(bool APending) override;

private:
    void ClearResults();
    void StationChanged(TFrStacja *AFrame, bool ACanFocus);

    // The two stations the results on screen belong to (0, 0 when nothing is shown). A
    // typed number reports its station twice; the second report finds the results already
    // there.
    int FShown1 = 0;
    int FShown2 = 0;
};
