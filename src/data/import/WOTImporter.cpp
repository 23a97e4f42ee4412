#include "import/WOTImporter.h"
#include "import/WOTCsvFile.h"
#include "import/WOTImportCommit.h"
#include "import/WOTImportProgress.h"
#include "import/WOTImportTemporary.h"
#include "import/WOTSeal.h"
#include "import/WOTSqlScript.h"

#include "access/DbAccess.h"
#include "DysSafeFile.h"
#include "MvExceptions.h"
#include "MvPlRes.h"
#include "MvWotCrypt.h"
#include "WOTNameMatch.h"
#include "uWOTData.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <optional>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QCollator>
#include <QSet>

#include <algorithm>
#include <functional>
#include <type_traits>
#include <iterator>
#include <map>
#include <climits>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

using namespace WOTImportFiles;

// ---------------------------------------------------------------------------------------
// The list as read from the files.

struct TRange {
    QDate From, To;
};

struct TEdition {
    TRange Range;
    int Line = 0;
};

struct TFunction {
    int Id = 0;
    QString Symbol, Opis;
    int Line = 0;
};

struct TStationRow {
    int Id = 0;
    int Numer = 0;
    QString Nazwa;
    int Typ = 0;
    bool Graniczna = false;
    QString Czasy;
    TRange Range;
    bool Aktywna = true;
    int Line = 0;
};

struct TStationFunction {
    int Stacja = 0, Czynnosc = 0;
    TRange Range;
    int Line = 0;
};

struct TJunction {
    int Stacja = 0, Wezlowa = 0, Km = 0;
    TRange Range;
    int Line = 0;
};

struct TDistance {
    int Wezlowa1 = 0, Wezlowa2 = 0, Km = 0; // Wezlowa1 <= Wezlowa2
    TRange Range;
    int Line = 0;
};

struct TSource {
    std::vector<TEdition> Editions;
    std::vector<TFunction> Functions;
    std::vector<TStationRow> Stations;
    std::vector<TStationFunction> StationFunctions;
    std::vector<TJunction> Junctions;
    std::vector<TDistance> Distances;
    QStringList Warnings; // what is allowed but worth saying, each naming its file and line
};

// Among the rows of one key, two whose validity ranges overlap are one row given twice.
// Reports the first such duplicate in file order; AMessage(row, line given first) words it.
template <typename Row, typename Key, typename Message,
          typename Less = std::less<std::decay_t<std::invoke_result_t<Key, const Row &>>>>
void CheckNoOverlap(const QString &AFile, const std::vector<Row> &ARows, Key AKey, Message AMessage, Less ALess = {})
{
    std::map<std::decay_t<std::invoke_result_t<Key, const Row &>>, std::vector<const Row *>, Less> byKey(ALess);
    for (const Row &r : ARows)
        byKey[AKey(r)].push_back(&r);
    const Row *worst = nullptr;
    const Row *earlier = nullptr;
    for (auto &[key, rows] : byKey) {
        std::sort(rows.begin(), rows.end(),
                  [](const Row *a, const Row *b) { return a->Range.From < b->Range.From; });
        // Sorted by start: a row overlaps some earlier one exactly when it starts before the
        // furthest end seen so far.
        const Row *furthest = nullptr;
        for (const Row *r : rows) {
            if (furthest && r->Range.From <= furthest->Range.To) {
                const Row *later = r->Line > furthest->Line ? r : furthest;
                const Row *first = r->Line > furthest->Line ? furthest : r;
                if (!worst || later->Line < worst->Line) {
                    worst = later;
                    earlier = first;
                }
            }
            if (!furthest || r->Range.To > furthest->Range.To)
                furthest = r;
        }
    }
    if (worst)
        TWOTCsvFile::FailAt(AFile, worst->Line, AMessage(*worst, earlier->Line));
}

// Characters a name must not hold: controls, format characters (soft hyphen, zero-width and
// direction marks), unassigned and private code points, and the other characters Unicode
// lets a collation ignore. The name search ignores them too, so two names differing only in
// them could not be told apart, and on a terminal or in a grid they do not show.
bool Invisible(char32_t AChar)
{
    switch (QChar::category(AChar)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
        return true;
    default:
        break;
    }
    // Default-ignorable code points of other categories.
    static const std::pair<char32_t, char32_t> ignorable[] = {
        {0x034F, 0x034F}, {0x115F, 0x1160}, {0x17B4, 0x17B5}, {0x180B, 0x180F}, {0x3164, 0x3164},
        {0xFE00, 0xFE0F}, {0xFFA0, 0xFFA0}, {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF}, {0xFDD0, 0xFDEF},
    };
    for (auto [from, to] : ignorable)
        if (AChar >= from && AChar <= to)
            return true;
    return false;
}

// The index (in UTF-16 units) of the first such character of AName; -1 when there is none.
int InvisibleCharacterAt(const QString &AName)
{
    for (qsizetype i = 0; i < AName.size(); ++i) {
        char32_t c = AName.at(i).unicode();
        if (AName.at(i).isHighSurrogate() && i + 1 < AName.size() && AName.at(i + 1).isLowSurrogate())
            c = QChar::surrogateToUcs4(AName.at(i), AName.at(i + 1));
        if (Invisible(c))
            return static_cast<int>(i);
        if (c > 0xFFFF)
            ++i;
    }
    return -1;
}

