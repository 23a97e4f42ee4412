/*
 * Finds candidate routes between two stations. Each station id is expanded into path entries that
 * end at a junction, and the two path lists are compared to decide whether both stations share a
 * line. Every allowed pair of entries then becomes a distance record, with its
 * junction-to-junction kilometres read from the source. WOTCheckStations is separate: it may
 * rewrite both ids, replacing an LHS record that names a transition station with the plain record
 * of the same number.
 */
#include "uWOTObliczenia.h"

#include <memory>

QString WOTLhsWarningText()
{
    return QStringLiteral("Odległości między stacjami linii LHS oblicza się z pominięciem stacji przejścia.");
}

void WOTExpandStation(const TWOTStationsList &AStations, int AStationId, TWOTObliczeniaStacjeLista &AEntries)
{
    TWOTStationData *station = AStations.StationById(AStationId);
    // A junction, or a station counted as one for computations, ends its own path: a single entry
    // with neither an intermediate nor a junction entry, for which PathJunction later gives null.
    if (station->Wezlowa() || station->WezlowaDoObliczen()) {
        AEntries.Add(station, nullptr, nullptr);
        return;
    }
    // Example: a stNormal station whose entry leads to non-junction X, where X has entries to
    // junctions A and B, yields (station, X-entry, A-entry) and (station, X-entry, B-entry).
    for (TWOTJunctionData *entry : *station->StacjeWezlowe()) {
        const TWOTStationData *reached = entry->StacjaWezlowa();
        if (!reached)
            continue; // an entry leading nowhere gives no path
        // A station whose type is not stNormal, or any entry reaching a real junction, gives a
        // direct path: the junction entry fills the third slot and the intermediate slot stays
        // null.
        if (station->Typ() != stNormal || reached->Wezlowa() || reached->WezlowaDoObliczen()) {
            AEntries.Add(station, nullptr, entry);
            continue;
        }
        // A transition station: the path goes on along its own junction entries, no further.
        for (TWOTJunctionData *onward : *reached->StacjeWezlowe())
            if (onward->StacjaWezlowa())
                AEntries.Add(station, entry, onward);
    }
}

namespace {

// The junction that ends a path, or null when the station is a junction itself.
const TWOTStationData *PathJunction(const TWOTObliczeniaStacja &AEntry)
{
    // Entries added for junction stations carry a null third slot, which is why the result can be
    // null.
    return AEntry.StacjaWezlowa() ? AEntry.StacjaWezlowa()->StacjaWezlowa() : nullptr;
}

} // namespace

bool WOTStationsOnCommonLine(const TWOTObliczeniaStacjeLista &AList1, const TWOTObliczeniaStacjeLista &AList2)
{
    // An empty list on either side gives false, so no pair of such lists counts as one line.
    if (AList1.Count() == 0 || AList2.Count() == 0)
        return false;
    // Counts the paths of list 1 whose junction number also appears in list 2; the break keeps
    // each path of list 1 from counting more than once.
    int matching = 0;
    for (const TWOTObliczeniaStacja &e1 : AList1) {
        const TWOTStationData *j1 = PathJunction(e1);
        // A skipped path still counts in AList1.Count(), so any junction-less entry in list 1
        // makes the result false.
        if (!j1)
            continue;
        for (const TWOTObliczeniaStacja &e2 : AList2) {
            const TWOTStationData *j2 = PathJunction(e2);
            if (j2 && j2->Numer() == j1->Numer()) {
                ++matching;
                break;
            }
        }
    }
    // Example: list 1 with junction numbers 5 and 7 and list 2 with 7, 5 and 9 gives 2 of 2, so
    // true; list 2 with only 5 gives 1 of 2, so false.
    return matching == AList1.Count();
}

