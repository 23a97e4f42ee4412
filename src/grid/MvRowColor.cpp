/*
 * Derives the shades of grid row colours. ShiftColor moves every channel of a colour by one step,
 * making dark colours lighter and light ones darker. TRowColor keeps a row's colour set and
 * derives the even-row shades of its normal and selected colours from the odd-row ones with its
 * Factor.
 */
#include "MvRowColor.h"

#include <algorithm>
#include <cstdlib>

QColor ShiftColor(const QColor &AColor, int APercent)
{
    const QColor rgb = AColor.toRgb();
    const int red = rgb.red(), green = rgb.green(), blue = rgb.blue();
    // Brightness on a 0–255 scale, with weights summing to 256. At or below 128 the step is added,
    // so (100, 100, 100) shifted by 10 gets a step of 26 and becomes (126, 126, 126).
    const int intensity = (61 * red + 174 * green + 21 * blue) >> 8;
    // APercent of 255, rounded half away from zero, in whole numbers (2.55 is not exact in binary).
    const int magnitude = (std::abs(APercent) * 255 + 50) / 100;
    int step = APercent < 0 ? -magnitude : magnitude;
    if (intensity > 128)
        step = -step;
    const auto shift = [step](int AChannel) { return std::clamp(AChannel + step, 0, 255); };
    return QColor(shift(red), shift(green), shift(blue));
}

TRowColor::TRowColor(const QColor &AColor, const QColor &AColorSel, const QColor &AColorHigh, const QColor &AColorFont,
                     const QColor &AColorFontSel, const QColor &AColorFontHigh, int AFactor)
    : FFactor(AFactor)
{
    SetColor(AColor);
    SetColorSel(AColorSel);
    FColorHigh = AColorHigh;
    FColorFont = AColorFont;
    FColorFontSel = AColorFontSel;
    FColorFontHigh = AColorFontHigh;
}

void TRowColor::SetColor(const QColor &AValue)
{
    FColorOdd = AValue;
    FColorEven = ShiftColor(AValue, FFactor);
}

void TRowColor::SetColorSel(const QColor &AValue)
{
    FColorSelOdd = AValue;
    FColorSelEven = ShiftColor(AValue, FFactor);
}
