/*
 * Builds station lists by hand and serves distances from an in-memory table, so the model tests
 * need no database. TStationsBuilder owns every station it adds through List, and Link attaches
 * junction entries to them. TFakeDistanceSource answers ReadDistance from a map keyed by the
 * unordered pair of ids and logs each query in Asked. Its ComputeDistances runs
 * WOTComputeDistances with the fake as the source, so that computation's lookups go back into the
 * same table and log.
 */
#pragma once
// Hand-built station lists and an in-memory distance source for the model tests.

#include "uWOTData.h"
#include "uWOTObliczenia.h"

#include <map>
#include <ostream>
#include <utility>
#include <vector>

// Readable texts in failure messages.
inline void PrintTo(const QString &AText, std::ostream *AOut)
{
    *AOut << '"' << AText.toStdString() << '"';
}

// Builds stations into an owning list.
class TStationsBuilder {
public:
    TWOTStationsList List;

    TWOTStationData *Add(int AId, const QString &ANazwa, int ANumer = 0, TWOTStationType ATyp = stNormal)
    {
        auto *s = new TWOTStationData;
        s->SetId(AId);
        s->SetNazwa(ANazwa);
        // A number of 0 means "use the id", so this builder never gives a station the number 0.
        s->SetNumer(ANumer ? ANumer : AId);
        s->SetTyp(ATyp);
        List.Add(s);
        return s;
    }
    // A junction entry of AStation: AJunction at AKm kilometres.
    static TWOTJunctionData *Link(TWOTStationData *AStation, TWOTStationData *AJunction, int AKm)
    {
        auto *j = new TWOTJunctionData(AJunction, AKm);
        AStation->StacjeWezlowe()->Add(j);
        return j;
    }
};

// Junction-to-junction kilometres from a table; records every question asked.
class TFakeDistanceSource : public IWOTDistanceSource {
public:
    explicit TFakeDistanceSource(TWOTStationsList *AStations) : FStations(AStations) {}

    // Set(3, 11) and Set(11, 3) write the same entry.
    void Set(int AId1, int AId2, int AKm) { FKm[Key(AId1, AId2)] = AKm; }
    void Remove(int AId1, int AId2) { FKm.erase(Key(AId1, AId2)); }

    TWOTStationsList *Stations() const override { return FStations; }
    void SetStations(TWOTStationsList *AStations) { FStations = AStations; }

    void ReadDistance(int AStation1Id, int AStation2Id, int &ADistance) override
    {
        // The query is logged before the lookup, so failed queries appear in Asked as well.
        Asked.emplace_back(AStation1Id, AStation2Id);
        const auto key = Key(AStation1Id, AStation2Id);
        const auto it = FKm.find(key);
        if (it == FKm.end())
            throw Exception(QStringLiteral("Nie znaleziono stacji węzłowych o identyfikatorach: %1 i %2")
                            .arg(QString::number(key.first), QString::number(key.second)));
        ADistance = it->second;
    }
    void ComputeDistances(int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances) override
    {
        WOTComputeDistances(*this, AStation1Id, AStation2Id, ADistances);
    }

    std::vector<std::pair<int, int>> Asked;

private:
    static std::pair<int, int> Key(int a, int b) { return a < b ? std::make_pair(a, b) : std::make_pair(b, a); }

    TWOTStationsList *FStations;
    std::map<std::pair<int, int>, int> FKm;
};
