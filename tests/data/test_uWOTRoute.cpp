// The carriage route: completion of the start and end groups, takeover of intermediate
// junctions, the checks, the legs, and re-binding after a re-read of the stations.

#include "TestNetwork.h"
#include "compute/RouteStatus.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class RouteTest : public ::testing::Test {
protected:
    // A test's change handler counts into the test's own variables: the route outlives them
    // and notifies once more when it is destroyed.
    void TearDown() override
    {
        if (route)
            route->OnChanged = nullptr;
    }

    RouteTest()
    {
        route = std::make_unique<TWOTSelectedStationsList>(&source);
    }

    TWOTStationData *St(const char *AName) const { return net->Find(QString::fromUtf8(AName)); }

    static TWOTSelectedStationData *Entry(TWOTStationData *AStation, TWOTSelectedStationGroup AGroup,
                                          TWOTSelectedStationKind AKind)
    {
        auto *e = new TWOTSelectedStationData;
        e->SetStationGroup(AGroup);
        e->SetStationKind(AKind);
        e->SetStation(AStation); // a junction station forces the junction kind
        return e;
    }
    // Inserts as the route grid does: the entry is freed when the insertion fails.
    int Put(const char *AName, TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind, int AIndex = -1,
            bool AClearGroup = true)
    {
        return route->Insert(AIndex, std::unique_ptr<TWOTSelectedStationData>(Entry(St(AName), AGroup, AKind)),
                             AClearGroup);
    }
    void Station1(const char *AName) { Put(AName, sgPoczatkowa, skPoczatkowa); }
    void Station2(const char *AName) { Put(AName, sgKoncowa, skPoczatkowa); }
    int Intermediate(const char *AName, int AIndex = -1) { return Put(AName, sgPosrednia, skWezlowa, AIndex); }

    // "name:group kind:distance", group p/i/k (start, intermediate, end), kind s/t/j
    // (own station, transition, junction).
    QString Route() const
    {
        QStringList parts;
        for (const TWOTSelectedStationData *e : *route)
            parts << QStringLiteral("%1:%2%3:%4")
                         .arg(e->Station() ? e->Station()->Nazwa() : QStringLiteral("?"))
                         .arg(QLatin1Char("pik"[e->StationGroup()]))
                         .arg(QLatin1Char("stj"[e->StationKind()]))
                         .arg(e->Distance());
        return parts.join(u' ');
    }
    QString Needs() const
    {
        QStringList needs;
        for (int g : {sgPoczatkowa, sgKoncowa})
            for (int k : {skPoczatkowa, skPrzejscia, skWezlowa})
                if (route->StationDataNeeded(TWOTSelectedStationGroup(g), TWOTSelectedStationKind(k)))
                    needs << QStringLiteral("%1%2").arg(QLatin1Char("pik"[g])).arg(QLatin1Char("stj"[k]));
        return needs.join(u' ');
    }

    // The shared route network (TestNetworks::Route).
    std::unique_ptr<TTestNetwork> net = TestNetworks::Route();
    TFakeDistanceSource &source = net->Source();
    std::unique_ptr<TWOTSelectedStationsList> route;
};

} // namespace

TEST_F(RouteTest, AnEmptyRouteNeedsBothStationsAndJunctions)
{
    EXPECT_EQ(Needs(), QStringLiteral("ps pj ks kj"));
}

TEST_F(RouteTest, Station1AJunction)
{
    Station1("J1");
    EXPECT_EQ(Route(), QStringLiteral("J1:pj:0"));
    EXPECT_EQ(Needs(), QStringLiteral("ks kj"));
}

TEST_F(RouteTest, SingleJunctionsAreFilledInOnBothSides)
{
    Station1("S1");
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5"));
    Station2("S2");
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J4:kj:30 S2:ks:8"));
    EXPECT_EQ(Needs(), QString());
}

TEST_F(RouteTest, SingleTransitionStationAndItsSingleJunction)
{
    Station1("ST");
    EXPECT_EQ(Route(), QStringLiteral("ST:ps:0 T:pt:2 J2:pj:6"));
    // The same way in from the other end is not filled in a second time: the route passes
    // T and J2 once, and lacks nothing.
    Station2("ST");
    EXPECT_EQ(Route(), QStringLiteral("ST:ps:0 T:pt:2 J2:pj:6 ST:ks:8"));
    EXPECT_EQ(Needs(), QString());
}

