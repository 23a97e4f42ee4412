#pragma once
// The result panel of the minimal-distance page: the calculation date, the two junction
// stations of the best candidate (in the station colours) and its distance in large
// digits. Read only; none of its fields takes part in tabbing. While a station's field is
// being edited a note under the figure says that the result waits for a station.

#include "MvClasses.h"
#include "MvHelpContext.h"

#include <QDate>
#include <QFrame>

class QLabel;
class QLineEdit;
class TCaptionPanel;
class KilometreField;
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
    KilometreField *NEDistance = nullptr;
    // "Wynik zostanie obliczony po wybraniu stacji.", shown while the result waits.
    QLabel *LOczekuje = nullptr;

    // Empties all four fields (the note stays as it is).
    void Clear();
    // Shows one candidate; ADay is the calculation date.
    void SetData(const TWOTDistanceData *AData, const QDate &ADay);
    // Shows or hides the note that the result waits for a station.
    void SetPending(bool APending);

    void SetColStacjaWez1Back(const QColor &AColor);
    void SetColStacjaWez2Back(const QColor &AColor);

    static constexpr THelpContext HelpContext = hcResult;
};

// The calculation date as the pages show it.
QString DistanceDayText(const QDate &ADay);

// The note of a result panel while a station's field holds a text that names no station
// (hidden until ShowPendingNote): the empty figure is not a result, the result is computed
// once a station is chosen. A screen reader reads its text, and reads it with the figure.
QLabel *MakePendingNote(QWidget *AParent);
void ShowPendingNote(QLabel *ANote, QWidget *AFigure, bool APending);
