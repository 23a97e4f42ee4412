/*
 * Builds each shared test network twice at once: every TTestNetwork call writes a row into a
 * TWotSource (the CSV import files) and puts the same station or junction entry into an in-memory
 * TWOTStationsList, and distances also go into the table of a TFakeDistanceSource. The fake source
 * answers ReadDistance from that table in either order of the pair and logs every question in
 * Asked. It answers a junction asked about itself with 0, and throws the not-found message
 * otherwise. Junction and Distance look stations up by id, so Station must come before any entry
 * that names them.
 */
#include "TestNetwork.h"

// Only Exception and types derived from it are caught; any other exception still reaches the test.
QString ExceptionMessage(const std::function<void()> &AAction)
{
    try {
        AAction();
    } catch (const Exception &e) {
        return e.Message();
    }
    return QStringLiteral("<no exception>");
}

// A zero ANumer makes the number equal the id, so Add(7, "X") gives a station numbered 7; the new
// station is stored in List and also returned for further setup.
TWOTStationData *TStationsBuilder::Add(int AId, const QString &ANazwa, int ANumer, TWOTStationType ATyp)
{
    auto *s = new TWOTStationData;
    s->SetId(AId);
    s->SetNazwa(ANazwa);
    s->SetNumer(ANumer ? ANumer : AId);
    s->SetTyp(ATyp);
    List.Add(s);
    return s;
}

// Appends a new entry to AStation's junction list; both pointers must be valid stations, and AKm
// is stored as given.
TWOTJunctionData *TStationsBuilder::Link(TWOTStationData *AStation, TWOTStationData *AJunction, int AKm)
{
    auto *j = new TWOTJunctionData(AJunction, AKm);
    AStation->StacjeWezlowe()->Add(j);
    return j;
}

// The question is logged before anything else, so Asked also holds questions that end in 0 km or
// in the exception.
void TFakeDistanceSource::ReadDistance(int AStation1Id, int AStation2Id, int &ADistance)
{
    Asked.emplace_back(AStation1Id, AStation2Id);
    // The key is ordered, so asking (3, 1) finds a row set as (1, 3), and the error names the
    // smaller id first: (4, 2) reports "2 i 4".
    const auto key = Key(AStation1Id, AStation2Id);
    const auto it = FKm.find(key);
    if (it != FKm.end()) {
        ADistance = it->second;
        return;
    }
    // With no station list the self-distance rule below can never apply.
    const TWOTStationData *station = FStations ? FStations->FindById(AStation1Id) : nullptr;
    // The table is checked first, so a row set for a station to itself wins over this rule;
    // otherwise the flag must be on, both ids equal and the station found and Wezlowa().
    if (FJunctionsMeetThemselves && AStation1Id == AStation2Id && station && station->Wezlowa()) {
        ADistance = 0;
        return;
    }
    throw Exception(QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: %1 i %2")
                        .arg(QString::number(key.first), QString::number(key.second)));
}

// --- TTestNetwork --------------------------------------------------------------------------

namespace {

// Gives the letter written in the typ column of stacje.csv; a value outside the three cases gives
// an empty text.
QString TypeText(TWOTStationType AType)
{
    switch (AType) {
    case stNormal: return QStringLiteral("N");
    case stNarrow: return QStringLiteral("W");
    case stWide: return QStringLiteral("LHS");
    }
    return {};
}

} // namespace

// The source gets the address of the builder's list, so the self-distance rule sees the stations
// added later.
TTestNetwork::TTestNetwork() : FSource(&FBuilder.List)
{
    FSource.SetJunctionsMeetThemselves(true);
}

// In memory the name is upper-cased through WOTUpperName, in the CSV it keeps its written case,
// and the builder takes name before number.
TWOTStationData *TTestNetwork::Station(int AId, int ANumber, const QString &AName, TWOTStationType AType)
{
    FWot.Station(AId, ANumber, AName, TypeText(AType));
    return FBuilder.Add(AId, WOTUpperName(AName), ANumber, AType);
}

TWOTJunctionData *TTestNetwork::Junction(int AStation, int AJunction, int AKm)
{
    FWot.Junction(AStation, AJunction, AKm);
    // StationById must find both ids, so both stations are added first.
    return TStationsBuilder::Link(List().StationById(AStation), List().StationById(AJunction), AKm);
}

void TTestNetwork::Distance(int AJunction1, int AJunction2, int AKm)
{
    FWot.Distance(AJunction1, AJunction2, AKm);
    FSource.Set(AJunction1, AJunction2, AKm);
    // A self-distance marks the station as a junction for the computation, on top of the table row
    // that already answers it.
    if (AJunction1 == AJunction2)
        List().StationById(AJunction1)->SetWezlowaDoObliczen(true);
}

// --- the shared networks -------------------------------------------------------------------

