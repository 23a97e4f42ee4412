// The carriage route on small random networks, step by step, against a reference written
// here straight from the rules of the minimal distance and of the route (it uses none of
// the program's code). The steps are those of the route page (station 1 and 2, a junction
// added at a row, a transition or junction named for a group, a changed station, a deleted
// or moved junction, clearing) and the command-line tool's route built in one go.
//
// Seeded; DYS_ROUTE_CASES sets the number of cases (1000 by default). A failing case is
// shrunk to the fewest steps that still fail and printed with its network.

#include "TestNetwork.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <optional>
#include <random>
#include <sstream>

namespace {

// --- The network, as the reference sees it ----------------------------------------------

struct TRefStation {
    // Same value as the station's key in TRefNetwork::Stations; RandomNetwork sets both from one
    // id.
    int Id = 0;
    // CommonLine compares junctions by this number, not by id. RandomNetwork gives 1000 + id
    // unless a number is passed, so only the two LHS records (90 and 91) share one, 700001.
    int Numer = 0;
    QString Nazwa;
    // Any type other than stNormal makes Expand end the station's paths at its entries directly,
    // without going through a transition station.
    TWOTStationType Typ = stNormal;
    bool ForComputation = false; // counted as a junction by the minimal distance
    // Empty means the station is a junction. Each km becomes a path's JunctionKm or TransitionKm
    // in Expand.
    std::vector<std::pair<int, int>> Entries; // junction entries: station id, km
};

// Stations by id plus a symmetric distance table. The route reference and MinDistance read the
// network only through these members.
struct TRefNetwork {
    std::map<int, TRefStation> Stations;
    // Keyed with the smaller id first and holding 0 for a station with itself. ReadDistance orders
    // its arguments the same way.
    std::map<std::pair<int, int>, int> Km; // between stations counted as junctions

    // map::at throws std::out_of_range for an unknown id, so every id passed here must be a
    // station of the network.
    const TRefStation &St(int AId) const { return Stations.at(AId); }
    // A junction has no junction entries of its own.
    bool Junction(int AId) const { return St(AId).Entries.empty(); }
    // A station with ForComputation set (station 20) has an entry, yet Expand gives it a single
    // path, and its distance is read straight from Km.
    bool CountsAsJunction(int AId) const { return Junction(AId) || St(AId).ForComputation; }
    // The station has an entry to a station that is not a junction.
    bool WithTransition(int AId) const
    {
        // An entry to station 20 also counts here, because station 20 has an entry and so is not a
        // junction.
        for (const auto &[to, km] : St(AId).Entries)
            if (!Junction(to))
                return true;
        return false;
    }
    // ATo is one of the station's junction entries.
    bool Reaches(int AId, int ATo) const
    {
        for (const auto &[to, km] : St(AId).Entries)
            if (to == ATo)
                return true;
        return false;
    }
    // The lookup works in either argument order. A missing pair throws an Exception naming both
    // ids, smaller first, and a route step reports it as a refusal.
    int ReadDistance(int A, int B) const
    {
        const auto it = Km.find(A < B ? std::make_pair(A, B) : std::make_pair(B, A));
        if (it == Km.end())
            throw Exception(QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: %1 i %2")
                                .arg(std::min(A, B))
                                .arg(std::max(A, B)));
        return it->second;
    }
    // Id 0 stands for "no station" and prints as "-", as in the empty option slots of a tool step.
    QString Name(int AId) const { return AId ? St(AId).Nazwa : QStringLiteral("-"); }

