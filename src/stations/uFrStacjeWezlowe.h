#pragma once
// The junction list of one station: the junction stations through which it is reached, with
// the kilometres to each (JunctionTableModel). It shows the station's own entry list (never
// a copy, never owned) and cannot be sorted. "Idź do stacji" (Enter, a double click, the
// pop-up menu) emits gotoStation; it is offered only when something is connected to that
// signal and the list has entries.

#include "FocusScope.h"
#include "JunctionTableModel.h"
#include "MvActions.h"
#include "uFrSortGrid.h"
#include "uWOTData.h"

class TFrStacjeWezlowe : public TFrSortGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrStacjeWezlowe)
    explicit TFrStacjeWezlowe(QWidget *AOwner = nullptr);
    ~TFrStacjeWezlowe() override;

    TMvAction *AGoToStation = nullptr; // "Idź do stacji", Enter

    TWOTJunctionsList *JunctionsList() const { return FJunctionsList; }
    // Binds AList (null: no rows); the caller keeps owning it.
    void SetJunctionsList(TWOTJunctionsList *AList);
    // The junction station of the current entry; 0 with no list or an empty one.
    int SelectedId() const;
    JunctionTableModel *Model() const { return FJunctions; }

    // Shows the entries of the list again (the current cell stays where it was).
    void RefreshData();
    // Shows no row until the next RefreshData.
    void ClearData();

    // "Idź do stacji" is shown and enabled exactly when gotoStation is connected and the
    // list holds an entry.
    void UpdateGoToAction();

signals:
    // The user asks to go to the selected junction station.
    void gotoStation();

protected:
    bool CanSortBy(int AColumn, bool AAscending) override { return false; }
    void connectNotify(const QMetaMethod &ASignal) override;

private:
    TFocusScope FFocusScope{this};
    JunctionTableModel *FJunctions = nullptr;
    TWOTJunctionsList *FJunctionsList = nullptr;
};
