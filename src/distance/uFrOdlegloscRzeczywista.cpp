#include "uFrOdlegloscRzeczywista.h"

#include <algorithm>
#include <tuple>

#include "BusyCursor.h"
#include "MvDialogs.h"
#include "KilometreField.h"
#include "CaptionPanel.h"
#include "compute/RouteStatus.h"
#include "MvGridView.h"
#include "ReadOnlyField.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrStacja.h"
#include "uFrWynik.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QVBoxLayout>

TFrOdlegloscRzeczywista::TFrOdlegloscRzeczywista(const TDistanceContext &AContext, QWidget *AOwner)
    : TFrOdleglosci(AContext, AOwner)
{
    setObjectName(QStringLiteral("FrOdlegloscRzeczywista"));
    setProperty("helpContext", int(HelpContext()));
    auto *pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    Splitter = new QSplitter(Qt::Horizontal, this);
    Splitter->setObjectName(QStringLiteral("Splitter"));
    Splitter->setChildrenCollapsible(false);
    pageLayout->addWidget(Splitter);

    // Left: the relation and, under it, the result.
    auto *topLayout = new QVBoxLayout(PTop);
    topLayout->setContentsMargins(0, 0, 0, 0);
    PValues->setFixedHeight(325);
    topLayout->addWidget(PValues);
    GBResult = MakeCaptionPanel(QStringLiteral("Wynik:"), PTop);
    GBResult->setObjectName(QStringLiteral("GBResult"));
    GBResult->setProperty("helpContext", int(TFrWynik::HelpContext));
    topLayout->addWidget(GBResult, 1);
    pnlWynik = new QWidget(GBResult);
    pnlWynik->setObjectName(QStringLiteral("pnlWynik"));
    GBResult->SetContentWidget(pnlWynik);
    auto *result = new QVBoxLayout(pnlWynik);
    result->setContentsMargins(8, 4, 8, 4);
    result->setSpacing(2);
    auto *dayLabel = new QLabel(QStringLiteral("Na dzień:"), pnlWynik);
    EDay = new QLineEdit(pnlWynik);
    EDay->setObjectName(QStringLiteral("EDay"));
    MakeReadOnlyField(EDay);
    EDay->setFocusPolicy(Qt::ClickFocus);
    EDay->setAccessibleName(QStringLiteral("Na dzień"));
    EDay->setMaximumWidth(120);
    dayLabel->setBuddy(EDay);
    auto *distanceLabel = new QLabel(QStringLiteral("Odległość (km):"), pnlWynik);
    NEDistance = new KilometreField(pnlWynik);
    NEDistance->setObjectName(QStringLiteral("NEDistance"));
    NEDistance->setFocusPolicy(Qt::ClickFocus);
    NEDistance->setAccessibleName(QStringLiteral("Odległość (km)"));
    QFont big = QApplication::font();
    big.setPixelSize(32);
    NEDistance->setFont(big);
    NEDistance->setFixedSize(149, 47);
    distanceLabel->setBuddy(NEDistance);
    result->addWidget(dayLabel);
    result->addWidget(EDay);
    result->addWidget(distanceLabel);
    result->addWidget(NEDistance);
    LNiepelna = new QLabel(pnlWynik);
    LNiepelna->setObjectName(QStringLiteral("LNiepelna"));
    LNiepelna->setWordWrap(true);
    // A screen reader reads the note itself (a label's name is its text); what it is
    // goes into the description.
    LNiepelna->setAccessibleDescription(QStringLiteral("Uwaga do wyniku"));
    QFont warning = LNiepelna->font();
    warning.setBold(true);
    LNiepelna->setFont(warning);
    LNiepelna->hide();
    result->addWidget(LNiepelna);
    LOczekuje = MakePendingNote(pnlWynik);
    result->addWidget(LOczekuje);
    result->addStretch(1);
    // The designed 365, wider where the station frames need more in the screen's font.
    PTop->setMinimumWidth(std::max(365, PTop->minimumSizeHint().width()));
    Splitter->addWidget(PTop);

    // Right: the route.
    GBDrogaPrzewozu = MakeCaptionPanel(QStringLiteral("Droga przewozu:"), Splitter);
    GBDrogaPrzewozu->setObjectName(QStringLiteral("GBDrogaPrzewozu"));
    GBDrogaPrzewozu->setProperty("helpContext", TFrDrogaPrzewozuGrid::HelpContext);
    FrDrogaPrzewozu = new TFrDrogaPrzewozuGrid(GBDrogaPrzewozu);
    GBDrogaPrzewozu->SetContentWidget(FrDrogaPrzewozu);
    Splitter->addWidget(GBDrogaPrzewozu);
    Splitter->setStretchFactor(0, 0);
    Splitter->setStretchFactor(1, 1);

    const auto restoreOnExit = [this](TFrStacja *AFrame, TWOTSelectedStationGroup AGroup) {
        connect(AFrame, &TFrStacja::exited, this, [this, AFrame, AGroup] {
            TellingChanges([&] { AFrame->RefuseThrough([&] { RestoreStation(AFrame, AGroup); }); });
        });
    };
    restoreOnExit(FrStacja1, sgPoczatkowa);
    restoreOnExit(FrStacja2, sgKoncowa);
    FrDrogaPrzewozu->SetContext(FContext);
    connect(FrDrogaPrzewozu, &TFrDrogaPrzewozuGrid::routeChanged, this, [this] { TellingChanges([this] { ShowResult(); }); });
    // Rows copied from an incomplete route say so, as the panel does.
    FrDrogaPrzewozu->SG->CopyNote = [this] { return ResultNote(); };
    EDay->clear();
    NEDistance->clearKilometres();
    RememberShown();
}

