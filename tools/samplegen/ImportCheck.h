// A check of a CSV import source against what the program needs of the list on every day
// an edition starts: each station reaches junctions that exist, the junction-to-junction
// table answers every pair the minimal-distance computation can ask for, numbers are unique.
#pragma once

#include "ImportSource.h"

namespace samplegen {

// Every problem found, in Polish, one per line; empty when the source is sound.
// At most a few messages of one kind are listed, followed by their total.
QStringList checkImportSource(const ImportSource &ASource);

} // namespace samplegen
