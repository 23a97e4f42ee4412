// The comparison of two editions (compute/EditionDiff.h): against a brute comparison of the
// networks the lists were built from, over many generated pairs of editions; and on the
// sample list, whose second edition differs in a documented handful of things.

#include "FbTestDatabase.h"
#include "TestNetwork.h"
#include "MvPlRes.h"
#include "compute/EditionDiff.h"
#include "compute/MinimalDistance.h"
#include "uDMWOT.h"

#include <QSet>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace {

// --- A network written as plain data, built into a list ----------------------------------

struct StationFacts {
    // Number is derived from the id as 100000 + id * 7 (see Station), so the tests can rebuild a
    // number's text from an id alone; for example, id 3 gives 100021.
    int Number = 0;
    QString Name;
    // Type is used as an index 0..2 by TypeOf, so only the three values the generator picks from
    // may be stored here.
    TWOTStationType Type = stNormal;
    bool Border = false;
    QList<int> Functions; // identifiers, ascending
    QString Times;
    std::map<int, int> Entries; // junction station id -> km
};

struct NetworkFacts {
    std::map<int, StationFacts> Stations; // by id
    // Keyed by a pair of station ids; the generator writes junction pairs with the smaller id
    // first, plus one pair whose two ends are the same station.
    std::map<std::pair<int, int>, int> Distances;
};

// A function's identifier is its 1-based position here: identifier f has the symbol
// FunctionSymbols[f - 1], which both Functions() and FunctionsOf rely on.
const QStringList FunctionSymbols{"WW", "WB", "CW", "KW", "ŁP", "24H"};

std::shared_ptr<TWOTFunctionsList> Functions()
{
    // Made once on the first call and shared by every built list, so the identifiers of every
    // build and edition refer to the same functions list.
    static const std::shared_ptr<TWOTFunctionsList> functions = [] {
        auto list = std::make_shared<TWOTFunctionsList>();
        for (int i = 0; i < FunctionSymbols.size(); ++i)
            list->Add(new TWOTFunctionData(i + 1, FunctionSymbols[i], QStringLiteral("czynność %1").arg(i + 1)));
        return list;
    }();
    return functions;
}

// Stations are added first and linked afterwards, because each link finds both of its ends in the
// list by id. ABegin serves as both dates of the snapshot.
std::shared_ptr<EditionSnapshot> Build(const NetworkFacts &AFacts, const QDate &ABegin)
{
    auto list = std::make_shared<TWOTStationsList>(true);
    list->KeepFunctions(Functions());
    // Listed in reverse, so that nothing depends on the order of the list.
    for (auto it = AFacts.Stations.rbegin(); it != AFacts.Stations.rend(); ++it) {
        auto *station = new TWOTStationData;
        station->SetId(it->first);
        station->SetNumer(it->second.Number);
        station->SetNazwa(it->second.Name);
        station->SetTyp(it->second.Type);
        station->SetGraniczna(it->second.Border);
        station->SetZakresCzasu(it->second.Times);
        // The functions in another order than their identifiers': the list reads them so.
        for (auto f = it->second.Functions.crbegin(); f != it->second.Functions.crend(); ++f)
            station->Czynnosci()->Add(Functions()->FindById(*f));
        list->Add(station);
    }
    // Linking cannot happen while adding. Stations are added in reverse, so junctions 1..8 enter
    // the list last and would not be found yet.
    for (const auto &[id, facts] : AFacts.Stations)
        for (const auto &[junction, km] : facts.Entries)
            TStationsBuilder::Link(list->FindById(id), list->FindById(junction), km);
    // The distances go in as given, including the pair of station 30 with itself.
    return std::make_shared<EditionSnapshot>(ABegin, ABegin, list, AFacts.Distances);
}

// --- Generated editions ------------------------------------------------------------------

class Generator {
public:
    // The same seed always yields the same numbers, so a failure reported under its seed's trace
    // can be rebuilt exactly.
    explicit Generator(unsigned ASeed) : FRandom(ASeed) {}

