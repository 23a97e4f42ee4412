// Many relations at once, on the sample list, medians of 5 repetitions:
// - the batch workflow alone: a file of 10,000 relations read and every line answered
//   (numbers drawn from the sample's stations with a fixed seed, every fifth pair by name,
//   every seventh line with a day of the other edition);
// - the same file in the "Obliczenia seryjne" window: from the file chosen to the last row in
//   the table, and the longest time the window's event loop went without a turn meanwhile
//   (longest_gap_ms: what a user would feel as the window not answering).
#include "BatchWindow.h"
#include "BenchDatabases.h"
#include "batch/RelationFile.h"
#include "compute/RelationBatch.h"
#include "uDMWOT.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <memory>
#include <random>

namespace {

const QDate BenchDate(2026, 12, 12);
constexpr int Relations = 10000;

std::unique_ptr<TDMWOT> Connect()
{
    auto module = std::make_unique<TDMWOT>();
    module->SetDBNazwaPliku(SampleDatabase());
    module->PrepareDatabase();
    module->ConnectWithDatabase();
    return module;
}

const QByteArray &RelationFileBytes()
{
    static const QByteArray bytes = [] {
        std::unique_ptr<TDMWOT> module = Connect();
        module->ReadWOTData(BenchDate);
        const TWOTStationsList &stations = *module->Stations();
        std::mt19937 random(20261212);
        std::uniform_int_distribution<int> pick(0, stations.Count() - 1);
        QByteArray text = "stacja1;stacja2;data\n";
        for (int i = 0; i < Relations; ++i) {
            const TWOTStationData *a = stations.Items(pick(random));
            const TWOTStationData *b = stations.Items(pick(random));
            const bool names = i % 5 == 0;
            text += (names ? a->Nazwa() : a->NumerAsString()).toUtf8() + ';'
                    + (names ? b->Nazwa() : b->NumerAsString()).toUtf8();
            if (i % 7 == 0)
                text += ";13.12.2026";
            text += '\n';
        }
        return text;
    }();
    return bytes;
}

void BM_BatchWorkflow(benchmark::State &AState)
{
    const QByteArray &bytes = RelationFileBytes();
    std::unique_ptr<TDMWOT> module = Connect();
    int computed = 0;
    for (auto _ : AState) {
        const RelationFile file = ReadRelationFile(bytes);
        RelationDayLists lists(*module);
        RelationBatch batch(lists, BenchDate);
        computed = 0;
        for (const RelationLine &line : file.Lines)
            computed += batch.Answer(line).Computed ? 1 : 0;
        benchmark::DoNotOptimize(computed);
    }
    AState.counters["relations"] = Relations;
    AState.counters["with_figure"] = computed;
}
BENCHMARK(BM_BatchWorkflow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BatchWindow(benchmark::State &AState)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("relacje.csv"));
    file.open(QIODevice::WriteOnly);
    file.write(RelationFileBytes());
    file.close();
    BatchWindow window;
    window.SetCalculation([] { return Connect(); }, BenchDate, {});
    window.show();
    qint64 longestGap = 0;
    for (auto _ : AState) {
        QSignalSpy finished(&window, &BatchWindow::computationFinished);
        // A timer due every millisecond: the time between two of its turns is how long the
        // event loop was held.
        QElapsedTimer sinceTurn;
        QTimer turns;
        turns.setInterval(1);
        QObject::connect(&turns, &QTimer::timeout, [&] {
            longestGap = std::max(longestGap, sinceTurn.restart());
        });
        window.ComputeFile(file.fileName());
        sinceTurn.start();
        turns.start();
        while (finished.isEmpty())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        turns.stop();
        if (window.Model()->rowCount() != Relations)
            AState.SkipWithError("not every relation was answered");
    }
    AState.counters["longest_gap_ms"] = static_cast<double>(longestGap);
}
BENCHMARK(BM_BatchWindow)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace
