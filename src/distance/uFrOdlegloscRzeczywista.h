#pragma once
// The real-distance page: station 1 and station 2 become the start and the end of the
// carriage route, the route grid beside them holds the junctions passed, and the result
// panel shows the calculation date and the total of all legs.

#include "uFrOdleglosci.h"

class QLabel;
class QLineEdit;
class QSplitter;
class TFrDrogaPrzewozuGrid;
class KilometreField;

class TFrOdlegloscRzeczywista : public TFrOdleglosci {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrOdlegloscRzeczywista)
    explicit TFrOdlegloscRzeczywista(const TDistanceContext &AContext, QWidget *AOwner = nullptr);

    TCaptionPanel *GBResult = nullptr;
    QWidget *pnlWynik = nullptr;
    QLineEdit *EDay = nullptr;
    KilometreField *NEDistance = nullptr;
    // Beside the total: the route is incomplete, and what it lacks.
    QLabel *LNiepelna = nullptr;
    // Under the total while a station's field is being edited: the result waits for it.
    QLabel *LOczekuje = nullptr;
    QSplitter *Splitter = nullptr;
    TCaptionPanel *GBDrogaPrzewozu = nullptr;
    TFrDrogaPrzewozuGrid *FrDrogaPrzewozu = nullptr;

    void SetStationsList(const TWOTStationsList *AValue) override;
    THelpContext HelpContext() const override { return hcRealDistancePage; }
    QString StationsNotFoundText() const override;
    // What the result panel says beside the total ("Droga przewozu jest niepełna. Brakuje:
    // ..."); empty when the total is the route's distance. Every copy, print and export of
    // the result carries it in the same words.
    QString ResultNote() const;
    // Shows the route ARequest names (a relation recalled from the history): the stations
    // in their fields, the route and its total. A station the route's rules refuse raises
    // Exception; what was built before it is shown.
    void ShowRoute(const TWOTRouteRequest &ARequest);

protected:
    void Station1Changed(TObject *ASender, bool ACanFocus) override;
    void Station2Changed(TObject *ASender, bool ACanFocus) override;
    void CheckStationsFound(bool &AWithError) override;
    void ShowPending(bool APending) override;
    // The day, the total, what the route lacks, and every row of the route.
    QStringList ShownResult() const override;

private:
    void StationChanged(TFrStacja *AFrame, TWOTSelectedStationGroup AGroup, bool ACanFocus);
    // An entry field left empty shows the station the route still starts (ends) with.
    void RestoreStation(TFrStacja *AFrame, TWOTSelectedStationGroup AGroup);
    // The route's entry of the station it starts (ends) with; null when none.
    const TWOTSelectedStationData *RouteEnd(TWOTSelectedStationGroup AGroup) const;
    // The station the route starts (ends) with; 0 when none.
    int RouteStationId(TWOTSelectedStationGroup AGroup) const;
    // The frame shows that station, whatever it held (none when its list lacks it).
    void ShowRouteStation(TFrStacja *AFrame, TWOTSelectedStationGroup AGroup);
    void ShowResult();
    // A field shows a station the route does not start (end) with yet.
    bool StationAwaitingRoute() const;
};