    // Both bounds are included, so Pick(1, 3) gives 1, 2 or 3. ATo must not be below AFrom.
    int Pick(int AFrom, int ATo) { return AFrom + int(FRandom() % unsigned(ATo - AFrom + 1)); }
    // True for APercent of the 100 values Pick can give; for example, Chance(10) holds for the
    // draws 1..10.
    bool Chance(int APercent) { return Pick(1, 100) <= APercent; }

    // Junctions 1..8 (no entries of their own), the other stations reaching one to three of
    // them; every pair of junctions a distance, and one station counted like a junction.
    NetworkFacts Network()
    {
        NetworkFacts n;
        for (int id = 1; id <= 30; ++id)
            n.Stations[id] = Station(id);
        // Only ids 9..30 get entries, so junctions 1..8 never have entries of their own.
        for (int id = 9; id <= 30; ++id)
            Reach(n.Stations[id]);
        for (int a = 1; a <= 8; ++a)
            for (int b = a + 1; b <= 8; ++b)
                n.Distances[{a, b}] = Pick(5, 300);
        // Station 30 is the one counted like a junction: a zero distance to itself. Changed never
        // alters or drops pairs with equal ends, and BruteChanges skips them.
        n.Distances[{30, 30}] = 0;
        return n;
    }

    // The next edition: stations closed and opened, renamed, retyped, other functions and
    // times, entries added, dropped and moved, distances changed, added and dropped.
    NetworkFacts Changed(NetworkFacts ANetwork)
    {
        // Only ids 9..29 can close, so the junctions and station 30 exist in every edition, and so
        // do the ends of every original distance.
        for (int id = 9; id <= 29; ++id) {
            if (Chance(10))
                ANetwork.Stations.erase(id);
        }
        // New ids start at 31. The test's relations pick ids up to 33, so they can name stations
        // that only the new edition has, or that neither edition has.
        for (int id = 31; id <= 30 + Pick(0, 3); ++id) {
            ANetwork.Stations[id] = Station(id);
            Reach(ANetwork.Stations[id]);
        }
        // Every station, junctions included, may change its name, type, border flag, functions and
        // times. Only non-junctions go on to change their entries.
        for (auto &[id, s] : ANetwork.Stations) {
            if (Chance(10))
                s.Name += QStringLiteral(" NOWA");
            // The type cycles 0 → 1 → 2 → 0, so a draw here always gives a different type.
            if (Chance(8))
                s.Type = TWOTStationType((s.Type + 1) % 3);
            if (Chance(8))
                s.Border = !s.Border;
            if (Chance(15))
                s.Functions = SomeFunctions();
            if (Chance(15))
                s.Times = SomeTimes();
            if (id <= 8)
                continue;
            // Kilometres only grow, by 1 to 5, so each draw that hits is a real change.
            for (auto &[junction, km] : s.Entries)
                if (Chance(15))
                    km += Pick(1, 5);
            // Only the entry with the lowest junction id is dropped, and only when another entry
            // remains, so every non-junction keeps at least one entry.
            if (Chance(10) && s.Entries.size() > 1)
                s.Entries.erase(s.Entries.begin());
            // This may add an entry or overwrite an existing one. An overwrite with the same km
            // leaves no change; a different km shows up as a kilometre change, not an addition.
            if (Chance(10))
                s.Entries[Pick(1, 8)] = Pick(1, 60);
        }
        for (auto it = ANetwork.Distances.begin(); it != ANetwork.Distances.end();) {
            if (it->first.first != it->first.second && Chance(5)) {
                // erase returns the next iterator, so the loop must not also advance it.
                it = ANetwork.Distances.erase(it);
                continue;
            }
            if (it->first.first != it->first.second && Chance(20))
                it->second += Pick(-3, 3);
            ++it;
        }
        if (Chance(50))
            ANetwork.Distances[{Pick(1, 8), Pick(9, 12)}] = Pick(5, 50);
        return ANetwork;
    }

private:
    // The number and name depend only on the id, so they stay the same across editions unless
    // Changed renames the station.
    StationFacts Station(int AId)
    {
        StationFacts s;
        s.Number = 100000 + AId * 7;
        s.Name = QStringLiteral("STACJA %1").arg(AId);
        s.Type = TWOTStationType(Pick(0, 2));
        s.Border = Chance(10);
        s.Functions = SomeFunctions();
        s.Times = SomeTimes();
        return s;
    }

