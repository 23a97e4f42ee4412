// The minimal-distance computation: expanding stations into paths, pairing them, the
// total of a candidate, the best candidate, and the LHS rule.

#include "TestNetwork.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

// Junctions A, B, C, D with the distances between them; stations are added per test.
class ComputeTest : public ::testing::Test {
protected:
    // A test's change handler counts into the test's own variables: the list outlives them
    // and notifies once more when it is destroyed.
    void TearDown() override { distances.OnChanged = nullptr; }

    ComputeTest() : source(&b.List)
    {
        A = b.Add(101, QStringLiteral("A"));
        B = b.Add(102, QStringLiteral("B"));
        C = b.Add(103, QStringLiteral("C"));
        D = b.Add(104, QStringLiteral("D"));
        // Each junction gets a zero distance to itself, because common-line candidates ask the
        // source about a junction paired with itself, as in the 101-101 and 102-102 questions
        // below.
        const TWOTStationData *junctions[] = {A, B, C, D};
        for (const TWOTStationData *j : junctions)
            source.Set(j->Id(), j->Id(), 0);
        // Each pair of junctions gets one distance, and every total traced below is built from
        // these. For example, D-B is 60 and A-C is 50.
        source.Set(101, 102, 100);
        source.Set(101, 103, 50);
        source.Set(102, 103, 70);
        source.Set(101, 104, 40);
        source.Set(102, 104, 60);
        source.Set(103, 104, 80);
    }

    // Asked is cleared first so that it holds only the junction pairs put to the source by this
    // one computation. The candidates go into the fixture's own list.
    void Compute(const TWOTStationData *AStation1, const TWOTStationData *AStation2)
    {
        source.Asked.clear();
        source.ComputeDistances(AStation1->Id(), AStation2->Id(), &distances);
    }
    // The totals come back in candidate order, so a test can check both each sum and which
    // candidate sits at which index.
    QList<int> Totals() const
    {
        QList<int> totals;
        for (const TWOTDistanceData *d : distances)
            totals << d->Odleglosc();
        return totals;
    }

    // b is declared before source, which is built over b.List. Stations a test adds later are
    // therefore seen by the source too.
    TStationsBuilder b;
    TFakeDistanceSource source;
    TWOTDistancesList distances;
    TWOTStationData *A, *B, *C, *D;
};

} // namespace

// Both stations are junctions themselves, so neither side needs a junction entry and StWezlowa1/2
// stay null. The total is the database distance alone.
TEST_F(ComputeTest, TwoJunctionsGiveOneCandidateOfTheDatabaseDistance)
{
    Compute(A, B);
    ASSERT_EQ(distances.Count(), 1);
    const TWOTDistanceData *d = distances.Items(0);
    EXPECT_EQ(d->StWezlowa1(), nullptr);
    EXPECT_EQ(d->StWezlowa2(), nullptr);
    EXPECT_EQ(d->StWezlowa1Data(), A);
    EXPECT_EQ(d->StWezlowa2Data(), B);
    EXPECT_FALSE(d->WspolnaLinia());
    EXPECT_EQ(d->Odleglosc(), 100);
    EXPECT_EQ(source.Asked, (std::vector<std::pair<int, int>>{{101, 102}}));
    EXPECT_EQ(distances.IndexOfBest(), 0);
}

// There is one candidate per entry of x, in entry order: D-A is 40+5=45, D-B is 60+7=67 and D-C is
// 80+9=89. The smallest, at index 0, is the best.
TEST_F(ComputeTest, JunctionAndStationWithThreeEntries)
{
    TWOTStationData *x = b.Add(1, QStringLiteral("X"));
    TStationsBuilder::Link(x, A, 5);
    TStationsBuilder::Link(x, B, 7);
    TStationsBuilder::Link(x, C, 9);
    Compute(D, x);
    ASSERT_EQ(distances.Count(), 3);
    EXPECT_FALSE(distances.Items(0)->WspolnaLinia());
    EXPECT_EQ(Totals(), QList<int>({45, 67, 89}));
    EXPECT_EQ(distances.Items(1)->StWezlowa2Data(), B);
    EXPECT_EQ(distances.IndexOfBest(), 0);
}

