// The edition comparison ("Porównaj wydania", the tool's diff): reading a list whole (its
// stations and every junction-to-junction distance) and comparing two lists in memory, with
// 1,000 relations computed on both; on the sample's two editions and on a synthetic
// 20,000-station list (one edition, compared with itself as if it were two: the walk is the
// same, the rows none).

#include "BenchDatabases.h"
#include "compute/EditionDiff.h"
#include "uDMWOT.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

// One database and its two snapshots, read once and shared by all three cases. Relations holds
// 1,000 station-number pairs for the comparison that also computes relations.
struct TBenchLists {
    std::unique_ptr<TDMWOT> Module;
    std::shared_ptr<EditionSnapshot> Old;
    std::shared_ptr<EditionSnapshot> New;
    QList<EditionRelation> Relations;
};

TBenchLists Prepare(const QString &ADatabase, const QDate &ADay1, const QDate &ADay2)
{
    TBenchLists lists;
    lists.Module = std::make_unique<TDMWOT>();
    lists.Module->SetDBNazwaPliku(ADatabase);
    lists.Module->PrepareDatabase();
    lists.Module->ConnectWithDatabase();
    lists.Old = EditionSnapshot::Read(*lists.Module, ADay1);
    lists.New = EditionSnapshot::Read(*lists.Module, ADay2);
    // When both days read the same edition, as on the one-edition synthetic list, New is rebuilt
    // around ADay2 over its own stations and distances. The pair is then compared as two editions.
    if (lists.Old->EditionBegin() == lists.New->EditionBegin())
        lists.New = std::make_shared<EditionSnapshot>(ADay2, ADay2, lists.New->SharedStations(),
                                                      lists.New->Distances());
    const TWOTStationsList *stations = lists.New->Stations();
    // The fixed seed keeps the relations the same on every run. Taking the value modulo Count
    // keeps each index in range, and stations are given by number text, the form EditionRelation
    // holds.
    std::mt19937 random(20261213);
    for (int i = 0; i < 1000; ++i) {
        const TWOTStationData *a = stations->Items(int(random() % unsigned(stations->Count())));
        const TWOTStationData *b = stations->Items(int(random() % unsigned(stations->Count())));
        lists.Relations << EditionRelation{a->NumerAsString(), b->NumerAsString()};
    }
    return lists;
}

void ReadList(benchmark::State &AState, TBenchLists *ALists)
{
    for (auto _ : AState)
        benchmark::DoNotOptimize(EditionSnapshot::Read(*ALists->Module, ALists->New->Date())->Distances().size());
}

void Compare(benchmark::State &AState, TBenchLists *ALists)
{
    for (auto _ : AState)
        benchmark::DoNotOptimize(CompareEditions(*ALists->Old, *ALists->New).Changes.size());
}

void CompareWithRelations(benchmark::State &AState, TBenchLists *ALists)
{
    for (auto _ : AState)
        benchmark::DoNotOptimize(CompareEditions(*ALists->Old, *ALists->New, ALists->Relations).Changes.size());
    // The rate counter turns 1,000 relations per iteration into relations per second of comparison
    // time.
    AState.counters["relations_per_s"] = benchmark::Counter(static_cast<double>(ALists->Relations.size()),
                                                            benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // The sample compares two days a year apart. The synthetic list compares two days within its
    // single edition, which the rebuild in Prepare turns into two editions.
    TBenchLists sample = Prepare(SampleDatabase(), QDate(2025, 12, 14), QDate(2026, 12, 13));
    TBenchLists synthetic = Prepare(SyntheticDatabase(), QDate(2026, 12, 13), QDate(2027, 6, 1));
    for (auto &[name, lists] : {std::pair{"sample", &sample}, std::pair{"synthetic20k", &synthetic}}) {
        benchmark::RegisterBenchmark((std::string("ReadList/") + name).c_str(), ReadList, lists)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("Compare/") + name).c_str(), Compare, lists)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string("CompareWith1000Relations/") + name).c_str(), CompareWithRelations,
                                     lists)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
