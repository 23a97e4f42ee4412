#pragma once
// The row colour sets the grid frames pick per record (TRowColor, TRowColorList), and
// ShiftColor, from which every derived shade comes.

#include "MvClasses.h"

#include <QColor>

// Brightens a dark colour or darkens a light one by APercent percent of the full channel
// range (a negative APercent does the opposite). White by 3 gives (247, 247, 247).
QColor ShiftColor(const QColor &AColor, int APercent);

// One colour set of a grid row: normal, selected (current row and column) and highlighted
// (current cell) states; odd rows take the colour itself, even rows a shade shifted by
// Factor percent.
class TRowColor : public TObject {
public:
    MV_CLASS_NAME(TRowColor)
    TRowColor(const QColor &AColor, const QColor &AColorSel, const QColor &AColorHigh, const QColor &AColorFont,
              const QColor &AColorFontSel, const QColor &AColorFontHigh, int AFactor);

    // Writing sets the odd-row colour and derives the even-row shade.
    QColor Color() const { return FColorOdd; }
    void SetColor(const QColor &AValue);
    QColor ColorSel() const { return FColorSelOdd; }
    void SetColorSel(const QColor &AValue);
    QColor ColorHigh() const { return FColorHigh; }
    void SetColorHigh(const QColor &AValue) { FColorHigh = AValue; }
    QColor ColorFont() const { return FColorFont; }
    void SetColorFont(const QColor &AValue) { FColorFont = AValue; }
    QColor ColorFontSel() const { return FColorFontSel; }
    void SetColorFontSel(const QColor &AValue) { FColorFontSel = AValue; }
    QColor ColorFontHigh() const { return FColorFontHigh; }
    void SetColorFontHigh(const QColor &AValue) { FColorFontHigh = AValue; }
    QColor ColorOdd() const { return FColorOdd; }
    QColor ColorEven() const { return FColorEven; }
    QColor ColorSelOdd() const { return FColorSelOdd; }
    QColor ColorSelEven() const { return FColorSelEven; }
    int Factor() const { return FFactor; }

private:
    QColor FColorEven;
    QColor FColorFont;
    QColor FColorFontHigh;
    QColor FColorFontSel;
    QColor FColorHigh;
    QColor FColorOdd;
    QColor FColorSelEven;
    QColor FColorSelOdd;
    int FFactor = 0;
};

// The colour sets of a grid, indexed by the records' select type; owns its sets.
class TRowColorList : public TMvList {
public:
    MV_CLASS_NAME(TRowColorList)
    TRowColor *Items(int AIndex) const { return static_cast<TRowColor *>(TMvList::Items(AIndex)); }
};