// On a common line only entries that meet at one junction are paired, and their total is the
// difference: at A |10-25|=15, at B |30-15|=15. On a tie the later candidate is chosen.
TEST_F(ComputeTest, CommonLineWithEqualTotalsPicksTheHigherIndex)
{
    TWOTStationData *s1 = b.Add(1, QStringLiteral("S1"));
    TStationsBuilder::Link(s1, A, 10);
    TStationsBuilder::Link(s1, B, 30);
    TWOTStationData *s2 = b.Add(2, QStringLiteral("S2"));
    TStationsBuilder::Link(s2, A, 25);
    TStationsBuilder::Link(s2, B, 15);
    Compute(s1, s2);
    ASSERT_EQ(distances.Count(), 2) << "only pairs that end at the same junction";
    EXPECT_TRUE(distances.Items(0)->WspolnaLinia());
    EXPECT_EQ(distances.Items(0)->StWezlowa2Data(), A);
    EXPECT_EQ(distances.Items(1)->StWezlowa2Data(), B);
    EXPECT_EQ(Totals(), QList<int>({15, 15}));
    EXPECT_EQ(distances.IndexOfBest(), 1);
    EXPECT_EQ(source.Asked, (std::vector<std::pair<int, int>>{{101, 101}, {102, 102}}));
}

TEST_F(ComputeTest, JunctionsAreComparedByNumberOnACommonLine)
{
    // The same junction under two records (two identifiers, one number).
    TWOTStationData *a2 = b.Add(201, QStringLiteral("A bis"), A->Numer());
    source.Set(101, 201, 0);
    TWOTStationData *s1 = b.Add(1, QStringLiteral("S1"));
    TStationsBuilder::Link(s1, A, 10);
    TWOTStationData *s2 = b.Add(2, QStringLiteral("S2"));
    TStationsBuilder::Link(s2, a2, 4);
    TStationsBuilder::Link(s2, B, 3);
    Compute(s1, s2);
    ASSERT_EQ(distances.Count(), 1);
    EXPECT_TRUE(distances.Items(0)->WspolnaLinia());
    EXPECT_EQ(distances.Items(0)->Odleglosc(), 6);
}

TEST_F(ComputeTest, TheSameStationTwiceIsZero)
{
    TWOTStationData *x = b.Add(1, QStringLiteral("X"));
    TStationsBuilder::Link(x, A, 5);
    TStationsBuilder::Link(x, B, 7);
    // Naming one station twice pairs each of its entries with itself on a common line. Both |5-5|
    // and |7-7| are 0, and the tie again picks index 1.
    Compute(x, x);
    ASSERT_EQ(distances.Count(), 2);
    EXPECT_TRUE(distances.Items(0)->WspolnaLinia());
    EXPECT_EQ(Totals(), QList<int>({0, 0}));
    EXPECT_EQ(distances.IndexOfBest(), 1);
}

TEST_F(ComputeTest, PathsThroughATransitionStation)
{
    TWOTStationData *t = b.Add(1, QStringLiteral("T"));
    TStationsBuilder::Link(t, A, 4);
    TStationsBuilder::Link(t, B, 6);
    TWOTStationData *s = b.Add(2, QStringLiteral("S"));
    // S reaches the network only through T. Expansion yields one path per junction of T, and each
    // path keeps the S-T entry as its transition part. To C this gives 3+4+50=57 via A and
    // 3+6+70=79 via B.
    TWOTJunctionData *toT = TStationsBuilder::Link(s, t, 3);

    TWOTObliczeniaStacjeLista paths;
    WOTExpandStation(b.List, s->Id(), paths);
    ASSERT_EQ(paths.Count(), 2);
    EXPECT_EQ(paths.Items(0).StacjaPosredna(), toT);
    EXPECT_EQ(paths.Items(1).StacjaPosredna(), toT);
    EXPECT_EQ(paths.Items(0).StacjaWezlowa(), t->StacjeWezlowe()->Items(0));
    EXPECT_EQ(paths.Items(1).StacjaWezlowa(), t->StacjeWezlowe()->Items(1));

    Compute(s, C);
    ASSERT_EQ(distances.Count(), 2);
    EXPECT_EQ(distances.Items(0)->StacjaStyczna1(), toT);
    EXPECT_EQ(distances.Items(0)->StWezlowa1Data(), A);
    EXPECT_EQ(Totals(), QList<int>({3 + 4 + 50, 3 + 6 + 70}));
    EXPECT_EQ(source.Asked, (std::vector<std::pair<int, int>>{{101, 103}, {102, 103}}));
}

