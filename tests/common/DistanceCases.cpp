/*
 * Holds the minimal-distance and route-status cases, each tied to a test network, together with
 * functions that run one case against the real computation. Each function builds a fresh network
 * and turns station names into what the computation takes: ids or station pointers. It then reads
 * the outcome back as names, numbers and texts, which tests compare with the case's expected
 * fields. The case lists are function statics, so they are built on first use and shared by every
 * caller.
 */
#include "DistanceCases.h"

#include "compute/RouteStatus.h"

// No network holds this name, so IdOf turns it into 999999, the id the "not on the list" case
// expects in its message.
const QString NotOnTheList = QStringLiteral("(not on the list)");

namespace {

using R = MinimalDistanceReason;

// The same message is expected by both LHS cases that lack a plain record.
const QString LhsMissing = QStringLiteral("Nie znaleziono stacji LHS o numerze: 700003 bez określonej stacji przejścia.");

// A junction, and a station whose only junction entry leads to no station of the list: no
// path of it meets anything. A list read from a database cannot hold such an entry.
std::unique_ptr<TTestNetwork> Nowhere()
{
    auto n = std::make_unique<TTestNetwork>();
    n->Station(1, 100, QStringLiteral("Alfa"));
    // Linking with a null station gives Odcięta a junction entry that reaches no station, which
    // leaves the NoCandidate case with nothing to compare.
    TStationsBuilder::Link(n->Station(2, 200, QStringLiteral("Odcięta")), nullptr, 5);
    return n;
}

} // namespace

const QList<TMinimalDistanceCase> &MinimalDistanceCases()
{
    // In the first row, Pilzno to Gamma yields the candidate sums 108 and 101. The best one is
    // index 1, so the distance is 101. Rows whose reason is not None expect no sums, a best index
    // of -1 and 0 km.
    static const QList<TMinimalDistanceCase> cases = {
        {"through a transition station to each of its junctions", TestNetworks::Transition, "Pilzno", "Gamma", R::None,
         "PILZNO", "GAMMA", {108, 101}, 1, 101, {}, false, true},
        {"station 1 is station 2's transition station", TestNetworks::Transition, "Tarnów Przejście", "Pilzno", R::None,
         "TARNÓW PRZEJŚCIE", "PILZNO", {3, 3}, 1, 3, {}, false, true},
        {"both through one transition station: the difference", TestNetworks::Transition, "Pilzno", "Ropczyce", R::None,
         "PILZNO", "ROPCZYCE", {7, 7}, 1, 7, {}, false, true},
        {"two transition stations", TestNetworks::Transition, "Dębica", "Gamma", R::None, "DĘBICA", "GAMMA",
         {111, 104, 96}, 2, 96, {}, false, true},
        {"a station and its only junction", TestNetworks::Sadowne, "Sadowne", "Jaworzno", R::None, "SADOWNE", "JAWORZNO",
         {12}, 0, 12, {}, false, true},
        {"the nearer of two junctions", TestNetworks::Sadowne, "Sokółka", "Jelcz", R::None, "SOKÓŁKA", "JELCZ", {67, 65},
         1, 65, {}, false, true},
        {"no distance between the junctions", TestNetworks::Sadowne, "Jordanów", "Jaworzno", R::DistanceUnavailable,
         "JORDANÓW", "JAWORZNO", {}, -1, 0, "Nie znaleziono stacji węzłowych o identyfikatorach: 1 i 5", false, true},
        {"LHS: both replaced, one warning", TestNetworks::Lhs, "Hrubieszów LHS/Hrubieszów Miasto",
         "Zamość LHS/Zamość Bortatycze", R::None, "HRUBIESZÓW LHS", "ZAMOŚĆ LHS", {80}, 0, 80, {}, true, true},
        {"LHS: station 2 alone replaced", TestNetworks::Lhs, "Zamość LHS", "Hrubieszów LHS/Hrubieszów Miasto", R::None,
         "ZAMOŚĆ LHS", "HRUBIESZÓW LHS", {80}, 0, 80, {}, true, true},
        {"LHS: only one station on the line, nothing replaced", TestNetworks::Lhs, "Hrubieszów LHS/Hrubieszów Miasto",
         "Hrubieszów Miasto", R::None, "HRUBIESZÓW LHS/HRUBIESZÓW MIASTO", "HRUBIESZÓW MIASTO", {3}, 0, 3, {}, false, true},
        {"LHS: no plain record for station 2, station 1 already replaced", TestNetworks::Lhs,
         "Hrubieszów LHS/Hrubieszów Miasto", "Dorohusk LHS/Dorohusk", R::NoPlainLhsRecord, "HRUBIESZÓW LHS",
         "DOROHUSK LHS/DOROHUSK", {}, -1, 0, LhsMissing, true, true},
        {"LHS: no plain record for station 1", TestNetworks::Lhs, "Dorohusk LHS/Dorohusk", "Zamość LHS",
         R::NoPlainLhsRecord, "DOROHUSK LHS/DOROHUSK", "ZAMOŚĆ LHS", {}, -1, 0, LhsMissing, true, true},
        {"no station given", TestNetworks::Transition, "", "Gamma", R::NoStation, "", "GAMMA", {}, -1, 0, {}, false,
         false},
        {"a station not on the list", TestNetworks::Transition, "Gamma", NotOnTheList, R::UnknownStation, "GAMMA", "",
         {}, -1, 0, "Nie znaleziono stacji o identyfikatorze: 999999", false, false},
        {"no path of one station meets the other's", Nowhere, "Odcięta", "Alfa", R::NoCandidate, "ODCIĘTA", "ALFA", {},
         -1, 0, "Brak wariantów odległości dla podanych stacji.", false, false},
    };
    return cases;
}