    void Reach(StationFacts &AStation)
    {
        // Drawing the same junction twice overwrites it, so a station can end up with fewer
        // entries than were drawn, but never with none.
        for (int i = Pick(1, 3); i > 0; --i)
            AStation.Entries[Pick(1, 8)] = Pick(1, 60);
    }

    QList<int> SomeFunctions()
    {
        // The result may be empty, and it is always in ascending order, as StationFacts requires.
        QList<int> functions;
        for (int f = 1; f <= FunctionSymbols.size(); ++f)
            if (Chance(30))
                functions << f;
        return functions;
    }

    QString SomeTimes()
    {
        // The empty string appears twice, so two of the five draws give a station no times.
        static const QStringList times{"", "", "Pn-Pt 7.00-15.00", "Wt, Czw 9.00-13.00", "całą dobę"};
        return times[Pick(0, int(times.size()) - 1)];
    }

    std::mt19937 FRandom;
};

// --- The brute comparison ----------------------------------------------------------------

using ChangeKey = std::tuple<int, int, int, QString, QString>; // kind, number, other number, was, is

// Type and border flag make up one text. Flipping the border alone is a StationTypeChanged, and
// changing both gives a single record.
QString TypeOf(const StationFacts &AStation)
{
    static const QStringList types{"N", "W", "LHS"};
    return types[AStation.Type] + (AStation.Border ? QStringLiteral(", graniczna") : QString());
}

// The symbols come in the stored ascending order, joined by spaces; a station with no functions
// gives an empty text.
QString FunctionsOf(const StationFacts &AStation)
{
    QStringList symbols;
    for (int f : AStation.Functions)
        symbols << FunctionSymbols[f - 1];
    return symbols.join(u' ');
}

