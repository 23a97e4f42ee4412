#pragma once
// Station lists built by hand for the tests, a distance source answering from a table, and
// the small networks several test programs share. A network is written once and built both
// in memory (for the data layer) and as the import source the command-line tool reads, so
// one case can be put to the computation and to the tool.

#include "WotSource.h"
#include "uWOTData.h"
#include "uWOTObliczenia.h"

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

// The message of the exception AAction raises, or "<no exception>".
QString ExceptionMessage(const std::function<void()> &AAction);

// Builds stations into an owning list.
class TStationsBuilder {
public:
    TWOTStationsList List;

    TWOTStationData *Add(int AId, const QString &ANazwa, int ANumer = 0, TWOTStationType ATyp = stNormal);
    // A junction entry of AStation: AJunction at AKm kilometres.
    static TWOTJunctionData *Link(TWOTStationData *AStation, TWOTStationData *AJunction, int AKm);
};

// Junction-to-junction kilometres from a table; records every question asked.
class TFakeDistanceSource : public IWOTDistanceSource {
public:
    explicit TFakeDistanceSource(TWOTStationsList *AStations) : FStations(AStations) {}

    void Set(int AId1, int AId2, int AKm) { FKm[Key(AId1, AId2)] = AKm; }
    void Remove(int AId1, int AId2) { FKm.erase(Key(AId1, AId2)); }
    // A junction station (one without junction entries) asked about itself is 0 km from
    // itself without a row of the table, as the database answers.
    void SetJunctionsMeetThemselves(bool AValue) { FJunctionsMeetThemselves = AValue; }

    TWOTStationsList *Stations() const override { return FStations; }
    void SetStations(TWOTStationsList *AStations) { FStations = AStations; }

    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override;
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override
    {
        WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
    }

    std::vector<std::pair<int, int>> Asked;

private:
    static std::pair<int, int> Key(int a, int b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

    TWOTStationsList *FStations;
    std::map<std::pair<int, int>, int> FKm;
    bool FJunctionsMeetThemselves = false;
};

// A network as the list of a day holds it: the stations (their names in upper case, as the
// importer stores them), their junction entries and the distances between junctions. Built
// in memory as it is written; WotSource() gives the same network to import.
class TTestNetwork {
public:
    TTestNetwork();
    TTestNetwork(const TTestNetwork &) = delete;
    TTestNetwork &operator=(const TTestNetwork &) = delete;

    TWOTStationData *Station(int AId, int ANumber, const QString &AName, TWOTStationType AType = stNormal);
    // A junction entry of station AStation leading to AJunction (both added before).
    TWOTJunctionData *Junction(int AStation, int AJunction, int AKm);
    // The kilometres between two junctions. A station given a distance to itself counts as a
    // junction for the computation, as the list read from a database says.
    void Distance(int AJunction1, int AJunction2, int AKm);

    TWOTStationsList &List() { return FBuilder.List; }
    TFakeDistanceSource &Source() { return FSource; }
    // The station of that name (any letter case); null when there is none.
    TWOTStationData *Find(const QString &AName) const { return FBuilder.List.FindByName(AName); }
    // The network as the files of an import source, without an edition.
    TWotSource WotSource() const { return FWot; }

private:
    TStationsBuilder FBuilder;
    TFakeDistanceSource FSource;
    TWotSource FWot;
};

// The networks the tests share.
namespace TestNetworks {

// Junctions J1-J4 (J1-J2 10, J1-J3 20, J1-J4 30, J2-J3 15, J2-J4 25, J3-J4 12); S1 and S2 each
// reach one junction; SM two; ST reaches its only transition station T (one junction), ST2 its
// only transition station T2 (two junctions); SX reaches J3 and J4.
std::unique_ptr<TTestNetwork> Route();

// Junctions Alfa, Beta, Gamma; Tarnów Przejście reaches Alfa (5) and Beta (8); Pilzno (3) and
// Ropczyce (10) reach the network only through it; Dębica through it (6) or through Rzeszów
// Przejście (2), which reaches Beta (4).
std::unique_ptr<TTestNetwork> Transition();

// Sadowne reaches the network only through Jaworzno (12); Sokółka through Jasło (7) or Jarocin
// (20); Jelcz and Jordanów are junctions too, Jordanów without any distance.
std::unique_ptr<TTestNetwork> Sadowne();

// The LHS line: Hrubieszów LHS and Zamość LHS with their records naming a transition station,
// Dorohusk LHS only with one; Hrubieszów Miasto, the standard-gauge station they reach.
std::unique_ptr<TTestNetwork> Lhs();

} // namespace TestNetworks