// Days as disjoint ranges of Julian day numbers, for the checks that ask what holds on
// each day of a row's validity.
class TDays {
public:
    void Add(const TRange &ARange)
    {
        FRanges.push_back({ARange.From.toJulianDay(), ARange.To.toJulianDay()});
        FMerged = false;
    }
    // The days in this set and in AOther.
    TDays Common(TDays AOther)
    {
        Merge();
        AOther.Merge();
        TDays result;
        for (size_t i = 0, j = 0; i < FRanges.size() && j < AOther.FRanges.size();) {
            const qint64 from = std::max(FRanges[i].first, AOther.FRanges[j].first);
            const qint64 to = std::min(FRanges[i].second, AOther.FRanges[j].second);
            if (from <= to)
                result.FRanges.push_back({from, to});
            (FRanges[i].second < AOther.FRanges[j].second ? i : j)++;
        }
        result.FMerged = true;
        return result;
    }
    // The days in this set and not in AOther.
    TDays Without(TDays AOther)
    {
        Merge();
        AOther.Merge();
        TDays result;
        size_t j = 0;
        for (auto [from, to] : FRanges) {
            while (j < AOther.FRanges.size() && AOther.FRanges[j].second < from)
                ++j;
            for (size_t k = j; k < AOther.FRanges.size() && AOther.FRanges[k].first <= to; ++k) {
                if (AOther.FRanges[k].first > from)
                    result.FRanges.push_back({from, AOther.FRanges[k].first - 1});
                from = std::max(from, AOther.FRanges[k].second + 1);
            }
            if (from <= to)
                result.FRanges.push_back({from, to});
        }
        result.FMerged = true;
        return result;
    }
    // The first day of ARange in the set; an invalid date when there is none.
    QDate FirstIn(const TRange &ARange)
    {
        Merge();
        const qint64 from = ARange.From.toJulianDay(), to = ARange.To.toJulianDay();
        for (auto [f, t] : FRanges) {
            if (t >= from && f <= to)
                return QDate::fromJulianDay(std::max(f, from));
        }
        return {};
    }

private:
    void Merge()
    {
        if (FMerged)
            return;
        std::sort(FRanges.begin(), FRanges.end());
        std::vector<std::pair<qint64, qint64>> merged;
        for (const auto &r : FRanges) {
            if (!merged.empty() && r.first <= merged.back().second + 1)
                merged.back().second = std::max(merged.back().second, r.second);
            else
                merged.push_back(r);
        }
        FRanges = std::move(merged);
        FMerged = true;
    }

    std::vector<std::pair<qint64, qint64>> FRanges;
    bool FMerged = true;
};

// The stations the other files may refer to.
class TKnownStations {
public:
    explicit TKnownStations(const std::vector<TStationRow> &AStations)
    {
        for (const TStationRow &s : AStations)
            FKnown.insert(s.Id);
    }
    bool Known(int AId) const { return FKnown.contains(AId); }

private:
    QSet<int> FKnown;
};

// Names that differ only in Polish letters (POZNAŃ GŁÓWNY and POZNAN GLOWNY) are both
// stations a name typed without Polish letters finds: the search refuses to choose, so
// such a name is told by number only. Allowed, but said at the later row, once per pair
// of names in use at the same time.
void WarnFoldedTwins(const std::vector<TStationRow> &AUsed, QStringList &AWarnings)
{
    std::vector<std::pair<int, QString>> warnings; // by line
    std::map<QString, std::map<QString, std::vector<const TStationRow *>>> byFolded;
    for (const TStationRow &r : AUsed)
        byFolded[WOTFoldName(r.Nazwa)][r.Nazwa].push_back(&r);
    for (auto &[folded, names] : byFolded) {
        if (names.size() < 2)
            continue;
        for (auto &[name, rows] : names)
            std::sort(rows.begin(), rows.end(), [](const TStationRow *a, const TStationRow *b) {
                return a->Range.From < b->Range.From;
            });
        for (auto a = names.begin(); a != names.end(); ++a) {
            for (auto b = std::next(a); b != names.end(); ++b) {
                // The first pair of rows whose days meet: both lists by start, the one
                // ending earlier moves on.
                const std::vector<const TStationRow *> &x = a->second, &y = b->second;
                for (size_t i = 0, j = 0; i < x.size() && j < y.size();) {
                    if (x[i]->Range.From <= y[j]->Range.To && y[j]->Range.From <= x[i]->Range.To) {
                        const TStationRow *later = x[i]->Line > y[j]->Line ? x[i] : y[j];
                        const TStationRow *first = later == x[i] ? y[j] : x[i];
                        warnings.emplace_back(later->Line, QStringLiteral("%1, wiersz %2: nazwa %3 bez polskich liter jest taka sama "
                                                    "jak nazwa %4 stacji z wiersza %5 obowiązującej w tym "
                                                    "samym czasie; nazwa wpisana bez polskich liter wskaże obie "
                                                    "stacje, więc nie wybierze żadnej")
                                                           .arg(Stacje.Name, QString::number(later->Line),
                                                                WOTQuoted(later->Nazwa), WOTQuoted(first->Nazwa),
                                                                QString::number(first->Line)));
                        break;
                    }
                    (x[i]->Range.To < y[j]->Range.To ? i : j)++;
                }
            }
        }
    }
    std::stable_sort(warnings.begin(), warnings.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &w : warnings)
        AWarnings << w.second;
}

