/*
 * Checks an import source held in memory, first across all editions (overlapping editions,
 * repeated function ids, stations changing number) and then once for each chosen day. The days are
 * each edition's first day plus every first day of a station, junction entry, station function or
 * distance row that falls inside some edition. For each day a DayCheck fills its station, entry
 * and counted-junction maps through its collect steps, then runs checks that read those maps.
 * Every message goes into one shared Findings, which lists a limited number per kind and adds a
 * total line for each kind that went over the limit.
 */
#include "ImportCheck.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <algorithm>
#include <set>
#include <unordered_set>

namespace samplegen {

namespace {

// Number of messages of one kind listed in full. Later ones of that kind only raise its count, so
// with 10 the eleventh message of a kind is dropped from the list and the kind gets a total line.
constexpr int ShownPerKind = 10;

// Collects messages, keeping only the first few of each kind and counting the rest.
class Findings
{
public:
    // FCounts[AKind] inserts zero for a new kind, so the reference is always usable. A kind enters
    // FOrder only when it first goes over the limit, so each overflowing kind gets one total line,
    // in the order the kinds overflowed.
    void add(const QString &AKind, const QString &AMessage)
    {
        int &count = FCounts[AKind];
        if (++count <= ShownPerKind)
            FMessages << AMessage;
        else if (!FOrder.contains(AKind))
            FOrder << AKind;
    }
    // Shown messages come in arrival order, then one line per overflowing kind whose total
    // includes the shown ones. For example, 13 messages of one kind give 10 lines plus a total of
    // 13.
    QStringList result() const
    {
        QStringList all = FMessages;
        for (const QString &kind : FOrder)
            all << QStringLiteral("(%1: razem %2 przypadków)").arg(kind).arg(FCounts.value(kind));
        return all;
    }

private:
    QStringList FMessages;
    QStringList FOrder;
    QHash<QString, int> FCounts;
};

// Order-free key of a pair: the smaller id goes in the high 32 bits, so (7,3) and (3,7) both give
// (3<<32)|7. Casting through quint32 keeps a negative id from sign-extending into the other half.
quint64 pairKey(int A, int B)
{
    if (A > B)
        std::swap(A, B);
    return (quint64(quint32(A)) << 32) | quint32(B);
}

QString dayText(const QDate &ADay) { return ADay.toString(Qt::ISODate); }

class DayCheck
{
public:
    DayCheck(const ImportSource &ASource, const QDate &ADay, Findings &AFindings)
        : FSource(ASource), FDay(ADay), F(AFindings)
    {
    }

    // The order is required: collectEntries and collectCounted test against FStations, and
    // isJunction and isKey, used by the three checks, need all three maps complete.
    void run()
    {
        collectStations();
        collectEntries();
        collectCounted();
        checkEntries();
        checkFunctions();
        checkDistances();
    }

private:
    // Keeps one row per station id valid on the day. A second valid row of the same id is reported
    // and skipped, so the first row in source order wins. The rows are then grouped by number to
    // find numbers shared by several stations.
    void collectStations()
    {
        QHash<int, QList<const SourceStation *>> byNumber;
        for (const SourceStation &s : FSource.Stations) {
            if (!s.Valid.contains(FDay))
                continue;
            if (FStations.contains(s.Id)) {
                F.add("stacja", QStringLiteral("%1: stacja %2 ma dwa ważne wiersze").arg(dayText(FDay)).arg(s.Id));
                continue;
            }
            FStations.insert(s.Id, &s);
            byNumber[s.Number] << &s;
        }
        for (auto it = byNumber.cbegin(); it != byNumber.cend(); ++it) {
            const auto &same = it.value();
            if (same.size() < 2)
                continue;
            // One number may name an LHS station twice: the plain record and the one with
            // its transition station after "/". Anything else is a duplicate.
            const int plain = std::count_if(same.begin(), same.end(),
                                            [](const SourceStation *s) { return !s->Name.contains(u'/'); });
            // Accepted only when every row of the number is LHS and exactly one of them has no "/"
            // in its name. Two LHS rows, one plain and one "name/...", pass; two plain LHS rows,
            // or an N row with an LHS row, are reported.
            const bool lhsTwin = plain == 1 && std::all_of(same.begin(), same.end(), [](const SourceStation *s) {
                return s->Type == u"LHS";
            });
            // The number is printed zero-padded to six digits, so 1234 shows as 001234.
            if (!lhsTwin)
                F.add("numer", QStringLiteral("%1: numer %2 ma %3 stacje").arg(dayText(FDay)).arg(it.key(), 6, 10, QChar(u'0')).arg(same.size()));
        }
    }

