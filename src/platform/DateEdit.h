#pragma once
// A date entry field: a masked one-line edit whose text follows a date format ("dd-MM-yyyy"
// by default), a drop-down button that opens a month calendar, a minimum and maximum date
// that every date set into the field is held within, and a check of the typed text when the
// focus leaves the field.
//
// Dates are day numbers on the program's scale: day 0 is 30 December 1899, day 1 is
// 31 December 1899, 1 July 2005 is day 38534. Day 0 also means "no date": an empty field.

#include "MvControlEvents.h"

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;
class QFrame;
class QToolButton;

// The text ADateString is no date. The handler may give a date (ANewDate) and accept it.
using TInvalidDateEvent =
    std::function<void(TObject *ASender, const QString &ADateString, int &ANewDate, bool &AAccept)>;

class TDateEdit : public QLineEdit, public TObject {
    Q_OBJECT
public:
    static constexpr int NullDate = 0;

    explicit TDateEdit(QWidget *AParent = nullptr);
    ~TDateEdit() override;

    // The program's day numbers and calendar dates; an invalid QDate is day 0.
    static QDate DayToDate(int ADay);
    static int DateToDay(const QDate &ADate);

    // The text read through the date format; 0 for an empty or unreadable text. A typed date
    // is not held within MinDate and MaxDate until the field takes it over (CheckValidDate,
    // leaving the field).
    int Date() const;
    // Shows ADay, raised to MinDate or lowered to MaxDate when those are set; 0 empties.
    void SetDate(int ADay);
    // 0: no limit. Changing a limit holds the date shown within it.
    int MinDate() const { return FMinDate; }
    void SetMinDate(int ADay);
    int MaxDate() const { return FMaxDate; }
    void SetMaxDate(int ADay);

    // Check the text when the focus leaves the field (off by default).
    bool CheckOnExit() const { return FCheckOnExit; }
    void SetCheckOnExit(bool AValue) { FCheckOnExit = AValue; }

    // The letters d, M and y stand for the day, month and year digits; any other character
    // is a separator. The text has the format's layout.
    const QString &DateFormat() const { return FDateFormat; }
    void SetDateFormat(const QString &AFormat);

    // Takes the typed text over: an empty field stays empty; a date is set (and so held
    // within the limits); a text that is no date goes to the invalid-date handling, which
    // raises an exception unless an OnInvalidDate handler accepts a date.
    void CheckValidDate();

    // The calendar.
    bool DroppedDown() const;
    void DropDown();
    // Closes the calendar; AAccept takes its selected date over.
    void CloseUp(bool AAccept);
    QCalendarWidget *Calendar() const { return FCalendar; }
    QToolButton *Button() const { return FButton; }

    TInvalidDateEvent OnInvalidDate;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;

protected:
    // A key went down: raises OnKeyDown; Alt+Down and F4 open the calendar. Setting AKey to
    // 0 swallows the key.
    virtual void KeyDown(int &AKey, Qt::KeyboardModifiers AShift);
    // After the calendar dropped down, and after it closed.
    virtual void DoDropDown() {}
    virtual void DoCloseUp(bool AAccept) {}
    // AText is no date: true when the date ANewDate is to be taken instead. Here an
    // OnInvalidDate handler decides; without one the text is refused.
    virtual bool DoInvalidDate(const QString &AText, int &ANewDate);

    void keyPressEvent(QKeyEvent *AEvent) override;
    void keyReleaseEvent(QKeyEvent *AEvent) override;
    void focusInEvent(QFocusEvent *AEvent) override;
    void focusOutEvent(QFocusEvent *AEvent) override;
    void resizeEvent(QResizeEvent *AEvent) override;
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    bool TryReadDate(const QString &AText, QDate &ADate) const;
    bool IsBlank() const;
    int Clamp(int ADay) const;
    void PlaceButton();
    void PopupClosed();

    QString FDateFormat;
    int FMinDate = 0;
    int FMaxDate = 0;
    bool FCheckOnExit = false;
    QToolButton *FButton = nullptr;
    QFrame *FPopup = nullptr;
    QCalendarWidget *FCalendar = nullptr;
    bool FPopupAccepted = false;
    bool FKeepingFocus = false; // the focus comes back after a refused text
};