namespace TestNetworks {

// J1–J4 get ids and numbers 1–4 and no entries of their own, and the six distances cover every
// pair of them; the other stations reach them through entries, e.g. SM reaches J1 at 3 km and J2
// at 4 km.
std::unique_ptr<TTestNetwork> Route()
{
    auto n = std::make_unique<TTestNetwork>();
    for (int j = 1; j <= 4; ++j)
        n->Station(j, j, QStringLiteral("J%1").arg(j));
    n->Station(10, 10, QStringLiteral("S1"));
    n->Junction(10, 1, 5);
    n->Station(20, 20, QStringLiteral("S2"));
    n->Junction(20, 4, 8);
    n->Station(30, 30, QStringLiteral("SM"));
    n->Junction(30, 1, 3);
    n->Junction(30, 2, 4);
    n->Station(40, 40, QStringLiteral("T"));
    n->Junction(40, 2, 6);
    n->Station(50, 50, QStringLiteral("ST"));
    n->Junction(50, 40, 2);
    n->Station(60, 60, QStringLiteral("T2"));
    n->Junction(60, 2, 6);
    n->Junction(60, 3, 7);
    n->Station(70, 70, QStringLiteral("ST2"));
    n->Junction(70, 60, 2);
    n->Station(80, 80, QStringLiteral("SX"));
    n->Junction(80, 3, 9);
    n->Junction(80, 4, 11);
    n->Distance(1, 2, 10);
    n->Distance(1, 3, 20);
    n->Distance(1, 4, 30);
    n->Distance(2, 3, 15);
    n->Distance(2, 4, 25);
    n->Distance(3, 4, 12);
    return n;
}

// Numbers differ from ids (id 30 is number 3030), so a test can tell which one a result carries;
// Pilzno and Ropczyce link only to station 30, which is no junction.
std::unique_ptr<TTestNetwork> Transition()
{
    auto n = std::make_unique<TTestNetwork>();
    n->Station(1, 100, QStringLiteral("Alfa"));
    n->Station(2, 200, QStringLiteral("Beta"));
    n->Station(3, 300, QStringLiteral("Gamma"));
    n->Station(30, 3030, QStringLiteral("Tarnów Przejście"));
    n->Station(40, 4040, QStringLiteral("Pilzno"));
    n->Station(50, 5050, QStringLiteral("Ropczyce"));
    n->Junction(30, 1, 5);
    n->Junction(30, 2, 8);
    n->Junction(40, 30, 3);
    n->Junction(50, 30, 10);
    n->Station(35, 3535, QStringLiteral("Rzeszów Przejście"));
    n->Station(60, 6060, QStringLiteral("Dębica"));
    n->Junction(35, 2, 4);
    n->Junction(60, 30, 6);
    n->Junction(60, 35, 2);
    n->Distance(1, 3, 100);
    n->Distance(2, 3, 90);
    n->Distance(1, 2, 30);
    return n;
}

// Jordanów (5) has no distance row, so any question pairing it with another junction throws, while
// asking it about itself gives 0.
std::unique_ptr<TTestNetwork> Sadowne()
{
    auto n = std::make_unique<TTestNetwork>();
    n->Station(1, 100, QStringLiteral("Jaworzno"));
    n->Station(2, 200, QStringLiteral("Jasło"));
    n->Station(3, 300, QStringLiteral("Jarocin"));
    n->Station(4, 400, QStringLiteral("Jelcz"));
    n->Station(5, 500, QStringLiteral("Jordanów"));
    n->Station(10, 1010, QStringLiteral("Sadowne"));
    n->Station(20, 1020, QStringLiteral("Sokółka"));
    n->Junction(10, 1, 12);
    n->Junction(20, 2, 7);
    n->Junction(20, 3, 20);
    n->Distance(1, 2, 100);
    n->Distance(1, 3, 90);
    n->Distance(2, 3, 30);
    n->Distance(1, 4, 40);
    n->Distance(4, 3, 45);
    n->Distance(4, 2, 60);
    return n;
}

// Stations 50 and 51 share number 700001 and 52 and 53 share 700002; the only distance joins 50
// and 52, which have no junction entries.
std::unique_ptr<TTestNetwork> Lhs()
{
    auto n = std::make_unique<TTestNetwork>();
    n->Station(1, 100, QStringLiteral("Hrubieszów Miasto"));
    n->Station(50, 700001, QStringLiteral("Hrubieszów LHS"), stWide);
    n->Station(51, 700001, QStringLiteral("Hrubieszów LHS/Hrubieszów Miasto"), stWide);
    n->Station(52, 700002, QStringLiteral("Zamość LHS"), stWide);
    n->Station(53, 700002, QStringLiteral("Zamość LHS/Zamość Bortatycze"), stWide);
    n->Station(54, 700003, QStringLiteral("Dorohusk LHS/Dorohusk"), stWide);
    n->Junction(51, 1, 3);
    n->Junction(53, 1, 9);
    n->Junction(54, 1, 5);
    n->Distance(50, 52, 80);
    return n;
}

} // namespace TestNetworks
