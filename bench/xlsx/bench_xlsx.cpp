// A whole station list as an Excel workbook (the stations page's or `stations --format xlsx`'s
// table): the sample list and the synthetic 20,000-station list, saved through the safe-write
// path, against the same table as CSV text (the floor of putting the rows into a file).

#include "BenchDatabases.h"
#include "DysCsv.h"
#include "DysSafeFile.h"
#include "export/XlsxReport.h"
#include "uDMWOT.h"
#include "uWOTData.h"

#include <QCoreApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QDate BenchDate(2026, 12, 20);

// The list of ADatabase as the stations page's table: row number, station number, name,
// functions, hours, type, junction.
TDysReport StationReport(const QString &ADatabase)
{
    TDMWOT module;
    module.SetDBNazwaPliku(ADatabase);
    module.PrepareDatabase();
    module.ConnectWithDatabase();
    module.ReadWOTData(BenchDate);
    TDysReport report;
    report.Title = QStringLiteral("Stacje WOT");
    report.Facts = {{QStringLiteral("Program"), QStringLiteral("Dystanser")},
                    {QStringLiteral("Na dzień"), BenchDate.toString(QStringLiteral("dd-MM-yyyy"))}};
    report.Header = {QStringLiteral("Lp."), QStringLiteral("Numer"), QStringLiteral("Nazwa"), QStringLiteral("Czynności"),
                     QStringLiteral("Czynna"), QStringLiteral("Typ"), QStringLiteral("Węzeł")};
    report.ColumnKinds = {TDysColumnKind::Integer};
    const QLocale polish(QLocale::Polish, QLocale::Poland);
    int n = 0;
    for (TWOTStationData *s : *module.Stations())
        report.Rows << QStringList{polish.toString(++n), s->NumerAsString(), s->Nazwa(), s->CzynnosciAsString(),
                                   s->ZakresCzasu(), s->TypAsString(), s->Wezlowa() ? QStringLiteral("Tak") : QString()};
    return report;
}

void SaveXlsx(benchmark::State &AState, const TDysReport *AReport)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stacje.xlsx"));
    for (auto _ : AState)
        SaveXlsxReport(*AReport, file);
    AState.counters["rows"] = double(AReport->Rows.size());
}

void SaveCsv(benchmark::State &AState, const TDysReport *AReport)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("stacje.csv"));
    for (auto _ : AState) {
        QString text = DysCsv::Line(AReport->Header) + QStringLiteral("\r\n");
        for (const QStringList &row : AReport->Rows)
            text += DysCsv::Line(row) + QStringLiteral("\r\n");
        DysSafeFile::Write(file, text.toUtf8());
    }
    AState.counters["rows"] = double(AReport->Rows.size());
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const TDysReport sample = StationReport(SampleDatabase());
    const TDysReport synthetic = StationReport(SyntheticDatabase());
    benchmark::RegisterBenchmark("SaveXlsx/sample", SaveXlsx, &sample)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveCsv/sample", SaveCsv, &sample)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveXlsx/synthetic20k", SaveXlsx, &synthetic)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("SaveCsv/synthetic20k", SaveCsv, &synthetic)->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
