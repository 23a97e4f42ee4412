#pragma once
// The stations page: the station grid with its filter bar, and two panels that follow the
// current station: the information memo at the bottom (the station's functions, or that it
// is closed for consignments) and, on the right, its junction stations with distances. The
// junction panel keeps its designed width on a wide page and gives up width on a narrow one
// (down to what its own columns need), so that the station grid keeps every column in view.
// "Idź do stacji" in the junction list makes that junction station current in the grid;
// when the filters hide it, the page asks whether to clear them.
//
// The owner switches the panels on (InfoVisible, JunctionsVisible), gives both grids the
// program's colours and binds the list with SetStationsList.

#include "uFrStacjeGrid.h"

#include <QColor>

class QPlainTextEdit;
class QSplitter;
class TCaptionPanel;
class TFrStacjeWezlowe;

class TFrStacje : public TFrStacjeGrid {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrStacje)
    explicit TFrStacje(QWidget *AOwner = nullptr);

    static constexpr THelpContext PageHelpContext = hcStationsPage;

    QSplitter *SJunctions = nullptr;
    TCaptionPanel *pStacjeWezlowe = nullptr;
    TFrStacjeWezlowe *FrStacjeWezlowe = nullptr;
    QSplitter *SInfo = nullptr;
    QWidget *PInfo = nullptr;
    QPlainTextEdit *MInfo = nullptr;

    bool InfoVisible() const { return FInfoVisible; }
    void SetInfoVisible(bool AValue);
    bool JunctionsVisible() const { return FJunctionsVisible; }
    void SetJunctionsVisible(bool AValue);
    // The colour of "Stacja zamknięta dla odprawy przesyłek" (the main data module's).
    QColor ColorStacjaBrakCzynnFont() const { return FColorStacjaBrakCzynnFont; }
    void SetColorStacjaBrakCzynnFont(const QColor &AValue);

    // Goes to the junction station selected in the junction list.
    void GoToJunction();

protected:
    void SelectionChanged() override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    void UpdateInfo();
    void UpdateJunctions();
    // Shares the width between the station grid and the junction panel (until the user
    // moves the handle between them).
    void FitJunctionsPanel();

    bool FInfoVisible = false;
    bool FJunctionsVisible = false;
    bool FJunctionsPanelMoved = false;
    QColor FColorStacjaBrakCzynnFont{255, 0, 0};
};