// The expected list changes as a multiset, so order is ignored here (the sort is checked
// separately) but duplicates count.
std::multiset<ChangeKey> BruteChanges(const NetworkFacts &AOld, const NetworkFacts &ANew)
{
    std::multiset<ChangeKey> changes;
    auto add = [&changes](EditionChangeKind AKind, int ANumber, int AOther, const QString &AWas, const QString &AIs) {
        changes.insert({int(AKind), ANumber, AOther, AWas, AIs});
    };
    // Prefers the new edition's number and falls back to the old one for a closed station. The
    // generator never changes numbers, so both give the same value.
    auto number = [&](int AId) {
        return ANew.Stations.contains(AId) ? ANew.Stations.at(AId).Number : AOld.Stations.at(AId).Number;
    };
    // A closed station yields StationRemoved plus one JunctionEntryRemoved for each of its
    // entries, and no other records.
    for (const auto &[id, old] : AOld.Stations) {
        if (!ANew.Stations.contains(id)) {
            add(EditionChangeKind::StationRemoved, old.Number, 0, {}, {});
            for (const auto &[junction, km] : old.Entries)
                add(EditionChangeKind::JunctionEntryRemoved, old.Number, number(junction), QString::number(km), {});
            continue;
        }
        // Each property is compared separately, so one station can contribute several records.
        const StationFacts &now = ANew.Stations.at(id);
        if (old.Name != now.Name)
            add(EditionChangeKind::StationRenamed, now.Number, 0, old.Name, now.Name);
        if (TypeOf(old) != TypeOf(now))
            add(EditionChangeKind::StationTypeChanged, now.Number, 0, TypeOf(old), TypeOf(now));
        if (old.Functions != now.Functions)
            add(EditionChangeKind::FunctionsChanged, now.Number, 0, FunctionsOf(old), FunctionsOf(now));
        if (old.Times != now.Times)
            add(EditionChangeKind::OpeningTimesChanged, now.Number, 0, old.Times, now.Times);
        // The km change record carries both values; a dropped entry carries only its old km.
        for (const auto &[junction, km] : old.Entries) {
            if (!now.Entries.contains(junction))
                add(EditionChangeKind::JunctionEntryRemoved, now.Number, number(junction), QString::number(km), {});
            else if (now.Entries.at(junction) != km)
                add(EditionChangeKind::JunctionEntryKmChanged, now.Number, number(junction), QString::number(km),
                    QString::number(now.Entries.at(junction)));
        }
        for (const auto &[junction, km] : now.Entries)
            if (!old.Entries.contains(junction))
                add(EditionChangeKind::JunctionEntryAdded, now.Number, number(junction), {}, QString::number(km));
    }
    // An opened station yields StationAdded plus one JunctionEntryAdded for each entry, with no
    // rename or function records.
    for (const auto &[id, now] : ANew.Stations) {
        if (AOld.Stations.contains(id))
            continue;
        add(EditionChangeKind::StationAdded, now.Number, 0, {}, {});
        for (const auto &[junction, km] : now.Entries)
            add(EditionChangeKind::JunctionEntryAdded, now.Number, number(junction), {}, QString::number(km));
    }
    // Orders the pair by station number, not by id, so Number is always the smaller number; for
    // example, ids (10, 3) give (100021, 100070).
    auto pairOf = [&](const std::pair<int, int> &APair) {
        const int a = number(APair.first), b = number(APair.second);
        return a < b ? std::pair{a, b} : std::pair{b, a};
    };
    // Pairs are matched by their ids. The self pair of station 30 is never reported.
    for (const auto &[pair, km] : AOld.Distances) {
        if (pair.first == pair.second)
            continue;
        const auto [a, b] = pairOf(pair);
        if (!ANew.Distances.contains(pair))
            add(EditionChangeKind::JunctionDistanceRemoved, a, b, QString::number(km), {});
        else if (ANew.Distances.at(pair) != km)
            add(EditionChangeKind::JunctionDistanceChanged, a, b, QString::number(km),
                QString::number(ANew.Distances.at(pair)));
    }
    for (const auto &[pair, km] : ANew.Distances) {
        if (pair.first == pair.second || AOld.Distances.contains(pair))
            continue;
        const auto [a, b] = pairOf(pair);
        add(EditionChangeKind::JunctionDistanceAdded, a, b, {}, QString::number(km));
    }
    return changes;
}

// Builds the same tuple shape as BruteChanges, so the two multisets can be compared directly.
std::multiset<ChangeKey> Keys(const QList<EditionChange> &AChanges)
{
    std::multiset<ChangeKey> keys;
    for (const EditionChange &c : AChanges)
        keys.insert({int(c.Kind), c.Number, c.OtherNumber, c.Was, c.Is});
    return keys;
}

// A relation's answer computed on its own: the list built once more, a table source over
// the network's distances, the minimal-distance workflow.
QString BruteAnswer(const NetworkFacts &AFacts, int AId1, int AId2)
{
    // A fresh build from the facts, so the expected answer does not depend on the snapshot passed
    // to CompareEditions.
    const std::shared_ptr<EditionSnapshot> built = Build(AFacts, QDate(2000, 1, 1));
    auto *list = const_cast<TWOTStationsList *>(built->Stations());
    // The first station the list lacks, named as the relation gave it.
    for (int id : {AId1, AId2})
        if (!list->FindById(id))
            return QStringLiteral("Nie znaleziono stacji: %1").arg(100000 + id * 7);
    // The source receives every distance of the facts, the self pair included.
    TFakeDistanceSource source(list);
    source.SetJunctionsMeetThemselves(true);
    for (const auto &[pair, km] : AFacts.Distances)
        source.Set(pair.first, pair.second, km);
    TWOTDistancesList candidates;
    MinimalDistance minimal(source, candidates);
    const MinimalDistanceResult &result = minimal.Run(AId1, AId2);
    // Either the distance or the reason as text, so it can be compared with the Was and Is of a
    // MinimalDistanceChanged record.
    return result.HasDistance() ? QString::number(result.Distance) : result.ReasonText;
}