    // Builds FEntries for the day. An entry is reported and left out when its station or target is
    // not valid that day, or when it leads to the station itself. A repeated target is reported
    // and kept once. Any station that ends up in FEntries is not a junction for isJunction.
    void collectEntries()
    {
        for (const SourceJunctionEntry &e : FSource.JunctionEntries) {
            if (!e.Valid.contains(FDay))
                continue;
            if (!FStations.contains(e.Station)) {
                F.add("wpis", QStringLiteral("%1: wpis węzłowy stacji %2, której nie ma w wykazie").arg(dayText(FDay)).arg(e.Station));
                continue;
            }
            if (!FStations.contains(e.Junction)) {
                F.add("wpis", QStringLiteral("%1: stacja %2 prowadzi do stacji %3, której nie ma w wykazie")
                                  .arg(dayText(FDay)).arg(e.Station).arg(e.Junction));
                continue;
            }
            if (e.Junction == e.Station) {
                F.add("wpis", QStringLiteral("%1: stacja %2 prowadzi do samej siebie").arg(dayText(FDay)).arg(e.Station));
                continue;
            }
            QList<int> &targets = FEntries[e.Station];
            if (targets.contains(e.Junction))
                F.add("wpis", QStringLiteral("%1: stacja %2 ma dwa wpisy do stacji %3").arg(dayText(FDay)).arg(e.Station).arg(e.Junction));
            else
                targets << e.Junction;
        }
    }

    // Every self-pair distance row valid on the day adds its id to FCounted, which makes that
    // station a key station for isKey even though it has entries. Such a row is expected to say 0
    // km.
    void collectCounted()
    {
        for (const SourceDistance &d : FSource.Distances) {
            if (d.Junction1 != d.Junction2 || !d.Valid.contains(FDay))
                continue;
            if (!FStations.contains(d.Junction1))
                F.add("odległość", QStringLiteral("%1: para stacji %2 z samą sobą, a stacji nie ma w wykazie").arg(dayText(FDay)).arg(d.Junction1));
            else if (d.Km != 0)
                F.add("odległość", QStringLiteral("%1: para stacji %2 z samą sobą ma %3 km zamiast 0").arg(dayText(FDay)).arg(d.Junction1).arg(d.Km));
            FCounted.insert(d.Junction1);
        }
    }

    // A junction is a station valid on the day with no entry leading out of it.
    bool isJunction(int AId) const { return FStations.contains(AId) && !FEntries.contains(AId); }
    bool isKey(int AId) const { return isJunction(AId) || FCounted.contains(AId); }

    // Every path the minimal-distance computation can take must end at a junction or at a
    // station counted as one, with at most one transition station on the way.
    void checkEntries()
    {
        for (auto it = FEntries.cbegin(); it != FEntries.cend(); ++it) {
            const SourceStation *station = FStations.value(it.key());
            // Counted stations are key stations themselves, so their own entries are not followed.
            if (FCounted.contains(it.key()))
                continue;
            for (int target : it.value()) {
                if (isKey(target))
                    continue;
                // A non-key target is allowed only when the starting station is of type N. The
                // target is then a transition station, and each of its own entries must reach a
                // key station. So N station A to transition T to junction J passes, while T
                // leading on to another non-key station is reported.
                if (station->Type != u"N") {
                    F.add("droga", QStringLiteral("%1: stacja %2 (%3, typ %4) prowadzi do stacji %5, która nie jest węzłowa ani liczona jako węzłowa")
                                       .arg(dayText(FDay)).arg(station->Id).arg(station->Name, station->Type).arg(target));
                    continue;
                }
                for (int next : FEntries.value(target))
                    if (!isKey(next))
                        F.add("droga", QStringLiteral("%1: stacja %2 (%3) przez stację przejścia %4 dochodzi do stacji %5, która nie jest węzłowa")
                                           .arg(dayText(FDay)).arg(station->Id).arg(station->Name).arg(target).arg(next));
            }
        }
    }

    // Function ids are taken from every function row, with no day involved. Each station function
    // valid on the day must name a station valid that day and a known function, and one row can be
    // reported for both.
    void checkFunctions()
    {
        QSet<int> functions;
        for (const SourceFunction &f : FSource.Functions)
            functions.insert(f.Id);
        for (const SourceStationFunction &sf : FSource.StationFunctions) {
            if (!sf.Valid.contains(FDay))
                continue;
            if (!FStations.contains(sf.Station))
                F.add("czynność", QStringLiteral("%1: czynność stacji %2, której nie ma w wykazie").arg(dayText(FDay)).arg(sf.Station));
            if (!functions.contains(sf.Function))
                F.add("czynność", QStringLiteral("%1: stacja %2 ma nieznaną czynność %3").arg(dayText(FDay)).arg(sf.Station).arg(sf.Function));
        }
    }

