// The bundled mini list (db/mini), imported: its junction distances are consistent shortest
// paths on both editions, and it shows every kind of station the program deals with.

#include "FbTestDatabase.h"
#include "MvWotCrypt.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>

namespace {

using namespace MvWotCrypt;

// One active station of a date as MiniList builds it: its row fields, the (station, km) entries
// from the junction table and the count of its function rows valid at that date.
struct TMiniStation {
    int Id = 0;
    int Numer = 0;
    QString Nazwa;
    int Typ = 0;
    bool Graniczna = false;
    QString Czasy;
    // Set when the outer join found a distance row, valid at the date, whose two ends are both
    // this station.
    bool CountedAsJunction = false;
    QList<QPair<int, int>> Entries; // (station, km)
    int Functions = 0;
};

// The list of one date, read as the program reads it.
class MiniList {
public:
    MiniList(TDbConnection &AConn, const QDate &ADate) : FConn(AConn), FDate(ADate)
    {
        // The left outer join keeps stations that have no such row. Only rows with ST_AKTYWNA
        // above zero whose validity span covers the date are read.
        TDbQuery st(AConn, "select st.*, od.od_id from T_STACJE st left outer join t_odleglosci od on "
                           "od.od_st_st_id1 = st.st_st_id and od.od_st_st_id1 = od.od_st_st_id2 and "
                           ":data between od.od_data_od and od.od_data_do "
                           "where :data between st.st_data_od and st.st_data_do and st.st_aktywna > 0");
        st.SetParam("data", ADate);
        st.Open();
        for (int r = 0; r < st.RecordCount(); ++r) {
            TMiniStation s;
            s.Id = static_cast<int>(st.AsInteger(r, st.FieldIndex("ST_ST_ID")));
            // The stored number goes through CryptNumber with a mask built from the station's two
            // ids, the same way Distance treats the two ends of a distance.
            s.Numer = CryptNumber(static_cast<qint32>(st.AsInteger(r, st.FieldIndex("ST_NUMER"))),
                                  CryptMask(s.Id, st.AsInteger(r, st.FieldIndex("ST_ID"))));
            s.Nazwa = CryptText(st.AsString(r, st.FieldIndex("ST_NAZWA")));
            s.Typ = static_cast<int>(st.AsInteger(r, st.FieldIndex("ST_TYP")));
            s.Graniczna = st.AsInteger(r, st.FieldIndex("ST_GRANICZNA")) > 0;
            s.Czasy = st.AsString(r, st.FieldIndex("ST_CZASY"));
            s.CountedAsJunction = st.AsInteger(r, st.FieldIndex("OD_ID")) > 0;
            Stations.insert(s.Id, s);
        }
        // Entries go to the station in SW_NORM_ST_ST_ID, and rows whose owner is not in the list
        // for the date are dropped. The target station is not checked here; the first test checks
        // it.
        TDbQuery sw(AConn, "select * from T_STACJE_WEZLOWE sw where :data between sw.sw_data_od and sw.sw_data_do");
        sw.SetParam("data", ADate);
        sw.Open();
        for (int r = 0; r < sw.RecordCount(); ++r) {
            const int owner = static_cast<int>(sw.AsInteger(r, sw.FieldIndex("SW_NORM_ST_ST_ID")));
            if (Stations.contains(owner))
                Stations[owner].Entries << qMakePair(static_cast<int>(sw.AsInteger(r, sw.FieldIndex("SW_WEZL_ST_ST_ID"))),
                                                     static_cast<int>(sw.AsInteger(r, sw.FieldIndex("SW_ODLEGLOSC"))));
        }
        // Each function row valid at the date adds one, so zero means the station has none at that
        // date.
        TDbQuery sc(AConn, "select * from T_STACJE_CZYNNOSCI sc where :data between sc.sc_data_od and sc.sc_data_do");
        sc.SetParam("data", ADate);
        sc.Open();
        for (int r = 0; r < sc.RecordCount(); ++r) {
            const int owner = static_cast<int>(sc.AsInteger(r, sc.FieldIndex("SC_ST_ST_ID")));
            if (Stations.contains(owner))
                ++Stations[owner].Functions;
        }
    }

