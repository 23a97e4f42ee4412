// table: the minimal distances between every pair of chosen stations.

#include "CliAnswers.h"
#include "CliContext.h"
#include "CliInput.h"
#include "CliLineReader.h"
#include "DysStopSignals.h"
#include "WOTDbErrors.h"
#include "access/DbAccess.h"
#include "compute/DistanceTable.h"
#include "setup/DysVersion.h"
#include "uDMWOT.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>
#include <unistd.h>

namespace {

// The stations of a file: one a line, or the first field of a CSV line (';'); blank lines
// are passed over. Lines are read with the batch's limits.
QStringList StationsOfFile(const QString &AName)
{
    // For "-" the QFile wraps standard input, otherwise it opens the named file. Either failure
    // raises an MvException naming the source.
    QFile input;
    if (AName == QLatin1String("-")) {
        if (!input.open(stdin, QIODevice::ReadOnly))
            throw MvException(QStringLiteral("Nie można czytać standardowego wejścia."));
    } else {
        input.setFileName(AName);
        if (!input.open(QIODevice::ReadOnly))
            throw MvException(QStringLiteral("Nie można otworzyć pliku: %1").arg(AName));
    }
    TCliLineReader reader(input.handle());
    QStringList stations;
    QByteArray bytes;
    // n counts every line, blank ones too, so the number in the too-long message is the line's
    // real place in the file.
    int n = 0;
    while (reader.ReadLine(bytes)) {
        ++n;
        if (reader.TooLong())
            throw MvException(QStringLiteral("Wiersz %1 pliku %2 jest dłuższy niż %3 bajtów.")
                              .arg(QString::number(n), AName, QString::number(static_cast<int>(TCliLineReader::MaxLine))));
        const QStringList fields = CliBatchFields(bytes, n == 1);
        QString station = fields.value(0).trimmed();
        // A field wrapped in quotes loses them, and each doubled quote inside becomes one. The
        // size check stops a lone quote character from counting as both ends.
        if (station.size() >= 2 && station.startsWith(u'"') && station.endsWith(u'"'))
            station = station.mid(1, station.size() - 2).replace(QLatin1String("\"\""), QLatin1String("\""));
        // Blank lines add nothing, and neither do lines whose first field is empty or only spaces;
        // fields.value(0) is also empty when there are no fields.
        if (station.isEmpty())
            continue;
        stations << station;
        // A file far longer than a table can be is not read to its end.
        DistanceTable::CheckStationCount(static_cast<int>(stations.size()));
    }
    return stations;
}

QString Printable(const TWOTStationData *AStation)
{
    return AStation ? CliPrintable(AStation->Nazwa()) : QString();
}

} // namespace

// The report carries three facts ahead of its rows: the program with its version, the first day of
// the list edition in force, and the day asked for. Both days are written as dd-MM-yyyy. CmdTable
// writes this report unchanged for CSV and XLSX, and takes the text layout from it.
TDysReport CliTableReport(TDMWOT &AData, const DistanceTable &ATable)
{
    const QString dayFormat = QStringLiteral("dd-MM-yyyy");
    return ATable.Report({
        {QStringLiteral("Program"), QStringLiteral("dystanser-cli %1").arg(DysVersion::Number())},
        {QStringLiteral("Wykaz WOT obowiązujący od"), AData.CurrentPeriodBegin().toString(dayFormat)},
        {QStringLiteral("Na dzień"), AData.CurrentDate().toString(dayFormat)},
    });
}

