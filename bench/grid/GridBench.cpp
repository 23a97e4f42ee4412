// How long a list frame takes to rebuild its rows from a filtered list, and to paint one
// screenful, offscreen. The frame gives seven columns per row the way the station grid
// does (formatted numbers, names, texts); a rebuild only indexes the rows that pass the
// filter, the texts are made for the rows painted. Report medians: repetitions are set.
#include "SelectListModel.h"
#include "uFrSelectGrid.h"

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

// The station grid's columns: 0 ordinal, 1 number, 2 name, 3 functions, 4 hours, 5 kind,
// 6 junction.
class BenchModel : public SelectListModel {
    Q_OBJECT
public:
    using SelectListModel::SelectListModel;


protected:
    QVariant ItemData(const TPersistent *AItem, int AColumn, int ARole) const override
    {
        const auto *record = static_cast<const TBenchRecord *>(AItem);
        if (ARole == GridTableModel::ClosedRole)
            return record->Functions.isEmpty();
        if (ARole != Qt::DisplayRole)
            return {};
        switch (AColumn) {
        case 1:
            return QStringLiteral("%1").arg(record->Number, 6, 10, QLatin1Char('0'));
        case 2:
            return record->Name;
        case 3:
            return record->Functions;
        case 4:
            return record->Hours;
        case 5:
            return QStringLiteral("N");
        case 6:
            return record->Junction ? QStringLiteral("Tak") : QString();
        default:
            return QString();
        }
    }
};

class TBenchFrame : public TFrSelectGrid {
public:
    TBenchFrame()
    {
        FRecords = new BenchModel(this);
        FRecords->SetOrdinalColumn(0);
        SetModel(FRecords);
        SetColumns({{QStringLiteral("Lp."), {}, QLocale(QLocale::Polish, QLocale::Poland).toString(999999)},
                    {QStringLiteral("Numer"), {}, QStringLiteral("000000")},
                    {QStringLiteral("Nazwa"), {}, {}, true},
                    {QStringLiteral("Czynności"), {}, QStringLiteral("ZP, ZW, K")},
                    {QStringLiteral("Czynna"), {}, QStringLiteral("pn-pt 7:00-15:00")},
                    {QStringLiteral("Typ"), {}, QStringLiteral("LHS"), false, Qt::AlignHCenter},
                    {QStringLiteral("Węzeł"), {}, QStringLiteral("Tak"), false, Qt::AlignHCenter}});
        resize(800, 600);
    }
    void AttachDataList(TBenchList *AList)
    {
        RebuildRows([&] { FRecords->AttachDataList(AList); });
    }
    void Rebuild()
    {
        TMvLockGuard lock(FLockWindowUpdate);
        RebuildRows([this] { FRecords->RefreshRows(); });
    }
    void Paint(QImage &AImage)
    {
        QPainter painter(&AImage);
        render(&painter);
    }

private:
    BenchModel *FRecords = nullptr;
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
    AState.counters["rows"] = frame.RowCount();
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

// One screenful painted, as after every move of the current cell.
void BM_RepaintScreenful(benchmark::State &AState)
{
    auto list = MakeList(20000);
    TBenchFrame frame;
    frame.AttachDataList(list.get());
    frame.SG->setCurrentRow(500);
    QImage image(frame.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : AState)
        frame.Paint(image);
    frame.AttachDataList(nullptr);
}
BENCHMARK(BM_RepaintScreenful)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

} // namespace

#include "GridBench.moc"
