#pragma once
// The databases the benchmarks run on: the bundled sample, and a synthetic list of 20,000
// stations made on first use (generator + importer) and kept in the build folder.

#include <QString>

QString SampleDatabase();
QString SyntheticDatabase(int AStations = 20000, int AJunctions = 1000);
// Resident memory of this process in KiB.
long ResidentKiB();
