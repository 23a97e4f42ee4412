// How long a list frame takes to rebuild its rows from a filtered list, and to paint one
// screenful, offscreen. The frame fills seven columns per row the way the station grid
// does (formatted numbers, names, texts). Report medians: --benchmark_repetitions is set.
#include "uFrFilterGrid.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QLocale>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

class TBenchRecord : public TFilterData {
public:
    int Number = 0;
    QString Name;
    QString Functions;
    QString Hours;
    bool Junction = false;
    quint16 SelectType(int, int) const override { return Functions.isEmpty() ? 1 : 0; }
};

class TBenchList : public TFilterList {
protected:
    TPersistent *NewItem() const override { return new TBenchRecord; }
};

std::unique_ptr<TBenchList> MakeList(int ACount)
{
    auto list = std::make_unique<TBenchList>();
    for (int i = 0; i < ACount; ++i) {
        auto *record = new TBenchRecord;
        record->Number = 10000 + i * 37 % 900000;
        record->Name = QStringLiteral("STACJA TOWAROWA NR %1").arg(i);
        record->Functions = i % 11 == 0 ? QString() : QStringLiteral("ZP, ZW, K");
        record->Hours = QStringLiteral("pn-pt 7:00-15:00");
        record->Junction = i % 7 == 0;
        list->Add(record);
    }
    return list;
}

class TBenchFrame : public TFrFilterGrid {
public:
    TBenchFrame()
    {
        InitGrid();
        resize(800, 600);
    }
    void InitGrid() override
    {
        TFrFilterGrid::InitGrid();
        SG->SetColCount(7);
        const int widths[] = {40, 55, 215, 80, 200, 30, 50};
        const char *const headers[] = {"Lp.", "Numer", "Nazwa", "Czynności", "Czynna", "Typ", "Węzeł"};
        for (int c = 0; c < 7; ++c) {
            SG->SetColWidths(c, widths[c]);
            SG->SetCells(c, 0, QString::fromUtf8(headers[c]));
        }
    }
    void Rebuild()
    {
        TMvLockGuard lock(FLockWindowUpdate);
        RefreshData();
    }
    void Paint(QImage &AImage)
    {
        QPainter painter(&AImage);
        render(&painter);
    }

protected:
    void PrepareRowColors() override
    {
        TFrFilterGrid::PrepareRowColors();
        const QColor grey = ShiftColor(ColorSelectedFont(), 40);
        Colors()->Add(new TRowColor(ColorNormalBack(), ColorSelectedBack(), ColorHighBack(), grey, grey, grey, 3));
    }
    void FillRow(int ARow, int AIndex) override
    {
        const auto *record = static_cast<TBenchRecord *>(FDataList->Items(AIndex));
        SG->SetCells(0, ARow, FLocale.toString(ARow - SG->FixedRows() + 1));
        SG->SetCells(1, ARow, QStringLiteral("%1").arg(record->Number, 6, 10, QLatin1Char('0')));
        SG->SetCells(2, ARow, record->Name);
        SG->SetCells(3, ARow, record->Functions);
        SG->SetCells(4, ARow, record->Hours);
        SG->SetCells(5, ARow, QStringLiteral("N"));
        SG->SetCells(6, ARow, record->Junction ? QStringLiteral("Tak") : QString());
        SG->SetObjects(0, ARow, const_cast<TBenchRecord *>(record));
    }

private:
    QLocale FLocale{QLocale::Polish, QLocale::Poland};
};

// The filter every third record out, so the rebuild walks the filter too.
void FilterEveryThird(TBenchList &AList)
{
    for (int i = 0; i < AList.Count(); ++i)
        AList.Items(i)->SetFiltered(i % 3 != 2);
}

// range(0): records; range(1): 1 filters every third record out, 0 shows them all.
void BM_RebuildAndRepaint(benchmark::State &AState)
{
    auto list = MakeList(static_cast<int>(AState.range(0)));
    if (AState.range(1) != 0)
        FilterEveryThird(*list);
    TBenchFrame frame;
    frame.AttachDataList(list.get());
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState) {
        frame.Rebuild();
        frame.Paint(image);
    }
    AState.counters["rows"] = frame.SG->DataRowCount();
    frame.AttachDataList(nullptr);
}
BENCHMARK(BM_RebuildAndRepaint)->Args({1000, 0})->Args({1000, 1})->Args({20000, 0})->Args({20000, 1})->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

void BM_Rebuild(benchmark::State &AState)
{
    auto list = MakeList(static_cast<int>(AState.range(0)));
    FilterEveryThird(*list);
    TBenchFrame frame;
    frame.AttachDataList(list.get());
    for (auto _ : AState)
        frame.Rebuild();
    frame.AttachDataList(nullptr);
}
BENCHMARK(BM_Rebuild)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// Rebuild and hide the invisible rows (the rebuild runs twice there, as the frame does).
void BM_RefreshVisible(benchmark::State &AState)
{
    auto list = MakeList(static_cast<int>(AState.range(0)));
    for (int i = 0; i < list->Count(); i += 5)
        list->Items(i)->Visible = false;
    TBenchFrame frame;
    frame.AttachDataList(list.get());
    for (auto _ : AState) {
        TMvLockGuard lock(frame.LockWindowUpdate());
        frame.RefreshVisible();
    }
    frame.AttachDataList(nullptr);
}
BENCHMARK(BM_RefreshVisible)->Arg(20000)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

// One screenful painted, as after every move of the current cell.
void BM_RepaintScreenful(benchmark::State &AState)
{
    auto list = MakeList(20000);
    TBenchFrame frame;
    frame.AttachDataList(list.get());
    frame.SG->SetRow(500);
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState)
        frame.Paint(image);
    frame.AttachDataList(nullptr);
}
BENCHMARK(BM_RepaintScreenful)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace
