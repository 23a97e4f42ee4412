#pragma once
// What the distance pages take from the program around them: the distance computations of
// the distance data module, the calculation date to show, and the program's colours. The
// main window fills one from its data modules and hands it to each page it creates; tests
// and tools fill it by hand.

#include "uDistanceColors.h"

#include <QDate>
#include <functional>

class IWOTDistanceSource;
class QWidget;
class TCaptionPanel;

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
