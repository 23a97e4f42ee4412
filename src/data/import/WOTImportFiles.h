#pragma once
// The files of a CSV import source (docs/import-format.md): their names, their columns and
// the sizes the database's columns allow. The importer reads by this table and the sample
// generators write by it, so a source they write is one the importer takes.

#include <QString>
#include <QStringList>

#include <limits>

struct TWOTImportFile {
    QString Name;
    QStringList Columns;  // required, in the order a written file lists them
    QStringList Optional; // may be present as well

    // The header line of a written file: the required columns, ';' apart.
    QString Header() const { return Columns.join(u';'); }
};

namespace WOTImportFiles {

inline const TWOTImportFile Okresy{QStringLiteral("okresy.csv"), {QStringLiteral("od"), QStringLiteral("do")}, {}};
inline const TWOTImportFile Czynnosci{
    QStringLiteral("czynnosci.csv"), {QStringLiteral("id"), QStringLiteral("symbol"), QStringLiteral("opis")}, {}};
inline const TWOTImportFile Stacje{QStringLiteral("stacje.csv"),
                                   {QStringLiteral("id"), QStringLiteral("numer"), QStringLiteral("nazwa"),
                                    QStringLiteral("typ"), QStringLiteral("graniczna"), QStringLiteral("czasy"),
                                    QStringLiteral("od"), QStringLiteral("do")},
                                   {QStringLiteral("aktywna")}};
inline const TWOTImportFile StacjeCzynnosci{
    QStringLiteral("stacje_czynnosci.csv"),
    {QStringLiteral("stacja"), QStringLiteral("czynnosc"), QStringLiteral("od"), QStringLiteral("do")},
    {}};
inline const TWOTImportFile StacjeWezlowe{QStringLiteral("stacje_wezlowe.csv"),
                                          {QStringLiteral("stacja"), QStringLiteral("wezlowa"), QStringLiteral("km"),
                                           QStringLiteral("od"), QStringLiteral("do")},
                                          {}};
inline const TWOTImportFile Odleglosci{QStringLiteral("odleglosci.csv"),
                                       {QStringLiteral("wezlowa1"), QStringLiteral("wezlowa2"), QStringLiteral("km"),
                                        QStringLiteral("od"), QStringLiteral("do")},
                                       {}};

// All six, in the order they are read.
inline const TWOTImportFile *const All[] = {&Okresy, &Czynnosci, &Stacje, &StacjeCzynnosci, &StacjeWezlowe,
                                            &Odleglosci};

// Column sizes of the schema: longer texts and larger numbers are refused while reading,
// with a line number, rather than by the engine later without one.
constexpr int MaxSymbol = 20;
constexpr int MaxOpis = 250;
constexpr int MaxNazwa = 100;
constexpr int MaxCzasy = 250;
constexpr int MaxNumer = 999999;
constexpr int MaxKm = 99999;
constexpr int MaxId = std::numeric_limits<qint32>::max();

} // namespace WOTImportFiles
