#pragma once
// What the distance pages take from the program around them: the distance computations of
// the distance data module, the calculation date to show, and the program's colours. The
// main window fills one from its data modules and hands it to each page it creates; tests
// and tools fill it by hand.

#include <QColor>
#include <QDate>
#include <functional>

class IWOTDistanceSource;
class QWidget;
class TCaptionPanel;
class TFrSelectGrid;

// The program's fixed colours, as the main data module holds them.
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

    // Gives a grid frame the program's normal and highlight colours.
    void SetFrGridColors(TFrSelectGrid *AFrame) const;
};

struct TDistanceContext {
    // The distance data module (computations, and the station list the pages check against).
    IWOTDistanceSource *Source = nullptr;
    // The calculation date shown in the result panels; an invalid date shows nothing.
    std::function<QDate()> CurrentDate;
    TDistanceColors Colors;

    QDate Date() const { return CurrentDate ? CurrentDate() : QDate(); }
};

// A caption panel as every distance page has them: the caption in white bold type of 13
// pixels on the bar, no border.
TCaptionPanel *MakeCaptionPanel(const QString &ACaption, QWidget *AParent);
