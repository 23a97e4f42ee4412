/*
 * Builds the import source. buildImportSource first checks the parts that do not depend on an
 * edition: editions must not overlap, function symbols and ids must be unique, and station names,
 * numbers and types must be consistent. It then runs one EditionBuilder per edition, in order of
 * start date. Each builder resolves the rows valid in its edition, finds junctions, makes entries,
 * marks counted stations and computes distances, collecting them as EditionFacts. coalesce then
 * merges each kind of fact across consecutive editions with equal values into rows valid over a
 * Period, and the result is sorted.
 */
#include "SourceBuilder.h"

#include "ShortestPaths.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <map>
#include <set>
#include <type_traits>
#include <tuple>

namespace samplegen {

namespace {

// An empty place gives the bare message; makeDistances relies on this and puts the edition text
// into the message itself.
[[noreturn]] void fail(const SourcePlace &APlace, const QString &AMessage)
{
    throw ToolError(APlace.isEmpty() ? AMessage : QStringLiteral("%1: %2").arg(APlace, AMessage));
}

QString dayText(const QDate &ADay) { return ADay.toString(Qt::ISODate); }

// Whether a record valid from AFrom to ATo (invalid = open) holds in the whole edition;
// a record that holds in part of an edition only is an error: the list changes by editions.
bool validIn(const QDate &AFrom, const QDate &ATo, const Period &AEdition, const SourcePlace &APlace)
{
    // Example with edition 2020-01-01 to 2020-12-31: a record To 2019-12-31 is simply not in the
    // edition and gives false. A record From 2020-06-01 passes this test but fails below, because
    // it starts inside the edition.
    const bool startsAfter = AFrom.isValid() && AFrom > AEdition.To;
    const bool endsBefore = ATo.isValid() && ATo < AEdition.From;
    if (startsAfter || endsBefore)
        return false;
    if ((AFrom.isValid() && AFrom > AEdition.From) || (ATo.isValid() && ATo < AEdition.To))
        fail(APlace, QStringLiteral("ważność rekordu kończy się lub zaczyna wewnątrz wydania %1 - %2")
                         .arg(dayText(AEdition.From), dayText(AEdition.To)));
    return true;
}

// coalesce compares these with ==, so a station row continues into the next edition only when all
// five fields are equal. Functions are kept as separate facts, and validity dates are not part of
// a station's facts.
struct StationFacts
{
    int Number;
    QString Name;
    QString Type;
    bool Border;
    QString OpeningTimes;
    bool operator==(const StationFacts &) const = default;
};

// What one edition of the list holds.
struct EditionFacts
{
    std::map<int, StationFacts> Stations;
    // The value is always true; only the presence of the (station id, function id) key matters.
    std::map<std::pair<int, int>, bool> StationFunctions;
    // Keyed by (station, target station), with the distance in whole kilometres.
    std::map<std::pair<int, int>, int> Entries;
    // Keys are (smaller id, larger id) because makeDistances walks ids in ascending order. Counted
    // stations also get a (id, id) key with 0.
    std::map<std::pair<int, int>, int> Distances;
};

// Works on one edition. It keeps references to the description and the two lookup tables and
// pointers into D.Stations and D.Lines, so all of them must outlive it.
class EditionBuilder
{
public:
    EditionBuilder(const NetworkDescription &ADescription, const QHash<QString, int> &AIdByName,
                   const QHash<QString, int> &AFunctionBySymbol, const Period &AEdition)
        : D(ADescription), FIdByName(AIdByName), FFunctionBySymbol(AFunctionBySymbol), FEdition(AEdition)
    {
    }

    EditionFacts build(EditionSummary &ASummary)
    {
        // The order matters: each step reads what the earlier ones filled. stationId needs
        // FStations, junctions need the valid lines, entries need junctions, counted stations need
        // FEntryOrder, and distances need junctions and counted stations.
        collectStations();
        collectLines();
        findJunctions();
        makeEntries();
        findCounted();
        makeDistances();
        summarise(ASummary);
        return FFacts;
    }

private:
    struct Row
    {
        int Station;
        qint64 Metres;
        SourcePlace Place;
    };
    struct ValidLine
    {
        const Line *Source;
        QList<Row> Rows;
    };