TEST_F(RouteTest, TransitionStationWithAChoiceLeavesTheJunctionNeeded)
{
    Station1("ST2");
    EXPECT_EQ(Route(), QStringLiteral("ST2:ps:0 T2:pt:2"));
    EXPECT_EQ(Needs(), QStringLiteral("pj ks kj"));
    EXPECT_FALSE(route->StationCanChange(1)) << "ST2 has one transition station only";

    Put("J3", sgPoczatkowa, skWezlowa, 0, false);
    EXPECT_EQ(Route(), QStringLiteral("ST2:ps:0 T2:pt:2 J3:pj:7"));
    EXPECT_TRUE(route->StationCanChange(2)) << "T2 has two junctions";
}

TEST_F(RouteTest, ChecksRejectStationsThatDoNotBelong)
{
    Station1("ST2");
    EXPECT_EQ(ExceptionMessage([&] { Put("J4", sgPoczatkowa, skWezlowa, 0, false); }),
              QStringLiteral("Nieprawidłowa stacja węzłowa dla stacji: T2"));
    EXPECT_EQ(Route(), QStringLiteral("ST2:ps:0 T2:pt:2"));

    Station1("S1");
    EXPECT_EQ(ExceptionMessage([&] { Put("T", sgPoczatkowa, skPrzejscia, 0, false); }),
              QStringLiteral("Dla stacji: S1 nie może być podana stacja przejścia."));
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5"));

    route->Delete(sgPoczatkowa);
    auto *st2 = Entry(St("ST2"), sgPoczatkowa, skPoczatkowa);
    route->TMvList::Insert(0, st2); // a station with its transition station not yet chosen
    EXPECT_EQ(ExceptionMessage([&] { Put("T", sgPoczatkowa, skPrzejscia, 0, false); }),
              QStringLiteral("Nieprawidłowa stacja przejścia dla stacji: ST2"));
}

TEST_F(RouteTest, ReplacingStation1DropsItsWholeGroup)
{
    Station1("ST");
    Station2("S2");
    Station1("S1");
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J4:kj:30 S2:ks:8"));
}

TEST_F(RouteTest, IntermediatePositions)
{
    Station1("S1");
    Station2("S2");
    int from = -1, to = -1;
    route->RangeForInsert(sgPosrednia, from, to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 2);

    EXPECT_EQ(Intermediate("J2"), 2) << "a negative index: just before the end group";
    EXPECT_EQ(Intermediate("J3", 3), 3);
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J2:ij:10 J3:ij:15 J4:kj:12 S2:ks:8"));

    EXPECT_EQ(ExceptionMessage([&] { Intermediate("J4", 1); }), QStringLiteral("Stacji nie można wpisać na pozycji: 1"));
    EXPECT_EQ(route->Count(), 6);
    EXPECT_TRUE(route->ExecuteOnChanged()) << "notices are back on after a refusal";
}

TEST_F(RouteTest, WithoutAStartGroupNoIntermediatePositionIsValid)
{
    Station2("S2");
    int from = -1, to = -1;
    route->RangeForInsert(sgPosrednia, from, to);
    EXPECT_EQ(from, 2);
    EXPECT_EQ(to, 0);
    EXPECT_FALSE(route->CanInsertAtPos(sgPosrednia, 0));
}

// A junction met on the way that is one of station 1's or station 2's own junctions (or of
// their transition stations) becomes that station's junction in place of the one the group
// had: the route never runs on from there through a second junction of the same station.
TEST_F(RouteTest, AnIntermediateJunctionOfAStationTakesThePlaceOfItsJunction)
{
    const struct {
        const char *Station1, *Junction1, *Station2, *Junction2, *Via;
        const char *Route;
        int Km;
    } cases[] = {
        // SM reaches J1 and J2: J2 on the way replaces J1 (not SM J1 J2 ...: 46 km).
        {"SM", "J1", "S2", nullptr, "J2", "SM:ps:0 J2:pj:4 J4:kj:25 S2:ks:8", 37},
        // SX reaches J3 and J4: J4 on the way replaces J3 (not ... J4 J3 SX: 56 km).
        {"S1", nullptr, "SX", "J3", "J4", "S1:ps:0 J1:pj:5 J4:kj:30 SX:ks:11", 46},
        // ST2's transition station T2 reaches J2 and J3: J3 on the way replaces J2 (48 km).
        {"S1", nullptr, "ST2", "J2", "J3", "S1:ps:0 J1:pj:5 J3:kj:20 T2:kt:7 ST2:ks:2", 34},
    };
    for (const auto &c : cases) {
        route = std::make_unique<TWOTSelectedStationsList>(&source);
        Station1(c.Station1);
        if (c.Junction1)
            Put(c.Junction1, sgPoczatkowa, skWezlowa, 0, false);
        Station2(c.Station2);
        if (c.Junction2)
            Put(c.Junction2, sgKoncowa, skWezlowa, 0, false);
        int notices = 0;
        route->OnChanged = [&](TObject *) { ++notices; };
        Intermediate(c.Via);
        route->OnChanged = nullptr;
        EXPECT_EQ(Route().toStdString(), c.Route) << c.Station1 << " - " << c.Station2 << " via " << c.Via;
        int km = 0;
        for (const TWOTSelectedStationData *e : *route)
            km += e->Distance();
        EXPECT_EQ(km, c.Km) << c.Via;
        EXPECT_EQ(Needs().toStdString(), "") << c.Via;
        EXPECT_EQ(notices, 1) << "one notice for the whole insertion";
    }
}

