/*
 * Writes an in-memory import source as six semicolon-separated files and reads such files back
 * through the importer's CSV reader. writeImportSource sorts a copy of the source, builds each
 * file in memory with CsvOut (a header line, then fields joined by ";", with a period written as
 * two ISO days), and saves the files only after all six are built. readImportSource calls readFile
 * once per file, with a lambda that turns one row into a record. It collects every file and row
 * error as it goes and does not stop at the first one.
 */
#include "ImportSource.h"

#include "DysSafeFile.h"
#include "MvExceptions.h"
#include "uWOTData.h"

#include <QDir>
#include <cstdio>
#include <QFile>
#include <algorithm>
#include <optional>
#include <tuple>

namespace samplegen {

namespace {

QByteArray dateText(const QDate &ADay)
{
    // Built by hand: no locale, no calendar setting can change it.
    char buffer[16];
    // Year, month and day are zero-padded to 4, 2 and 2 digits, so year 7, month 3, day 5 gives
    // 0007-03-05.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", ADay.year(), ADay.month(), ADay.day());
    return QByteArray(buffer);
}

// Rows of one file built in memory and written at once: half a million distance rows
// must not cost a stream call per field.
class CsvOut
{
public:
    // The header comes from the file description, so fields must be added to each row in that same
    // column order.
    CsvOut(const QDir &ADir, const TWOTImportFile &AFile) : FFileName(ADir.filePath(AFile.Name))
    {
        FData.append(AFile.Header().toUtf8());
        FData.append('\n');
    }
    CsvOut &field(int AValue)
    {
        separate();
        FData.append(QByteArray::number(AValue));
        return *this;
    }
    // No quoting is used: a ";" would split the text into two fields and a line break would split
    // it into two rows. Such text is refused with the file named, before anything is appended.
    CsvOut &field(const QString &AText)
    {
        if (AText.contains(u';') || AText.contains(u'\n') || AText.contains(u'\r'))
            throw ToolError(QStringLiteral("%1: tekst \"%2\" zawiera średnik albo koniec wiersza.")
                                .arg(QDir::toNativeSeparators(FFileName), AText));
        separate();
        FData.append(AText.toUtf8());
        return *this;
    }
    // A period fills two columns. separate() only places the ";" before From, so the one between
    // From and To is added here.
    CsvOut &period(const Period &APeriod)
    {
        separate();
        FData.append(dateText(APeriod.From));
        FData.append(';');
        FData.append(dateText(APeriod.To));
        return *this;
    }
    // Resets FFirst so the next row's first field gets no leading ";".
    void endRow()
    {
        FData.append('\n');
        FFirst = true;
    }
    // The MvException from the file write becomes ToolError, so callers handle one error type.
    void save()
    {
        try {
            DysSafeFile::Write(FFileName, FData);
        } catch (const MvException &e) {
            throw ToolError(e.Message());
        }
    }

private:
    void separate()
    {
        if (!FFirst)
            FData.append(';');
        FFirst = false;
    }

