#include "uFrOdlegloscMinimalna.h"

#include "BusyCursor.h"
#include "MvDialogs.h"
#include "CaptionPanel.h"
#include "uFrStacja.h"
#include "uFrWynik.h"
#include "uFrWynikiGrid.h"
#include "uWOTObliczenia.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

TFrOdlegloscMinimalna::TFrOdlegloscMinimalna(const TDistanceContext &AContext, QWidget *AOwner)
    : TFrOdleglosci(AContext, AOwner)
{
    setObjectName(QStringLiteral("FrOdlegloscMinimalna"));
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(2);

    PTop->setFixedHeight(325);
    auto *topLayout = new QHBoxLayout(PTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    SBestResult = new QSplitter(Qt::Horizontal, PTop);
    SBestResult->setObjectName(QStringLiteral("SBestResult"));
    SBestResult->setChildrenCollapsible(false);
    topLayout->addWidget(SBestResult);
    SBestResult->addWidget(PValues);
    PBestResult = new QWidget(SBestResult);
    PBestResult->setObjectName(QStringLiteral("PBestResult"));
    auto *bestLayout = new QVBoxLayout(PBestResult);
    bestLayout->setContentsMargins(0, 0, 0, 0);
    FrWynik = new TFrWynik(PBestResult);
    bestLayout->addWidget(FrWynik);
    SBestResult->addWidget(PBestResult);
    SBestResult->setStretchFactor(0, 1);
    SBestResult->setStretchFactor(1, 0);
    SBestResult->setSizes({400, 349});
    pageLayout->addWidget(PTop);

    GBObliczenia = MakeCaptionPanel(QStringLiteral("Obliczenia:"), this);
    GBObliczenia->setObjectName(QStringLiteral("GBObliczenia"));
    FrWyniki = new TFrWynikiGrid(GBObliczenia);
    GBObliczenia->SetContentWidget(FrWyniki);
    pageLayout->addWidget(GBObliczenia, 1);

    FrWyniki->SetColors(FContext.Colors);
    FrWyniki->AttachDataList(Distances());
    FrWynik->SetColStacjaWez1Back(FContext.Colors.Stacja1Back);
    FrWynik->SetColStacjaWez2Back(FContext.Colors.Stacja2Back);
}

void TFrOdlegloscMinimalna::ShowPending(bool APending) { FrWynik->SetPending(APending); }

void TFrOdlegloscMinimalna::ClearResults()
{
    FShown1 = FShown2 = 0;
    FrWyniki->ClearData();
    FrWynik->Clear();
}

void TFrOdlegloscMinimalna::SetStationsList(const TWOTStationsList *AValue)
{
    // The candidates refer to the stations of the list read before; they go before anything
    // (a warning box, say) can repaint the grid.
    Distances()->Clear();
    ClearResults();
    TFrOdleglosci::SetStationsList(AValue);
}

void TFrOdlegloscMinimalna::ComputeDistances()
{
    int id1 = FrStacja1->StationId();
    int id2 = FrStacja2->StationId();
    if (id1 <= 0 || id2 <= 0) {
        ClearResults();
        return;
    }
    IWOTDistanceSource &source = *FContext.Source;
    const int old1 = id1;
    const int old2 = id2;
    WOTCheckStations(source, id1, id2, [this](const QString &AText) { ShowWarning(this, AText); });
    if (id1 != old1)
        FrStacja1->SetStationId(id1);
    if (id2 != old2)
        FrStacja2->SetStationId(id2);

    FShown1 = FShown2 = 0;
    try {
        source.ComputeDistances(id1, id2, Distances());
    } catch (...) {
        // The list now holds only the candidates made before the failure: the grid must not
        // keep rows of the ones that are gone. The panel keeps what it showed.
        FrWyniki->RefreshData();
        throw;
    }
    const int best = Distances()->IndexOfBest();
    if (best >= 0)
        FrWynik->SetData(Distances()->Items(best), FContext.Date());
    else
        FrWynik->Clear();
    FrWyniki->RefreshData();
    FShown1 = FrStacja1->StationId();
    FShown2 = FrStacja2->StationId();
}

void TFrOdlegloscMinimalna::StationChanged(TFrStacja *AFrame, bool ACanFocus)
{
    TBusyCursor busy;
    FocusOtherFrame(AFrame, ACanFocus);
    const int id1 = FrStacja1->StationId();
    const int id2 = FrStacja2->StationId();
    if (id1 > 0 && id2 > 0 && id1 == FShown1 && id2 == FShown2)
        return;
    ComputeDistances();
}

void TFrOdlegloscMinimalna::Station1Changed(TObject *, bool ACanFocus) { StationChanged(FrStacja1, ACanFocus); }

void TFrOdlegloscMinimalna::Station2Changed(TObject *, bool ACanFocus) { StationChanged(FrStacja2, ACanFocus); }