// ---------------------------------------------------------------------------------------
// Reading and checking the folder.

void ReadEditions(const QString &ADir, TSource &ASource)
{
    TWOTCsvFile csv(ADir, Okresy);
    while (csv.Next()) {
        TEdition e;
        std::tie(e.Range.From, e.Range.To) = csv.Range();
        e.Line = csv.Line();
        ASource.Editions.push_back(e);
    }
    CheckNoOverlap(Okresy.Name, ASource.Editions, [](const TEdition &) { return 0; },
                   [](const TEdition &, int AFirst) {
                       return QStringLiteral("okres nakłada się na okres z wiersza %1").arg(AFirst);
                   });
}

void ReadFunctions(const QString &ADir, TSource &ASource)
{
    TWOTCsvFile csv(ADir, Czynnosci);
    QHash<int, int> lineOfId;
    while (csv.Next()) {
        TFunction f;
        f.Id = csv.Id(QStringLiteral("id"));
        f.Symbol = csv.Text(QStringLiteral("symbol"), MaxSymbol, true);
        f.Opis = csv.Text(QStringLiteral("opis"), MaxOpis, false);
        f.Line = csv.Line();
        if (lineOfId.contains(f.Id))
            csv.Fail(QStringLiteral("identyfikator czynności %1 powtórzony (pierwszy raz w wierszu %2)")
                     .arg(QString::number(f.Id), QString::number(lineOfId.value(f.Id))));
        lineOfId.insert(f.Id, f.Line);
        ASource.Functions.push_back(f);
    }
}

void ReadStations(const QString &ADir, TSource &ASource)
{
    TWOTCsvFile csv(ADir, Stacje);
    while (csv.Next()) {
        TStationRow s;
        s.Id = csv.Id(QStringLiteral("id"));
        s.Numer = csv.Integer(QStringLiteral("numer"), 1, MaxNumer);
        // Stored in upper case, as the official list writes its names: the station grid's
        // name filter is a case-sensitive substring of upper-case fragments.
        // One text, one form: a letter written as a base letter and a combining accent is
        // stored as the one composed character the keyboard types.
        const QString written = csv.Text(QStringLiteral("nazwa"), MaxNazwa, true).normalized(QString::NormalizationForm_C);
        s.Nazwa = WOTUpperName(written).normalized(QString::NormalizationForm_C);
        if (const int at = InvisibleCharacterAt(s.Nazwa); at >= 0)
            csv.Fail(QStringLiteral("nazwa zawiera niedozwolony znak U+%1 (znak sterujący lub niewidoczny) na "
                                    "pozycji %2")
                     .arg(QStringLiteral("%1").arg(s.Nazwa.mid(at, 2).toUcs4().value(0), 4, 16, QLatin1Char('0')).toUpper(),
                          QString::number(at + 1)));
        // As written (a ligature would become plain capitals), then as stored.
        for (const QString &name : {written, s.Nazwa}) {
            if (const QString problem = WOTStationNameProblem(name); !problem.isEmpty())
                csv.Fail(problem);
        }
        if (s.Nazwa.size() > MaxNazwa)
            csv.Fail(QStringLiteral("tekst w kolumnie %1 jest dłuższy niż %2 znaków")
                     .arg(QStringLiteral("nazwa"), QString::number(MaxNazwa)));
        const QString typ = csv.Raw(QStringLiteral("typ"));
        if (typ == u"N")
            s.Typ = 0;
        else if (typ == u"W")
            s.Typ = 1;
        else if (typ == u"LHS")
            s.Typ = 2;
        else
            csv.Fail(QStringLiteral("nieprawidłowy typ stacji %1 w kolumnie typ (dozwolone: N, W, LHS)")
                     .arg(WOTQuoted(typ)));
        s.Graniczna = csv.Flag(QStringLiteral("graniczna"));
        s.Czasy = csv.Text(QStringLiteral("czasy"), MaxCzasy, false);
        std::tie(s.Range.From, s.Range.To) = csv.Range();
        if (csv.Has(QStringLiteral("aktywna")))
            s.Aktywna = csv.Flag(QStringLiteral("aktywna"));
        s.Line = csv.Line();
        ASource.Stations.push_back(s);
    }
    CheckNoOverlap(Stacje.Name, ASource.Stations, [](const TStationRow &r) { return r.Id; },
                   [](const TStationRow &r, int AFirst) {
                       return QStringLiteral("stacja %1 ma już wiersz obowiązujący w tym samym czasie "
                                             "(wiersz %2)").arg(QString::number(r.Id), QString::number(AFirst));
                   });
    // A name must find one station: two stations of one day under one name would make the
    // name search pick one of them silently. Rows not in use take no name.
    std::vector<TStationRow> used;
    std::copy_if(ASource.Stations.begin(), ASource.Stations.end(), std::back_inserter(used),
                 [](const TStationRow &r) { return r.Aktywna; });
    // Names are told apart as the name search tells them apart (the program's collation: a
    // full-width twin or another width or case of the same letters is the same name).
    CheckNoOverlap(Stacje.Name, used, [](const TStationRow &r) { return r.Nazwa; },
                   [](const TStationRow &r, int AFirst) {
                       return QStringLiteral("nazwa %1 należy już do stacji z wiersza %2 obowiązującej "
                                             "w tym samym czasie (wyszukiwanie nie odróżnia tych nazw); "
                                             "stacje jednego dnia muszą mieć różne nazwy")
                              .arg(WOTQuoted(r.Nazwa), QString::number(AFirst));
                   },
                   [](const QString &A, const QString &B) { return WOTCollator().compare(A, B) < 0; });
    WarnFoldedTwins(used, ASource.Warnings);
}

