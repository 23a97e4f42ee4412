/*
 * Derives colour shades and builds the per-row colour sets that grids paint with.
 */
#include "GridColors.h"

#include <QPalette>
#include <algorithm>
#include <cstdlib>

QColor ShiftColor(const QColor &AColor, int APercent)
{
    const QColor rgb = AColor.toRgb();
    const int red = rgb.red(), green = rgb.green(), blue = rgb.blue();
    // The weights sum to 256, so >> 8 divides by 256: white gives 255 and black gives 0. Above 128
    // counts as a light colour.
    const int intensity = (61 * red + 174 * green + 21 * blue) >> 8;
    // APercent of 255, rounded half away from zero, in whole numbers (2.55 is not exact in binary).
    const int magnitude = (std::abs(APercent) * 255 + 50) / 100;
    int step = APercent < 0 ? -magnitude : magnitude;
    // A light colour is darkened instead: white by 3 gets step -8, so 247 in each channel.
    if (intensity > 128)
        step = -step;
    const auto shift = [step](int AChannel) { return std::clamp(AChannel + step, 0, 255); };
    return QColor(shift(red), shift(green), shift(blue));
}

QColor MixColors(const QColor &AColor, const QColor &AOther, int APercent)
{
    // An integer blend that truncates: black mixed 25 percent into white gives 255 * 75 / 100 =
    // 191 per channel.
    const auto mix = [APercent](int A, int B) { return (A * (100 - APercent) + B * APercent) / 100; };
    return QColor(mix(AColor.red(), AOther.red()), mix(AColor.green(), AOther.green()), mix(AColor.blue(), AOther.blue()));
}

GridColors GridColors::FromPalette(const QPalette &APalette)
{
    GridColors colors;
    colors.NormalBack = APalette.color(QPalette::Base);
    colors.NormalFont = APalette.color(QPalette::Text);
    colors.HighBack = APalette.color(QPalette::Highlight);
    colors.HighFont = APalette.color(QPalette::HighlightedText);
    return colors;
}

GridRowColors GridColors::Row(int ASide, bool AClosed) const
{
    // Starts from the normal colours. A side row replaces the back and two fonts but keeps the
    // normal font and the selected and high backs. Side takes precedence over closed.
    GridRowColors row{NormalBack, SelectedBack(), HighBack, NormalFont, SelectedFont(), HighFont};
    if (ASide == 1 || ASide == 2) {
        row.Back = ASide == 1 ? Side1Back : Side2Back;
        row.SelectedFont = ASide == 1 ? Side1Font : Side2Font;
        row.HighFont = ASide == 1 ? Side1HighFont : Side2HighFont;
    } else if (AClosed) {
        // Closed letters are the selected font shifted a further 40 percent, so with the default
        // highlight they come out grey.
        const QColor grey = ShiftColor(SelectedFont(), 40);
        row.Font = grey;
        row.SelectedFont = grey;
        row.HighFont = MixColors(HighFont, HighBack, 25);
    }
    return row;
}
