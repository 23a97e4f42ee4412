#pragma once
// "Zmień datę obliczeń": the user types or picks the calculation date. OK refuses an empty
// field and keeps the window open.

#include "MvClasses.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class TMvDateEdit;

class TFSetDate : public QDialog, public TObject {
    Q_OBJECT
public:
    // The earliest date the program computes for: 1 July 2005.
    static constexpr int MinimumDay = 38534;

    explicit TFSetDate(QWidget *AParent = nullptr);

    // The date in the field (invalid when the field is empty or holds no date).
    QDate Date() const;
    void SetDate(const QDate &ADate);

    // Opens the window on ADate; true and the new date in ADate when closed with OK.
    static bool Execute(QWidget *AParent, QDate &ADate, std::function<void(const QDate &)> ACheckDate = {});

    // Asked on OK for a date that is not empty: raises EUserRefusal for a date the program
    // cannot compute for (no list in force on it). The window then stays open with the date
    // selected.
    std::function<void(const QDate &)> OnCheckDate;

    QLabel *Label1 = nullptr;
    TMvDateEdit *DEDate = nullptr;
    QPushButton *BOK = nullptr;
    QPushButton *BCancel = nullptr;

protected:
    bool eventFilter(QObject *AWatched, QEvent *AEvent) override;

private:
    // OK: an empty or unreadable date raises MvException with the focus back in the field.
    void BOKClick();
};