void TFrOdlegloscRzeczywista::StationChanged(TFrStacja *AFrame, TWOTSelectedStationGroup AGroup, bool ACanFocus)
{
    TBusyCursor busy;
    try {
        FrDrogaPrzewozu->StationAdd(AFrame->StationId(), AGroup, skPoczatkowa, true);
    } catch (...) {
        // A refused station does not stay in the field: it shows what the route uses.
        ShowRouteStation(AFrame, AGroup);
        ShowResult();
        throw;
    }
    // The station the route already held comes back into its field (after an edit, or after
    // a new list): the route does not change, the result shows again all the same.
    ShowResult();
    FocusOtherFrame(AFrame, ACanFocus);
}

void TFrOdlegloscRzeczywista::ShowRoute(const TWOTRouteRequest &ARequest)
{
    TellingChanges([&] {
        const auto showEnds = [this] {
            ShowRouteStation(FrStacja1, sgPoczatkowa);
            ShowRouteStation(FrStacja2, sgKoncowa);
            ShowResult();
        };
        try {
            FrDrogaPrzewozu->SetRoute(ARequest);
        } catch (...) {
            showEnds();
            throw;
        }
        showEnds();
    });
}

void TFrOdlegloscRzeczywista::Station1Changed(TObject *, bool ACanFocus)
{
    StationChanged(FrStacja1, sgPoczatkowa, ACanFocus);
}

void TFrOdlegloscRzeczywista::Station2Changed(TObject *, bool ACanFocus)
{
    StationChanged(FrStacja2, sgKoncowa, ACanFocus);
}

const TWOTSelectedStationData *TFrOdlegloscRzeczywista::RouteEnd(TWOTSelectedStationGroup AGroup) const
{
    const TWOTSelectedStationsList *route = FrDrogaPrzewozu->StationsSelected();
    int index = route->IndexOf(skPoczatkowa, AGroup);
    if (index < 0)
        index = route->IndexOf(skWezlowa, AGroup);
    return index >= 0 ? route->Items(index) : nullptr;
}

int TFrOdlegloscRzeczywista::RouteStationId(TWOTSelectedStationGroup AGroup) const
{
    const TWOTSelectedStationData *end = RouteEnd(AGroup);
    return end ? end->StationId() : 0;
}

void TFrOdlegloscRzeczywista::ShowRouteStation(TFrStacja *AFrame, TWOTSelectedStationGroup AGroup)
{
    // Only the very station the route holds, by number and name: while another list is
    // being taken, the frame may already look into the new list while the route's
    // identifiers are still the old list's, where they may be other stations.
    const TWOTSelectedStationData *end = RouteEnd(AGroup);
    const TWOTStationData *station = end && AFrame->Stations() ? AFrame->Stations()->FindById(end->StationId()) : nullptr;
    const bool same = station && station->Numer() == end->StationNumer()
                      && station->Nazwa().compare(end->StationNazwa(), Qt::CaseInsensitive) == 0;
    AFrame->SetStationId(same ? station->Id() : 0);
}

void TFrOdlegloscRzeczywista::RestoreStation(TFrStacja *AFrame, TWOTSelectedStationGroup AGroup)
{
    if (AFrame->StationId() != 0 || RouteStationId(AGroup) == 0)
        return;
    ShowRouteStation(AFrame, AGroup);
    ShowResult();
}