namespace {

int IdOf(const TTestNetwork &ANetwork, const QString &AName)
{
    // An empty name means no station was given, which the NoStation case relies on.
    if (AName.isEmpty())
        return 0;
    const TWOTStationData *station = ANetwork.Find(AName);
    return station ? station->Id() : 999999;
}

QString NameOf(TTestNetwork &ANetwork, int AId)
{
    // An id not on the list, such as 0, gives an empty name.
    const TWOTStationData *station = ANetwork.List().FindById(AId);
    return station ? station->Nazwa() : QString();
}

} // namespace

TMinimalDistanceAnswer AnswerMinimalDistance(const TMinimalDistanceCase &ACase)
{
    const std::unique_ptr<TTestNetwork> network = ACase.Network();
    // Run fills this list. Each candidate adds its distance to Sums, in the order of the list.
    TWOTDistancesList candidates;
    MinimalDistance minimal(network->Source(), candidates);
    const MinimalDistanceResult &result =
        minimal.Run(IdOf(*network, ACase.Station1), IdOf(*network, ACase.Station2));
    TMinimalDistanceAnswer answer;
    answer.Reason = result.Reason;
    // The names returned are those of the stations the computation actually used. In the LHS cases
    // these differ from the given ones: "Hrubieszów LHS/Hrubieszów Miasto" comes back as
    // "HRUBIESZÓW LHS".
    answer.Used1 = NameOf(*network, result.Station1Id);
    answer.Used2 = NameOf(*network, result.Station2Id);
    for (const TWOTDistanceData *candidate : candidates)
        answer.Sums << candidate->Odleglosc();
    answer.Best = result.Best;
    answer.Km = result.Distance;
    answer.Text = result.ReasonText;
    answer.Warning = result.Warning;
    return answer;
}

