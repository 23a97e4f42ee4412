#pragma once
// A second, small list beside the sample one, made so that the stations' identifiers mean
// other stations than in the sample: KATOWICE's identifier is POZNAŃ GŁÓWNY here (and KUTNO
// in the later edition, where POZNAŃ GŁÓWNY has a new one), POZNAŃ GŁÓWNY's identifier is
// WARSZAWA ZACHODNIA, HRUBIESZÓW's plain record's identifier is SĘDZISZÓW. KATOWICE itself
// is not in it. Its editions are the sample's two.

#include "import/WOTImporter.h"
#include "WotSource.h"

#include <QString>
#include <QTemporaryDir>

namespace OtherList {

inline const QString E1From = QStringLiteral("2025-12-14");
inline const QString E1To = QStringLiteral("2026-12-12");
inline const QString E2From = QStringLiteral("2026-12-13");
inline const QString E2To = QStringLiteral("2027-12-11");

// Station identifiers of this list.
enum : int {
    PoznanE1 = 10401,  // KATOWICE's identifier in the sample
    PoznanE2 = 10418,
    KutnoE1 = 50029,
    KutnoE2 = 10401,   // POZNAŃ GŁÓWNY's identifier of the first edition
    WarszawaZach = 30234, // POZNAŃ GŁÓWNY's identifier in the sample
    WarszawaWsch = 10018,
    HrubieszowLhs = 120095,
    WarszawaCentr = 30110,
    Swarzedz = 50012,
    HrubieszowSlash = 1020019,
    SedziszowLhs = 120019,
};

inline QString Import()
{
    static QTemporaryDir dir;
    static QString path;
    if (!path.isEmpty())
        return path;
    TWotSource w;
    w.Edition(E1From, E1To);
    w.Edition(E2From, E2To);
    w.Function(1, "WW", "Przyjmowanie i wydawanie przesyłek wagonowych");
    const auto both = [&](int AId, int ANumber, const QString &AName, const QString &AType = "N") {
        w.Station(AId, ANumber, AName, AType, false, {}, E1From, E2To);
        w.StationFunction(AId, 1, E1From, E2To);
    };
    w.Station(PoznanE1, 30234, "POZNAŃ GŁÓWNY", "N", false, {}, E1From, E1To);
    w.Station(PoznanE2, 30234, "POZNAŃ GŁÓWNY", "N", false, {}, E2From, E2To);
    w.Station(KutnoE1, 30110, "KUTNO", "N", false, {}, E1From, E1To);
    w.Station(KutnoE2, 30110, "KUTNO", "N", false, {}, E2From, E2To);
    both(WarszawaZach, 10018, "WARSZAWA ZACHODNIA");
    both(WarszawaWsch, 50029, "WARSZAWA WSCHODNIA");
    both(HrubieszowLhs, 120019, "HRUBIESZÓW TOWAROWY LHS", "LHS");
    both(WarszawaCentr, 50012, "WARSZAWA CENTRALNA");
    both(Swarzedz, 30301, "SWARZĘDZ");
    both(HrubieszowSlash, 120019, "HRUBIESZÓW TOWAROWY LHS/HRUBIESZÓW MIASTO", "LHS");
    both(SedziszowLhs, 120095, "SĘDZISZÓW LHS", "LHS");

    w.Junction(WarszawaCentr, WarszawaZach, 3, E1From, E2To);
    w.Junction(WarszawaCentr, WarszawaWsch, 4, E1From, E2To);
    w.Junction(Swarzedz, PoznanE1, 12, E1From, E1To);
    w.Junction(Swarzedz, PoznanE2, 12, E2From, E2To);
    w.Junction(HrubieszowSlash, WarszawaWsch, 290, E1From, E2To);
    w.Junction(SedziszowLhs, HrubieszowLhs, 200, E1From, E2To);

    // Every pair of junctions of an edition, and each with itself.
    struct TKm {
        int A, B, Km;
    };
    const auto distances = [&](int APoznan, int AKutno, const QString &AFrom, const QString &ATo) {
        const TKm pairs[] = {{APoznan, AKutno, 120},       {APoznan, WarszawaZach, 300},     {APoznan, WarszawaWsch, 306},
                             {AKutno, WarszawaZach, 125},  {AKutno, WarszawaWsch, 130},      {WarszawaZach, WarszawaWsch, 8},
                             {HrubieszowLhs, APoznan, 600}, {HrubieszowLhs, AKutno, 480},    {HrubieszowLhs, WarszawaZach, 350},
                             {HrubieszowLhs, WarszawaWsch, 345}};
        for (const TKm &p : pairs)
            w.Distance(p.A, p.B, p.Km, AFrom, ATo);
        for (int id : {APoznan, AKutno, int(WarszawaZach), int(WarszawaWsch), int(HrubieszowLhs)})
            w.Distance(id, id, 0, AFrom, ATo);
    };
    distances(PoznanE1, KutnoE1, E1From, E1To);
    distances(PoznanE2, KutnoE2, E2From, E2To);

    const QString source = dir.filePath(QStringLiteral("csv"));
    QDir().mkpath(source);
    w.Write(source);
    path = dir.filePath(QStringLiteral("inny.fdb"));
    WOTImport(source, path);
    return path;
}

} // namespace OtherList
