#include "uFrOdlegloscMinimalna.h"

#include "BusyCursor.h"
#include "MvDialogs.h"
#include "CaptionPanel.h"
#include "KilometreField.h"
#include "MvGridView.h"
#include "uFrStacja.h"
#include "uFrWynik.h"
#include "uFrWynikiGrid.h"
#include "compute/MinimalDistance.h"

#include <QHBoxLayout>
#include <QLineEdit>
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
    FrWyniki->SetDistancesList(Distances());
    FrWynik->SetColStacjaWez1Back(FContext.Colors.Stacja1Back);
    FrWynik->SetColStacjaWez2Back(FContext.Colors.Stacja2Back);
    RememberShown();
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
    TellingChanges([&] {
        Distances()->Clear();
        ClearResults();
        TFrOdleglosci::SetStationsList(AValue);
    });
}

QStringList TFrOdlegloscMinimalna::ShownResult() const
{
    QStringList shown{FrWynik->EDay->text(), FrWynik->EStation1Name->text(), FrWynik->EStation2Name->text(),
                      FrWynik->NEDistance->text()};
    // The candidates in any order: sorting the grid shows the same result.
    QStringList rows;
    for (const QStringList &row : FrWyniki->SG->RowTexts())
        rows << row.join(u'\t');
    rows.sort();
    return shown + rows;
}

TFrOdleglosci::TNamedStation TFrOdlegloscMinimalna::NamedStation(const TFrStacja *AFrame) const
{
    const TNamedRecord &named = Named(AFrame);
    if (named.Id != 0 && AFrame->StationId() == Used(AFrame))
        return named.Station;
    return TFrOdleglosci::NamedStation(AFrame);
}

void TFrOdlegloscMinimalna::CheckStationsFound(bool &AWithError)
{
    // The frames now show the records of the new list that stand for the named ones; the
    // rule is applied to them afresh.
    TFrOdleglosci::CheckStationsFound(AWithError);
    for (TFrStacja *frame : {FrStacja1, FrStacja2}) {
        RememberNamed(frame);
        Used(frame) = frame->StationId();
    }
}

void TFrOdlegloscMinimalna::RememberNamed(TFrStacja *AFrame)
{
    Named(AFrame) = {AFrame->StationId(), TFrOdleglosci::NamedStation(AFrame)};
}

int TFrOdlegloscMinimalna::NamedId(TFrStacja *AFrame)
{
    const int shown = AFrame->StationId();
    if (shown <= 0)
        return 0;
    if (Named(AFrame).Id == 0 || shown != Used(AFrame))
        RememberNamed(AFrame);
    return Named(AFrame).Id;
}

void TFrOdlegloscMinimalna::ShowUsed(TFrStacja *AFrame, int AId)
{
    if (AFrame->StationId() != AId)
        AFrame->SetStationId(AId);
}

void TFrOdlegloscMinimalna::Recompute()
{
    const int named1 = NamedId(FrStacja1);
    const int named2 = NamedId(FrStacja2);
    const auto show = [this](int AId1, int AId2) {
        ShowUsed(FrStacja1, AId1);
        ShowUsed(FrStacja2, AId2);
        FUsed1 = FrStacja1->StationId();
        FUsed2 = FrStacja2->StationId();
    };
    MinimalDistance minimal(*FContext.Source, *Distances());
    const MinimalDistanceResult &result = minimal.Result();
    if (!minimal.TakeStations(named1, named2)) {
        if (result.Reason == MinimalDistanceReason::NoStation) {
            ClearResults();
            return;
        }
        // No plain record for the pair: the fields show what they name, and no figure of
        // another relation stays under them.
        FShown1 = FShown2 = 0;
        show(named1, named2);
        Distances()->Clear();
        ClearResults();
        result.RaiseFailure();
        return;
    }
    FShown1 = FShown2 = 0;
    // The clerk is told when a field is about to show another record than it does; the
    // same replacement made again for a new station 2 needs no second word.
    if (!result.Warning.isEmpty()
        && (result.Station1Id != FrStacja1->StationId() || result.Station2Id != FrStacja2->StationId()))
        ShowWarning(this, result.Warning);
    show(result.Station1Id, result.Station2Id);
    if (!minimal.Compute() && result.Reason == MinimalDistanceReason::DistanceUnavailable) {
        // The list now holds only the candidates made before the failure: the grid must not
        // keep rows of the ones that are gone, nor the panel a figure of another relation.
        FrWyniki->RefreshData();
        FrWynik->Clear();
        result.RaiseFailure();
        return;
    }
    if (result.Best >= 0)
        FrWynik->SetData(Distances()->Items(result.Best), FContext.Date());
    else
        FrWynik->Clear();
    FrWyniki->RefreshData();
    FShown1 = named1;
    FShown2 = named2;
}

void TFrOdlegloscMinimalna::StationChanged(TFrStacja *AFrame, bool ACanFocus)
{
    TBusyCursor busy;
    // The user chose this station: it is the one the field names now.
    if (AFrame->StationId() > 0)
        RememberNamed(AFrame);
    Used(AFrame) = AFrame->StationId();
    FocusOtherFrame(AFrame, ACanFocus);
    const int id1 = NamedId(FrStacja1);
    const int id2 = NamedId(FrStacja2);
    if (id1 > 0 && id2 > 0 && id1 == FShown1 && id2 == FShown2 && FrStacja1->StationId() == FUsed1
        && FrStacja2->StationId() == FUsed2)
        return;
    ComputeDistances();
}

void TFrOdlegloscMinimalna::Station1Changed(TObject *, bool ACanFocus) { StationChanged(FrStacja1, ACanFocus); }

void TFrOdlegloscMinimalna::Station2Changed(TObject *, bool ACanFocus) { StationChanged(FrStacja2, ACanFocus); }