    QString editionText() const { return QStringLiteral("wydanie %1 - %2").arg(dayText(FEdition.From), dayText(FEdition.To)); }
    // Only for ids in FStations.
    QString nameOf(int AId) const { return FStations.value(AId)->Name; }

    // Tells two cases apart: a name missing from stacje.txt, and a known station that has no
    // record valid in this edition.
    int stationId(const QString &AName, const SourcePlace &APlace) const
    {
        const auto it = FIdByName.constFind(AName);
        if (it == FIdByName.cend())
            fail(APlace, QStringLiteral("nieznana stacja \"%1\" (brak jej w stacje.txt)").arg(AName));
        if (!FStations.contains(it.value()))
            fail(APlace, QStringLiteral("stacji \"%1\" nie ma w %2").arg(AName, editionText()));
        return it.value();
    }

    void collectStations()
    {
        for (const StationRecord &s : D.Stations) {
            if (!validIn(s.From, s.To, FEdition, s.Place))
                continue;
            // One id may have several records over time, but only one of them may hold in any
            // single edition.
            if (FStations.contains(s.Id))
                fail(s.Place, QStringLiteral("stacja o identyfikatorze %1 ma drugi rekord ważny w %2").arg(s.Id).arg(editionText()));
            FStations.insert(s.Id, &s);
            StationFacts facts{s.Number, s.Name, s.Type, s.Border, s.OpeningTimes};
            FFacts.Stations.emplace(s.Id, facts);
            for (const QString &symbol : s.Functions)
                FFacts.StationFunctions[{s.Id, FFunctionBySymbol.value(symbol)}] = true;
        }
    }

    void collectLines()
    {
        for (const Line &line : D.Lines) {
            ValidLine valid{&line, {}};
            QSet<int> seen;
            for (const LineRow &row : line.Rows) {
                if (!validIn(row.From, row.To, FEdition, row.Place))
                    continue;
                // A station closed in this edition (or not yet opened) leaves its line
                // without a row being edited: its records in stacje.txt decide.
                const auto known = FIdByName.constFind(row.Name);
                // Rows of known stations without a record in this edition are dropped silently.
                // Unknown names go on to stationId and fail there.
                if (known != FIdByName.cend() && !FStations.contains(known.value()))
                    continue;
                const int id = stationId(row.Name, row.Place);
                if (seen.contains(id))
                    fail(row.Place, QStringLiteral("stacja \"%1\" drugi raz na tej samej linii").arg(row.Name));
                seen.insert(id);
                // Kilometres must rise strictly across the kept rows only. For example, 12.3
                // followed by 12.3 fails.
                if (!valid.Rows.isEmpty() && row.Metres <= valid.Rows.last().Metres)
                    fail(row.Place, QStringLiteral("kilometraż musi rosnąć wzdłuż linii (%1)").arg(editionText()));
                valid.Rows << Row{id, row.Metres, row.Place};
            }
            // This applies to branches too, since a branch needs its hang station plus at least
            // one more.
            if (valid.Rows.size() < 2)
                fail(line.Place, QStringLiteral("linia \"%1\" ma mniej niż dwie stacje w %2").arg(line.Title, editionText()));
            FLines << valid;
        }
        for (const Connector &c : D.Connectors)
            if (validIn(c.From, c.To, FEdition, c.Place))
                FConnectors << std::make_tuple(stationId(c.Name1, c.Place), stationId(c.Name2, c.Place), c.Metres);
    }

