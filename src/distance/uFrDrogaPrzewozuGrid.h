#pragma once
// The carriage-route grid: the route (station 1 with its transition and junction station,
// the junctions passed, station 2's junction and transition station, station 2) one entry a
// row with the kilometres of each leg and the running total. Start-group rows are drawn in
// station 1's colours, end-group rows in station 2's; the first and last rows are bold when
// they hold station 1 and station 2. The user adds, changes, deletes, clears and moves the
// junctions with the buttons, the pop-up menu or the keys (Ins, Enter, Del, Ctrl+Del,
// Ctrl+Up, Ctrl+Down), which act only while the focus is in the grid's frame.

#include "FocusScope.h"
#include "RouteModel.h"
#include "MvHelpContext.h"
#include "uDistanceContext.h"
#include "uFrSelectGrid.h"
#include "uWOTData.h"

#include <memory>
#include <vector>

class QAction;
class QToolButton;
class QWidget;

class TFrDrogaPrzewozuGrid : public TFrSelectGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrDrogaPrzewozuGrid)
    explicit TFrDrogaPrzewozuGrid(QWidget *AOwner = nullptr);
    ~TFrDrogaPrzewozuGrid() override;

    QWidget *PButtons = nullptr;
    QToolButton *BAdd = nullptr;
    QToolButton *BChange = nullptr;
    QToolButton *BDelete = nullptr;
    QToolButton *BClear = nullptr;
    QAction *AAdd = nullptr;
    QAction *ADelete = nullptr;
    QAction *AChange = nullptr;
    QAction *AClear = nullptr;
    QAction *AMoveUp = nullptr;
    QAction *AMoveDown = nullptr;

    // The source of the legs' distances and the colours.
    void SetContext(const TDistanceContext &AContext);

    // The route (owned).
    TWOTSelectedStationsList *StationsSelected() const { return FRoute; }
    // The rows the grid shows of it.
    RouteModel *Model() const { return FRouteModel; }
    // The shared station list (not owned, read-only; empty until set): added stations come
    // from it, and its junctions are offered for intermediate stations.
    const TWOTStationsList *StationsList() const { return FStationsList; }
    void SetStationsList(const TWOTStationsList *AList);
    // Total of the route's legs, as of the last refill.
    int Distance() const { return FDistanceSum; }

    void RefreshData();
    void SetState();
    // Adds station AId to the route as AKind of AGroup (replacing the group when
    // AClearGroup). A station already on the route raises MvException "Wybrana stacja
    // znajduje się już na liście".
    void StationAdd(int AId, TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind, bool AClearGroup);
    // Station 1 or 2 (AGroup) put back after a new list took its part of the route (its
    // transition or junction station was gone): the same relation, so the junctions passed
    // stay.
    void StationRestore(int AId, TWOTSelectedStationGroup AGroup);
    // Replaces the whole route with the one ARequest names, built by the route's own rules
    // (WOTBuildRoute): a relation recalled from the history. A station the rules refuse
    // raises Exception; the route then holds what was built before it.
    void SetRoute(const TWOTRouteRequest &ARequest);
    // Re-binds the route to a newly read list (or another list) by the stations' numbers and
    // names: entries whose station is gone are dropped (AWithError set, their number and
    // name added to AGone), the junctions passed that are still there stay, the legs are
    // recomputed and the rows refilled.
    void StationsDataChanged(const TWOTStationsList *AStations, bool &AWithError, QStringList *AGone = nullptr);

    void AAddExecute();
    void AChangeExecute();
    void ADeleteExecute();
    void AClearExecute();
    void AMoveUpExecute();
    void AMoveDownExecute();

signals:
    // The route has changed.
    void routeChanged();

public:
    static constexpr THelpContext HelpContext = hcRoute;

private:
    // The stations a selection window offers: the frame's own list, or one built for the
    // window and freed with this.
    struct TSelectionList {
        const TWOTStationsList *Shown = nullptr;
        std::unique_ptr<TWOTStationsList> Built;
    };

    void CreateActions();
    void FrameEnter();
    // Takes entries off the route without telling of it: ShowRemovalDone tells.
    void RemoveQuietly(const std::function<void()> &ARemove);
    void RouteChanged();
    // Station id at the current row plus AOffset; 0 while station 1 or 2 is still needed.
    int StationIdAt(int AOffset) const;
    // Makes the row of that station current (nothing when it is not on the route).
    void SelectStation(int AStationId);
    void ShowRemovalDone(int AStationId);
    void FocusGrid();
    // What "Dodaj" asks for.
    void AddTarget(TWOTSelectedStationGroup &AGroup, TWOTSelectedStationKind &AKind) const;
    // The candidates and caption for a group and kind; no list when the kind is chosen
    // elsewhere (station 1 and 2 are typed).
    TSelectionList SelectionListFor(TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind,
                                    QString &ACaption);
    // The selection window's place: under column 1 of the current row.
    QPoint SelectionPoint() const;
    int Pick(const TWOTStationsList *AList, const QString &ACaption, int ASelectedId);
    void ApplyChange(int ANewId);
    bool StationsNeeded() const;
    // Station 1 (station 2) as the route holds it; 0 when none.
    int EndStationId(TWOTSelectedStationGroup AGroup) const;
    // After station 1 or 2 was replaced: when neither end is the one the intermediate
    // junctions were chosen for, they go.
    void DropJunctionsOfOldRelation();
    // The intermediate junctions now belong to the route's present ends.
    void NoteJunctionsRelation();

    TMvLockCounter FCanSetState;
    int FDistanceSum = 0;
    const TWOTStationsList *FStationsList;
    std::unique_ptr<TWOTSelectedStationsList> FRouteOwner;
    TWOTSelectedStationsList *FRoute = nullptr;
    RouteModel *FRouteModel = nullptr;
    TFocusScope FFocusScope{this};
    // The ends of the route when its intermediate junctions were chosen.
    int FJunctionsStart = 0;
    int FJunctionsEnd = 0;
};
