/*
 * Finds the shortest distance between two stations on one day from an import source, together with
 * the path it takes. A Probe keeps only the stations, junction entries and junction-to-junction
 * distances valid on that day. find turns a name or number into a station id. best expands each
 * station into its ways to a junction and prices every pair of ways through candidateTotal.
 * minimalDistance builds a new Probe for every call.
 */
#include "DistanceProbe.h"

#include <QHash>
#include <QSet>
#include <climits>
#include <cstdlib>

namespace samplegen {

namespace {

// One leg: the station it leads to and its length in km.
struct Entry
{
    int Target;
    int Km;
};

// One way from a station to a junction: an optional first leg to a transition station and
// the leg that ends at a junction (none when the station counts as one itself).
struct Way
{
    int Station;
    const Entry *Transition = nullptr;
    const Entry *Junction = nullptr;
};

class Probe
{
public:
    // Entries are kept only for stations valid that day. A distance row from a junction to itself
    // marks that station as counted, so expand treats it as a junction even though it has entries.
    Probe(const ImportSource &ASource, const QDate &ADay)
    {
        for (const SourceStation &s : ASource.Stations)
            if (s.Valid.contains(ADay))
                FStations.insert(s.Id, &s);
        for (const SourceJunctionEntry &e : ASource.JunctionEntries)
            if (e.Valid.contains(ADay) && FStations.contains(e.Station))
                FEntries[e.Station] << Entry{e.Junction, e.Km};
        for (const SourceDistance &d : ASource.Distances)
            if (d.Valid.contains(ADay)) {
                FDistances.insert(key(d.Junction1, d.Junction2), d.Km);
                if (d.Junction1 == d.Junction2)
                    FCounted.insert(d.Junction1);
            }
    }

    // A number matches only records without "/" in the name; a name matches case-insensitively. If
    // several match, the last one iterated wins. A name with "/" is then mapped to its plain
    // record by lhsPlain.
    int find(const QString &ANameOrNumber) const
    {
        bool isNumber = false;
        const int number = ANameOrNumber.toInt(&isNumber);
        int found = 0;
        for (const SourceStation *s : FStations)
            if (isNumber ? s->Number == number && !s->Name.contains(u'/')
                         : s->Name.compare(ANameOrNumber, Qt::CaseInsensitive) == 0)
                found = s->Id;
        if (!found)
            throw ToolError(QStringLiteral("Nie znaleziono stacji \"%1\".").arg(ANameOrNumber));
        return lhsPlain(found);
    }

    // On a common line, only pairs ending at junctions with the same number are priced. Because of
    // the <=, a later candidate of equal length replaces an earlier one. If either station has no
    // ways, the result stays INT_MAX with an empty path. A pair of different junctions with no
    // distance row throws.
    ProbeResult best(int A, int B) const
    {
        const QList<Way> ways1 = expand(A), ways2 = expand(B);
        const bool commonLine = onCommonLine(ways1, ways2);
        ProbeResult result{INT_MAX, {}};
        for (const Way &w1 : ways1)
            for (const Way &w2 : ways2) {
                const int j1 = w1.Junction ? w1.Junction->Target : w1.Station;
                const int j2 = w2.Junction ? w2.Junction->Target : w2.Station;
                if (commonLine && number(j1) != number(j2))
                    continue;
                // The database answers a junction paired with itself with 0 km, row or not.
                const int between = j1 == j2 ? FDistances.value(key(j1, j2), 0) : FDistances.value(key(j1, j2), -1);
                if (between < 0)
                    throw ToolError(QStringLiteral("Brak odległości między stacjami %1 i %2.").arg(name(j1), name(j2)));
                const int total = candidateTotal(w1, w2, between, commonLine);
                if (total <= result.Km)
                    result = ProbeResult{total, describe(w1, w2, commonLine)};
            }
        return result;
    }

private:
    // The pair is unordered: key(5, 3) and key(3, 5) are both (3 << 32) | 5.
    static quint64 key(int A, int B)
    {
        if (A > B)
            std::swap(A, B);
        return (quint64(quint32(A)) << 32) | quint32(B);
    }
    // A station with no junction entries is itself a junction.
    bool isJunction(int AId) const { return !FEntries.contains(AId); }
    // By reference: the ways keep pointers to the entries.
    const QList<Entry> &entriesOf(int AId) const
    {
        // A static empty list gives a reference that stays valid for stations without entries.
        static const QList<Entry> none;
        const auto it = FEntries.constFind(AId);
        return it == FEntries.cend() ? none : it.value();
    }
    int number(int AId) const { return FStations.value(AId)->Number; }
    QString name(int AId) const { return FStations.value(AId)->Name; }

