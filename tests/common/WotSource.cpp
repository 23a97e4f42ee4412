/*
 * Collects the lines of an import source in memory, one list per CSV file name, and writes them
 * out on request. The constructor seeds the six files with their header rows, the typed helpers
 * each format one row through Add, and Write emits every file, using any text given by SetRaw in
 * its place.
 */
#include "WotSource.h"

#include <QDir>
#include <QFile>

TWotSource::TWotSource()
{
    FLines["okresy.csv"] << "od;do";
    FLines["czynnosci.csv"] << "id;symbol;opis";
    FLines["stacje.csv"] << "id;numer;nazwa;typ;graniczna;czasy;od;do";
    FLines["stacje_czynnosci.csv"] << "stacja;czynnosc;od;do";
    FLines["stacje_wezlowe.csv"] << "stacja;wezlowa;km;od;do";
    FLines["odleglosci.csv"] << "wezlowa1;wezlowa2;km;od;do";
}

void TWotSource::Add(const QString &AFile, const QStringList &AFields)
{
    // Fields are joined with ';' without quoting, so a field holding ';' becomes two columns; a
    // file name not seeded starts without a header and is still written.
    FLines[AFile] << AFields.join(u';');
}

void TWotSource::Edition(const QString &AFrom, const QString &ATo)
{
    Add("okresy.csv", {AFrom, ATo});
}

void TWotSource::Function(int AId, const QString &ASymbol, const QString &AOpis)
{
    Add("czynnosci.csv", {QString::number(AId), ASymbol, AOpis});
}

void TWotSource::Station(int AId, int ANumber, const QString &AName, const QString &AType, bool ABorder,
                         const QString &ATimes, const QString &AFrom, const QString &ATo)
{
    // The border flag is written as "1" or "0".
    Add("stacje.csv", {QString::number(AId), QString::number(ANumber), AName, AType, ABorder ? "1" : "0", ATimes,
                       AFrom, ATo});
}

void TWotSource::StationFunction(int AStation, int AFunction, const QString &AFrom, const QString &ATo)
{
    Add("stacje_czynnosci.csv", {QString::number(AStation), QString::number(AFunction), AFrom, ATo});
}

void TWotSource::Junction(int AStation, int AJunction, int AKm, const QString &AFrom, const QString &ATo)
{
    Add("stacje_wezlowe.csv", {QString::number(AStation), QString::number(AJunction), QString::number(AKm), AFrom, ATo});
}

void TWotSource::Distance(int AJunction1, int AJunction2, int AKm, const QString &AFrom, const QString &ATo)
{
    Add("odleglosci.csv", {QString::number(AJunction1), QString::number(AJunction2), QString::number(AKm), AFrom, ATo});
}

void TWotSource::Write(const QString &ADir) const
{
    // Only names in FLines are written, so SetRaw for a file that never got a line is ignored.
    for (auto it = FLines.cbegin(); it != FLines.cend(); ++it) {
        QFile file(QDir(ADir).filePath(it.key()));
        file.open(QIODevice::WriteOnly);
        // The raw text goes out exactly as given; otherwise a header and one row give
        // "id;symbol;opis\n1;A;x\n" with a trailing newline.
        const QString text = FRaw.contains(it.key()) ? FRaw[it.key()] : it.value().join(u'\n') + u'\n';
        file.write(text.toUtf8());
    }
}