    // The first pass takes each distance row valid on the day between two different stations. Both
    // ends must be key stations, and an unordered pair may appear only once, so A-B and B-A count
    // as a repeat.
    void checkDistances()
    {
        std::unordered_set<quint64> pairs;
        pairs.reserve(std::size_t(FSource.Distances.size()) * 2);
        for (const SourceDistance &d : FSource.Distances) {
            if (d.Junction1 == d.Junction2 || !d.Valid.contains(FDay))
                continue;
            for (int id : {d.Junction1, d.Junction2})
                if (!isKey(id))
                    F.add("odległość", QStringLiteral("%1: odległość %2-%3, a stacja %4 nie jest węzłowa ani liczona jako węzłowa")
                                           .arg(dayText(FDay)).arg(d.Junction1).arg(d.Junction2).arg(id));
            if (!pairs.insert(pairKey(d.Junction1, d.Junction2)).second)
                F.add("odległość", QStringLiteral("%1: odległość %2-%3 podana dwa razy").arg(dayText(FDay)).arg(d.Junction1).arg(d.Junction2));
        }
        // Every pair of key stations then needs a row: n key stations mean n(n-1)/2 lookups, so 4
        // keys need 6 pairs. Sorting the keys fixes the message order whatever the hash order is.
        QList<int> keys;
        for (auto it = FStations.cbegin(); it != FStations.cend(); ++it)
            if (isKey(it.key()))
                keys << it.key();
        std::sort(keys.begin(), keys.end());
        for (int i = 0; i < keys.size(); ++i)
            for (int j = i + 1; j < keys.size(); ++j)
                if (!pairs.count(pairKey(keys[i], keys[j])))
                    F.add("brak odległości", QStringLiteral("%1: brak odległości między stacjami %2 i %3")
                                                 .arg(dayText(FDay)).arg(keys[i]).arg(keys[j]));
        // With stations present but no key station, the pair loop has nothing to report, so this
        // case gets its own message.
        if (keys.isEmpty() && !FStations.isEmpty())
            F.add("węzły", QStringLiteral("%1: brak stacji węzłowych").arg(dayText(FDay)));
    }

    const ImportSource &FSource;
    QDate FDay;
    // Shared with the other days' checks and owned by checkImportSource.
    Findings &F;
    // Stations valid on the day by id. The pointers point into FSource.Stations and stay valid
    // only while that list is unchanged.
    QHash<int, const SourceStation *> FStations;
    // Station id to the junctions its valid entries lead to.
    QHash<int, QList<int>> FEntries;
    QSet<int> FCounted;
};

} // namespace

QStringList checkImportSource(const ImportSource &ASource)
{
    Findings findings;

    QList<Period> editions = ASource.Editions;
    // After sorting by first day, overlap only needs checking between neighbours. Periods are
    // inclusive, so an edition starting on the previous one's last day already overlaps.
    std::sort(editions.begin(), editions.end(), [](const Period &a, const Period &b) { return a.From < b.From; });
    // With no editions, no day is chosen and no DayCheck runs.
    if (editions.isEmpty())
        findings.add("wydanie", QStringLiteral("brak wydań wykazu"));
    for (int i = 1; i < editions.size(); ++i)
        if (editions[i].From <= editions[i - 1].To)
            findings.add("wydanie", QStringLiteral("wydania %1 i %2 zachodzą na siebie")
                                        .arg(dayText(editions[i - 1].From), dayText(editions[i].From)));

    QSet<int> functionIds;
    for (const SourceFunction &f : ASource.Functions)
        if (functionIds.contains(f.Id))
            findings.add("czynność", QStringLiteral("czynność %1 podana dwa razy").arg(f.Id));
        else
            functionIds.insert(f.Id);

    // A station keeps its number through all editions: users know stations by number.
    QHash<int, int> numberOf;
    // The first row of each station id sets its number. Each later row with another number is
    // reported, in source row order.
    for (const SourceStation &s : ASource.Stations) {
        const auto it = numberOf.constFind(s.Id);
        if (it == numberOf.cend())
            numberOf.insert(s.Id, s.Number);
        else if (it.value() != s.Number)
            findings.add("numer", QStringLiteral("stacja %1 zmienia numer z %2 na %3").arg(s.Id).arg(it.value()).arg(s.Number));
    }

    // The list is checked on the first day of every edition and on every day inside an
    // edition on which some row starts to be valid.
    std::set<QDate> days;
    for (const Period &e : editions)
        days.insert(e.From);
    // Only days inside some edition are taken, so a row starting before the first edition or
    // between editions adds no day.
    auto addDay = [&](const QDate &ADay) {
        for (const Period &e : editions)
            if (e.contains(ADay))
                days.insert(ADay);
    };
    for (const SourceStation &s : ASource.Stations)
        addDay(s.Valid.From);
    for (const SourceJunctionEntry &e : ASource.JunctionEntries)
        addDay(e.Valid.From);
    for (const SourceStationFunction &sf : ASource.StationFunctions)
        addDay(sf.Valid.From);
    // A set gathers the distance rows' first days, so addDay, which scans every edition, runs once
    // per distinct day however many rows share it.
    QSet<QDate> distanceStarts;
    for (const SourceDistance &d : ASource.Distances)
        distanceStarts.insert(d.Valid.From);
    for (const QDate &day : distanceStarts)
        addDay(day);

    // std::set runs the days in ascending order. Because one Findings serves every day, the
    // per-kind limit applies to the whole source, not to each day.
    for (const QDate &day : days)
        DayCheck(ASource, day, findings).run();
    return findings.result();
}

} // namespace samplegen