    void findJunctions()
    {
        // Counts how many main lines each station lies on; branches do not count.
        QHash<int, int> mainLines;
        for (const ValidLine &line : FLines) {
            if (line.Source->Branch)
                continue;
            for (const Row &row : line.Rows)
                ++mainLines[row.Station];
        }
        for (auto it = FStations.cbegin(); it != FStations.cend(); ++it)
            if (mainLines.value(it.key()) >= 2 || it.value()->Junction)
                FJunctions.insert(it.key());
        // Line ends are junctions too. A station with a single entry would pass the
        // program's common-line test against any station that also reaches that junction,
        // though on another line, and get the difference of the two instead of the sum.
        for (const ValidLine &line : FLines)
            if (!line.Source->Branch) {
                FJunctions.insert(line.Rows.first().Station);
                FJunctions.insert(line.Rows.last().Station);
            }

        // Every station lies on exactly one line, or is a junction, or is the station a
        // branch hangs from; a station on two lines would get entries from both.
        QHash<int, SourcePlace> placed;
        // A branch's first row is the station it hangs from, which lies on another line, so it is
        // not placed here. Junctions may lie on any number of lines.
        for (const ValidLine &line : FLines)
            for (int i = 0; i < line.Rows.size(); ++i) {
                const Row &row = line.Rows[i];
                if (FJunctions.contains(row.Station) || (line.Source->Branch && i == 0))
                    continue;
                if (placed.contains(row.Station))
                    fail(row.Place, QStringLiteral("stacja \"%1\" leży też na innej linii (%2), a nie jest węzłowa")
                                        .arg(nameOf(row.Station), placed.value(row.Station)));
                placed.insert(row.Station, row.Place);
            }
        // A station valid in the edition but found only as a branch's hang station, or on no kept
        // row at all, fails here.
        for (auto it = FStations.cbegin(); it != FStations.cend(); ++it)
            if (!placed.contains(it.key()) && !FJunctions.contains(it.key()))
                fail(it.value()->Place, QStringLiteral("stacja \"%1\" nie leży na żadnej linii w %2").arg(it.value()->Name, editionText()));
    }

    bool isJunction(int AId) const { return FJunctions.contains(AId); }

    // FEntryOrder keeps the targets in the order they were added, for findCounted. The entry
    // itself is rounded: 12,345 m gives (12345 + 500) / 1000 = 12 km.
    void addEntry(int AStation, int ATarget, qint64 AMetres)
    {
        FEntryOrder[AStation] << ATarget;
        FFacts.Entries[{AStation, ATarget}] = roundKilometres(AMetres);
    }

    void makeEntries()
    {
        for (const ValidLine &line : FLines) {
            const QList<Row> &rows = line.Rows;
            if (line.Source->Branch) {
                // A standard-gauge branch hangs from a station between two junctions, so its
                // stations reach both of them through it (see the line ends above).
                if (isJunction(rows[0].Station))
                    for (int i = 1; i < rows.size(); ++i)
                        if (FStations.value(rows[i].Station)->Type == u"N")
                            fail(line.Source->Place, QStringLiteral("odgałęzienie \"%1\" ze stacjami normalnotorowymi musi wychodzić ze stacji, która nie jest węzłowa")
                                                         .arg(line.Source->Title));
                // Each branch station gets exactly one entry, to the branch's first station. For
                // example, rows at 10.000 and 14.600 give 4,600 m, which rounds to 5 km.
                for (int i = 1; i < rows.size(); ++i)
                    addEntry(rows[i].Station, rows[0].Station, rows[i].Metres - rows[0].Metres);
                continue;
            }
            // On a main line, each non-junction station gets an entry to the nearest junction
            // before it and one to the nearest junction after it, measured by the difference of
            // kilometre posts.
            for (int i = 0; i < rows.size(); ++i) {
                if (FJunctions.contains(rows[i].Station))
                    continue;
                for (int j = i - 1; j >= 0; --j)
                    if (FJunctions.contains(rows[j].Station)) {
                        addEntry(rows[i].Station, rows[j].Station, rows[i].Metres - rows[j].Metres);
                        break;
                    }
                for (int j = i + 1; j < rows.size(); ++j)
                    if (FJunctions.contains(rows[j].Station)) {
                        addEntry(rows[i].Station, rows[j].Station, rows[j].Metres - rows[i].Metres);
                        break;
                    }
                if (!FEntryOrder.contains(rows[i].Station))
                    fail(line.Source->Place, QStringLiteral("linia \"%1\" nie ma stacji węzłowej w %2").arg(line.Source->Title, editionText()));
            }
        }
    }

