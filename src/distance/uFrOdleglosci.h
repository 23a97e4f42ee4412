#pragma once
// The base of both distance pages: the relation panel with the two station entry frames,
// the candidate list of the last computation, and the reaction to a change of either
// station and to a new station list handed over by the main window.
//
// What the main window uses: SetStationsList (after every read of the list), FrameEnter
// (when the page becomes active), ComputeDistances, selectNextRequested, and FrStacja1/FrStacja2
// with StationId/SetStationId to take a station over. HelpContext() gives the page's help
// topic; the relation panel and the result panels carry their own in the "helpContext"
// property.
//
// relationChanged and resultChanged tell a watcher what the page shows: each is emitted once
// after a step of the page (a station entered or left, a new list, a computation, a change of
// the route) that changed it, and never for a step that changed nothing.

#include "MvClasses.h"
#include "MvHelpContext.h"
#include "uDistanceContext.h"
#include "uWOTData.h"

#include <QFrame>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>

class QWidget;
class TCaptionPanel;
class TFrStacja;

class TFrOdleglosci : public QFrame, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrOdleglosci)
    explicit TFrOdleglosci(const TDistanceContext &AContext, QWidget *AOwner = nullptr);
    ~TFrOdleglosci() override;

    QWidget *PTop = nullptr;
    QWidget *PValues = nullptr;
    TCaptionPanel *GBRelacja = nullptr;
    TFrStacja *FrStacja1 = nullptr;
    TFrStacja *FrStacja2 = nullptr;

    // The candidates of the last computation (owned).
    TWOTDistancesList *Distances() const { return FDistances.get(); }
    // The shared station list of the distance data module (not owned, read-only).
    const TWOTStationsList *StationsList() const { return FStationsList; }
    // Takes a newly read list (another date, edition or file): finds every station of the
    // page again in it by number and name, drops those it no longer holds (with a warning
    // that names them) and recomputes.
    virtual void SetStationsList(const TWOTStationsList *AValue);
    // Recomputes from the two stations (Recompute), then tells what changed.
    void ComputeDistances();
    // Puts the focus into station 2's number field when only station 1 is set, else into
    // station 1's.
    void FrameEnter();

    const TDistanceContext &Context() const { return FContext; }
    // The help context of the page as a whole (the main window's page control takes it).
    virtual THelpContext HelpContext() const { return hcMinimalDistanceComputation; }
    // The topic F1 shows: that of the nearest part around the focused control (the relation
    // 201, the result 204, the route 205), else the page's own.
    int FocusedHelpContext() const;


    // The warning after a new list lost a chosen station of this page.
    virtual QString StationsNotFoundText() const;
    // That warning with the stations the last new list lost, by number and name.
    QString LostStationsWarning() const;
    const QStringList &LostStations() const { return FLostStations; }

    // A station's field holds a text that names no station: the result waits for a
    // station (the page says so under its figure).
    bool Pending() const;

signals:
    // An entry frame asks to move on (Enter in a read-only field).
    void selectNextRequested();
    // Station 1 or station 2 (StationId of FrStacja1/FrStacja2) is another than last told.
    void relationChanged();
    // The result the page shows (ShownResult) is another than last told.
    void resultChanged();

protected:
    // Recomputes from the two stations; nothing in the base.
    virtual void Recompute() {}
    // The result as the page shows it (the figure, the candidates or the route, what the
    // route lacks), to be compared with the last one told; empty in the base.
    virtual QStringList ShownResult() const { return {}; }
    // Runs AWork, one step of the page, and then emits relationChanged and resultChanged for
    // what it changed, also when it throws. Steps run inside a step tell nothing of their
    // own: the outermost one tells of all of them at once.
    void TellingChanges(const std::function<void()> &AWork);
    // Takes what the page shows now as told (a page once built).
    void RememberShown();

    // The entry frame of station 1 / 2 reported a change.
    virtual void Station1Changed(TObject *ASender, bool ACanFocus) = 0;
    virtual void Station2Changed(TObject *ASender, bool ACanFocus) = 0;
    // The station a field names, by number and name: what is looked for in a new list.
    struct TNamedStation {
        int Numer = 0;
        QString Nazwa;
    };
    virtual TNamedStation NamedStation(const TFrStacja *AFrame) const;
    // Shows in every entry frame the station of the new list that stands for the one it
    // named; empties those whose station the list no longer holds, station 2 first, noting
    // them (the last one emptied gets the focus once the whole page holds the new list);
    // AWithError becomes true when one was emptied.
    virtual void CheckStationsFound(bool &AWithError);
    // A station the new list does not have (number and name), told in the warning once.
    void NoteLostStation(const QString &AText);
    // Moves the focus to the other frame when a station was chosen in the selection window.
    void FocusOtherFrame(TFrStacja *AChanged, bool ACanFocus);
    // The page is on screen and can take the focus.
    bool CanFocusPage() const;
    // Shows or hides the page's note that the result waits for a station.
    virtual void ShowPending(bool APending) = 0;

    TDistanceContext FContext;
    const TWOTStationsList *FStationsList = nullptr;

private:
    void SetUpFrame(TFrStacja *AFrame, const QColor &AEditBack, const QString &ASelCaption, bool AFirst);

    void TakeStationsList(const TWOTStationsList *AValue);
    // Emits what changed since last told, unless a step is still running.
    void TellChanges();

    std::unique_ptr<TWOTDistancesList> FDistances;
    QStringList FLostStations;
    TFrStacja *FEmptiedFrame = nullptr;
    // The steps under way (TellingChanges inside TellingChanges).
    int FStepDepth = 0;
    std::pair<int, int> FToldRelation{0, 0};
    QStringList FToldResult;
};
