// The distance pages as the user drives them, offscreen, medians of 7 repetitions:
// - the last digit of station 2 typed on the minimal-distance page, from the key event to
//   the result panel and the results grid filled and repainted (sample list and 20,000
//   synthetic stations);
// - one junction added (Ins, answered in place of the selection window) to a 20-station
//   route on the real-distance page, until the route grid is repainted.
#include "BenchDatabases.h"
#include "StationNumberEdit.h"
#include "uDMWOT.h"
#include "uFrDrogaPrzewozuGrid.h"
#include "uFrOdlegloscMinimalna.h"
#include "uFrOdlegloscRzeczywista.h"
#include "uFrStacja.h"
#include "uFrWynikiGrid.h"
#include "uStationPick.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

const QDate BenchDate(2026, 12, 20);

// The list for BenchDate is read here, so every page built on this module sees that day's
// stations.
std::unique_ptr<TDMWOT> Open(const QString &ADatabase)
{
    auto module = std::make_unique<TDMWOT>();
    module->SetDBNazwaPliku(ADatabase);
    module->PrepareDatabase();
    module->ConnectWithDatabase();
    module->ReadWOTData(BenchDate);
    return module;
}

TDistanceContext Context(TDMWOT *AModule)
{
    TDistanceContext c;
    c.Source = AModule;
    // The pages' current date is pinned to the list's day, so results do not depend on when the
    // benchmark runs.
    c.CurrentDate = [] { return BenchDate; };
    return c;
}

// The relation with the most candidates among the first non-junction stations (the slow
// case of one keystroke), or the acceptance relation of the sample when it is there.
std::pair<int, int> Relation(TDMWOT &AModule)
{
    const TWOTStationsList *stations = AModule.Stations();
    const TWOTStationData *a = stations->FindByNumber(50012);
    const TWOTStationData *b = stations->FindByNumber(40304);
    // The sample's relation, 50012 to 40304, is used when both stations exist; otherwise the
    // search below picks one.
    if (a && b)
        return {a->Numer(), b->Numer()};
    std::vector<const TWOTStationData *> plain;
    for (const TWOTStationData *s : *stations)
        if (!s->Wezlowa() && s->Typ() == stNormal && s->StacjeWezlowe()->Count() >= 2 && plain.size() < 40)
            plain.push_back(s);
    std::pair<int, int> best{plain.front()->Numer(), plain.back()->Numer()};
    int most = -1;
    TWOTDistancesList list;
    // Neighbouring stations are paired (0–1, 2–3, …), so 40 candidates give 20 relations. A
    // relation that throws Exception is skipped, and the pair with the longest distances list
    // wins. If no pair computes, the first and last candidates stay.
    for (size_t i = 0; i + 1 < plain.size(); i += 2) {
        try {
            AModule.ComputeDistances(plain[i]->Id(), plain[i + 1]->Id(), &list);
        } catch (const Exception &) {
            continue;
        }
        if (list.Count() > most) {
            most = list.Count();
            best = {plain[i]->Numer(), plain[i + 1]->Numer()};
        }
    }
    return best;
}

// Fixture for one minimal-distance case, kept alive across repetitions. Page is declared after
// Module, so it is destroyed first and never outlives the list it shows.
struct TMinBench {
    std::unique_ptr<TDMWOT> Module;
    std::unique_ptr<TFrOdlegloscMinimalna> Page;
    QString Station2;
};

TMinBench *MakeMin(const QString &ADatabase)
{
    auto *b = new TMinBench;
    b->Module = Open(ADatabase);
    b->Page = std::make_unique<TFrOdlegloscMinimalna>(Context(b->Module.get()));
    b->Page->resize(1100, 750);
    b->Page->SetStationsList(b->Module->Stations());
    b->Page->show();
    // The page is made the active window and waited for, so the key events sent later reach its
    // focused editor.
    QApplication::setActiveWindow(b->Page.get());
    (void)QTest::qWaitForWindowActive(b->Page.get());
    const auto [n1, n2] = Relation(*b->Module);
    // Station 1 is set directly. Station 2 is kept only as text, so it can be typed key by key.
    b->Page->FrStacja1->SetStationNumber(n1);
    b->Station2 = WOTNumberText(n2);
    return b;
}