TEST(EditionDiff, GivesWhatABruteComparisonOfTheNetworksGives)
{
    // Sixty seeds, each giving its own pair of editions.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SCOPED_TRACE(seed);
        Generator generator(seed);
        const NetworkFacts old = generator.Network();
        const NetworkFacts now = generator.Changed(old);
        // The begin dates differ, so these are two editions; the test below shows what equal dates
        // do.
        const auto oldList = Build(old, QDate(2025, 12, 14));
        const auto newList = Build(now, QDate(2026, 12, 13));

        QList<EditionRelation> relations;
        std::vector<std::pair<int, int>> ids;
        for (int i = 0; i < 25; ++i) {
            // Ids 1..33 include junctions, equal ends and ids that exist in neither edition.
            const int a = generator.Pick(1, 33), b = generator.Pick(1, 33);
            ids.emplace_back(a, b);
            // Relations are given as number texts, the same 100000 + id * 7 that Station uses.
            relations << EditionRelation{QString::number(100000 + a * 7), QString::number(100000 + b * 7)};
        }
        const EditionDiffResult result = CompareEditions(*oldList, *newList, relations);

        QList<EditionChange> listChanges, relationChanges;
        for (const EditionChange &c : result.Changes)
            (c.Kind == EditionChangeKind::MinimalDistanceChanged ? relationChanges : listChanges) << c;
        EXPECT_EQ(Keys(listChanges), BruteChanges(old, now));
        // In the order of the kinds, then of the numbers.
        EXPECT_TRUE(std::is_sorted(listChanges.begin(), listChanges.end(), [](const auto &a, const auto &b) {
            // std::tie compares Kind first, then Number, then OtherNumber, in the enum's order.
            return std::tie(a.Kind, a.Number, a.OtherNumber) < std::tie(b.Kind, b.Number, b.OtherNumber);
        }));

        // Every relation given is counted, including those with no change and those naming missing
        // stations.
        EXPECT_EQ(result.RelationsCompared, 25);
        QList<std::pair<QString, QString>> expected, got;
        for (const auto &[a, b] : ids) {
            const QString was = BruteAnswer(old, a, b), is = BruteAnswer(now, a, b);
            // Only differing answers are expected, in the order the relations were given, so
            // CompareEditions must report relation changes in that order.
            if (was != is)
                expected.emplace_back(was, is);
        }
        for (const EditionChange &c : relationChanges)
            got.emplace_back(c.Was, c.Is);
        EXPECT_EQ(got, expected);
    }
}

TEST(EditionDiff, OneEditionOnBothDaysIsAnEmptyComparisonThatSaysSo)
{
    Generator generator(7);
    const NetworkFacts network = generator.Network();
    const auto list1 = Build(network, QDate(2025, 12, 14));
    // The network differs, but the begin dates are equal, so the comparison treats it as one
    // edition and compares nothing.
    const auto list2 = Build(generator.Changed(network), QDate(2025, 12, 14));
    const EditionDiffResult result = CompareEditions(*list1, *list2, {{"100007", "100014"}});
    EXPECT_TRUE(result.SameEdition());
    EXPECT_TRUE(result.Changes.isEmpty());
    // In one edition no relation is compared, even though one was given.
    EXPECT_EQ(result.RelationsCompared, 0);
    EXPECT_TRUE(result.Note().contains(u"tego samego wydania")) << result.Note().toStdString();
    // The note gives the shared date in day-month-year form.
    EXPECT_TRUE(EditionDiffReport(result, "P").Fact("Uwaga").contains(u"14-12-2025"));
}

