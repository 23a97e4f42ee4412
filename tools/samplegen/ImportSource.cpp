#include "ImportSource.h"

#include <QDir>
#include <cstdio>
#include <QFile>
#include <QHash>
#include <algorithm>
#include <tuple>

namespace samplegen {

namespace {

QByteArray dateText(const QDate &ADay)
{
    // Built by hand: no locale, no calendar setting can change it.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", ADay.year(), ADay.month(), ADay.day());
    return QByteArray(buffer);
}

// Rows of one file built in memory and written at once: half a million distance rows
// must not cost a stream call per field.
class CsvOut
{
public:
    CsvOut(const QString &AFileName, const char *AHeader) : FFileName(AFileName)
    {
        FData.append(AHeader);
        FData.append('\n');
    }
    CsvOut &field(int AValue)
    {
        separate();
        FData.append(QByteArray::number(AValue));
        return *this;
    }
    CsvOut &field(const QString &AText)
    {
        if (AText.contains(u';') || AText.contains(u'\n') || AText.contains(u'\r'))
            throw ToolError(QStringLiteral("%1: tekst \"%2\" zawiera średnik albo koniec wiersza.")
                                .arg(QDir::toNativeSeparators(FFileName), AText));
        separate();
        FData.append(AText.toUtf8());
        return *this;
    }
    CsvOut &period(const Period &APeriod)
    {
        separate();
        FData.append(dateText(APeriod.From));
        FData.append(';');
        FData.append(dateText(APeriod.To));
        return *this;
    }
    void endRow()
    {
        FData.append('\n');
        FFirst = true;
    }
    void save()
    {
        QFile file(FFileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(FData) != FData.size())
            throw ToolError(QStringLiteral("Nie można zapisać pliku %1: %2")
                                .arg(QDir::toNativeSeparators(FFileName), file.errorString()));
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

// One CSV file read with its header: columns are found by name, in any order.
class CsvIn
{
public:
    CsvIn(const QString &ADir, const char *AName, QStringList &AErrors)
        : FName(QString::fromLatin1(AName)), FErrors(AErrors)
    {
        QFile file(QDir(ADir).filePath(FName));
        if (!file.open(QIODevice::ReadOnly)) {
            error(0, QStringLiteral("brak pliku"));
            return;
        }
        const QString text = QString::fromUtf8(file.readAll());
        FLines = text.split(u'\n');
        for (; FNext < FLines.size(); ++FNext) {
            const QString line = trimmedLine(FNext);
            if (line.isEmpty())
                continue;
            const QStringList names = line.split(u';');
            for (int i = 0; i < names.size(); ++i)
                FColumns.insert(names[i].trimmed().toLower(), i);
            FColumnCount = names.size();
            ++FNext;
            FOpen = true;
            return;
        }
        error(0, QStringLiteral("brak wiersza nagłówka"));
    }

    // Checks that the header names every column in ANames; false (and errors) otherwise.
    bool require(const QStringList &ANames)
    {
        if (!FOpen)
            return false;
        bool ok = true;
        for (const QString &name : ANames)
            if (!FColumns.contains(name)) {
                error(1, QStringLiteral("brak kolumny \"%1\" w nagłówku").arg(name));
                ok = false;
            }
        FOpen = ok;
        return ok;
    }

    // Moves to the next non-empty row; false at the end.
    bool next()
    {
        if (!FOpen)
            return false;
        for (; FNext < FLines.size(); ++FNext) {
            const QString line = trimmedLine(FNext);
            if (line.isEmpty())
                continue;
            FRow = line.split(u';');
            FRowNumber = FNext + 1;
            FRowOk = true;
            ++FNext;
            if (FRow.size() != FColumnCount) {
                error(FRowNumber, QStringLiteral("%1 pól zamiast %2").arg(FRow.size()).arg(FColumnCount));
                continue;
            }
            return true;
        }
        return false;
    }

    bool has(const QString &AName) const { return FColumns.contains(AName); }

    QString text(const QString &AName)
    {
        const int column = FColumns.value(AName, -1);
        return column >= 0 && column < FRow.size() ? FRow[column] : QString();
    }

    int integer(const QString &AName)
    {
        bool ok = false;
        const int value = text(AName).trimmed().toInt(&ok);
        if (!ok)
            bad(AName);
        return value;
    }

    QDate date(const QString &AName)
    {
        const QDate day = parseIsoDate(text(AName).trimmed());
        if (!day.isValid())
            bad(AName);
        return day;
    }

    Period period()
    {
        Period p{date(QStringLiteral("od")), date(QStringLiteral("do"))};
        if (FRowOk && p.From > p.To) {
            error(FRowNumber, QStringLiteral("data \"od\" późniejsza niż \"do\""));
            FRowOk = false;
        }
        return p;
    }

    void fail(const QString &AMessage)
    {
        error(FRowNumber, AMessage);
        FRowOk = false;
    }

    bool rowOk() const { return FRowOk; }

private:
    QString trimmedLine(int AIndex) const
    {
        QString line = FLines[AIndex];
        if (AIndex == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        if (line.endsWith(u'\r'))
            line.chop(1);
        return line.trimmed().isEmpty() ? QString() : line;
    }
    void bad(const QString &AName)
    {
        fail(QStringLiteral("niepoprawna wartość w kolumnie \"%1\": \"%2\"").arg(AName, text(AName)));
    }
    void error(int ALine, const QString &AMessage)
    {
        FErrors << (ALine > 0 ? QStringLiteral("%1:%2: %3").arg(FName).arg(ALine).arg(AMessage)
                              : QStringLiteral("%1: %2").arg(FName, AMessage));
    }

    QString FName;
    QStringList &FErrors;
    QStringList FLines;
    QHash<QString, int> FColumns;
    int FColumnCount = 0;
    int FNext = 0;
    bool FOpen = false;
    QStringList FRow;
    int FRowNumber = 0;
    bool FRowOk = true;
};

} // namespace

QDate parseIsoDate(const QString &AText)
{
    if (AText.size() != 10 || AText[4] != u'-' || AText[7] != u'-')
        return {};
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9})
        if (!AText[i].isDigit() || AText[i].unicode() > '9')
            return {};
    return QDate(AText.left(4).toInt(), AText.mid(5, 2).toInt(), AText.mid(8, 2).toInt());
}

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

void writeImportSource(ImportSource ASource, const QString &ADir)
{
    if (!QDir().mkpath(ADir))
        throw ToolError(QStringLiteral("Nie można utworzyć katalogu %1.").arg(QDir::toNativeSeparators(ADir)));
    ASource.sort();
    const QDir dir(ADir);

    CsvOut editions(dir.filePath(files::Editions), "od;do");
    for (const Period &p : ASource.Editions) {
        editions.period(p);
        editions.endRow();
    }
    CsvOut functions(dir.filePath(files::Functions), "id;symbol;opis");
    for (const SourceFunction &f : ASource.Functions) {
        functions.field(f.Id).field(f.Symbol).field(f.Description);
        functions.endRow();
    }
    CsvOut stations(dir.filePath(files::Stations), "id;numer;nazwa;typ;graniczna;czasy;od;do");
    for (const SourceStation &s : ASource.Stations) {
        stations.field(s.Id).field(s.Number).field(s.Name).field(s.Type).field(s.Border ? 1 : 0);
        stations.field(s.OpeningTimes).period(s.Valid);
        stations.endRow();
    }
    CsvOut stationFunctions(dir.filePath(files::StationFunctions), "stacja;czynnosc;od;do");
    for (const SourceStationFunction &sf : ASource.StationFunctions) {
        stationFunctions.field(sf.Station).field(sf.Function).period(sf.Valid);
        stationFunctions.endRow();
    }
    CsvOut entries(dir.filePath(files::JunctionEntries), "stacja;wezlowa;km;od;do");
    for (const SourceJunctionEntry &e : ASource.JunctionEntries) {
        entries.field(e.Station).field(e.Junction).field(e.Km).period(e.Valid);
        entries.endRow();
    }
    CsvOut distances(dir.filePath(files::Distances), "wezlowa1;wezlowa2;km;od;do");
    for (const SourceDistance &d : ASource.Distances) {
        distances.field(d.Junction1).field(d.Junction2).field(d.Km).period(d.Valid);
        distances.endRow();
    }
    // Saved only once every table was built, so a bad text leaves no half-written source.
    for (CsvOut *out : {&editions, &functions, &stations, &stationFunctions, &entries, &distances})
        out->save();
}

ImportSource readImportSource(const QString &ADir, QStringList &AErrors)
{
    ImportSource source;
    const auto od = QStringLiteral("od");
    const auto to = QStringLiteral("do");

    CsvIn editions(ADir, files::Editions, AErrors);
    if (editions.require({od, to}))
        while (editions.next()) {
            const Period p = editions.period();
            if (editions.rowOk())
                source.Editions << p;
        }

    CsvIn functions(ADir, files::Functions, AErrors);
    if (functions.require({"id", "symbol", "opis"}))
        while (functions.next()) {
            SourceFunction f{functions.integer("id"), functions.text("symbol").trimmed(), functions.text("opis").trimmed()};
            if (f.Symbol.isEmpty())
                functions.fail(QStringLiteral("pusty symbol czynności"));
            if (functions.rowOk())
                source.Functions << f;
        }

    CsvIn stations(ADir, files::Stations, AErrors);
    if (stations.require({"id", "numer", "nazwa", "typ", "graniczna", "czasy", od, to}))
        while (stations.next()) {
            SourceStation s;
            s.Id = stations.integer("id");
            s.Number = stations.integer("numer");
            s.Name = stations.text("nazwa").trimmed();
            s.Type = stations.text("typ").trimmed();
            const int border = stations.integer("graniczna");
            s.Border = border == 1;
            s.OpeningTimes = stations.text("czasy").trimmed();
            s.Valid = stations.period();
            if (stations.rowOk()) {
                if (s.Number < 1 || s.Number > 999999)
                    stations.fail(QStringLiteral("numer stacji %1 poza zakresem 1..999999").arg(s.Number));
                if (s.Name.isEmpty())
                    stations.fail(QStringLiteral("pusta nazwa stacji"));
                if (s.Type != u"N" && s.Type != u"W" && s.Type != u"LHS")
                    stations.fail(QStringLiteral("nieznany typ stacji \"%1\"").arg(s.Type));
                if (border != 0 && border != 1)
                    stations.fail(QStringLiteral("kolumna \"graniczna\" musi mieć wartość 0 albo 1"));
            }
            // An inactive row stays out of the list, as the importer leaves it out.
            if (stations.has("aktywna") && stations.rowOk() && stations.integer("aktywna") == 0)
                continue;
            if (stations.rowOk())
                source.Stations << s;
        }

    CsvIn stationFunctions(ADir, files::StationFunctions, AErrors);
    if (stationFunctions.require({"stacja", "czynnosc", od, to}))
        while (stationFunctions.next()) {
            SourceStationFunction sf{stationFunctions.integer("stacja"), stationFunctions.integer("czynnosc"),
                                     stationFunctions.period()};
            if (stationFunctions.rowOk())
                source.StationFunctions << sf;
        }

    CsvIn entries(ADir, files::JunctionEntries, AErrors);
    if (entries.require({"stacja", "wezlowa", "km", od, to}))
        while (entries.next()) {
            SourceJunctionEntry e{entries.integer("stacja"), entries.integer("wezlowa"), entries.integer("km"),
                                  entries.period()};
            if (entries.rowOk() && e.Km < 0)
                entries.fail(QStringLiteral("ujemna liczba kilometrów"));
            if (entries.rowOk())
                source.JunctionEntries << e;
        }

    CsvIn distances(ADir, files::Distances, AErrors);
    if (distances.require({"wezlowa1", "wezlowa2", "km", od, to}))
        while (distances.next()) {
            SourceDistance d{distances.integer("wezlowa1"), distances.integer("wezlowa2"), distances.integer("km"),
                             distances.period()};
            if (distances.rowOk() && d.Km < 0)
                distances.fail(QStringLiteral("ujemna liczba kilometrów"));
            if (distances.rowOk())
                source.Distances << d;
        }
    return source;
}

} // namespace samplegen
