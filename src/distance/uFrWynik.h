#pragma once
// The result panel of the minimal-distance page: the calculation date, the two junction
// stations of the best candidate (in the station colours) and its distance in large
// digits. Read only; none of its fields takes part in tabbing.

#include "MvClasses.h"
#include "MvHelpContext.h"

#include <QDate>
#include <QFrame>

class QLabel;
class QLineEdit;
class TCaptionPanel;
class TMvNumEdit;
class TWOTDistanceData;

class TFrWynik : public QFrame, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrWynik)
    explicit TFrWynik(QWidget *AOwner = nullptr);

    TCaptionPanel *GBResult = nullptr;
    QLineEdit *EDay = nullptr;
    QLineEdit *EStation1Name = nullptr;
    QLineEdit *EStation2Name = nullptr;
    TMvNumEdit *NEDistance = nullptr;

    // Empties all four fields.
    void Clear();
    // Shows one candidate; ADay is the calculation date.
    void SetData(const TWOTDistanceData *AData, const QDate &ADay);

    void SetColStacjaWez1Back(const QColor &AColor);
    void SetColStacjaWez2Back(const QColor &AColor);

    static constexpr THelpContext HelpContext = hcResult;
};

// The calculation date as the pages show it.
QString DistanceDayText(const QDate &ADay);
