#pragma once
// The program's logo, drawn rather than stored: two rails running into the distance under a
// kilometre post on a navy tile. Used by the about window and as the windows' icon.

#include <QIcon>
#include <QPixmap>

// The logo as a square picture of ASize pixels (transparent outside the rounded tile).
QPixmap DysLogoPixmap(int ASize);
// The logo at the usual icon sizes.
QIcon DysLogoIcon();