    void findCounted()
    {
        // Narrow-gauge and LHS stations are measured straight from the station they lead to,
        // so that station must be in the distance table: it is counted as a junction.
        for (auto it = FEntryOrder.cbegin(); it != FEntryOrder.cend(); ++it) {
            // First pass: a narrow-gauge or LHS station whose target is not a junction must lead
            // to a standard-gauge station, and that target becomes counted.
            const StationRecord *station = FStations.value(it.key());
            if (station->Type == u"N")
                continue;
            for (int target : it.value()) {
                if (isJunction(target))
                    continue;
                if (FStations.value(target)->Type != u"N")
                    fail(station->Place, QStringLiteral("stacja \"%1\" prowadzi do stacji \"%2\", która nie jest normalnotorowa ani węzłowa")
                                             .arg(station->Name, nameOf(target)));
                FCounted.insert(target);
            }
        }
        // A standard-gauge station goes through at most one transition station.
        for (auto it = FEntryOrder.cbegin(); it != FEntryOrder.cend(); ++it) {
            // Second pass, run after all counted stations are known: a standard-gauge station
            // whose target is neither a junction nor counted reaches it as a transition station.
            // The transition station's own targets must all be junctions or counted.
            if (FStations.value(it.key())->Type != u"N")
                continue;
            for (int target : it.value()) {
                if (isJunction(target) || FCounted.contains(target))
                    continue;
                // Incremented once per such entry, not once per station.
                ++FBehindTransition;
                FTransition.insert(target);
                for (int next : FEntryOrder.value(target))
                    if (!isJunction(next) && !FCounted.contains(next))
                        fail(FStations.value(it.key())->Place,
                             QStringLiteral("stacja \"%1\" dochodzi do węzła przez dwie stacje przejścia (\"%2\", \"%3\")")
                                 .arg(nameOf(it.key()), nameOf(target), nameOf(next)));
            }
        }
    }

    void makeDistances()
    {
        // Sorting gives a fixed node numbering and makes keys ascend, so each distance key has the
        // smaller id first.
        QList<int> ids = FStations.keys();
        std::sort(ids.begin(), ids.end());
        QHash<int, int> node;
        for (int i = 0; i < ids.size(); ++i)
            node.insert(ids[i], i);
        Graph graph(ids.size());
        // Edges join consecutive kept rows of every line, branches included. A dropped row makes
        // the edge span the gap: posts 5.000 and 9.500 around a closed 7.000 give a 4,500 m edge.
        for (const ValidLine &line : FLines)
            for (int i = 1; i < line.Rows.size(); ++i)
                graph.addEdge(node.value(line.Rows[i - 1].Station), node.value(line.Rows[i].Station),
                              line.Rows[i].Metres - line.Rows[i - 1].Metres);
        for (const auto &[a, b, metres] : FConnectors)
            graph.addEdge(node.value(a), node.value(b), metres);

        // Only junctions and counted stations enter the distance table.
        QList<int> keys;
        for (int id : ids)
            if (isJunction(id) || FCounted.contains(id))
                keys << id;
        for (int i = 0; i < keys.size(); ++i) {
            // One Dijkstra run per key. Only later keys are read from it, so each unordered pair
            // is stored once.
            const std::vector<std::int64_t> from = graph.distancesFrom(node.value(keys[i]));
            if (FCounted.contains(keys[i]))
                FFacts.Distances[{keys[i], keys[i]}] = 0;
            for (int j = i + 1; j < keys.size(); ++j) {
                const std::int64_t metres = from[node.value(keys[j])];
                if (metres == Graph::Unreachable)
                    fail(QString(), QStringLiteral("%1: brak drogi między stacjami \"%2\" i \"%3\"")
                                        .arg(editionText(), nameOf(keys[i]), nameOf(keys[j])));
                // The metres are summed along the path before rounding, so one pair's kilometres
                // can differ from the sum of rounded entries.
                FFacts.Distances[{keys[i], keys[j]}] = roundKilometres(metres);
            }
        }
    }