// Only the last keystroke is timed. The first five characters are typed before the loop. Each
// iteration then types the last character and lets events run. The check and the Backspace that
// returns the editor to five characters run with timing paused.
void MinLastDigit(benchmark::State &AState, TMinBench **ABench)
{
    TMinBench &b = **ABench;
    StationNumberEdit *edit = b.Page->FrStacja2->NENumer;
    QApplication::setActiveWindow(b.Page.get());
    (void)QTest::qWaitForWindowActive(b.Page.get());
    b.Page->FrStacja2->SetFocus();
    QTest::keyClicks(edit, b.Station2.left(5));
    QCoreApplication::processEvents();
    const QChar last = b.Station2.back();
    bool computed = true;
    for (auto _ : AState) {
        QTest::keyClick(edit, last.toLatin1());
        QCoreApplication::processEvents();
        AState.PauseTiming();
        // A keystroke counts as computed when station 2 resolved to an identifier and the page
        // holds at least one distance. A single failure marks the whole run as failed.
        computed = computed && b.Page->FrStacja2->StationId() != 0 && b.Page->Distances()->Count() > 0;
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    if (!computed)
        AState.SkipWithError("the relation was not computed");
    AState.counters["candidates"] = b.Page->FrWyniki->SG->model()->rowCount();
    AState.counters["stations"] = b.Module->Stations()->Count();
}

// Same ownership order as TMinBench: the page goes before the module it was built on.
struct TRouteBench {
    std::unique_ptr<TDMWOT> Module;
    std::unique_ptr<TFrOdlegloscRzeczywista> Page;
    int Extra = 0; // the junction added and taken away again
};

TRouteBench *MakeRoute(const QString &ADatabase)
{
    auto *b = new TRouteBench;
    b->Module = Open(ADatabase);
    b->Page = std::make_unique<TFrOdlegloscRzeczywista>(Context(b->Module.get()));
    b->Page->resize(1100, 750);
    b->Page->SetStationsList(b->Module->Stations());
    b->Page->show();
    QApplication::setActiveWindow(b->Page.get());
    (void)QTest::qWaitForWindowActive(b->Page.get());
    std::vector<int> junctions;
    // The first 21 junction stations of the list are taken: 20 make the route and the 21st is the
    // one inserted by Ins. Indexes up to 20 are read unchecked, so the list must hold at least 21
    // junctions.
    for (const TWOTStationData *s : *b->Module->Stations())
        if (s->Wezlowa() && junctions.size() < 21)
            junctions.push_back(s->Id());
    b->Page->FrStacja1->SetStationId(junctions[0]);
    TFrDrogaPrzewozuGrid *grid = b->Page->FrDrogaPrzewozu;
    grid->StationAdd(junctions[0], sgPoczatkowa, skPoczatkowa, true);
    b->Page->FrStacja2->SetStationId(junctions[1]);
    grid->StationAdd(junctions[1], sgKoncowa, skPoczatkowa, true);
    // Before each of the 18 junctions 2–19 is added, the end entry becomes the current row. This
    // is the same row the timed Ins later starts from.
    for (size_t i = 2; i < 20; ++i) {
        grid->SG->setCurrentRow(grid->StationsSelected()->IndexOf(sgKoncowa));
        grid->StationAdd(junctions[i], sgPosrednia, skWezlowa, false);
    }
    b->Extra = junctions[20];
    return b;
}

void RouteAddJunction(benchmark::State &AState, TRouteBench **ABench)
{
    TRouteBench &b = **ABench;
    TFrDrogaPrzewozuGrid *grid = b.Page->FrDrogaPrzewozu;
    TWOTSelectedStationsList *route = grid->StationsSelected();
    // Every pick request is answered with the extra junction, so Ins adds it without opening a
    // selection window. The hook is cleared after the loop.
    SetStationPickHook([&b](const TStationPickRequest &) { return b.Extra; });
    QApplication::setActiveWindow(b.Page.get());
    (void)QTest::qWaitForWindowActive(b.Page.get());
    grid->SG->setFocus();
    QCoreApplication::processEvents();
    bool added = true;
    for (auto _ : AState) {
        AState.PauseTiming();
        // Outside timing, the end entry is made current again, so every Ins starts from the same
        // row.
        grid->SG->setCurrentRow(route->IndexOf(sgKoncowa));
        QCoreApplication::processEvents();
        AState.ResumeTiming();
        QTest::keyClick(grid->SG, Qt::Key_Insert);
        QCoreApplication::processEvents();
        AState.PauseTiming();
        // Outside timing, the added junction is found by identifier, deleted and the route
        // recomputed, so each iteration starts from the same 20 entries. The entries counter
        // records the count while the junction is still inserted.
        const int index = route->IndexOf(b.Extra);
        added = added && index >= 0;
        AState.counters["entries"] = route->Count();
        if (index >= 0) {
            route->Delete(index);
            route->StationsMakeComputes();
        }
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    SetStationPickHook({});
    if (!added)
        AState.SkipWithError("the junction was not added");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    // Made on first run of each case (the synthetic list takes a while to build).
    static TMinBench *sample = nullptr;
    static TMinBench *synthetic = nullptr;
    static TRouteBench *route = nullptr;
    // All three fixtures are built before registration, which may generate the synthetic database
    // here. They are never deleted, so pages and modules live until the process ends.
    sample = MakeMin(SampleDatabase());
    synthetic = MakeMin(SyntheticDatabase());
    route = MakeRoute(SampleDatabase());
    // Each case gets the address of its static pointer, which the benchmark function dereferences
    // twice.
    benchmark::RegisterBenchmark("MinLastDigit/sample", MinLastDigit, &sample)
        ->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("MinLastDigit/synthetic20k", MinLastDigit, &synthetic)
        ->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::RegisterBenchmark("RouteAddJunction/sample20", RouteAddJunction, &route)
        ->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
