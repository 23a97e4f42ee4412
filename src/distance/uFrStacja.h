#pragma once
// The station entry frame: the user picks one station by its six-digit number or by its
// name. A number or a whole name that matches a station of the frame's own list selects it
// at once (with a beep) and fills the other field; the frame then shows the station's
// function symbols (or that it is closed for consignments) and, where the station is
// reached through a transition station, that station and its kilometres. "Wybierz"
// (Ctrl+Enter, Down, or Enter followed by leaving a field whose text matches nothing) opens
// the station selection window on the frame's list. Every change of the station is
// reported through stationChanged, once.
//
// The frame never writes a field in answer to the user's own typing: a station found from
// the number fills the name and the other fields, never the number field itself (and the
// other way round), and while the frame writes the fields their change handlers do nothing.
//
// The fields either show the frame's station or are being edited: a text that names no
// station is drawn in italics (Editing) and leaves no station chosen. Leaving a field never
// keeps such a text: the station it names is taken, the selection window opens (after
// Enter), or the station shown before the edit comes back.

#include "FocusScope.h"
#include "MvClasses.h"
#include "uWOTData.h"

#include <QColor>
#include <QFrame>
#include <exception>
#include <functional>
#include <memory>

class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StationNumberEdit;

class TFrStacja : public QFrame, public TObject {
    Q_OBJECT
public:
    MV_CLASS_NAME(TFrStacja)
    explicit TFrStacja(QWidget *AOwner = nullptr);
    ~TFrStacja() override;

    // --- parts of the frame ---------------------------------------------------------------
    QGroupBox *GBStacja = nullptr;
    QWidget *pKontrolki = nullptr;
    QLabel *LNumer = nullptr;
    StationNumberEdit *NENumer = nullptr;
    QPushButton *bWybierz = nullptr;
    QLabel *LNazwa = nullptr;
    QLineEdit *ENazwa = nullptr;
    QLabel *LCzynnosci = nullptr;
    QLineEdit *ECzynnosci = nullptr;
    QLabel *LStPrzejsciaNazwa = nullptr;
    QLineEdit *EStPrzejsciaNazwa = nullptr;
    QLabel *LStPrzejsciaKm = nullptr;
    QLineEdit *EStPrzejsciaKm = nullptr;

    // --- station ----------------------------------------------------------------------------
    // The shared station list the frame finds stations in (not owned, read-only; null until
    // set). Setting it keeps the station shown: the owner checks that the list holds it.
    const TWOTStationsList *Stations() const { return FStations; }
    // Another list: an edit under way, given up, puts back the same station of it, or none
    // when the list lacks that station.
    void SetStations(const TWOTStationsList *AList);
    // 0: no station chosen.
    int StationId() const { return FStationId; }
    // Shows that station (0: none) without emitting stationChanged. An identifier the list does not
    // hold raises Exception "Nie znaleziono stacji o identyfikatorze: %d"; nothing changes.
    void SetStationId(int AId);
    int StationNumber() const { return FStationNumber; }
    // The name of the chosen station (empty for none): with the number it finds the station
    // again in another list.
    const QString &StationName() const { return FStationName; }
    // Shows the station of that number as if it were typed (stationChanged is emitted). A number
    // the list does not hold raises MvException "Nie znaleziono stacji o numerze: %.6d".
    void SetStationNumber(int ANumber);
    // The transition station shown; 0 when none.
    int StationStycznaId() const { return FStationStycznaId; }

    // While updating, stationChanged is not emitted.
    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate()
    {
        if (FUpdateCount > 0)
            --FUpdateCount;
    }
    bool InUpdate() const { return FUpdateCount > 0; }

    // Focuses the number field with its digits selected, so that typing replaces them.
    void SetFocus();
    // A field holds a text that names no station: the user is editing it.
    bool Editing() const;

    // --- appearance -----------------------------------------------------------------------
    // Colours of the selection window's grid.
    QColor ColorBack() const { return FColorBack; }
    void SetColorBack(const QColor &AValue) { FColorBack = AValue; }
    QColor ColorFont() const { return FColorFont; }
    void SetColorFont(const QColor &AValue) { FColorFont = AValue; }
    QColor ColorHighBack() const { return FColorHighBack; }
    void SetColorHighBack(const QColor &AValue) { FColorHighBack = AValue; }
    QColor ColorHighFont() const { return FColorHighFont; }
    void SetColorHighFont(const QColor &AValue) { FColorHighFont = AValue; }
    // Background of the number and name fields.
    QColor ColorEditBack() const { return FColorEditBack; }
    void SetColorEditBack(const QColor &AValue);
    // Colour of "Stacja zamknięta dla odprawy przesyłek".
    QColor ColorBrakCzynnFont() const { return FColorBrakCzynnFont; }
    void SetColorBrakCzynnFont(const QColor &AValue) { FColorBrakCzynnFont = AValue; }
    QString StationSelFormCaption() const { return FStationSelFormCaption; }
    void SetStationSelFormCaption(const QString &AValue) { FStationSelFormCaption = AValue; }
    // The group box caption (" &Stacja 1: " on the pages); its accelerator focuses the
    // number field, and the fields' accessible names begin with it ("Stacja 1 – numer").
    void SetCaption(const QString &ACaption);
    bool ShowStacjaStyczna() const { return FShowStacjaStyczna; }
    void SetShowStacjaStyczna(bool AValue);

