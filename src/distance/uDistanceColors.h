#pragma once
// The program's colour scheme, defined here once: the grids' normal and highlight colours,
// the colours of station 1 (green) and station 2 (yellow) wherever the two are shown, and the
// red of a station closed for consignments. The main data module holds the program's scheme
// and hands it to the pages it creates; tests and tools take the defaults.

#include "GridColors.h"

#include <QColor>

struct TDistanceColors {
    QColor GridBack{255, 255, 255};
    QColor GridFont{0, 0, 0};
    QColor GridHighBack{10, 36, 106};
    QColor GridHighFont{255, 255, 255};
    QColor Stacja1Back{235, 255, 245};
    QColor Stacja1Font{0, 80, 0};
    QColor Stacja1HighFont{0, 255, 0};
    QColor Stacja2Back{255, 255, 215};
    QColor Stacja2Font{100, 0, 0};
    QColor Stacja2HighFont{255, 255, 0};
    // The "closed for consignments" text of a station without functions.
    QColor StacjaBrakCzynnFont{255, 0, 0};

    // The colours a grid view paints in (SG->SetColors).
    GridColors Grid() const;
};