    // A station with no entries is a junction. Stations with entries reach junctions through them.
    bool IsJunction(const TMiniStation &AStation) const { return AStation.Entries.isEmpty(); }

    // The stations distances are asked for: junctions and stations counted like one.
    QList<int> DistanceStations() const
    {
        // The loop follows QMap key order, so the ids come out in ascending order.
        QList<int> ids;
        for (const TMiniStation &s : Stations)
            if (IsJunction(s) || s.CountedAsJunction)
                ids << s.Id;
        return ids;
    }

    // -1 when the procedure finds nothing.
    int Distance(int A, int B)
    {
        // The smaller id goes first, so (A, B) and (B, A) ask for the same pair. For example,
        // Distance(7, 3) sends ID1 = 3 and ID2 = 7. The mask is then built from the ID1 and ID2
        // the procedure returns.
        TDbQuery q(FConn, "select * from SP_ODLEGLOSC_OBLICZ(:ID1, :ID2, :data)");
        q.SetParam("ID1", qMin(A, B));
        q.SetParam("ID2", qMax(A, B));
        q.SetParam("data", FDate);
        q.OpenFirst();
        if (q.RecordCount() == 0)
            return -1;
        return CryptNumber(static_cast<qint32>(q.AsInteger(0, q.FieldIndex("OD_ODLEGLOSC"))),
                           CryptMask(q.AsInteger(0, q.FieldIndex("ID1")), q.AsInteger(0, q.FieldIndex("ID2"))));
    }

