// Turns a network description into the CSV import source, edition by edition:
// - a station shared by two main lines, the first and last station of a main line and a
//   station marked "wezlowa" are junction stations;
// - every other station of a main line gets an entry to the nearest junction station in each
//   direction along its line; a branch station gets one entry to the station its branch
//   hangs from: a transition station (between two junctions) for standard gauge, that
//   station or a junction for narrow gauge and LHS;
// - a station reached by a narrow-gauge or LHS station that is not a junction is counted as
//   a junction: it is paired with itself in the distance table;
// - the distance table holds the shortest path over all lines and links between every two
//   junctions and counted stations.
// Facts equal in consecutive editions become one row valid over all of them.
#pragma once

#include "ImportSource.h"
#include "NetworkDescription.h"

namespace samplegen {

struct EditionSummary
{
    Period Edition;
    int Stations = 0;
    int Junctions = 0;
    int Counted = 0;
    int TransitionStations = 0; // non-junction stations that other standard-gauge stations reach
    int BehindTransition = 0;   // standard-gauge stations reached through one of them
    int Narrow = 0;
    int Lhs = 0;
    int LhsWithTransition = 0; // LHS records whose name holds "/"
    int Border = 0;
    int WithoutFunctions = 0;
    int WithOpeningTimes = 0;
    int DistancePairs = 0;
};

struct BuildResult
{
    ImportSource Source;
    int MainLines = 0;
    int Branches = 0;
    QList<EditionSummary> Editions;
};

// Throws ToolError ("file:line: message" where a record is at fault) when the description
// does not make a sound list.
BuildResult buildImportSource(const NetworkDescription &ADescription);

// Whole kilometres from metres, halves rounded up.
inline int roundKilometres(qint64 AMetres) { return int((AMetres + 500) / 1000); }

} // namespace samplegen