TEST_F(ComputeTest, BothStationsThroughTheSameTransitionStation)
{
    TWOTStationData *t = b.Add(1, QStringLiteral("T"));
    TStationsBuilder::Link(t, A, 4);
    TStationsBuilder::Link(t, B, 6);
    TWOTStationData *s1 = b.Add(2, QStringLiteral("S1"));
    TStationsBuilder::Link(s1, t, 3);
    TWOTStationData *s2 = b.Add(3, QStringLiteral("S2"));
    TStationsBuilder::Link(s2, t, 8);
    // Both stations hang off T, so each candidate adds |3-8|=5 for the transition parts instead of
    // 3+8.
    Compute(s1, s2);
    ASSERT_EQ(distances.Count(), 2);
    EXPECT_EQ(Totals(), QList<int>({5, 5})) << "the difference of the distances to the transition station";
}

TEST_F(ComputeTest, NarrowGaugeAndLhsStationsStopAtTheirOwnEntries)
{
    TWOTStationData *t = b.Add(1, QStringLiteral("T"));
    TStationsBuilder::Link(t, A, 4);
    // The stNarrow and stWide stations get ids 10+type so that both can live in b.List. Neither is
    // expanded through T: its one path has no transition part and ends at its own entry to T.
    for (TWOTStationType type : {stNarrow, stWide}) {
        TWOTStationData *s = b.Add(10 + type, QStringLiteral("S"), 0, type);
        TWOTJunctionData *toT = TStationsBuilder::Link(s, t, 3);
        TWOTObliczeniaStacjeLista paths;
        WOTExpandStation(b.List, s->Id(), paths);
        ASSERT_EQ(paths.Count(), 1);
        EXPECT_EQ(paths.Items(0).StacjaPosredna(), nullptr);
        EXPECT_EQ(paths.Items(0).StacjaWezlowa(), toT);
    }
    // T is a plain station, so it needs its own distance to B; the narrow station's path ends at
    // T. The total is 3+11=14.
    source.Set(t->Id(), B->Id(), 11);
    Compute(b.List.FindById(10 + stNarrow), B);
    EXPECT_EQ(source.Asked, (std::vector<std::pair<int, int>>{{1, 102}})) << "asked from the station's own entry";
    EXPECT_EQ(Totals(), QList<int>({14}));
}

TEST_F(ComputeTest, StationsWithTheirOwnDistanceCountAsJunctions)
{
    TWOTStationData *direct = b.Add(1, QStringLiteral("P"));
    TStationsBuilder::Link(direct, A, 4);
    // With this flag set, P is asked about directly (1-102 gives 20) and needs no junction entry.
    // S reaches the network through P, so it adds its 3 to give 23, instead of going on through
    // P's entry to A.
    direct->SetWezlowaDoObliczen(true);
    TWOTStationData *s = b.Add(2, QStringLiteral("S"));
    TStationsBuilder::Link(s, direct, 3);
    source.Set(1, 102, 20);

    Compute(direct, B);
    ASSERT_EQ(distances.Count(), 1);
    EXPECT_EQ(distances.Items(0)->StWezlowa1(), nullptr);
    EXPECT_EQ(distances.Items(0)->Odleglosc(), 20);

    Compute(s, B);
    ASSERT_EQ(distances.Count(), 1);
    EXPECT_EQ(distances.Items(0)->StacjaStyczna1(), nullptr) << "not expanded as a transition station";
    EXPECT_EQ(distances.Items(0)->Odleglosc(), 23);
}