    // One line per station in id order, with its entries, then every junction distance except the
    // zero self pairs. It is printed with a failing case.
    std::string Describe() const
    {
        std::ostringstream out;
        for (const auto &[id, s] : Stations) {
            out << "  " << s.Nazwa.toStdString() << " (id " << id << ", nr " << s.Numer
                << (s.Typ == stNarrow ? ", narrow" : s.Typ == stWide ? ", LHS" : "")
                << (s.ForComputation ? ", counted as a junction" : "") << ")";
            for (const auto &[to, km] : s.Entries)
                out << " -> " << Name(to).toStdString() << " " << km;
            out << '\n';
        }
        out << "  junction distances:";
        for (const auto &[pair, km] : Km)
            if (pair.first != pair.second)
                out << ' ' << Name(pair.first).toStdString() << '-' << Name(pair.second).toStdString() << ' ' << km;
        out << '\n';
        return out.str();
    }
};

// Junctions (one pair of them possibly of the LHS line), perhaps a station counted as a
// junction, transition stations, stations with one or two junction entries (to junctions or
// to transition stations), perhaps a narrow-gauge station and an LHS "/" record.
TRefNetwork RandomNetwork(std::mt19937 &ARng)
{
    // Both bounds are inclusive.
    const auto pick = [&ARng](int ALo, int AHi) { return std::uniform_int_distribution<int>(ALo, AHi)(ARng); };
    TRefNetwork n;
    // A number of 0 gives 1000 + id. Adding the same id twice replaces the earlier record.
    const auto add = [&n](int AId, const QString &ANazwa, TWOTStationType ATyp = stNormal, int ANumer = 0) {
        TRefStation s;
        s.Id = AId;
        s.Numer = ANumer ? ANumer : 1000 + AId;
        s.Nazwa = ANazwa;
        s.Typ = ATyp;
        n.Stations[AId] = s;
    };
    // Junction ids run from 1 to junctionCount, so junctions[pick(0, junctionCount - 1)] picks
    // only among these and never station 90.
    std::vector<int> junctions;
    const int junctionCount = pick(3, 5);
    for (int i = 1; i <= junctionCount; ++i) {
        add(i, QStringLiteral("J%1").arg(i));
        junctions.push_back(i);
    }
    // In half the networks station 90 joins the junctions with type stWide. Its "/" record 91 is
    // added at the end.
    const bool lhs = pick(0, 1) == 1;
    if (lhs) {
        add(90, QStringLiteral("L LHS"), stWide, 700001);
        junctions.push_back(90);
    }
    // Every station here gets a distance to every other one, so a path may end at any of them.
    std::vector<int> reachable = junctions; // what a path may end at
    // In one network in three, station 20 is added. It counts as a junction but still has one
    // entry, to one of the numbered junctions.
    if (pick(0, 2) == 0) {
        add(20, QStringLiteral("W"));
        n.Stations[20].ForComputation = true;
        n.Stations[20].Entries.push_back({junctions[pick(0, junctionCount - 1)], pick(1, 30)});
        reachable.push_back(20);
    }
    // j starts at i, so each unordered pair is written once and each station's self pair gets 0.
    // For example, reachable {1, 2, 3} gives six keys, three of them 0.
    for (size_t i = 0; i < reachable.size(); ++i)
        for (size_t j = i; j < reachable.size(); ++j)
            n.Km[{std::min(reachable[i], reachable[j]), std::max(reachable[i], reachable[j])}] = i == j ? 0 : pick(10, 150);

    // Entries to distinct stations, one or two of them.
    const auto link = [&](int AId, const std::vector<int> &ATo) {
        // The count is capped by the list size. Drawing from a shuffled copy without repeats keeps
        // the entries distinct.
        const int count = std::min<int>(pick(1, 2), static_cast<int>(ATo.size()));
        std::vector<int> to = ATo;
        std::shuffle(to.begin(), to.end(), ARng);
        for (int i = 0; i < count; ++i)
            n.Stations[AId].Entries.push_back({to[i], pick(1, 40)});
    };
    // Transition stations have ids 30 and 31 and link only to reachable stations, so each has one
    // or two entries that end a path.
    std::vector<int> transitions;
    const int transitionCount = pick(1, 2);
    for (int i = 0; i < transitionCount; ++i) {
        add(30 + i, QStringLiteral("T%1").arg(i + 1));
        link(30 + i, reachable);
        transitions.push_back(30 + i);
    }
    // Plain stations S (ids 40 to 43) may link to a transition station. Such an entry is what
    // makes Expand go through a transition.
    std::vector<int> targets = reachable;
    targets.insert(targets.end(), transitions.begin(), transitions.end());
    const int stationCount = pick(2, 4);
    for (int i = 0; i < stationCount; ++i) {
        add(40 + i, QStringLiteral("S%1").arg(i + 1));
        link(40 + i, targets);
    }
    // Station 60 is narrow-gauge, so Expand stops at its entries even though they are all
    // reachable stations.
    if (pick(0, 1)) {
        add(60, QStringLiteral("N"), stNarrow);
        link(60, reachable);
    }
    if (lhs) {
        // The "/" record shares 90's number and type and has a single entry, to junction 1.
        add(91, QStringLiteral("L LHS/J1"), stWide, 700001);
        n.Stations[91].Entries.push_back({1, pick(1, 20)});
    }
    return n;
}

// --- The minimal distance, as the rules say ----------------------------------------------

struct TRefPath {
    int Station = 0;
    int Transition = 0; // the transition station the path runs through, 0 for none
    int TransitionKm = 0;
    int Junction = 0; // the junction that ends the path, 0 when the station counts as one
    int JunctionKm = 0;
};

// Example: S1 -> T1 5, with T1 -> J2 12 and T1 -> J3 7, gives {S1, T1, 5, J2, 12} and {S1, T1, 5,
// J3, 7}. A station counting as a junction gives one path with Junction 0, so MinDistance reads Km
// from the station itself.
std::vector<TRefPath> Expand(const TRefNetwork &N, int AId)
{
    if (N.CountsAsJunction(AId))
        return {TRefPath{AId}};
    std::vector<TRefPath> paths;
    for (const auto &[to, km] : N.St(AId).Entries) {
        // For a non-normal type, or an entry to a station counting as a junction, the path ends at
        // the entry. Otherwise the entry is a transition station, and each of its entries gives
        // one path.
        if (N.St(AId).Typ != stNormal || N.CountsAsJunction(to)) {
            paths.push_back({AId, 0, 0, to, km});
        } else {
            for (const auto &[junction, km2] : N.St(to).Entries)
                paths.push_back({AId, to, km, junction, km2});
        }
    }
    return paths;
}

// True only when both lists are non-empty and every path of L1 ends at a junction whose number
// some path of L2 also ends at. An L1 path with Junction 0 is skipped and not counted, so one such
// path makes the result false. Example: A only via J2 and B via J2 and J3 gives true.
bool CommonLine(const TRefNetwork &N, const std::vector<TRefPath> &L1, const std::vector<TRefPath> &L2)
{
    if (L1.empty() || L2.empty())
        return false;
    size_t count = 0;
    for (const TRefPath &a : L1) {
        if (!a.Junction)
            continue;
        const bool shared = std::any_of(L2.begin(), L2.end(), [&](const TRefPath &b) {
            return b.Junction && N.St(b.Junction).Numer == N.St(a.Junction).Numer;
        });
        count += shared ? 1 : 0;
    }
    return count == L1.size();
}

// Every path of A is paired with every path of B, and the smallest candidate total wins. Example
// without a common line: A -> J1 10, B -> J2 4, Km J1-J2 50 gives 10 + 50 + 4 = 64. With a common
// line, A -> J1 10 and B -> J1 4 give |10 - 4| = 6.
int MinDistance(const TRefNetwork &N, int A, int B)
{
    const std::vector<TRefPath> L1 = Expand(N, A), L2 = Expand(N, B);
    const bool common = CommonLine(N, L1, L2);
    // Id 0 maps to -1, so a path without a junction never matches one with a junction.
    const auto Numer = [&N](int AId) { return AId ? N.St(AId).Numer : -1; };
    std::vector<int> totals;
    for (const TRefPath &p1 : L1)
        for (const TRefPath &p2 : L2) {
            // On a common line, only pairs ending at junctions with the same number are
            // candidates.
            if (common && Numer(p1.Junction) != Numer(p2.Junction))
                continue;
            // The pair is read before the case is chosen, so a missing Km entry throws even where
            // m goes unused.
            const int m = N.ReadDistance(p1.Junction ? p1.Junction : A, p2.Junction ? p2.Junction : B);
            const int w1 = p1.JunctionKm, w2 = p2.JunctionKm, s1 = p1.TransitionKm, s2 = p2.TransitionKm;
            int total = 0;
            if (common) {
                total = std::abs(w1 - w2);
            } else if (p2.Transition && p2.Transition == A) {
                totals.push_back(s2);
                continue;
            } else if (p1.Transition && p1.Transition == B) {
                totals.push_back(s1);
                continue;
            } else {
                total = w1 + m + w2;
            }
            // Both paths through the same transition station share its leg, so only the difference
            // counts. Example: 8 and 5 give 3, not 13.
            total += p1.Transition && p1.Transition == p2.Transition ? std::abs(s1 - s2) : s1 + s2;
            totals.push_back(total);
        }
    // The best is scanned from the last candidate; among equal totals the value is the same.
    int best = INT_MAX;
    for (int i = static_cast<int>(totals.size()) - 1; i >= 0; --i)
        best = std::min(best, totals[i]);
    // With no candidate, the distance is 0.
    return totals.empty() ? 0 : best;
}

// --- The route, as the rules say ----------------------------------------------------------
//
// Written from the rules of the route, with these decisions of the program over them:
//  - a single way already on the route (station 1 and station 2 meeting at one transition
//    station or junction) is not filled in a second time;
//  - a group needs no junction when the other group's junction station (its own station,
//    when that is a junction) is one of the junctions its transition station, or without
//    one its own station, reaches; it needs no transition station, and then no junction,
//    when the other group's transition station is one of its own station's;
//  - a takeover that fails leaves the entries where they were;
//  - the first entry of the route has no leg.

enum : int { P = sgPoczatkowa, I = sgPosrednia, K = sgKoncowa };
// IndexFor and StationCanChange walk kinds downwards from a kind to Own. Needs and FTable are
// indexed by these values.
enum : int { Own = skPoczatkowa, Tr = skPrzejscia, Jn = skWezlowa };

// One row of the reference route.
struct TRefEntry {
    int Serial = 0; // identity of the entry
    int Station = 0;
    // Default group for an entry built outside NewEntry, as RouteChoices' mirror does.
    int Group = I;
    int Kind = Jn;
    // MinDistance from the previous entry's station. MakeComputes keeps it 0 for the first entry.
    int Distance = 0;
};

// The entries in route order, with the same checks as the program's route. Insert and Check
// complete the groups and take over intermediates. Check recomputes Needs. MakeComputes fills
// distances.
class TRefRoute {
public:
    // On an empty route, Check leaves Needs set for Own and Jn of both groups and clear for Tr.
    explicit TRefRoute(const TRefNetwork &ANet) : N(ANet) { Check(); }