TEST(EditionDiff, ReadsRelationsInTheBatchForm)
{
    struct Case {
        QByteArray Text;
        QList<std::pair<QString, QString>> Relations; // empty with Refused
        QString Refused;
    };
    // Each case holds a text and either the relations read from it or the start of the refusal.
    const Case cases[] = {
        {"", {}, {}},
        {"\xEF\xBB\xBF" "010018;Kutno\r\n\n  030110 ; 010401 \n", {{"010018", "Kutno"}, {"030110", "010401"}}, {}},
        // The batch's own forms: a header, another separator, windows-1250.
        {"stacja1,stacja2\nKutno,Koluszki\n", {{"Kutno", "Koluszki"}}, {}},
        {"\xA3\xD3" "D\x8F KALISKA\tKutno\n", {{QStringLiteral("ŁÓDŹ KALISKA"), "Kutno"}}, {}},
        // A day or a station to go through is another question than the comparison asks.
        {"A;B\nA;B;2026-12-14\n", {}, "Wiersz 2 pliku relacji: porównanie wydań"},
        {"A;B;;C\n", {}, "Wiersz 1 pliku relacji: porównanie wydań"},
        {"A\n", {}, "Wiersz 1 pliku relacji: "},
        {";B\n", {}, "Wiersz 1 pliku relacji: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        QList<std::pair<QString, QString>> read;
        // The check below expects "<no exception>" from ExceptionMessage when reading does not
        // throw.
        const QString refusal = ExceptionMessage([&] {
            for (const EditionRelation &r : EditionRelationsFromText(c.Text))
                read.emplace_back(r.Station1, r.Station2);
        });
        if (c.Refused.isEmpty())
            EXPECT_EQ(refusal, QStringLiteral("<no exception>"));
        else
            EXPECT_TRUE(refusal.startsWith(c.Refused)) << refusal.toStdString();
        // When reading throws, the loop body never runs, so read stays empty, matching the empty
        // Relations of a refused case.
        EXPECT_EQ(read, c.Relations);
    }
}

// --- The sample ----------------------------------------------------------------------------

class EditionDiffSample : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // One module and connection for the whole suite. Tests share its state, such as the day
        // read at 460.
        Module = new TDMWOT;
        Module->SetDBNazwaPliku(FbTestSampleDatabase());
        Module->PrepareDatabase();
        Module->ConnectWithDatabase();
    }
    static void TearDownTestSuite()
    {
        delete Module;
        Module = nullptr;
    }
    static TDMWOT *Module;
};

TDMWOT *EditionDiffSample::Module = nullptr;