    // A station written with its transition station after "/" is measured as its plain record.
    int lhsPlain(int AId) const
    {
        // Searches all stations valid that day for the same number without "/"; it throws when
        // there is none.
        const SourceStation *s = FStations.value(AId);
        if (!s->Name.contains(u'/'))
            return AId;
        for (const SourceStation *other : FStations)
            if (other->Number == s->Number && !other->Name.contains(u'/'))
                return other->Id;
        throw ToolError(QStringLiteral("Brak stacji LHS o numerze %1 bez stacji przejścia.").arg(s->Number));
    }

    // A junction or counted station is a single way with no legs. A station whose type is not "N",
    // or whose entry leads straight to a junction, gets a one-leg way. Otherwise the entry's
    // target is a transition station, and each of that station's entries adds a two-leg way. Such
    // a way may be empty if the transition station has no entries.
    QList<Way> expand(int AId) const
    {
        if (isJunction(AId) || FCounted.contains(AId))
            return {Way{AId}};
        QList<Way> ways;
        const SourceStation *s = FStations.value(AId);
        for (const Entry &j : entriesOf(AId)) {
            if (s->Type != u"N" || isJunction(j.Target) || FCounted.contains(j.Target)) {
                ways << Way{AId, nullptr, &j};
                continue;
            }
            for (const Entry &k : entriesOf(j.Target))
                ways << Way{AId, &j, &k};
        }
        return ways;
    }

    // Each way of L1 that has a junction must find a junction with the same number in L2. Ways
    // without a junction are skipped but still count in L1.size(), so any such way makes the
    // answer false.
    bool onCommonLine(const QList<Way> &L1, const QList<Way> &L2) const
    {
        if (L1.isEmpty() || L2.isEmpty())
            return false;
        int count = 0;
        for (const Way &w1 : L1) {
            if (!w1.Junction)
                continue;
            for (const Way &w2 : L2)
                if (w2.Junction && number(w2.Junction->Target) == number(w1.Junction->Target)) {
                    ++count;
                    break;
                }
        }
        return count == L1.size();
    }

    // On a common line the total is |W1 - W2|: legs of 12 and 30 km give 18. When one station is
    // the other's transition station, the answer is that leg alone. Otherwise the total is W1 +
    // between + W2, and the transition legs are added, or only their difference when both share
    // one transition station. For example, 5 + 40 + 7 with legs of 3 and 2 gives 57.
    static int candidateTotal(const Way &w1, const Way &w2, int ABetween, bool ACommonLine)
    {
        const int W1 = w1.Junction ? w1.Junction->Km : 0, W2 = w2.Junction ? w2.Junction->Km : 0;
        const int S1 = w1.Transition ? w1.Transition->Km : 0, S2 = w2.Transition ? w2.Transition->Km : 0;
        int total;
        if (ACommonLine)
            total = std::abs(W1 - W2);
        else if (w2.Transition && w2.Transition->Target == w1.Station)
            return S2;
        else if (w1.Transition && w1.Transition->Target == w2.Station)
            return S1;
        else
            total = W1 + ABetween + W2;
        if (w1.Transition && w2.Transition && w1.Transition->Target == w2.Transition->Target)
            return total + std::abs(S1 - S2);
        return total + S1 + S2;
    }

    QString describe(const Way &w1, const Way &w2, bool ACommonLine) const
    {
        // On a common line the second junction is left out, since both ways end at the same one.
        // removeDuplicates drops names that repeat, such as a station that is its own junction.
        QStringList parts{name(w1.Station)};
        if (w1.Transition)
            parts << name(w1.Transition->Target);
        if (w1.Junction)
            parts << name(w1.Junction->Target);
        if (w2.Junction && !(ACommonLine && w1.Junction))
            parts << name(w2.Junction->Target);
        if (w2.Transition)
            parts << name(w2.Transition->Target);
        parts << name(w2.Station);
        parts.removeDuplicates();
        return parts.join(QStringLiteral(" -> "));
    }

    // Stations valid on the day, by id; these pointers point into the ImportSource, which must
    // outlive the Probe.
    QHash<int, const SourceStation *> FStations;
    // Junction entries per station id; a station with no entries here counts as a junction.
    QHash<int, QList<Entry>> FEntries;
    // Km between two junctions, under key's unordered pair.
    QHash<quint64, int> FDistances;
    // Stations that have a distance row to themselves.
    QSet<int> FCounted;
};

} // namespace

ProbeResult minimalDistance(const ImportSource &ASource, const QDate &ADay, const QString &AStation1,
                            const QString &AStation2)
{
    // Each call rebuilds the day's indexes from the whole source before searching.
    const Probe probe(ASource, ADay);
    return probe.best(probe.find(AStation1), probe.find(AStation2));
}

} // namespace samplegen