    // Public, because the page steps in TCase erase and edit entries directly before calling Check
    // or MakeComputes.
    std::vector<TRefEntry> E;
    // Needs[group][kind]: the group lacks a station of that kind. Check rewrites it whole.
    bool Needs[3][3] = {};

    // Serials start at 1, so 0 means "none" in FTable. The kind is set before the station, because
    // SetStation turns the kind into Jn for a junction.
    TRefEntry NewEntry(int AStation, int AGroup, int AKind)
    {
        TRefEntry e;
        e.Serial = ++FSerials;
        e.Group = AGroup;
        e.Kind = AKind;
        SetStation(e, AStation);
        return e;
    }
    // Choosing junction J1 as station 1 makes the entry group P with kind Jn, so that group then
    // has no Own entry. Setting the same station again keeps the kind.
    void SetStation(TRefEntry &AEntry, int AStation)
    {
        if (AEntry.Station == AStation)
            return;
        AEntry.Station = AStation;
        if (N.Junction(AStation))
            AEntry.Kind = Jn;
    }
    int Count() const { return static_cast<int>(E.size()); }
    // Returns the last entry of that kind and group, matching Refresh, where the last entry wins.
    int IndexOfKind(int AKind, int AGroup) const
    {
        for (int i = Count() - 1; i >= 0; --i)
            if (E[i].Kind == AKind && E[i].Group == AGroup)
                return i;
        return -1;
    }
    // Returns the first entry of the group, which is where intermediates start and where the K
    // part begins.
    int IndexOfGroup(int AGroup) const
    {
        for (int i = 0; i < Count(); ++i)
            if (E[i].Group == AGroup)
                return i;
        return -1;
    }
    int IndexOfStation(int AStation) const
    {
        for (int i = Count() - 1; i >= 0; --i)
            if (E[i].Station == AStation)
                return i;
        return -1;
    }
    int IndexOfSerial(int ASerial) const
    {
        for (int i = 0; i < Count(); ++i)
            if (E[i].Serial == ASerial)
                return i;
        return -1;
    }
    // P is laid out Own, Tr, Jn forwards and K in the reverse order. A missing kind goes just
    // after the nearest lower kind for P, or at that kind's index for K, which places it before
    // that entry. With no lower kind, it goes at 0 for P or at the end for K. An existing entry of
    // the same kind gives its own index.
    int IndexFor(int AGroup, int AKind) const
    {
        if (const int same = IndexOfKind(AKind, AGroup); same >= 0)
            return same;
        for (int k = AKind - 1; k >= Own; --k)
            if (const int i = IndexOfKind(k, AGroup); i >= 0)
                return AGroup == P ? i + 1 : i;
        return AGroup == P ? 0 : Count();
    }
    void RangeForInsert(int AGroup, int &AFrom, int &ATo) const
    {
        AFrom = ATo = Count();
        for (int i = Count() - 1; i >= 0; --i) {
            if (E[i].Group > AGroup) {
                ATo = i;
            } else if (E[i].Group < AGroup) {
                AFrom = i + 1;
                break;
            }
        }
    }
    bool CanInsertAtPos(int AGroup, int AIndex) const
    {
        int from, to;
        RangeForInsert(AGroup, from, to);
        return from <= AIndex && AIndex <= to;
    }
    // Intermediates may always change and own stations never. Another group entry may change only
    // when the nearest lower-kind entry of its group has more than one entry in the network; with
    // none, it may not change.
    bool StationCanChange(int AIndex) const
    {
        if (AIndex < 0 || AIndex >= Count())
            return false;
        if (E[AIndex].Group == I)
            return true;
        if (E[AIndex].Kind == Own)
            return false;
        for (int k = E[AIndex].Kind - 1; k >= Own; --k)
            if (const int i = IndexOfKind(k, E[AIndex].Group); i >= 0)
                return N.St(E[i].Station).Entries.size() > 1;
        return false;
    }

    // For an intermediate, AIndex < 0 means "before station 2's part, else at the end". Any other
    // index must lie in RangeForInsert or the insert is refused. For a group entry, the index is
    // ignored and IndexFor places it, after the group's old entries are dropped when AClearGroup
    // is set.
    int Insert(int AIndex, TRefEntry AEntry, bool AClearGroup)
    {
        int position;
        if (AEntry.Group == I) {
            if (AIndex < 0) {
                position = IndexOfGroup(K);
                if (position < 0)
                    position = Count();
            } else {
                if (!CanInsertAtPos(I, AIndex))
                    throw Exception(QStringLiteral("Stacji nie można wpisać na pozycji: %1").arg(AIndex));
                position = AIndex;
            }
        } else {
            if (AClearGroup)
                std::erase_if(E, [&](const TRefEntry &e) { return e.Group == AEntry.Group; });
            position = IndexFor(AEntry.Group, AEntry.Kind);
        }
        E.insert(E.begin() + position, AEntry);
        try {
            Check();
            MakeComputes();
        } catch (...) {
            // Check may have shifted positions, so only the new entry is taken out, found by its
            // serial. Entries dropped by AClearGroup are not put back.
            if (const int i = IndexOfSerial(AEntry.Serial); i >= 0)
                E.erase(E.begin() + i);
            Refresh();
            throw;
        }
        return position;
    }

