// The carriage route: the stations a consignment passes, grouped into the start group
// (station 1 with its transition and junction stations), the junctions in between and the
// end group, with every leg recomputed as the minimal distance between neighbours.
#include "uWOTData.h"

#include "MvPlRes.h"

#include <QScopeGuard>
#include <algorithm>

// --- TWOTSelectedStationData -------------------------------------------------------------

void TWOTSelectedStationData::SetStation(TWOTStationData *AValue)
{
    if (AValue == FStation)
        return;
    FStation = AValue;
    if (AValue && AValue->Wezlowa())
        FStationKind = skWezlowa;
    FStationId = AValue ? AValue->Id() : 0;
    FStationNumer = AValue ? AValue->Numer() : 0;
    FStationNazwa = AValue ? AValue->Nazwa() : QString();
}

void TWOTSelectedStationData::AssignTo(TPersistent *ADest) const
{
    auto *dest = dynamic_cast<TWOTSelectedStationData *>(ADest);
    if (!dest)
        throw EInvalidCast(QString::fromUtf8(MvPlRes::SInvalidCast));
    TFilterData::AssignTo(ADest);
    dest->FDistance = FDistance;
    dest->FStation = FStation;
    dest->FStationGroup = FStationGroup;
    dest->FStationId = FStationId;
    dest->FStationKind = FStationKind;
}

// --- TWOTSelectedStationsList ------------------------------------------------------------

namespace {

bool ValidPlace(int AGroup, int AKind)
{
    return AGroup >= sgPoczatkowa && AGroup <= sgKoncowa && AKind >= skPoczatkowa && AKind <= skWezlowa;
}

} // namespace

TWOTSelectedStationsList::TWOTSelectedStationsList(IWOTDistanceSource *ASource)
    : FSource(ASource)
{
    StationsCheck();
}

int TWOTSelectedStationsList::CountOf(TWOTSelectedStationGroup AGroup) const
{
    int n = 0;
    for (const TWOTSelectedStationData *e : *this)
        n += e->StationGroup() == AGroup ? 1 : 0;
    return n;
}

void TWOTSelectedStationsList::Delete(TWOTSelectedStationGroup AGroup)
{
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->StationGroup() == AGroup)
            TMvList::Delete(i);
}

int TWOTSelectedStationsList::IndexOf(TWOTSelectedStationGroup AGroup) const
{
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->StationGroup() == AGroup)
            return i;
    return -1;
}

int TWOTSelectedStationsList::IndexOf(TWOTSelectedStationKind AKind, TWOTSelectedStationGroup AGroup) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        const TWOTSelectedStationData *e = Items(i);
        if (e->StationKind() == AKind && e->StationGroup() == AGroup)
            return i;
    }
    return -1;
}

int TWOTSelectedStationsList::IndexOf(int AStationId) const
{
    // By the id kept in the entry: it stays valid while a station list is being replaced.
    for (int i = Count() - 1; i >= 0; --i)
        if (Items(i)->Station() && Items(i)->StationId() == AStationId)
            return i;
    return -1;
}

int TWOTSelectedStationsList::IndexFor(TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind) const
{
    const int same = IndexOf(AKind, AGroup);
    if (same >= 0)
        return same;
    // The start group reads outwards from station 1, the end group inwards to station 2:
    // a new entry goes after its nearest lower kind in the first, before it in the second.
    for (int k = AKind - 1; k >= skPoczatkowa; --k) {
        const int i = IndexOf(static_cast<TWOTSelectedStationKind>(k), AGroup);
        if (i >= 0)
            return AGroup == sgPoczatkowa ? i + 1 : i;
    }
    return AGroup == sgPoczatkowa ? 0 : Count();
}

void TWOTSelectedStationsList::RangeForInsert(TWOTSelectedStationGroup AGroup, int &AFrom, int &ATo) const
{
    AFrom = Count();
    ATo = Count();
    for (int i = Count() - 1; i >= 0; --i) {
        const TWOTSelectedStationGroup g = Items(i)->StationGroup();
        if (g > AGroup) {
            ATo = i;
        } else if (g < AGroup) {
            AFrom = i + 1;
            break;
        }
    }
}