    // Keyed by ST_ST_ID. A later row with the same id replaces the earlier one through insert.
    QMap<int, TMiniStation> Stations;

private:
    TDbConnection &FConn;
    QDate FDate;
};

// Each TEST_P of this fixture runs once for every edition date given to INSTANTIATE_TEST_SUITE_P.
class MiniSample : public ::testing::TestWithParam<QDate> {
protected:
    void SetUp() override
    {
        // Each test opens its own connection to the bundled mini database.
        FConn.Params = FbTestLocalParams(FbTestMiniDatabase());
        FConn.Open();
    }
    TDbConnection FConn;
};

TEST_P(MiniSample, JunctionDistancesAreConsistentShortestPaths)
{
    MiniList list(FConn, GetParam());
    const QList<int> ids = list.DistanceStations();
    // At least ten distance stations, so the triangle check below works on a real network and not
    // on a trivial one.
    ASSERT_GE(ids.size(), 10);
    QHash<QPair<int, int>, int> d;
    for (int a : ids) {
        for (int b : ids) {
            // Every ordered pair is asked, including a == b, so n stations cost n² procedure
            // calls; 12 stations give 144.
            const int km = list.Distance(a, b);
            ASSERT_GE(km, 0) << "no distance " << a << "-" << b;
            if (a == b) {
                EXPECT_EQ(km, 0) << a;
            } else {
                EXPECT_GT(km, 0) << a << "-" << b;
            }
            d.insert(qMakePair(a, b), km);
        }
    }
    // Triangle inequality over every triple. For example, if a–b is 10 and b–c is 15, then a–c
    // must be at most 25.
    for (int a : ids)
        for (int b : ids)
            for (int c : ids)
                ASSERT_LE(d[qMakePair(a, c)], d[qMakePair(a, b)] + d[qMakePair(b, c)]) << a << "-" << b << "-" << c;

    // Every entry leads to a station of the date; an ordinary station between two junctions
    // is no shortcut between them.
    for (const TMiniStation &s : list.Stations) {
        for (const auto &[to, km] : s.Entries)
            ASSERT_TRUE(list.Stations.contains(to)) << s.Nazwa.toStdString() << " -> " << to;
        // Passing through this station from j1 to j2 costs km1 + km2. The stored j1–j2 distance
        // must not exceed that. Pairs missing from d, because j1 or j2 is not a distance station,
        // are skipped.
        for (const auto &[j1, km1] : s.Entries)
            for (const auto &[j2, km2] : s.Entries)
                if (j1 != j2 && d.contains(qMakePair(j1, j2))) {
                    EXPECT_GE(km1 + km2, d[qMakePair(j1, j2)]) << s.Nazwa.toStdString();
                }
    }
}

TEST_P(MiniSample, ShowsEveryKindOfStation)
{
    MiniList list(FConn, GetParam());
    const auto &st = list.Stations;
    auto any = [&](auto APredicate) { return std::any_of(st.begin(), st.end(), APredicate); };

    EXPECT_GE(st.size(), 30);
    EXPECT_TRUE(any([&](const TMiniStation &s) { return list.IsJunction(s) && s.Typ == 0; }));
    EXPECT_TRUE(any([](const TMiniStation &s) { return s.Entries.size() == 1 && s.Typ == 0; }));
    EXPECT_TRUE(any([](const TMiniStation &s) { return s.Entries.size() == 2 && s.Typ == 0; }));
    EXPECT_TRUE(any([](const TMiniStation &s) { return s.Graniczna; }));
    EXPECT_TRUE(any([](const TMiniStation &s) { return s.Functions == 0; }));
    EXPECT_TRUE(any([](const TMiniStation &s) { return !s.Czasy.isEmpty(); }));
    // A transition station: a standard-gauge entry to a station that is neither a junction
    // nor counted as one, and has junction entries of its own.
    EXPECT_TRUE(any([&](const TMiniStation &s) {
        return s.Typ == 0 && std::any_of(s.Entries.begin(), s.Entries.end(), [&](const auto &e) {
                   // If the entry's target is absent, const QMap::operator[] gives a default
                   // station. That station has no entries, so it counts as a junction and does not
                   // satisfy this predicate.
                   const TMiniStation &t = st[e.first];
                   return !list.IsJunction(t) && !t.CountedAsJunction;
               });
    }));
    // A narrow-gauge station behind a station counted like a junction.
    EXPECT_TRUE(any([&](const TMiniStation &s) {
        // first() is the first entry in the order the junction query returned the rows.
        return s.Typ == 1 && !s.Entries.isEmpty() && st[s.Entries.first().first].CountedAsJunction;
    }));
    // LHS: one number twice, plain and with its transition station after "/".
    QHash<int, QStringList> lhsNames;
    // Names are grouped by Numer. A number qualifies only with exactly two names, of which exactly
    // one holds '/'; a number with three names does not qualify.
    for (const TMiniStation &s : st)
        if (s.Typ == 2)
            lhsNames[s.Numer] << s.Nazwa;
    EXPECT_TRUE(std::any_of(lhsNames.begin(), lhsNames.end(), [](const QStringList &names) {
        return names.size() == 2 && (names[0].contains(u'/') != names[1].contains(u'/'));
    }));
}

INSTANTIATE_TEST_SUITE_P(Editions, MiniSample, ::testing::Values(QDate(2026, 6, 1), QDate(2026, 12, 13)));

TEST(MiniSampleEditions, TheTwoEditionsDiffer)
{
    TDbConnection conn;
    conn.Params = FbTestLocalParams(FbTestMiniDatabase());
    conn.Open();
    // The day before the later edition and that edition's day. A non-empty difference in each
    // direction means some name exists only in one edition, both ways round.
    MiniList previous(conn, QDate(2026, 12, 12));
    MiniList current(conn, QDate(2026, 12, 13));
    QSet<QString> before, after;
    for (const TMiniStation &s : previous.Stations)
        before << s.Nazwa;
    for (const TMiniStation &s : current.Stations)
        after << s.Nazwa;
    EXPECT_FALSE((after - before).isEmpty());
    EXPECT_FALSE((before - after).isEmpty());
    // A date after both editions is expected to give no active stations.
    EXPECT_TRUE(MiniList(conn, QDate(2027, 12, 12)).Stations.isEmpty());
}

} // namespace
