#pragma once
// Drawing helpers of the string grid: formatted text in a rectangle (alignment, word wrap,
// end ellipsis, margins, measuring), the raised edge of header cells and the dotted focus
// rectangle. Small and deterministic, so cells look the same on every machine and font.

#include <QColor>
#include <QFlags>
#include <QFont>
#include <QRect>
#include <QString>

class QPainter;

enum class TTextFormat : unsigned {
    tfLeft = 0,
    tfCenter = 1u << 0,
    tfRight = 1u << 1,
    // Wraps lines at spaces to fit the width; a word longer than the width overflows.
    tfWordBreak = 1u << 2,
    // One line: explicit line breaks are ignored.
    tfSingleLine = 1u << 3,
    tfExpandTabs = 1u << 4,
    // '&' is drawn as it is (the grid never underlines accelerators, so it is the default).
    tfNoPrefix = 1u << 5,
    // Measures only: the rectangle is adjusted to bound the text and nothing is drawn.
    tfCalcRect = 1u << 6,
    // A line too wide for the rectangle is cut and ends in "…".
    tfEndEllipsis = 1u << 7,
};
Q_DECLARE_FLAGS(TTextFormats, TTextFormat)
Q_DECLARE_OPERATORS_FOR_FLAGS(TTextFormats)

// Draws AText into ARect with the painter's font and pen, lines stacked from the top of
// ARect and clipped to it; the margins keep the text off the left and right edges. With
// tfCalcRect nothing is drawn (APainter may be null) and ARect becomes the bounding
// rectangle: same top-left, height of all lines, width of the widest line plus margins.
// Returns the height of the text.
int DrawFormattedText(QPainter *APainter, const QFont &AFont, const QString &AText, QRect &ARect,
                      TTextFormats AFormat, int ALeftMargin = 0, int ARightMargin = 0);

// Which sides DrawRaisedEdge draws.
enum class TEdgeSide : unsigned { esLeft = 1, esTop = 2, esRight = 4, esBottom = 8 };
Q_DECLARE_FLAGS(TEdgeSides, TEdgeSide)
Q_DECLARE_OPERATORS_FOR_FLAGS(TEdgeSides)

// The one-pixel raised edge of a header cell inside ARect: light on the left and top,
// shadow on the right and bottom.
void DrawRaisedEdge(QPainter &APainter, const QRect &ARect, TEdgeSides ASides);
inline const QColor RaisedEdgeLight{255, 255, 255};
inline const QColor RaisedEdgeShadow{160, 160, 160};

// The dotted focus rectangle on the border of ARect, every other pixel in the inverse of
// the background so it shows on any cell colour.
void DrawFocusRectangle(QPainter &APainter, const QRect &ARect, const QColor &ABackground);