    // A listener of stationChanged or exited that refuses the station (the route page: it is
    // on the route already) throws from AWork run through this: the refusal comes back out of the
    // frame's own call once the signal has returned, never through Qt's frames, and the
    // frame reacts to it as to its own error (shown once where the user acted).
    void RefuseThrough(const std::function<void()> &AWork);

    // The selection window, as "Wybierz" opens it.
    void bWybierzClick();

signals:
    // The station changed (0 when none is left); ACanFocus: it was chosen in the selection
    // window, so the owner may move the focus on; false when it came from typing.
    void stationChanged(bool ACanFocus);
    // Enter in one of the read-only fields: the user asks to move on.
    void selectNextRequested();
    // The user left the number or the name field, or the focus left the frame: the fields
    // show a station or none, never a text being edited.
    void exited();
    // Editing() changed: the page marks its result as waiting for a station, or not.
    void editingChanged(bool AEditing);

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // The field the user is typing in, which the frame leaves as it is.
    enum TTypedField { tfNone, tfNumber, tfName };
    void CreateControls();
    void ShowStation(TWOTStationData *AStation, TTypedField ATyped = tfNone);
    void ClearStation(TTypedField ATyped = tfNone);
    // A station of the list by number or id; null when the list has none (or there is no list).
    TWOTStationData *FindByNumber(int ANumber) const;
    TWOTStationData *FindById(int AId) const;
    // Six digits in the number field.
    bool NumberComplete() const;
    void NENumerChange();
    // The number field's text changed: NENumerChange, its failure shown or held.
    void NumberTextChanged();
    // The number field's keys and focus, seen before the field; true swallows the event.
    bool FilterNumberEvent(QEvent *AEvent);
    void ENazwaChange();
    // Enter in a field, or leaving it: the entry is complete, its station is taken.
    void ConfirmNumber();
    void ConfirmName();
    void SetNameText(const QString &AText);
    void SetNumberValue(int AValue);
    QString SearchTextOf(bool AFromNumber) const;
    void FilterEditEvent(QLineEdit *AEdit, QEvent *AEvent);
    // Runs work that Qt called; a failure is shown in the error box.
    static void ShowErrorsOf(const std::function<void()> &AWork);
    void DoChanged(bool ACanFocus);
    void DoSelectNext();
    QString GetSearchText() const;
    void RememberEnterKey(int AKey, Qt::KeyboardModifiers AShift);
    void HandleEditKeyUp(int AKey, Qt::KeyboardModifiers AShift);
    void CheckSelectOnExit(bool AFromNumber);
    // A field is left: a text that names no station gives way to the station shown before
    // the edit (reported), or to none when there was none.
    void AbandonEdit();
    void ForgetRestore();
    // Draws the fields as being edited, or not.
    void UpdateEditLook();
    // The user left the number or the name field.
    void FieldLeft();
    // The focus left the frame for ATo.
    void FocusLeft(QWidget *ATo);

    // Places the fields in pKontrolki.
    QGridLayout *FFieldsLayout = nullptr;
    // The frame is writing the fields: their change handlers are not the user's typing.
    bool FWritingFields = false;
    QColor FColorFont;
    QColor FColorEditBack;
    QColor FColorBack;
    QColor FColorHighBack;
    QColor FColorHighFont;
    QColor FColorBrakCzynnFont{255, 0, 0};
    bool FSelectOnExit = false;
    // Ctrl+Enter was pressed in the number or the name field and Enter is not yet let go: its
    // release opens the selection window also when Ctrl was let go first.
    bool FCtrlEnterDown = false;
    // The number field was the last of the two fields to have the focus: the search text
    // comes from it.
    bool FSearchFromNumber = true;
    // The field being left while its Enter opens the selection window.
    enum { lfNone, lfNumber, lfName } FLeavingField = lfNone;
    bool FShowStacjaStyczna = false;
    // The name last refused for standing for several stations: confirmed again unchanged
    // (Enter, then leaving the field) it is not refused twice.
    QString FRefusedName;
    int FStationId = 0;
    // The station the frame showed before the user began to edit (what an abandoned edit
    // puts back), by number and name: another list may have been opened meanwhile, where its
    // identifier is another station's. Number 0: none.
    int FRestoreNumber = 0;
    QString FRestoreName;
    // A typed number took a station: the release of its key selects the digits, so the next
    // number typed replaces them.
    bool FSelectTypedNumber = false;
    // A station the number field's text took was refused (and the refusal shown) since the
    // last key or focus move: leaving the field does not go on.
    bool FNumberChangeFailed = false;
    // The frame pads the number itself: a refusal goes back to it rather than being shown.
    bool FHoldNumberError = false;
    std::exception_ptr FHeldNumberError;
    // Editing() as the fields were last drawn.
    bool FEditing = false;
    int FStationNumber = 0;
    QString FStationName;
    const TWOTStationsList *FStations = nullptr;
    QString FStationSelFormCaption;
    int FStationStycznaId = 0;
    int FUpdateCount = 0;
    // What a listener of stationChanged refused, until the frame's call takes it up.
    std::exception_ptr FRefusal;
    // Tells of the focus leaving the frame; a member, so it goes before the children do.
    TFocusScope FFocusScope{this};
};