    // P is completed before K, and P is checked before K, so a refusal for P stops the check of K.
    // Refresh runs again because completion and takeover move entries.
    void Check()
    {
        Complete(P);
        Complete(K);
        Refresh();
        for (auto &row : Needs)
            for (bool &cell : row)
                cell = false;
        CheckGroup(P);
        CheckGroup(K);
    }

    // Exceptions from MinDistance propagate to the caller.
    void MakeComputes()
    {
        if (!E.empty())
            E[0].Distance = 0;
        for (int i = 1; i < Count(); ++i)
            E[i].Distance = MinDistance(N, E[i - 1].Station, E[i].Station);
    }

    // Only distances are recomputed; no Check runs after a move.
    void Move(int AFrom, int ATo)
    {
        const TRefEntry e = E[AFrom];
        E.erase(E.begin() + AFrom);
        E.insert(E.begin() + ATo, e);
        MakeComputes();
    }

private:
    // The last entry of every group and kind, by serial (0: none).
    int Table(int AGroup, int AKind) const { return FTable[AGroup][AKind]; }
    // A serial of 0, or one no longer on the route, gives 0.
    int StationOf(int ASerial) const
    {
        const int i = ASerial ? IndexOfSerial(ASerial) : -1;
        return i >= 0 ? E[i].Station : 0;
    }
    // Later entries overwrite earlier ones, so each cell holds the last entry of that group and
    // kind.
    void Refresh()
    {
        for (auto &row : FTable)
            for (int &cell : row)
                cell = 0;
        for (const TRefEntry &e : E)
            FTable[e.Group][e.Kind] = e.Serial;
    }

    // P inserts after the anchor entry (offset 1) and K before it (offset 0), matching IndexFor's
    // layout. Example: S1 with its only entry T1, and T1 with its only entry J2, turn [S1] as P
    // into [S1, T1, J2]. As K they give [J2, T1, S2].
    void Complete(int AGroup)
    {
        const int offset = AGroup == P ? 1 : 0;
        Refresh();
        const int s = StationOf(Table(AGroup, Own));
        if (s) {
            bool addedTransition = false;
            const auto &entries = N.St(s).Entries;
            // Completion happens only when the group has no transition and no junction, and its
            // station has exactly one entry that is not yet on the route.
            if (!Table(AGroup, Tr) && !Table(AGroup, Jn) && entries.size() == 1
                && IndexOfStation(entries[0].first) < 0) {
                const int own = IndexOfKind(Own, AGroup);
                // The entry is taken as a transition when the own station has any entry that is
                // not a junction.
                const int kind = N.WithTransition(s) ? Tr : Jn;
                TRefEntry e = NewEntry(entries[0].first, AGroup, Jn);
                e.Kind = kind;
                E.insert(E.begin() + own + offset, e);
                addedTransition = kind == Tr;
            }
            // The table is not refreshed after the first insert, so this still reads the group's
            // state from before the completion.
            if (!Table(AGroup, Jn) && addedTransition) {
                const int t = IndexOfKind(Tr, AGroup);
                const auto &next = N.St(E[t].Station).Entries;
                if (next.size() == 1 && IndexOfStation(next[0].first) < 0) {
                    TRefEntry e = NewEntry(next[0].first, AGroup, Jn);
                    e.Kind = Jn;
                    E.insert(E.begin() + t + offset, e);
                }
            }
        }
        // Takeover runs even when the group has no own station. It then finds no owner and moves
        // nothing.
        TakeOver(AGroup);
    }

    // Walks intermediates from the end. An intermediate reached by the group's own station, or
    // failing that by its transition station, moves into the group. MoveIntoGroup calls Insert,
    // which reruns Check, so completion and takeover run again inside.
    void TakeOver(int AGroup)
    {
        const bool hadOwn = Table(AGroup, Own) != 0;
        const bool hadTransition = Table(AGroup, Tr) != 0;
        // The route may shrink or grow inside the loop, so the next index is clamped to the last
        // entry.
        for (int i = Count() - 1; i >= 0; i = std::min(i - 1, Count() - 1)) {
            if (E[i].Group != I)
                continue;
            const int serial = E[i].Serial;
            bool moved = false;
            if (hadOwn)
                if (const int owner = StationOf(Table(AGroup, Own)))
                    moved = MoveIntoGroup(serial, AGroup, owner);
            if (!moved && hadTransition)
                if (const int owner = StationOf(Table(AGroup, Tr)))
                    MoveIntoGroup(serial, AGroup, owner);
        }
    }

    // Returns false, with nothing changed, when the owner has no entry to the station. Example:
    // own S1 with the only entry J2, and J2 as an intermediate, makes J2 the group's junction. Any
    // existing entry of the same kind is replaced.
    bool MoveIntoGroup(int ASerial, int AGroup, int AOwner)
    {
        const int at = IndexOfSerial(ASerial);
        if (!N.Reaches(AOwner, E[at].Station))
            return false;
        const int kind = N.WithTransition(AOwner) ? Tr : Jn;
        const std::vector<TRefEntry> before = E;
        TRefEntry e = E[at];
        E.erase(E.begin() + at);
        int replaced = 0;
        if (const int taken = IndexOfKind(kind, AGroup); taken >= 0) {
            replaced = E[taken].Serial;
            E.erase(E.begin() + taken);
        }
        e.Group = AGroup;
        e.Kind = kind;
        try {
            // AClearGroup is false so the group's other entries stay. The index is ignored for a
            // group entry.
            Insert(0, e, false);
        } catch (...) {
            // Both entries go back in front of the entries that followed them (the replaced
            // one first); what a completion added meanwhile stays.
            std::vector<TRefEntry> without = before;
            // The moved entry is left out, so the replaced entry's follower is looked up in the
            // order that held after the move.
            without.erase(without.begin() + at);
            for (size_t i = 0; i < without.size(); ++i)
                if (replaced && without[i].Serial == replaced)
                    Reinsert(without, i, false);
            // The moved entry was an intermediate. With no follower left, it goes before station
            // 2's part.
            Reinsert(before, static_cast<size_t>(at), true);
            Refresh();
            throw;
        }
        return true;
    }
    // Puts ABefore[AIndex] back in front of the entry that followed it; failing that, an
    // intermediate entry before the end group, else at the end.
    void Reinsert(const std::vector<TRefEntry> &ABefore, size_t AIndex, bool AIntermediate)
    {
        // The follower is found by serial in the current list. The last entry has no follower.
        int back = AIndex + 1 < ABefore.size() ? IndexOfSerial(ABefore[AIndex + 1].Serial) : -1;
        if (back < 0 && AIntermediate)
            back = IndexOfGroup(K);
        if (back < 0)
            back = Count();
        E.insert(E.begin() + back, ABefore[AIndex]);
    }