void ReadStationFunctions(const QString &ADir, TSource &ASource, const TKnownStations &AStations)
{
    TWOTCsvFile csv(ADir, StacjeCzynnosci);
    QSet<int> functions;
    for (const TFunction &f : ASource.Functions)
        functions.insert(f.Id);
    while (csv.Next()) {
        TStationFunction sf;
        sf.Stacja = csv.Id(QStringLiteral("stacja"));
        sf.Czynnosc = csv.Id(QStringLiteral("czynnosc"));
        std::tie(sf.Range.From, sf.Range.To) = csv.Range();
        sf.Line = csv.Line();
        if (!AStations.Known(sf.Stacja))
            csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %1 w pliku %2")
                     .arg(QString::number(sf.Stacja), Stacje.Name));
        if (!functions.contains(sf.Czynnosc))
            csv.Fail(QStringLiteral("nie ma czynności o identyfikatorze %1 w pliku %2")
                     .arg(QString::number(sf.Czynnosc), Czynnosci.Name));
        ASource.StationFunctions.push_back(sf);
    }
    CheckNoOverlap(StacjeCzynnosci.Name, ASource.StationFunctions,
                   [](const TStationFunction &r) { return std::pair(r.Stacja, r.Czynnosc); },
                   [](const TStationFunction &r, int AFirst) {
                       return QStringLiteral("czynność %1 stacji %2 jest już podana w tym samym czasie "
                                             "(wiersz %3)")
                              .arg(QString::number(r.Czynnosc), QString::number(r.Stacja), QString::number(AFirst));
                   });
}

void ReadJunctions(const QString &ADir, TSource &ASource, const TKnownStations &AStations)
{
    TWOTCsvFile csv(ADir, StacjeWezlowe);
    while (csv.Next()) {
        TJunction j;
        j.Stacja = csv.Id(QStringLiteral("stacja"));
        j.Wezlowa = csv.Id(QStringLiteral("wezlowa"));
        j.Km = csv.Integer(QStringLiteral("km"), 0, MaxKm);
        std::tie(j.Range.From, j.Range.To) = csv.Range();
        j.Line = csv.Line();
        if (!AStations.Known(j.Stacja))
            csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %1 w pliku %2")
                     .arg(QString::number(j.Stacja), Stacje.Name));
        if (!AStations.Known(j.Wezlowa))
            csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %1 w pliku %2")
                     .arg(QString::number(j.Wezlowa), Stacje.Name));
        if (j.Stacja == j.Wezlowa)
            csv.Fail(QStringLiteral("stacja %1 nie może być swoją własną stacją węzłową").arg(j.Stacja));
        ASource.Junctions.push_back(j);
    }
    CheckNoOverlap(StacjeWezlowe.Name, ASource.Junctions,
                   [](const TJunction &r) { return std::pair(r.Stacja, r.Wezlowa); },
                   [](const TJunction &r, int AFirst) {
                       return QStringLiteral("stacja węzłowa %1 stacji %2 jest już podana w tym samym "
                                             "czasie (wiersz %3)")
                              .arg(QString::number(r.Wezlowa), QString::number(r.Stacja), QString::number(AFirst));
                   });
}

