// The minimal distance between two stations of an import source, worked out the way the
// program does it (junction entries, at most one transition station, the common-line rule,
// the LHS rule), so the sample data can be checked against real rail distances without a
// database. It is a cross-check, written apart from WOTComputeDistances on purpose: two
// independent workings of one rule, so a fault in either shows as a disagreement.
#pragma once

#include "ImportSource.h"

namespace samplegen {

struct ProbeResult
{
    int Km = 0;
    QString Route; // "A -> junction -> ... -> B" of the best candidate, for people
};

// Stations are given by exact name (case ignored) or by six-digit number.
// Throws ToolError when a station or a needed distance is missing.
ProbeResult minimalDistance(const ImportSource &ASource, const QDate &ADay, const QString &AStation1,
                            const QString &AStation2);

} // namespace samplegen