// Stations given as arguments come first, then those read from the file, and this order fixes the
// rows. The exit code is 1 when any pair in the table lacks a distance and 0 otherwise, in every
// output format.
int CmdTable(TCliContext &AContext)
{
    const TCliOptions &options = AContext.Options();
    QStringList named = options.Args;
    if (!options.FromFile.isEmpty())
        named << StationsOfFile(options.FromFile);
    if (named.size() < 2)
        throw TUsageError{QStringLiteral("Polecenie table wymaga co najmniej dwóch stacji.")};
    // The limit is checked again here because arguments and file together may pass it even when
    // the file alone did not.
    DistanceTable::CheckStationCount(static_cast<int>(named.size()));
    TDMWOT &data = AContext.ListData();
    QList<int> ids;
    for (const QString &station : named)
        ids << AContext.ResolveStation(station)->Id();

    const DistanceTableShape shape = options.Matrix ? DistanceTableShape::Matrix : DistanceTableShape::Triangle;
    // Progress appears only when stderr is a terminal and there are at least 1000 pairs, so small
    // tables and redirected output stay silent.
    const bool progress = isatty(fileno(stderr)) && DistanceTable::PairCount(shape, static_cast<int>(ids.size())) >= 1000;
    DistanceTable table(data);
    try {
        table.Compute(ids, shape, [&](int ADone, int ATotal) {
            // Check runs on every pair callback, so stop signals are seen during a long
            // computation. The callback itself always returns true.
            DysStopSignals::Check();
            if (progress && (ADone % 500 == 0 || ADone == ATotal))
                AContext.Err() << "\rPary: " << ADone << '/' << ATotal << (ADone == ATotal ? "\n" : "") << Qt::flush;
            return true;
        });
    } catch (const EDbEngineError &e) {
        throw WOTDbErrors::Translate(e, data.DBSerwer(), data.DBNazwaPliku());
    }
    // The warning goes to stderr so it does not mix with the table on standard output.
    if (!table.Warning().isEmpty())
        AContext.Err() << table.Warning() << Qt::endl;

    const TDysReport report = CliTableReport(data, table);
    bool anyMissing = false;
    // Only cells marked InTable are counted, so cells outside a triangle never set the exit code.
    for (int row = 0; row < table.Count(); ++row)
        for (int column = 0; column < table.Count(); ++column)
            anyMissing = anyMissing || (table.Cell(row, column).InTable && !table.Cell(row, column).HasDistance());

    QTextStream &out = AContext.Out();
    if (options.Csv || options.Xlsx) {
        CliWriteReport(AContext, report);
        return anyMissing ? 1 : 0;
    }
    if (options.Json) {
        QJsonArray stations;
        for (int i = 0; i < table.Count(); ++i)
            stations.append(CliStationJson(table.Station(i)));
        QJsonArray pairs;
        for (int row = 0; row < table.Count(); ++row) {
            for (int column = 0; column < table.Count(); ++column) {
                const DistanceTableCell &cell = table.Cell(row, column);
                // Each pair in the table becomes an object with the two station numbers and either
                // "odleglosc" or "blad" holding the reason text.
                if (!cell.InTable)
                    continue;
                QJsonObject pair{{"stacja1", table.Station(row)->NumerAsString()},
                                 {"stacja2", table.Station(column)->NumerAsString()}};
                if (cell.HasDistance())
                    pair.insert(QStringLiteral("odleglosc"), cell.Distance);
                else
                    pair.insert(QStringLiteral("blad"), cell.ReasonText);
                pairs.append(pair);
            }
        }
        const QJsonObject answer{
            {"data", options.Date.toString(Qt::ISODate)},
            {"postac", shape == DistanceTableShape::Matrix ? QStringLiteral("macierz") : QStringLiteral("trojkat")},
            {"stacje", stations},
            {"pary", pairs},
        };
        out << CliJson(QJsonDocument(answer), QJsonDocument::Indented);
        return anyMissing ? 1 : 0;
    }

    // Text: the stations' numbers head the columns, each row names its station; the cells
    // as wide as the widest figure or word.
    int width = 6;
    for (const QStringList &row : report.Rows)
        for (int c = DistanceTable::HeadingColumns; c < row.size(); ++c)
            width = std::max(width, static_cast<int>(row[c].size()));
    constexpr int NameWidth = 30;
    out << "Tabela odległości minimalnych (dzień " << options.Date.toString(QStringLiteral("dd-MM-yyyy")) << "), "
        << DistanceTable::ShapeText(shape) << "\n\n";
    out << QStringLiteral("Numer ").leftJustified(7) << QStringLiteral("Stacja").leftJustified(NameWidth);
    for (int c = DistanceTable::HeadingColumns; c < report.Header.size(); ++c)
        out << ' ' << report.Header[c].rightJustified(width);
    out << '\n';
    for (int row = 0; row < table.Count(); ++row) {
        // Unlike the heading, the name is cut to 30 characters by the true argument, so the
        // figures stay aligned.
        out << report.Rows[row][0].leftJustified(7) << Printable(table.Station(row)).leftJustified(NameWidth, u' ', true);
        for (int c = DistanceTable::HeadingColumns; c < report.Rows[row].size(); ++c)
            out << ' ' << report.Rows[row][c].rightJustified(width);
        out << '\n';
    }
    // After the table, each missing pair is listed by the numbers in column 0 of its two rows,
    // with one blank line before the first.
    bool first = true;
    for (int row = 0; row < table.Count(); ++row) {
        for (int column = 0; column < table.Count(); ++column) {
            const DistanceTableCell &cell = table.Cell(row, column);
            if (!cell.InTable || cell.HasDistance())
                continue;
            if (first)
                out << '\n';
            first = false;
            out << "Brak odległości " << report.Rows[row][0] << " - " << report.Rows[column][0] << ": "
                << CliPrintable(cell.ReasonText) << '\n';
        }
    }
    return anyMissing ? 1 : 0;
}
