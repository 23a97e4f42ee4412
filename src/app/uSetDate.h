#pragma once
// "Zmień datę obliczeń": the user types the calculation date or picks it in the calendar
// that drops down from the field. The field always holds a day from 1 July 2005 on; OK asks
// the owner whether the program can compute for it, and a refusal keeps the window open.

#include "MvClasses.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QDateEdit;

class TFSetDate : public QDialog, public TObject {
    Q_OBJECT
public:
    // The earliest date the program computes for.
    static QDate MinimumDate() { return QDate(2005, 7, 1); }

    explicit TFSetDate(QWidget *AParent = nullptr);

    // The date in the field.
    QDate Date() const;
    // An invalid date leaves the field as it is; one before MinimumDate() shows that day.
    void SetDate(const QDate &ADate);

    // Opens the window on ADate; true and the new date in ADate when closed with OK.
    static bool Execute(QWidget *AParent, QDate &ADate, std::function<void(const QDate &)> ACheckDate = {});

    // Asked on OK: raises EUserRefusal for a date the program cannot compute for (no list in
    // force on it). The window then stays open with the date selected.
    std::function<void(const QDate &)> OnCheckDate;

    QLabel *Label1 = nullptr;
    QDateEdit *DEDate = nullptr;
    QPushButton *BOK = nullptr;
    QPushButton *BCancel = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // OK: the owner's check, then the window closes.
    void BOKClick();
};