const QList<TRouteStatusCase> &RouteStatusCases()
{
    // In "the junction named", the route lines are SADOWNE 0, JAWORZNO 12, JAROCIN 90 and SOKÓŁKA
    // 20, which sum to 122 km.
    static const QList<TRouteStatusCase> cases = {
        {"a junction left to choose for station 2", TestNetworks::Sadowne, "Sadowne", "Sokółka", {}, {}, {}, {}, {},
         {"stacja węzłowa stacji 2: JASŁO 7, JAROCIN 20"}, {}, 0, true},
        {"the junction named", TestNetworks::Sadowne, "Sadowne", "Sokółka", {}, {}, {}, "Jarocin", {}, {},
         {"SADOWNE 0", "JAWORZNO 12", "JAROCIN 90", "SOKÓŁKA 20"}, 122, true},
        {"a junction on the way becomes station 2's", TestNetworks::Sadowne, "Sadowne", "Sokółka", {}, {}, {}, {},
         {"Jelcz", "Jarocin"}, {}, {"SADOWNE 0", "JAWORZNO 12", "JELCZ 40", "JAROCIN 45", "SOKÓŁKA 20"}, 117, true},
        {"the filled-in transition station reaches two junctions", TestNetworks::Transition, "Pilzno", "Gamma", {}, {},
         {}, {}, {}, {"stacja węzłowa stacji 1: ALFA 5, BETA 8"}, {}, 0, true},
        {"station 2 a transition station of two junctions", TestNetworks::Transition, "Gamma", "Tarnów Przejście", {},
         {}, {}, {}, {}, {"stacja węzłowa stacji 2: ALFA 5, BETA 8"}, {}, 0, true},
        {"the junction of the transition station named", TestNetworks::Transition, "Pilzno", "Gamma", {}, "Beta", {},
         {}, {}, {}, {"PILZNO 0", "TARNÓW PRZEJŚCIE 3", "BETA 8", "GAMMA 90"}, 101, true},
        {"station 2 is a junction of the transition station", TestNetworks::Transition, "Pilzno", "Alfa", {}, {}, {},
         {}, {}, {}, {"PILZNO 0", "TARNÓW PRZEJŚCIE 3", "ALFA 5"}, 8, true},
        {"two transition stations to choose from, and then the junction", TestNetworks::Transition, "Dębica", "Gamma",
         {}, {}, {}, {}, {}, {"stacja przejścia stacji 1: TARNÓW PRZEJŚCIE 6, RZESZÓW PRZEJŚCIE 2", "stacja węzłowa stacji 1"},
         {}, 0, true},
        {"the junctions of the transition station named", TestNetworks::Transition, "Dębica", "Gamma",
         "Rzeszów Przejście", {}, {}, {}, {}, {"stacja węzłowa stacji 1: BETA 4"}, {}, 0, true},
        {"both junctions to choose", TestNetworks::Route, "ST2", "SX", {}, {}, {}, {}, {},
         {"stacja węzłowa stacji 1: J2 6, J3 7", "stacja węzłowa stacji 2: J3 9, J4 11"}, {}, 0, true},
        {"nothing given", TestNetworks::Route, {}, {}, {}, {}, {}, {}, {},
         {"stacja 1", "stacja węzłowa stacji 1", "stacja 2", "stacja węzłowa stacji 2"}, {}, 0, false},
    };
    return cases;
}

TRouteStatusAnswer AnswerRouteStatus(const TRouteStatusCase &ACase)
{
    const std::unique_ptr<TTestNetwork> network = ACase.Network();
    // An empty name leaves its field of the request null.
    const auto station = [&network](const QString &AName) { return AName.isEmpty() ? nullptr : network->Find(AName); };
    TWOTRouteRequest request;
    request.Station1 = station(ACase.Station1);
    request.Station2 = station(ACase.Station2);
    request.Transition1 = station(ACase.Transition1);
    request.Junction1 = station(ACase.Junction1);
    request.Transition2 = station(ACase.Transition2);
    request.Junction2 = station(ACase.Junction2);
    for (const QString &via : ACase.Via)
        request.Via << station(via);
    TWOTSelectedStationsList route(&network->Source());
    TRouteStatusAnswer answer;
    // A failure while building the route is kept as text in Error, and the status is then read
    // from the route as it was left.
    answer.Error = ExceptionMessage([&] { WOTBuildRoute(route, request); });
    const RouteStatus status = WOTRouteStatus(route);
    for (const RouteMissingPlace &place : status.Missing) {
        QStringList choices;
        for (const TWOTJunctionData *entry : place.Choices)
            choices << QStringLiteral("%1 %2").arg(entry->StacjaWezlowa()->Nazwa()).arg(entry->Odleglosc());
        // Each missing place becomes one line. When it has choices, the line adds ": " and then
        // "NAME km" pairs joined by ", ", as in "stacja węzłowa stacji 2: JASŁO 7, JAROCIN 20".
        answer.Missing << (choices.isEmpty() ? place.Text : place.Text + QStringLiteral(": ") + choices.join(QStringLiteral(", ")));
        answer.MissingGroups << place.Group;
        answer.MissingKinds << place.Kind;
    }
    answer.Text = status.Text();
    // Route lines and Km are filled only for a complete route. Otherwise the answer has no lines
    // and 0 km, as the incomplete cases expect.
    if (status.Complete())
        for (const TWOTSelectedStationData *entry : route) {
            answer.Route << QStringLiteral("%1 %2").arg(entry->Station()->Nazwa()).arg(entry->Distance());
            answer.Km += entry->Distance();
        }
    return answer;
}