// The same two rules for a route named in one go, as the command-line tool names it.
TEST_F(RouteTest, ARouteNamedInOneGoKeepsTheTakeoverAndAcceptsANamedJunction)
{
    const auto st = [this](const char *AName) { return AName ? St(AName) : nullptr; };
    const struct {
        const char *Station1, *Transition1, *Junction1, *Station2, *Junction2, *Via;
        const char *Route;
        const char *Needs;
    } cases[] = {
        {"SM", nullptr, "J1", "S2", nullptr, "J2", "SM:ps:0 J2:pj:4 J4:kj:25 S2:ks:8", ""},
        {"S1", nullptr, nullptr, "SX", "J3", "J4", "S1:ps:0 J1:pj:5 J4:kj:30 SX:ks:11", ""},
        // Station 2 is one of the junctions of station 1's transition station: the route
        // is complete without a junction of station 1's own ...
        {"ST2", nullptr, nullptr, "J3", nullptr, nullptr, "ST2:ps:0 T2:pt:2 J3:kj:7", ""},
        // ... and the other junction of T2, named for station 1, is taken as its junction.
        {"ST2", nullptr, "J2", "J3", nullptr, nullptr, "ST2:ps:0 T2:pt:2 J2:pj:6 J3:kj:15", ""},
        {"ST2", "T2", "J2", "J3", nullptr, nullptr, "ST2:ps:0 T2:pt:2 J2:pj:6 J3:kj:15", ""},
        // Station 2 reaches J3 alone; T2's other junction J2 is named for station 1.
        {"ST2", nullptr, "J2", "SX", "J3", nullptr, "ST2:ps:0 T2:pt:2 J2:pj:6 J3:kj:15 SX:ks:9", ""},
    };
    for (const auto &c : cases) {
        route = std::make_unique<TWOTSelectedStationsList>(&source);
        TWOTRouteRequest request;
        request.Station1 = st(c.Station1);
        request.Transition1 = st(c.Transition1);
        request.Junction1 = st(c.Junction1);
        request.Station2 = st(c.Station2);
        request.Junction2 = st(c.Junction2);
        if (c.Via)
            request.Via << st(c.Via);
        const std::string what = std::string(c.Station1) + " - " + c.Station2 + (c.Junction1 ? " j1 " : "")
                                 + (c.Junction1 ? c.Junction1 : "");
        EXPECT_EQ(ExceptionMessage([&] { WOTBuildRoute(*route, request); }).toStdString(), "<no exception>") << what;
        EXPECT_EQ(Route().toStdString(), c.Route) << what;
        EXPECT_EQ(Needs().toStdString(), c.Needs) << what;
    }
}

