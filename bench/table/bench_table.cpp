// The distance table of 200 stations (19,900 relations in a triangle, 39,800 in a matrix) on
// the synthetic 20,000-station list and on the sample: the whole computation as the window
// and the tool's "table" run it, over one connection.

#include "BenchDatabases.h"
#include "compute/DistanceTable.h"
#include "uDMWOT.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <random>

namespace {

const QDate BenchDate(2026, 12, 20);
constexpr int Stations = 200;

struct TBenchTable {
    std::unique_ptr<TDMWOT> Module;
    QList<int> Ids;
};

// Draws ids with a fixed seed, so each run times the same stations of a given list; a drawn id
// already held is skipped, so the loop ends with min(Stations, Count()) distinct ids.
TBenchTable Prepare(const QString &ADatabase)
{
    TBenchTable bench;
    bench.Module = std::make_unique<TDMWOT>();
    bench.Module->SetDBNazwaPliku(ADatabase);
    bench.Module->PrepareDatabase();
    bench.Module->ConnectWithDatabase();
    bench.Module->ReadWOTData(BenchDate);
    const TWOTStationsList *stations = bench.Module->Stations();
    std::mt19937 random(20261214);
    std::uniform_int_distribution<int> pick(0, stations->Count() - 1);
    while (bench.Ids.size() < std::min(Stations, stations->Count())) {
        const int id = stations->Items(pick(random))->Id();
        if (!bench.Ids.contains(id))
            bench.Ids << id;
    }
    return bench;
}

void Table(benchmark::State &AState, TBenchTable *ABench, DistanceTableShape AShape)
{
    int calls = 0;
    for (auto _ : AState) {
        // A new table is built in every iteration, so each one times the whole computation.
        DistanceTable table(*ABench->Module);
        table.Compute(ABench->Ids, AShape);
        // Only the last iteration's number of database calls is kept for the counter.
        calls = table.SourceCalls();
        // Reading one cell through DoNotOptimize keeps the computed table from being discarded.
        benchmark::DoNotOptimize(table.Cell(1, 0).Distance);
    }
    // Counted from the ids actually drawn, which is fewer than Stations when the list is shorter.
    AState.counters["relations"] = DistanceTable::PairCount(AShape, static_cast<int>(ABench->Ids.size()));
    AState.counters["database_calls"] = calls;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Both lists are read before registration, and the pointers to these locals stay valid because
    // every benchmark runs before main returns.
    TBenchTable sample = Prepare(SampleDatabase());
    TBenchTable synthetic = Prepare(SyntheticDatabase());
    // Two lists times two shapes register four benchmarks, each run as one iteration repeated
    // three times.
    for (auto [name, bench] : {std::pair{"sample", &sample}, std::pair{"synthetic20k", &synthetic}}) {
        benchmark::RegisterBenchmark((std::string("Table200/triangle/") + name).c_str(), Table, bench,
                                     DistanceTableShape::Triangle)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
        benchmark::RegisterBenchmark((std::string("Table200/matrix/") + name).c_str(), Table, bench,
                                     DistanceTableShape::Matrix)
            ->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
