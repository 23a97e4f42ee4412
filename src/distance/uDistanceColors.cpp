/*
 * Copies the scheme's grid and per-side colours into the GridColors a grid view paints with; the
 * closed-station red is not included.
 */
#include "uDistanceColors.h"

GridColors TDistanceColors::Grid() const
{
    GridColors colors;
    colors.NormalBack = GridBack;
    colors.NormalFont = GridFont;
    colors.HighBack = GridHighBack;
    colors.HighFont = GridHighFont;
    colors.Side1Back = Stacja1Back;
    colors.Side1Font = Stacja1Font;
    colors.Side1HighFont = Stacja1HighFont;
    colors.Side2Back = Stacja2Back;
    colors.Side2Font = Stacja2Font;
    colors.Side2HighFont = Stacja2HighFont;
    return colors;
}
