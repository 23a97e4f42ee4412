#pragma once
// The minimal-distance computation between two stations of the list: each station is
// expanded into the paths by which it reaches a junction, the paths of the two stations
// are paired, and every pair becomes a candidate whose junction-to-junction kilometres
// come from the distance source. Also the rule for two stations of the LHS line.

#include "uWOTData.h"

#include <QString>
#include <functional>

// The warning shown (once) when an LHS station given with its transition station is
// replaced by its plain record.
QString WOTLhsWarningText();

// Appends to AEntries every path of station AStationId to a junction: one entry without
// a junction for a station that counts as a junction itself; otherwise one per junction
// entry, or, for a standard-gauge station reaching a transition station, one per junction
// entry of that transition station. Raises EStationNotFound for an unknown id.
void WOTExpandStation(const TWOTStationsList &AStations, int AStationId, TWOTObliczeniaStacjeLista &AEntries);

// Every path of station 1 ends at a junction (compared by number) that station 2 also
// reaches. A station that is a junction itself is never on a common line.
bool WOTStationsOnCommonLine(const TWOTObliczeniaStacjeLista &AList1, const TWOTObliczeniaStacjeLista &AList2);

// Clears ADistances and fills it with every candidate for the two stations, asking the
// source for the junction-to-junction distance of each, in order. A failing distance
// ends the computation; the candidates made before it stay.
void WOTComputeDistances(IWOTDistanceSource &ASource, int AStation1Id, int AStation2Id, TWOTDistancesList *ADistances);

// Two LHS stations are measured between their plain records (names without "/"): an id
// naming a record with a transition station is replaced by the plain record of its
// number. AWarning is called at most once with WOTLhsWarningText(). Raises Exception
// when a plain record is missing (station 1's replacement is then already written).
void WOTCheckStations(IWOTDistanceSource &ASource, int &AStation1Id, int &AStation2Id,
                      const std::function<void(const QString &)> &AWarning);
