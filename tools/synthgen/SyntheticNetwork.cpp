/*
 * Builds a deterministic synthetic import source: junctions are joined into a random connected
 * graph, every other station is attached to it by junction entries, and all pairwise shortest
 * distances are written for one fixed edition. A single Builder holds the shared state. Its build
 * step fills the per-station vectors, makes the junction graph and places the ordinary stations,
 * and only then writes functions, stations and distances, because each step reads what the earlier
 * ones left. Every random draw comes from one generator in a fixed order, so moving any draw
 * changes the output for a given seed. Junctions take indices 0 to Junctions-1, and ordinary
 * stations follow them.
 */
#include "SyntheticNetwork.h"

#include "ShortestPaths.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace samplegen {

namespace {

// splitmix64: tiny, fast and fully specified here, so a seed gives the same list with any
// standard library (the library's distributions are not portable).
class Random
{
public:
    explicit Random(std::uint64_t ASeed) : FState(ASeed) {}
    std::uint64_t next()
    {
        std::uint64_t z = (FState += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. ACount-1 (the tiny modulo bias does not matter for test data).
    int below(int ACount) { return int(next() % std::uint64_t(ACount)); }
    // Both bounds are inclusive: between(12, 90) yields one of 79 values.
    int between(int AMin, int AMax) { return AMin + below(AMax - AMin + 1); }

private:
    std::uint64_t FState;
};

const char *const Stems[] = {"Dąbrow", "Brzez", "Lipi", "Wol", "Grab", "Olsz", "Jaworz", "Buk", "Kamien", "Piask",
                             "Sosn", "Brzoz", "Jodł", "Modrz", "Wierzb", "Topol", "Kaliń", "Leszcz", "Głog", "Krzew",
                             "Łęcz", "Błoni", "Rzecz", "Strug", "Zdroj", "Górk", "Dolin", "Młyn", "Kuźni", "Hut",
                             "Rud", "Smolar", "Koszar", "Sadk", "Ogrodz", "Łuk", "Mostk", "Grodz", "Kopan", "Żabi"};
const char *const Endings[] = {"a", "ice", "owo", "no", "ki", "ów", "ce", "isko", "any", "iny", "iec", "ówka"};
const char *const Qualifiers[] = {"", " Mała", " Wielka", " Górna", " Dolna", " Nowa", " Stara", " Północna",
                                  " Południowa", " Towarowa"};

// Unique for every index: the parts are digits of the index in a mixed radix.
QString stationName(int AIndex)
{
    // 40 stems, 12 endings and 10 qualifiers give 4800 names per round. Index 41 gives stem 1,
    // ending 1 and no qualifier, so "Brzezice". Index 4800 wraps back to "Dąbrowa" with round 1,
    // so it becomes "Dąbrowa 2".
    constexpr int stems = int(std::size(Stems)), endings = int(std::size(Endings)), qualifiers = int(std::size(Qualifiers));
    QString name = QString::fromUtf8(Stems[AIndex % stems]) + QString::fromUtf8(Endings[(AIndex / stems) % endings]) +
                   QString::fromUtf8(Qualifiers[(AIndex / (stems * endings)) % qualifiers]);
    const int round = AIndex / (stems * endings * qualifiers);
    if (round > 0)
        name += QStringLiteral(" %1").arg(round + 1);
    return name;
}

const char *const Times[] = {"Pn-Pt 7.00-15.00", "Pn-Pt 6.00-14.00", "Pn-So 6.00-18.00", "całą dobę"};

// One junction entry: the distance in km from a station to a station index. Targets are usually
// junctions, but transition and narrow-gauge entries point at ordinary or counted stations.
struct Entry
{
    int Target; // station index
    int Km;
};

// An ordinary station between two junctions: where it lies on the edge.
struct Placement
{
    int Edge = -1;
    int Km = 0; // from the edge's first junction
};

// An undirected link of Km kilometres between junction indices A and B. Its position in FEdges is
// the edge number that FAdjacent and Placement use.
struct Edge
{
    int A;
    int B;
    int Km;
};

class Builder
{
public:
    // Keeps only a reference to the parameters, so they must outlive the builder.
    explicit Builder(const SyntheticParameters &P) : P(P), FRandom(P.Seed) {}

    ImportSource build()
    {
        // There is one counted station per 2000 ordinary stations, clamped to 1..20, so 19000
        // ordinary stations give 9. Because buildSyntheticSource requires Stations > Junctions, at
        // least one counted station always exists.
        const int ordinary = P.Stations - P.Junctions;
        FCountedWanted = ordinary > 0 ? std::clamp(ordinary / 2000, 1, 20) : 0;
        FEntries.assign(P.Stations, {});
        FTypes.assign(P.Stations, QStringLiteral("N"));
        FPlacement.assign(P.Stations, {});
        // FAdjacent must be sized before makeJunctionGraph, because addEdge indexes it by
        // junction.
        FAdjacent.assign(P.Junctions, {});
        makeJunctionGraph();
        for (int i = P.Junctions; i < P.Stations; ++i)
            placeStation(i);
        ImportSource source;
        source.Editions << FEdition;
        writeFunctions(source);
        writeStations(source);
        writeDistances(source);
        return source;
    }

private:
    // Station identifiers are 1-based: index 0 becomes id 1.
    int id(int AIndex) const { return AIndex + 1; }

    void addEdge(int A, int B, int AKm)
    {
        // The edge number is read before push_back, so both adjacency lists get the index the new
        // edge will have.
        FAdjacent[A].push_back(int(FEdges.size()));
        FAdjacent[B].push_back(int(FEdges.size()));
        FEdges.push_back({A, B, AKm});
    }

    void makeJunctionGraph()
    {
        // A tree first (each junction joins one of the few before it, so lines run on
        // across the map), then cross links, which make the shortest paths interesting.
        std::set<std::pair<int, int>> used;
        for (int j = 1; j < P.Junctions; ++j) {
            // other is one of the up to eight junctions just before j, so junction 3 links to 0, 1
            // or 2. Every junction gets one edge to an earlier one, which keeps the graph
            // connected.
            const int other = j - 1 - FRandom.below(std::min(j, 8));
            addEdge(other, j, FRandom.between(12, 90));
            used.insert({other, j});
        }
        // These are Junctions/2 attempts, not links: an attempt is skipped when the pair repeats
        // or b was clamped onto a. Pairs are stored as (smaller, larger), matching the tree pairs,
        // where other is always below j.
        for (int extra = 0; extra < P.Junctions / 2; ++extra) {
            const int a = FRandom.below(P.Junctions);
            const int b = std::min(P.Junctions - 1, a + 1 + FRandom.below(25));
            if (a == b || !used.insert({std::min(a, b), std::max(a, b)}).second)
                continue;
            addEdge(a, b, FRandom.between(12, 90));
        }
    }

    void placeOnEdge(int AStation, bool AThird)
    {
        const int e = FRandom.below(int(FEdges.size()));
        const Edge &edge = FEdges[e];
        // Edge lengths start at 12, so 1..Km-1 keeps the station strictly inside the edge, and its
        // two entries add up to the edge length.
        const int km = FRandom.between(1, edge.Km - 1);
        FPlacement[AStation] = {e, km};
        FEntries[AStation] = {{edge.A, km}, {edge.B, edge.Km - km}};
        if (AThird) {
            // Also measured to a junction one line further on, past the edge's first end.
            for (int next : FAdjacent[edge.A]) {
                const Edge &beyond = FEdges[next];
                const int far = beyond.A == edge.A ? beyond.B : beyond.A;
                if (next != e && far != edge.B) {
                    FEntries[AStation].push_back({far, km + beyond.Km});
                    break;
                }
            }
        }
        // Only stations with exactly two entries become candidates for transition targets.
        if (!AThird)
            FOnEdge.push_back(AStation);
    }

    void placeStation(int AStation)
    {
        // Counted stations are placed first, before any kind is drawn, so FCounted is non-empty by
        // the time a narrow-gauge station needs one.
        if (int(FCounted.size()) < FCountedWanted) {
            placeOnEdge(AStation, false);
            FOnEdge.pop_back(); // a counted station is no transition station
            FCounted.push_back(AStation);
            return;
        }
        // kind 0..67 gives two entries, 68..77 a third entry, 78..85 one entry to a random
        // junction, 86..93 one entry to a transition station, and 94..99 a narrow-gauge station
        // behind a counted one. 86..93 falls back to two entries while FOnEdge is empty.
        const int kind = FRandom.below(100);
        if (kind < 68 || (kind >= 86 && kind < 94 && FOnEdge.empty())) {
            placeOnEdge(AStation, false);
        } else if (kind < 78) {
            placeOnEdge(AStation, true);
        } else if (kind < 86) {
            FEntries[AStation] = {{FRandom.below(P.Junctions), FRandom.between(2, 40)}};
        } else if (kind < 94) {
            const int through = FOnEdge[FRandom.below(int(FOnEdge.size()))];
            FEntries[AStation] = {{through, FRandom.between(1, 12)}};
        } else {
            FTypes[AStation] = QStringLiteral("W");
            FEntries[AStation] = {{FCounted[FRandom.below(int(FCounted.size()))], FRandom.between(2, 30)}};
        }
    }

    void writeFunctions(ImportSource &S)
    {
        const std::pair<const char *, const char *> functions[] = {
            {"WW", "Przyjmowanie i wydawanie przesyłek wagonowych"},
            {"CW", "Przyjmowanie i wydawanie przesyłek częściowowagonowych"},
            {"KW", "Przyjmowanie i wydawanie kontenerów wielkich"},
            {"RB", "Załadunek i wyładunek na rampie bocznej"},
            {"WG", "Ważenie wagonów na wadze wagonowej"},
            {"ŁP", "Ładownia publiczna (plac ładunkowy ogólnodostępny)"},
            {"24H", "Przyjmowanie i wydawanie przesyłek przez całą dobę"}};
        // Function ids run from 1 in table order, and writeStations relies on ids being 1..size.
        int next = 1;
        for (const auto &[symbol, description] : functions)
            S.Functions << SourceFunction{next++, QString::fromUtf8(symbol), QString::fromUtf8(description)};
    }

    void writeStations(ImportSource &S)
    {
        for (int i = 0; i < P.Stations; ++i) {
            SourceStation station;
            station.Id = id(i);
            // Numbers are 100000 plus the id, which buildSyntheticSource caps so they stay within
            // six digits.
            station.Number = 100000 + id(i);
            station.Name = stationName(i);
            station.Type = FTypes[i];
            // About one station in 200 is a border station, and about one in 5 gets opening times.
            station.Border = FRandom.below(200) == 0;
            if (FRandom.below(5) == 0)
                station.OpeningTimes = QString::fromUtf8(Times[FRandom.below(int(std::size(Times)))]);
            station.Valid = FEdition;
            S.Stations << station;
            // About seven stations in ten get 1..3 consecutive function ids that wrap past the
            // last one: first 6 with count 3 gives ids 7, 1 and 2.
            if (FRandom.below(10) >= 3) {
                const int first = FRandom.below(int(S.Functions.size()));
                const int count = FRandom.between(1, 3);
                for (int f = 0; f < count; ++f)
                    S.StationFunctions << SourceStationFunction{id(i), (first + f) % int(S.Functions.size()) + 1, FEdition};
            }
            for (const Entry &entry : FEntries[i])
                S.JunctionEntries << SourceJunctionEntry{id(i), id(entry.Target), entry.Km, FEdition};
        }
    }

    void writeDistances(ImportSource &S)
    {
        const int M = P.Junctions;
        Graph graph(M);
        for (const Edge &e : FEdges)
            graph.addEdge(e.A, e.B, e.Km);
        // distancesFrom runs once per junction, and its 64-bit results are narrowed to int.
        std::vector<std::vector<int>> between(M);
        for (int j = 0; j < M; ++j) {
            const std::vector<std::int64_t> from = graph.distancesFrom(j);
            between[j].assign(from.begin(), from.end());
        }
        // A counted station is measured through its own entries.
        auto fromCounted = [&](int AStation, int AJunction) {
            // Takes the minimum over the station's entries of entry km plus the
            // junction-to-junction distance. For example, entries 5 to J1 and 7 to J2, with J1 to
            // X at 30 and J2 to X at 20, give 27.
            int best = INT32_MAX;
            for (const Entry &e : FEntries[AStation])
                best = std::min(best, e.Km + between[e.Target][AJunction]);
            return best;
        };
        std::vector<int> countedSorted = FCounted;
        std::sort(countedSorted.begin(), countedSorted.end());

        // The keys are all junctions plus the counted stations. The reserve covers each unordered
        // pair once, plus one self row per counted station.
        const qsizetype keys = M + qsizetype(countedSorted.size());
        S.Distances.reserve(keys * (keys - 1) / 2 + qsizetype(countedSorted.size()));
        // Each junction gets rows to every later junction and to every counted station. Counted
        // indices are always at or above Junctions, so the smaller id comes first.
        for (int a = 0; a < M; ++a) {
            for (int b = a + 1; b < M; ++b)
                S.Distances << SourceDistance{id(a), id(b), between[a][b], FEdition};
            for (int c : countedSorted)
                S.Distances << SourceDistance{id(a), id(c), fromCounted(c, a), FEdition};
        }
        for (int x = 0; x < int(countedSorted.size()); ++x) {
            const int c = countedSorted[x];
            // A counted station also gets a zero-length row to itself, which junctions do not.
            S.Distances << SourceDistance{id(c), id(c), 0, FEdition};
            for (int y = x + 1; y < int(countedSorted.size()); ++y) {
                const int d = countedSorted[y];
                int best = INT32_MAX;
                // Leaves c through each of its entries and reaches d through fromCounted. Two
                // stations on the same edge may instead be closer along that edge, by the
                // difference of their positions.
                for (const Entry &e : FEntries[c])
                    best = std::min(best, e.Km + fromCounted(d, e.Target));
                if (FPlacement[c].Edge == FPlacement[d].Edge)
                    best = std::min(best, std::abs(FPlacement[c].Km - FPlacement[d].Km));
                S.Distances << SourceDistance{id(c), id(d), best, FEdition};
            }
        }
    }

    const SyntheticParameters &P;
    Random FRandom;
    const Period FEdition{QDate(2026, 12, 13), QDate(2027, 12, 11)};
    int FCountedWanted = 0;
    std::vector<Edge> FEdges;
    std::vector<std::vector<int>> FAdjacent;
    std::vector<std::vector<Entry>> FEntries;
    std::vector<QString> FTypes;
    std::vector<Placement> FPlacement;
    std::vector<int> FOnEdge;
    std::vector<int> FCounted;
};

} // namespace

ImportSource buildSyntheticSource(const SyntheticParameters &AParameters)
{
    if (AParameters.Junctions < 2)
        throw ToolError(QStringLiteral("Potrzeba co najmniej dwóch stacji węzłowych."));
    if (AParameters.Stations <= AParameters.Junctions)
        throw ToolError(QStringLiteral("Stacji musi być więcej niż stacji węzłowych."));
    if (AParameters.Stations > 899999)
        throw ToolError(QStringLiteral("Za dużo stacji: numery mają najwyżej sześć cyfr (do 899999 stacji)."));
    return Builder(AParameters).build();
}

} // namespace samplegen