TEST_F(RouteTest, ARouteNamedInOneGoRefusesWhatDoesNotBelong)
{
    const auto st = [this](const char *AName) { return AName ? St(AName) : nullptr; };
    const struct {
        const char *Station1, *Transition1, *Junction1, *Station2, *Via;
        const char *Error;
    } cases[] = {
        {"S1", nullptr, nullptr, "J1", nullptr, "Wybrana stacja znajduje się już na liście"},
        {"S1", nullptr, "J1", "S2", "J1", "Wybrana stacja znajduje się już na liście"},
        {"S1", nullptr, "J2", "S2", nullptr, "Stacja węzłowa J2 nie jest potrzebna na drodze przewozu."},
        {"S1", "T", nullptr, "S2", nullptr, "Dla stacji: S1 nie może być podana stacja przejścia."},
        {"ST2", nullptr, "J4", "SX", nullptr, "Nieprawidłowa stacja węzłowa dla stacji: T2"},
        {"S1", nullptr, nullptr, "S2", "SX", "Stacja SX nie jest stacją węzłową."},
    };
    for (const auto &c : cases) {
        route = std::make_unique<TWOTSelectedStationsList>(&source);
        TWOTRouteRequest request;
        request.Station1 = st(c.Station1);
        request.Transition1 = st(c.Transition1);
        request.Junction1 = st(c.Junction1);
        request.Station2 = st(c.Station2);
        if (c.Via)
            request.Via << st(c.Via);
        EXPECT_EQ(ExceptionMessage([&] { WOTBuildRoute(*route, request); }).toStdString(), c.Error);
    }
}

// S1 and S3 both reach the network only at J1: the route passes J1 once, and neither group
// lacks a junction.
TEST_F(RouteTest, AJunctionSharedByBothStationsIsOnTheRouteOnce)
{
    net->Station(90, 90, QStringLiteral("S3"));
    net->Junction(90, 1, 6);
    Station1("S1");
    Station2("S3");
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 S3:ks:6"));
    EXPECT_EQ(Needs(), QString());
    EXPECT_EQ(WOTRouteStatus(*route).Text(), QString());
}

TEST_F(RouteTest, AnIncompleteRouteNamesWhatItLacks)
{
    EXPECT_EQ(WOTRouteStatus(*route).Text(),
              QStringLiteral("Droga przewozu jest niepełna. Brakuje: stacja 1, stacja węzłowa stacji 1, stacja 2, "
                             "stacja węzłowa stacji 2"));
    Station1("S1");
    Station2("ST2");
    EXPECT_EQ(WOTRouteStatus(*route).Text(), QStringLiteral("Droga przewozu jest niepełna. Brakuje: stacja węzłowa stacji 2"));
}

TEST_F(RouteTest, AnIntermediateJunctionOfTheTransitionStationBecomesTheJunction)
{
    Station1("S1");
    Station2("ST2");
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 T2:kt:16 ST2:ks:2"));
    Intermediate("J3");
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J3:kj:20 T2:kt:7 ST2:ks:2"));
    EXPECT_EQ(Needs(), QString());
}

