// One keystroke in the station grid's filter edit on the synthetic list of 20,000 stations,
// from the key event to the repainted grid (filter, rebuild, search, repaint), next to the
// grid's own rebuild and repaint of all rows measured in the same run. Offscreen; medians
// are reported (--benchmark_repetitions is set).
#include "BenchDatabases.h"
#include "uDMWOT.h"
#include "uFrStacjeGrid.h"

#include <QApplication>
#include <QLocale>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The grid frame exposed for the rebuild figure.
class TBenchFrame : public TFrStacjeGrid {
public:
    void RebuildAndRepaint()
    {
        {
            TMvLockGuard lock(FLockWindowUpdate);
            RefreshData();
        }
        QCoreApplication::processEvents();
    }
};

struct TBenchData {
    std::unique_ptr<TDMWOT> Module;
    std::unique_ptr<TBenchFrame> Frame;
    QChar Letter;
};

TBenchData &Data()
{
    // Never destroyed: a static's destructor would run after main's application object is gone,
    // and a widget cannot be deleted then.
    static TBenchData &data = *new TBenchData([] {
        TBenchData d;
        d.Module = std::make_unique<TDMWOT>();
        // DYS_BENCH_STATIONS=200000 runs the same figures on a bigger synthetic list.
        const int stations = qEnvironmentVariableIntValue("DYS_BENCH_STATIONS");
        d.Module->SetDBNazwaPliku(SyntheticDatabase(stations > 0 ? stations : 20000));
        d.Module->PrepareDatabase();
        d.Module->ConnectWithDatabase();
        d.Module->ReadWOTData(QDate(2027, 1, 15)); // inside the synthetic list's edition
        d.Frame = std::make_unique<TBenchFrame>();
        d.Frame->resize(800, 600);
        d.Frame->SetStationsList(d.Module->Stations());
        d.Frame->show();
        (void)QTest::qWaitForWindowExposed(d.Frame.get());
        // A letter most names hold: the keystroke keeps nearly every row (the slow case).
        d.Letter = d.Module->Stations()->Items(d.Module->Stations()->Count() / 2)->Nazwa().at(0).toUpper();
        return d;
    }());
    return data;
}

// Types the first letter into an empty filter (timed), then takes it away again (not timed).
void BM_FilterKeystroke(benchmark::State &AState)
{
    TBenchData &d = Data();
    TFrStacjeGrid *frame = d.Frame.get();
    frame->EFilter->setFocus();
    const QString letter(d.Letter);
    int rows = 0;
    for (auto _ : AState) {
        QTest::sendKeyEvent(QTest::Click, frame->EFilter, Qt::Key_unknown, letter, Qt::NoModifier);
        QCoreApplication::processEvents();
        AState.PauseTiming();
        rows = frame->SG->model()->rowCount();
        frame->EFilter->clear();
        QCoreApplication::processEvents();
        AState.ResumeTiming();
    }
    AState.counters["rows"] = rows;
    AState.counters["stations"] = d.Module->Stations()->Count();
}
BENCHMARK(BM_FilterKeystroke)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Backspace from one letter back to the whole list (timed): every station gets a row again.
void BM_FilterBackspace(benchmark::State &AState)
{
    TBenchData &d = Data();
    TFrStacjeGrid *frame = d.Frame.get();
    frame->EFilter->setFocus();
    for (auto _ : AState) {
        AState.PauseTiming();
        frame->EFilter->setText(QString(d.Letter));
        QCoreApplication::processEvents();
        AState.ResumeTiming();
        QTest::keyClick(frame->EFilter, Qt::Key_Backspace);
        QCoreApplication::processEvents();
    }
    AState.counters["rows"] = frame->SG->model()->rowCount();
}
BENCHMARK(BM_FilterBackspace)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// The grid's own part: rebuilding every row of the unfiltered list and repainting.
void BM_GridRebuildAndRepaint(benchmark::State &AState)
{
    TBenchData &d = Data();
    d.Frame->ClearFilters();
    for (auto _ : AState)
        d.Frame->RebuildAndRepaint();
    AState.counters["rows"] = d.Frame->SG->model()->rowCount();
}
BENCHMARK(BM_GridRebuildAndRepaint)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