bool TWOTSelectedStationsList::CanInsertAtPos(TWOTSelectedStationGroup AGroup, int AIndex) const
{
    int from = 0;
    int to = 0;
    RangeForInsert(AGroup, from, to);
    return from <= AIndex && AIndex <= to;
}

int TWOTSelectedStationsList::Insert(int AIndex, std::unique_ptr<TWOTSelectedStationData> AEntry, bool AClearGroup)
{
    // A failure hands the entry back, and AEntry frees it.
    const int position = InsertEntry(AIndex, AEntry.get(), AClearGroup);
    AEntry.release(); // the list owns it now
    return position;
}

int TWOTSelectedStationsList::InsertEntry(int AIndex, TWOTSelectedStationData *AEntry, bool AClearGroup)
{
    if (!AEntry)
        throw Exception(QStringLiteral("Brak stacji do wpisania na listę."));
    // A takeover inserts again from inside; only the outermost call deals with notices.
    const bool outermost = FInsertDepth == 0;
    ++FInsertDepth;
    if (outermost)
        SetExecuteOnChanged(false);
    const auto finish = [&] {
        --FInsertDepth;
        if (outermost) {
            SetExecuteOnChanged(true);
            Changed();
        }
    };
    int position = 0;
    try {
        const TWOTSelectedStationGroup group = AEntry->StationGroup();
        if (group == sgPosrednia) {
            if (AIndex < 0) {
                position = IndexOf(sgKoncowa);
                if (position < 0)
                    position = Count();
            } else {
                if (!CanInsertAtPos(sgPosrednia, AIndex))
                    throw Exception(QStringLiteral("Stacji nie można wpisać na pozycji: %1").arg(AIndex));
                position = AIndex;
            }
        } else {
            if (AClearGroup)
                Delete(group);
            position = IndexFor(group, AEntry->StationKind());
        }
        TMvList::Insert(position, AEntry);
        try {
            StationsCheck();
            StationsMakeComputes();
        } catch (...) {
            Extract(AEntry); // the caller owns it again; what the completion added stays
            UpdateStationsData();
            throw;
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
    return position;
}

void TWOTSelectedStationsList::Move(int ACurIndex, int ANewIndex)
{
    SetExecuteOnChanged(false);
    try {
        TMvList::Move(ACurIndex, ANewIndex);
        StationsMakeComputes();
    } catch (...) {
        SetExecuteOnChanged(true);
        Changed();
        throw;
    }
    SetExecuteOnChanged(true);
    Changed();
}

bool TWOTSelectedStationsList::StationCanChange(int AIndex) const
{
    if (AIndex < 0 || AIndex >= Count())
        return false;
    const TWOTSelectedStationData *e = Items(AIndex);
    if (e->StationGroup() == sgPosrednia)
        return true;
    if (e->StationKind() == skPoczatkowa)
        return false;
    // There is a choice when the station before it in its group has several junction entries.
    for (int k = e->StationKind() - 1; k >= skPoczatkowa; --k) {
        const int i = IndexOf(static_cast<TWOTSelectedStationKind>(k), e->StationGroup());
        if (i >= 0) {
            const TWOTStationData *s = Items(i)->Station();
            return s && s->StacjeWezlowe()->Count() > 1;
        }
    }
    return false;
}

void TWOTSelectedStationsList::UpdateStationsData()
{
    for (auto &row : FStationsData)
        for (auto &cell : row)
            cell = nullptr;
    for (TWOTSelectedStationData *e : *this)
        if (ValidPlace(e->StationGroup(), e->StationKind()))
            FStationsData[e->StationGroup()][e->StationKind()] = e;
}

void TWOTSelectedStationsList::ClearStationsNeeds()
{
    for (auto &row : FStationsNeeds)
        for (bool &cell : row)
            cell = false;
}

void TWOTSelectedStationsList::CompleteGroup(TWOTSelectedStationGroup AGroup)
{
    int offset = 0;
    if (AGroup == sgPoczatkowa)
        offset = 1; // the start group reads outwards: after the entry it follows
    else if (AGroup == sgKoncowa)
        offset = 0; // the end group reads inwards: before it
    else
        throw Exception(QStringLiteral("Nieprawidłowa wartość grupy: %1").arg(static_cast<int>(AGroup)));

    UpdateStationsData();
    const bool hadTransition = FStationsData[AGroup][skPrzejscia] != nullptr;
    const bool hadJunction = FStationsData[AGroup][skWezlowa] != nullptr;
    const TWOTSelectedStationData *own = FStationsData[AGroup][skPoczatkowa];
    const TWOTStationData *station = own ? own->Station() : nullptr;
    if (station) {
        bool addedTransition = false;
        // A station with a single way to the network gets it filled in.
        // A station is never on the route twice: a way already there (station 1 and
        // station 2 meeting at one junction) is not filled in again.
        if (!hadTransition && !hadJunction && station->StacjeWezlowe()->Count() == 1
            && station->StacjeWezlowe()->Items(0)->StacjaWezlowa()
            && IndexOf(station->StacjeWezlowe()->Items(0)->StacjaWezlowa()->Id()) < 0) {
            const int ownIndex = IndexOf(skPoczatkowa, AGroup);
            if (ownIndex < 0)
                throw Exception(QStringLiteral("Na liście nie znaleziono stacji: %1").arg(station->Nazwa()));
            const TWOTSelectedStationKind kind = station->ZeStPrzejscia() ? skPrzejscia : skWezlowa;
            auto *entry = new TWOTSelectedStationData;
            entry->SetStation(station->StacjeWezlowe()->Items(0)->StacjaWezlowa());
            entry->SetStationKind(kind); // after the station: holds even for a junction
            entry->SetStationGroup(AGroup);
            TMvList::Insert(ownIndex + offset, entry);
            addedTransition = kind == skPrzejscia;
        }
        // A transition station filled in that way may itself have a single junction.
        if (!hadJunction && addedTransition) {
            const int transitionIndex = IndexOf(skPrzejscia, AGroup);
            const TWOTStationData *transition = transitionIndex >= 0 ? Items(transitionIndex)->Station() : nullptr;
            if (transition && transition->StacjeWezlowe()->Count() == 1
                && transition->StacjeWezlowe()->Items(0)->StacjaWezlowa()
                && IndexOf(transition->StacjeWezlowe()->Items(0)->StacjaWezlowa()->Id()) < 0) {
                auto *entry = new TWOTSelectedStationData;
                entry->SetStation(transition->StacjeWezlowe()->Items(0)->StacjaWezlowa());
                entry->SetStationKind(skWezlowa);
                entry->SetStationGroup(AGroup);
                TMvList::Insert(transitionIndex + offset, entry);
            }
        }
    }
    TakeOverIntermediate(AGroup);
}

void TWOTSelectedStationsList::TakeOverIntermediate(TWOTSelectedStationGroup AGroup)
{
    // What the group held when the completion began decides on whose behalf entries move;
    // the stations themselves are read from the table as it stands at each attempt.
    const bool hadOwn = FStationsData[AGroup][skPoczatkowa] != nullptr;
    const bool hadTransition = FStationsData[AGroup][skPrzejscia] != nullptr;
    if (!hadOwn && !hadTransition)
        return;
    for (int i = Count() - 1; i >= 0; i = std::min(i - 1, Count() - 1)) {
        TWOTSelectedStationData *entry = Items(i);
        if (entry->StationGroup() != sgPosrednia)
            continue;
        bool moved = false;
        if (hadOwn) {
            const TWOTSelectedStationData *own = FStationsData[AGroup][skPoczatkowa];
            if (own && own->Station())
                moved = MoveIntoGroup(entry, AGroup, own->Station());
        }
        if (!moved && hadTransition) {
            const TWOTSelectedStationData *transition = FStationsData[AGroup][skPrzejscia];
            if (transition && transition->Station())
                MoveIntoGroup(entry, AGroup, transition->Station());
        }
    }
}

bool TWOTSelectedStationsList::MoveIntoGroup(TWOTSelectedStationData *AEntry, TWOTSelectedStationGroup AGroup,
                                             const TWOTStationData *AOwner)
{
    if (!AEntry->Station() || !AOwner->IsWezlowa(AEntry->Station()->Id()))
        return false;
    const TWOTSelectedStationKind kind = AOwner->ZeStPrzejscia() ? skPrzejscia : skWezlowa;

    // Where the entry stood, so that a failure further on can put it back.
    const int oldIndex = IndexOf(AEntry);
    const TObject *follower = oldIndex + 1 < Count() ? TMvList::Items(oldIndex + 1) : nullptr;
    const TWOTSelectedStationGroup oldGroup = AEntry->StationGroup();
    const TWOTSelectedStationKind oldKind = AEntry->StationKind();
    TMvList::Delete(oldIndex, false);

    // The junction met on the way is the station's way to the network: it takes the place
    // the group had filled, so the route passes no second junction of the same station
    // (that detour would be counted in the real distance). The entry it replaces is kept
    // until the insertion has held.
    std::unique_ptr<TWOTSelectedStationData> replaced;
    const TObject *replacedFollower = nullptr;
    if (const int taken = IndexOf(kind, AGroup); taken >= 0) {
        replacedFollower = taken + 1 < Count() ? TMvList::Items(taken + 1) : nullptr;
        replaced.reset(Items(taken));
        TMvList::Delete(taken, false);
    }
    AEntry->SetStationGroup(AGroup);
    AEntry->SetStationKind(kind);
    try {
        InsertEntry(0, AEntry, false);
    } catch (...) {
        // The failed insertion has handed the entry back; left out, the user's station would
        // vanish from the route and its memory with it. Both entries go back where they were:
        // the replaced one first, as it may be the very entry the other stood before.
        const auto putBack = [this](TWOTSelectedStationData *AItem, const TObject *AFollower) {
            int back = AFollower ? TMvList::IndexOf(AFollower) : -1;
            if (back < 0)
                back = Count();
            TMvList::Insert(back, AItem);
        };
        if (replaced)
            putBack(replaced.release(), replacedFollower);
        AEntry->SetStationGroup(oldGroup);
        AEntry->SetStationKind(oldKind);
        int back = follower ? TMvList::IndexOf(follower) : -1;
        if (back < 0)
            back = IndexOf(sgKoncowa);
        if (back < 0)
            back = Count();
        TMvList::Insert(back, AEntry);
        UpdateStationsData();
        throw;
    }
    return true;
}

bool TWOTSelectedStationsList::SharesWay(TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind) const
{
    // Station 1 and station 2 reaching the network the same way (one transition station, one
    // junction): the other group's entry serves both, and the route passes it once.
    const TWOTSelectedStationGroup other = AGroup == sgPoczatkowa ? sgKoncowa : sgPoczatkowa;
    const TWOTSelectedStationData *theirs = FStationsData[other][AKind];
    if (!theirs || !theirs->Station())
        return false;
    const TWOTSelectedStationData *transition = FStationsData[AGroup][skPrzejscia];
    const TWOTSelectedStationData *own = FStationsData[AGroup][skPoczatkowa];
    const TWOTSelectedStationData *from = AKind == skWezlowa && transition ? transition : own;
    return from && from->Station() && from->Station()->IsWezlowa(theirs->Station()->Id());
}

void TWOTSelectedStationsList::CheckGroup(TWOTSelectedStationGroup AGroup)
{
    const TWOTSelectedStationData *own = FStationsData[AGroup][skPoczatkowa];
    const TWOTSelectedStationData *transition = FStationsData[AGroup][skPrzejscia];
    const TWOTSelectedStationData *junction = FStationsData[AGroup][skWezlowa];
    bool *needs = FStationsNeeds[AGroup];

    const TWOTStationData *station = own ? own->Station() : nullptr;
    const bool sharedTransition = !transition && SharesWay(AGroup, skPrzejscia);
    if (!junction)
        needs[skWezlowa] = !sharedTransition && !SharesWay(AGroup, skWezlowa);
    if (!station) {
        needs[skPoczatkowa] = !junction;
        return;
    }
    if (station->ZeStPrzejscia()) {
        if (!transition)
            needs[skPrzejscia] = !sharedTransition;
        else if (!transition->Station() || !station->IsWezlowa(transition->Station()->Id()))
            throw Exception(QStringLiteral("Nieprawidłowa stacja przejścia dla stacji: %1").arg(station->Nazwa()));
    } else if (transition) {
        throw Exception(QStringLiteral("Dla stacji: %1 nie może być podana stacja przejścia.").arg(station->Nazwa()));
    }
    if (junction) {
        const TWOTStationData *reached = transition ? transition->Station() : station;
        if (!reached || !junction->Station() || !reached->IsWezlowa(junction->Station()->Id()))
            throw Exception(QStringLiteral("Nieprawidłowa stacja węzłowa dla stacji: %1")
                            .arg(reached ? reached->Nazwa() : QString()));
    }
}

void TWOTSelectedStationsList::StationsCheck()
{
    CompleteGroup(sgPoczatkowa);
    CompleteGroup(sgKoncowa);
    UpdateStationsData();
    ClearStationsNeeds();
    CheckGroup(sgPoczatkowa);
    CheckGroup(sgKoncowa);
}

void TWOTSelectedStationsList::StationsConvert(const TWOTStationsList *ANewStations, bool &AWithError,
                                               QStringList *AGone)
{
    if (!ANewStations)
        throw EAssignError(QStringLiteral("nil"), ClassName());
    // Every entry is bound to the new list before anything is deleted, and the listeners
    // hear of the change once at the end: a deletion's notice must never find entries that
    // still point at the stations of the list just freed.
    SetExecuteOnChanged(false);
    bool deleted = false;
    const auto notify = qScopeGuard([this, &deleted] {
        SetExecuteOnChanged(true);
        if (deleted)
            Changed();
    });
    QList<TWOTSelectedStationData *> gone;
    for (TWOTSelectedStationData *entry : *this) {
        // By number and name: the new list's identifiers may belong to other stations.
        const int numer = entry->StationNumer();
        const QString nazwa = entry->StationNazwa();
        TWOTStationData *station = ANewStations->FindSameStation(numer, nazwa);
        // A junction passed on the way must still be a junction.
        if (station && entry->StationGroup() == sgPosrednia && !station->Wezlowa())
            station = nullptr;
        // The old record is gone, and a new one may sit at its very address: clear first so
        // the new record (and its junction status) is always taken.
        entry->SetStation(nullptr);
        if (station) {
            entry->SetStation(station);
        } else {
            gone << entry;
            if (AGone)
                *AGone << WOTNumberText(numer) + QLatin1Char(' ') + nazwa;
        }
    }
    for (TWOTSelectedStationData *entry : gone) {
        const int i = IndexOf(entry);
        if (i < 0)
            continue; // went with its group
        if (entry->StationGroup() == sgPosrednia)
            TMvList::Delete(i);
        else
            Delete(entry->StationGroup());
        deleted = true;
        AWithError = true;
    }
}

void TWOTSelectedStationsList::StationsMakeComputes()
{
    // The first entry has no leg (it may be what is left of a route whose start went).
    if (Count() > 0)
        Items(0)->SetDistance(0);
    if (Count() < 2)
        return;
    if (!FSource)
        throw Exception(QStringLiteral("Brak danych do obliczenia odległości drogi przewozu."));
    TWOTDistancesList candidates;
    for (int i = 1; i < Count(); ++i) {
        TWOTSelectedStationData *entry = Items(i);
        FSource->ComputeDistances(Items(i - 1)->StationId(), entry->StationId(), &candidates);
        const int best = candidates.IndexOfBest();
        entry->SetDistance(best >= 0 ? candidates.Items(best)->Odleglosc() : 0);
    }
}

namespace {

void AddRouteEntry(TWOTSelectedStationsList &ARoute, TWOTStationData *AStation, TWOTSelectedStationGroup AGroup,
                   TWOTSelectedStationKind AKind, int AIndex, bool AClearGroup)
{
    if (ARoute.IndexOf(AStation->Id()) >= 0)
        throw Exception(QStringLiteral("Wybrana stacja znajduje się już na liście"));
    auto entry = std::make_unique<TWOTSelectedStationData>();
    entry->SetStationGroup(AGroup);
    entry->SetStationKind(AKind);
    entry->SetStation(AStation);
    ARoute.Insert(AIndex, std::move(entry), AClearGroup);
}

// A transition or junction station named for the group of AOwner (station 1 or 2). Whether
// the route counts the place as still needed does not matter: a way the other end's part
// already provides may still be named, and the route's check decides whether it belongs.
void AddGroupStation(TWOTSelectedStationsList &ARoute, TWOTStationData *AStation, const TWOTStationData *AOwner,
                     TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind)
{
    if (!AStation)
        return;
    const int filled = ARoute.IndexOf(AKind, AGroup);
    const TWOTStationData *there = filled >= 0 ? ARoute.Items(filled)->Station() : nullptr;
    if (there && there->Id() == AStation->Id())
        return; // the station the route filled in by itself, named once more
    if (ARoute.IndexOf(AStation->Id()) >= 0)
        throw Exception(QStringLiteral("Wybrana stacja znajduje się już na liście"));
    if (AKind == skPrzejscia && AOwner && !AOwner->ZeStPrzejscia())
        throw Exception(QStringLiteral("Dla stacji: %1 nie może być podana stacja przejścia.").arg(AOwner->Nazwa()));
    if (filled >= 0)
        throw Exception((AKind == skPrzejscia ? QStringLiteral("Stacja przejścia %1 nie jest potrzebna na drodze przewozu.")
                                              : QStringLiteral("Stacja węzłowa %1 nie jest potrzebna na drodze przewozu."))
                            .arg(AStation->Nazwa()));
    AddRouteEntry(ARoute, AStation, AGroup, AKind, 0, false);
}

} // namespace

void WOTBuildRoute(TWOTSelectedStationsList &ARoute, const TWOTRouteRequest &ARequest)
{
    if (ARequest.Station1)
        AddRouteEntry(ARoute, ARequest.Station1, sgPoczatkowa, skPoczatkowa, 0, true);
    if (ARequest.Station2)
        AddRouteEntry(ARoute, ARequest.Station2, sgKoncowa, skPoczatkowa, 0, true);
    AddGroupStation(ARoute, ARequest.Transition1, ARequest.Station1, sgPoczatkowa, skPrzejscia);
    AddGroupStation(ARoute, ARequest.Junction1, ARequest.Station1, sgPoczatkowa, skWezlowa);
    AddGroupStation(ARoute, ARequest.Transition2, ARequest.Station2, sgKoncowa, skPrzejscia);
    AddGroupStation(ARoute, ARequest.Junction2, ARequest.Station2, sgKoncowa, skWezlowa);
    for (TWOTStationData *via : ARequest.Via) {
        if (!via->Wezlowa())
            throw Exception(QStringLiteral("Stacja %1 nie jest stacją węzłową.").arg(via->Nazwa()));
        AddRouteEntry(ARoute, via, sgPosrednia, skWezlowa, -1, false);
    }
}