void WOTComputeDistances(IWOTDistanceSource &ASource, int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances)
{
    // Cleared before the expansions, so if expanding a station throws, the list stays empty and
    // its notice setting is untouched.
    ADistances->Clear();
    const TWOTStationsList &stations = *ASource.Stations();
    TWOTObliczeniaStacjeLista paths1;
    TWOTObliczeniaStacjeLista paths2;
    WOTExpandStation(stations, AStation1Id, paths1);
    WOTExpandStation(stations, AStation2Id, paths2);
    const bool commonLine = WOTStationsOnCommonLine(paths1, paths2);

    // The candidates come in as one change: notices are held back while they are added
    // and sent once at the end, also when a distance is missing.
    ADistances->SetExecuteOnChanged(false);
    // Turns notices back on first, then calls OnChanged directly, once for the whole batch.
    const auto notify = [ADistances] {
        ADistances->SetExecuteOnChanged(true);
        if (ADistances->OnChanged)
            ADistances->OnChanged(ADistances);
    };
    try {
        for (const TWOTObliczeniaStacja &e1 : paths1) {
            const TWOTStationData *junction1 = PathJunction(e1);
            // Side 1 is measured from its junction, or from the station itself when it is a
            // junction; side 2 makes the same choice in the ReadDistance call below.
            const int side1Id = junction1 ? junction1->Id() : e1.Stacja()->Id();
            for (const TWOTObliczeniaStacja &e2 : paths2) {
                const TWOTStationData *junction2 = PathJunction(e2);
                // On a common line both stations measure to the same junction.
                if (commonLine && (!junction1 || !junction2 || junction1->Numer() != junction2->Numer()))
                    continue;
                // The unique_ptr owns the record until release hands the pointer to the list.
                auto candidate = std::make_unique<TWOTDistanceData>();
                candidate->SetStacja1(e1.Stacja());
                candidate->SetStacja2(e2.Stacja());
                candidate->SetStacjaStyczna1(e1.StacjaPosredna());
                candidate->SetStacjaStyczna2(e2.StacjaPosredna());
                candidate->SetStWezlowa1(e1.StacjaWezlowa());
                candidate->SetStWezlowa2(e2.StacjaWezlowa());
                candidate->SetWspolnaLinia(commonLine);
                // Starts at 0 before ReadDistance fills it by reference.
                int distance = 0;
                ASource.ReadDistance(side1Id, junction2 ? junction2->Id() : e2.Stacja()->Id(), distance);
                candidate->SetOdlegloscWezl1i2(distance);
                ADistances->Add(candidate.release());
            }
        }
    } catch (...) {
        // Notices are restored and sent before the exception leaves, so listeners see the partial
        // list.
        notify();
        throw;
    }
    notify();
}

namespace {

// The plain record (name without "/") of an LHS station, searched from the last record.
int ResolveLhsStation(const TWOTStationsList &AStations, const TWOTStationData &AStation, bool AWarningAllowed,
                      const std::function<void(const QString &)> &AWarning)
{
    // A name without '/' is already the plain record and is kept without a warning.
    if (!AStation.Nazwa().contains(u'/'))
        return AStation.Id();
    // The warning is sent before the search, so it is shown even when the search then throws.
    if (AWarningAllowed && AWarning)
        AWarning(WOTLhsWarningText());
    // Searching from the end means that, when several plain records share the number, the last one
    // wins.
    for (int i = AStations.Count() - 1; i >= 0; --i) {
        const TWOTStationData *s = AStations.Items(i);
        if (s->Numer() == AStation.Numer() && !s->Nazwa().contains(u'/'))
            return s->Id();
    }
    // The number is zero-padded to six digits, e.g. 42 becomes 000042.
    throw Exception(QStringLiteral("Nie znaleziono stacji LHS o numerze: %1 bez określonej stacji przejścia.")
                    .arg(AStation.Numer(), 6, 10, QLatin1Char('0')));
}

} // namespace

void WOTCheckStations(IWOTDistanceSource &ASource, int &AStation1Id, int &AStation2Id,
                      const std::function<void(const QString &)> &AWarning)
{
    const TWOTStationsList &stations = *ASource.Stations();
    const TWOTStationData *station1 = stations.StationById(AStation1Id);
    const TWOTStationData *station2 = stations.StationById(AStation2Id);
    // Ids change only when both stations are of type stWide; otherwise both stay as given.
    if (station1->Typ() != stWide || station2->Typ() != stWide)
        return;
    const int resolved1 = ResolveLhsStation(stations, *station1, true, AWarning);
    const bool unchanged1 = resolved1 == AStation1Id;
    AStation1Id = resolved1;
    // The warning has been shown when station 1 was replaced: not a second time.
    AStation2Id = ResolveLhsStation(stations, *station2, unchanged1, AWarning);
}
