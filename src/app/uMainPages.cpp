#include "uMainPages.h"

#include "MvActions.h"
#include "KilometreField.h"
#include "StationNumberEdit.h"
#include "MvGridView.h"
#include "uDMMain.h"
#include "uDMWOT.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrStacje.h"
#include "uFrStacjeWezlowe.h"
#include "uFrWynik.h"
#include "uFrWynikiGrid.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uWOTData.h"

#include <QLineEdit>

namespace {

// A sheet of one grid: its headings and every row it shows.
TDysReport GridReport(const QString &ATitle, const TMvGridView *AGrid)
{
    TDysReport report;
    report.Title = ATitle;
    report.Header = AGrid->HeaderTexts();
    report.Rows = AGrid->RowTexts();
    // The models say which columns hold whole numbers (kilometres, a row's number); the
    // station number is text, so 030110 keeps its zero in a spreadsheet.
    report.ColumnKinds = AGrid->ColumnKinds();
    return report;
}

// The stations page as the main window uses it: both panels on, the program's grid colours,
// the select action, a double click and Enter in the grid take the station over.
class TStationsPage : public TStationsPageSlot {
public:
    TStationsPage(TFrStacje *APage, const TDMMain &ADMMain) : FPage(APage)
    {
        FPage->SetInfoVisible(true);
        FPage->SetJunctionsVisible(true);
        FPage->SG->SetColors(ADMMain.Colors().Grid());
        FPage->FrStacjeWezlowe->SG->SetColors(ADMMain.Colors().Grid());
        FPage->SetColorStacjaBrakCzynnFont(ADMMain.Colors().StacjaBrakCzynnFont);
        connect(FPage, &TFrSelectGrid::rowsChanged, this, &TStationsPageSlot::dataChanged);
        FPage->ASelect->SetOnExecute([this](TObject *) { emit takeOverRequested(); });
        connect(FPage->SG, &TMvGridView::rowDoubleClicked, this, &TStationsPageSlot::takeOverRequested);
        // The list comes in name order: the header says so from the start (a bold "Nazwa").
        FPage->SortBy(int(FPage->SG->HeaderTexts().indexOf(QStringLiteral("Nazwa"))), true);
    }
    QWidget *Widget() override { return FPage; }
    void SetStationsList(const TWOTStationsList *AList) override { FPage->SetStationsList(AList); }
    int SelectedId() const override { return FPage->SelectedId(); }
    int FilteredCount() const override
    {
        return FPage->RowCount();
    }
    void FocusGrid() override
    {
        if (FPage->SG->isVisible() && FPage->SG->isEnabled())
            FPage->SG->setFocus();
    }
    TDysReport Report() override
    {
        TDysReport report = GridReport(QStringLiteral("Stacje WOT"), FPage->SG);
        const QString filter = FPage->EFilter->text().trimmed();
        if (!filter.isEmpty())
            report.Facts << qMakePair(QStringLiteral("Filtr"), filter);
        report.Facts << qMakePair(QStringLiteral("Liczba stacji"), QString::number(report.Rows.size()));
        return report;
    }

private:
    TFrStacje *FPage;
};

// A distance page (minimal or real) as the main window uses it.
class TDistancePage : public TDistancePageSlot {
public:
    explicit TDistancePage(TFrOdleglosci *APage) : FPage(APage)
    {
        connect(FPage, &TFrOdleglosci::selectNextRequested, this, &TDistancePageSlot::selectNextRequested);
        connect(FPage, &TFrOdleglosci::resultChanged, this, &TDistancePageSlot::resultChanged);
    }
    QWidget *Widget() override { return FPage; }
    void SetStationsList(const TWOTStationsList *AList) override
    {
        FList = AList;
        FPage->SetStationsList(AList);
    }
    void FrameEnter() override { FPage->FrameEnter(); }
    int StationId(int AFrame) const override { return Frame(AFrame)->StationId(); }
    void SetStationId(int AFrame, int AId) override { Frame(AFrame)->SetStationId(AId); }
    void ComputeDistances() override { FPage->ComputeDistances(); }

protected:
    TFrStacja *Frame(int AFrame) const { return AFrame == 2 ? FPage->FrStacja2 : FPage->FrStacja1; }
    // The station of the page's list a record names: the same number and name, else the
    // station the number stands for now.
    TWOTStationData *RecordedStation(const TRecordedStation &AStation) const
    {
        TWOTStationData *station = FList ? FList->FindSameStation(AStation.Number, AStation.Name) : nullptr;
        if (!station)
            throw MvException(QStringLiteral("W wykazie obowiązującym w dniu obliczeń nie ma stacji %1.")
                                  .arg(AStation.Text()));
        return station;
    }
    // A station of the page's list as a record names it.
    TRecordedStation StationRecord(const TWOTStationData *AStation) const
    {
        return TRecordedStation{AStation->Numer(), AStation->Nazwa()};
    }
    const TWOTStationsList *FList = nullptr;
    // "number name – number name" of the two entry frames.
    QString RelationText() const
    {
        const auto station = [this](int AFrame) {
            const TFrStacja *frame = Frame(AFrame);
            return (frame->NENumer->text().trimmed() + u' ' + frame->ENazwa->text().trimmed()).trimmed();
        };
        return station(1) + QStringLiteral(" – ") + station(2);
    }

private:
    TFrOdleglosci *FPage;
};

// The minimal-distance page: the best variant above every candidate of the results grid.
class TMinimalPage : public TDistancePage {
public:
    explicit TMinimalPage(TFrOdlegloscMinimalna *APage) : TDistancePage(APage), FPage(APage) {}
    TDysReport Report() override
    {
        TDysReport report = GridReport(QStringLiteral("Odległość minimalna"), FPage->FrWyniki->SG);
        if (report.IsEmpty())
            return report;
        const TFrWynik *w = FPage->FrWynik;
        report.Facts << qMakePair(QStringLiteral("Relacja"), RelationText())
                     << qMakePair(QStringLiteral("Na dzień"), w->EDay->text());
        const TWOTDistancesList *distances = FPage->Distances();
        const int best = distances ? distances->IndexOfBest() : -1;
        if (best >= 0)
            report.Facts << qMakePair(QStringLiteral("Wybrany wariant"),
                                      QStringLiteral("Lp. %1: przez stację węzłową %2 i stację węzłową %3")
                                          .arg(best + 1)
                                          .arg(w->EStation1Name->text(), w->EStation2Name->text()));
        report.Facts << qMakePair(QStringLiteral("Odległość minimalna (km)"), w->NEDistance->text());
        return report;
    }
    bool Calculation(TCalculationRecord &ARecord) const override
    {
        const TWOTDistancesList *distances = FPage->Distances();
        const int best = distances ? distances->IndexOfBest() : -1;
        const TWOTStationData *station1 = FList ? FList->FindById(StationId(1)) : nullptr;
        const TWOTStationData *station2 = FList ? FList->FindById(StationId(2)) : nullptr;
        if (best < 0 || FPage->Pending() || !station1 || !station2)
            return false;
        ARecord.Kind = TCalculationKind::Minimal;
        ARecord.Stations = {StationRecord(station1), StationRecord(station2)};
        ARecord.Km = distances->Items(best)->Odleglosc();
        return true;
    }
    void Recall(const TCalculationRecord &ARecord) override
    {
        const int id1 = RecordedStation(ARecord.First())->Id();
        const int id2 = RecordedStation(ARecord.Last())->Id();
        SetStationId(1, id1);
        SetStationId(2, id2);
        ComputeDistances();
    }

private:
    TFrOdlegloscMinimalna *FPage;
};

// The real-distance page: the route with its legs, running total and total.
class TRealPage : public TDistancePage {
public:
    explicit TRealPage(TFrOdlegloscRzeczywista *APage) : TDistancePage(APage), FPage(APage) {}
    TDysReport Report() override
    {
        TDysReport report = GridReport(QStringLiteral("Odległość rzeczywista"), FPage->FrDrogaPrzewozu->SG);
        if (report.IsEmpty())
            return report;
        report.Facts << qMakePair(QStringLiteral("Relacja"), RelationText())
                     << qMakePair(QStringLiteral("Na dzień"), FPage->EDay->text())
                     << qMakePair(QStringLiteral("Odległość rzeczywista (km)"), FPage->NEDistance->text());
        // A total of an incomplete route leaves the program with what the page says of it.
        const QString note = FPage->ResultNote();
        if (!note.isEmpty())
            report.Facts << qMakePair(QStringLiteral("Uwaga"), note);
        return report;
    }
    bool Calculation(TCalculationRecord &ARecord) const override
    {
        const TWOTSelectedStationsList *route = FPage->FrDrogaPrzewozu->StationsSelected();
        // Only a complete route has a figure the user can bill.
        if (!route || route->Count() < 2 || !FPage->ResultNote().isEmpty() || FPage->Pending()
            || FPage->NEDistance->text().isEmpty())
            return false;
        ARecord.Kind = TCalculationKind::Real;
        ARecord.Stations.clear();
        for (const TWOTSelectedStationData *entry : *route) {
            if (!entry->Station())
                return false;
            TRecordedStation station = StationRecord(entry->Station());
            station.Group = entry->StationGroup();
            station.Kind = entry->StationKind();
            ARecord.Stations << station;
        }
        ARecord.Km = FPage->FrDrogaPrzewozu->Distance();
        return true;
    }
    void Recall(const TCalculationRecord &ARecord) override
    {
        TWOTRouteRequest request;
        for (const TRecordedStation &recorded : ARecord.Stations) {
            TWOTStationData *station = RecordedStation(recorded);
            const bool start = recorded.Group == sgPoczatkowa;
            if (recorded.Group == sgPosrednia)
                request.Via << station;
            else if (recorded.Kind == skPoczatkowa)
                (start ? request.Station1 : request.Station2) = station;
            else if (recorded.Kind == skPrzejscia)
                (start ? request.Transition1 : request.Transition2) = station;
            else
                (start ? request.Junction1 : request.Junction2) = station;
        }
        // A route that starts (ends) at a junction or transition station holds no entry of the
        // station itself: that station is the relation's end.
        if (!request.Station1)
            request.Station1 = request.Junction1 ? request.Junction1 : request.Transition1;
        if (!request.Station2)
            request.Station2 = request.Junction2 ? request.Junction2 : request.Transition2;
        FPage->ShowRoute(request);
    }

private:
    TFrOdlegloscRzeczywista *FPage;
};

// What the distance pages take from the data modules: computations, date, colours.
TDistanceContext DistanceContext(TDMMain &ADMMain, TDMWOT &ADMWOT)
{
    TDistanceContext context;
    context.Source = &ADMWOT;
    context.CurrentDate = [&ADMWOT] { return ADMWOT.CurrentDate(); };
    context.Colors = ADMMain.Colors();
    return context;
}

} // namespace

TMainPages CreateProgramPages(TDMMain &ADMMain, TDMWOT &ADMWOT)
{
    const TDistanceContext context = DistanceContext(ADMMain, ADMWOT);
    auto *minimal = new TFrOdlegloscMinimalna(context);
    minimal->setObjectName(QStringLiteral("FrOdlegloscMinimalna"));
    auto *real = new TFrOdlegloscRzeczywista(context);
    real->setObjectName(QStringLiteral("FrOdlegloscRzeczywista"));

    auto *stations = new TFrStacje;
    stations->setObjectName(QStringLiteral("FrStacje"));

    TMainPages pages;
    pages.Stations = std::make_unique<TStationsPage>(stations, ADMMain);
    pages.Minimal = std::make_unique<TMinimalPage>(minimal);
    pages.Real = std::make_unique<TRealPage>(real);
    return pages;
}
