#pragma once
// The colours a list grid is painted in: the program's normal and highlight colours, the
// shades derived from them, and the colours of station 1 and station 2 and of a closed
// station. A grid view holds one set and its delegate paints every cell from it and from the
// row's roles (side, closed); no frame and no model keeps colours of its own.

#include <QColor>

class QPalette;

// Brightens a dark colour or darkens a light one by APercent percent of the full channel
// range (a negative APercent does the opposite). White by 3 gives (247, 247, 247).
QColor ShiftColor(const QColor &AColor, int APercent);
// AColor with APercent of AOther blended in.
QColor MixColors(const QColor &AColor, const QColor &AOther, int APercent);

// The colours of one kind of row in its three states: plain, in the current row or column
// (selected) and the current cell while the grid has the focus (high). Rows alternate: odd
// rows take the colour itself, even rows a shade of it.
struct GridRowColors {
    QColor Back, SelectedBack, HighBack;
    QColor Font, SelectedFont, HighFont;
    // How far an even row's shade lies from the odd row's colour, in percent.
    static constexpr int EvenShade = 3;
    QColor BackOf(bool AOdd) const { return AOdd ? Back : ShiftColor(Back, EvenShade); }
    QColor SelectedBackOf(bool AOdd) const { return AOdd ? SelectedBack : ShiftColor(SelectedBack, EvenShade); }
};

struct GridColors {
    QColor NormalBack{255, 255, 255};
    QColor NormalFont{0, 0, 0};
    QColor HighBack{10, 36, 106};
    QColor HighFont{255, 255, 255};
    // The rest of the current row and column; invalid: a pale shade of the highlight
    // (SelectedBack(), SelectedFont()), which follows the highlight when that changes.
    QColor SelectedBackValue;
    QColor SelectedFontValue;
    // The rows of station 1 (green) and station 2 (yellow): their own back, their own
    // letters in the current row and column and in the current cell.
    QColor Side1Back{235, 255, 245};
    QColor Side1Font{0, 80, 0};
    QColor Side1HighFont{0, 255, 0};
    QColor Side2Back{255, 255, 215};
    QColor Side2Font{100, 0, 0};
    QColor Side2HighFont{255, 255, 0};

    // The normal and highlight colours of a palette (Base, Text, Highlight, HighlightedText),
    // as a grid shows before the program gives it its own.
    static GridColors FromPalette(const QPalette &APalette);

    QColor SelectedBack() const { return SelectedBackValue.isValid() ? SelectedBackValue : ShiftColor(HighBack, 80); }
    QColor SelectedFont() const { return SelectedFontValue.isValid() ? SelectedFontValue : ShiftColor(HighFont, 80); }

    // The colours of a row: ASide 1 or 2 for a row of station 1 or 2 (0: neither), AClosed
    // for a station closed for consignments (grey letters; on the dark back of the current
    // cell a light grey, which still reads clearly there).
    GridRowColors Row(int ASide, bool AClosed) const;

    bool operator==(const GridColors &) const = default;
};