void ReadDistances(const QString &ADir, TSource &ASource, const TKnownStations &AStations)
{
    TWOTCsvFile csv(ADir, Odleglosci);
    while (csv.Next()) {
        TDistance d;
        const int a = csv.Id(QStringLiteral("wezlowa1"));
        const int b = csv.Id(QStringLiteral("wezlowa2"));
        d.Km = csv.Integer(QStringLiteral("km"), 0, MaxKm);
        std::tie(d.Range.From, d.Range.To) = csv.Range();
        d.Line = csv.Line();
        for (int id : {a, b}) {
            if (!AStations.Known(id))
                csv.Fail(QStringLiteral("nie ma stacji o identyfikatorze %1 w pliku %2")
                         .arg(QString::number(id), Stacje.Name));
        }
        if (a == b && d.Km != 0)
            csv.Fail(QStringLiteral("odległość stacji od niej samej musi wynosić 0 (jest %1)").arg(d.Km));
        // Either order means the same pair; stored smaller identifier first.
        d.Wezlowa1 = std::min(a, b);
        d.Wezlowa2 = std::max(a, b);
        ASource.Distances.push_back(d);
    }
    CheckNoOverlap(Odleglosci.Name, ASource.Distances,
                   [](const TDistance &r) { return std::pair(r.Wezlowa1, r.Wezlowa2); },
                   [](const TDistance &r, int AFirst) {
                       return QStringLiteral("odległość między stacjami %1 i %2 jest już podana w tym "
                                             "samym czasie (wiersz %3)")
                              .arg(QString::number(r.Wezlowa1), QString::number(r.Wezlowa2),
                                   QString::number(AFirst));
                   });
}

// The program asks the database only for distances between junction stations (stations
// without junction entries on the day) and stations paired with themselves, which it counts
// as junctions. A distance row with another station at one end would never be used: it is
// a mistake in the list, refused at its line.
void CheckDistancesJoinJunctions(const TSource &ASource)
{
    std::map<int, TDays> entries, used, selfPaired;
    for (const TJunction &j : ASource.Junctions)
        entries[j.Stacja].Add(j.Range);
    for (const TStationRow &s : ASource.Stations) {
        if (s.Aktywna)
            used[s.Id].Add(s.Range);
    }
    for (const TDistance &d : ASource.Distances) {
        if (d.Wezlowa1 == d.Wezlowa2)
            selfPaired[d.Wezlowa1].Add(d.Range);
    }
    // Per station: the days on which it is an ordinary station, in use and not counted.
    std::map<int, TDays> ordinary;
    for (auto &[station, days] : entries)
        ordinary[station] = days.Common(used[station]).Without(selfPaired[station]);
    for (const TDistance &d : ASource.Distances) {
        if (d.Wezlowa1 == d.Wezlowa2)
            continue;
        for (int station : {d.Wezlowa1, d.Wezlowa2}) {
            const auto it = ordinary.find(station);
            if (it == ordinary.end())
                continue;
            const QDate day = it->second.FirstIn(d.Range);
            if (day.isValid())
                TWOTCsvFile::FailAt(
                    Odleglosci.Name, d.Line,
                    QStringLiteral("stacja %1 nie jest w dniu %2 stacją węzłową (ma stacje węzłowe w pliku "
                                   "%3 i nie ma wiersza odległości do samej siebie), więc odległość "
                                   "między stacjami %4 i %5 nie byłaby nigdy użyta")
                    .arg(QString::number(station), day.toString(Qt::ISODate), StacjeWezlowe.Name,
                         QString::number(d.Wezlowa1), QString::number(d.Wezlowa2)));
        }
    }
}

TSource ReadSource(const QString &ADir)
{
    if (!QFileInfo(ADir).isDir())
        throw MvException(QStringLiteral("Nie znaleziono folderu %1.")
                          .arg(WOTQuoted(QDir::toNativeSeparators(ADir))));
    TSource source;
    ReadEditions(ADir, source);
    ReadFunctions(ADir, source);
    ReadStations(ADir, source);
    const TKnownStations coverage(source.Stations);
    ReadStationFunctions(ADir, source, coverage);
    ReadJunctions(ADir, source, coverage);
    ReadDistances(ADir, source, coverage);
    CheckDistancesJoinJunctions(source);
    return source;
}

// What was read, counted.
TWOTImportSummary Summary(const TSource &ASource)
{
    TWOTImportSummary summary;
    summary.Okresy = static_cast<int>(ASource.Editions.size());
    summary.Czynnosci = static_cast<int>(ASource.Functions.size());
    summary.StacjeWiersze = static_cast<int>(ASource.Stations.size());
    QSet<int> stations;
    for (const TStationRow &s : ASource.Stations)
        stations.insert(s.Id);
    summary.Stacje = static_cast<int>(stations.size());
    summary.StacjeCzynnosci = static_cast<int>(ASource.StationFunctions.size());
    summary.StacjeWezlowe = static_cast<int>(ASource.Junctions.size());
    summary.Odleglosci = static_cast<int>(ASource.Distances.size());
    summary.Warnings = ASource.Warnings;
    return summary;
}

// ---------------------------------------------------------------------------------------
// Writing the database.

QString ReadSchema()
{
    const QString path = WOTSchemaFile();
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        throw MvException(QStringLiteral("Nie można odczytać schematu bazy danych %1: %2")
                          .arg(WOTQuoted(QDir::toNativeSeparators(path)),
                               errno ? DysSafeFile::Reason(errno) : QStringLiteral("błąd odczytu")));
    return QString::fromUtf8(file.readAll());
}

