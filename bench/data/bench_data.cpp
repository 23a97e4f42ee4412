// Reading the list for a date: the whole ReadWOTData against a bare loop that only fetches
// the same rows from the engine (the floor), on the sample and on a synthetic 20,000-station
// list; the memory the loaded list takes; and the rows of one view of the synthetic list
// (WOTStationRows): a letter typed into an empty filter, the empty filter, both in name order.

#include "BenchDatabases.h"
#include "WOTStationView.h"
#include "uDMWOT.h"

#include <QCoreApplication>
#include <QLocale>
#include <benchmark/benchmark.h>

namespace {

const QDate BenchDate(2026, 12, 20);

std::unique_ptr<TDMWOT> OpenModule(const QString &ADatabase)
{
    auto module = std::make_unique<TDMWOT>();
    module->SetDBNazwaPliku(ADatabase);
    module->PrepareDatabase();
    module->ConnectWithDatabase();
    return module;
}

// The rows ReadWOTData asks for, fetched and thrown away.
void FetchOnly(TDMWOT &AModule)
{
    TDbQuery stations(AModule.adcSesja,
                      "select st.*, od.od_id from T_STACJE st left outer join t_odleglosci od on "
                      "od.od_st_st_id1 = st.st_st_id and od.od_st_st_id1 = od.od_st_st_id2 and "
                      ":data between od.od_data_od and od.od_data_do "
                      "where :data between st.st_data_od and st.st_data_do and st.st_aktywna > 0");
    TDbQuery functions(AModule.adcSesja,
                       "select * from T_STACJE_CZYNNOSCI sc where :data between sc.sc_data_od and sc.sc_data_do");
    TDbQuery junctions(AModule.adcSesja,
                       "select * from T_STACJE_WEZLOWE sw where :data between sw.sw_data_od and sw.sw_data_do");
    for (TDbQuery *query : {&stations, &functions, &junctions}) {
        query->SetParam("data", BenchDate);
        query->Open();
        benchmark::DoNotOptimize(query->RecordCount());
        query->Close();
    }
}

void ReadList(benchmark::State &AState, const QString &ADatabase)
{
    auto module = OpenModule(ADatabase);
    int day = 0;
    for (auto _ : AState) {
        // Alternate two dates a day apart so that every iteration really re-reads.
        module->ReadWOTData(BenchDate.addDays(day++ % 2));
        benchmark::DoNotOptimize(module->Stations()->Count());
    }
    AState.counters["stations"] = module->Stations()->Count();
}

void FetchFloor(benchmark::State &AState, const QString &ADatabase)
{
    auto module = OpenModule(ADatabase);
    for (auto _ : AState)
        FetchOnly(*module);
}

void LoadedListMemory(benchmark::State &AState, const QString &ADatabase)
{
    for (auto _ : AState) {
        const long before = ResidentKiB();
        auto module = OpenModule(ADatabase);
        module->ReadWOTData(BenchDate);
        AState.counters["list_KiB"] = static_cast<double>(ResidentKiB() - before);
        AState.counters["stations"] = module->Stations()->Count();
    }
}

// The rows of a view of the synthetic list, its caches built (as after the first keystroke).
void ViewRows(benchmark::State &AState, const QString &ADatabase, bool ALetter)
{
    auto module = OpenModule(ADatabase);
    module->ReadWOTData(QDate(2027, 1, 15)); // inside the synthetic list's edition
    const TWOTStationsList &list = *module->Stations();
    TWOTStationFilter filter;
    // A letter most names hold: the filter keeps nearly every row (the slow case).
    if (ALetter)
        filter.SetName(QString(list.Items(list.Count() / 2)->Nazwa().at(0)));
    const TWOTStationOrder order{ssName, true};
    (void)WOTStationRows(list, filter, order);
    size_t rows = 0;
    for (auto _ : AState) {
        const std::vector<int> shown = WOTStationRows(list, filter, order);
        rows = shown.size();
        benchmark::DoNotOptimize(shown.data());
    }
    AState.counters["rows"] = static_cast<double>(rows);
    AState.counters["stations"] = list.Count();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const QString sample = SampleDatabase();
    const QString synthetic = SyntheticDatabase();
    benchmark::RegisterBenchmark("ReadWOTData/sample", ReadList, sample)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FetchFloor/sample", FetchFloor, sample)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ReadWOTData/synthetic20k", ReadList, synthetic)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("FetchFloor/synthetic20k", FetchFloor, synthetic)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Memory/synthetic20k", LoadedListMemory, synthetic)->Iterations(1)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("ViewRows/Keystroke/synthetic20k", ViewRows, synthetic, true)
        ->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("ViewRows/EmptyFilter/synthetic20k", ViewRows, synthetic, false)
        ->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
