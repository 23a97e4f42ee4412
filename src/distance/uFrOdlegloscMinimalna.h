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
    THelpContext HelpContext() const override { return hcMinimalDistancePage; }

protected:
    // Computes the candidates for the two stations (after the LHS rule) and shows them;
    // with a station missing, clears the grid and the panel.
    void Recompute() override;
    // The best candidate's panel and every row of the candidates grid.
    QStringList ShownResult() const override;
    void Station1Changed(TObject *ASender, bool ACanFocus) override;
    void Station2Changed(TObject *ASender, bool ACanFocus) override;
    TNamedStation NamedStation(const TFrStacja *AFrame) const override;
    void CheckStationsFound(bool &AWithError) override;
    void ShowPending(bool APending) override;

private:
    // The record a field names: the one the user chose there, before the LHS rule.
    struct TNamedRecord {
        int Id = 0;
        TNamedStation Station;
    };

    void ClearResults();
    void StationChanged(TFrStacja *AFrame, bool ACanFocus);
    // The record the frame names: the one remembered while the frame shows what the LHS
    // rule made of it, else the one it shows (which then becomes the named one).
    int NamedId(TFrStacja *AFrame);
    TNamedRecord &Named(const TFrStacja *AFrame) { return AFrame == FrStacja1 ? FNamed1 : FNamed2; }
    const TNamedRecord &Named(const TFrStacja *AFrame) const { return AFrame == FrStacja1 ? FNamed1 : FNamed2; }
    int &Used(const TFrStacja *AFrame) { return AFrame == FrStacja1 ? FUsed1 : FUsed2; }
    int Used(const TFrStacja *AFrame) const { return AFrame == FrStacja1 ? FUsed1 : FUsed2; }
    void RememberNamed(TFrStacja *AFrame);
    // The frame shows AId (the record the computation uses).
    static void ShowUsed(TFrStacja *AFrame, int AId);

    // The LHS rule replaces a station with a transition station ("/") by the plain record of
    // its number only for the pair it is applied to: every change of either station applies
    // it afresh to the records the fields name, so the figure never depends on the order in
    // which the stations were given.
    TNamedRecord FNamed1;
    TNamedRecord FNamed2;
    // The records the last computation used, which the fields show (0: none).
    int FUsed1 = 0;
    int FUsed2 = 0;
    // The named pair the results on screen belong to (0, 0 when nothing is shown): a report
    // of the same pair again finds the results already there.
    int FShown1 = 0;
    int FShown2 = 0;
};