void TFrOdlegloscRzeczywista::ShowPending(bool APending)
{
    ShowPendingNote(LOczekuje, NEDistance, APending);
    // A field that has just found a station by the text typed tells of the station next, and
    // the route takes it then: the result follows the route, never a route still without it.
    if (!APending && StationAwaitingRoute())
        return;
    // The route keeps the station the field showed, but the field no longer shows it: no
    // figure until the field shows a station again.
    ShowResult();
}

bool TFrOdlegloscRzeczywista::StationAwaitingRoute() const
{
    const auto awaiting = [this](const TFrStacja *AFrame, TWOTSelectedStationGroup AGroup) {
        return AFrame->StationId() != 0 && AFrame->StationId() != RouteStationId(AGroup);
    };
    return awaiting(FrStacja1, sgPoczatkowa) || awaiting(FrStacja2, sgKoncowa);
}

void TFrOdlegloscRzeczywista::ShowResult()
{
    if (FrStacja1->StationId() == 0 || FrStacja2->StationId() == 0) {
        EDay->clear();
        NEDistance->clearKilometres();
        LNiepelna->clear();
        LNiepelna->hide();
        return;
    }
    EDay->setText(DistanceDayText(FContext.Date()));
    NEDistance->setKilometres(FrDrogaPrzewozu->Distance());
    // A total of an incomplete route is no distance yet: say so, and what is missing.
    const QString missing = WOTRouteStatus(*FrDrogaPrzewozu->StationsSelected()).Text();
    LNiepelna->setText(missing);
    LNiepelna->setVisible(!missing.isEmpty());
}

QString TFrOdlegloscRzeczywista::ResultNote() const
{
    return LNiepelna->isVisibleTo(pnlWynik) ? LNiepelna->text() : QString();
}

void TFrOdlegloscRzeczywista::CheckStationsFound(bool &AWithError)
{
    // The stations the route starts and ends with, as the old list named them: a field being
    // edited names none, yet the route keeps its station until the field is left.
    const auto endNamed = [this](TWOTSelectedStationGroup AGroup) {
        const TWOTSelectedStationData *end = RouteEnd(AGroup);
        return end ? TNamedStation{end->StationNumer(), end->StationNazwa()} : TNamedStation{};
    };
    const TNamedStation routeStart = endNamed(sgPoczatkowa);
    const TNamedStation routeEnd = endNamed(sgKoncowa);
    TFrOdleglosci::CheckStationsFound(AWithError);
    if (FStationsList) {
        QStringList gone;
        FrDrogaPrzewozu->StationsDataChanged(FStationsList, AWithError, &gone);
        for (const QString &station : gone)
            NoteLostStation(station);
    }
    // The fields show the stations the route starts and ends with. A station still in the
    // list whose part of the route went (its transition or junction station is gone) starts
    // that part again, completed anew.
    for (auto [frame, group, named] : {std::tuple{FrStacja1, sgPoczatkowa, routeStart}, std::tuple{FrStacja2, sgKoncowa, routeEnd}}) {
        int id = frame->StationId();
        if (id == 0 && named.Numer != 0 && FStationsList) {
            const TWOTStationData *station = FStationsList->FindSameStation(named.Numer, named.Nazwa);
            id = station ? station->Id() : 0;
        }
        if (id == 0)
            continue;
        if (RouteStationId(group) == 0) {
            try {
                FrDrogaPrzewozu->StationRestore(id, group);
            } catch (const Exception &) {
                // Refused by the route as it stands now: the field follows the route.
            }
        }
        // A field being edited keeps the text typed; leaving it puts back the same station.
        if (frame->StationId() != 0)
            ShowRouteStation(frame, group);
    }
    ShowResult();
}

QString TFrOdlegloscRzeczywista::StationsNotFoundText() const
{
    return QStringLiteral("Jedna lub więcej stacji nie zostało znalezionych w tabeli WOT dla podanej daty.\n"
                          "Nieznalezione stacje zostały usunięte z drogi przewozu na zakładce „3 - Odległość "
                          "rzeczywista”.");
}

void TFrOdlegloscRzeczywista::SetStationsList(const TWOTStationsList *AValue)
{
    // The route learns of the list first: the base re-binds its stations to it.
    TellingChanges([&] {
        FrDrogaPrzewozu->SetStationsList(AValue);
        TFrOdleglosci::SetStationsList(AValue);
    });
}

QStringList TFrOdlegloscRzeczywista::ShownResult() const
{
    QStringList shown{EDay->text(), NEDistance->text(), ResultNote()};
    for (const QStringList &row : FrDrogaPrzewozu->SG->RowTexts())
        shown << row.join(u'\t');
    return shown;
}