    // Example: own station S1 with an entry to J2, while the other group already has J2 as its
    // junction, means this group needs no junction. A group with neither an own station nor a
    // transition station shares nothing.
    bool SharesWay(int AGroup, int AKind) const
    {
        const int theirs = StationOf(Table(AGroup == P ? K : P, AKind));
        if (!theirs)
            return false;
        const int from = AKind == Jn && Table(AGroup, Tr) ? StationOf(Table(AGroup, Tr)) : StationOf(Table(AGroup, Own));
        return from && N.Reaches(from, theirs);
    }

    // Sets Needs for one group and throws when its transition or junction is not reached.
    void CheckGroup(int AGroup)
    {
        const int s = StationOf(Table(AGroup, Own));
        const int t = StationOf(Table(AGroup, Tr));
        const int j = StationOf(Table(AGroup, Jn));
        const bool sharedTransition = !t && SharesWay(AGroup, Tr);
        // The junction need is set only while the group has none.
        if (!j)
            Needs[AGroup][Jn] = !sharedTransition && !SharesWay(AGroup, Jn);
        // With no own station, a junction in its place (a junction chosen as station 1 or 2)
        // satisfies the group, and nothing else is checked.
        if (!s) {
            Needs[AGroup][Own] = !j;
            return;
        }
        // A station with no entry leading to a transition station must not be given one.
        if (N.WithTransition(s)) {
            if (!t)
                Needs[AGroup][Tr] = !sharedTransition;
            else if (!N.Reaches(s, t))
                throw Exception(QStringLiteral("Nieprawidłowa stacja przejścia dla stacji: %1").arg(N.Name(s)));
        } else if (t) {
            throw Exception(QStringLiteral("Dla stacji: %1 nie może być podana stacja przejścia.").arg(N.Name(s)));
        }
        if (j) {
            // The junction must be an entry of the transition station when there is one, else of
            // the own station.
            const int reached = t ? t : s;
            if (!N.Reaches(reached, j))
                throw Exception(QStringLiteral("Nieprawidłowa stacja węzłowa dla stacji: %1").arg(N.Name(reached)));
        }
    }

    const TRefNetwork &N;
    int FTable[3][3] = {};
    int FSerials = 0;
};

// --- The steps ----------------------------------------------------------------------------

enum TStepKind {
    stepStation1, // the page's station 1 field
    stepStation2,
    stepAddAt,    // a junction added with the selection window at a row
    stepAddTarget, // "Dodaj" when the route lacks a transition or junction of a group
    stepChange,   // another station chosen for an entry
    stepDelete,   // an intermediate junction deleted
    stepClear,
    stepMove,     // an intermediate junction moved up or down
    stepTool,     // the tool's route in one go (on an empty route)
};

struct TStep {
    // A and B default to 0 for steps that do not use them.
    TStep(TStepKind AKind, int AA = 0, int AB = 0) : Kind(AKind), A(AA), B(AB) {}
    TStepKind Kind;
    int A = 0, B = 0; // stations and rows, read against the route as it stands
    std::vector<int> Tool; // station1, station2, transition1, junction1, transition2, junction2, vias...
};

// One readable line per step for the failure report. Tool options left at 0 are omitted.
std::string StepText(const TRefNetwork &N, const TStep &S)
{
    const auto name = [&N](int AId) { return N.Name(AId).toStdString(); };
    std::ostringstream out;
    switch (S.Kind) {
    case stepStation1: out << "station 1 := " << name(S.A); break;
    case stepStation2: out << "station 2 := " << name(S.A); break;
    case stepAddAt: out << "add junction " << name(S.A) << " at row " << S.B; break;
    case stepAddTarget: out << "add for what the route lacks, choice " << S.A; break;
    case stepChange: out << "change entry " << S.B << " to choice " << S.A; break;
    case stepDelete: out << "delete intermediate " << S.A; break;
    case stepClear: out << "clear intermediates"; break;
    case stepMove: out << "move intermediate " << S.A << (S.B ? " down" : " up"); break;
    case stepTool:
        out << "route " << name(S.Tool[0]) << ' ' << name(S.Tool[1]);
        for (int i = 2; i < 6; ++i)
            if (S.Tool[i])
                out << " --" << (i == 2 ? "transition1" : i == 3 ? "junction1" : i == 4 ? "transition2" : "junction2") << ' '
                    << name(S.Tool[i]);
        for (size_t i = 6; i < S.Tool.size(); ++i)
            out << " --via " << name(S.Tool[i]);
        break;
    }
    return out.str();
}

// In half the cases a tool step comes first, then 1 to 8 page steps. Choices and rows are raw
// numbers, reduced modulo the current list sizes when applied, so every step still applies after
// shrinking removes others.
std::vector<TStep> RandomSteps(const TRefNetwork &N, std::mt19937 &ARng)
{
    const auto pick = [&ARng](int ALo, int AHi) { return std::uniform_int_distribution<int>(ALo, AHi)(ARng); };
    std::vector<int> all, junctions;
    for (const auto &[id, s] : N.Stations) {
        all.push_back(id);
        if (N.Junction(id))
            junctions.push_back(id);
    }
    const auto any = [&] { return all[pick(0, static_cast<int>(all.size()) - 1)]; };
    const auto junction = [&] { return junctions[pick(0, static_cast<int>(junctions.size()) - 1)]; };
    // A transition or junction near a station: one of its entries or of its entries' entries.
    const auto near = [&](int AId) {
        std::vector<int> to;
        for (const auto &[a, km] : N.St(AId).Entries) {
            to.push_back(a);
            for (const auto &[b, km2] : N.St(a).Entries)
                to.push_back(b);
        }
        // One time in five, and always for a station without entries, any station is taken
        // instead, so some requests name stations out of reach.
        return to.empty() || pick(0, 4) == 0 ? any() : to[pick(0, static_cast<int>(to.size()) - 1)];
    };
    std::vector<TStep> steps;
    if (pick(0, 1)) {
        TStep tool(stepTool);
        const int s1 = any(), s2 = any();
        // An option left at 0 means it was not given.
        tool.Tool = {s1, s2, 0, 0, 0, 0};
        // Each option is set with chance 1/3. Slots 2 and 3 go near station 1 and slots 4 and 5
        // near station 2.
        for (int i = 2; i < 6; ++i)
            if (pick(0, 2) == 0)
                tool.Tool[i] = near(i < 4 ? s1 : s2);
        // Zero to two vias are added. A via that is not a junction is refused when applied.
        for (int v = pick(0, 2); v > 0; --v)
            tool.Tool.push_back(pick(0, 1) ? near(pick(0, 1) ? s1 : s2) : junction());
        steps.push_back(tool);
    }
    for (int n = pick(1, 8); n > 0; --n) {
        // The weights in percent are 22 station 1, 22 station 2, 18 add at a row, 12 add target,
        // 10 change, 6 delete, 3 clear and 7 move.
        const int r = pick(0, 99);
        if (r < 22)
            steps.push_back({stepStation1, any()});
        else if (r < 44)
            steps.push_back({stepStation2, any()});
        else if (r < 62)
            steps.push_back({stepAddAt, pick(0, 1) ? junction() : any(), pick(0, 6)});
        else if (r < 74)
            steps.push_back({stepAddTarget, pick(0, 5)});
        else if (r < 84)
            steps.push_back({stepChange, pick(0, 5), pick(0, 6)});
        else if (r < 90)
            steps.push_back({stepDelete, pick(0, 3)});
        else if (r < 93)
            steps.push_back({stepClear});
        else
            steps.push_back({stepMove, pick(0, 3), pick(0, 1)});
    }
    return steps;
}

// What the page would offer for a place (the selection list): the entries of the station the
// place is reached from, or every junction for a junction on the way.
std::vector<int> Choices(const TRefNetwork &N, const TRefRoute &R, int AGroup, int AKind)
{
    std::vector<int> ids;
    // Every junction is offered in id order, whatever the route holds.
    if (AGroup == I) {
        for (const auto &[id, s] : N.Stations)
            if (N.Junction(id))
                ids.push_back(id);
        return ids;
    }
    // A junction is offered from the group's transition station when it has one, else from its own
    // station. An own station gets no list, which makes a change or add step a no-op.
    int from = -1;
    if (AKind == Jn)
        from = R.IndexOfKind(Tr, AGroup);
    if (from < 0)
        from = R.IndexOfKind(Own, AGroup);
    if (from >= 0 && AKind != Own)
        for (const auto &[to, km] : N.St(R.E[from].Station).Entries)
            ids.push_back(to);
    return ids;
}

// The group and kind "Dodaj" asks for.
std::pair<int, int> AddTarget(const TRefRoute &R)
{
    // Needs[K][Jn] is not consulted, so when nothing else is lacking, an intermediate junction is
    // offered.
    if (R.Needs[P][Tr])
        return {P, Tr};
    if (R.Needs[K][Tr])
        return {K, Tr};
    if (R.Needs[P][Jn])
        return {P, Jn};
    return {I, Jn};
}

// One case: the network, both routes, and the steps applied to both in turn.
class TCase {
public:
    // Mirrors the reference network into Built and its distances into Source, then creates the
    // program's route over Source.
    explicit TCase(const TRefNetwork &ANet) : N(ANet), Ref(ANet), Source(&Built.List)
    {
        for (const auto &[id, s] : N.Stations) {
            TWOTStationData *st = Built.Add(id, s.Nazwa, s.Numer, s.Typ);
            st->SetWezlowaDoObliczen(s.ForComputation);
        }
        // Linking runs after every station exists, since both ends are looked up by id.
        for (const auto &[id, s] : N.Stations)
            for (const auto &[to, km] : s.Entries)
                TStationsBuilder::Link(Built.List.FindById(id), Built.List.FindById(to), km);
        for (const auto &[pair, km] : N.Km)
            Source.Set(pair.first, pair.second, km);
        Route = std::make_unique<TWOTSelectedStationsList>(&Source);
    }