void WriteDatabase(const TSource &ASource, const QString &ASchema, const QString &APath)
{
    TDbConnection conn;
    conn.Params.User_Name = QStringLiteral("SYSDBA");
    conn.Params.CharacterSet = QStringLiteral("UTF8");
    conn.Params.Protocol = QStringLiteral("local");
    conn.Params.Database = APath;
    conn.CreateDatabase();

    for (const TScriptStep &step : SplitScript(ASchema)) {
        if (step.Commit)
            conn.Commit();
        else
            conn.ExecuteImmediate(step.Sql);
    }
    conn.Commit();

    // Indexes of our own (not those behind keys) are built once after loading, by sorting,
    // instead of being updated row by row: many times faster for the distance table.
    QStringList deferred;
    {
        TDbQuery q(conn, QStringLiteral(
            "select trim(i.rdb$index_name) from rdb$indices i "
            "where coalesce(i.rdb$system_flag, 0) = 0 and coalesce(i.rdb$index_inactive, 0) = 0 and "
            "not exists (select 1 from rdb$relation_constraints c where c.rdb$index_name = i.rdb$index_name)"));
        q.Open();
        for (int r = 0; r < q.RecordCount(); ++r)
            deferred << q.AsString(r, 0);
    }
    for (const QString &index : deferred)
        conn.ExecuteImmediate(QStringLiteral("alter index \"%1\" inactive").arg(index));
    conn.Commit();

    {
        TDbQuery q(conn, QStringLiteral("insert into T_OKRESY (OK_ID, OK_OD, OK_DO) values (:id, :od, :do)"));
        int id = 0;
        for (const TEdition &e : ASource.Editions) {
            q.SetParam(QStringLiteral("id"), ++id);
            q.SetParam(QStringLiteral("od"), e.Range.From);
            q.SetParam(QStringLiteral("do"), e.Range.To);
            q.Execute();
            WOTImportProgress::Tick();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_CZYNNOSCI (CZ_ID, CZ_SYMBOL, CZ_OPIS) "
                                        "values (:id, :symbol, :opis)"));
        for (const TFunction &f : ASource.Functions) {
            q.SetParam(QStringLiteral("id"), f.Id);
            q.SetParam(QStringLiteral("symbol"), f.Symbol);
            q.SetParam(QStringLiteral("opis"), f.Opis);
            q.Execute();
            WOTImportProgress::Tick();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral(
            "insert into T_STACJE (ST_ID, ST_ST_ID, ST_NUMER, ST_NAZWA, ST_GRANICZNA, ST_TYP, ST_CZASY, "
            "ST_DATA_OD, ST_DATA_DO, ST_AKTYWNA) "
            "values (:id, :stacja, :numer, :nazwa, :graniczna, :typ, :czasy, :od, :do, :aktywna)"));
        int rowId = 0;
        for (const TStationRow &s : ASource.Stations) {
            ++rowId;
            q.SetParam(QStringLiteral("id"), rowId);
            q.SetParam(QStringLiteral("stacja"), s.Id);
            q.SetParam(QStringLiteral("numer"),
                       MvWotCrypt::CryptNumber(s.Numer, MvWotCrypt::CryptMask(s.Id, rowId)));
            q.SetParam(QStringLiteral("nazwa"), MvWotCrypt::CryptText(s.Nazwa));
            q.SetParam(QStringLiteral("graniczna"), s.Graniczna ? 1 : 0);
            q.SetParam(QStringLiteral("typ"), s.Typ);
            q.SetParam(QStringLiteral("czasy"), s.Czasy.isEmpty() ? QVariant() : QVariant(s.Czasy));
            q.SetParam(QStringLiteral("od"), s.Range.From);
            q.SetParam(QStringLiteral("do"), s.Range.To);
            q.SetParam(QStringLiteral("aktywna"), s.Aktywna ? 1 : 0);
            q.Execute();
            WOTImportProgress::Tick();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_STACJE_CZYNNOSCI (SC_ST_ST_ID, SC_CZ_ID, SC_DATA_OD, "
                                        "SC_DATA_DO) values (:stacja, :czynnosc, :od, :do)"));
        for (const TStationFunction &sf : ASource.StationFunctions) {
            q.SetParam(QStringLiteral("stacja"), sf.Stacja);
            q.SetParam(QStringLiteral("czynnosc"), sf.Czynnosc);
            q.SetParam(QStringLiteral("od"), sf.Range.From);
            q.SetParam(QStringLiteral("do"), sf.Range.To);
            q.Execute();
            WOTImportProgress::Tick();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_STACJE_WEZLOWE (SW_NORM_ST_ST_ID, SW_WEZL_ST_ST_ID, "
                                        "SW_ODLEGLOSC, SW_DATA_OD, SW_DATA_DO) "
                                        "values (:stacja, :wezlowa, :km, :od, :do)"));
        for (const TJunction &j : ASource.Junctions) {
            q.SetParam(QStringLiteral("stacja"), j.Stacja);
            q.SetParam(QStringLiteral("wezlowa"), j.Wezlowa);
            q.SetParam(QStringLiteral("km"), j.Km);
            q.SetParam(QStringLiteral("od"), j.Range.From);
            q.SetParam(QStringLiteral("do"), j.Range.To);
            q.Execute();
            WOTImportProgress::Tick();
        }
    }
    {
        TDbQuery q(conn, QStringLiteral("insert into T_ODLEGLOSCI (OD_ID, OD_ST_ST_ID1, OD_ST_ST_ID2, "
                                        "OD_ODLEGLOSC, OD_DATA_OD, OD_DATA_DO) "
                                        "values (:id, :id1, :id2, :km, :od, :do)"));
        int id = 0;
        for (const TDistance &d : ASource.Distances) {
            q.SetParam(QStringLiteral("id"), ++id);
            q.SetParam(QStringLiteral("id1"), d.Wezlowa1);
            q.SetParam(QStringLiteral("id2"), d.Wezlowa2);
            q.SetParam(QStringLiteral("km"),
                       MvWotCrypt::CryptNumber(d.Km, MvWotCrypt::CryptMask(d.Wezlowa1, d.Wezlowa2)));
            q.SetParam(QStringLiteral("od"), d.Range.From);
            q.SetParam(QStringLiteral("do"), d.Range.To);
            q.Execute();
            WOTImportProgress::Tick();
        }
    }
    conn.Commit();
    for (const QString &index : deferred)
        conn.ExecuteImmediate(QStringLiteral("alter index \"%1\" active").arg(index));
    conn.Commit();

    // The indexes were made on empty tables; give the optimizer their real selectivity.
    {
        TDbQuery q(conn, QStringLiteral("select trim(rdb$index_name) from rdb$indices "
                                        "where coalesce(rdb$system_flag, 0) = 0"));
        q.Open();
        for (int r = 0; r < q.RecordCount(); ++r)
            conn.ExecuteImmediate(QStringLiteral("set statistics index \"%1\"").arg(q.AsString(r, 0)));
    }
    conn.Commit();
    conn.Close();
    conn.SetDatabaseReadOnly();
}

