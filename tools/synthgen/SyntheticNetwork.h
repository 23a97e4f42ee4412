// A synthetic WOT list of any size for benchmarks: junction stations on a random connected
// graph, ordinary stations between them (one to three junction entries), some reached
// through transition stations, a few counted as junctions with narrow-gauge stations
// behind them, and the full junction-to-junction table of shortest paths.
// The same parameters and seed give the same list, byte for byte, on any machine.
#pragma once

#include "ImportSource.h"

#include <cstdint>

namespace samplegen {

struct SyntheticParameters
{
    int Stations = 20000; // all stations, junctions included
    int Junctions = 1000;
    std::uint64_t Seed = 1;
};

// Throws ToolError when the parameters cannot make a list (too few stations, numbers
// beyond six digits).
ImportSource buildSyntheticSource(const SyntheticParameters &AParameters);

} // namespace samplegen
