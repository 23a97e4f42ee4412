#pragma once
// The junction list of one station: the junction stations through which it is reached, with
// the kilometres to each. It shows the station's own entry list (never a copy, never owned)
// and cannot be sorted. "Idź do stacji" (Enter, a double click, the pop-up menu) raises
// OnGotoStation; it is offered only when the owner handles that event and the list has
// entries.

#include "FocusScope.h"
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

    TWOTJunctionsList *JunctionsList() const { return static_cast<TWOTJunctionsList *>(FDataList); }
    // Binds AList (null: one empty row); the caller keeps owning it.
    void SetJunctionsList(TWOTJunctionsList *AList);
    // The junction station of the current entry; 0 with no list or an empty one.
    int SelectedId() const;

    // The user asks to go to the selected junction station.
    TNotifyEvent OnGotoStation;

    // "Idź do stacji" is shown and enabled exactly when OnGotoStation is assigned and the
    // list holds an entry.
    void UpdateGoToAction();

protected:
    QString CellText(int ACol, int ARow, int AIndex) const override;
    bool CanSortBy(int AColumn, bool AAscending) override { return false; }

private:
    TFocusScope FFocusScope{this};
};
