// The minimal distance for 10,000 random relations, against a bare loop that executes only
// the same stored-procedure calls (the floor); on the sample and on a synthetic
// 20,000-station list. And building a 20-station carriage route.

#include "BenchDatabases.h"
#include "uDMWOT.h"
#include "uWOTObliczenia.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <random>
#include <utility>
#include <vector>

namespace {

const QDate BenchDate(2026, 12, 20);
constexpr int Relations = 10000;

// A list prepared once per database. Relations are station-identifier pairs whose computation did
// not throw. Calls holds every distance read, in order, including reads made by relations that
// then threw.
struct TBenchList {
    std::unique_ptr<TDMWOT> Module;
    std::vector<std::pair<int, int>> Relations;  // station identifiers
    std::vector<std::pair<int, int>> Calls;      // the junction pairs those relations ask for
};

// Forwards to the module and notes every distance asked for.
class TRecordingSource : public IWOTDistanceSource {
public:
    // Both references must outlive the recorder: the module answers the reads and the vector
    // collects them.
    TRecordingSource(TDMWOT &AModule, std::vector<std::pair<int, int>> &ACalls) : FModule(AModule), FCalls(ACalls) {}
    const TWOTStationsList *Stations() const override { return FModule.Stations(); }
    void ReadDistance(int A, int B, int &ADistance) override
    {
        FCalls.emplace_back(A, B);
        FModule.ReadDistance(A, B, ADistance);
    }
    // The shared WOTComputeDistances runs with this object as its source, so the distances it
    // reads from the source pass through ReadDistance above and are noted.
    void ComputeDistances(int A, int B, TWOTDistancesList *AList) override { WOTComputeDistances(*this, A, B, AList); }

private:
    TDMWOT &FModule;
    std::vector<std::pair<int, int>> &FCalls;
};

TBenchList Prepare(const QString &ADatabase)
{
    TBenchList list;
    list.Module = std::make_unique<TDMWOT>();
    list.Module->SetDBNazwaPliku(ADatabase);
    list.Module->PrepareDatabase();
    list.Module->ConnectWithDatabase();
    list.Module->ReadWOTData(BenchDate);
    const TWOTStationsList *stations = list.Module->Stations();
    // The fixed seed gives the same relations for a given database on every run. Stations are
    // drawn with repetition, so a relation may pair a station with itself.
    std::mt19937 random(20261213);
    std::uniform_int_distribution<int> pick(0, stations->Count() - 1);
    TRecordingSource recorder(*list.Module, list.Calls);
    TWOTDistancesList distances;
    // Drawing continues until 10,000 relations have computed. Relations that throw are not
    // counted, so there may be more draws than relations.
    while (static_cast<int>(list.Relations.size()) < Relations) {
        const int a = stations->Items(pick(random))->Id();
        const int b = stations->Items(pick(random))->Id();
        try {
            recorder.ComputeDistances(a, b, &distances);
            list.Relations.emplace_back(a, b);
        } catch (const Exception &) {
            // A relation the list cannot answer is left out of both loops.
        }
    }
    return list;
}

void MinimalDistance(benchmark::State &AState, TBenchList *AList)
{
    TWOTDistancesList distances;
    for (auto _ : AState) {
        for (auto [a, b] : AList->Relations) {
            // The module is called directly rather than through the recorder, so the timed loop
            // adds nothing to Calls.
            AList->Module->ComputeDistances(a, b, &distances);
            // Reading the best entry's distance keeps the computation from being optimized away.
            benchmark::DoNotOptimize(distances.Items(distances.IndexOfBest())->Odleglosc());
        }
    }
    // The per-iteration count is multiplied by the iteration count and divided by the time. With
    // 10,000 relations at 250 ms per iteration, the counter shows 40,000 relations per second.
    AState.counters["relations_per_s"] =
        benchmark::Counter(static_cast<double>(AList->Relations.size()), benchmark::Counter::kIsIterationInvariantRate);
    AState.counters["calls"] = static_cast<double>(AList->Calls.size());
}

void ProcedureFloor(benchmark::State &AState, TBenchList *AList)
{
    for (auto _ : AState) {
        int km = 0;
        // Only the recorded distance reads are replayed, which is the database work without the
        // search. The same relations-per-second measure is reported, so the two cases can be
        // compared directly.
        for (auto [a, b] : AList->Calls) {
            AList->Module->ReadDistance(a, b, km);
            benchmark::DoNotOptimize(km);
        }
    }
    AState.counters["relations_per_s"] =
        benchmark::Counter(static_cast<double>(AList->Relations.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// A route of station 1, 18 junctions in between (as far as the list has them) and station 2.
void BuildRoute(benchmark::State &AState, TBenchList *AList)
{
    const TWOTStationsList *stations = AList->Module->Stations();
    std::vector<TWOTStationData *> junctions;
    // The first 20 junctions are taken, or fewer if the list has fewer. The first becomes the
    // start, the last the end, and the rest go in between.
    for (TWOTStationData *s : *stations)
        if (s->Wezlowa() && junctions.size() < 20)
            junctions.push_back(s);
    for (auto _ : AState) {
        // The route is built anew each iteration, so its construction and destruction are timed
        // along with the insertions.
        TWOTSelectedStationsList route(AList->Module.get());
        const auto add = [&](TWOTStationData *AStation, TWOTSelectedStationGroup AGroup, int AIndex, bool AClear) {
            auto entry = std::make_unique<TWOTSelectedStationData>();
            entry->SetStationGroup(AGroup);
            entry->SetStationKind(AGroup == sgPosrednia ? skWezlowa : skPoczatkowa);
            entry->SetStation(AStation);
            route.Insert(AIndex, std::move(entry), AClear);
        };
        // With 20 junctions, element 0 is the start, element 19 the end, and elements 1–18 the 18
        // stations in between.
        add(junctions.front(), sgPoczatkowa, 0, true);
        add(junctions.back(), sgKoncowa, 0, true);
        for (size_t i = 1; i + 1 < junctions.size(); ++i)
            add(junctions[i], sgPosrednia, -1, false);
        benchmark::DoNotOptimize(route.Count());
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Both lists are prepared before registration. The benchmarks get pointers to these locals,
    // which stay alive through RunSpecifiedBenchmarks.
    TBenchList sample = Prepare(SampleDatabase());
    TBenchList synthetic = Prepare(SyntheticDatabase());
    benchmark::RegisterBenchmark("MinimalDistance/sample", MinimalDistance, &sample)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ProcedureFloor/sample", ProcedureFloor, &sample)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("MinimalDistance/synthetic20k", MinimalDistance, &synthetic)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ProcedureFloor/synthetic20k", ProcedureFloor, &synthetic)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Route20/sample", BuildRoute, &sample)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