// Data written with the engine's synchronous writes off reaches the disk here, before the
// file takes the target's place; a failure (a full disk) is the import's failure. The engine
// creates its files for its owner and group alone; the list is read by every user of the
// machine (the file is read-only for the engine anyway). The mode is set through the open
// file, never by name.
void FinishFile(const DysSafeFile::TFolder &AWork, const QString &AName, const QString &ATarget)
{
    const int fd = ::openat(AWork.Descriptor(), QFile::encodeName(AName).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        throw MvException(QStringLiteral("Nie można zapisać pliku %1: %2.")
                          .arg(QDir::toNativeSeparators(ATarget), DysSafeFile::Reason(errno)));
    try {
        DysSafeFile::FinishDescriptor(fd, ATarget, 0644);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

// Why a database could not be written to ATarget, as far as the file system tells.
QString WriteCause(const QString &ATarget)
{
    const QFileInfo info(ATarget);
    if (QFile::encodeName(info.fileName()).size() > NAME_MAX || QFile::encodeName(ATarget).size() >= PATH_MAX)
        return QString::fromUtf8(MvPlRes::SImportNameTooLong);
    if (::access(QFile::encodeName(info.absolutePath()).constData(), W_OK) != 0)
        return QString::fromUtf8(MvPlRes::SImportNoWriteAccess)
               .arg(WOTQuoted(QDir::toNativeSeparators(info.absolutePath())));
    return QString::fromUtf8(MvPlRes::SImportEngineFailed);
}

// An engine failure while writing, in Polish, naming the file the user asked for: the
// temporary file beside it is the importer's own business.
MvException WriteFailure(const EDbEngineError &AError, const QString &ATemporary, const QString &ATarget)
{
    QString detail = AError.Message();
    detail.replace(ATemporary, ATarget).replace(QDir::toNativeSeparators(ATemporary), QDir::toNativeSeparators(ATarget));
    detail = detail.simplified();
    return MvException(QString::fromUtf8(MvPlRes::SImportWriteError)
                           .arg(WOTQuoted(QDir::toNativeSeparators(ATarget)), WriteCause(ATarget))
                       + QStringLiteral("\r\n") + QString::fromUtf8(MvPlRes::SEngineDetail).arg(detail));
}

} // namespace

QString WOTSchemaFile()
{
    const QString fromEnv = qEnvironmentVariable("DYS_SCHEMA_SQL");
    if (!fromEnv.isEmpty()) {
        if (!QFileInfo(fromEnv).isFile())
            throw MvException(QStringLiteral("Nie znaleziono schematu bazy danych %1.")
                              .arg(WOTQuoted(QDir::toNativeSeparators(fromEnv))));
        return fromEnv;
    }
    QStringList candidates;
    if (QCoreApplication::instance()) {
        const QDir app(QCoreApplication::applicationDirPath());
        candidates << app.filePath(QStringLiteral("schema.sql"))
                   << app.filePath(QStringLiteral("../share/dystanser/schema.sql"))
                   << app.filePath(QStringLiteral("db/schema.sql"));
    }
    // The source tree this file was compiled from (a build that was not installed).
    // Named by the build, not by __FILE__: a compiler cache makes that path relative.
    candidates << QStringLiteral(DYS_SOURCE_SCHEMA);
    for (const QString &c : candidates) {
        if (QFileInfo(c).isFile())
            return QDir::cleanPath(QFileInfo(c).absoluteFilePath());
    }
    throw MvException(QStringLiteral("Nie znaleziono schematu bazy danych (plik schema.sql)."));
}

TWOTImportSummary WOTImport(const QString &ASourceDir, const QString &AOutFile)
{
    return WOTImport(ASourceDir, AOutFile, TWOTImportProgress());
}

TWOTImportSummary WOTImport(const QString &ASourceDir, const QString &AOutFile, const TWOTImportProgress &AProgress)
{
    std::optional<WOTImportProgress::TScope> progress;
    if (!AProgress.IsEmpty())
        progress.emplace(AProgress, 2 * WOTImportProgress::CountSourceLines(ASourceDir));
    QElapsedTimer timer;
    timer.start();

    const TSource source = ReadSource(ASourceDir);
    const QString schema = ReadSchema();
    TWOTImportSummary summary = Summary(source);

    const QString target = QFileInfo(AOutFile).absoluteFilePath();
    if (QFileInfo(target).isDir())
        throw MvException(QStringLiteral("%1 jest folderem, a nie plikiem bazy danych.")
                          .arg(WOTQuoted(QDir::toNativeSeparators(target))));
    // The folder is found once, without following a link another user could have put on
    // the way, and everything below is done in it (DysSafeFile.h).
    const DysSafeFile::TFolder folder = DysSafeFile::OpenFolderOf(target, DysSafeFile::TMissing::Create);

    // The temporary file's name is the target's with a prefix and a suffix: a name too long
    // for that is refused here, in words, rather than by the engine.
    if (QFile::encodeName(QFileInfo(target).fileName()).size() > NAME_MAX - 28)
        throw MvException(QString::fromUtf8(MvPlRes::SImportWriteError)
                          .arg(WOTQuoted(QDir::toNativeSeparators(target)),
                               QString::fromUtf8(MvPlRes::SImportNameTooLong)));

    WOTRemoveStaleImportTemporaries(folder, target);
    QString workName;
    try {
        workName = WOTImportMakeWorkDir(folder, target);
    } catch (const MvException &) {
        throw MvException(QString::fromUtf8(MvPlRes::SImportWriteError)
                          .arg(WOTQuoted(QDir::toNativeSeparators(target)), WriteCause(target)));
    }
    const QString dbName = QFileInfo(target).fileName();
    // The engine takes a path only: the working folder's, with no link in it; nobody but the
    // user can change a name inside it.
    const QString temporary = QDir(QDir(folder.RealPath()).filePath(workName)).filePath(dbName);
    try {
        const DysSafeFile::TFolder work = DysSafeFile::OpenOwnFolderIn(folder, workName);
        if (work.Descriptor() < 0)
            throw MvException(QString::fromUtf8(MvPlRes::SImportWriteError)
                              .arg(WOTQuoted(QDir::toNativeSeparators(target)), WriteCause(target)));
        WriteDatabase(source, schema, temporary);
        FinishFile(work, dbName, target);
        WOTCommitImport(folder, work, dbName, WOTSeal::Digest(temporary), target);
    } catch (const EDbEngineError &e) {
        DysSafeFile::RemoveIn(folder, workName);
        throw WriteFailure(e, temporary, target);
    } catch (...) {
        DysSafeFile::RemoveIn(folder, workName);
        throw;
    }
    DysSafeFile::RemoveIn(folder, workName);

    summary.OutFile = target;
    summary.ElapsedMs = timer.elapsed();
    return summary;
}

TWOTImportSummary WOTCheckSource(const QString &ASourceDir)
{
    return Summary(ReadSource(ASourceDir));
}

QString WOTImportSummaryText(const TWOTImportSummary &ASummary)
{
    const QLocale pl(QLocale::Polish, QLocale::Poland);
    auto n = [&](int AValue) { return pl.toString(AValue); };
    QStringList lines;
    lines << QStringLiteral("Zaimportowano wykaz WOT do pliku %1").arg(QDir::toNativeSeparators(ASummary.OutFile))
          << QStringLiteral("  okresy obowiązywania:              %1").arg(n(ASummary.Okresy))
          << QStringLiteral("  czynności:                         %1").arg(n(ASummary.Czynnosci))
          << QStringLiteral("  stacje:                            %1 (wierszy: %2)")
                 .arg(n(ASummary.Stacje), n(ASummary.StacjeWiersze))
          << QStringLiteral("  czynności stacji:                  %1").arg(n(ASummary.StacjeCzynnosci))
          << QStringLiteral("  stacje węzłowe stacji:             %1").arg(n(ASummary.StacjeWezlowe))
          << QStringLiteral("  odległości między stacjami węzł.:  %1").arg(n(ASummary.Odleglosci))
          << QStringLiteral("Czas importu: %1 s").arg(pl.toString(ASummary.ElapsedMs / 1000.0, 'f', 1));
    return lines.join(u'\n');
}

QString WOTImportWarningsText(const TWOTImportSummary &ASummary)
{
    QStringList lines;
    for (const QString &warning : ASummary.Warnings)
        lines << QStringLiteral("Uwaga: ") + warning;
    return lines.join(u'\n');
}