TEST_F(EditionDiffSample, FindsTheDocumentedChangesOfTheSecondEdition)
{
    // Relations may name a station by name or by number, and both forms are mixed here.
    const EditionDiffResult result =
        CompareEditionsOn(*Module, QDate(2025, 12, 14), QDate(2026, 12, 13),
                          {{"Poznań Główny", "Wrocław Główny"}, {"010018", "010401"}, {"010163", "010194"}});
    EXPECT_EQ(result.Edition1, QDate(2025, 12, 14));
    EXPECT_EQ(result.Edition2, QDate(2026, 12, 13));

    // What the stations themselves say: exactly the handful the sample's description lists.
    QStringList stations;
    QMap<EditionChangeKind, int> counts;
    for (const EditionChange &c : result.Changes) {
        ++counts[c.Kind];
        // Kinds up to OpeningTimesChanged in the enum order are the station-level ones. Junction,
        // distance and relation records come after them.
        if (c.Kind <= EditionChangeKind::OpeningTimesChanged)
            stations << QStringLiteral("%1 %2 %3: %4 -> %5")
                            .arg(EditionChangeCode(c.Kind), WOTNumberText(c.Number), c.Name, c.Was, c.Is);
    }
    // The expected order is kind first, then number, matching the sort checked in the generated
    // test.
    EXPECT_EQ(stations, QStringList({
                            "stacja_dodana 030227 POZNAŃ FRANOWO:  -> ",
                            "stacja_usunieta 010163 PŁYĆWIA:  -> ",
                            "zmiana_nazwy 010201 ROKICINY KOLONIA: ROKICINY -> ROKICINY KOLONIA",
                            "zmiana_czynnosci 010418 BEŁCHATÓW: WW WB WG -> WB WG",
                            "zmiana_czynnosci 030110 KUTNO: WW CW RB WG ŁP -> WW CW KW TI RB WG ŁP",
                            "zmiana_czasu_otwarcia 010263 GOMUNICE: Wt, Czw 9.00-13.00 -> Pn-Pt 7.00-15.00",
                        }))
        << stations.join(u'\n').toStdString();

    // Płyćwia's entries go with it, Poznań Franowo's come with it; the line south of Rydzyna
    // is 1.6 km shorter, so kilometres to its junctions and between junctions change.
    EXPECT_GT(counts.value(EditionChangeKind::JunctionEntryRemoved), 0);
    EXPECT_GT(counts.value(EditionChangeKind::JunctionEntryAdded), 0);
    EXPECT_GT(counts.value(EditionChangeKind::JunctionEntryKmChanged), 0);
    EXPECT_GT(counts.value(EditionChangeKind::JunctionDistanceChanged), 0);
    EXPECT_EQ(counts.value(EditionChangeKind::JunctionDistanceAdded), 0);
    EXPECT_EQ(counts.value(EditionChangeKind::JunctionDistanceRemoved), 0);
    EXPECT_EQ(counts.value(EditionChangeKind::StationTypeChanged), 0);

    // The relations: Poznań-Wrocław shorter, Warszawa Zachodnia-Katowice as it was, Płyćwia
    // gone; in the order given.
    QStringList relations;
    for (const EditionChange &c : result.Changes)
        if (c.Kind == EditionChangeKind::MinimalDistanceChanged)
            relations << QStringLiteral("%1 %2: %3 -> %4").arg(c.Name, c.OtherName, c.Was, c.Is);
    // Three relations but only two records: the unchanged relation gives none, while
    // RelationsCompared still counts it.
    ASSERT_EQ(relations.size(), 2) << relations.join(u'\n').toStdString();
    EXPECT_EQ(relations[0], "POZNAŃ GŁÓWNY WROCŁAW GŁÓWNY: 165 -> 164");
    // The old answer of the closed station's relation is not fixed, so only its start and its end
    // are checked.
    EXPECT_TRUE(relations[1].startsWith("PŁYĆWIA KOLUSZKI: ")) << relations[1].toStdString();
    EXPECT_TRUE(relations[1].endsWith("-> Nie znaleziono stacji: 010163")) << relations[1].toStdString();
    EXPECT_EQ(result.RelationsCompared, 3);
}

TEST_F(EditionDiffSample, TheDistanceTableReadWholeAnswersAsThePairByPairQuery)
{
    const QDate day(2026, 12, 13);
    Module->ReadWOTData(day);
    const auto table = Module->ReadDistanceTable(day);
    // More than 4000 pairs, so the sampling below still checks over a hundred of them.
    ASSERT_GT(table.size(), 4000u);
    int checked = 0;
    for (const auto &[pair, km] : table) {
        // Checks every 37th pair, starting with the first: pairs 0, 37, 74 and so on.
        if (checked++ % 37)
            continue;
        // Starts at -1, so a query that leaves the value unset fails the comparison.
        int asked = -1;
        Module->ReadDistance(pair.first, pair.second, asked);
        EXPECT_EQ(asked, km) << pair.first << "-" << pair.second;
    }
}

TEST_F(EditionDiffSample, RefusesADayWithoutAListAndSaysWhenBothDaysAreOneEdition)
{
    // A date with no edition in the sample is refused; the message shows the date as
    // day-month-year.
    const QString refusal = ExceptionMessage([] { CompareEditionsOn(*Module, QDate(2025, 12, 14), QDate(2030, 1, 1)); });
    EXPECT_EQ(refusal, QString::fromUtf8(MvPlRes::SNoEditionForDate).arg("01-01-2030"));

    // Two dates within one edition: no changes, but a note saying so.
    const EditionDiffResult same = CompareEditionsOn(*Module, QDate(2026, 12, 13), QDate(2027, 6, 1));
    EXPECT_TRUE(same.SameEdition());
    EXPECT_TRUE(same.Changes.isEmpty());
    EXPECT_FALSE(same.Note().isEmpty());
}

} // namespace