    // Applies a step to both; an empty text when they agree afterwards, else what differs.
    std::string Apply(const TStep &S)
    {
        // The reference runs first. Each side's refusal message is compared, then both routes are
        // compared as text, including distances and Needs.
        const QString expected = Run([&] { RefStep(S); });
        const QString got = Run([&] { RouteStep(S); });
        std::ostringstream out;
        if (expected != got)
            out << "  refusal: expected \"" << expected.toStdString() << "\", got \"" << got.toStdString() << "\"\n";
        const std::string want = RefText(), have = RouteText();
        if (want != have)
            out << "  route: expected " << want << "\n         got      " << have << '\n';
        return out.str();
    }

private:
    // Catches only Exception; anything else escapes to the test. No refusal gives an empty string.
    static QString Run(const std::function<void()> &AStep)
    {
        try {
            AStep();
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    // The refusal both sides raise for a station already on the route.
    static QString Duplicate() { return QStringLiteral("Wybrana stacja znajduje się już na liście"); }

    // --- the reference
    void RefAdd(int AStation, int AGroup, int AKind, int ARow, bool AClearGroup)
    {
        if (Ref.IndexOfStation(AStation) >= 0)
            throw Exception(Duplicate());
        Ref.Insert(ARow, Ref.NewEntry(AStation, AGroup, AKind), AClearGroup);
    }
    // Applies one of the tool's group options. An option left at 0 is skipped. A station already
    // in that slot, for instance through completion, is accepted silently. The refusals come in
    // this order: duplicate, transition for a station without one, slot already holding another
    // station.
    void RefGroupStation(int AStation, int AOwner, int AGroup, int AKind)
    {
        if (!AStation)
            return;
        const int filled = Ref.IndexOfKind(AKind, AGroup);
        if (filled >= 0 && Ref.E[filled].Station == AStation)
            return;
        if (Ref.IndexOfStation(AStation) >= 0)
            throw Exception(Duplicate());
        if (AKind == Tr && !N.WithTransition(AOwner))
            throw Exception(QStringLiteral("Dla stacji: %1 nie może być podana stacja przejścia.").arg(N.Name(AOwner)));
        if (filled >= 0)
            throw Exception((AKind == Tr ? QStringLiteral("Stacja przejścia %1 nie jest potrzebna na drodze przewozu.")
                                         : QStringLiteral("Stacja węzłowa %1 nie jest potrzebna na drodze przewozu."))
                                .arg(N.Name(AStation)));
        RefAdd(AStation, AGroup, AKind, 0, false);
    }
    void RefStep(const TStep &S)
    {
        switch (S.Kind) {
        // Station 1 and station 2 replace their whole group.
        case stepStation1: RefAdd(S.A, P, Own, 0, true); break;
        case stepStation2: RefAdd(S.A, K, Own, 0, true); break;
        case stepAddAt: {
            int row = S.B;
            // The duplicate check comes before the row is adjusted. Without station 2's part, a
            // bad row stays and Insert refuses it.
            if (Ref.IndexOfStation(S.A) >= 0)
                throw Exception(Duplicate());
            // Outside the junctions' rows the page asks, and the answer Yes puts it before station 2's part.
            if (!Ref.CanInsertAtPos(I, row) && Ref.IndexOfGroup(K) >= 0)
                row = Ref.IndexOfGroup(K);
            RefAdd(S.A, I, Jn, row, false);
            break;
        }
        case stepAddTarget: {
            const auto [group, kind] = AddTarget(Ref);
            const std::vector<int> ids = Choices(N, Ref, group, kind);
            if (ids.empty())
                return;
            // Without station 2's part, IndexOfGroup gives -1, which becomes row 0.
            const int row = group == I ? std::max(Ref.IndexOfGroup(K), 0) : 0;
            RefAdd(ids[S.A % ids.size()], group, kind, row, false);
            break;
        }
        case stepChange: {
            // An entry that may not change, an empty list and the current station are all no-ops.
            // A refusal from Check leaves the new station in place, as there is no rollback here.
            if (!Ref.StationCanChange(S.B))
                return;
            const std::vector<int> ids = Choices(N, Ref, Ref.E[S.B].Group, Ref.E[S.B].Kind);
            if (ids.empty())
                return;
            const int id = ids[S.A % ids.size()];
            if (id == Ref.E[S.B].Station)
                return;
            if (Ref.IndexOfStation(id) >= 0)
                throw Exception(Duplicate());
            Ref.SetStation(Ref.E[S.B], id);
            Ref.Check();
            Ref.MakeComputes();
            break;
        }
        case stepDelete: {
            // Intermediates are counted from the first one. Example: three intermediates starting
            // at row 2 with S.A 4 delete row 2 + 4 % 3 = 3.
            const int first = Ref.IndexOfGroup(I);
            const int n = static_cast<int>(std::count_if(Ref.E.begin(), Ref.E.end(), [](const TRefEntry &e) { return e.Group == I; }));
            if (n == 0)
                return;
            Ref.E.erase(Ref.E.begin() + first + S.A % n);
            Ref.MakeComputes();
            break;
        }
        case stepClear:
            std::erase_if(Ref.E, [](const TRefEntry &e) { return e.Group == I; });
            Ref.MakeComputes();
            break;
        case stepMove: {
            const int first = Ref.IndexOfGroup(I);
            const int n = static_cast<int>(std::count_if(Ref.E.begin(), Ref.E.end(), [](const TRefEntry &e) { return e.Group == I; }));
            if (n < 2)
                return;
            // The row is picked so the neighbour exists: down picks among the first n - 1
            // intermediates and up among the last n - 1. Example: n 3, first 2, up with S.A 1
            // moves row 4 to row 3.
            const int from = first + (S.B ? S.A % (n - 1) : 1 + S.A % (n - 1));
            Ref.Move(from, S.B ? from + 1 : from - 1);
            break;
        }
        case stepTool:
            // Runs only on an empty route. The first refusal stops the remaining options and vias.
            if (Ref.Count())
                return;
            RefAdd(S.Tool[0], P, Own, 0, true);
            RefAdd(S.Tool[1], K, Own, 0, true);
            RefGroupStation(S.Tool[2], S.Tool[0], P, Tr);
            RefGroupStation(S.Tool[3], S.Tool[0], P, Jn);
            RefGroupStation(S.Tool[4], S.Tool[1], K, Tr);
            RefGroupStation(S.Tool[5], S.Tool[1], K, Jn);
            for (size_t i = 6; i < S.Tool.size(); ++i) {
                if (!N.Junction(S.Tool[i]))
                    throw Exception(QStringLiteral("Stacja %1 nie jest stacją węzłową.").arg(N.Name(S.Tool[i])));
                RefAdd(S.Tool[i], I, Jn, -1, false);
            }
            break;
        }
    }

    // --- the program's route, driven as the page and the tool drive it
    TWOTStationData *Station(int AId) const { return AId ? Built.List.FindById(AId) : nullptr; }
    // Sets the kind before the station, as NewEntry does in the reference.
    void RouteAdd(int AStation, TWOTSelectedStationGroup AGroup, TWOTSelectedStationKind AKind, int ARow, bool AClearGroup)
    {
        if (Route->IndexOf(AStation) >= 0)
            throw Exception(Duplicate());
        auto entry = std::make_unique<TWOTSelectedStationData>();
        entry->SetStationKind(AKind);
        entry->SetStation(Station(AStation));
        entry->SetStationGroup(AGroup);
        Route->Insert(ARow, std::move(entry), AClearGroup);
    }
    int Intermediates() const { return Route->CountOf(sgPosrednia); }
    void RouteStep(const TStep &S)
    {
        switch (S.Kind) {
        case stepStation1: RouteAdd(S.A, sgPoczatkowa, skPoczatkowa, 0, true); break;
        case stepStation2: RouteAdd(S.A, sgKoncowa, skPoczatkowa, 0, true); break;
        case stepAddAt: {
            int row = S.B;
            if (Route->IndexOf(S.A) >= 0)
                throw Exception(Duplicate());
            if (!Route->CanInsertAtPos(sgPosrednia, row) && Route->IndexOf(sgKoncowa) >= 0)
                row = Route->IndexOf(sgKoncowa);
            RouteAdd(S.A, sgPosrednia, skWezlowa, row, false);
            break;
        }
        case stepAddTarget: {
            // The same choice as the reference's: what the program's route says it lacks.
            int group = I, kind = Jn;
            if (Route->StationDataNeeded(sgPoczatkowa, skPrzejscia))
                group = P, kind = Tr;
            else if (Route->StationDataNeeded(sgKoncowa, skPrzejscia))
                group = K, kind = Tr;
            else if (Route->StationDataNeeded(sgPoczatkowa, skWezlowa))
                group = P, kind = Jn;
            const std::vector<int> ids = RouteChoices(group, kind);
            if (ids.empty())
                return;
            // Uses the same row rule as the reference's add target step.
            const int row = group == I ? std::max(Route->IndexOf(sgKoncowa), 0) : 0;
            RouteAdd(ids[S.A % ids.size()], TWOTSelectedStationGroup(group), TWOTSelectedStationKind(kind), row, false);
            break;
        }
        case stepChange: {
            if (!Route->StationCanChange(S.B))
                return;
            TWOTSelectedStationData *e = Route->Items(S.B);
            const std::vector<int> ids = RouteChoices(e->StationGroup(), e->StationKind());
            if (ids.empty())
                return;
            const int id = ids[S.A % ids.size()];
            if (id == e->StationId())
                return;
            if (Route->IndexOf(id) >= 0)
                throw Exception(Duplicate());
            e->SetStation(Station(id));
            Route->StationsCheck();
            Route->StationsMakeComputes();
            break;
        }
        case stepDelete: {
            const int n = Intermediates();
            if (n == 0)
                return;
            // Qualified with TMvList, the entry is removed by its row, the same row the reference
            // erases.
            Route->TMvList::Delete(Route->IndexOf(sgPosrednia) + S.A % n);
            Route->StationsMakeComputes();
            break;
        }
        case stepClear:
            Route->Delete(sgPosrednia);
            Route->StationsMakeComputes();
            break;
        case stepMove: {
            const int n = Intermediates();
            if (n < 2)
                return;
            const int from = Route->IndexOf(sgPosrednia) + (S.B ? S.A % (n - 1) : 1 + S.A % (n - 1));
            Route->Move(from, S.B ? from + 1 : from - 1);
            break;
        }
        case stepTool: {
            if (Route->Count())
                return;
            // Options left at 0 become null pointers.
            TWOTRouteRequest request;
            request.Station1 = Station(S.Tool[0]);
            request.Station2 = Station(S.Tool[1]);
            request.Transition1 = Station(S.Tool[2]);
            request.Junction1 = Station(S.Tool[3]);
            request.Transition2 = Station(S.Tool[4]);
            request.Junction2 = Station(S.Tool[5]);
            for (size_t i = 6; i < S.Tool.size(); ++i)
                request.Via << Station(S.Tool[i]);
            WOTBuildRoute(*Route, request);
            break;
        }
        }
    }
    // Copies each program entry's station, group and kind into a throwaway reference route.
    // Choices then reads the same lists the reference would. Serials stay 0, and nothing in
    // Choices uses them.
    std::vector<int> RouteChoices(int AGroup, int AKind) const
    {
        // The selection lists are read from the network, so both sides choose alike.
        TRefRoute mirror(N);
        for (const TWOTSelectedStationData *e : *Route) {
            TRefEntry r;
            r.Station = e->StationId();
            r.Group = e->StationGroup();
            r.Kind = e->StationKind();
            mirror.E.push_back(r);
        }
        return Choices(N, mirror, AGroup, AKind);
    }

    // Each entry is written as name, group and kind letters, and distance, followed by the groups'
    // needs. The letters are indexed by the group and kind values.
    std::string RefText() const
    {
        QStringList parts;
        for (const TRefEntry &e : Ref.E)
            parts << QStringLiteral("%1:%2%3:%4").arg(N.Name(e.Station)).arg(QLatin1Char("pik"[e.Group]))
                         .arg(QLatin1Char("stj"[e.Kind])).arg(e.Distance);
        return (parts.join(u' ') + QStringLiteral(" | needs ") + NeedsText([&](int g, int k) { return Ref.Needs[g][k]; }))
            .toStdString();
    }
    std::string RouteText() const
    {
        QStringList parts;
        for (const TWOTSelectedStationData *e : *Route)
            parts << QStringLiteral("%1:%2%3:%4").arg(N.Name(e->StationId())).arg(QLatin1Char("pik"[e->StationGroup()]))
                         .arg(QLatin1Char("stj"[e->StationKind()])).arg(e->Distance());
        return (parts.join(u' ') + QStringLiteral(" | needs ") + NeedsText([&](int g, int k) {
                    return Route->StationDataNeeded(TWOTSelectedStationGroup(g), TWOTSelectedStationKind(k));
                })).toStdString();
    }
    // Lists P and K over the three kinds in the same order for both sides, so any differing flag
    // shows in the text.
    static QString NeedsText(const std::function<bool(int, int)> &ANeeded)
    {
        QStringList needs;
        for (int g : {P, K})
            for (int k : {Own, Tr, Jn})
                if (ANeeded(g, k))
                    needs << QStringLiteral("%1%2").arg(QLatin1Char("pik"[g])).arg(QLatin1Char("stj"[k]));
        return needs.join(u' ');
    }

    const TRefNetwork &N;
    TRefRoute Ref;
    TStationsBuilder Built;
    // Declared after Built, so Built.List exists when Source is constructed with its address.
    TFakeDistanceSource Source;
    // Created in the constructor body, after Source holds every distance.
    std::unique_ptr<TWOTSelectedStationsList> Route;
};

// Runs the steps on a fresh case; the first difference, or nothing.
std::optional<std::string> FirstDifference(const TRefNetwork &N, const std::vector<TStep> &ASteps)
{
    // A fresh case for each call, so shrinking replays the steps from the start. The steps draw no
    // random numbers.
    TCase c(N);
    for (size_t i = 0; i < ASteps.size(); ++i) {
        const std::string diff = c.Apply(ASteps[i]);
        if (!diff.empty())
            return "after step " + std::to_string(i + 1) + ":\n" + diff;
    }
    return std::nullopt;
}

int CaseCount()
{
    // An unset or non-numeric variable reads as 0 and gives the default of 1000.
    const int n = qEnvironmentVariableIntValue("DYS_ROUTE_CASES");
    return n > 0 ? n : 1000;
}

} // namespace

TEST(RouteReference, RandomRoutesFollowTheRules)
{
    const int cases = CaseCount();
    for (int seed = 1; seed <= cases; ++seed) {
        // Each case is seeded by its number, and the network and steps come from that one
        // generator in order, so the reported seed reproduces the case.
        std::mt19937 rng(static_cast<unsigned>(seed));
        const TRefNetwork net = RandomNetwork(rng);
        std::vector<TStep> steps = RandomSteps(net, rng);
        if (!FirstDifference(net, steps))
            continue;
        // Shrink: drop steps one at a time while the case still fails.
        for (bool shorter = true; shorter;) {
            shorter = false;
            // Starts again from the first step after each removal. The loop ends when no single
            // removal still fails.
            for (size_t i = 0; i < steps.size(); ++i) {
                std::vector<TStep> fewer = steps;
                fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
                if (FirstDifference(net, fewer)) {
                    steps = fewer;
                    shorter = true;
                    break;
                }
            }
        }
        std::ostringstream text;
        text << "seed " << seed << ", network:\n" << net.Describe() << "steps:\n";
        for (size_t i = 0; i < steps.size(); ++i)
            text << "  " << i + 1 << ". " << StepText(net, steps[i]) << '\n';
        // Runs the shrunk steps once more for their difference text. The loop kept only step lists
        // that fail.
        text << *FirstDifference(net, steps);
        ADD_FAILURE() << text.str();
        // Stops at the first failing seed, so each run reports one case.
        return;
    }
}