    QString FFileName;
    QByteArray FData;
    bool FFirst = true;
};

// Reads one file with the importer's reader: a problem of the file (missing, no header)
// ends it, a problem of a line leaves that line out and goes on with the next.
template <typename ReadLine>
void readFile(const QString &ADir, const TWOTImportFile &AFile, QStringList &AErrors, ReadLine ARead)
{
    // Held in an optional so that construction, which can throw, is caught apart from row errors
    // while the object is still used after the try.
    std::optional<TWOTCsvFile> csv;
    try {
        csv.emplace(ADir, AFile);
    } catch (const Exception &e) {
        AErrors << e.Message();
        return;
    }
    // When Next or ARead throws, the message is recorded and the loop asks for the next row. Only
    // Next returning false ends the file.
    for (;;) {
        try {
            if (!csv->Next())
                return;
            ARead(*csv);
        } catch (const Exception &e) {
            AErrors << e.Message();
        }
    }
}

Period period(const TWOTCsvFile &ACsv)
{
    const auto [from, to] = ACsv.Range();
    return {from, to};
}

} // namespace

// Each table is ordered by its identifiers and then by first day. The fixed order is what lets
// writeImportSource produce the same bytes for the same content.
void ImportSource::sort()
{
    std::sort(Editions.begin(), Editions.end(), [](const Period &a, const Period &b) { return a.From < b.From; });
    std::sort(Functions.begin(), Functions.end(),
              [](const SourceFunction &a, const SourceFunction &b) { return a.Id < b.Id; });
    std::sort(Stations.begin(), Stations.end(), [](const SourceStation &a, const SourceStation &b) {
        return std::tie(a.Id, a.Valid.From) < std::tie(b.Id, b.Valid.From);
    });
    std::sort(StationFunctions.begin(), StationFunctions.end(),
              [](const SourceStationFunction &a, const SourceStationFunction &b) {
                  return std::tie(a.Station, a.Function, a.Valid.From) < std::tie(b.Station, b.Function, b.Valid.From);
              });
    std::sort(JunctionEntries.begin(), JunctionEntries.end(),
              [](const SourceJunctionEntry &a, const SourceJunctionEntry &b) {
                  return std::tie(a.Station, a.Valid.From, a.Junction) < std::tie(b.Station, b.Valid.From, b.Junction);
              });
    std::sort(Distances.begin(), Distances.end(), [](const SourceDistance &a, const SourceDistance &b) {
        return std::tie(a.Junction1, a.Junction2, a.Valid.From) < std::tie(b.Junction1, b.Junction2, b.Valid.From);
    });
}

// The source is taken by value, so sorting leaves the caller's copy untouched. The folder is
// created before any table is built.
void writeImportSource(ImportSource ASource, const QString &ADir)
{
    try {
        DysSafeFile::OpenFolder(ADir, DysSafeFile::TMissing::Create);
    } catch (const MvException &e) {
        throw ToolError(e.Message());
    }
    ASource.sort();
    const QDir dir(ADir);

    CsvOut editions(dir, WOTImportFiles::Okresy);
    for (const Period &p : ASource.Editions) {
        editions.period(p);
        editions.endRow();
    }
    CsvOut functions(dir, WOTImportFiles::Czynnosci);
    for (const SourceFunction &f : ASource.Functions) {
        functions.field(f.Id).field(f.Symbol).field(f.Description);
        functions.endRow();
    }
    CsvOut stations(dir, WOTImportFiles::Stacje);
    for (const SourceStation &s : ASource.Stations) {
        // Border is written as 1 or 0, and the name goes through WOTUpperName before it is
        // written.
        stations.field(s.Id).field(s.Number).field(WOTUpperName(s.Name)).field(s.Type).field(s.Border ? 1 : 0);
        stations.field(s.OpeningTimes).period(s.Valid);
        stations.endRow();
    }
    CsvOut stationFunctions(dir, WOTImportFiles::StacjeCzynnosci);
    for (const SourceStationFunction &sf : ASource.StationFunctions) {
        stationFunctions.field(sf.Station).field(sf.Function).period(sf.Valid);
        stationFunctions.endRow();
    }
    CsvOut entries(dir, WOTImportFiles::StacjeWezlowe);
    for (const SourceJunctionEntry &e : ASource.JunctionEntries) {
        entries.field(e.Station).field(e.Junction).field(e.Km).period(e.Valid);
        entries.endRow();
    }
    CsvOut distances(dir, WOTImportFiles::Odleglosci);
    for (const SourceDistance &d : ASource.Distances) {
        distances.field(d.Junction1).field(d.Junction2).field(d.Km).period(d.Valid);
        distances.endRow();
    }
    // Saved only once every table was built, so a bad text leaves no half-written source.
    for (CsvOut *out : {&editions, &functions, &stations, &stationFunctions, &entries, &distances})
        out->save();
}

// The files are read one after another and independently. A missing or broken file adds its error
// and leaves that table empty, and the remaining files are still read.
ImportSource readImportSource(const QString &ADir, QStringList &AErrors)
{
    using namespace WOTImportFiles;
    ImportSource source;
    readFile(ADir, Okresy, AErrors, [&](const TWOTCsvFile &ACsv) { source.Editions << period(ACsv); });
    readFile(ADir, Czynnosci, AErrors, [&](const TWOTCsvFile &ACsv) {
        source.Functions << SourceFunction{ACsv.Id(QStringLiteral("id")),
                                           ACsv.Text(QStringLiteral("symbol"), MaxSymbol, true),
                                           ACsv.Text(QStringLiteral("opis"), MaxOpis, false)};
    });
    readFile(ADir, Stacje, AErrors, [&](const TWOTCsvFile &ACsv) {
        SourceStation s;
        s.Id = ACsv.Id(QStringLiteral("id"));
        s.Number = ACsv.Integer(QStringLiteral("numer"), 1, MaxNumer);
        s.Name = ACsv.Text(QStringLiteral("nazwa"), MaxNazwa, true);
        // The type is read raw and must be N, W or LHS.
        s.Type = ACsv.Raw(QStringLiteral("typ"));
        if (s.Type != u"N" && s.Type != u"W" && s.Type != u"LHS")
            ACsv.Fail(QStringLiteral("nieprawidłowy typ stacji %1 w kolumnie typ (dozwolone: N, W, LHS)")
                      .arg(WOTQuoted(s.Type)));
        s.Border = ACsv.Flag(QStringLiteral("graniczna"));
        s.OpeningTimes = ACsv.Text(QStringLiteral("czasy"), MaxCzasy, false);
        s.Valid = period(ACsv);
        // An inactive row stays out of the list, as the program leaves it out.
        if (ACsv.Has(QStringLiteral("aktywna")) && !ACsv.Flag(QStringLiteral("aktywna")))
            return;
        source.Stations << s;
    });
    readFile(ADir, StacjeCzynnosci, AErrors, [&](const TWOTCsvFile &ACsv) {
        source.StationFunctions << SourceStationFunction{ACsv.Id(QStringLiteral("stacja")),
                                                         ACsv.Id(QStringLiteral("czynnosc")), period(ACsv)};
    });
    readFile(ADir, StacjeWezlowe, AErrors, [&](const TWOTCsvFile &ACsv) {
        source.JunctionEntries << SourceJunctionEntry{ACsv.Id(QStringLiteral("stacja")),
                                                      ACsv.Id(QStringLiteral("wezlowa")),
                                                      ACsv.Integer(QStringLiteral("km"), 0, MaxKm), period(ACsv)};
    });
    readFile(ADir, Odleglosci, AErrors, [&](const TWOTCsvFile &ACsv) {
        source.Distances << SourceDistance{ACsv.Id(QStringLiteral("wezlowa1")), ACsv.Id(QStringLiteral("wezlowa2")),
                                           ACsv.Integer(QStringLiteral("km"), 0, MaxKm), period(ACsv)};
    });
    return source;
}

} // namespace samplegen