TEST_F(ComputeTest, MissingDistanceKeepsTheCandidatesMadeBefore)
{
    TWOTStationData *x = b.Add(1, QStringLiteral("X"));
    TStationsBuilder::Link(x, A, 5);
    TStationsBuilder::Link(x, B, 7);
    TStationsBuilder::Link(x, C, 9);
    // Candidates are made in x's entry order A, B, C against D. With B-D gone, the second pair
    // throws, and the A candidate made before it is kept.
    source.Remove(102, 104);
    int notices = 0;
    distances.OnChanged = [&](TObject *) { ++notices; };
    EXPECT_EQ(ExceptionMessage([&] { Compute(x, D); }), QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: 102 i 104"));
    ASSERT_EQ(distances.Count(), 1);
    EXPECT_EQ(distances.Items(0)->StWezlowa1Data(), A);
    EXPECT_TRUE(distances.ExecuteOnChanged());
    EXPECT_EQ(notices, 2) << "one for clearing, one for the candidates";
}

TEST_F(ComputeTest, UnknownStationFailsBeforeAnyQuestion)
{
    // The candidate added here must be cleared even though the unknown id fails before any
    // question is asked. An empty list gives IndexOfBest -1.
    distances.Add(new TWOTDistanceData);
    EXPECT_EQ(ExceptionMessage([&] { source.ComputeDistances(101, 999, &distances); }),
              QStringLiteral("Nie znaleziono stacji o identyfikatorze: 999"));
    EXPECT_TRUE(source.Asked.empty());
    EXPECT_EQ(distances.Count(), 0);
    EXPECT_EQ(distances.IndexOfBest(), -1);
}

// --- The total of a candidate ------------------------------------------------------------

TEST(WOTDistanceData, Total)
{
    TStationsBuilder b;
    TWOTStationData *s1 = b.Add(1, QStringLiteral("S1"));
    TWOTStationData *s2 = b.Add(2, QStringLiteral("S2"));
    TWOTStationData *t = b.Add(3, QStringLiteral("T"));
    TWOTStationData *u = b.Add(4, QStringLiteral("U"));
    TWOTStationData *j = b.Add(5, QStringLiteral("J"));
    // w1 and w2 are both entries to J, at 10 and 25. A common-line total is therefore |10-25|=15
    // and a plain one is 10+100+25=135. The remaining entries serve as transition parts.
    TWOTJunctionData w1(j, 10), w2(j, 25), s1ToT(t, 3), s2ToT(t, 8), s2ToU(u, 2), s2ToS1(s1, 6), s1ToS2(s2, 9);

    const struct {
        const char *what;
        bool common;
        TWOTJunctionData *styczna1, *styczna2;
        int total;
    } cases[] = {
        {"plain: W1 + M + W2", false, nullptr, nullptr, 10 + 100 + 25},
        {"common line: |W1 - W2|", true, nullptr, nullptr, 15},
        {"transition parts are added", false, &s1ToT, &s2ToU, 135 + 3 + 2},
        {"same transition station: their difference", false, &s1ToT, &s2ToT, 135 + 5},
        {"common line through one transition station", true, &s1ToT, &s2ToT, 15 + 5},
        {"station 1 is station 2's transition station", false, nullptr, &s2ToS1, 6},
        {"station 2 is station 1's transition station", false, &s1ToS2, nullptr, 9},
        {"station 1 as transition on a common line counts fully", true, nullptr, &s2ToS1, 15 + 6},
    };
    // Each case sets the same stations, junction entries and junction distance 100, and varies
    // only the common-line flag and the two transition parts. When one station is the other's
    // transition station, only that entry counts (6 or 9), unless the pair is on a common line,
    // where it is added to 15.
    for (const auto &c : cases) {
        TWOTDistanceData d;
        d.SetStacja1(s1);
        d.SetStacja2(s2);
        d.SetStWezlowa1(&w1);
        d.SetStWezlowa2(&w2);
        d.SetOdlegloscWezl1i2(100);
        d.SetWspolnaLinia(c.common);
        d.SetStacjaStyczna1(c.styczna1);
        d.SetStacjaStyczna2(c.styczna2);
        EXPECT_EQ(d.Odleglosc(), c.total) << c.what;
    }
    EXPECT_EQ(TWOTDistanceData().Odleglosc(), 0);
}

TEST(WOTDistanceData, CellColoursBySide)
{
    TWOTDistanceData d;
    // Columns 0 and 7 give 0, columns 1-3 give 1 and columns 4-6 give 2, all asked with 3 as the
    // second argument.
    const int expected[] = {0, 1, 1, 1, 2, 2, 2, 0};
    for (int col = 0; col < 8; ++col)
        EXPECT_EQ(d.SelectType(col, 3), expected[col]) << col;
}

// --- LHS ---------------------------------------------------------------------------------

class LhsTest : public ::testing::Test {
protected:
    // Ids 1 and 2 share number 500 and ids 3 and 4 share 600. Id 5 is the only record with 700. Id
    // 6 is not stWide.
    LhsTest() : source(&b.List)
    {
        b.Add(1, QStringLiteral("HRUBIESZÓW LHS"), 500, stWide);
        b.Add(2, QStringLiteral("HRUBIESZÓW LHS/Hrubieszów Miasto"), 500, stWide);
        b.Add(3, QStringLiteral("ZAMOŚĆ BORTATYCZE"), 600, stWide);
        b.Add(4, QStringLiteral("ZAMOŚĆ BORTATYCZE/Zamość"), 600, stWide);
        b.Add(5, QStringLiteral("SŁAWKÓW LHS/Sławków"), 700, stWide);
        b.Add(6, QStringLiteral("ZAMOŚĆ"), 800);
    }
    // The ids are passed by reference because the check rewrites them in place. Each warning text
    // is collected in order.
    void Check(int &AId1, int &AId2)
    {
        WOTCheckStations(source, AId1, AId2, [this](const QString &AText) { warnings << AText; });
    }
    TStationsBuilder b;
    TFakeDistanceSource source;
    QStringList warnings;
};

TEST_F(LhsTest, BothReplacedWithOneWarning)
{
    int id1 = 2, id2 = 4;
    Check(id1, id2);
    EXPECT_EQ(id1, 1);
    EXPECT_EQ(id2, 3);
    EXPECT_EQ(warnings, QStringList({QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia.")}));
}

TEST_F(LhsTest, StationTwoAloneWarnsToo)
{
    // Id 1 already needs no change, but replacing id 4 with 3 still produces the single warning.
    int id1 = 1, id2 = 4;
    Check(id1, id2);
    EXPECT_EQ(id1, 1);
    EXPECT_EQ(id2, 3);
    EXPECT_EQ(warnings.size(), 1);
}

TEST_F(LhsTest, OnlyOneLhsStationChangesNothing)
{
    // Id 6 is not stWide, so with only one LHS-type station nothing is replaced and nothing is
    // warned about.
    int id1 = 2, id2 = 6;
    Check(id1, id2);
    EXPECT_EQ(id1, 2);
    EXPECT_EQ(id2, 6);
    EXPECT_TRUE(warnings.isEmpty());
}

TEST_F(LhsTest, TheLastPlainRecordOfTheNumberIsTaken)
{
    // Id 7 is a second record of number 500 without a part after the slash, added after id 1. The
    // later record is the one taken.
    b.Add(7, QStringLiteral("HRUBIESZÓW LHS bis"), 500, stWide);
    int id1 = 2, id2 = 3;
    Check(id1, id2);
    EXPECT_EQ(id1, 7);
}

TEST_F(LhsTest, MissingPlainRecord)
{
    // Station 1 is replaced and warned about before the check finds that number 700 has no record
    // without a transition part. The throw does not undo station 1's replacement.
    int id1 = 2, id2 = 5;
    EXPECT_EQ(ExceptionMessage([&] { Check(id1, id2); }),
              QStringLiteral("Nie znaleziono stacji LHS o numerze: 000700 bez określonej stacji przejścia."));
    EXPECT_EQ(id1, 1) << "station 1's replacement is already written";
    EXPECT_EQ(id2, 5);
    EXPECT_EQ(warnings.size(), 1);
}