    void summarise(EditionSummary &S) const
    {
        S.Edition = FEdition;
        S.Stations = FStations.size();
        S.Junctions = FJunctions.size();
        S.Counted = FCounted.size();
        S.TransitionStations = FTransition.size();
        S.BehindTransition = FBehindTransition;
        // The self pairs of counted stations are subtracted, so this counts pairs of distinct
        // stations.
        S.DistancePairs = int(FFacts.Distances.size()) - FCounted.size();
        // Each bool adds 0 or 1.
        for (const StationRecord *s : FStations) {
            S.Narrow += s->Type == u"W";
            S.Lhs += s->Type == u"LHS";
            S.LhsWithTransition += s->Type == u"LHS" && s->Name.contains(u'/');
            S.Border += s->Border;
            S.WithoutFunctions += s->Functions.isEmpty();
            S.WithOpeningTimes += !s->OpeningTimes.isEmpty();
        }
    }

    const NetworkDescription &D;
    const QHash<QString, int> &FIdByName;
    const QHash<QString, int> &FFunctionBySymbol;
    Period FEdition;

    // Pointers into D.Stations for the records valid in this edition, keyed by station id.
    QHash<int, const StationRecord *> FStations;
    QList<ValidLine> FLines;
    QList<std::tuple<int, int, qint64>> FConnectors;
    QSet<int> FJunctions;
    // For each station, its entry targets in the order they were added.
    QHash<int, QList<int>> FEntryOrder;
    QSet<int> FCounted;
    QSet<int> FTransition;
    int FBehindTransition = 0;
    EditionFacts FFacts;
};

// Rows of one kind of fact: a fact that holds with the same value in consecutive editions
// becomes one row over all of them.
template <typename Key, typename Value, typename Emit>
void coalesce(const QList<Period> &AEditions, const QList<std::map<Key, Value>> &AByEdition, Emit AEmit)
{
    // The union of keys over all editions. std::set orders them, so rows come out in key order.
    std::set<Key> keys;
    for (const auto &edition : AByEdition)
        for (const auto &[key, value] : edition)
            keys.insert(key);
    for (const Key &key : keys) {
        int start = -1;
        // The loop runs one step past the last edition, where here is false, so a run still open
        // at the end is emitted.
        for (int i = 0; i <= AEditions.size(); ++i) {
            const bool here = i < AEditions.size() && AByEdition[i].count(key);
            // A run continues only while the key is present, its value equals the run's first
            // value, and the edition starts the day after the previous one ends. A one-day gap
            // between editions splits the row. The start >= 0 test comes before AEditions[i - 1],
            // so that index is used only when i >= 1.
            const bool continues = here && start >= 0 && AByEdition[i].at(key) == AByEdition[start].at(key) &&
                                   AEditions[i - 1].To.addDays(1) == AEditions[i].From;
            if (start >= 0 && !continues) {
                // The emitted row spans from the run's first edition's start to the last matching
                // edition's end.
                AEmit(key, AByEdition[start].at(key), Period{AEditions[start].From, AEditions[i - 1].To});
                start = -1;
            }
            if (here && start < 0)
                start = i;
        }
    }
}

} // namespace

BuildResult buildImportSource(const NetworkDescription &D)
{
    BuildResult result;
    QList<Period> editions = D.Editions;
    // After sorting by start date, an edition starting on or before the previous one's end is an
    // overlap. For example, 2020-01-01 to 2020-06-30 followed by one starting 2020-06-30 fails.
    std::sort(editions.begin(), editions.end(), [](const Period &a, const Period &b) { return a.From < b.From; });
    for (int i = 1; i < editions.size(); ++i)
        if (editions[i].From <= editions[i - 1].To)
            fail(QStringLiteral("edycje.txt"), QStringLiteral("wydania %1 i %2 zachodzą na siebie")
                                                   .arg(dayText(editions[i - 1].From), dayText(editions[i].From)));

    QHash<QString, int> functionBySymbol;
    QSet<int> functionIds;
    for (const FunctionRecord &f : D.Functions) {
        // Both the symbol and the id must be unique across czynnosci.txt.
        if (functionBySymbol.contains(f.Symbol) || functionIds.contains(f.Id))
            fail(f.Place, QStringLiteral("czynność %1 (%2) podana drugi raz").arg(f.Id).arg(f.Symbol));
        functionBySymbol.insert(f.Symbol, f.Id);
        functionIds.insert(f.Id);
        result.Source.Functions << SourceFunction{f.Id, f.Symbol, f.Description};
    }

    // Names lead to stations in the line files, so one name means one station; a station
    // keeps its number for good.
    QHash<QString, int> idByName;
    QHash<int, int> numberById;
    for (const StationRecord &s : D.Stations) {
        const auto named = idByName.constFind(s.Name);
        // Several records of one id may share a name, but a name never passes to another id.
        if (named != idByName.cend() && named.value() != s.Id)
            fail(s.Place, QStringLiteral("nazwa \"%1\" należy już do innej stacji").arg(s.Name));
        idByName.insert(s.Name, s.Id);
        const auto numbered = numberById.constFind(s.Id);
        if (numbered != numberById.cend() && numbered.value() != s.Number)
            fail(s.Place, QStringLiteral("stacja o identyfikatorze %1 zmienia numer").arg(s.Id));
        numberById.insert(s.Id, s.Number);
        if (s.Type != u"N" && s.Type != u"W" && s.Type != u"LHS")
            fail(s.Place, QStringLiteral("nieznany typ stacji \"%1\" (N, W albo LHS)").arg(s.Type));
        for (const QString &symbol : s.Functions)
            if (!functionBySymbol.contains(symbol))
                fail(s.Place, QStringLiteral("nieznana czynność \"%1\"").arg(symbol));
    }
    // Built from numberById, so one id counts once however many records it has.
    QHash<int, QList<int>> idsByNumber;
    for (auto it = numberById.cbegin(); it != numberById.cend(); ++it)
        idsByNumber[it.value()] << it.key();
    // Checked per record: every record whose number belongs to several ids must be LHS.
    for (const StationRecord &s : D.Stations)
        if (idsByNumber.value(s.Number).size() > 1 && !(s.Type == u"LHS"))
            fail(s.Place, QStringLiteral("numer %1 należy do kilku stacji; wolno to tylko stacjom LHS").arg(s.Number));

    QList<EditionFacts> facts;
    // facts and editions share their index order, which coalesce depends on.
    for (const Period &edition : editions) {
        EditionSummary summary;
        facts << EditionBuilder(D, idByName, functionBySymbol, edition).build(summary);
        result.Editions << summary;
        result.Source.Editions << edition;
    }
    // Counted from the description, whatever the editions.
    for (const Line &line : D.Lines)
        (line.Branch ? result.Branches : result.MainLines) += 1;

    // Copies one member map out of each edition's facts, in edition order. decltype of .* yields a
    // reference, hence remove_reference_t.
    auto pick = [&](auto member) {
        using Map = std::remove_reference_t<decltype(facts[0].*member)>;
        QList<Map> maps;
        for (const EditionFacts &f : facts)
            maps << f.*member;
        return maps;
    };
    ImportSource &out = result.Source;
    coalesce(editions, pick(&EditionFacts::Stations), [&](int id, const StationFacts &s, const Period &p) {
        out.Stations << SourceStation{id, s.Number, s.Name, s.Type, s.Border, s.OpeningTimes, p};
    });
    // The bool is always true and is ignored.
    coalesce(editions, pick(&EditionFacts::StationFunctions), [&](const std::pair<int, int> &k, bool, const Period &p) {
        out.StationFunctions << SourceStationFunction{k.first, k.second, p};
    });
    coalesce(editions, pick(&EditionFacts::Entries), [&](const std::pair<int, int> &k, int km, const Period &p) {
        out.JunctionEntries << SourceJunctionEntry{k.first, k.second, km, p};
    });
    coalesce(editions, pick(&EditionFacts::Distances), [&](const std::pair<int, int> &k, int km, const Period &p) {
        out.Distances << SourceDistance{k.first, k.second, km, p};
    });
    out.sort();
    return result;
}

} // namespace samplegen