TEST_F(RouteTest, AFailingLegTakesTheNewEntryOut)
{
    Station1("S1");
    Station2("S2");
    Intermediate("J3");
    source.Remove(2, 3);
    std::unique_ptr<TWOTSelectedStationData> j2(Entry(St("J2"), sgPosrednia, skWezlowa));
    const TObject *inserted = j2.get();
    EXPECT_EQ(ExceptionMessage([&] { route->Insert(3, std::move(j2), false); }),
              QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: 2 i 3"));
    EXPECT_EQ(route->TMvList::IndexOf(inserted), -1); // out of the list, and freed
    EXPECT_TRUE(route->ExecuteOnChanged());
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J3:ij:20 J4:kj:12 S2:ks:8"));
}

TEST_F(RouteTest, AFailedTakeoverKeepsTheIntermediateEntry)
{
    Station1("S1");
    Station2("S2");
    Intermediate("J2");
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J2:ij:10 J4:kj:25 S2:ks:8"));
    // SM reaches J1 and J2: J2 would move into its group, but the leg SM-J2 needs J1-J2.
    source.Remove(1, 2);
    EXPECT_EQ(ExceptionMessage([&] { Station1("SM"); }), QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: 1 i 2"));
    EXPECT_EQ(Route(), QStringLiteral("J2:ij:10 J4:kj:25 S2:ks:8"));
}

TEST_F(RouteTest, MoveRecomputesTheLegs)
{
    Station1("S1");
    Station2("S2");
    Intermediate("J2");
    Intermediate("J3");
    int notices = 0;
    route->OnChanged = [&](TObject *) { ++notices; };
    route->Move(3, 2);
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J3:ij:20 J2:ij:15 J4:kj:25 S2:ks:8"));
    EXPECT_EQ(notices, 2);
}

TEST_F(RouteTest, ARouteOfOneEntryHasNoLegs)
{
    TWOTSelectedStationsList alone; // no distance source needed
    auto *e = Entry(St("J1"), sgPoczatkowa, skPoczatkowa);
    alone.Insert(0, std::unique_ptr<TWOTSelectedStationData>(e), true);
    e->SetDistance(7); // what is left of a longer route carries its old leg
    alone.StationsMakeComputes();
    EXPECT_EQ(alone.Count(), 1);
    EXPECT_EQ(alone.Items(0)->Distance(), 0) << "the first entry has no leg";
}

TEST_F(RouteTest, WhichEntriesCanChange)
{
    Station1("SM");
    Put("J1", sgPoczatkowa, skWezlowa, 0, false);
    Station2("S2");
    Intermediate("J3");
    EXPECT_EQ(Route(), QStringLiteral("SM:ps:0 J1:pj:3 J3:ij:20 J4:kj:12 S2:ks:8"));
    const bool expected[] = {false, true, true, false, false, false};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(route->StationCanChange(i), expected[i]) << i;
    EXPECT_FALSE(route->StationCanChange(-1));
}

TEST_F(RouteTest, GroupQueries)
{
    Station1("ST");
    Station2("S2");
    Intermediate("J3");
    EXPECT_EQ(route->CountOf(sgPoczatkowa), 3);
    EXPECT_EQ(route->CountOf(sgPosrednia), 1);
    EXPECT_EQ(route->IndexOf(sgKoncowa), 4);
    EXPECT_EQ(route->IndexOf(skPrzejscia, sgPoczatkowa), 1);
    EXPECT_EQ(route->IndexOf(40), 1);
    EXPECT_EQ(route->IndexOf(99), -1);
    EXPECT_EQ(route->IndexFor(sgKoncowa, skPrzejscia), 5) << "the end group: before station 2";
    EXPECT_EQ(route->IndexFor(sgPoczatkowa, skWezlowa), 2);
    EXPECT_EQ(route->Items(3)->SelectType(0, 3), sgPosrednia);
}

// --- After a re-read of the stations -----------------------------------------------------

class RouteConvertTest : public RouteTest {
protected:
    void SetUp() override
    {
        Station1("S1");
        Station2("SX");
        Put("J3", sgKoncowa, skWezlowa, 0, false);
        Intermediate("J2");
        ASSERT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J2:ij:10 J3:kj:15 SX:ks:9"));
    }
    // The list as read for another date, without some stations.
    void Drop(int AId) { fresh->List().Delete(fresh->List().IndexOfId(AId)); }
    void Convert()
    {
        source.SetStations(&fresh->List());
        route->StationsConvert(&fresh->List(), withError);
        route->StationsMakeComputes();
    }
    std::unique_ptr<TTestNetwork> fresh = TestNetworks::Route();
    bool withError = false;
};

TEST_F(RouteConvertTest, EntriesAreReboundToTheNewList)
{
    Convert();
    EXPECT_FALSE(withError);
    for (const TWOTSelectedStationData *e : *route)
        EXPECT_EQ(e->Station(), fresh->List().FindById(e->StationId()));
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J2:ij:10 J3:kj:15 SX:ks:9"));
    net->List().Clear(); // the old stations are gone for good
    route->StationsCheck();
    EXPECT_EQ(Needs(), QString());
}

TEST_F(RouteConvertTest, AMissingIntermediateGoesAlone)
{
    Drop(2);
    Convert();
    EXPECT_TRUE(withError);
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J3:kj:20 SX:ks:9"));
}

TEST_F(RouteConvertTest, AMissingJunctionTakesItsGroup)
{
    Drop(3);
    Convert();
    EXPECT_TRUE(withError);
    EXPECT_EQ(Route(), QStringLiteral("S1:ps:0 J1:pj:5 J2:ij:10"));
}

// A listener (the route grid refilling its rows) reads every entry on each notice: by then
// no entry may still point at a station of the list that the re-read freed.
TEST_F(RouteConvertTest, ListenersNeverSeeEntriesOfTheFreedList)
{
    Drop(3); // station 2's junction: the whole end group goes, the entries before it stay
    int notices = 0;
    route->OnChanged = [&](TObject *) {
        ++notices;
        for (const TWOTSelectedStationData *e : *route)
            EXPECT_EQ(e->Station(), fresh->List().FindById(e->StationId())) << e->StationId();
    };
    Convert();
    EXPECT_TRUE(withError);
    EXPECT_EQ(notices, 1);
    route->OnChanged = nullptr;
}
